/*
 * Runs the questions that can stop a grant's save and keeps the income rows behind the per-capita
 * income. Each check returns true to let the save go on and calls the Kerdes callback only when
 * there is something to ask. Income rows live in SzeUgyfelJov: while a window is open they are
 * pending, marked by its handle and no record key. KerelemSorokMasolasa creates such rows from the
 * application, EgyFoJov computes from them, and then either Atvetel assigns them to the grant or
 * Elvetes deletes them.
 */
#include "welfare/model/grants/TamFelvEllenorzes.h"

#include "common/model/households/HaztartasService.h"
#include "database/Routines.h"
#include "welfare/model/meanstest/EgyuttlakokService.h"
#include "welfare/model/grants/TamFelvRoutines.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>

namespace {

// An invalid day is passed as a null of string type, so the routine's parameter still has a type.
QVariant tfeNap(const QSqlDatabase &db, const QDate &nap)
{
    return nap.isValid() ? Dialect::of(db).dateTimeToSql(QDateTime(nap, QTime(0, 0)))
                         : QVariant(QMetaType::fromType<QString>());
}

// One value of a routine's first row; raises DatasetError when the routine fails.
QVariant tfeRutin(const RoutineResult &r, const QString &column)
{
    // Raising matters here: callers read an empty value as "nothing to ask", so a failed routine
    // would otherwise let the save through.
    if (!r.ok())
        throw DatasetError(r.failureText(), r.code);
    return r.rows.value(0, column);
}

// Pending rows of the window: its token, no record key.
const QString TfePending = QStringLiteral("Handle = ? AND FelvetelID IS NULL AND KerelemID IS NULL");

} // namespace

namespace TamFelvEllenorzes {

// A kind without a row in EllForma leaves both flags false, so no household is demanded for it.
EllFormaJelzok Jelzok(const QSqlDatabase &db, int ellForma)
{
    EllFormaJelzok j;
    const QList<QVariantList> rows = runRows(
        db, QStringLiteral("SELECT HaztartasKotelezo, HaztKizaras FROM EllForma WHERE EllFormaID = ?"), {ellForma});
    if (!rows.isEmpty()) {
        j.haztartasKotelezo = rows.first().value(0).toInt() != 0;
        j.haztKizaras = rows.first().value(1).toInt() != 0;
    }
    return j;
}

QString HaztartasKerdes()
{
    return QStringLiteral("Nincs az ügyfél háztartásban, így nem állapítható meg kik az együttlakók!\r\r"
                          "Szeretné létrehozni az ügyfelet egyedülállóként egy új háztartásban?");
}

// The household is looked up only when the kind requires one. "Yes" writes to the database at once
// through HaztartasService, using the caller's connection.
bool IsKotelezoHaztartasOK(const QSqlDatabase &db, const Adatok &a, const Kerdes &kerdes)
{
    if (!Jelzok(db, a.ellForma).haztartasKotelezo || !TamFelvJovedelem::Haztartas(db, a.ugyfel).isNull())
        return true;
    if (!kerdes(HaztartasKerdes(), KerdesFajta::Megerosites))
        return false;
    HaztartasService::NewEgyedulalloToHaztartas(db, a.ugyfel, a.user);
    return true;
}

QString KizaroEllatasok(const QSqlDatabase &db, int ellForma, int ugyfel, const QDate &datum)
{
    return tfeRutin(TamFelvRutin::KizaroEllatasok(db, ellForma, ugyfel, tfeNap(db, datum)), QStringLiteral("res"))
        .toString();
}

bool IsKizaroEllatasok(const QSqlDatabase &db, const Adatok &a, const Kerdes &kerdes)
{
    if (!a.rendszeres)
        return true;
    const QString sorok = KizaroEllatasok(db, a.ellForma, a.ugyfel, a.folyositas);
    if (sorok.isEmpty())
        return true;
    // The question asks whether to interrupt the save, so the answer is negated: "Yes" stops, "No"
    // goes on.
    return !kerdes(sorok + QStringLiteral("\r\r") + QStringLiteral("Szeretné megszakítani a mentést?"),
                   KerdesFajta::Figyelmeztetes);
}

int FutoEllatasok(const QSqlDatabase &db, const Adatok &a)
{
    // While inserting there is no key, and comparing with NULL would match no row and hide the
    // running grants; -1 stands in so that the other grants are counted.
    return runScalar(db,
                     QStringLiteral("SELECT COUNT(*) FROM EllFelvetel WHERE UgyfelID = ? AND EllFormaID = ?"
                                    " AND Megszunt = 0 AND FelvetelID <> ? AND ModulID = GetCurrentAppType()"),
                     {a.ugyfel, a.ellForma, a.felvetel.isNull() ? QVariant(-1) : a.felvetel})
        .toInt();
}

QString FelvehetoKerdes()
{
    return QStringLiteral("Az ügyfélnek erre az időszakra már van ilyen rendszeres ellátása. Folytatja a mentést?");
}

bool Felveheto(const QSqlDatabase &db, const Adatok &a, const Kerdes &kerdes)
{
    return FutoEllatasok(db, a) == 0 || kerdes(FelvehetoKerdes(), KerdesFajta::Megerosites);
}

QDate VedettKor(const QSqlDatabase &db, int ugyfel)
{
    const QVariant v = tfeRutin(TamFelvRutin::VedettKoru(db, ugyfel), QStringLiteral("VedettKor"));
    // A null or an empty string from the routine both mean that no day is known.
    return v.isNull() || v.toString().isEmpty() ? QDate() : Dialect::of(db).dateFromSql(v);
}

// Two groups of kinds ask in opposite directions. With the day at 2022.08.10, kinds 2116 and 2221
// ask from 2022.08.11 on, while 2102 and 2222 ask up to 2022.08.09 and only if the title is
// classified under 59. On the day itself neither group asks, and a terminated grant is not
// questioned.
QString VedettKorKerdes(const QSqlDatabase &db, const Adatok &a)
{
    const bool idosKor = a.ellForma == 2116 || a.ellForma == 2221;
    const bool aktivKor = a.ellForma == 2102 || a.ellForma == 2222;
    if (a.megszunt || (!idosKor && !aktivKor))
        return QString();
    const QDate nap = VedettKor(db, a.ugyfel);
    if (!nap.isValid())
        return QString();
    const QString datum = nap.toString(QStringLiteral("yyyy.MM.dd"));
    if (idosKor)
        return a.ma > nap ? QStringLiteral("Ez az ügyfél ") + datum
                                + QStringLiteral(" naptól védett korba lépett! Biztosan rögzíti az adatokat?")
                          : QString();
    if (a.ma >= nap)
        return QString();
    const int besorolt = runScalar(db,
                                   QStringLiteral("SELECT COUNT(*) FROM EllJogcimBesorolas WHERE BesorolasID = 59"
                                                  " AND JogcimID = ?"),
                                   {a.jogcim})
                             .toInt();
    return besorolt > 0 ? QStringLiteral("Ez az ügyfél csak ") + datum
                              + QStringLiteral(" naptól védett korú! Biztosan rögzíti az adatokat?")
                        : QString();
}

bool VedettKorOK(const QSqlDatabase &db, const Adatok &a, const Kerdes &kerdes)
{
    const QString k = VedettKorKerdes(db, a);
    return k.isEmpty() || kerdes(k, KerdesFajta::Megerosites);
}

QString VedettKorInfo(const QDate &nap)
{
    if (!nap.isValid())
        return QString();
    return QStringLiteral("Ez az ügyfél ") + nap.toString(QStringLiteral("yyyy.MM.dd"))
        + QStringLiteral(" napon éri el a védett kort.");
}

} // namespace TamFelvEllenorzes

namespace TamFelvJovedelem {

QVariant Haztartas(const QSqlDatabase &db, int ugyfel)
{
    // MIN yields one row even for a client without a household, with a null value; with several
    // memberships the lowest HaztartasID is taken.
    return runScalar(db, QStringLiteral("SELECT MIN(HaztartasID) FROM SzeTag WHERE TagID = ?"), {ugyfel});
}

bool KerelemSorokMasolasa(const QSqlDatabase &db, const Masolas &m)
{
    // Without an application or a window token there is nothing to copy or no way to mark it.
    // During an insert, masolva prevents a second copy even if the window's rows have since gone.
    if (m.kerelem.isNull() || m.handle == 0 || (m.beszuras && m.masolva))
        return false;
    // In an edit, decision rows already stored for the grant take precedence over the
    // application's.
    if (!m.beszuras
        && runScalar(db, QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE FelvetelID = ? AND JoinType = 1"),
                     {m.felvetel})
                   .toInt()
            > 0)
        return false;
    // Copied once per window: a second computation works on the window's rows.
    if (runScalar(db, QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE ") + TfePending, {m.handle}).toInt() > 0)
        return false;
    const Dialect &d = Dialect::of(db);
    // The application's rows (JoinType 3) are duplicated as decision rows (JoinType 1) and stay
    // untouched themselves. Both record keys are set to NULL, which is what makes the copies
    // pending. The handle is bound first because its placeholder stands in the SELECT list, before
    // the one in WHERE.
    runStatement(db,
                 QStringLiteral("INSERT INTO SzeUgyfelJov (KerelemID, FelvetelID, IsFamily, UgyfelID, JoinType, JoinDate,"
                                " Income, IncomeWage, IncomeBusiness, IncomeSick, IncomeRetired, IncomeOther,"
                                " IncomeAutonomy, Handle, Kell)"
                                " SELECT NULL, NULL, 0, UgyfelID, 1, %1, Income, IncomeWage, IncomeBusiness, IncomeSick,"
                                " IncomeRetired, IncomeOther, IncomeAutonomy, ?, Kell FROM SzeUgyfelJov"
                                " WHERE KerelemID = ? AND JoinType = 3 ORDER BY ID")
                     .arg(d.now()),
                 {m.handle, m.kerelem});
    return true;
}

// A null income counts as zero, and a null Kell counts the person in; only an explicit 0 marks
// someone as not counted. The division itself is left to egyFoJovedelemHanyados.
Currency EgyFoJov(const QSqlDatabase &db, qint64 handle, int fajta)
{
    const Dialect &d = Dialect::of(db);
    QList<EgyuttlakTag> tagok;
    for (const QVariantList &r :
         runRows(db, QStringLiteral("SELECT UgyfelID, Income, Kell FROM SzeUgyfelJov WHERE JoinType = ? AND ") + TfePending,
                 {fajta, handle})) {
        EgyuttlakTag t;
        t.TagID = r.value(0).toInt();
        t.Jovedelem = r.value(1).isNull() ? Currency() : d.currencyFromSql(r.value(1));
        t.kell = r.value(2).isNull() || r.value(2).toInt() != 0;
        tagok << t;
    }
    return egyFoJovedelemHanyados(tagok);
}

int Jogallas(int szemelyek)
{
    return szemelyek >= 2 ? 1 : 3;
}

QVariant AlapPenznem(const QSqlDatabase &db)
{
    // The column's name is a keyword: quoted as created, case kept.
    return runScalar(db, Dialect::of(db).limit(
                             QStringLiteral("SELECT PenzNemID FROM Penznem WHERE \"Default\" = 1 ORDER BY PenzNemID"), 1));
}

// Replaces only the kinds the window computed: pending rows of type 2 alone leave the grant's type
// 1 rows in place, and with no pending rows nothing changes.
void Atvetel(const QSqlDatabase &db, const QVariant &felvetel, qint64 handle)
{
    if (handle == 0 || felvetel.isNull())
        return;
    runInTransaction(db, [&] {
        // The delete has to come first. After the update the new rows would carry FelvetelID and
        // no longer be pending, so the old ones could not be told from them.
        runStatement(db,
                     QStringLiteral("DELETE FROM SzeUgyfelJov WHERE FelvetelID = ? AND JoinType IN"
                                    " (SELECT JoinType FROM SzeUgyfelJov WHERE ")
                         + TfePending + QLatin1Char(')'),
                     {felvetel, handle});
        runStatement(db, QStringLiteral("UPDATE SzeUgyfelJov SET FelvetelID = ?, Handle = NULL WHERE ") + TfePending,
                     {felvetel, handle});
    });
}

// Rows already taken over by Atvetel have a FelvetelID and no Handle, so a later call cannot reach
// them.
void Elvetes(const QSqlDatabase &db, qint64 handle)
{
    if (handle == 0)
        return;
    runStatement(db, QStringLiteral("DELETE FROM SzeUgyfelJov WHERE ") + TfePending, {handle});
}

} // namespace TamFelvJovedelem
