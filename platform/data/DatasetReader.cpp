/*
 * Runs a dataset's query and hands its rows over a chunk at a time. Both open and refresh go
 * through startReader, which binds the parameters, executes the statement and fits the fields to
 * the result columns; readRows then pulls rows into the row store and works out calculated fields.
 * A reader can be suspended between chunks, by its idle timer or because another statement needs
 * the connection; the next read executes again and passes over what was delivered, by key or by
 * count. Fields come first, then the width of the row store, then the rows.
 */
#include "platform/data/Dataset.h"
#include "platform/data/DatasetInternal.h"
#include "platform/data/SqlParams.h"
#include "platform/data/StatementCache.h"
#include "platform/data/TableWrites.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>
#include <limits>

using namespace dataset_detail;

// ---------------------------------------------------------------------------------------
// Reader

DatasetReader::DatasetReader(Dataset &ds, QString sql, QVariantList binds)
    : m_ds(ds),
      m_sql(std::move(sql)),
      m_binds(std::move(binds))
{
    // Each read that leaves the statement pending starts this timer again, so a list nobody
    // scrolls for two seconds gives up its open statement.
    m_idle.setSingleShot(true);
    m_idle.setInterval(2000);
    connect(&m_idle, &QTimer::timeout, this, [this] { suspend(); });
    registry().append(this);
}

DatasetReader::~DatasetReader()
{
    // Off the list first, so that suspendPendingReads cannot reach a reader that is going away;
    // then a statement still running is ended.
    registry().removeAll(this);
    suspend();
}

QList<DatasetReader *> &DatasetReader::registry()
{
    // One list for the whole program, of pointers it does not own: the constructor adds a reader
    // and the destructor takes it out.
    static QList<DatasetReader *> readers;
    return readers;
}

// Executes the statement and returns its columns without reading a row. It may execute twice: once
// to find tables the catalogue look-up missed, and again after those are learnt, since the look-up
// needs the connection free.
std::vector<ResultColumn> DatasetReader::start()
{
    QSqlDatabase db = m_ds.database();
    const Dialect &d = m_ds.dialect();
    if (db.isOpen()) {
        if (d.oneStatementAtATime())
            suspendPendingReads(m_ds.connectionName(), &m_ds);
        // What the catalogue must tell about the tables read is asked before the statement
        // runs, while the connection is free.
        QSqlError err;
        if (!d.learnResultTables(db, m_sql, int(m_binds.size()), &err))
            throw sqlError(db, err);
    }
    exec();
    const QList<qint64> unknown = d.unknownResultTables(db, *m_query);
    if (!unknown.isEmpty()) {
        // Tables the look-up before did not see (the statement text changed meaning, or
        // the engine could not describe it): read them, then run the statement again.
        stop();
        QSqlError err;
        if (!d.learnTables(db, unknown, &err))
            throw sqlError(db, err);
        exec();
    }
    return d.resultColumns(db, *m_query);
}

// Appends up to count new rows to out, or more when the statement had to be run again. At the end
// of the result it does nothing. If reading fails, out is cut back to its former length and the
// keys of the rows cut are let go.
void DatasetReader::read(int count, DatasetRows &out)
{
    if (m_atEnd)
        return;
    if (!m_query) {
        // Example: with 500 rows delivered and count 100, the rerun passes over 500 and reads 500
        // new ones, so the next rerun comes at 1000 delivered, not at 600. The cap at half the int
        // range leaves room for the sum of size and count in readInto.
        exec();
        // Resumed after another statement took the connection: the statement runs again and
        // passes over every row already delivered, so read on at least as many. A list read a
        // screen at a time while each move runs other statements would otherwise run again every
        // screen; so it runs again a logarithmic number of times. A one-way read keeps its bound.
        if (!m_ds.m_unidirectional && m_delivered > count)
            count = int(std::min<qint64>(m_delivered, std::numeric_limits<int>::max() / 2));
    }
    // Without key fields, and in a one-way read, repeated rows are recognised by their position in
    // the stream; with keys, by holdKey.
    const QList<int> keys = m_ds.m_unidirectional ? QList<int>() : m_ds.keyIndexes();
    const int nFields = m_ds.fieldCount();
    std::vector<Column> columns, keyColumns;
    for (int k : keys) {
        const Field *kf = m_ds.field(k);
        if (kf->m_column >= 0)
            keyColumns.push_back({k, kf->m_column, kf->kind()});
    }
    // The key is read first (a row already held is passed over unread), then the rest.
    for (int i = 0; i < nFields; ++i) {
        const Field *f = m_ds.field(i);
        if (f->m_column >= 0
            && std::none_of(keyColumns.cbegin(), keyColumns.cend(), [i](const Column &k) { return k.field == i; }))
            columns.push_back({i, f->m_column, f->kind()});
    }
    const int first = out.size();
    try {
        readInto(count, out, keys, columns, keyColumns);
    } catch (...) {
        // Rows read but never kept must be read again by the next fetch.
        if (!keys.isEmpty())
            for (int i = first; i < out.size(); ++i)
                m_ds.releaseKey(out.view(i), keys);
        out.truncate(first);
        throw;
    }
    // A result read to its end has already released its statement, so the countdown matters only
    // while one is open.
    if (pending())
        m_idle.start();
}

void DatasetReader::readInto(int count, DatasetRows &out, const QList<int> &keys, const std::vector<Column> &columns,
                             const std::vector<Column> &keyColumns)
{
    // One rerun is allowed per call; a second failure in the same call is passed on to the caller
    // instead of looping.
    bool retried = false;
    const int end = out.size() + count;
    while (out.size() < end) {
        if (!m_rows->next()) {
            const QSqlError err = m_rows->error();
            if (err.isValid() && err.type() != QSqlError::NoError) {
                // Another statement on the connection ended the read: run it again.
                if (retried)
                    throw sqlError(m_ds.database(), err);
                retried = true;
                // The row source was made from the query, so it goes before the query does.
                m_rows.reset();
                m_query.reset();
                // Example without keys: if the read breaks after 200 delivered rows, the rerun
                // counts positions 1 to 200 as skipped and stores position 201 first. With keys
                // the count is not used, because holdKey turns down the rows already held.
                m_skip = m_delivered;
                exec();
                continue;
            }
            m_atEnd = true;
            // The result is complete, so the statement is let go here rather than when the dataset
            // closes.
            m_idle.stop();
            release();
            break;
        }
        ++m_streamPos;
        if (keys.isEmpty() && m_streamPos <= m_skip)
            continue;
        const int row = out.append();
        if (!keys.isEmpty()) {
            // The key first: a row already held is passed over unread.
            for (const Column &k : keyColumns)
                m_rows->store(k.column, k.kind, out, row, k.field);
            // The row was appended only to have a place for its key. A key already held takes the
            // row out again, and it counts neither towards end nor as delivered.
            if (!m_ds.holdKey(out.view(row), keys)) {
                out.truncate(row);
                continue;
            }
        }
        for (const Column &c : columns)
            m_rows->store(c.column, c.kind, out, row, c.field);
        ++m_delivered;
    }
}

// Gives up the open statement but keeps the text, the values and the count of delivered rows,
// which is what read needs to carry on. Without an open statement only the timer is stopped.
void DatasetReader::suspend()
{
    m_idle.stop();
    if (!m_query)
        return;
    stop();
    m_skip = m_delivered;
    m_streamPos = 0;
}

void DatasetReader::stop()
{
    if (!m_query) {
        m_rows.reset();
        return;
    }
    // A finished statement, or one on SQLite, can be put back for reuse as it is; on other engines
    // a half-read one has to be ended through the dialect.
    if (m_atEnd || m_ds.dialect().kind() == Dialect::Kind::SQLite) {
        release();
        return;
    }
    m_rows.reset();
    QSqlDatabase db = m_ds.database();
    m_ds.dialect().endUnfinished(db, m_query);
}

// Only a statement with bound values goes to the cache, together with the m_schema that takeReader
// filled in for it; one without values is simply dropped. Either way the reader holds no query
// afterwards.
void DatasetReader::release()
{
    m_rows.reset();
    if (m_query && !m_binds.isEmpty())
        statement_cache::keepReader(m_ds.database(), m_sql, std::move(m_query), m_schema);
    m_query.reset();
}

// Starts the statement from its first row, from the cache or newly made. It resets the stream
// position but leaves m_skip alone: whoever gave up the earlier run has set it already.
void DatasetReader::exec()
{
    QSqlDatabase db = m_ds.database();
    if (!db.isOpen())
        throw DatasetError(QStringLiteral("Nincs adatbázis-kapcsolat."));
    // Other datasets' unfinished reads on this connection are suspended first, as the engine takes
    // one statement at a time; they resume by themselves at their next read.
    if (m_ds.dialect().oneStatementAtATime())
        suspendPendingReads(m_ds.connectionName(), &m_ds);
    // A statement with values is prepared once per connection and text (statement_cache).
    if (!m_binds.isEmpty())
        m_query = statement_cache::takeReader(db, m_sql, &m_schema);
    const bool prepared = m_query != nullptr;
    if (!prepared) {
        m_query = std::make_unique<QSqlQuery>(db);
        // Forward-only has to be set before the statement is prepared or executed; it spares the
        // driver from keeping rows that DatasetRows holds anyway. High precision asks for numerics
        // without rounding them through a double.
        m_query->setForwardOnly(true);
        m_query->setNumericalPrecisionPolicy(QSql::HighPrecision);
    }
    bool ok;
    if (m_binds.isEmpty()) {
        ok = m_query->exec(m_sql);
    } else {
        // A query from the cache is already prepared, so only its values are bound again, by
        // position.
        ok = prepared || m_query->prepare(m_sql);
        if (ok) {
            for (int i = 0; i < m_binds.size(); ++i)
                m_query->bindValue(i, m_binds.at(i));
            ok = m_query->exec();
        }
    }
    if (!ok) {
        // The error is copied out first, since it goes with the query.
        const QSqlError err = m_query->lastError();
        m_query.reset();
        throw sqlError(db, err);
    }
    m_rows = statementRows(*m_query, m_ds.dialect());
    m_atEnd = false;
    m_streamPos = 0;
}

void suspendPendingReads(const QString &connectionName, const Dataset *except)
{
    // A copy of the list, so the loop does not depend on the registry staying unchanged while
    // readers are suspended.
    const QList<DatasetReader *> readers = DatasetReader::registry();
    for (DatasetReader *r : readers) {
        if (&r->dataset() != except && r->pending() && r->dataset().connectionName() == connectionName)
            r->suspend();
    }
}

// ---------------------------------------------------------------------------------------
// Opening and reading

namespace {

// The pattern (its "%1" the name, escaped), compiled once per thread and name: a list is
// opened again and again with the same columns.
const QRegularExpression &namePattern(const QString &pattern, const QString &name)
{
    // Being per thread, the cache needs no lock. The key is the finished pattern text, so two
    // patterns for one name stay apart.
    thread_local QHash<QString, QRegularExpression> compiled;
    const QString text = pattern.arg(QRegularExpression::escape(name));
    auto it = compiled.constFind(text);
    if (it == compiled.cend()) {
        // Bounds the memory used when names keep changing; dropped patterns are compiled again on
        // demand.
        if (compiled.size() >= 2000)
            compiled.clear();
        it = compiled.insert(text,
                             QRegularExpression(text,
                                                QRegularExpression::CaseInsensitiveOption
                                                    | QRegularExpression::UseUnicodePropertiesOption));
    }
    // The reference is good until the next call on this thread, which may clear or rehash the
    // table; use it at once.
    return *it;
}

} // namespace

// Matches result columns to fields. Declared fields keep their order in front, and stay with
// column -1 when the result lacks them. Each column takes an unbound declared data field of its
// name, else an earlier dynamic field, else a new one. A reused field stays the same object, so
// pointers to it remain good; dynamic fields not matched are destroyed.
void Dataset::buildFields(const std::vector<ResultColumn> &columns)
{
    std::vector<std::unique_ptr<Field>> declared, dynamic;
    for (auto &f : m_fields)
        (f->m_declared ? declared : dynamic).push_back(std::move(f));
    m_fields.clear();
    for (auto &f : declared) {
        f->m_column = -1;
        m_fields.push_back(std::move(f));
    }
    for (int c = 0; c < int(columns.size()); ++c) {
        const ResultColumn &col = columns[c];
        Field *target = nullptr;
        // The test for an unbound column keeps repeated names apart: with one declared ID and a
        // result of ID, ID, the first column binds to it and the second gets a dynamic field.
        for (auto &f : m_fields)
            if (f->m_type == Field::Type::Data && f->m_column < 0 && sameName(f->m_name, col.name)) {
                target = f.get();
                break;
            }
        if (!target) {
            std::unique_ptr<Field> reuse;
            for (auto &f : dynamic)
                if (f && sameName(f->m_name, col.name)) {
                    reuse = std::move(f);
                    break;
                }
            if (!reuse) {
                // PostgreSQL folds unquoted names to lower case: the query's own spelling of
                // the name ("UgyfelID") is the field's name, as on SQLite.
                QString name = col.name;
                // Only a name that came back all in lower case is looked up. In "select u.nev as
                // Nev" the first pattern refuses the "nev" after the dot and finds the alias
                // "Nev". In "select u.UgyfelID" it finds nothing, so the second pattern matches
                // ".UgyfelID" and mid(1) drops the dot.
                if (name == name.toLower()) {
                    const auto m = namePattern(QStringLiteral("(?<![\\w.])%1(?!\\w)"), name).match(m_sql);
                    if (m.hasMatch())
                        name = m.captured(0);
                    else {
                        const auto q = namePattern(QStringLiteral("\\.%1(?!\\w)"), name).match(m_sql);
                        if (q.hasMatch())
                            name = q.captured(0).mid(1);
                    }
                }
                reuse.reset(new Field(this, name, col.kind, col.size, Field::Type::Data));
            }
            m_fields.push_back(std::move(reuse));
            target = m_fields.back().get();
        }
        target->m_column = c;
        target->m_sqlType = col.sqlType;
        // What was declared wins over the result: a declared kind keeps its size too, and a
        // declared field of open kind loses its size only to a known, positive one.
        if (!target->m_kindDeclared) {
            target->m_kind = col.kind;
            if (col.size > 0 || !target->m_declared)
                target->m_size = col.size;
        }
        if (!target->m_baseDeclared) {
            target->m_baseTable = col.table;
            target->m_baseColumn = col.column;
        }
        if (!target->m_baseDeclared)
            target->m_autoIncrement = col.autoIncrement;
    }
    reindexFields();
}

// Binds the statement's parameters (a detail's from its master), starts reading and makes
// the fields of the result.
void Dataset::startReader()
{
    // Must come before the values are collected below. They are listed in the order of
    // parsed.names, because the reader binds them by position.
    fillParamsFromMaster();
    const ParsedSql parsed = parseSql(m_sql);
    QVariantList binds;
    for (const QString &n : parsed.names)
        binds << paramToSql(param(n));
    auto reader = std::make_unique<DatasetReader>(*this, parsed.sql, binds);
    const std::vector<ResultColumn> cols = reader->start();
    // Kept only once the statement has started: when start throws, m_reader and the fields are as
    // they were.
    m_reader = std::move(reader);
    buildFields(cols);
    QStringList tables;
    if (!m_updateTable.isEmpty())
        tables << m_updateTable;
    for (const ResultColumn &col : cols)
        if (!col.table.isEmpty() && !tables.contains(col.table, Qt::CaseInsensitive))
            tables << col.table;
    noteTablesRead(this, tables);
}

// Does nothing when already open. The state is still Inactive while the first chunk is read, so
// readRows sends no rowsFetched and the reset below announces these rows. If that chunk fails,
// reader and rows are dropped and the dataset stays closed.
void Dataset::open()
{
    if (isActive())
        return;
    fire(beforeOpen);
    if (m_memory) {
        // Fields may have been declared since the rows were put in.
        m_rows.setWidth(fieldCount());
        m_cur = m_rows.empty() ? -1 : 0;
    } else {
        if (m_sql.trimmed().isEmpty())
            throw DatasetError(QStringLiteral("Az adathalmaznak nincs SQL szövege."));
        startReader();
        m_rows.reset(fieldCount());
        clearHeldKeys();
        m_dropped = false;
        try {
            readRows(m_chunk);
        } catch (...) {
            m_reader.reset();
            m_rows.clear();
            throw;
        }
        m_cur = m_rows.empty() ? -1 : 0;
    }
    m_bof = true;
    m_eof = m_rows.empty();
    m_modified = false;
    m_state = DatasetState::Browse;
    emitReset();
    notify([this] { Q_EMIT stateChanged(); });
    fire(onStateChange);
    fire(afterOpen);
    notify([this] { Q_EMIT scrolled(); });
    fire(afterScroll);
}

// Rows of a memory dataset survive closing, except a row still being inserted, which was never
// posted. Rows from a query are dropped with their keys. The insert query and plan go even when
// the dataset is already closed.
void Dataset::closeInternal(bool fireEvents)
{
    m_insertQuery.reset();
    m_insertPlanReady = false;
    if (!isActive())
        return;
    if (fireEvents)
        fire(beforeClose);
    m_reader.reset();
    m_dropped = false;
    if (!m_memory) {
        m_rows.clear();
        clearHeldKeys();
    } else if (m_state == DatasetState::Insert && m_cur >= 0) {
        m_rows.erase(m_cur);
    }
    m_buffer.clear();
    m_cur = -1;
    m_bof = m_eof = true;
    m_modified = false;
    m_state = DatasetState::Inactive;
    emitReset();
    notify([this] { Q_EMIT stateChanged(); });
    fire(onStateChange);
    if (fireEvents)
        fire(afterClose);
}

void Dataset::close()
{
    closeInternal(true);
}

// Runs the query again and tries to put the cursor back on the same record: by key values where
// there are keys, else by row number. A memory dataset has nothing to read again and only
// announces a reset.
void Dataset::refresh()
{
    checkActive();
    checkBrowseMode();
    if (m_memory) {
        emitReset();
        return;
    }
    const QList<int> keys = keyIndexes();
    QVariantList keyValues;
    // Taken before the rows are cleared; afterwards the current record could no longer be
    // identified.
    if (!keys.isEmpty() && m_cur >= 0)
        for (int k : keys)
            keyValues << m_rows.view(m_cur).at(k);
    const int oldRow = m_cur;
    disableControls();
    try {
        // A re-query: the state stays Browse and no open or close event runs.
        m_reader.reset();
        m_rows.clear();
        clearHeldKeys();
        m_dropped = false;
        m_buffer.clear();
        m_cur = -1;
        m_resetPending = true;
        startReader();
        m_rows.reset(fieldCount());
        readRows(m_chunk);
        m_bof = true;
        m_eof = m_rows.empty();
        m_cur = m_rows.empty() ? -1 : 0;
        int target = -1;
        if (!keyValues.isEmpty()) {
            QStringList names;
            for (int k : keys)
                names << m_fields[k]->m_name;
            target = findRow(names.join(QLatin1Char(';')),
                             keyValues.size() == 1 ? keyValues.first() : QVariant(keyValues));
        } else if (oldRow >= 0) {
            // Without keys the old position is read up to and then limited: from row 250 in a list
            // that now has 200 rows, the cursor goes to 199. An empty list gives -1, which leaves
            // the cursor as set above.
            ensureRow(oldRow);
            target = std::min(oldRow, int(m_rows.size()) - 1);
        }
        if (target >= 0) {
            m_cur = target;
            m_bof = target == 0;
        }
    } catch (...) {
        // The list cannot be read again: it closes rather than show rows it no longer has.
        enableControls();
        closeInternal(true);
        throw;
    }
    enableControls();
    fire(afterScroll);
}

// Turns the dataset into an empty one held in memory and opens it. Each data field needs a kind,
// since no result will supply it, and loses its result column.
void Dataset::createDataSet()
{
    if (isActive())
        close();
    for (auto &f : m_fields) {
        if (f->m_type == Field::Type::Data && f->m_kind == FieldKind::Unknown)
            throw DatasetError(QStringLiteral("A(z) \"%1\" mező típusa nincs megadva.").arg(f->m_name));
        f->m_column = -1;
    }
    m_memory = true;
    m_rows.reset(fieldCount());
    clearHeldKeys();
    open();
}

void Dataset::emptyDataSet()
{
    if (!m_memory)
        throw DatasetError(QStringLiteral("Csak memóriában tartott adathalmaz üríthető."));
    // An edit in progress is cancelled first, as its row is about to disappear.
    if (isEditing())
        cancel();
    m_rows.clear();
    clearHeldKeys();
    m_cur = -1;
    m_bof = m_eof = true;
    emitReset();
    if (isActive()) {
        notify([this] { Q_EMIT scrolled(); });
    }
}

// Having no reader counts as fetched, so readRows can use m_reader without a check of its own.
bool Dataset::isAllFetched() const
{
    return m_memory || !m_reader || m_reader->atEnd();
}

// Returns how many rows were added, which may exceed count after a resumed read; 0 means nothing
// was left or asked for.
int Dataset::readRows(int count)
{
    if (isAllFetched() || count <= 0)
        return 0;
    const int first = m_rows.size();
    m_reader->read(count, m_rows);
    if (m_rows.size() == first)
        return 0;
    if (onCalcFields) {
        // Worked on a copy: the handler may read on, which moves the rows held. A row whose
        // handler fails is dropped with the rows after it.
        int r = first;
        try {
            // The size is looked at on every pass, so rows a handler fetched meanwhile are
            // covered, and last below is taken only after the loop.
            for (; r < m_rows.size(); ++r) {
                Row values = m_rows.copy(r);
                runCalc(values.data());
                m_rows.assign(r, values);
            }
        } catch (...) {
            m_rows.truncate(r);
            throw;
        }
    }
    const int last = m_rows.size() - 1;
    if (m_state != DatasetState::Inactive)
        notify([this, first, last] { Q_EMIT rowsFetched(first, last); });
    return last - first + 1;
}

int Dataset::fetchMore(int count)
{
    if (!isActive())
        return 0;
    return readRows(count);
}

// Reads in steps of at least 10000 rows: a chunk of 500 would otherwise mean many small reads and
// signals.
void Dataset::fetchAll()
{
    while (!isAllFetched())
        if (readRows(std::max(m_chunk, 10000)) == 0 && isAllFetched())
            break;
}

void Dataset::suspendFetching()
{
    if (m_reader)
        m_reader->suspend();
}

// Reads on until the row is held or the result ends. Example: with 100 rows held, a chunk of 100
// and row 250, 151 are missing, so 151 are read. A negative row reads nothing and gives false.
bool Dataset::ensureRow(int row)
{
    while (row >= int(m_rows.size()) && !isAllFetched()) {
        const int missing = row - int(m_rows.size()) + 1;
        readRows(std::max(missing, m_chunk));
    }
    return row >= 0 && row < int(m_rows.size());
}

// The count is known only after reading the whole result, so this can be slow on a long list;
// isEmpty needs the first row only.
int Dataset::recordCount()
{
    if (!isActive())
        return 0;
    fetchAll();
    return int(m_rows.size());
}

bool Dataset::isEmpty()
{
    if (!isActive())
        return true;
    return !ensureRow(0);
}
