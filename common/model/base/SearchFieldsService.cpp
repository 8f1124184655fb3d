/*
 * Describes the columns of a table or view as rows of BaseSearchFields, taking names, types and
 * sizes from the database's catalogue. The worker taking a RoutineCall clears the old rows on
 * request, collects the field names still present and inserts only the columns that are missing.
 * Both the registered routine, which unpacks named parameters, and the overload taking a
 * QSqlDatabase end in that worker under the same routine name.
 */
#include "common/model/base/SearchFieldsService.h"

#include "common/model/base/DBCommFunc.h"
#include "database/Routines.h"
#include "platform/data/Dialect.h"

#include <QSet>
#include <QString>

namespace {

const QString FillRoutineName = QStringLiteral("BaseSearchFieldsFill");

// The kind letter of a column type as the catalogue names it.
QString fieldTypeLetter(const QString &columnType)
{
    // Types are matched by substring in upper case, so "varchar(20)" gives S and "timestamp" gives
    // D. BIT must match whole: "bit varying" passes every test and ends as O.
    const QString t = columnType.toUpper();
    if (t.contains(QLatin1String("BOOL")) || t == QLatin1String("BIT"))
        return QStringLiteral("B");
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB"))
        || t.isEmpty())
        return QStringLiteral("S");
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME")))
        return QStringLiteral("D");
    if (t.contains(QLatin1String("MONEY")) || t.contains(QLatin1String("NUMERIC"))
        || t.contains(QLatin1String("DECIMAL")) || t.contains(QLatin1String("REAL"))
        || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return QStringLiteral("N");
    // Finds bigint, smallint and integer alike.
    if (t.contains(QLatin1String("INT")))
        return QStringLiteral("I");
    return QStringLiteral("O");
}

// The columns of a table or view, in their order; none for an unknown table. The name is
// only ever bound, never part of the statement.
QList<CatalogColumn> catalogColumns(RoutineCall &call, const QString &table)
{
    QList<CatalogColumn> columns;
    QSqlError error;
    if (!call.dialect().tableColumns(call.db(), table, &columns, &error))
        throw RoutineError(call.dialect().errorCode(error), error.text());
    // Only text columns keep a size; the 0 set here becomes NULL in the inserted row.
    for (CatalogColumn &c : columns)
        if (fieldTypeLetter(c.typeName) != QLatin1String("S"))
            c.size = 0;
    return columns;
}

int BaseSearchFieldsFill(RoutineCall &call, const QString &formClassText, const QString &tableText,
                         const QVariant &prefix, bool torol)
{
    const QString formClass = BoundText(formClassText);
    const QString table = BoundText(tableText);
    // Without torol the rows already there stay untouched, including labels or switches changed
    // since; with it they are all built anew.
    if (torol)
        call.exec(QStringLiteral("DELETE FROM BaseSearchFields WHERE FormClass = ? AND TableName = ?"),
                  {formClass, table});
    QSet<QString> existing;
    const RowSet rows = call.select(
        QStringLiteral("SELECT FieldName FROM BaseSearchFields WHERE FormClass = ? AND TableName = ?"),
        {formClass, table});
    // Names are compared case-folded, so a stored "nev" counts as the column "Nev" and gets no
    // second row.
    for (const QVariantList &row : rows.rows)
        existing << row.value(0).toString().toCaseFolded();
    const QList<CatalogColumn> columns = catalogColumns(call, table);
    const QString falseValue = call.dialect().boolLiteral(false);
    for (int i = 0; i < columns.size(); ++i) {
        const CatalogColumn &c = columns.at(i);
        if (existing.contains(c.name.toCaseFolded()))
            continue;
        // Recording the name at once also stops a second catalogue column that differs only in
        // case.
        existing << c.name.toCaseFolded();
        // Both %1 become the dialect's false literal, for DetailCondition and Aktiv. Sorrend is
        // the position in the catalogue, not a count of inserts: with columns A, B, C and B
        // already stored, A gets 1 and C gets 3.
        call.exec(QStringLiteral("INSERT INTO BaseSearchFields (FormClass, FieldName, TableName, FieldType, "
                                 "DisplayLabel, Prefix, FieldSize, Sorrend, DetailCondition, Aktiv) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, %1, %1)")
                      .arg(falseValue),
                  {formClass, c.name, table, fieldTypeLetter(c.typeName), c.name, prefix,
                   c.size > 0 ? QVariant(c.size) : QVariant(QMetaType::fromType<int>()), i + 1});
    }
    // The result is 0 whether rows were added or not, also for an unknown table.
    return 0;
}

} // namespace

RoutineResult BaseSearchFieldsFill(const QSqlDatabase &db, const QString &formClass, const QString &tableName,
                                   const QString &prefix, bool torol)
{
    return RoutineRegistry::run(db, FillRoutineName, [&](RoutineCall &c) {
        return BaseSearchFieldsFill(c, formClass, tableName, prefix, torol);
    });
}

void registerBaseSearchFieldsRoutines()
{
    RoutineRegistry::instance().add(FillRoutineName, [](RoutineCall &c) {
        return BaseSearchFieldsFill(c, c.param(QStringLiteral("FormClass")).toString(),
                                    c.param(QStringLiteral("TableName")).toString(), c.param(QStringLiteral("Prefix")),
                                    c.param(QStringLiteral("Torol")).toBool());
    });
}
