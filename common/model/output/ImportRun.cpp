#include "common/model/output/ImportRun.h"
#include "common/model/base/DatabaseErrorText.h"

#include "platform/data/DatasetUtils.h"
#include "platform/data/Savepoint.h"
#include "platform/data/TableWrites.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringBuilder>
#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace {

bool isTextKind(FieldKind kind)
{
    return kind == FieldKind::String || kind == FieldKind::Memo || kind == FieldKind::Guid
        || kind == FieldKind::Unknown;
}

// Thrown to abandon a row after its message was shown.
struct RowAbandoned { };

// The characters of text as a column's width counts them (a pair of surrogates is one).
qsizetype characters(const QString &text)
{
    return text.size() - std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isLowSurrogate(); });
}

// Whether text names the column as a word of its own ("ImpUgyfel.TAJ", "(taj)=", "\"taj\"").
bool namesColumn(const QString &text, const QString &column)
{
    if (column.isEmpty())
        return false;
    const auto wordChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    for (qsizetype at = text.indexOf(column, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(column, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + column.size();
        if ((at == 0 || !wordChar(text.at(at - 1))) && (end == text.size() || !wordChar(text.at(end))))
            return true;
    }
    return false;
}

} // namespace

QVariant TIktCimViewLookup::FindKozosID(const QString &text)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    const Dialect &d = Dialect::of(db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The value is taken as it is: "%" and "_" in it are plain letters.
    const QString sql = QStringLiteral("SELECT CTV.kozosID AS kozosID FROM IktCimView CTV WHERE ")
        + d.likeCIPrefixBound(QStringLiteral("CTV.Nev"), QStringLiteral("?"));
    if (!q.prepare(sql))
        throw DatabaseError(d, q.lastError());
    q.addBindValue(Dialect::likePrefixPattern(text));
    if (!q.exec())
        throw DatabaseError(d, q.lastError());
    return q.next() ? q.value(0) : QVariant();
}

TImportRunner::TImportRunner(Dataset &target, TableReader &source, QList<TImportLink> links)
    : m_target(target),
      m_source(source),
      m_links(std::move(links))
{
}

// The target field of a link: found by name once per run, checked by name on use (the
// dataset may have rebuilt its fields); a missing field raises DatasetError as before.
Field *TImportRunner::linkField(int link) const
{
    const QString &name = m_links.at(link).FieldName;
    if (Field *f = m_target.field(m_fieldIndexes.value(link, -1));
        f && f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
        return f;
    return m_target.fieldByName(name);
}

void TImportRunner::log(const QString &line)
{
    if (m_log)
        m_log->add(line);
}

void TImportRunner::log(std::initializer_list<QStringView> parts)
{
    if (m_log)
        m_log->add(parts);
}

bool TImportRunner::Run(QString *error)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    m_counter = 0;
    m_posted = 0;
    if (!m_target.isActive())
        return fail(QStringLiteral("Az adathalmaz nincs megnyitva."));
    if (!m_source.rewind())
        return fail(m_source.errorString());

    const qint64 count = m_source.rowCount();
    if (m_source.failed())
        return fail(m_source.errorString());
    if (OnStart)
        OnStart(count - 1);
    log(QStringLiteral("%1 EXCEL sort kell beimportálni.").arg(count - 1));

    QSqlDatabase db = m_target.database();
    const Dialect &d = m_target.dialect();
    std::unique_ptr<TIktCimViewLookup> ownLookup;
    if (!m_lookup) {
        ownLookup = std::make_unique<TIktCimViewLookup>(m_target.connectionName());
        m_lookup = ownLookup.get();
    }

    // One transaction for the run, or a savepoint of its own inside the caller's.
    const bool nested = d.inTransaction(db);
    std::unique_ptr<RepeatedSavepoint> outer;
    if (nested) {
        outer = std::make_unique<RepeatedSavepoint>(db, QStringLiteral("kv_import"));
        if (!outer->set())
            return fail(outer->lastError());
    } else {
        QSqlError txError;
        if (!d.beginTransaction(db, false, &txError))
            return fail(txError.text());
    }
    auto rollbackAll = [&] {
        if (nested) {
            outer->rollback();
            outer->release();
        } else {
            db.rollback();
        }
    };

    m_fieldIndexes.clear();
    for (const TImportLink &link : std::as_const(m_links)) {
        const Field *f = m_target.findField(link.FieldName);
        m_fieldIndexes << (f ? f->index() : -1);
    }

    m_target.disableControls();
    // The caller reads the list again afterwards: the appended rows are not held.
    struct BulkAppend {
        Dataset &ds;
        bool was;
        explicit BulkAppend(Dataset &d)
            : ds(d),
              was(d.isBulkAppend())
        {
            ds.setBulkAppend(true);
        }
        ~BulkAppend() { ds.setBulkAppend(was); }
    } bulk(m_target);
    QString broken;
    bool done = false;
    if (canCopy()) {
        RepeatedSavepoint before(db, QStringLiteral("kv_import_copy"));
        if (m_log)
            m_log->hold();
        if (!before.set()) {
            broken = before.lastError();
        } else {
            readRows(true, &broken);
            if (broken.isEmpty()) {
                QSqlError refused;
                done = !m_mixed && (!m_bulk || m_bulk->run(&refused));
                if (!done)
                    m_bulk.reset(); // what is still being copied is abandoned before the rollback
                if (done) {
                    if (!before.release())
                        broken = before.lastError();
                    else if (m_bulk)
                        noteTableWritten(m_target.updateTable());
                } else if (!before.rollback() || !before.release()) {
                    broken = before.lastError();
                } else if (!m_source.rewind()) {
                    broken = m_source.errorString();
                } else {
                    // As at the start: the source counted again, then read from its first row.
                    m_source.rowCount();
                    if (m_source.failed())
                        broken = m_source.errorString();
                }
            }
        }
        m_bulk.reset();
        if (m_log) {
            if (done && broken.isEmpty())
                m_log->release();
            else
                m_log->dropHeld();
        }
        if (!done) {
            m_counter = 0;
            m_posted = 0;
        }
    }
    if (!done && broken.isEmpty())
        readRows(false, &broken);
    m_target.enableControls();
    if (!broken.isEmpty()) {
        rollbackAll();
        m_posted = 0;
        return fail(broken);
    }
    const bool committed = nested ? outer->release() : db.commit();
    if (!committed) {
        const QString reason = nested ? outer->lastError() : DatabaseErrorMessage(db, db.lastError());
        rollbackAll();
        m_posted = 0;
        return fail(reason);
    }
    if (OnProgress)
        OnProgress(m_counter);
    log(QStringLiteral("Adatok importálás befejeződött !"));
    return true;
}

// Copying needs an engine that copies, a target written straight to its table with nothing run
// around the save, and no field looked up in the database per row.
bool TImportRunner::canCopy() const
{
    if (!BulkInsert::available(m_target.database()) || m_target.isMemory() || m_target.updateTable().isEmpty()
        || m_target.beforePost || m_target.afterPost || m_target.beforeCancel || m_target.afterCancel)
        return false;
    for (int i = 0; i < m_links.size(); ++i) {
        const Field *f = m_target.findField(m_links.at(i).FieldName);
        if (f && FindFieldtag(f, 8, false))
            return false;
    }
    for (int i = 0; i < m_target.fieldCount(); ++i) {
        const Field *f = m_target.field(i);
        if (f->isDataField() && (f->kind() == FieldKind::Boolean || f->kind() == FieldKind::Time))
            return false;
    }
    return true;
}

// A row is saved by one INSERT into the target's table, with no handler run around it that
// could write elsewhere (a new record's defaults included).
bool TImportRunner::savesByOneStatement() const
{
    const Dataset &t = m_target;
    return !t.isMemory() && !t.updateTable().isEmpty() && !t.beforeInsert && !t.afterInsert && !t.onNewRecord
        && !t.beforePost && !t.afterPost && !t.beforeCancel && !t.afterCancel;
}

void TImportRunner::readRows(bool copying, QString *broken)
{
    m_copying = copying;
    m_mixed = false;
    m_present.clear();
    m_holdRequired.clear();
    m_holdColumns.clear();
    m_holdFieldsFound = false;
    m_bulk.reset();
    QSqlDatabase db = m_target.database();
    const Dialect &d = m_target.dialect();
    RepeatedSavepoint savepoints(db, QStringLiteral("kv_import_row"));
    QVariantList row;
    // Each row runs inside the savepoint; a kept row's savepoint is released together with
    // setting the next one (one round trip on a server), a failed row's is rolled back and
    // serves the next row as it stands. A copying run writes nothing per row, and neither does
    // a row saved by one statement where a failed statement undoes only itself; there a failure
    // that ended the whole transaction stops the run.
    const bool ownStatement = !copying && savesByOneStatement() && d.failedStatementUndoesItself();
    bool set = false, clean = copying || ownStatement;
    while (m_source.next(row)) {
        if (!clean) {
            if (!(set ? savepoints.releaseAndSet() : savepoints.set())) {
                *broken = savepoints.lastError();
                break;
            }
            set = true;
        }
        clean = copying || ownStatement;
        if (!importRow(row) && !copying) {
            if (ownStatement) {
                if (!d.inTransaction(db)) {
                    *broken = QStringLiteral("Az adatbázis-tranzakció megszakadt.");
                    break;
                }
            } else if (!savepoints.rollback()) {
                *broken = savepoints.lastError();
                break;
            }
            clean = true;
        }
        if (OnProgress && (m_counter % 256 == 0))
            OnProgress(m_counter);
    }
    if (broken->isEmpty() && set && !savepoints.release())
        *broken = savepoints.lastError();
    if (broken->isEmpty() && m_source.failed())
        *broken = m_source.errorString();
    m_copying = false;
}

void TImportRunner::holdRow()
{
    if (!m_holdFieldsFound) {
        // The fields the save checks and writes, found once per run.
        for (int i = 0; i < m_target.fieldCount(); ++i) {
            const Field *f = m_target.field(i);
            if (!f->isDataField())
                continue;
            if (f->isRequired() && !f->isAutoIncrement())
                m_holdRequired << i;
            if (f->baseTable().compare(m_target.updateTable(), Qt::CaseInsensitive) == 0)
                m_holdColumns << i;
        }
        m_holdFieldsFound = true;
    }
    for (const int i : std::as_const(m_holdRequired)) {
        const Field *f = m_target.field(i);
        const QVariant v = f->value();
        if (v.isNull() || !v.isValid() || (isTextKind(f->kind()) && v.toString().isEmpty()))
            throw DatasetError(QStringLiteral("A(z) \"%1\" mező kitöltése kötelező!").arg(f->displayLabel()));
    }
    const Dialect &d = m_target.dialect();
    QByteArray present(m_holdColumns.size(), '0');
    QStringList columns;
    QVariantList values;
    values.reserve(m_holdColumns.size());
    for (qsizetype c = 0; c < m_holdColumns.size(); ++c) {
        const Field *f = m_target.field(m_holdColumns.at(c));
        // An empty value is left out, as the save leaves it to the column's default.
        const QVariant v = f->value();
        if (v.isNull() || !v.isValid())
            continue;
        present[c] = '1';
        if (!m_bulk)
            columns << (f->baseColumn().isEmpty() ? f->fieldName() : f->baseColumn());
        switch (f->kind()) {
        case FieldKind::Currency: values << d.currencyToSql(v.value<Currency>()); break;
        case FieldKind::Date: values << d.dateToSql(v.toDate()); break;
        case FieldKind::DateTime: values << d.dateTimeToSql(v.toDateTime()); break;
        default: values << v; break;
        }
    }
    if (!m_bulk) {
        m_present = present;
        m_bulk = std::make_unique<BulkInsert>(m_target.database(), m_target.updateTable(), columns);
    } else if (present != m_present) {
        m_mixed = true; // written row by row instead
    }
    if (!m_mixed)
        m_bulk->add(values);
    m_target.cancel();
}

bool TImportRunner::importRow(const QVariantList &row)
{
    int current = -1;
    try {
        m_target.append();
        bool failed = false;
        for (int i = 0; i < m_links.size(); ++i) {
            current = i;
            const TImportLink &link = m_links.at(i);
            const QVariant v = row.value(link.excelcol);
            const QString text = tableValueText(v).trimmed();
            log({link.exportFieldName, u" nevű mező értéke ", text, u" ."});
            if (v.isNull())
                continue;
            Field *f = linkField(i);
            if (FindFieldtag(f, 8, false)) {
                const QVariant key = m_lookup->FindKozosID(text);
                if (key.isNull()) {
                    log(link.exportFieldName % QStringLiteral(" nevű mező értékét ") % text
                        % QStringLiteral(" nem tudom átforgatni."));
                    failed = true;
                } else if (Field *k = m_target.findField(QStringLiteral("kozosID")); k && !k->isReadOnly()) {
                    k->setValue(key);
                }
            } else {
                const bool asText = isTextKind(f->kind()) && v.typeId() != QMetaType::QString;
                const QVariant value = asText ? QVariant(tableValueText(v)) : v;
                // The column's width holds on every engine, not only where the server checks it.
                if (f->kind() == FieldKind::String && f->size() > 0 && characters(value.toString()) > f->size()) {
                    log(link.FieldDisplayName % QStringLiteral(" nevű mező értéke hosszabb ")
                        % QString::number(f->size()) % QStringLiteral(" karakternél."));
                    throw RowAbandoned();
                }
                f->setValue(value);
                log({link.FieldDisplayName, u" nevű mezőbe ", f->asString(), u" érték került."});
            }
            if (f->isNull() && f->isRequired()) {
                if (OnRequiredEmpty)
                    OnRequiredEmpty(link.FieldDisplayName);
                throw RowAbandoned();
            }
        }
        ++m_counter;
        if (failed) {
            m_target.cancel();
        } else {
            // A refused save is put on the linked field the database's message names, when
            // it names one.
            try {
                if (m_copying)
                    holdRow();
                else
                    m_target.post();
            } catch (const DatasetError &e) {
                for (int i = 0; i < m_links.size(); ++i) {
                    if (namesColumn(e.message(), m_links.at(i).FieldName)) {
                        current = i;
                        break;
                    }
                }
                throw;
            }
            ++m_posted;
        }
        log({QString::number(m_counter), u". Excel sor beimportálódott."});
        return !failed;
    } catch (...) {
        // EAbort, DatasetError, a conversion error or an abandoned row: the row is skipped.
        try {
            m_target.cancel();
        } catch (...) {
        }
        QString column, text;
        if (current >= 0) {
            const TImportLink &link = m_links.at(current);
            column = link.exportFieldName;
            text = tableValueText(row.value(link.excelcol)).trimmed();
        }
        log(QStringLiteral("Az EXCEL %1. sorban a %2 mező %3 értékét nem tudtam beimportálni !")
                .arg(m_counter)
                .arg(column, text));
        return false;
    }
}

TImportLog::TImportLog(qsizetype pendingLimit)
    : m_encoder(QStringEncoder::Utf8),
      m_pendingLimit(pendingLimit)
{
    m_file.open();
    m_buffer.reserve(2 * kBlock);
}

void TImportLog::clear()
{
    m_buffer.clear();
    m_pending.clear();
    m_held.clear();
    m_heldCount = 0;
    m_holding = false;
    m_file.resize(0);
    m_file.seek(0);
    m_written = 0;
}

void TImportLog::hold()
{
    m_holdFrom = m_written + m_buffer.size();
    m_held.assign(std::max<qsizetype>(0, m_pendingLimit), HeldLine());
    m_heldCount = 0;
    m_holding = true;
}

void TImportLog::release()
{
    if (!m_holding)
        return;
    m_holding = false;
    // The newest held lines, oldest first: made into texts from their bytes, read back once.
    const qint64 count = std::min<qint64>(m_heldCount, qint64(m_held.size()));
    if (count > 0) {
        const qint64 first = m_heldCount - count;
        const qint64 from = m_held[size_t(first % qint64(m_held.size()))].from;
        flush();
        QByteArray bytes;
        if (m_file.seek(from))
            bytes = m_file.read(m_written - from);
        m_file.seek(m_written);
        for (qint64 n = first; n < m_heldCount; ++n) {
            HeldLine &line = m_held[size_t(n % qint64(m_held.size()))];
            const qint64 at = line.from - from;
            if (line.kept)
                m_pending << std::move(line.text);
            else if (at >= 0 && line.to <= from + bytes.size()) // not when the file lost them
                m_pending << QString::fromUtf8(bytes.constData() + at, qsizetype(line.to - line.from));
        }
    }
    m_held.clear();
    m_heldCount = 0;
    if (m_pendingLimit > 0 && m_pending.size() > m_pendingLimit)
        m_pending.erase(m_pending.begin(), m_pending.end() - m_pendingLimit);
}

void TImportLog::dropHeld()
{
    if (!m_holding)
        return;
    m_holding = false;
    m_held.clear();
    m_heldCount = 0;
    if (m_holdFrom >= m_written) {
        m_buffer.truncate(m_holdFrom - m_written);
    } else {
        m_buffer.clear();
        m_file.flush();
        m_file.resize(m_holdFrom);
        m_file.seek(m_holdFrom);
        m_written = m_holdFrom;
    }
}

// The parts encoded straight into the block (at most three bytes a UTF-16 unit), the line feed
// through the encoder too, so a broken pair at the line's end stays on its line.
void TImportLog::write(std::initializer_list<QStringView> parts)
{
    qsizetype size = 1;
    for (const QStringView part : parts)
        size += part.size();
    const qsizetype used = m_buffer.size();
    m_buffer.resize(used + 3 * size);
    char *end = m_buffer.data() + used;
    for (const QStringView part : parts)
        end = m_encoder.appendToBuffer(end, part);
    end = m_encoder.appendToBuffer(end, u"\n");
    m_buffer.truncate(end - m_buffer.constData());
}

void TImportLog::offer(std::initializer_list<QStringView> parts, const QString *whole)
{
    const qint64 from = m_written + m_buffer.size();
    write(parts);
    const auto text = [&] {
        if (whole)
            return *whole;
        QString line;
        qsizetype size = 0;
        for (const QStringView part : parts)
            size += part.size();
        line.reserve(size);
        for (const QStringView part : parts)
            line += part;
        return line;
    };
    if (m_holding) {
        // Only the newest are kept, as where they lie; a text is made of them on release.
        if (!m_held.empty()) {
            HeldLine &line = m_held[size_t(m_heldCount % qint64(m_held.size()))];
            line.from = from;
            line.to = m_written + m_buffer.size() - 1;
            // A broken pair of surrogates is written as U+FFFD (EF BF BD): a line with its lead
            // byte keeps its text, as its bytes would not give it back.
            const qsizetype at = qsizetype(from - m_written);
            line.kept = std::memchr(m_buffer.constData() + at, 0xEF, size_t(line.to - from)) != nullptr;
            line.text = line.kept ? text() : QString();
            ++m_heldCount;
        }
    } else if (m_pendingLimit > 0) {
        m_pending << text();
        // Trimmed now and then, not at every line.
        if (m_pending.size() >= 2 * m_pendingLimit)
            m_pending.erase(m_pending.begin(), m_pending.end() - m_pendingLimit);
    }
    if (m_buffer.size() >= kBlock)
        flush();
}

void TImportLog::add(const QString &line)
{
    offer({line}, &line);
}

void TImportLog::add(std::initializer_list<QStringView> parts)
{
    offer(parts, nullptr);
}

QStringList TImportLog::takePending()
{
    if (m_pending.size() > m_pendingLimit)
        m_pending.erase(m_pending.begin(), m_pending.end() - m_pendingLimit);
    return std::exchange(m_pending, {});
}

void TImportLog::flush() const
{
    if (m_buffer.isEmpty())
        return;
    m_written += std::max<qint64>(0, m_file.write(m_buffer));
    m_buffer.resize(0);
    m_file.flush();
}

QStringList TImportLog::lines() const
{
    flush();
    QFile file(m_file.fileName());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList out = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

bool TImportLog::saveTo(const QString &fileName) const
{
    flush();
    QFile in(m_file.fileName());
    QFile out(fileName);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    while (!in.atEnd())
        if (out.write(in.read(1 << 16)) < 0)
            return false;
    return true;
}
