/*
 * Keeps a client's addresses in a temporary work table while they are edited, and builds the SQL
 * that lists, counts and flags them. CreateTable has to run first; Move with state 1 then fills
 * the table from the stored addresses and with state 2 writes it back, and DropTable ends its
 * life. In between, the counts and the primary-flag methods work on its rows through scalar and
 * exec, which bind their values and use the connection looked up by name. Edits, deletions
 * included, touch only the work table until Move writes them back.
 */
#include "common/model/clients/UgyfelCimService.h"
#include "common/model/base/DataModuleOn.h"
#include "common/model/base/DatabaseErrorText.h"
#include "common/model/clients/UgyfelRoutines.h"

#include "common/model/base/ProgramIdentity.h"
#include "database/Routines.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The rule of one house-number part. mark is searched in the upper-cased part, so it has to be
// upper case itself; suffix begins with the space that parts it from the value. Both hold UTF-8
// bytes and are read with fromUtf8, because of the accented letters.
struct HazszamResz {
    const char *mark;
    const char *suffix;
};

} // namespace

QString ComposeHazszam(const QString &hazSz, const QString &epulet, const QString &lepcsoHaz, const QString &emelet,
                       const QString &ajto)
{
    // Paired by index with parts below: the order of the two arrays and the loop bound 4 have to
    // change together.
    static const HazszamResz resz[] = {{"ÉP", " ép."}, {"LPH", " lph."}, {"EM", " em."}, {"AJTÓ", " ajtó"}};
    const QString parts[] = {epulet, lepcsoHaz, emelet, ajto};
    QString out = hazSz;
    for (int i = 0; i < 4; ++i) {
        // An empty part is skipped before its space is added, so gaps leave no double spaces.
        if (parts[i].isEmpty())
            continue;
        out += QLatin1Char(' ') + parts[i];
        // The upper-casing makes the test blind to case, and the mark may stand anywhere in the
        // part: "2" becomes "2 em.", while "2 em" holds "EM" once upper-cased and stays as typed.
        if (!parts[i].toUpper().contains(QString::fromUtf8(resz[i].mark)))
            out += QString::fromUtf8(resz[i].suffix);
    }
    return out;
}

bool RefusesEqualClientAddresses(int programType)
{
    return ProgramIdentity::ofType(programType).RefusesEqualClientAddresses();
}

UgyfelCimService::UgyfelCimService(const QString &connectionName, const QString &tableName)
    : m_connectionName(connectionName),
      m_table(tableName)
{
}

QString UgyfelCimService::TempTableName(const QString &hashName)
{
    return TempTableNameOf(hashName);
}

QSqlDatabase UgyfelCimService::database() const
{
    // The false argument keeps Qt from opening a closed connection as a side effect, which lets
    // DropTable test isOpen itself.
    return QSqlDatabase::database(m_connectionName, false);
}

void UgyfelCimService::CreateTable() const
{
    // The name is put into the SQL text of the other methods, where it cannot be bound, so a name
    // of the wrong form is refused before there is a table.
    if (!IsWorkTableName(m_table))
        throw DatasetError(QStringLiteral("Hibás ideiglenes táblanév: %1").arg(m_table));
    QSqlDatabase db = database();
    const Dialect &d = Dialect::of(db);
    auto vc = [&d](int n) { return d.columnType(FieldKind::String, n); };
    // Has to hold the columns of CimOszlopok in UgyfelRoutines.cpp, which the move copies by name
    // in both directions. CimID is not among them: the table numbers its own rows, and these
    // numbers are not the keys of SzeUgyfelCim.
    const QString columns = QStringList{
        QStringLiteral("CimID ") + d.autoIncrementKey(),
        QStringLiteral("TelepulesID INTEGER NULL"),
        QStringLiteral("UtcaID INTEGER NULL"),
        QStringLiteral("Hazszam ") + vc(40) + QStringLiteral(" NULL"),
        QStringLiteral("CimTipusID INTEGER NOT NULL"),
        QStringLiteral("RogzitoID INTEGER NULL"),
        QStringLiteral("RogzitesDatuma ") + d.columnType(FieldKind::DateTime) + QStringLiteral(" NULL"),
        QStringLiteral("Elsodleges ") + d.columnType(FieldKind::Boolean) + QStringLiteral(" DEFAULT 0 NOT NULL"),
        QStringLiteral("HazSz ") + vc(20) + QStringLiteral(" NULL"),
        QStringLiteral("Epulet ") + vc(10) + QStringLiteral(" NULL"),
        QStringLiteral("LepcsoHaz ") + vc(10) + QStringLiteral(" NULL"),
        QStringLiteral("Emelet ") + vc(10) + QStringLiteral(" NULL"),
        QStringLiteral("Ajto ") + vc(10) + QStringLiteral(" NULL"),
        QStringLiteral("Helyrajziszam ") + vc(30) + QStringLiteral(" NULL"),
        QStringLiteral("Egyebcim ") + vc(40) + QStringLiteral(" NULL"),
        QStringLiteral("CimBeallitas SMALLINT NULL"),
        QStringLiteral("OttTartozKodasMinosegeID INTEGER NULL"),
        QStringLiteral("Kezdete ") + d.columnType(FieldKind::Date) + QStringLiteral(" NULL"),
        QStringLiteral("Vege ") + d.columnType(FieldKind::Date) + QStringLiteral(" NULL"),
    }.join(QStringLiteral(", "));
    CreateTempTableOn(db, m_table, columns);
}

void UgyfelCimService::DropTable() const
{
    QSqlDatabase db = database();
    // A closed connection has taken its temporary tables with it, and a refused name was never
    // created by CreateTable.
    if (!db.isOpen() || !IsWorkTableName(m_table))
        return;
    const QString sql = QStringLiteral("DROP TABLE IF EXISTS %1").arg(m_table);
    QSqlQuery q(db);
    // A failed drop passes without an exception; the dialect is told of a drop that succeeded.
    if (q.exec(sql))
        Dialect::noteStatement(db, sql);
}

QString UgyfelCimService::ListSql() const
{
    const Dialect &d = Dialect::of(database());
    // The street is joined with its trailing space inside isnull, so a NULL street takes the space
    // with it, provided that joining with NULL gives NULL. "6720", "Szeged", "Fő utca", "15" and
    // no parcel number give "6720 Szeged, Fő utca 15".
    const QString cim = d.concat(
        {QStringLiteral("T.IrSzam"), QStringLiteral("' '"), QStringLiteral("T.TelepulesNev"), QStringLiteral("', '"),
         d.isnull(d.concat({QStringLiteral("U.UtcaNev"), QStringLiteral("' '")}), QStringLiteral("''")),
         d.isnull(QStringLiteral("C.Hazszam"), QStringLiteral("''")),
         QStringLiteral("CASE WHEN %1 = '' THEN '' ELSE %2 END")
             .arg(d.isnull(QStringLiteral("C.Helyrajziszam"), QStringLiteral("''")),
                  d.concat({QStringLiteral("'Helyrajzi szám:'"), QStringLiteral("C.Helyrajziszam")}))});
    // The text the grid shows by mode: the address (0), with the parcel number (1), the
    // settlement alone (2).
    const QString hely = d.concat(
        {QStringLiteral("T.IrSzam"), QStringLiteral("' '"), QStringLiteral("T.TelepulesNev")});
    // A row whose CimBeallitas is NULL falls to ELSE and shows the full address, like mode 0.
    const QString szoveg = QStringLiteral("CASE C.CimBeallitas WHEN 1 THEN %1 WHEN 2 THEN %2 ELSE %3 END")
                               .arg(d.concat({hely, QStringLiteral("', Hrsz.: '"), QStringLiteral("C.Helyrajziszam")}),
                                    hely, cim);
    // The type name in the WHERE has to stay equal to RejtettCimTipus, which ListedCount binds.
    // The three-argument arg fills the markers in one pass, so inserted text is not searched for
    // further markers.
    return QStringLiteral("SELECT C.CimID, C.TelepulesID, C.UtcaID, C.Hazszam, C.CimTipusID, C.RogzitoID, "
                          "C.RogzitesDatuma, C.Elsodleges, C.HazSz, C.Epulet, C.LepcsoHaz, C.Emelet, C.Ajto, "
                          "C.Helyrajziszam, C.Egyebcim, C.CimBeallitas, C.OttTartozKodasMinosegeID, C.Kezdete, "
                          "C.Vege, T.TelepulesNev, T.IrSzam, U.UtcaNev, CT.Megnevezes AS CimTipus, %1 AS Cim, "
                          "%3 AS CimSzoveg\n"
                          "FROM %2 C\n"
                          "LEFT JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID\n"
                          "LEFT JOIN CimUtca U ON U.UtcaID = C.UtcaID\n"
                          "LEFT JOIN CimTipus CT ON CT.ID = C.CimTipusID\n"
                          "WHERE (CT.Megnevezes <> 'Tényleges tartózkodási hely')\n"
                          "ORDER BY C.CimID")
        .arg(cim, m_table, szoveg);
}

QString UgyfelCimService::CimTipusSql()
{
    // A type is listed when it shares at least one bit with :MODUL1: Modul 6 and a mask of 2 give
    // 2, Modul 6 and a mask of 8 give 0. The ids 1, 2, -2, 3 and 4 come first in this order, the
    // others follow by name.
    return QStringLiteral("SELECT T.ID, T.Megnevezes FROM CimTipus T\n"
                          "WHERE (T.Modul & :MODUL1) > 0 AND T.ID <> -102\n"
                          "ORDER BY CASE T.ID WHEN 1 THEN 0 WHEN 2 THEN 1 WHEN -2 THEN 2 WHEN 3 THEN 3 "
                          "WHEN 4 THEN 4 ELSE 5 END, T.Megnevezes");
}

QString UgyfelCimService::TelepulesSql()
{
    return QStringLiteral("SELECT TelepulesID, TelepulesNev, IrSzam FROM CimTelepules ORDER BY TelepulesNev, IrSzam");
}

QString UgyfelCimService::UtcaSql()
{
    return QStringLiteral("SELECT UtcaID, UtcaNev FROM CimUtca WHERE Aktiv = 1 ORDER BY UtcaNev");
}

int UgyfelCimService::Move(const QVariant &ugyfelID, int nState) const
{
    // A named routine goes through the registry with named parameters, the default one is called
    // directly. A Null client becomes 0 on both ways; in the default routine this empties the
    // table on loading and returns NincsUgyfel on writing back.
    if (!m_moveRoutine.isEmpty())
        return RoutineRegistry::instance()
            .call(database(), m_moveRoutine,
                  {{QStringLiteral("UgyfelID"), ugyfelID.isNull() ? QVariant(0) : ugyfelID},
                   {QStringLiteral("NSTATE"), nState},
                   {QStringLiteral("TablaNev"), m_table}})
            .code;
    return SzeUgyfelCimMozgatas(database(), m_table, ugyfelID.isNull() ? QVariant(0) : ugyfelID, nState).code;
}

QVariant UgyfelCimService::scalar(const QString &sql, const QVariantList &binds) const
{
    QSqlQuery q = RunQueryOn(database(), sql, binds);
    // No row gives an invalid QVariant, which the counting callers would read as 0.
    return q.next() ? q.value(0) : QVariant();
}

int UgyfelCimService::exec(const QString &sql, const QVariantList &binds) const
{
    return RunQueryOn(database(), sql, binds).numRowsAffected();
}

int UgyfelCimService::TypeCount(int cimTipusID, const QVariant &exceptCimID) const
{
    // A bound NULL would make CimID <> ? true for no row and the count 0, hence the statement
    // without that condition.
    if (exceptCimID.isNull())
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CimTipusID = ?").arg(m_table), {cimTipusID})
            .toInt();
    return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CimTipusID = ? AND CimID <> ?").arg(m_table),
                  {cimTipusID, exceptCimID})
        .toInt();
}

int UgyfelCimService::EqualCount(const QVariant &telepulesID, const QVariant &utcaID, const QString &hazszam,
                                 int cimTipusID, const QVariant &exceptCimID) const
{
    // In SQL a NULL equals nothing, so both sides are brought to 0 or empty text: two addresses
    // with no street in the same settlement can then match. A null QString would be bound as NULL,
    // so it is replaced by an empty one. A Null exceptCimID becomes 0, which an auto-numbered
    // CimID does not take.
    return scalar(
               QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COALESCE(TelepulesID, 0) = ? AND COALESCE(UtcaID, 0) = ?"
                              " AND COALESCE(Hazszam, '') = ? AND CimTipusID = ? AND CimID <> ?")
                   .arg(m_table),
               {telepulesID.isNull() ? 0 : telepulesID.toInt(), utcaID.isNull() ? 0 : utcaID.toInt(),
                hazszam.isNull() ? QString(QLatin1String("")) : hazszam, cimTipusID,
                exceptCimID.isNull() ? 0 : exceptCimID.toInt()})
        .toInt();
}

int UgyfelCimService::ListedCount() const
{
    // Uses the join and condition of ListSql, so the number agrees with the rows shown. A type
    // missing from CimTipus has a NULL name and drops out of both.
    return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 C LEFT JOIN CimTipus CT ON CT.ID = C.CimTipusID "
                                 "WHERE (CT.Megnevezes <> ?)")
                      .arg(m_table),
                  {RejtettCimTipus})
        .toInt();
}

int UgyfelCimService::PrimaryCount() const
{
    return scalar(QStringLiteral("SELECT COUNT(CimID) FROM %1 WHERE Elsodleges = 1").arg(m_table)).toInt();
}

bool UgyfelCimService::MakeOnlyListedPrimary() const
{
    if (ListedCount() != 1)
        return false;
    const QVariant id = scalar(QStringLiteral("SELECT C.CimID FROM %1 C LEFT JOIN CimTipus CT ON CT.ID = C.CimTipusID "
                                              "WHERE (CT.Megnevezes <> ?)")
                                   .arg(m_table),
                               {RejtettCimTipus});
    // One UPDATE sets and clears the flag together, so no state with two primary rows or none lies
    // in between.
    exec(QStringLiteral("UPDATE %1 SET Elsodleges = CASE WHEN CimID = ? THEN 1 ELSE 0 END").arg(m_table), {id});
    return true;
}

void UgyfelCimService::ClearOtherPrimaries(const QVariant &cimID) const
{
    // The row itself is not flagged here, that is left to the caller. With a Null cimID the
    // comparison is true for no row and the flags stay.
    exec(QStringLiteral("UPDATE %1 SET Elsodleges = 0 WHERE CimID <> ?").arg(m_table), {cimID});
}

int UgyfelCimService::DeleteCim(const QVariant &cimID) const
{
    QSqlDatabase db = database();
    const Dialect &d = Dialect::of(db);
    // When the caller has a transaction open, commit and rollback are left to it; a commit here
    // would end it early.
    const bool own = !d.inTransaction(db);
    QSqlError error;
    if (own && !d.beginTransaction(db, false, &error))
        throw DatasetError(error.text(), d.errorCode(error));
    try {
        const int n = exec(QStringLiteral("DELETE FROM %1 WHERE CimID = ?").arg(m_table), {cimID});
        // A refused commit throws into the handler below, so it is rolled back like a failed
        // DELETE.
        if (own && !db.commit())
            throw DatabaseError(d, db.lastError());
        return n;
    } catch (...) {
        if (own)
            db.rollback();
        throw;
    }
}
