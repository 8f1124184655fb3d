/*
 * Settings come out of a KodTabla row in beallitas, which then compares the table and its key and
 * name columns with the engine's catalogue. The Beallitas it returns is what listSql, nevMezoSize
 * and hasNev build their statements from, so it has to be fetched first and passed on unchanged.
 * Identifiers are quoted through ident, and names and keys being looked up travel as bound values.
 * The only state is the connection; no settings are cached, so each call reads the tables again.
 */
#include "common/model/codetables/KodTablaService.h"

#include "platform/data/SqlRun.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The comparison ignores letter case because KodTabla may spell a column differently from the
// schema: "megnevezes" finds MEGNEVEZES.
std::optional<CatalogColumn> findColumn(const QList<CatalogColumn> &columns, const QString &name)
{
    for (const CatalogColumn &c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return std::nullopt;
}

// NULL, empty and blank-only values all take the fallback; anything else is returned trimmed, so "
// Kod " gives "Kod".
QString orDefault(const QVariant &value, const QString &fallback)
{
    const QString text = value.toString().trimmed();
    return text.isEmpty() ? fallback : text;
}

} // namespace

KodTablaService::KodTablaService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QString KodTablaService::ident(const QString &name) const
{
    return Dialect::of(m_db).quoteIdentifier(name);
}

bool KodTablaService::hasCatalogueRow(const QString &tablaNev) const
{
    QSqlQuery q = runStatement(
        m_db, QStringLiteral("SELECT COUNT(*) FROM KodTabla WHERE UPPER(KOD_TABLANEV) = UPPER(?)"), {tablaNev});
    return q.next() && q.value(0).toInt() > 0;
}

std::optional<KodTablaService::Beallitas> KodTablaService::beallitas(const QString &tablaNev) const
{
    // The row of the exact name first, then one of another letter case.
    QSqlQuery q = runStatement(
        m_db,
        QStringLiteral("SELECT KOD_TABLANEV, KOD_DISCRIPTION, KodMezo, NevMezo, CanInsert, CanModify, CanDelete, "
                       "Condition, CanNevModify, PTELLSzotarTipus FROM KodTabla "
                       "WHERE KOD_MODOSITHATO <> 0 AND UPPER(KOD_TABLANEV) = UPPER(?) ORDER BY KodID"),
        {tablaNev});
    std::optional<Beallitas> found;
    while (q.next()) {
        // The first row is kept as a fallback and only an exact name may replace it. Asked for
        // "Nem" with rows "NEM", "nem" and "Nem", the loop takes "NEM", skips "nem", takes "Nem"
        // and stops.
        if (found && q.value(0).toString() != tablaNev)
            continue;
        Beallitas b;
        b.tablaNev = tablaNev;
        b.description = q.value(1).toString();
        b.kodMezo = orDefault(q.value(2), QStringLiteral("ID"));
        b.nevMezo = orDefault(q.value(3), QStringLiteral("MEGNEVEZES"));
        // A NULL flag reads as 0, so it withdraws the permission even though the struct's own
        // default is true.
        b.canInsert = q.value(4).toInt() != 0;
        b.canModify = q.value(5).toInt() != 0;
        b.canDelete = q.value(6).toInt() != 0;
        b.condition = q.value(7).toString().trimmed();
        b.canNevModify = q.value(8).toInt() != 0;
        b.szotarTipus = q.value(9).toString().trimmed();
        const bool exact = q.value(0).toString() == tablaNev;
        found = b;
        if (exact)
            break;
    }
    if (!found)
        return std::nullopt;
    // Only names the schema knows reach SQL.
    QList<CatalogColumn> columns;
    QSqlError error;
    QSqlDatabase db = m_db;
    if (!Dialect::of(db).tableColumns(db, tablaNev, &columns, &error))
        throw DatasetError(error.text(), Dialect::of(m_db).errorCode(error));
    // An empty column list means the catalogue does not know the table. Returning no settings here
    // keeps unchecked names from reaching listSql and hasNev.
    if (columns.isEmpty() || !findColumn(columns, found->kodMezo) || !findColumn(columns, found->nevMezo))
        return std::nullopt;
    found->hasPTellKodID = findColumn(columns, QStringLiteral("PTellKodID")).has_value();
    return found;
}

QString KodTablaService::appendCondition(const QString &sql, const QString &condition)
{
    // A blank condition must leave the statement untouched, since a dangling WHERE or AND would
    // not parse.
    const QString c = condition.trimmed();
    if (c.isEmpty())
        return sql;
    const QString joint = sql.toLower().contains(QStringLiteral("where")) ? QStringLiteral("AND ")
                                                                          : QStringLiteral("WHERE ");
    return sql + QLatin1Char('\n') + joint + c;
}

QString KodTablaService::ptellParositasSql()
{
    return QStringLiteral(
        "SELECT P.ID, P.Ertek, P.SzotarTipus\nFROM PTell_Kodtabla P\nWHERE P.SzotarTipus = :SZOTARTIPUS");
}

QString KodTablaService::listSql(const Beallitas &b) const
{
    const Dialect &d = Dialect::of(m_db);
    const QString key = ident(b.kodMezo);
    const QString name = ident(b.nevMezo);
    const QString table = ident(b.tablaNev);
    const QString one = d.boolLiteral(true);
    QString sql;
    // Both branches return the same six column names, so a reader of the list need not know which
    // one ran. In the paired form the inner SELECT lets the condition filter on computed columns
    // such as CBPTellKodID, but it also limits the condition to those six columns.
    if (!b.szotarTipus.isEmpty() && b.hasPTellKodID) {
        sql = QStringLiteral("SELECT * FROM ( SELECT %1, %2, CASE WHEN PTellKodID IS NULL THEN %4 ELSE %3 END AS "
                             "CBPTellKodID, PTellKodID, %3 AS Aktiv, %3 AS Ours FROM %5) AS QUERY")
                  .arg(key, name, one, d.boolLiteral(false), table);
    } else {
        sql = QStringLiteral("SELECT %1, %2, %4 AS CBPTellKodID, CAST(NULL AS INTEGER) AS PTellKodID, %3 AS Ours, "
                             "%3 AS Aktiv FROM %5")
                  .arg(key, name, one, d.boolLiteral(false), table);
    }
    return appendCondition(sql, b.condition);
}

int KodTablaService::nevMezoSize(const Beallitas &b) const
{
    QList<CatalogColumn> columns;
    QSqlError error;
    QSqlDatabase db = m_db;
    if (!Dialect::of(db).tableColumns(db, b.tablaNev, &columns, &error))
        throw DatasetError(error.text(), Dialect::of(m_db).errorCode(error));
    const auto c = findColumn(columns, b.nevMezo);
    return c ? c->size : 0;
}

bool KodTablaService::isOrszagNev(const QString &name) const
{
    QSqlQuery q = runStatement(m_db, QStringLiteral("SELECT 1 FROM CimOrszag WHERE OrszagNev = ?"), {name});
    return q.next();
}

// A null nev matches nothing, because SQL equality with NULL is never true.
bool KodTablaService::hasNev(const Beallitas &b, const QVariant &nev, const QVariant &kod) const
{
    const QString key = ident(b.kodMezo);
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(ident(b.tablaNev), ident(b.nevMezo));
    QVariantList binds{nev};
    // Leaving out the row's own key lets a record be saved again under its unchanged name; a new
    // record has no key yet, so every row counts.
    if (kod.isValid() && !kod.isNull()) {
        sql += QStringLiteral(" AND %1 <> ?").arg(key);
        binds << kod;
    }
    QSqlQuery q = runStatement(m_db, sql, binds);
    return q.next() && q.value(0).toInt() > 0;
}
