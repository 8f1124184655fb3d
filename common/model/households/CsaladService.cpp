/*
 * Keeps family memberships in SzeCsaladTag and builds the statements that list them. Its largest
 * piece is a routine that copies the missing members of a client's household into a family;
 * AtvetelHaztartasbol runs it directly and registerCsaladRoutines publishes it under the same
 * name. Family roles are recognised by name, not by id, so SzerepkorNevek is the common base of
 * the role lists, the copying and the role text in the queries. The functions keep no state and
 * take the connection from the caller, and the writing functions wrap their statement in
 * runInTransaction.
 */
#include "common/model/households/CsaladService.h"

#include "common/model/households/HaztartasService.h"
#include "common/model/base/ProgramIdentity.h"
#include "database/Routines.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <functional>

namespace CsaladService {
namespace {

// The null carries the integer type, so an empty id is still bound as an integer.
QVariant nullInt()
{
    return QVariant(QMetaType::fromType<int>());
}

// Unlike kulcs, this does not treat 0 as empty.
bool ures(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// An id where 0 or empty is written empty.
QVariant kulcs(const QVariant &v)
{
    return ures(v) || v.toInt() == 0 ? nullInt() : QVariant(v.toInt());
}

// The ids of the family roles with their names, first by Sorrend, then name, then id.
QList<QPair<int, QString>> familyRoles(const QList<QVariantList> &rows)
{
    QList<QPair<int, QString>> out;
    const QStringList &names = CsaladService::SzerepkorNevek();
    for (const QVariantList &r : rows) {
        const QString name = r.value(1).toString();
        // Only the comparison is trimmed and lower-cased; the name is passed on as stored. The
        // order of the rows is kept, which later decides between duplicate names.
        if (names.contains(name.trimmed().toLower()))
            out << qMakePair(r.value(0).toInt(), name);
    }
    return out;
}

// The caller supplies the function that executes the query, so the same statement serves a running
// routine and a plain connection.
QList<QVariantList> roleRows(const std::function<QSqlQuery(const QString &)> &run)
{
    QSqlQuery q = run(QStringLiteral("SELECT ID, MEGNEVEZES FROM SzeRokoniAg ORDER BY Sorrend, MEGNEVEZES, ID"));
    QList<QVariantList> rows;
    while (q.next())
        rows << QVariantList{q.value(0), q.value(1)};
    return rows;
}

// @UgyfelID, @CsaladID (null: a new family). Adds every member of the client's household who
// is not in the family yet: the family role of the household role's name (none when the family
// roles have no such name), the household membership's date as start, living with the family,
// the family's composition. A new family is made only when someone is added. Out: the family.
int ugyfelCsaladAdatokAtveszHaztartasbol(RoutineCall &c)
{
    const QVariant ugyfelID = c.param(QStringLiteral("UgyfelID"));
    QVariant csaladID = c.param(QStringLiteral("CsaladID"));
    // Without a client there is no household to look up, so the routine ends with 1 and sets no
    // result row.
    if (ures(ugyfelID))
        return 1;
    // A client in no household leaves tagok empty. Nothing is added then, and the family id passed
    // in comes back, or 0 if there was none.
    const QVariant haztartasID = c.value(QStringLiteral("SELECT HaztartasID FROM SzeTag WHERE TagID = ?"), {ugyfelID});
    RowSet tagok;
    if (!ures(haztartasID))
        tagok = c.select(QStringLiteral("SELECT T.TagID, T.Datum, R.MEGNEVEZES FROM SzeTag T "
                                        "LEFT JOIN SzeRokoniAg R ON R.ID = T.RokoniAgID "
                                        "WHERE T.HaztartasID = ? ORDER BY T.TagID"),
                         {haztartasID});
    QSet<int> bent;
    QVariant osszetetel = nullInt();
    if (!ures(csaladID)) {
        const RowSet meglevok = c.select(
            QStringLiteral("SELECT UgyfelID, CsaladiOsszetetelID FROM SzeCsaladTag WHERE CsaladID = ? "
                           "ORDER BY ID"),
            {csaladID});
        for (qsizetype i = 0; i < meglevok.size(); ++i) {
            bent.insert(meglevok.value(i, 0).toInt());
            // The first composition found, by membership ID, is taken over for the new members; if
            // no member has one, it stays NULL.
            if (ures(osszetetel) && !ures(meglevok.value(i, 1)))
                osszetetel = meglevok.value(i, 1);
        }
    }
    // These are row positions in tagok, not client ids. With household members 10, 11 and 12 and a
    // family that already holds 11, the list is 0 and 2.
    QList<qsizetype> ujak;
    for (qsizetype i = 0; i < tagok.size(); ++i)
        if (!bent.contains(tagok.value(i, 0).toInt()))
            ujak << i;
    if (!ujak.isEmpty()) {
        const QList<QPair<int, QString>> roles = familyRoles(
            roleRows([&c](const QString &sql) { return c.exec(sql); }));
        QHash<QString, int> roleByName;
        // When two roles share a name, the first one in the sorted list wins.
        for (const auto &role : roles)
            if (!roleByName.contains(role.second.trimmed().toLower()))
                roleByName.insert(role.second.trimmed().toLower(), role.first);
        // The family has to exist before the loop below, since each new membership row stores its
        // id.
        if (ures(csaladID)) {
            QSqlQuery q = c.exec(QStringLiteral("INSERT INTO SzeCsalad (Megjegyzes) VALUES ('') RETURNING ID"));
            if (!q.next())
                throw RoutineError(DbError::Other, QStringLiteral("A család azonosítója nem olvasható."));
            csaladID = q.value(0);
        }
        for (qsizetype i : ujak) {
            // A member without a household role has an empty name here, which finds no family
            // role, so RokoniAgID is written as NULL.
            const QString nev = tagok.value(i, 2).toString().trimmed().toLower();
            const QVariant szerep = roleByName.contains(nev) ? QVariant(roleByName.value(nev)) : nullInt();
            c.exec(QStringLiteral("INSERT INTO SzeCsaladTag (CsaladID, UgyfelID, RokoniAgID, TagsagKezdete, "
                                  "CsaladdalEgyuttEl, CsaladiOsszetetelID) VALUES (?, ?, ?, ?, 1, ?)"),
                   {csaladID, tagok.value(i, 0), szerep, tagok.value(i, 1), osszetetel});
        }
    }
    RowSet out;
    out.columns = {QStringLiteral("CsaladID")};
    out.rows << QVariantList{ures(csaladID) ? QVariant(0) : csaladID};
    c.result() = out;
    return 0;
}

// Each part is replaced by an empty string when NULL, because joining with NULL would lose the
// whole name. A client with only a family name gets that name and a trailing blank.
QString nevSql(const Dialect &d, const QString &alias)
{
    return d.concat({d.isnull(alias + QStringLiteral(".vez_nev"), QStringLiteral("''")), QStringLiteral("' '"),
                     d.isnull(alias + QStringLiteral(".uto_nev"), QStringLiteral("''"))});
}

// The statement must end in RETURNING with the id as its first column; without a returned row the
// insert counts as failed.
int insertReturningId(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    QSqlQuery q = runStatement(db, sql, binds);
    if (!q.next())
        throw DatasetError(QStringLiteral("A rekord azonosítója nem olvasható."));
    return q.value(0).toInt();
}

} // namespace

// The order matters: SzerepkorLathato and RokoniAgSzovegSql show only the first nine names, which
// leaves out "egyéb" and "gyám". Names must be written in lower case, since they are compared with
// lower-cased text.
const QStringList &SzerepkorNevek()
{
    static const QStringList names{QStringLiteral("anya"),
                                   QStringLiteral("apa"),
                                   QStringLiteral("gyermek"),
                                   QStringLiteral("mostoha gyermek"),
                                   QStringLiteral("mostohaszülő"),
                                   QStringLiteral("nevelőszülő"),
                                   QStringLiteral("nevelt gyermek"),
                                   QStringLiteral("örökbefogadó szülő"),
                                   QStringLiteral("örökbefogadott gyermek"),
                                   QStringLiteral("egyéb"),
                                   QStringLiteral("gyám")};
    return names;
}

bool HasSzerepkorok(int programType)
{
    return ProgramIdentity::ofType(programType).ServesWelfareClients();
}

// A program type without family roles gives an empty list without touching the database, and
// SzerepkorSql turns that into a query with no rows.
QList<int> SzerepkorIDs(const QSqlDatabase &db, int programType)
{
    QList<int> ids;
    if (!HasSzerepkorok(programType))
        return ids;
    for (const auto &role : familyRoles(roleRows([&db](const QString &sql) { return runStatement(db, sql); })))
        ids << role.first;
    return ids;
}

QString SzerepkorSql(const QList<int> &ids)
{
    // An empty IN list is not valid SQL. This form returns no rows but keeps the same columns for
    // whatever displays them.
    if (ids.isEmpty())
        return QStringLiteral("SELECT ID, MEGNEVEZES, Sorrend FROM SzeRokoniAg WHERE 1 = 0");
    QStringList params;
    // The ids themselves are not in the text; the caller binds them by position. Two ids give IN
    // (:R0, :R1).
    for (qsizetype i = 0; i < ids.size(); ++i)
        params << QStringLiteral(":R%1").arg(i);
    return QStringLiteral(
               "SELECT ID, MEGNEVEZES, Sorrend FROM SzeRokoniAg WHERE ID IN (%1) ORDER BY Sorrend, MEGNEVEZES")
        .arg(params.join(QStringLiteral(", ")));
}

bool SzerepkorLathato(const QString &nev)
{
    const QString n = nev.trimmed().toLower();
    const qsizetype i = SzerepkorNevek().indexOf(n);
    // "Apa " is trimmed and lower-cased to index 1 and is visible. "egyéb" has index 9 and an
    // unknown name -1, so both are hidden.
    return i >= 0 && i < 9;
}

int UgyfelEllenorizCsaladban(const QSqlDatabase &db, const QVariant &ugyfelID, const QVariant &csaladID)
{
    return runScalar(db, QStringLiteral("SELECT COUNT(*) FROM SzeCsaladTag WHERE UgyfelID = ? AND CsaladID = ?"),
                     {ures(ugyfelID) ? nullInt() : ugyfelID, ures(csaladID) ? QVariant(-1) : csaladID})
        .toInt();
}

// An existing row is already counted in the family, so it is a duplicate only if its client was
// changed. A row for client 5 left as it is gives false; changed to client 8, who is already a
// member, it gives true.
bool MarTag(const QSqlDatabase &db, const QVariant &ugyfelID, const QVariant &csaladID, bool ujSor,
            const QVariant &eredetiUgyfelID)
{
    if (UgyfelEllenorizCsaladban(db, ugyfelID, csaladID) <= 0)
        return false;
    return ujSor || eredetiUgyfelID.toInt() != ugyfelID.toInt();
}

int UjCsalad(const QSqlDatabase &db)
{
    int id = 0;
    runInTransaction(db, [&] {
        id = insertReturningId(db, QStringLiteral("INSERT INTO SzeCsalad (Megjegyzes) VALUES ('') RETURNING ID"), {});
    });
    return id;
}

// Writes one composition to every member row of the family; an id of 0 or empty clears it. The
// return value is the number of rows changed.
int OsszetetelTerjesztes(const QSqlDatabase &db, const QVariant &csaladID, const QVariant &osszetetelID)
{
    int rows = 0;
    runInTransaction(db, [&] {
        rows = runStatement(db, QStringLiteral("UPDATE SzeCsaladTag SET CsaladiOsszetetelID = ? WHERE CsaladID = ?"),
                            {kulcs(osszetetelID), csaladID})
                   .numRowsAffected();
    });
    return rows;
}

// Only the memberships are deleted; the SzeCsalad row itself stays.
int DeleteCsalad(const QSqlDatabase &db, const QVariant &csaladID)
{
    int rows = 0;
    runInTransaction(db, [&] {
        rows = runStatement(db, QStringLiteral("DELETE FROM SzeCsaladTag WHERE CsaladID = ?"), {csaladID})
                   .numRowsAffected();
    });
    return rows;
}

// Removes every membership row the client has in this family, so the result can exceed 1 if there
// are duplicates.
int DeleteCsaladTag(const QSqlDatabase &db, const QVariant &csaladID, const QVariant &ugyfelID)
{
    int rows = 0;
    runInTransaction(db, [&] {
        rows = runStatement(db, QStringLiteral("DELETE FROM SzeCsaladTag WHERE CsaladID = ? AND UgyfelID = ?"),
                            {csaladID, ugyfelID})
                   .numRowsAffected();
    });
    return rows;
}

// Returns the family the members were put into, newly made if csaladID was empty. A result of 0
// means no family was given and there was nobody to add. A failed routine is raised as
// DatasetError with its code.
int AtvetelHaztartasbol(const QSqlDatabase &db, const QVariant &ugyfelID, const QVariant &csaladID)
{
    const RoutineResult r = RoutineRegistry::run(
        db, UgyfelCsaladAdatokAtveszHaztartasbolName, ugyfelCsaladAdatokAtveszHaztartasbol,
        {{QStringLiteral("@UgyfelID"), ugyfelID},
         {QStringLiteral("@CsaladID"), ures(csaladID) ? nullInt() : csaladID}});
    if (!r.ok())
        throw DatasetError(r.failureText(), r.code);
    return r.rows.value(0, QStringLiteral("CsaladID")).toInt();
}

// The client is included in the count. For a client in no household the subquery gives NULL, which
// equals nothing, so the result is 0.
int HaztartasTagokSzama(const QSqlDatabase &db, const QVariant &ugyfelID)
{
    return runScalar(db,
                     QStringLiteral("SELECT COUNT(*) FROM SzeTag T WHERE T.HaztartasID = "
                                    "(SELECT H.HaztartasID FROM SzeTag H WHERE H.TagID = ?)"),
                     {ugyfelID})
        .toInt();
}

// Inactive clients are left out, while the LEFT JOIN keeps those without a title. The place of
// birth is the raw szulhely value here; DetailSql resolves it to a settlement name.
QString MasterSql(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    return QStringLiteral("SELECT CT.ID, CT.CsaladID, CT.UgyfelID, CT.RokoniAgID, CT.TagsagKezdete, CT.TagsagVege, "
                          "CT.CsaladdalEgyuttEl, CT.SzulokKapcsolata, CT.CsaladiOsszetetelID, CT.GyermekekSzama, "
                          "Ti.MEGNEVEZES AS Titulus, %1 AS Nev, U.szulido, U.szulhely, U.anyjaneve\n"
                          "FROM SzeCsaladTag CT\n"
                          "INNER JOIN SzeUgyfel U ON U.UgyfelID = CT.UgyfelID\n"
                          "LEFT JOIN SzeTitulus Ti ON Ti.ID = U.titulusID\n"
                          "WHERE U.aktiv = 1")
        .arg(nevSql(d, QStringLiteral("U")));
}

// Lists one family, whose id the caller binds as :CsaladID. The joins for role and birthplace are
// outer joins, so a member lacking either still appears.
QString DetailSql(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    return QStringLiteral("SELECT CT.ID, CT.CsaladID, CT.UgyfelID, CT.RokoniAgID, CT.TagsagKezdete, CT.TagsagVege, "
                          "CT.CsaladdalEgyuttEl, CT.SzulokKapcsolata, CT.CsaladiOsszetetelID, CT.GyermekekSzama, "
                          "Ti.MEGNEVEZES AS Titulus, %1 AS Nev, U.szulido, SzH.TelepulesNev AS SzuletesiHely, "
                          "%2 AS RokoniAg\n"
                          "FROM SzeCsaladTag CT\n"
                          "INNER JOIN SzeUgyfel U ON U.UgyfelID = CT.UgyfelID\n"
                          "LEFT JOIN SzeTitulus Ti ON Ti.ID = U.titulusID\n"
                          "LEFT JOIN SzeRokoniAg R ON R.ID = CT.RokoniAgID\n"
                          "LEFT JOIN CimTelepules SzH ON SzH.TelepulesID = U.szulhely\n"
                          "WHERE CT.CsaladID = :CsaladID AND U.aktiv = 1")
        .arg(nevSql(d, QStringLiteral("U")), RokoniAgSzovegSql(db));
}

// The result refers to SzeRokoniAg by the alias R, so the surrounding query must join it under
// that name. The CASE has no ELSE, so a role outside the first nine names shows as NULL.
QString RokoniAgSzovegSql(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    QStringList nevek;
    for (qsizetype i = 0; i < 9; ++i)
        nevek << d.likeCI(QStringLiteral("R.MEGNEVEZES"), d.quote(SzerepkorNevek().at(i)));
    return QStringLiteral("CASE WHEN %1 THEN R.MEGNEVEZES END").arg(nevek.join(QStringLiteral(" OR ")));
}

// If the client has several rows in the family, the lowest ID is returned.
QVariant CsaladTagID(const QSqlDatabase &db, const QVariant &csaladID, const QVariant &ugyfelID)
{
    return runScalar(db,
                     Dialect::of(db).limit(QStringLiteral("SELECT ID FROM SzeCsaladTag WHERE CsaladID = ? AND "
                                                          "UgyfelID = ? ORDER BY ID"),
                                           1),
                     {csaladID, ugyfelID});
}

QString CsaladTabSql(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    const QString k = d.dateTrim(QStringLiteral("%1.TagsagKezdete"));
    const QString v = d.dateTrim(QStringLiteral("%1.TagsagVege"));
    // Builds the validity test for one table alias. A missing start or end leaves that side open,
    // and both limits are inclusive. The parameter name takes the alias too, so alias M compares
    // with :DatumM and alias CT with :DatumCT; the caller has to bind both, along with :UgyfelID.
    auto ervenyes = [&](const QString &alias) {
        return QStringLiteral(
                   "(%1.TagsagKezdete IS NULL OR %2 <= :Datum%3) AND (%1.TagsagVege IS NULL OR %4 >= :Datum%3)")
            .arg(alias, k.arg(alias), alias, v.arg(alias));
    };
    // For a client with several valid memberships, the subquery picks the family of the newest row
    // by ID. The outer test then drops members whose own membership is not valid on the date.
    // Unlike MasterSql and DetailSql, inactive clients are not filtered out, and the list stops at
    // 100 rows.
    return d.limit(QStringLiteral("SELECT CT.ID, CT.CsaladID, CT.UgyfelID, %1 AS Nev, U.szulido, R.MEGNEVEZES AS "
                                  "RokoniAg\n"
                                  "FROM SzeCsaladTag CT\n"
                                  "INNER JOIN SzeUgyfel U ON U.UgyfelID = CT.UgyfelID\n"
                                  "LEFT JOIN SzeRokoniAg R ON R.ID = CT.RokoniAgID\n"
                                  "WHERE CT.CsaladID = (SELECT M.CsaladID FROM SzeCsaladTag M WHERE M.UgyfelID = "
                                  ":UgyfelID AND %2 ORDER BY M.ID DESC LIMIT 1)\n"
                                  "  AND %3\n"
                                  "ORDER BY %4, %5, U.szulido")
                       .arg(nevSql(d, QStringLiteral("U")), ervenyes(QStringLiteral("M")),
                            ervenyes(QStringLiteral("CT")), d.collateHu(QStringLiteral("R.MEGNEVEZES")),
                            d.collateHu(nevSql(d, QStringLiteral("U")))),
                   100);
}

} // namespace CsaladService

// The name and function must stay the same pair that AtvetelHaztartasbol passes to run, so that
// both ways of calling give the same result.
void registerCsaladRoutines()
{
    RoutineRegistry::instance().add(UgyfelCsaladAdatokAtveszHaztartasbolName,
                                    CsaladService::ugyfelCsaladAdatokAtveszHaztartasbol);
}
