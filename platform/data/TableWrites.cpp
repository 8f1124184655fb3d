/*
 * Keeps one process-wide count of writes per table and, for each registered dataset, the sum of
 * its tables' counts when it was read. A different sum later means that a write came in between.
 * Counts and read records share one mutex, which the public functions take before touching either.
 */
#include "platform/data/TableWrites.h"

#include "platform/data/Dataset.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>

namespace {

struct TablesRead {
    QStringList tables;
    quint64 writes = 0;
};

struct TableWriteCounts {
    QMutex lock;
    QHash<QString, quint64> counts;
    QHash<const Dataset *, TablesRead> reads;
};

TableWriteCounts &tableWriteCounts()
{
    static TableWriteCounts counts;
    return counts;
}

QString tableKey(const QString &table)
{
    // Traced: Public."Orders" is lowered to public."orders", loses its quotes, and is cut after
    // the last dot to orders.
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

namespace {

quint64 sumOf(const TableWriteCounts &c, const QStringList &tables)
{
    // The caller holds the lock. A table without a count adds 0.
    quint64 sum = 0;
    for (const QString &t : tables)
        sum += c.counts.value(tableKey(t));
    return sum;
}

} // namespace

quint64 tableWriteCount(const QStringList &tables)
{
    TableWriteCounts &c = tableWriteCounts();
    const QMutexLocker locker(&c.lock);
    return sumOf(c, tables);
}

void noteTablesRead(const Dataset *ds, const QStringList &tables)
{
    TableWriteCounts &c = tableWriteCounts();
    const QMutexLocker locker(&c.lock);
    // Replaces the dataset's earlier record, so a refresh starts a new comparison.
    c.reads.insert(ds, TablesRead{tables, sumOf(c, tables)});
}

void forgetTablesRead(const Dataset *ds)
{
    TableWriteCounts &c = tableWriteCounts();
    const QMutexLocker locker(&c.lock);
    c.reads.remove(ds);
}

bool tablesWrittenSinceRead(const Dataset &ds)
{
    if (!ds.isActive() || ds.isMemory())
        return false;
    TableWriteCounts &c = tableWriteCounts();
    const QMutexLocker locker(&c.lock);
    const auto it = c.reads.constFind(&ds);
    // Counts only go up, so unequal sums mean a write; a dataset without a record answers false.
    return it != c.reads.constEnd() && sumOf(c, it->tables) != it->writes;
}

QString writtenTable(const QString &sql)
{
    static const QRegularExpression write(
        QStringLiteral("^\\s*(?:DELETE\\s+FROM|INSERT\\s+INTO|UPDATE)\\s+([A-Za-z0-9_.\"]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = write.match(sql);
    // The name keeps its schema and quotes here; tableKey removes them when it is noted.
    return m.hasMatch() ? m.captured(1) : QString();
}
