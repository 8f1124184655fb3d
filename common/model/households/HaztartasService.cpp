/*
 * Creates, changes, recounts and empties households (SzeHaztartas) with their member rows
 * (SzeTag), and builds the SQL of the household lists. The two creating functions pack their
 * parameters and go through callForId, which runs the routine body and turns a failure into
 * DatasetError; the body writes the household row, then the members, and hands back the new id.
 * InsertHaztartas takes its members from the temporary table HaztartasUgyfelTabla, so that must be
 * created and filled on the same connection first. The member counts are stored on the household
 * row and have to be refreshed after a membership changes, as RemoveMember does.
 */
#include "common/model/households/HaztartasService.h"
#include "common/model/base/DataModuleOn.h"

#include "common/model/households/UgyfelEgyesitService.h"
#include "common/model/base/ProgramIdentity.h"
#include "database/Routines.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const Dialect &dialectOf(const QSqlDatabase &db)
{
    return Dialect::of(db);
}

// A null that still carries the integer type: isValid is true and isNull is true, unlike an empty
// QVariant, which has no type to bind.
QVariant nullInt()
{
    return QVariant(QMetaType::fromType<int>());
}

// The value of a parameter as it is bound: a missing one is Null.
QVariant paramOrNull(const RoutineCall &c, const QString &name)
{
    const QVariant v = c.param(name);
    return v.isValid() ? v : nullInt();
}

// One member row; the client's earlier membership is deleted first (a client belongs to one
// household), in the caller's transaction.
void insertTag(RoutineCall &c, const QVariant &haztartasID, const QVariant &ugyfelID, const QVariant &rokoniAgID,
               const QVariant &lakHasznalatID, const QVariant &szerepkorEgyeb)
{
    c.exec(QStringLiteral("DELETE FROM SzeTag WHERE TagID = ?"), {ugyfelID});
    // Datum is the engine's current date and the care flag starts at 0; the other values come from
    // the caller in column order.
    c.exec(QStringLiteral("INSERT INTO SzeTag (HaztartasID, TagID, Datum, RokoniAgID, LakHasznalatID, SzerepkorEgyeb, "
                          "HSNYKozosHaztartasbanGondozasraSzorulo) VALUES (?, ?, %1, ?, ?, ?, 0)")
               .arg(c.dialect().today()),
           {haztartasID, ugyfelID, rokoniAgID, lakHasznalatID, szerepkorEgyeb});
}

// The household row; its start is today, its record date now. The new id.
QVariant insertHaztartasRow(RoutineCall &c, const QVariantList &values)
{
    // values must hold exactly twelve items in the order of the columns from Alapterulet to Aktiv;
    // the first two columns are filled by the dialect's date expressions and take no bind.
    const Dialect &d = c.dialect();
    QSqlQuery q = c.exec(QStringLiteral("INSERT INTO SzeHaztartas (Kezdete, RogzitesDatuma, Alapterulet, Egyuttlakok, "
                                        "GyermekekSzama, Szobaszam, Felszobaszam, Komfort, JovPerFo, JovSzamAlap, "
                                        "JAGyermekekSzama, CsaladiOsszetetelID, RogzitoID, Aktiv) "
                                        "VALUES (%1, %2, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING HaztartasID")
                             .arg(d.today(), d.now()),
                         values);
    // The id comes from the RETURNING row. Without it the members could not be tied to the
    // household, so the routine stops here.
    if (!q.next())
        throw RoutineError(DbError::Other, QStringLiteral("A háztartás azonosítója nem olvasható."));
    return q.value(0);
}

// @Alapterulet, @Egyuttlakok, @GyermekekSzama, @Szobaszam, @Felszobaszam, @Komfort, @JovPerFo,
// @JovSzamAlap, @JAGyermekekSzama, @CsaladiOsszetetelID, @RogzitoID; out @HaztartasID.
int insertHaztartas(RoutineCall &c)
{
    // The member list is read before anything is written, so an empty list ends with
    // HaztartasNincsTag and leaves no household without members behind.
    const RowSet tagok = c.select(QStringLiteral("SELECT UgyfelID, RokoniAgID, LakhasznalatID, SzerepkorEgyeb FROM %1 "
                                                 "ORDER BY UgyfelID")
                                      .arg(HaztartasUgyfelTabla));
    if (tagok.isEmpty())
        return HaztartasNincsTag;
    // A missing or null JovPerFo is stored as zero, while the other missing parameters are stored
    // as null through paramOrNull.
    QVariant jovPerFo = c.param(QStringLiteral("JovPerFo"));
    jovPerFo = c.dialect().valueToSql(jovPerFo.isValid() && !jovPerFo.isNull() ? jovPerFo
                                                                               : QVariant::fromValue(Currency()));
    QVariantList values;
    // The two name loops, with JovPerFo between them and the closing 1 for Aktiv, must keep the
    // column order of insertHaztartasRow: 6 + 1 + 4 + 1 = 12 values. A name moved here without the
    // column would land in the wrong field.
    for (const char *name : {"Alapterulet", "Egyuttlakok", "GyermekekSzama", "Szobaszam", "Felszobaszam", "Komfort"})
        values << paramOrNull(c, QString::fromLatin1(name));
    values << jovPerFo;
    for (const char *name : {"JovSzamAlap", "JAGyermekekSzama", "CsaladiOsszetetelID", "RogzitoID"})
        values << paramOrNull(c, QString::fromLatin1(name));
    values << 1;
    const QVariant id = insertHaztartasRow(c, values);
    // The column indexes follow the SELECT above: client, role, LakhasznalatID, SzerepkorEgyeb. A
    // listed client who belongs to another household is moved, since insertTag deletes the old
    // row.
    for (qsizetype i = 0; i < tagok.size(); ++i)
        insertTag(c, id, tagok.value(i, 0), tagok.value(i, 1), tagok.value(i, 2), tagok.value(i, 3));
    RowSet out;
    out.columns = {QStringLiteral("HaztartasID")};
    out.rows << QVariantList{id};
    c.result() = out;
    return 0;
}

// @UgyfelID, @RogzitoID; out @HaztartasID.
int newEgyedulalloToHaztartas(RoutineCall &c)
{
    // Unlike insertHaztartas, this does not move a client: one who already has a household is
    // refused with HaztartasMarTag before any write.
    const QVariant ugyfelID = c.param(QStringLiteral("UgyfelID"));
    if (!c.value(QStringLiteral("SELECT HaztartasID FROM SzeTag WHERE TagID = ?"), {ugyfelID}).isNull())
        return HaztartasMarTag;
    // One cohabitant, no children, an income of zero shared by one person, and active; the flat's
    // data and the family composition stay null. The twelve values stand in the column order of
    // insertHaztartasRow.
    const QVariant id = insertHaztartasRow(c,
                                           {nullInt(), 1, 0, nullInt(), nullInt(), nullInt(),
                                            c.dialect().valueToSql(QVariant::fromValue(Currency())), 1, 0, nullInt(),
                                            paramOrNull(c, QStringLiteral("RogzitoID")), 1});
    insertTag(c, id, ugyfelID, nullInt(), nullInt(), QVariant(QMetaType::fromType<QString>()));
    RowSet out;
    out.columns = {QStringLiteral("HaztartasID")};
    out.rows << QVariantList{id};
    c.result() = out;
    return 0;
}

// Runs a routine body under its name and reads the id from the first row of its result. The
// failure's text and code go into the DatasetError, so callers get either an id or an exception.
int callForId(const QSqlDatabase &db, const QString &name, const Routine &body, const QVariantMap &params)
{
    const RoutineResult r = RoutineRegistry::run(db, name, body, params);
    if (!r.ok())
        throw DatasetError(r.failureText(), r.code);
    return r.rows.value(0, QStringLiteral("HaztartasID")).toInt();
}

// A member's client with its title and primary address, and the member's kin role.
QString tagJoinsSql()
{
    // The text expects SzeTag under the alias T and brings in U, Ti, UC, CTe, CUt and R, which the
    // column lists of MasterSql and DetailSql use. The test for the primary address stands in the
    // ON part; in a WHERE it would drop members without an address. It holds no % marks, because
    // the callers run arg over the joined text.
    return QStringLiteral("LEFT JOIN SzeUgyfel U ON U.UgyfelID = T.TagID\n"
                          "LEFT JOIN SzeTitulus Ti ON Ti.ID = U.titulusID\n"
                          "LEFT JOIN SzeUgyfelCim UC ON UC.UgyfelID = U.UgyfelID AND UC.Elsodleges = 1\n"
                          "LEFT JOIN CimTelepules CTe ON CTe.TelepulesID = UC.TelepulesID\n"
                          "LEFT JOIN CimUtca CUt ON CUt.UtcaID = UC.UtcaID\n"
                          "LEFT JOIN SzeRokoniAg R ON R.ID = T.RokoniAgID\n");
}

} // namespace

namespace HaztartasService {

bool RecountsMembers(int programType)
{
    return ProgramIdentity::ofType(programType).RecountsHouseholdMembers();
}

void CreateHaztartasUgyfelTable(const QSqlDatabase &db)
{
    // A table left from before goes: the wizard starts with an empty list.
    DropHaztartasUgyfelTable(db);
    // The primary key lets a client stand in the list once. insertHaztartas reads these four
    // columns by name, so a rename has to be made in both places.
    CreateTempTableOn(db, HaztartasUgyfelTabla,
                      QStringLiteral("UgyfelID INTEGER PRIMARY KEY, RokoniAgID INTEGER, "
                                     "LakhasznalatID INTEGER, SzerepkorEgyeb VARCHAR(30)"));
}

// Does nothing on a closed connection, and a failed drop raises no error; the statement is noted
// with the dialect only when it succeeded.
void DropHaztartasUgyfelTable(const QSqlDatabase &db)
{
    if (!db.isOpen())
        return;
    const QString sql = QStringLiteral("DROP TABLE IF EXISTS %1").arg(HaztartasUgyfelTabla);
    QSqlQuery q(db);
    if (q.exec(sql))
        Dialect::noteStatement(db, sql);
}

// The keys carry the @ sign, while the routine asks for the same names without it. @HaztartasID is
// the output parameter and goes in empty; the new id comes back in the result row, not in this
// map.
int InsertHaztartas(const QSqlDatabase &db, const HaztartasAdatok &a)
{
    QVariantMap p;
    p.insert(QStringLiteral("@Alapterulet"), a.Alapterulet);
    p.insert(QStringLiteral("@Egyuttlakok"), a.Egyuttlakok);
    p.insert(QStringLiteral("@GyermekekSzama"), a.GyermekekSzama);
    p.insert(QStringLiteral("@Szobaszam"), a.Szobaszam);
    p.insert(QStringLiteral("@Felszobaszam"), a.Felszobaszam);
    p.insert(QStringLiteral("@Komfort"), a.Komfort);
    p.insert(QStringLiteral("@JovPerFo"), a.JovPerFo);
    p.insert(QStringLiteral("@JovSzamAlap"), a.JovSzamAlap);
    p.insert(QStringLiteral("@JAGyermekekSzama"), a.JAGyermekekSzama);
    p.insert(QStringLiteral("@CsaladiOsszetetelID"), a.CsaladiOsszetetelID);
    p.insert(QStringLiteral("@RogzitoID"), a.RogzitoID);
    p.insert(QStringLiteral("@HaztartasID"), QVariant());
    return callForId(db, InsertHaztartasName, insertHaztartas, p);
}

int NewEgyedulalloToHaztartas(const QSqlDatabase &db, int ugyfelID, int userID)
{
    return callForId(db, NewEgyedulalloToHaztartasName, newEgyedulalloToHaztartas,
                     {{QStringLiteral("@UgyfelID"), ugyfelID}, {QStringLiteral("@RogzitoID"), userID}});
}

// Gives the raw value, so a client without a household shows as null here, where
// FrameHaztartasService::UgyfelHaztartasa gives 0.
QVariant TagHaztartasa(const QSqlDatabase &db, const QVariant &ugyfelID)
{
    return runScalar(db, QStringLiteral("SELECT HaztartasID FROM SzeTag WHERE TagID = ?"), {ugyfelID});
}

// Leaves the household row and its stored counts as they are; RemoveMember is the form that also
// recounts. The result is 0 when the client had no membership.
int DeleteMember(const QSqlDatabase &db, const QVariant &ugyfelID)
{
    int rows = 0;
    runInTransaction(db, [&] {
        rows = runStatement(db, QStringLiteral("DELETE FROM SzeTag WHERE TagID = ?"), {ugyfelID}).numRowsAffected();
    });
    return rows;
}

// Empties the household but keeps its SzeHaztartas row, with the counts stored there unchanged.
int DeleteHaztartasTagok(const QSqlDatabase &db, const QVariant &haztartasID)
{
    int rows = 0;
    runInTransaction(db, [&] {
        rows = runStatement(db, QStringLiteral("DELETE FROM SzeTag WHERE HaztartasID = ?"), {haztartasID})
                   .numRowsAffected();
    });
    return rows;
}

// A child is a member whose role name contains "gyermek" or "gyerek" in either case of letters.
// Members with the roles "anya", "apa" and "nevelt gyermek" and one without a role give
// GyermekekSzama 1 and Egyuttlakok 4: a null role is in no list, but the row still counts as a
// cohabitant. The two patterns are bound before the id because their placeholders come first in
// the text.
void Recount(const QSqlDatabase &db, const QVariant &haztartasID)
{
    const Dialect &d = dialectOf(db);
    runStatement(db,
                 QStringLiteral("UPDATE SzeHaztartas SET\n"
                                "  GyermekekSzama = (SELECT COUNT(*) FROM SzeTag T WHERE T.HaztartasID = "
                                "SzeHaztartas.HaztartasID\n"
                                "    AND T.RokoniAgID IN (SELECT R.ID FROM SzeRokoniAg R WHERE %1 OR %2)),\n"
                                "  Egyuttlakok = (SELECT COUNT(*) FROM SzeTag T WHERE T.HaztartasID = "
                                "SzeHaztartas.HaztartasID)\n"
                                "WHERE HaztartasID = ?")
                     .arg(d.likeCI(QStringLiteral("R.MEGNEVEZES"), QStringLiteral("?")),
                          d.likeCI(QStringLiteral("R.MEGNEVEZES"), QStringLiteral("?"))),
                 {QStringLiteral("%gyermek%"), QStringLiteral("%gyerek%"), haztartasID});
}

// True means that the recount ran, not that a count changed. Program types that do not recount,
// and a missing household id, leave the stored numbers alone.
bool RecountFor(const QSqlDatabase &db, int programType, const QVariant &haztartasID)
{
    if (!RecountsMembers(programType) || haztartasID.isNull() || !haztartasID.isValid())
        return false;
    Recount(db, haztartasID);
    return true;
}

// The pattern has no wildcard, so the whole name must match, and the lowest id wins when several
// rows do. A failing query is answered with 0 just like a missing role, so the caller cannot tell
// the two apart.
int EgyebSzerepkorID(const QSqlDatabase &db)
{
    try {
        const Dialect &d = dialectOf(db);
        return runScalar(db,
                         d.limit(QStringLiteral("SELECT ID FROM SzeRokoniAg WHERE %1 ORDER BY ID")
                                     .arg(d.likeCI(QStringLiteral("MEGNEVEZES"), QStringLiteral("?"))),
                                 1),
                         {QStringLiteral("egyéb")})
            .toInt();
    } catch (const DatasetError &) {
        return 0;
    }
}

// There is no WHERE: the income bases of every household are overwritten with its current counts.
// One with Egyuttlakok 4 and GyermekekSzama 2 gets JovSzamAlap 4 and JAGyermekekSzama 2, whatever
// stood there before.
int EgyuttlakokAtirasa(const QSqlDatabase &db)
{
    return runStatement(db,
                        QStringLiteral("UPDATE SzeHaztartas SET JovSzamAlap = Egyuttlakok, "
                                       "JAGyermekekSzama = GyermekekSzama"))
        .numRowsAffected();
}

// The delete has to come before the recount, or the leaving member would still be counted.
// haztartasID must be the household being left; it is not looked up here, and after the delete
// SzeTag no longer tells it. DeleteMember calls runInTransaction itself, so this relies on the
// inner call joining the outer one.
int RemoveMember(const QSqlDatabase &db, const QVariant &ugyfelID, const QVariant &haztartasID, int programType)
{
    int rows = 0;
    runInTransaction(db, [&] {
        rows = DeleteMember(db, ugyfelID);
        RecountFor(db, programType, haztartasID);
    });
    return rows;
}

// Writes just the columns named in the list and passes over other keys without an error. With
// szobaszam 3 and Egyuttlakok 5 in values, the statement sets Szobaszam alone, so the counts
// cannot be changed this way. The column names in the SQL come from the list, not from the
// caller's keys.
void UpdateHaztartas(const QSqlDatabase &db, const QVariant &haztartasID, const QVariantMap &values)
{
    static const QStringList columns{QStringLiteral("Alapterulet"),         QStringLiteral("Szobaszam"),
                                     QStringLiteral("Felszobaszam"),        QStringLiteral("Komfort"),
                                     QStringLiteral("CsaladiOsszetetelID"), QStringLiteral("Aktiv"),
                                     QStringLiteral("HSNYLakasAllapota"),   QStringLiteral("HSNYLakokornyezetMinosege"),
                                     QStringLiteral("RogzitoID"),           QStringLiteral("RogzitesDatuma")};
    const Dialect &d = dialectOf(db);
    QStringList sets;
    QVariantList binds;
    for (const QString &column : columns) {
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.key().compare(column, Qt::CaseInsensitive) != 0)
                continue;
            // sets and binds grow together, so the placeholder and its value keep the same
            // position.
            sets << column + QStringLiteral(" = ?");
            QVariant v = it.value();
            // A bool is turned into 1 or 0, the form in which flags such as Aktiv are written
            // elsewhere here. An invalid value becomes a typed null and clears the column.
            if (v.typeId() == QMetaType::Bool)
                v = v.toBool() ? 1 : 0;
            binds << (v.isValid() ? d.valueToSql(v) : nullInt());
        }
    }
    // Without a known column the SET part would be empty and the statement would not parse, so
    // nothing is run.
    if (sets.isEmpty())
        return;
    // The id goes last because the placeholder of the WHERE stands after those of the SET part.
    binds << haztartasID;
    runInTransaction(db, [&] {
        runStatement(
            db, QStringLiteral("UPDATE SzeHaztartas SET %1 WHERE HaztartasID = ?").arg(sets.join(QStringLiteral(", "))),
            binds);
    });
}

// Each part is replaced by an empty text when null, since in standard SQL one null would make the
// whole joined name null. The space stays even then: a missing uto_nev leaves the name with a
// space at its end. alias must be the SzeUgyfel alias of the surrounding statement.
QString NevSql(const QSqlDatabase &db, const QString &alias)
{
    const Dialect &d = dialectOf(db);
    return d.concat({d.isnull(alias + QStringLiteral(".vez_nev"), QStringLiteral("''")), QStringLiteral("' '"),
                     d.isnull(alias + QStringLiteral(".uto_nev"), QStringLiteral("''"))});
}

// For a member without a role the LIKE is null and the ELSE gives null, so SzerepkorEgyeb is not
// shown; FrameHaztartasService::TagokSql does show it in that case. The statement around it must
// use the aliases T and R.
QString SzerepkorSzovegSql(const QSqlDatabase &db)
{
    const Dialect &d = dialectOf(db);
    return QStringLiteral("CASE WHEN %1 THEN T.SzerepkorEgyeb ELSE R.MEGNEVEZES END")
        .arg(d.likeCI(QStringLiteral("R.MEGNEVEZES"), d.quote(QStringLiteral("egyéb"))));
}

// Gives one row for each member, so a household of three appears three times and one without
// members does not appear, because of the inner join. The two filters are joined by OR: a row
// stays when either the client's or the household's active flag matches its bind.
QString MasterSql(const QSqlDatabase &db)
{
    return QString(QStringLiteral(
                       "SELECT /*MindenTetel*/ H.HaztartasID, Ti.MEGNEVEZES AS Titulus, %1 AS TagNeve, U.szulido, "
                       "U.tajszam, %2 AS Cim, H.Aktiv, T.TagID, U.aktiv AS UgyfelAktiv, H.Alapterulet, H.Szobaszam, "
                       "H.Felszobaszam, H.Komfort, H.Egyuttlakok, H.GyermekekSzama, H.JovSzamAlap, H.JAGyermekekSzama, "
                       "H.CsaladiOsszetetelID, H.Kezdete, H.Vege, H.RogzitoID, H.RogzitesDatuma\n"
                       "FROM SzeHaztartas H\n"
                       "INNER JOIN SzeTag T ON T.HaztartasID = H.HaztartasID\n")
                   + tagJoinsSql() + QStringLiteral("WHERE (U.aktiv = :Aktiv OR H.Aktiv = :AktivHaztartasok)"))
        .arg(NevSql(db, QStringLiteral("U")), CimSzovegSql(db));
}

// SzerepkorSzoveg is the text to show and Szerepkor the plain role name: for the role "egyéb" with
// SzerepkorEgyeb "albérlő" they are "albérlő" and "egyéb".
QString DetailSql(const QSqlDatabase &db)
{
    return QString(QStringLiteral(
                       "SELECT Ti.MEGNEVEZES AS Titulus, %1 AS Nev, U.szulido, U.anyjaneve, U.tajszam, %2 AS Cim, "
                       "%3 AS SzerepkorSzoveg, T.HaztartasID, T.TagID, T.Datum, T.RokoniAgID, T.SzerepkorEgyeb, "
                       "T.LakHasznalatID, T.HSNYKozosHaztartasbanGondozasraSzorulo, T.Csaladszama, U.UgyfelNev, "
                       "U.szulhely, R.MEGNEVEZES AS Szerepkor\n"
                       "FROM SzeTag T\n")
                   + tagJoinsSql() + QStringLiteral("WHERE T.HaztartasID = :HaztartasID"))
        .arg(NevSql(db, QStringLiteral("U")), CimSzovegSql(db), SzerepkorSzovegSql(db));
}

QString UgyfelListaSql()
{
    return QStringLiteral("SELECT UgyfelID, UgyfelNev, szulido, anyjaneve FROM SzeUgyfel WHERE aktiv = 1 "
                          "ORDER BY UgyfelNev, szulido");
}

// A missing birth date or mother's name is left out together with its separator. All three parts
// give, for example, "Minta Anna  |  1980.02.05  | a.n.: Próba Éva".
QString UgyfelMegjelenites(const QString &nev, const QDate &szulido, const QString &anyjaNeve)
{
    QString s = nev;
    if (szulido.isValid())
        s += QStringLiteral("  |  ") + szulido.toString(QStringLiteral("yyyy.MM.dd"));
    if (!anyjaNeve.isEmpty())
        s += QStringLiteral("  | a.n.: ") + anyjaNeve;
    return s;
}

// The first four fields must match the columns of UgyfelListaSql by name. Megjelenites is not in
// the SELECT; onCalcFields fills it from the other fields of the row.
void SetupUgyfelLista(Dataset &ds)
{
    ds.setSql(UgyfelListaSql());
    ds.addField(QStringLiteral("UgyfelID"), FieldKind::Integer);
    ds.addField(QStringLiteral("UgyfelNev"), FieldKind::String, 50);
    ds.addField(QStringLiteral("szulido"), FieldKind::Date);
    ds.addField(QStringLiteral("anyjaneve"), FieldKind::String, 50);
    ds.addCalcField(QStringLiteral("Megjelenites"), FieldKind::String, 120);
    ds.onCalcFields = [](Dataset &d) {
        d.fieldByName(QStringLiteral("Megjelenites"))
            ->setValue(UgyfelMegjelenites(d.fieldByName(QStringLiteral("UgyfelNev"))->asString(),
                                          d.fieldByName(QStringLiteral("szulido"))->asDate(),
                                          d.fieldByName(QStringLiteral("anyjaneve"))->asString()));
    };
}

// Without an address row the result is null, not a text made of bare separators. 6720, Szeged, "Fő
// utca" and "5" without a lot number give "6720 Szeged, Fő utca 5".
QString CimSzovegSql(const QSqlDatabase &db)
{
    const Dialect &d = dialectOf(db);
    // Joins the separator to the part only when the part is neither null nor empty. elotag is
    // placed in the SQL as it is, so it must be a quoted SQL literal.
    auto nemUres = [&d](const QString &expr, const QString &elotag) {
        return QStringLiteral("CASE WHEN %1 = '' THEN '' ELSE %2 END")
            .arg(d.isnull(expr, QStringLiteral("''")), d.concat({elotag, expr}));
    };
    return QStringLiteral("CASE WHEN UC.CimID IS NULL THEN NULL ELSE %1 END")
        .arg(d.concat({d.isnull(QStringLiteral("CTe.IrSzam"), QStringLiteral("''")), QStringLiteral("' '"),
                       d.isnull(QStringLiteral("CTe.TelepulesNev"), QStringLiteral("''")),
                       nemUres(QStringLiteral("CUt.UtcaNev"), QStringLiteral("', '")),
                       nemUres(QStringLiteral("UC.Hazszam"), QStringLiteral("' '")),
                       nemUres(QStringLiteral("UC.Helyrajziszam"), QStringLiteral("', hrsz: '"))}));
}

// Works on a copy, because replace changes the string in place. Every %s in the message gets the
// same word, and a message without one comes back unchanged.
QString ReplaceKliensUgyfel(const QString &message, const QString &szo9, const QString &szoMas, int programType)
{
    QString s = message;
    return s.replace(QStringLiteral("%s"), ProgramIdentity::ofType(programType).NamesClientsKliens() ? szo9 : szoMas);
}

} // namespace HaztartasService

// Uses the same name and body pairs that InsertHaztartas and NewEgyedulalloToHaztartas hand to
// callForId, so the two places must be changed together. The routines of UgyfelEgyesitService are
// registered from here too.
void registerHaztartasRoutines()
{
    RoutineRegistry::instance().add(InsertHaztartasName, insertHaztartas);
    RoutineRegistry::instance().add(NewEgyedulalloToHaztartasName, newEgyedulalloToHaztartas);
    registerUgyfelEgyesitRoutines();
}
