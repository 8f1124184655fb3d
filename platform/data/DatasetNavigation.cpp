/*
 * Moves a dataset's current record over the rows held, reading more through ensureRow() or
 * fetchAll() when a move or search needs them. The moves first leave edit mode through
 * checkBrowseMode(), then set m_bof and m_eof, then change m_cur between the scroll events. Keys
 * and searched values are compared in their normalized() form, so the integer width does not
 * matter. Lookup values are worked out on reading, while calculated ones are written into the row
 * by runCalc().
 */
#include "platform/data/Dataset.h"
#include "platform/data/DatasetInternal.h"
#include "platform/data/IntegerValue.h"

#include <cmath>

using namespace dataset_detail;

// One unknown key field empties the whole list, so a partial key, which could take different rows
// for the same one, is never returned.
QList<int> Dataset::keyIndexes() const
{
    QList<int> out;
    for (const QString &k : m_keyFields) {
        const Field *f = findField(k);
        if (!f)
            return {};
        out << f->m_index;
    }
    return out;
}

namespace {

// The number of a value normalized() writes as a whole number ("n" and the number).
bool wholeNumber(const QVariant &v, qint64 *out)
{
    if (v.isNull() || !v.isValid() || v.metaType() == QMetaType::fromType<Currency>())
        return false;
    switch (v.typeId()) {
    // The two kinds a read key comes in, taken without a conversion.
    case QMetaType::Int: *out = *static_cast<const int *>(v.constData()); return true;
    case QMetaType::LongLong: *out = *static_cast<const qlonglong *>(v.constData()); return true;
    default: break;
    }
    if (isIntegerValue(v)) {
        *out = v.toLongLong();
        return true;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: *out = v.toBool() ? 1 : 0; return true;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // 5.0 gives 5, while 5.5 stays a text key. Below 9e15 a double still holds every whole
        // number exactly; NaN and infinity fail the test too.
        if (std::floor(d) == d && std::fabs(d) < 9e15) {
            *out = qint64(d);
            return true;
        }
        return false;
    }
    default: return false;
    }
}

QString keyText(DatasetRowView row, const QList<int> &keys)
{
    QString out;
    for (int i : keys) {
        // The separator after each part keeps ("ab", "c") and ("a", "bc") apart.
        out += normalized(row.at(i));
        out += kKeySep;
    }
    return out;
}

} // namespace

// Records the row's key and tells whether it is new. A single whole-number key goes into the
// number set, which spares building a text; anything else goes into the text set.
bool Dataset::holdKey(DatasetRowView row, const QList<int> &keys)
{
    qint64 n = 0;
    if (keys.size() == 1 && wholeNumber(row.at(keys.first()), &n))
        return m_fetchedNumberKeys.insert(n);
    // The set grows only for a key not held yet, so a duplicate returns false.
    const qsizetype before = m_fetchedKeys.size();
    m_fetchedKeys.insert(keyText(row, keys));
    return m_fetchedKeys.size() != before;
}

// Picks the set by the same test as holdKey(), so the row must still carry the key values it was
// held with, or the old key stays behind.
void Dataset::releaseKey(DatasetRowView row, const QList<int> &keys)
{
    qint64 n = 0;
    if (keys.size() == 1 && wholeNumber(row.at(keys.first()), &n))
        m_fetchedNumberKeys.remove(n);
    else
        m_fetchedKeys.remove(keyText(row, keys));
}

void Dataset::clearHeldKeys()
{
    m_fetchedNumberKeys.clear();
    m_fetchedKeys.clear();
}

// With fireAlways the two events run even when the row stays the same; the scrolled signal is sent
// only for a real move. Callers set m_bof and m_eof beforehand so that handlers see the new state.
void Dataset::doScroll(int row, bool fireAlways)
{
    const bool moved = row != m_cur;
    if (moved || fireAlways)
        fire(beforeScroll);
    m_cur = row;
    if (moved)
        notify([this] { Q_EMIT scrolled(); });
    if (moved || fireAlways)
        fire(afterScroll);
}

void Dataset::first()
{
    checkActive();
    checkBrowseMode();
    // Once moveBy() has dropped rows from the front, row 0 is no longer the first record.
    if (m_dropped)
        throw DatasetError(QStringLiteral("Az előre olvasott adathalmaz nem léphet vissza az elejére."));
    const bool has = ensureRow(0);
    m_bof = true;
    m_eof = !has;
    doScroll(has ? 0 : -1, true);
}

void Dataset::last()
{
    checkActive();
    checkBrowseMode();
    fetchAll();
    m_eof = true;
    m_bof = m_rows.empty();
    // An empty dataset gives -1, no current record, with both m_bof and m_eof set.
    doScroll(int(m_rows.size()) - 1, true);
}

void Dataset::next()
{
    moveBy(1);
}

void Dataset::prior()
{
    moveBy(-1);
}

// Returns the distance really moved. With 10 rows in all and the current one at 7, moveBy(5) aims
// at 12, stops at 9, sets m_eof and returns 2. m_eof thus means a move went past the last row, not
// that the record stands on it; a step from the last row sets it without any events.
int Dataset::moveBy(int distance)
{
    checkActive();
    checkBrowseMode();
    if (m_cur < 0) {
        m_bof = m_eof = true;
        return 0;
    }
    int target = m_cur + distance;
    m_bof = m_eof = false;
    if (distance > 0 && !ensureRow(target)) {
        target = int(m_rows.size()) - 1;
        m_eof = true;
    } else if (distance < 0 && target < 0) {
        target = 0;
        m_bof = true;
    }
    const int moved = target - m_cur;
    if (moved != 0) {
        fire(beforeScroll);
        m_cur = target;
        // A forward-only dataset drops the rows already passed once a chunk's worth lies behind:
        // with a chunk of 100, reaching row 100 erases 100 rows and the record becomes row 0. This
        // comes before scrolled so that listeners read the new row number.
        if (m_unidirectional && !m_memory && m_cur >= m_chunk) {
            m_rows.eraseFront(m_cur);
            m_cur = 0;
            m_dropped = true;
        }
        notify([this] { Q_EMIT scrolled(); });
        fire(afterScroll);
    }
    return moved;
}

bool Dataset::moveTo(int row)
{
    checkActive();
    checkBrowseMode();
    // A row that cannot be reached leaves the position and both flags as they were.
    if (!ensureRow(row))
        return false;
    m_bof = row == 0;
    m_eof = false;
    doScroll(row, false);
    return true;
}

bool Dataset::matches(DatasetRowView row, const QList<Field *> &fields, const QVariantList &values,
                      LocateOptions options) const
{
    for (int i = 0; i < fields.size(); ++i) {
        const Field *f = fields[i];
        const QVariant rv = rowValue(row, f);
        const QVariant want = i < values.size() ? values[i] : QVariant();
        // A wanted NULL, or a value missing from the list, matches only a NULL field.
        if (want.isNull() || !want.isValid()) {
            if (!rv.isNull() && rv.isValid())
                return false;
            continue;
        }
        if (rv.isNull() || !rv.isValid())
            return false;
        if (isTextKind(f->kind())) {
            const QString have = rv.toString();
            const QString w = want.toString();
            const Qt::CaseSensitivity cs = options.testFlag(CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
            const bool ok = options.testFlag(PartialKey) ? have.startsWith(w, cs) : have.compare(w, cs) == 0;
            if (!ok)
                return false;
        } else {
            QVariant c;
            // A wanted value that cannot be turned into the field's kind simply does not match,
            // instead of ending the search with an error.
            try {
                c = f->coerce(want);
            } catch (const DatasetError &) {
                return false;
            }
            if (normalized(c) != normalized(rv))
                return false;
        }
    }
    return true;
}

int Dataset::findRow(const QString &fields, const QVariant &values, LocateOptions options)
{
    if (!isActive())
        return -1;
    QList<Field *> list;
    for (const QString &n : splitNames(fields))
        list << fieldByName(n);
    if (list.isEmpty())
        return -1;
    // For one field the value is taken whole; for several it must be a list in the order of the
    // names.
    QVariantList vals;
    if (list.size() == 1)
        vals << values;
    else
        vals = values.toList();
    // Reads further rows as it goes, so a search without a match reads the dataset to its end.
    for (int r = 0; ensureRow(r); ++r) {
        // The record being edited is compared by its unsaved values.
        const DatasetRowView row = (r == m_cur && isEditing()) ? DatasetRowView::of(m_buffer) : m_rows.view(r);
        if (matches(row, list, vals, options))
            return r;
    }
    return -1;
}

bool Dataset::locate(const QString &fields, const QVariant &values, LocateOptions options)
{
    checkActive();
    checkBrowseMode();
    const int row = findRow(fields, values, options);
    if (row < 0)
        return false;
    m_bof = row == 0;
    m_eof = false;
    doScroll(row, true);
    return true;
}

// --- values --------------------------------------------------------------------------

DatasetRowView Dataset::currentRow() const
{
    // The state decides first: during a calculation the row being worked on may be neither the
    // buffer nor the current record.
    if (m_state == DatasetState::CalcFields)
        return m_calcRow ? DatasetRowView{m_calcRow, int(m_fields.size())} : DatasetRowView{};
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        return DatasetRowView::of(m_buffer);
    if (m_cur >= 0 && m_cur < m_rows.size())
        return m_rows.view(m_cur);
    return {};
}

QVariant Dataset::rowValue(DatasetRowView row, const Field *field) const
{
    if (field->m_type == Field::Type::Lookup)
        return lookupValue(field, row);
    return row.at(field->m_index);
}

QVariant Dataset::lookupValue(const Field *field, DatasetRowView row) const
{
    Dataset *lookup = field->m_lookupDataset;
    if (!lookup || !lookup->isActive())
        return {};
    const QStringList keys = splitNames(field->m_keyFields);
    const QStringList lookupKeys = splitNames(field->m_lookupKeyFields);
    if (keys.isEmpty() || keys.size() != lookupKeys.size())
        return {};
    QString key;
    for (const QString &k : keys) {
        const Field *kf = findField(k);
        if (!kf)
            return {};
        const QVariant v = rowValue(row, kf);
        // A NULL in any key part means no lookup, even if the other list has a row with a NULL
        // key.
        if (v.isNull())
            return {};
        key += normalized(v) + kKeySep;
    }
    // The index is dropped by the looked-up list's signals, which it holds back while its controls
    // are disabled: meanwhile its rows are searched directly.
    const bool cacheable = !lookup->controlsDisabled();
    auto it = cacheable ? m_lookupCache.find(field) : m_lookupCache.end();
    if (it == m_lookupCache.end()) {
        QHash<QString, QVariant> index;
        // The index is built once from all rows of the other list, so each later lookup is a
        // single hash search.
        lookup->fetchAll();
        QList<Field *> lk;
        for (const QString &k : lookupKeys)
            lk << lookup->findField(k);
        const Field *result = lookup->findField(field->m_lookupResultField);
        if (lk.contains(nullptr) || !result)
            return {};
        for (int r = 0; r < lookup->m_rows.size(); ++r) {
            const DatasetRowView lookupRow = lookup->m_rows.view(r);
            QString k;
            for (const Field *f : std::as_const(lk))
                k += normalized(lookup->rowValue(lookupRow, f)) + kKeySep;
            if (!cacheable) {
                if (k == key)
                    return lookup->rowValue(lookupRow, result);
                continue;
            }
            // The first of several rows with the same key wins, just as in the direct search
            // above.
            if (!index.contains(k))
                index.insert(k, lookup->rowValue(lookupRow, result));
        }
        if (!cacheable)
            return {};
        it = m_lookupCache.insert(field, index);
    }
    return it->value(key);
}

void Dataset::runCalc(QVariant *row)
{
    // m_inCalc keeps a handler that sets fields from starting the calculation again.
    if (!onCalcFields || m_inCalc)
        return;
    bool hasCalc = false;
    for (const auto &f : m_fields)
        if (f->m_type == Field::Type::Calculated) {
            hasCalc = true;
            // Cleared first, so a field the handler leaves alone does not keep its old value.
            row[f->m_index] = QVariant();
        }
    if (!hasCalc)
        return;
    const DatasetState saved = m_state;
    QVariant *savedRow = m_calcRow;
    m_inCalc = true;
    // In this state currentRow() reads from m_calcRow and setFieldValue() writes to it. State and
    // row are restored on an exception too, or the dataset would stay stuck in CalcFields.
    m_state = DatasetState::CalcFields;
    m_calcRow = row;
    try {
        onCalcFields(*this);
    } catch (...) {
        m_state = saved;
        m_calcRow = savedRow;
        m_inCalc = false;
        throw;
    }
    m_state = saved;
    m_calcRow = savedRow;
    m_inCalc = false;
}

void Dataset::setFieldValue(Field *field, const QVariant &value)
{
    if (m_state == DatasetState::CalcFields) {
        if (field->m_type != Field::Type::Calculated || !m_calcRow)
            throw DatasetError(QStringLiteral("A(z) \"%1\" mező nem módosítható.").arg(field->displayLabel()));
        m_calcRow[field->m_index] = field->coerce(value);
        return;
    }
    if (!isEditing())
        throw DatasetError(QStringLiteral("Az adathalmaz nincs szerkesztés vagy beszúrás állapotban."));
    if (field->m_readOnly || field->m_type == Field::Type::Lookup)
        throw DatasetError(QStringLiteral("A(z) \"%1\" mező nem módosítható.").arg(field->displayLabel()));
    // Converted before anything is changed, so a value that is refused leaves the record
    // untouched.
    const QVariant v = field->coerce(value);
    // runCalc() writes through a bare pointer by field index, so the buffer must have a place for
    // every field.
    if (m_buffer.size() < int(m_fields.size()))
        m_buffer.resize(m_fields.size());
    m_buffer[field->m_index] = v;
    m_modified = true;
    // Calculated fields are brought up to date before the signals, so listeners read matching
    // values. The whole row is announced as well, since other fields may have changed with this
    // one.
    runCalc(m_buffer.data());
    notify([this, field] { Q_EMIT fieldChanged(field); });
    notifyRowChanged(m_cur);
}
