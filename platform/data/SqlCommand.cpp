/*
 * Runs one statement with named parameters on a connection looked up by name. exec turns the names
 * into positional marks and asks paramValue for each value at that moment, so the source's current
 * record counts when the statement runs, not when it is set. The written table is reported after
 * success alone.
 */
#include "platform/data/SqlCommand.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlParams.h"
#include "platform/data/TableWrites.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

SqlCommand::SqlCommand(QObject *parent)
    : QObject(parent)
{
}

QStringList SqlCommand::paramNames() const
{
    return parseParamNames(m_sql);
}

void SqlCommand::setParam(const QString &name, const QVariant &value)
{
    setParamValue(m_params, name, value);
}

QVariant SqlCommand::paramValue(const QString &name) const
{
    // A parameter that was set wins even with a null value: its presence is tested, not its
    // content.
    if (const Param *p = findParam(m_params, name))
        return p->value;
    if (m_source && m_source->dataset() && m_source->dataset()->isActive())
        if (Field *f = m_source->dataset()->findField(name))
            return f->value();
    return QVariant();
}

int SqlCommand::exec()
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isValid() || !db.isOpen())
        throw DatasetError(QStringLiteral("Nincs adatbázis-kapcsolat."));
    const Dialect &d = Dialect::of(db);
    suspendPendingReads(m_connectionName);
    const ParsedSql parsed = parseSql(m_sql);
    QSqlQuery q(db);
    bool ok = q.prepare(parsed.sql);
    // A name used twice stands twice in parsed.names, so ":A + :A" binds positions 0 and 1.
    for (int i = 0; ok && i < parsed.names.size(); ++i)
        q.bindValue(i, d.valueToSql(paramValue(parsed.names.at(i))));
    ok = ok && q.exec();
    if (!ok) {
        const QSqlError e = q.lastError();
        QString text = e.databaseText().trimmed();
        if (text.isEmpty())
            text = e.text().trimmed();
        throw DatasetError(text, d.errorCode(e));
    }
    Dialect::noteStatement(db, parsed.sql);
    noteTableWritten(writtenTable(parsed.sql));
    return q.numRowsAffected();
}
