/*
 * Moves a dataset between browsing, editing and inserting, and writes the result to its base
 * table. While a record is edited its values live in m_buffer and the held row keeps the old ones;
 * post writes the database first and only then stores the buffer in the row, so a refused write
 * leaves the record still being edited. Memory datasets go the same way without the database step.
 * Insertion reuses a prepared statement, while updates and deletes build theirs from the held
 * row's key. Events fire around each step and may throw, which is why state and cursor are set in
 * a strict order.
 */
#include "platform/data/Dataset.h"
#include "platform/data/DatasetInternal.h"
#include "platform/data/SqlParams.h"
#include "platform/data/TableWrites.h"

#include <QSqlQuery>
#include <utility>

using namespace dataset_detail;

// --- editing -------------------------------------------------------------------------

void Dataset::checkBrowseMode()
{
    // Settles a pending edit before the caller goes on: changes are posted, an untouched record is
    // cancelled, so an inserted row nobody filled disappears. A post that throws stops the caller
    // too.
    if (!isEditing())
        return;
    if (m_modified)
        post();
    else
        cancel();
}

void Dataset::edit()
{
    checkActive();
    if (isEditing())
        return;
    if (!canModify())
        throw DatasetError(QStringLiteral("Az adathalmaz csak olvasható."));
    // With no current row there is nothing to edit, so the call turns into an append.
    if (!ensureRow(std::max(m_cur, 0)) || m_cur < 0) {
        append();
        return;
    }
    fire(beforeEdit);
    // The buffer is a copy; postToDatabase later compares it with the held row to find the changed
    // columns.
    m_buffer = m_rows.copy(m_cur);
    // Brings the buffer to one value per field, so indexing it by a field's m_index stays in
    // range.
    m_buffer.resize(m_fields.size());
    m_modified = false;
    setState(DatasetState::Edit);
    notifyRowChanged(m_cur);
    fire(afterEdit);
}

void Dataset::insert()
{
    checkActive();
    checkBrowseMode();
    if (!canModify())
        throw DatasetError(QStringLiteral("Az adathalmaz csak olvasható."));
    fire(beforeInsert);
    fire(beforeScroll);
    // The new row goes before the current one, or to position 0 when there is none. append relies
    // on this by setting m_cur to the row count first.
    const int pos = m_cur < 0 ? 0 : m_cur;
    m_rows.insert(pos);
    m_cur = pos;
    m_buffer = Row(m_fields.size());
    notify([this, pos] { Q_EMIT rowInserted(pos); });
    m_bof = m_eof = false;
    // The state is set directly, so onNewRecord handlers already find the dataset inserting while
    // setState has not yet reported the change.
    m_state = DatasetState::Insert;
    try {
        fire(onNewRecord);
        runCalc(m_buffer.data());
    } catch (...) {
        // A failing handler takes the new row with it; the state goes back first so the removal is
        // told in browse state.
        m_state = DatasetState::Browse;
        removeRowAt(pos);
        throw;
    }
    // Defaults filled in by onNewRecord do not count as changes, so checkBrowseMode still cancels
    // a record left untouched.
    m_modified = false;
    // Stepping back to Browse gives setState a real change to report.
    m_state = DatasetState::Browse;
    setState(DatasetState::Insert);
    notify([this] { Q_EMIT scrolled(); });
    fire(afterInsert);
    fire(afterScroll);
}

void Dataset::append()
{
    checkActive();
    checkBrowseMode();
    if (!canModify())
        throw DatasetError(QStringLiteral("Az adathalmaz csak olvasható."));
    // New records go after the rows read so far; the rest are not read for it.
    const int saved = m_cur;
    // One past the last row: with 5 rows held, insert puts the new one at position 5.
    m_cur = int(m_rows.size());
    try {
        insert();
    } catch (...) {
        // When the new row is not there, the cursor returns to where it was, cut to the rows that
        // remain. If the state is still Insert, a later handler threw and the new row stays
        // current.
        if (m_state != DatasetState::Insert)
            m_cur = std::min(saved, int(m_rows.size()) - 1);
        throw;
    }
    // Set after insert, which clears both end marks.
    m_eof = true;
}

void Dataset::removeRowAt(int row)
{
    // Listeners are told before the row goes and again after it, so the two notices must stay
    // around the erase.
    notify([this, row] { Q_EMIT rowAboutToBeRemoved(row); });
    m_rows.erase(row);
    // Removing the last of 3 rows with m_cur at 2 leaves 2 rows and moves m_cur to 1; removing the
    // only row gives -1.
    if (m_cur >= m_rows.size())
        m_cur = int(m_rows.size()) - 1;
    notify([this, row] { Q_EMIT rowRemoved(row); });
}

void Dataset::post()
{
    checkActive();
    if (!isEditing())
        return;
    // Fires before the required fields are checked, so a handler can still fill them in.
    fire(beforePost);
    for (const auto &f : m_fields) {
        // Auto-increment fields are exempt, as their value may come only from the database during
        // the insert.
        if (f->m_type == Field::Type::Data && f->m_required && !f->m_autoIncrement) {
            const QVariant v = m_buffer.value(f->m_index);
            // An empty text counts as missing in a text field, not just NULL.
            if (v.isNull() || !v.isValid() || (isTextKind(f->m_kind) && v.toString().isEmpty()))
                throw DatasetError(QStringLiteral("A(z) \"%1\" mező kitöltése kötelező!").arg(f->displayLabel()));
        }
    }
    // Must come before the assign below: the update is worked out against the old values in the
    // held row. If it throws, buffer and state are untouched and the user can correct the record
    // or cancel.
    if (!m_memory)
        postToDatabase();
    // An appended record of a bulk append is not kept once AfterPost has seen it.
    const bool drop = m_bulkAppend && !m_memory && m_state == DatasetState::Insert && m_cur == int(m_rows.size()) - 1;
    // Takes the values out of m_buffer, including a key that insertToDatabase has just read back.
    m_rows.assign(m_cur, m_buffer);
    // A row about to be dropped does not register its key among the held ones.
    if (!drop) {
        const QList<int> keys = keyIndexes();
        if (!keys.isEmpty())
            holdKey(m_rows.view(m_cur), keys);
    }
    m_buffer.clear();
    m_modified = false;
    // Kept aside because the handlers called below may move m_cur.
    const int row = m_cur;
    setState(DatasetState::Browse);
    notifyRowChanged(row);
    fire(afterPost);
    // The size is checked again, since an afterPost handler may have removed rows.
    if (drop && row < int(m_rows.size())) {
        removeRowAt(row);
        m_eof = true;
        m_bof = m_cur <= 0;
    }
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    fire(beforeCancel);
    // Read before the state is reset, as it decides whether a row has to go as well.
    const bool inserting = m_state == DatasetState::Insert;
    const int row = m_cur;
    m_buffer.clear();
    m_modified = false;
    // Set without a report so listeners hearing of the removal no longer find the dataset editing.
    m_state = DatasetState::Browse;
    if (inserting) {
        removeRowAt(row);
        m_eof = m_rows.empty();
        m_bof = m_cur <= 0;
    }
    m_state = DatasetState::Edit; // so setState reports the change
    setState(DatasetState::Browse);
    if (inserting)
        notify([this] { Q_EMIT scrolled(); });
    else
        notifyRowChanged(row);
    fire(afterCancel);
}

void Dataset::remove()
{
    checkActive();
    // A record still being inserted has not been posted, so dropping it is a plain cancel without
    // a DELETE.
    if (m_state == DatasetState::Insert) {
        cancel();
        return;
    }
    if (m_cur < 0 || !ensureRow(m_cur))
        throw DatasetError(QStringLiteral("Az adathalmaz üres, nincs mit törölni."));
    if (!canModify())
        throw DatasetError(QStringLiteral("Az adathalmaz csak olvasható."));
    fire(beforeDelete);
    fire(beforeScroll);
    // Pending changes are thrown away before the delete; unlike checkBrowseMode, nothing is
    // posted.
    if (m_state == DatasetState::Edit) {
        m_buffer.clear();
        m_modified = false;
        setState(DatasetState::Browse);
    }
    // The database goes first: if it refuses, the exception leaves the row in the list.
    if (!m_memory)
        deleteFromDatabase();
    removeRowAt(m_cur);
    if (m_cur < 0 && !m_rows.empty())
        m_cur = 0;
    m_eof = m_rows.empty();
    m_bof = m_cur <= 0;
    notify([this] { Q_EMIT scrolled(); });
    fire(afterDelete);
    fire(afterScroll);
}

// --- writing the base table ----------------------------------------------------------

QVariant Dataset::toSql(const Field *field, const QVariant &value, const Dialect *dialect) const
{
    // NULL is given the column's own type, or text when the field has none recorded, so the driver
    // binds a typed NULL.
    if (value.isNull() || !value.isValid())
        return QVariant(QMetaType(field->m_sqlType ? field->m_sqlType : int(QMetaType::QString)));
    const Dialect &d = dialect ? *dialect : this->dialect();
    switch (field->m_kind) {
    case FieldKind::Currency: return d.currencyToSql(value.value<Currency>());
    case FieldKind::Date: return d.dateToSql(value.toDate());
    case FieldKind::DateTime: return d.dateTimeToSql(value.toDateTime());
    // Times go as text in whole seconds; milliseconds are cut off.
    case FieldKind::Time: return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    case FieldKind::Boolean:
        // Only a column reported as a real boolean gets one; others get 1 or 0.
        if (field->m_sqlType == QMetaType::Bool)
            return QVariant(value.toBool());
        return QVariant(value.toBool() ? 1 : 0);
    default: return value;
    }
}

QVariant Dataset::paramToSql(const QVariant &value) const
{
    return dialect().valueToSql(value);
}

// Writes the record being inserted. The statement depends only on which of the update
// table's fields hold a value, so rows appended one after another (an import) reuse the
// prepared statement without building its text again.
void Dataset::insertToDatabase(QSqlDatabase &db, const Dialect &d)
{
    auto columnOf = [](const Field *f) { return f->m_baseColumn.isEmpty() ? f->m_name : f->m_baseColumn; };
    // The list of own fields is kept between inserts and rebuilt only when the update table or the
    // key fields change. The prepared query is dropped with it, as its text belongs to the old
    // list.
    if (!m_insertPlanReady || m_insertPlanTable != m_updateTable || m_insertPlanKeys != m_keyFields) {
        m_insertOwn.clear();
        for (const auto &f : m_fields)
            if (f->m_type == Field::Type::Data && sameName(f->m_baseTable, m_updateTable))
                m_insertOwn << f.get();
        // Only a single key field can be read back after an insert; with a compound key nothing is
        // returned.
        m_insertKey = m_keyFields.size() == 1 ? fieldByName(m_keyFields.first()) : nullptr;
        m_insertPlanTable = m_updateTable;
        m_insertPlanKeys = m_keyFields;
        m_insertPlanReady = true;
        m_insertQuery.reset();
    }
    // One byte per own field, 1 where it holds a value. With fields ID, NAME, NOTE and only NAME
    // filled this is 0,1,0, and the statement lists NAME alone. Leaving NULLs out lets the
    // database apply its column defaults.
    QByteArray present(m_insertOwn.size(), '\0');
    QVariantList values;
    values.reserve(m_insertOwn.size());
    for (int i = 0; i < m_insertOwn.size(); ++i) {
        const Field *f = m_insertOwn.at(i);
        const QVariant &v = m_buffer.at(f->m_index);
        if (v.isNull() || !v.isValid())
            continue;
        present[i] = 1;
        values << toSql(f, v, &d);
    }
    // The key is asked back only when the record has none; a key already filled in is inserted as
    // it stands.
    Field *returned = m_insertKey && m_buffer.value(m_insertKey->m_index).isNull() ? m_insertKey : nullptr;

    // The statement is reused only if the same fields are filled, the same key is returned and the
    // connection still has the same driver object.
    if (!m_insertQuery || present != m_insertPresent || returned != m_insertReturned
        || m_insertQuery->driver() != db.driver()) {
        m_insertQuery.reset();
        QStringList cols;
        for (int i = 0; i < m_insertOwn.size(); ++i)
            if (present.at(i))
                cols << columnOf(m_insertOwn.at(i));
        QString sql;
        bool rowid = false;
        if (returned) {
            // The new key comes back through RETURNING, or from the connection where the
            // engine hands it out that way (SQLite's rowid).
            sql = d.identityInsert(db, m_updateTable, cols, columnOf(returned), &rowid);
        } else {
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(m_updateTable, cols.join(QStringLiteral(", ")), bindMarks(cols.size()));
        }
        auto q = std::make_unique<QSqlQuery>(db);
        if (!q->prepare(sql))
            throw sqlError(db, q->lastError());
        // Stored only after a successful prepare, together with what it was built for, so a
        // failure leaves no half-made plan.
        m_insertQuery = std::move(q);
        m_insertPresent = present;
        m_insertReturned = returned;
        m_insertRowid = rowid;
    }
    QSqlQuery &ins = *m_insertQuery;
    // Values were gathered in the order of m_insertOwn, the same order as the column list, so
    // positions match.
    for (int i = 0; i < values.size(); ++i)
        ins.bindValue(i, values.at(i));
    if (!ins.exec()) {
        // The error is taken before the query is destroyed; the next insert prepares a new one.
        const QSqlError e = ins.lastError();
        m_insertQuery.reset();
        throw sqlError(db, e);
    }
    // The affected count matters because the connection would otherwise still hand out the key of
    // an earlier insert.
    if (m_insertRowid) {
        // A trigger may have dropped the row (RAISE(IGNORE)): then there is no new key.
        const bool got = ins.numRowsAffected() == 1;
        const QVariant key = d.lastInsertedKey(db);
        ins.finish();
        if (!got || key.isNull())
            throw DatasetError(QStringLiteral("Az új rekord kulcsa nem olvasható vissza."));
        m_buffer[returned->m_index] = fromSql(returned->m_kind, key, d);
    } else if (returned) {
        // No row from RETURNING means no record was inserted.
        const bool got = ins.next();
        const QVariant key = got ? ins.value(0) : QVariant();
        // Ends the result but keeps the statement prepared for the next record; the key has to be
        // read before it.
        ins.finish();
        if (!got)
            throw DatasetError(QStringLiteral("Az új rekord kulcsa nem olvasható vissza."));
        m_buffer[returned->m_index] = fromSql(returned->m_kind, key, d);
    } else {
        ins.finish();
    }
}

void Dataset::setBulkAppend(bool on)
{
    m_bulkAppend = on;
    // The exchange clears the mark while testing it, so switching off twice, or after no insert,
    // tells nothing more.
    if (!on && std::exchange(m_bulkWrites, false))
        noteTableWritten(m_updateTable);
}

void Dataset::postToDatabase()
{
    if (m_updateTable.isEmpty())
        throw DatasetError(QStringLiteral("Az adathalmaz csak olvasható."));
    QSqlDatabase db = database();
    const Dialect &d = dialect();
    // Where the engine handles one statement at a time, reads still open on this connection must
    // make way before the write.
    if (d.oneStatementAtATime())
        suspendPendingReads(m_connectionName);
    if (m_state == DatasetState::Insert) {
        insertToDatabase(db, d);
        // A bulk append tells its writes once, at its end.
        if (m_bulkAppend)
            m_bulkWrites = true;
        else
            noteTableWritten(m_updateTable);
        return;
    }
    auto columnOf = [](const Field *f) { return f->m_baseColumn.isEmpty() ? f->m_name : f->m_baseColumn; };
    QList<Field *> own;
    for (const auto &f : m_fields)
        if (f->m_type == Field::Type::Data && sameName(f->m_baseTable, m_updateTable))
            own << f.get();
    QList<Field *> keys;
    for (const QString &k : m_keyFields)
        keys << fieldByName(k);

    // Edit: only the columns whose value changed are written, so a colleague's change
    // to another column of the same row is kept.
    if (keys.isEmpty())
        throw DatasetError(QStringLiteral("A(z) %1 táblához nincs kulcsmező megadva.").arg(m_updateTable));
    // Still the values from before the edit, as post assigns the buffer only after this returns.
    const DatasetRowView old = m_rows.view(m_cur);
    QStringList sets;
    QVariantList values;
    for (Field *f : std::as_const(own)) {
        const QVariant nv = m_buffer.value(f->m_index);
        // Both sides are normalized before comparing, so the test is on normalized values and not
        // on the raw variants.
        if (normalized(nv) == normalized(old.at(f->m_index)))
            continue;
        sets << columnOf(f) + QStringLiteral(" = ?");
        values << toSql(f, nv);
    }
    // Nothing changed in the base table: no statement runs and no write is noted.
    if (sets.isEmpty())
        return;
    QStringList where;
    for (Field *k : std::as_const(keys)) {
        // The old key finds the record even when the key itself was edited: changing 5 to 7 binds
        // 7 in SET and 5 in WHERE.
        const QVariant kv = old.at(k->m_index);
        // A NULL key could match no row, since "= NULL" is never true in SQL.
        if (kv.isNull())
            throw DatasetError(QStringLiteral("A(z) \"%1\" kulcsmező üres.").arg(k->displayLabel()));
        where << columnOf(k) + QStringLiteral(" = ?");
        values << toSql(k, kv);
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(m_updateTable, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw sqlError(db, q.lastError());
    // The SET values were added first and the keys after them, following the order of the marks in
    // the text.
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        throw sqlError(db, q.lastError());
    // Throwing here keeps the user's changes in the buffer, because post has not yet cleared it.
    if (q.numRowsAffected() == 0)
        throw DatasetError(QStringLiteral("A módosítandó rekord nem található, időközben törölhették."));
    noteTableWritten(m_updateTable);
}

// Deletes by the key in the held row, not in the buffer. The affected count is not looked at, so a
// record already gone from the table is dropped from the list without an error.
void Dataset::deleteFromDatabase()
{
    if (m_updateTable.isEmpty())
        throw DatasetError(QStringLiteral("Az adathalmaz csak olvasható."));
    QSqlDatabase db = database();
    if (dialect().oneStatementAtATime())
        suspendPendingReads(m_connectionName);
    if (m_keyFields.isEmpty())
        throw DatasetError(QStringLiteral("A(z) %1 táblához nincs kulcsmező megadva.").arg(m_updateTable));
    const DatasetRowView row = m_rows.view(m_cur);
    QStringList where;
    QVariantList values;
    for (const QString &k : m_keyFields) {
        const Field *f = fieldByName(k);
        const QVariant kv = row.at(f->m_index);
        // Checked before the statement is built, because a NULL key would match nothing.
        if (kv.isNull())
            throw DatasetError(QStringLiteral("A(z) \"%1\" kulcsmező üres.").arg(f->displayLabel()));
        where << (f->m_baseColumn.isEmpty() ? f->m_name : f->m_baseColumn) + QStringLiteral(" = ?");
        values << toSql(f, kv);
    }
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_updateTable, where.join(QStringLiteral(" AND ")))))
        throw sqlError(db, q.lastError());
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        throw sqlError(db, q.lastError());
    noteTableWritten(m_updateTable);
}
