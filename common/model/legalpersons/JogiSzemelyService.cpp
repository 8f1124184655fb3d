/*
 * Holds the display rules and SQL of the legal persons register and works the temporary tables in
 * which a legal person's sites or bank accounts are edited. A JSzPuffer keeps just a kind, a
 * connection name and a table name; the rows live in the database, so the table has to be created
 * before it is loaded, counted or listed. Edits stay in that table until the move routine with
 * direction 2 makes the stored rows equal to it. New rows carry negative keys until then, and the
 * list order, the duplicate checks and the move rely on that sign. The register functions below
 * the class keep no state and either return SQL text or run one statement.
 */
#include "common/model/legalpersons/JogiSzemelyService.h"
#include "common/model/base/DataModuleOn.h"
#include "common/model/legalpersons/JogiSzemelyRoutines.h"

#include "common/model/lib/tsCheck.h"
#include "database/Routines.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

// Compares with the characters 0 to 9 instead of asking Unicode for digits, so digits of other
// scripts are dropped too. "12345678-1-42" gives "12345678142"; a text without digits gives an
// empty one.
QString CsakSzamjegyek(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

// Cuts by position and does not check that the characters are digits. Up to 8 characters there is
// nothing to put behind a dash. With 10 characters the last group is one digit long: "1234567814"
// gives "12345678-1-4".
QString AdoszamMegjelenites(const QString &stored)
{
    const qsizetype n = stored.size();
    if (n <= 8 || n > 12)
        return stored;
    if (n == 9)
        return stored.left(8) + QLatin1Char('-') + stored.mid(8, 1);
    return stored.left(8) + QLatin1Char('-') + stored.mid(8, 1) + QLatin1Char('-') + stored.mid(9, 2);
}

// The last group takes what is left, so it may be shorter than 8: 10 digits give 8-2 and 17 give
// 8-8-1. Exactly 16 stays in the two-group branch, because a third group would be empty and leave
// a dash at the end.
QString SzamlaszamMegjelenites(const QString &stored)
{
    const qsizetype n = stored.size();
    if (n <= 8 || n > 24)
        return stored;
    if (n <= 16)
        return stored.left(8) + QLatin1Char('-') + stored.mid(8);
    return stored.left(8) + QLatin1Char('-') + stored.mid(8, 8) + QLatin1Char('-') + stored.mid(16);
}

int HibasEmailResz(const QString &text, bool messages)
{
    // Empty parts are kept by the split, so a closing ";" hands one more, empty part to the check.
    // The index counts from 0 and the loop stops at the first wrong part, so later parts are
    // neither checked nor reported.
    const QStringList parts = text.split(QLatin1Char(';'));
    for (int i = 0; i < parts.size(); ++i)
        if (CheckHibasEmailCim(parts[i], messages))
            return i;
    return -1;
}

// ---------------------------------------------------------------------------
// The edit buffers

JSzPuffer::JSzPuffer(Fajta fajta, const QString &connectionName, const QString &hashName)
    : m_fajta(fajta),
      m_connectionName(connectionName),
      m_table(TempTableName(hashName))
{
}

QString JSzPuffer::TempTableName(const QString &hashName)
{
    return TempTableNameOf(hashName);
}

// A table name cannot be bound as a value and goes into the SQL text itself, hence the strict
// pattern. The kind matters as well: "temp_jsztelephely_12" is accepted for sites and refused for
// bank accounts, so one kind's move cannot run on the other's buffer.
bool JSzPuffer::IsPufferName(Fajta fajta, const QString &name)
{
    static const QRegularExpression telephely(QStringLiteral("^temp_jsztelephely_[0-9]{1,18}$"));
    static const QRegularExpression bankszamla(QStringLiteral("^temp_jszbszla_[0-9]{1,18}$"));
    return (fajta == Telephely ? telephely : bankszamla).match(name).hasMatch();
}

QString JSzPuffer::Tabla(Fajta fajta)
{
    return fajta == Telephely ? QStringLiteral("JSzTelephely") : QStringLiteral("JSzBszla");
}

QString JSzPuffer::Kulcs(Fajta fajta)
{
    return fajta == Telephely ? QStringLiteral("TelephelyID") : QStringLiteral("SzamlaszamID");
}

QString JSzPuffer::MoveName(Fajta fajta)
{
    return fajta == Telephely ? JSzTelephelyMoveName : JSzBankSzamlaMoveName;
}

// The order is part of the contract: the move routine reads the key from the first column and
// treats the rest as data. JogiSzemelyID is left out because a buffer holds the rows of one legal
// person, whose key the move routine adds itself. A column added here must also be added to
// CreateTable and exist in the stored table.
QStringList JSzPuffer::Oszlopok(Fajta fajta)
{
    if (fajta == Telephely)
        return {QStringLiteral("TelephelyID"), QStringLiteral("TelephelyNev"), QStringLiteral("TelepulesID"),
                QStringLiteral("UtcaID"),      QStringLiteral("Hazszam"),      QStringLiteral("Telefon"),
                QStringLiteral("EMail"),       QStringLiteral("Elsodleges"),   QStringLiteral("SzamlazasiCim"),
                QStringLiteral("Hrsz"),        QStringLiteral("CimBeallitas")};
    return {QStringLiteral("SzamlaszamID"), QStringLiteral("SzamlaSzam"), QStringLiteral("Elsodleges")};
}

QSqlDatabase JSzPuffer::database() const
{
    // The false argument keeps Qt from opening a closed connection as a side effect of the lookup.
    // The handle returned may therefore be closed, which DropTable tests for.
    return QSqlDatabase::database(m_connectionName, false);
}

void JSzPuffer::CreateTable() const
{
    // Checked before the name reaches the CREATE statement; a buffer made with an unsuitable "#"
    // name fails here, before the first row is written.
    if (!IsPufferName(m_fajta, m_table))
        throw DatasetError(QStringLiteral("Hibás ideiglenes táblanév: %1").arg(m_table));
    QSqlDatabase db = database();
    const Dialect &d = Dialect::of(db);
    auto vc = [&d](int n) { return d.columnType(FieldKind::String, n); };
    const QString flag = d.columnType(FieldKind::Boolean);
    // The names must match Oszlopok, since the move routine copies by name. The key is a plain
    // INTEGER without an identity, so that both stored keys and the negative provisional ones can
    // be inserted as they are.
    const QStringList columns = m_fajta == Telephely
        ? QStringList{QStringLiteral("TelephelyID INTEGER NOT NULL PRIMARY KEY"),
                      QStringLiteral("TelephelyNev ") + vc(50) + QStringLiteral(" NOT NULL"),
                      QStringLiteral("TelepulesID INTEGER NOT NULL"),
                      QStringLiteral("UtcaID INTEGER NULL"),
                      QStringLiteral("Hazszam ") + vc(20) + QStringLiteral(" NULL"),
                      QStringLiteral("Telefon ") + vc(20),
                      QStringLiteral("EMail ") + vc(50),
                      QStringLiteral("Elsodleges ") + flag + QStringLiteral(" DEFAULT 0 NOT NULL"),
                      QStringLiteral("SzamlazasiCim ") + flag + QStringLiteral(" DEFAULT 0"),
                      QStringLiteral("Hrsz ") + vc(30) + QStringLiteral(" NULL"),
                      QStringLiteral("CimBeallitas SMALLINT NULL")}
        : QStringList{QStringLiteral("SzamlaszamID INTEGER NOT NULL PRIMARY KEY"),
                      QStringLiteral("SzamlaSzam ") + vc(40) + QStringLiteral(" NOT NULL"),
                      QStringLiteral("Elsodleges ") + flag + QStringLiteral(" DEFAULT 0 NOT NULL")};
    CreateTempTableOn(db, m_table, columns.join(QStringLiteral(", ")));
}

void JSzPuffer::DropTable() const
{
    // Runs the query directly and ignores its failure, so that closing a window is not stopped by
    // an exception. The dialect is told of the statement only when it succeeded.
    QSqlDatabase db = database();
    if (!db.isOpen() || !IsPufferName(m_fajta, m_table))
        return;
    const QString sql = QStringLiteral("DROP TABLE IF EXISTS %1").arg(m_table);
    QSqlQuery q(db);
    if (q.exec(sql))
        Dialect::noteStatement(db, sql);
}

QString JSzPuffer::ListSql() const
{
    // The CASE puts negative keys behind the stored ones and ABS turns their falling order into
    // the order of adding: the keys -2, 12, -1, 5 are listed as 5, 12, -1, -2.
    if (m_fajta == Bankszamla)
        return QStringLiteral("SELECT SzamlaszamID, SzamlaSzam, Elsodleges FROM %1 "
                              "ORDER BY CASE WHEN SzamlaszamID < 0 THEN 1 ELSE 0 END, ABS(SzamlaszamID)")
            .arg(m_table);
    // Each part is guarded against Null, because in SQL a single Null operand can turn the whole
    // joined address into Null; a site without a street would then show nothing.
    const Dialect &d = Dialect::of(database());
    // The address: by public space, or the settlement with the parcel number.
    const QString kozterulet = d.concat(
        {d.isnull(QStringLiteral("T.IrSzam"), QStringLiteral("''")), QStringLiteral("' '"),
         d.isnull(QStringLiteral("T.TelepulesNev"), QStringLiteral("''")), QStringLiteral("' '"),
         d.isnull(QStringLiteral("U.UtcaNev"), QStringLiteral("''")), QStringLiteral("' '"),
         d.isnull(QStringLiteral("S.Hazszam"), QStringLiteral("''"))});
    const QString hrsz = d.concat({d.isnull(QStringLiteral("T.IrSzam"), QStringLiteral("''")), QStringLiteral("' '"),
                                   d.isnull(QStringLiteral("T.TelepulesNev"), QStringLiteral("''")),
                                   QStringLiteral("', Hrsz:'"),
                                   d.isnull(QStringLiteral("S.Hrsz"), QStringLiteral("''"))});
    // The LEFT JOINs keep a site whose settlement or street is not found. CimBeallitas = 0 selects
    // the public space form; other values, Null included, fall to the parcel number form.
    return QStringLiteral("SELECT S.TelephelyID, S.TelephelyNev, S.TelepulesID, S.UtcaID, S.Hazszam, S.Telefon, "
                          "S.EMail, S.Elsodleges, S.SzamlazasiCim, S.Hrsz, S.CimBeallitas, T.IrSzam, T.TelepulesNev, "
                          "U.UtcaNev, CASE WHEN S.CimBeallitas = 0 THEN %1 ELSE %2 END AS Cim\n"
                          "FROM %3 S\n"
                          "LEFT JOIN CimTelepules T ON T.TelepulesID = S.TelepulesID\n"
                          "LEFT JOIN CimUtca U ON U.UtcaID = S.UtcaID\n"
                          "ORDER BY CASE WHEN S.TelephelyID < 0 THEN 1 ELSE 0 END, ABS(S.TelephelyID)")
        .arg(kozterulet, hrsz, m_table);
}

// A Null key becomes 0, the mark of a new legal person: loading then just empties the buffer,
// while writing back is refused with JSzNincsJogiSzemely. Before a new legal person's rows can be
// written, it must have its stored key.
int JSzPuffer::Move(const QVariant &jogiSzemelyID, int irany) const
{
    return JSzMozgatas(database(), m_fajta, m_table, jogiSzemelyID.isNull() ? QVariant(0) : jogiSzemelyID, irany).code;
}

int JSzPuffer::RowCount() const
{
    return runScalar(database(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_table)).toInt();
}

// The caller's column name is only compared and never copied into the SQL: a name other than
// SzamlazasiCim counts Elsodleges. SzamlazasiCim exists in the sites buffer alone.
int JSzPuffer::FlagCount(const QString &column) const
{
    const QString c = column.compare(QLatin1String("SzamlazasiCim"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("SzamlazasiCim")
        : QStringLiteral("Elsodleges");
    return runScalar(database(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 1").arg(m_table, c)).toInt();
}

qint64 JSzPuffer::UjIdeiglenesID() const
{
    // MIN over an empty table is Null and counts as 0, giving -1. With the keys 4 and 9 the lowest
    // is capped at 0, again giving -1; with 4 and -1 the next key is -2. The row must be inserted
    // before the next call, or the same key is given out twice.
    const QVariant min = runScalar(database(), QStringLiteral("SELECT MIN(%1) FROM %2").arg(Kulcs(m_fajta), m_table));
    const qint64 lowest = min.isNull() ? 0 : min.toLongLong();
    return qMin<qint64>(lowest, 0) - 1;
}

// The row with the given id is left as it is, so setting its own flag remains the caller's task.
// The column name is chosen as in FlagCount.
void JSzPuffer::ClearOtherFlags(const QString &column, const QVariant &id) const
{
    const QString c = column.compare(QLatin1String("SzamlazasiCim"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("SzamlazasiCim")
        : QStringLiteral("Elsodleges");
    runStatement(database(), QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %3 <> ?").arg(m_table, c, Kulcs(m_fajta)),
                 {id});
}

bool JSzPuffer::TelephelyMarVan(const QVariant &nev, const QVariant &telepules, const QVariant &utca,
                                const QVariant &hazszam, const QVariant &exceptID) const
{
    // Bound as "" (never NULL), so an empty value matches an empty one.
    const auto text = [](const QVariant &v) {
        // A null QString would be bound as NULL, and in SQL a comparison with NULL is not true;
        // such a site would never be found as a duplicate.
        const QString s = v.isNull() ? QString() : v.toString();
        return s.isNull() ? QStringLiteral("") : s;
    };
    // A missing settlement or street counts as 0 here and in the COALESCE of the statement, so two
    // sites without a street can match each other.
    const auto key = [](const QVariant &v) { return v.isNull() ? qint64(0) : v.toLongLong(); };
    // Without an exceptID the excluded key is 0, which is not a provisional key, since those start
    // at -1. When an existing row is edited its own key has to be passed, or the row is reported
    // as its own duplicate.
    const QVariant n = runScalar(
        database(),
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COALESCE(TelephelyNev, '') = ? AND COALESCE(TelepulesID, 0) = ?"
                       " AND COALESCE(UtcaID, 0) = ? AND COALESCE(Hazszam, '') = ? AND TelephelyID <> ?")
            .arg(m_table),
        {text(nev), key(telepules), key(utca), text(hazszam), exceptID.isNull() ? QVariant(qint64(0)) : exceptID});
    return n.toInt() > 0;
}

// Compares the numbers as text, so the value passed must be in the stored form:
// "12345678-12345678" does not match "1234567812345678". Run it through CsakSzamjegyek first if it
// was typed.
bool JSzPuffer::SzamlaMarVan(const QVariant &szamlaSzam, const QVariant &exceptID) const
{
    const QVariant n = runScalar(
        database(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SzamlaSzam = ? AND SzamlaszamID <> ?").arg(m_table),
        {szamlaSzam.isNull() ? QString() : szamlaSzam.toString(), exceptID.isNull() ? QVariant(qint64(0)) : exceptID});
    return n.toInt() > 0;
}

// Removes the row from the buffer alone. The stored row goes when the buffer is written back,
// because the move routine deletes the stored rows whose key the buffer no longer holds.
void JSzPuffer::DeleteRow(const QVariant &id) const
{
    runInTransaction(database(), [&] {
        runStatement(database(), QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_table, Kulcs(m_fajta)), {id});
    });
}

// ---------------------------------------------------------------------------
// The register

namespace JogiSzemelyService {

QString ListSql(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    // The parcel text takes the house number's place in the list; Null is turned into an empty
    // text so that the prefix still appears.
    const QString hrsz = d.concat(
        {QStringLiteral("'hrsz.:'"), d.isnull(QStringLiteral("S.Hrsz"), QStringLiteral("''"))});
    // MIN picks one primary site, so a legal person with two sites flagged as primary still gives
    // one row. Without a primary site the address fields are Null, which the first branch of the
    // CASE keeps apart from a site with an empty house number. A Null Aktiv counts as 0, thus as
    // inactive.
    return QStringLiteral(
               "SELECT /*MindenTetel*/ J.JogiSzemelyID, J.Nev, J.TarsasagiFormaID, TF.Nev AS tfnev, J.Adoszam, "
               "J.Aktiv, J.Megjegyzes, J.PugyUtalasTipusID, J.PTellKodID, J.ListaRovidNev, J.KontaktSzemelyNeve, "
               "J.KontaktSzemelyTelSzam, J.KontaktSzemelyEmail, J.RogzitoID, J.RogzitesDatuma, T.IrSzam, "
               "T.TelepulesNev, U.UtcaNev, "
               "CASE WHEN S.TelephelyID IS NULL THEN NULL WHEN %1 = '' THEN %2 ELSE S.Hazszam END AS Hazszam, "
               "CASE WHEN J.PTellKodID IS NULL THEN 0 ELSE 1 END AS CHPTellKodID\n"
               "FROM JogiSzemely J\n"
               "LEFT JOIN TarsasagiForma TF ON TF.TarsasagiFormaID = J.TarsasagiFormaID\n"
               "LEFT JOIN JSzTelephely S ON S.TelephelyID = (SELECT MIN(S2.TelephelyID) FROM JSzTelephely S2 "
               "WHERE S2.JogiSzemelyID = J.JogiSzemelyID AND S2.Elsodleges = 1)\n"
               "LEFT JOIN CimTelepules T ON T.TelepulesID = S.TelepulesID\n"
               "LEFT JOIN CimUtca U ON U.UtcaID = S.UtcaID\n"
               "WHERE (:AKTIV = %3)")
        .arg(d.isnull(QStringLiteral("S.Hazszam"), QStringLiteral("''")), hrsz,
             d.isnull(QStringLiteral("J.Aktiv"), QStringLiteral("0")));
}

QString TarsasagiFormaSql()
{
    return QStringLiteral("SELECT TarsasagiFormaID, TFSzam, Nev, RovidNev FROM TarsasagiForma WHERE Aktiv = 1 "
                          "ORDER BY Nev");
}

QString TelepulesSql()
{
    // The postal code is the second sort key because one settlement can have several rows that
    // differ only in it.
    return QStringLiteral("SELECT TelepulesID, TelepulesNev, IrSzam FROM CimTelepules ORDER BY TelepulesNev, IrSzam");
}

QString UtcaSql()
{
    return QStringLiteral("SELECT UtcaID, UtcaNev FROM CimUtca WHERE Aktiv = 1 ORDER BY UtcaNev");
}

QString UtalasTipusSql()
{
    return QStringLiteral("SELECT PugyUtalasTipusID, PugyUtalasTipus FROM PugyUtalasTipus WHERE Aktiv = 1 "
                          "ORDER BY PugyUtalasTipus");
}

QString PTellSzolgaltatoSql()
{
    // The caller must bind :SZOTARTIPUS; SzolgaltatoSzotarTipus holds the value for the service
    // providers.
    return QStringLiteral("SELECT ID, Ertek FROM PTell_Kodtabla WHERE SzotarTipus = :SZOTARTIPUS ORDER BY Ertek");
}

int UtalasTipusAlkalmaz(const QSqlDatabase &db, const QVariant &jogiSzemelyID, const QVariant &utalasTipusID)
{
    int changed = 0;
    // Taken once and converted by the dialect, so that it compares correctly with the stored
    // date-times. The comparison is strict: a deduction whose end equals this moment counts as
    // ended and keeps its transfer type.
    const QVariant most = Dialect::of(db).dateTimeToSql(QDateTime::currentDateTime());
    runInTransaction(db, [&] {
        QSqlQuery q = runStatement(
            db,
            QStringLiteral("UPDATE PugyLevonas SET PugyUtalasTipusID = ? "
                           "WHERE CelJogiSzemelyID = ? AND (LevonasVege IS NULL OR LevonasVege > ?)"),
            {utalasTipusID, jogiSzemelyID, most});
        // Read from the query inside the transaction, while it still belongs to the UPDATE; the
        // variable outside carries it past the lambda.
        changed = q.numRowsAffected();
    });
    return changed;
}

QString PostazoUgyfelNev(const QSqlDatabase &connection, int postazoID)
{
    QSqlDatabase db = connection;
    QList<CatalogColumn> columns;
    // The catalogue is asked first, so a database without the table gives an empty name instead of
    // an SQL error.
    if (!Dialect::of(db).tableColumns(db, QStringLiteral("IktPostazo"), &columns) || columns.isEmpty())
        return {};
    return runScalar(db,
                     QStringLiteral("SELECT C.Nev FROM IktPostazo P JOIN IktCimView C ON C.KozosID = P.KozosID "
                                    "WHERE P.PostazoID = ?"),
                     {postazoID})
        .toString();
}

} // namespace JogiSzemelyService
