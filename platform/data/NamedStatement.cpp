/*
 * Turns named parameters into positional ones: parseSql lists the names in order, and one value is
 * appended for each, so the binds line up with that list.
 */
#include "platform/data/NamedStatement.h"

#include "platform/data/Dataset.h"
#include "platform/data/SqlParams.h"
#include "platform/data/SqlRun.h"

QSqlQuery runNamedStatement(const QSqlDatabase &db, const QString &sql, const QList<Param> &params)
{
    const ParsedSql parsed = parseSql(sql);
    QVariantList binds;
    binds.reserve(parsed.names.size());
    for (const QString &name : parsed.names) {
        const Param *p = findParam(params, name);
        binds << (p ? p->value : QVariant());
    }
    return runStatement(db, parsed.sql, binds);
}
