/*
 * Copies means-test member rows between a record's lasting table and a window's working snapshot,
 * and reports the floor area and total income of a household. Each routine has one implementation,
 * reached either by its registered name or through a C++ wrapper. A window first asks for a key
 * with state 0, then passes that key back to fill its snapshot (1), to write it to the record (2)
 * and to remove it (3).
 */
#include "welfare/model/meanstest/FogyEgysegRoutines.h"

#include "common/model/base/SessionToken.h"
#include "database/Routines.h"
#include "welfare/model/meanstest/FogyEgysegService.h"
#include "platform/data/Dialect.h"

namespace {

// Put into both the INSERT and the SELECT of a copy, so the columns always pair up. ID is not
// among them, and EloirasDatum is, so a copy carries the rows of all months.
const QString Oszlopok = QStringLiteral(
    "EloirasDatum, TagID, ugyfelnev, szulido, jovedelem, kell, Kiskoru, Fogyatek, EgyedulNevel, JovMunkaviszony, "
    "JovTarsas, JovTappenz, JovNyug, JovMugy, JovEgyeb");

QVariant kulcs(const QVariant &v)
{
    // Null, zero and negative values all mean that there is no key.
    return !v.isNull() && v.toInt() > 0 ? QVariant(v.toInt()) : QVariant();
}

int ellLftUgyfelParamTemp(RoutineCall &c)
{
    const int state = c.param(QStringLiteral("NSTATE")).toInt();
    // Must come before the key is checked, since the caller has none yet.
    if (state == 0) {
        RowSet out;
        out.columns = {QStringLiteral("TEMPTABLE")};
        out.rows << QVariantList{QString::number(newWindowHandle())};
        c.result() = out;
        return 0;
    }
    bool ok = false;
    const qint64 token = c.param(QStringLiteral("TEMPTABLE")).toString().trimmed().toLongLong(&ok);
    // Blank text, "12a", "0" and "-5" all end here, before the state is looked at.
    if (!ok || token <= 0)
        return 1;
    const QVariant felvetel = kulcs(c.param(QStringLiteral("NFELVETELID")));
    const QVariant kerelem = kulcs(c.param(QStringLiteral("NKERELEMID")));
    // The grant wins when both keys are given.
    const bool grant = !felvetel.isNull();
    // Rows that already belong to a grant are left out of the application's rows even if they name
    // the application.
    const QString where = grant ? QStringLiteral("FelvetelID = ?")
                                : QStringLiteral("KerelemID = ? AND FelvetelID IS NULL");
    const QVariant record = grant ? felvetel : kerelem;
    switch (state) {
    case 1:
        // Clearing the key first makes a repeated fill harmless; without a record the snapshot
        // stays empty.
        c.exec(QStringLiteral("DELETE FROM EllLftTtlak WHERE TempTable = ?"), {token});
        if (!record.isNull())
            c.exec(
                QStringLiteral("INSERT INTO EllLftTtlak (TempTable, FelvetelID, KerelemID, %1) SELECT ?, FelvetelID, "
                               "KerelemID, %1 FROM EllLftUgyfelParam WHERE %2 ORDER BY ID")
                    .arg(Oszlopok, where),
                {token, record});
        return 0;
    case 2:
        if (c.param(QStringLiteral("torleshiba")).toInt() != 0 || record.isNull())
            return 0;
        // The record's rows are replaced as a whole, for all months. If the snapshot is empty, the
        // record ends up with no rows.
        c.exec(QStringLiteral("DELETE FROM EllLftUgyfelParam WHERE %1").arg(where), {record});
        // Only one key is written: rows saved for a grant get a NULL KerelemID, rows saved for an
        // application a NULL FelvetelID.
        c.exec(QStringLiteral("INSERT INTO EllLftUgyfelParam (FelvetelID, KerelemID, %1) SELECT ?, ?, %1 FROM "
                              "EllLftTtlak WHERE TempTable = ? ORDER BY ID")
                   .arg(Oszlopok),
               {grant ? felvetel : QVariant(), grant ? QVariant() : kerelem, token});
        // The snapshot now names its record too; SnapshotIras reads the keys from there when it
        // rewrites a month.
        c.exec(QStringLiteral("UPDATE EllLftTtlak SET FelvetelID = ?, KerelemID = ? WHERE TempTable = ?"),
               {grant ? felvetel : QVariant(), grant ? QVariant() : kerelem, token});
        return 0;
    case 3: c.exec(QStringLiteral("DELETE FROM EllLftTtlak WHERE TempTable = ?"), {token}); return 0;
    default: return 3;
    }
}

int szeUgyfelHaztartasAdatokLF(RoutineCall &c, int ugyfelID, const QDate &nap)
{
    const FogyHaztartas h = FogyEgysegService(c.db()).Haztartas(ugyfelID, nap.isValid() ? nap : QDate::currentDate());
    RowSet out;
    out.columns = {QStringLiteral("Jovedelem"),    QStringLiteral("EgyuttlakokA"), QStringLiteral("EgyuttlakokB"),
                   QStringLiteral("EgyfojovA"),    QStringLiteral("EgyfojovB"),    QStringLiteral("PenznemID"),
                   QStringLiteral("Lakasnagysag"), QStringLiteral("OsszJovedelem")};
    // The values stand in the order of the columns above, and the first six are always NULL.
    // Without a household the floor area is NULL as well, while the income is still given.
    out.rows << QVariantList{QVariant(),
                             QVariant(),
                             QVariant(),
                             QVariant(),
                             QVariant(),
                             QVariant(),
                             h.van ? h.Lakasnagysag : QVariant(),
                             QVariant::fromValue(h.OsszJovedelem)};
    c.result() = out;
    return 0;
}

} // namespace

RoutineResult LftUgyfelParamTemp(const QSqlDatabase &db, int nState, const QString &tempTable,
                                 const QVariant &felvetelID, const QVariant &kerelemID, int torleshiba)
{
    QVariantMap params{{QStringLiteral("TEMPTABLE"), tempTable},
                       {QStringLiteral("NSTATE"), nState},
                       {QStringLiteral("torleshiba"), torleshiba}};
    // A null key is left out of the parameters instead of being passed on.
    if (!felvetelID.isNull())
        params.insert(QStringLiteral("NFELVETELID"), felvetelID);
    if (!kerelemID.isNull())
        params.insert(QStringLiteral("NKERELEMID"), kerelemID);
    return RoutineRegistry::run(db, QStringLiteral("EllLftUgyfelParamTemp"), ellLftUgyfelParamTemp, params);
}

RoutineResult HaztartasAdatokLF(const QSqlDatabase &db, int ugyfelID, const QDate &nap)
{
    // The client and the day reach the implementation through the lambda, so this path has no
    // parameters to convert.
    return RoutineRegistry::run(db, QStringLiteral("SzeUgyfelHaztartasAdatokLF"),
                                [&](RoutineCall &c) { return szeUgyfelHaztartasAdatokLF(c, ugyfelID, nap); });
}

void registerFogyEgysegRoutines()
{
    RoutineRegistry::instance().add(QStringLiteral("EllLftUgyfelParamTemp"), ellLftUgyfelParamTemp);
    RoutineRegistry::instance().add(QStringLiteral("SzeUgyfelHaztartasAdatokLF"), [](RoutineCall &c) {
        const QVariant datum = c.param(QStringLiteral("Datum"));
        // The day may arrive as a date or as a date with time. A value that gives no valid date
        // leads to today's date in the implementation.
        return szeUgyfelHaztartasAdatokLF(c, c.param(QStringLiteral("UgyfelID")).toInt(),
                                          datum.typeId() == QMetaType::QDate ? datum.toDate()
                                                                             : datum.toDateTime().date());
    });
}
