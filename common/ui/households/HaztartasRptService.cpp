/*
 * Reads the data of the household printouts and returns it as row sets in which birth dates are
 * already formatted text. One query gives the rows of the household sheet, and a separate one
 * builds the address for a single household id. The member list is made by running a given list
 * again in a private dataset and adding names looked up by member id. The reports find the values
 * by column name, so the names chosen here must match those in their labels.
 */
#include "common/ui/households/HaztartasRptService.h"

#include "common/model/base/DataModule.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QHash>

namespace {

// Gives an empty text for a missing date, otherwise year, month and day with leading zeros, so 5
// March 1980 becomes 1980.03.05. The dialect converts the value first because databases may return
// dates in different forms.
QString datumSzoveg(const QSqlDatabase &db, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    return Dialect::of(db).dateTimeFromSql(value).date().toString(QStringLiteral("yyyy.MM.dd"));
}

} // namespace

RowSet HaztartasRpt::lapSorok(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    // The inner join on aktiv = 1 drops inactive clients, so a household with no active member
    // yields no row. The left join keeps members without a role: R.isInHaztartas is then null, the
    // CASE condition is not met and SzerepkorEgyeb is used. UgyfelID comes last in the ordering to
    // fix the sequence of clients with equal names and birth dates.
    QSqlQuery q = runStatement(
        db,
        QStringLiteral("SELECT H.HaztartasID, U.UgyfelNev, U.szulido, U.anyjaneve,"
                       " CASE WHEN R.isInHaztartas = 1 AND NOT (%1) THEN R.MEGNEVEZES ELSE T.SzerepkorEgyeb END"
                       " AS Szerepkor"
                       " FROM SzeHaztartas H"
                       " JOIN SzeTag T ON T.HaztartasID = H.HaztartasID"
                       " JOIN SzeUgyfel U ON U.UgyfelID = T.TagID AND U.aktiv = 1"
                       " LEFT JOIN SzeRokoniAg R ON R.ID = T.RokoniAgID"
                       " ORDER BY H.HaztartasID, U.UgyfelNev, U.szulido, U.UgyfelID")
            .arg(d.likeCI(QStringLiteral("R.MEGNEVEZES"), d.quote(QStringLiteral("egyéb")))));
    RowSet rows = RowSet::fromQuery(q);
    // Index 2 is szulido in the SELECT list above, so moving a column there means changing this
    // index too.
    for (QVariantList &row : rows.rows)
        row[2] = datumSzoveg(db, row[2]);
    return rows;
}

QString HaztartasRpt::haztartasCim(const QSqlDatabase &db, const QVariant &haztartasId)
{
    const Dialect &d = Dialect::of(db);
    // The lowest CimID among the members' primary addresses wins. Members are not filtered by
    // aktiv here, so an inactive member's address can be chosen. KozteruletNev stands in only when
    // UtcaNev is null, not when it is empty.
    QSqlQuery q = runStatement(
        db,
        d.limit(QStringLiteral("SELECT CT.TelepulesNev, coalesce(S.UtcaNev, S.KozteruletNev), C.Hazszam,"
                               " C.Helyrajziszam"
                               " FROM SzeTag T"
                               " JOIN SzeUgyfelCim C ON C.UgyfelID = T.TagID AND C.Elsodleges = 1"
                               " JOIN CimTelepules CT ON CT.TelepulesID = C.TelepulesID"
                               " LEFT JOIN CimUtca S ON S.UtcaID = C.UtcaID"
                               " WHERE T.HaztartasID = ? ORDER BY C.CimID"),
                1),
        {haztartasId});
    if (!q.next())
        return {};
    // Parts are added in a fixed order and empty ones are skipped: Szeged, Fő utca and 12 without
    // a parcel number give "Szeged Fő utca 12".
    QString cim = q.value(0).toString();
    if (!q.value(1).toString().isEmpty())
        cim += QLatin1Char(' ') + q.value(1).toString();
    if (!q.value(2).toString().isEmpty())
        cim += QLatin1Char(' ') + q.value(2).toString();
    if (!q.value(3).toString().isEmpty())
        cim += QStringLiteral("hrsz.: ") + q.value(3).toString();
    return cim;
}

RowSet HaztartasRpt::tagListaSorok(const Dataset &lista)
{
    // The register's statement with the same parameter values, so the rows are those the
    // window lists, in its order.
    Dataset q;
    // Working in a separate dataset leaves the register's own current row and fetched rows
    // untouched.
    q.setConnectionName(lista.connectionName());
    q.setSql(lista.sql());
    for (const Param &p : lista.params())
        q.setParam(p.name, p.value);
    q.open();
    // The row count below covers fetched rows only, so everything must be fetched before it is
    // read.
    q.fetchAll();
    const QSqlDatabase db = q.database();
    const int n = q.fetchedRowCount();
    // A field the list does not have is null here, and its column is then left blank in the
    // output.
    const Field *haztartas = q.findField(QStringLiteral("HaztartasID"));
    const Field *tag = q.findField(QStringLiteral("TagID"));
    const Field *nev = q.findField(QStringLiteral("TagNeve"));
    const Field *szulido = q.findField(QStringLiteral("szulido"));
    const Field *cim = q.findField(QStringLiteral("Cim"));

    // Mother's name and role of the listed members, read once by key.
    QHash<int, QPair<QString, QString>> tagAdatok;
    QList<int> tagok;
    // Without a TagID field no ids are collected, so the lookup loop below does not run at all.
    for (int row = 0; tag && row < n; ++row)
        tagok << tag->valueAt(row).toInt();
    // Databases limit the parameters of one statement, so the ids are bound in portions. With 1000
    // members the loop runs three times, for 400, 400 and 200 ids.
    constexpr int chunk = 400;
    for (int from = 0; from < tagok.size(); from += chunk) {
        const QList<int> part = tagok.mid(from, chunk);
        QStringList marks;
        QVariantList binds;
        for (int id : part) {
            marks << QStringLiteral("?");
            binds << id;
        }
        QSqlQuery r = runStatement(db,
                                   QStringLiteral("SELECT T.TagID, U.anyjaneve, R.MEGNEVEZES FROM SzeTag T"
                                                  " LEFT JOIN SzeUgyfel U ON U.UgyfelID = T.TagID"
                                                  " LEFT JOIN SzeRokoniAg R ON R.ID = T.RokoniAgID"
                                                  " WHERE T.TagID IN (%1)")
                                       .arg(marks.join(QLatin1Char(','))),
                                   binds);
        while (r.next())
            tagAdatok.insert(r.value(0).toInt(), {r.value(1).toString(), r.value(2).toString()});
    }

    RowSet out;
    out.columns = {QStringLiteral("HaztartasID"), QStringLiteral("cim"),       QStringLiteral("UgyfelNev"),
                   QStringLiteral("SzulIdo"),     QStringLiteral("AnyjaNeve"), QStringLiteral("RokoniAg")};
    for (int row = 0; row < n; ++row) {
        // An id that the lookup did not find gives a pair of empty texts, so the member is still
        // printed.
        const auto adat = tag ? tagAdatok.value(tag->valueAt(row).toInt()) : QPair<QString, QString>();
        out.rows << QVariantList{haztartas ? haztartas->valueAt(row) : QVariant(),
                                 cim ? cim->valueAt(row).toString() : QString(),
                                 nev ? nev->valueAt(row).toString() : QString(),
                                 szulido ? datumSzoveg(db, szulido->valueAt(row)) : QString(),
                                 adat.first,
                                 adat.second};
    }
    return out;
}
