#include "platform/data/TableWrites.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>

namespace {

struct TableWriteCounts {
    QMutex lock;
    QHash<QString, quint64> counts;
};

TableWriteCounts &tableWriteCounts()
{
    static TableWriteCounts counts;
    return counts;
}

QString tableKey(const QString &table)
{
    QString key = table.trimmed().toLower();
    key.remove(QLatin1Char('"'));
    // "schema.table" and "table" are the same table to the lists.
    const qsizetype dot = key.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? key.mid(dot + 1) : key;
}

} // namespace

void noteTableWritten(const QString &table)
{
    const QString key = tableKey(table);
    if (key.isEmpty())
        return;
    TableWriteCounts &c = tableWriteCounts();
    const QMutexLocker locker(&c.lock);
    ++c.counts[key];
}

quint64 tableWriteCount(const QStringList &tables)
{
    TableWriteCounts &c = tableWriteCounts();
    const QMutexLocker locker(&c.lock);
    quint64 sum = 0;
    for (const QString &t : tables)
        sum += c.counts.value(tableKey(t));
    return sum;
}

QString writtenTable(const QString &sql)
{
    static const QRegularExpression write(
        QStringLiteral("^\\s*(?:DELETE\\s+FROM|INSERT\\s+INTO|UPDATE)\\s+([A-Za-z0-9_.\"]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = write.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}
