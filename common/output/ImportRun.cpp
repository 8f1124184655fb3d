/*
 * Copies the rows of a table reader into an open dataset, guided by a list of links from source
 * column to target field. Run puts the whole import in one transaction, or in a savepoint when the
 * caller already has one, and calls importRow inside a further savepoint per row. A row that
 * cannot be stored is therefore dropped alone, while a failing reader, savepoint or commit undoes
 * the whole run. Fields with a certain tag are not written directly but resolved to a key through
 * TIktCimViewLookup. Progress and messages leave through optional callbacks.
 */
#include "common/output/ImportRun.h"

#include "platform/data/DatasetUtils.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringBuilder>
#include <memory>

namespace {

// Kinds that importRow fills with text; a field of unknown kind is treated as text too.
bool isTextKind(FieldKind kind)
{
    return kind == FieldKind::String || kind == FieldKind::Memo || kind == FieldKind::Guid
           || kind == FieldKind::Unknown;
}

// Savepoint statements on the run's connection: prepared once on SQLite; PostgreSQL
// cannot prepare them, so they go as plain statements there.
class Savepoints
{
public:
    Savepoints(QSqlDatabase db, bool sqlite)
        : m_db(db), m_sqlite(sqlite), m_set(db), m_release(db), m_rollback(db)
    {
        if (m_sqlite) {
            // The three texts are repeated in set, release and rollback for the unprepared path,
            // so the savepoint name has to stay the same in both places.
            m_set.prepare(QStringLiteral("SAVEPOINT kv_import_row"));
            m_release.prepare(QStringLiteral("RELEASE SAVEPOINT kv_import_row"));
            m_rollback.prepare(QStringLiteral("ROLLBACK TO SAVEPOINT kv_import_row"));
        }
    }
    bool set() { return run(m_set, "SAVEPOINT kv_import_row"); }
    bool release() { return run(m_release, "RELEASE SAVEPOINT kv_import_row"); }
    // ROLLBACK TO undoes the work but keeps the savepoint itself open, so it is released as well;
    // otherwise each failed row would leave one more on the stack.
    bool rollback() { return run(m_rollback, "ROLLBACK TO SAVEPOINT kv_import_row") && release(); }
    QString lastError() const { return m_error; }

private:
    bool run(QSqlQuery &q, const char *sql)
    {
        const bool ok = m_sqlite ? q.exec() : q.exec(QLatin1String(sql));
        if (!ok)
            m_error = q.lastError().text();
        return ok;
    }
    QSqlDatabase m_db;
    bool m_sqlite;
    QSqlQuery m_set, m_release, m_rollback;
    QString m_error;
};

// Thrown to abandon a row after its message was shown.
struct RowAbandoned {};

} // namespace

// Looks for a name that begins with the text, ignoring case, and returns the kozosID of the first
// row the database delivers; no order is requested, so with several matches the choice is the
// database's. No match gives a null QVariant, a database error raises DatasetError.
QVariant TIktCimViewLookup::FindKozosID(const QString &text)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    const Dialect &d = Dialect::of(db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString sql = QStringLiteral("SELECT CTV.kozosID AS kozosID FROM IktCimView CTV WHERE ")
                        + d.likeCI(QStringLiteral("CTV.Nev"), QStringLiteral("?"));
    if (!q.prepare(sql))
        throw DatasetError(q.lastError().text(), d.errorCode(q.lastError()));
    q.addBindValue(text + QLatin1Char('%'));
    if (!q.exec())
        throw DatasetError(q.lastError().text(), d.errorCode(q.lastError()));
    return q.next() ? q.value(0) : QVariant();
}

TImportRunner::TImportRunner(Dataset &target, TableReader &source, QList<TImportLink> links)
    : m_target(target), m_source(source), m_links(std::move(links))
{
}

// The target field of a link: found by name once per run, checked by name on use (the
// dataset may have rebuilt its fields); a missing field raises DatasetError as before.
Field *TImportRunner::linkField(int link) const
{
    const QString &name = m_links.at(link).FieldName;
    if (Field *f = m_target.field(m_fieldIndexes.value(link, -1)); f && f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
        return f;
    return m_target.fieldByName(name);
}

void TImportRunner::log(const QString &line)
{
    if (OnLog)
        OnLog(line);
}

// Returns true once the run is committed, even if some rows were skipped; false means that nothing
// of this run is kept. m_posted counts the stored rows, while m_counter also counts rows that were
// refused by the lookup or failed in post().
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

    // The announced total is one less than the row count: 101 rows are reported as 100.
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
    QSqlQuery outer(db);
    QSqlError txError;
    // Nothing has been changed in the dataset up to here, so a failed start needs no undoing.
    if (nested ? !outer.exec(QStringLiteral("SAVEPOINT kv_import")) : !d.beginTransaction(db, false, &txError))
        return fail(nested ? outer.lastError().text() : txError.text());
    // In the nested case just this run's work is undone; the caller's transaction stays open with
    // its earlier changes.
    auto rollbackAll = [&] {
        if (nested) {
            outer.exec(QStringLiteral("ROLLBACK TO SAVEPOINT kv_import"));
            outer.exec(QStringLiteral("RELEASE SAVEPOINT kv_import"));
        } else {
            db.rollback();
        }
    };

    // Runs parallel to m_links: a field that is not found still takes a place with -1, so the
    // positions keep matching.
    m_fieldIndexes.clear();
    for (const TImportLink &link : std::as_const(m_links)) {
        const Field *f = m_target.findField(link.FieldName);
        m_fieldIndexes << (f ? f->index() : -1);
    }

    Savepoints savepoints(db, d.isSQLite());
    m_target.disableControls();
    // The caller reads the list again afterwards: the appended rows are not held.
    struct BulkAppend
    {
        Dataset &ds;
        bool was;
        // Remembers the earlier setting, and the destructor puts it back on whichever path Run is
        // left.
        explicit BulkAppend(Dataset &d) : ds(d), was(d.isBulkAppend()) { ds.setBulkAppend(true); }
        ~BulkAppend() { ds.setBulkAppend(was); }
    } bulk(m_target);
    QVariantList row;
    QString broken;
    while (m_source.next(row)) {
        // PostgreSQL refuses further statements in a transaction after an error until it is rolled
        // back to a savepoint, so each row gets one before it is tried.
        if (!savepoints.set()) {
            broken = savepoints.lastError();
            break;
        }
        if (importRow(row)) {
            if (!savepoints.release()) {
                broken = savepoints.lastError();
                break;
            }
        } else if (!savepoints.rollback()) {
            broken = savepoints.lastError();
            break;
        }
        if (OnProgress && (m_counter % 256 == 0))
            OnProgress(m_counter);
    }
    // next() returns false at the end of the data and also on a read error; failed() tells the two
    // apart.
    if (broken.isEmpty() && m_source.failed())
        broken = m_source.errorString();
    m_target.enableControls();
    if (!broken.isEmpty()) {
        rollbackAll();
        // The rows counted so far have just been undone.
        m_posted = 0;
        return fail(broken);
    }
    const bool committed = nested ? (outer.exec(QStringLiteral("RELEASE SAVEPOINT kv_import"))) : db.commit();
    if (!committed) {
        const QString reason = nested ? outer.lastError().text() : db.lastError().text();
        rollbackAll();
        m_posted = 0;
        return fail(reason);
    }
    if (OnProgress)
        OnProgress(m_counter);
    log(QStringLiteral("Adatok importálás befejeződött !"));
    return true;
}

// Appends one record and fills it link by link. Returns true if the record was posted; on false
// Run rolls back to the row's savepoint. No exception leaves this method, which Run needs in order
// to finish its savepoint and transaction.
bool TImportRunner::importRow(const QVariantList &row)
{
    int current = -1;
    try {
        m_target.append();
        bool failed = false;
        for (int i = 0; i < m_links.size(); ++i) {
            current = i;
            const TImportLink &link = m_links.at(i);
            // A row shorter than the column number yields a null value here instead of an index
            // error.
            const QVariant v = row.value(link.excelcol);
            const QString text = tableValueText(v).trimmed();
            log(link.exportFieldName % QStringLiteral(" nevű mező értéke ") % text % QLatin1String(" ."));
            // An empty cell leaves the field as append() set it.
            if (v.isNull())
                continue;
            Field *f = linkField(i);
            // For a field found by tag 8 the cell text is a search text: the key found goes into
            // kozosID and the tagged field itself is not written.
            if (FindFieldtag(f, 8, false)) {
                const QVariant key = m_lookup->FindKozosID(text);
                if (key.isNull()) {
                    log(link.exportFieldName % QStringLiteral(" nevű mező értékét ") % text % QStringLiteral(" nem tudom átforgatni."));
                    // The loop goes on so that the remaining columns are still logged; the record
                    // is cancelled after it.
                    failed = true;
                } else if (Field *k = m_target.findField(QStringLiteral("kozosID")); k && !k->isReadOnly()) {
                    k->setValue(key);
                }
            } else {
                // A number or date bound for a text field is converted by tableValueText; strings,
                // and values for other kinds, are passed on unchanged.
                const bool asText = isTextKind(f->kind()) && v.typeId() != QMetaType::QString;
                f->setValue(asText ? QVariant(tableValueText(v)) : v);
                log(link.FieldDisplayName % QStringLiteral(" nevű mezőbe ") % f->asString() % QStringLiteral(" érték került."));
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
            // m_posted is raised after post(), so a record that post() rejects with an exception
            // is not counted as stored.
            m_target.post();
            ++m_posted;
        }
        log(QString::number(m_counter) % QStringLiteral(". Excel sor beimportálódott."));
        return !failed;
    } catch (...) {
        // EAbort, DatasetError, a conversion error or an abandoned row: the row is skipped.
        try {
            // cancel() may throw as well; that is swallowed so the row is still logged and
            // reported as failed.
            m_target.cancel();
        } catch (...) {
        }
        QString column, text;
        // current is still -1 if append() itself failed, and then there is no column to name.
        if (current >= 0) {
            const TImportLink &link = m_links.at(current);
            column = link.exportFieldName;
            text = tableValueText(row.value(link.excelcol)).trimmed();
        }
        log(QStringLiteral("Az EXCEL %1. sorban a %2 mező %3 értékét nem tudtam beimportálni !").arg(m_counter).arg(column, text));
        return false;
    }
}
