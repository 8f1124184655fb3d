/*
 * Holds the parts of a dataset that surround its rows: errors, parameters, the link to a master,
 * the list of fields and the signals to controls. A change of the master's record or state arrives
 * in masterChanged(), which re-opens the detail only if a parameter really differs. Fields can be
 * added or cleared only while closed, and declared ones stay ahead of the query's. Signals sent
 * through notify() are held back while controls are disabled, and enableControls() then makes up
 * for them with one full round.
 */
#include "platform/data/Dataset.h"

#include "platform/core/MessageBox.h"
#include "platform/data/DatasetInternal.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlParams.h"
#include "platform/data/TableWrites.h"

using namespace dataset_detail;

// ---------------------------------------------------------------------------------------
// Errors

void Abort()
{
    throw EAbort();
}

namespace {

// A refused write to a read-only database says so first; the engine's text is the detail line.
QString datasetErrorText(const QString &message, int code)
{
    const QString readOnly = QStringLiteral("Az adatbázis csak olvasható, a módosítás nem menthető.");
    // The second test keeps the sentence from appearing twice when the text of one DatasetError is
    // used to make another.
    if (code != DbError::ReadOnly || message.startsWith(readOnly))
        return message;
    return message.isEmpty() ? readOnly : readOnly + QLatin1Char('\n') + message;
}

} // namespace

DatasetError::DatasetError(const QString &message, int code)
    : std::runtime_error(datasetErrorText(message, code).toStdString()),
      m_message(datasetErrorText(message, code)),
      m_code(code)
{
}

// Only DatasetError is caught: an EAbort or any other exception thrown by work goes on to the
// caller.
bool TryShowingError(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// Dataset

Dataset::Dataset(QObject *parent)
    : QObject(parent)
{
}

Dataset::~Dataset()
{
    // Let go by hand, because members are otherwise destroyed only after this body, and so after
    // forgetTablesRead().
    m_reader.reset();
    forgetTablesRead(this);
}

void Dataset::setConnectionName(const QString &name)
{
    m_connectionName = name;
}

QSqlDatabase Dataset::database() const
{
    // With false the connection is returned as it stands; a closed one is not opened here.
    return QSqlDatabase::database(m_connectionName, false);
}

const Dialect &Dataset::dialect() const
{
    return Dialect::of(database());
}

void Dataset::setSql(const QString &sql)
{
    m_sql = sql;
}

QStringList Dataset::paramNames() const
{
    return parseParamNames(m_sql);
}

// Follows the SQL, not the stored list: a placeholder never set comes with an invalid value, and a
// value set for a name the SQL does not have is left out.
QList<Param> Dataset::params() const
{
    QList<Param> out;
    for (const QString &n : paramNames())
        out.append(Param{n, param(n)});
    return out;
}

const Param *findParam(const QList<Param> &params, const QString &name)
{
    for (const Param &p : params)
        if (sameName(p.name, name))
            return &p;
    return nullptr;
}

void setParamValue(QList<Param> &params, const QString &name, const QVariant &value)
{
    for (Param &p : params) {
        if (sameName(p.name, name)) {
            p.value = value;
            return;
        }
    }
    // Names need not be in the SQL, so parameters can be set before setSql().
    params.append(Param{name, value});
}

void Dataset::setParam(const QString &name, const QVariant &value)
{
    setParamValue(m_params, name, value);
}

QVariant Dataset::param(const QString &name) const
{
    const Param *p = findParam(m_params, name);
    return p ? p->value : QVariant();
}

// Only a whole new record (no field given) or a change of state matters; edits of single master
// fields do not re-run the detail. m_master is a plain pointer, so the source must live as long as
// it is set here.
void Dataset::setMasterSource(DataSource *master)
{
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    if (m_master) {
        connect(m_master, &DataSource::dataChanged, this, [this](Field *f) {
            if (!f)
                masterChanged();
        });
        connect(m_master, &DataSource::stateChanged, this, [this] { masterChanged(); });
    }
}

void Dataset::fillParamsFromMaster()
{
    if (!m_master || !m_master->dataset())
        return;
    Dataset *master = m_master->dataset();
    for (const QString &n : paramNames()) {
        // A closed master gives NULL. Parameters without a master field of that name keep the
        // value the caller set, so both kinds can be mixed in one SQL.
        if (Field *f = master->findField(n))
            setParam(n, master->isActive() ? f->value() : QVariant());
    }
}

// A closed master closes the detail, but a detail that is closed is never opened from here. With
// the master moving from a record with key 5 to one with key 6, ":KEY" differs and the detail is
// read again; a signal that leaves 5 in place costs no query.
void Dataset::masterChanged()
{
    if (!m_master || !m_master->dataset())
        return;
    Dataset *master = m_master->dataset();
    if (!master->isActive()) {
        if (isActive())
            close();
        return;
    }
    if (!isActive())
        return;
    bool changed = false;
    for (const QString &n : paramNames()) {
        if (Field *f = master->findField(n))
            changed = changed || normalized(f->value()) != normalized(param(n));
    }
    // Closing first is what lets the new values take effect: they are used when the statement is
    // run again by open().
    if (changed) {
        close();
        open();
    }
}

void Dataset::setUpdateTable(const QString &table, const QStringList &keyFields)
{
    m_updateTable = table;
    m_keyFields = keyFields;
}

Field &Dataset::addField(const QString &name, FieldKind kind, int size)
{
    if (isActive())
        throw DatasetError(QStringLiteral("Nyitott adathalmazhoz nem vehető fel mező: %1").arg(name));
    auto f = std::unique_ptr<Field>(new Field(this, name, kind, size, Field::Type::Data));
    f->m_declared = true;
    f->m_kindDeclared = kind != FieldKind::Unknown;
    // Declared fields come before the query's own columns.
    auto pos = std::find_if(m_fields.begin(), m_fields.end(), [](const auto &p) { return !p->m_declared; });
    // With A and B declared and X from the query, a new C lands between B and X, and the later
    // fields are renumbered. The fields are held by pointer, so references returned earlier stay
    // valid when the vector moves.
    Field &ref = **m_fields.insert(pos, std::move(f));
    reindexFields();
    return ref;
}

// addField() gives it its place and refuses it on an open dataset; only the type is changed
// afterwards.
Field &Dataset::addCalcField(const QString &name, FieldKind kind, int size)
{
    Field &f = addField(name, kind, size);
    f.m_type = Field::Type::Calculated;
    return f;
}

Field &Dataset::addLookupField(const QString &name, FieldKind kind, Dataset *lookupDataset, const QString &keyFields,
                               const QString &lookupKeyFields, const QString &lookupResultField, int size)
{
    Field &f = addField(name, kind, size);
    f.m_type = Field::Type::Lookup;
    f.m_lookupDataset = lookupDataset;
    f.m_keyFields = keyFields;
    f.m_lookupKeyFields = lookupKeyFields;
    f.m_lookupResultField = lookupResultField;
    // The value comes from the other dataset, so it is not for writing here.
    f.m_readOnly = true;
    if (lookupDataset) {
        // A changed, removed or re-read list row can alter values already shown, so the index is
        // dropped and the controls are told to read everything again.
        auto drop = [this] {
            m_lookupCache.clear();
            if (isActive())
                emitReset();
        };
        connect(lookupDataset, &Dataset::reset, this, drop);
        connect(lookupDataset, &Dataset::rowChanged, this, drop);
        connect(lookupDataset, &Dataset::rowRemoved, this, drop);
        // The index follows the looked-up list alone: reopening this dataset keeps it.
        connect(lookupDataset, &Dataset::rowInserted, this, [this] { m_lookupCache.clear(); });
        connect(lookupDataset, &Dataset::rowsFetched, this, [this] { m_lookupCache.clear(); });
    }
    return f;
}

Field *Dataset::field(int index) const
{
    return index >= 0 && index < int(m_fields.size()) ? m_fields[index].get() : nullptr;
}

QList<Field *> Dataset::fields() const
{
    QList<Field *> out;
    for (const auto &f : m_fields)
        out << f.get();
    return out;
}

// The first match wins, and as declared fields come first, a declared one hides a query column of
// the same name.
Field *Dataset::findField(const QString &name) const
{
    for (const auto &f : m_fields)
        if (sameName(f->m_name, name))
            return f.get();
    return nullptr;
}

Field *Dataset::fieldByName(const QString &name) const
{
    Field *f = findField(name);
    if (!f)
        throw DatasetError(QStringLiteral("%1: nincs ilyen mező: %2").arg(objectName(), name));
    return f;
}

// One name gives the bare value, several give a list in the order of the names, even if some are
// NULL. A missing field raises DatasetError.
QVariant Dataset::fieldValues(const QString &names) const
{
    const QStringList list = splitNames(names);
    if (list.size() == 1)
        return fieldByName(list.first())->value();
    QVariantList out;
    for (const QString &n : list)
        out << fieldByName(n)->value();
    return out;
}

void Dataset::clearFields()
{
    if (isActive())
        throw DatasetError(QStringLiteral("Nyitott adathalmaz mezői nem törölhetők."));
    m_fields.clear();
    // The cache is keyed by field address, and a field made later may get the address of one
    // deleted here. Field pointers kept by callers are no longer valid after this.
    m_lookupCache.clear();
}

void Dataset::reindexFields()
{
    for (int i = 0; i < int(m_fields.size()); ++i)
        m_fields[i]->m_index = i;
}

void Dataset::checkActive() const
{
    if (!isActive())
        throw DatasetError(QStringLiteral("Az adathalmaz nincs megnyitva."));
}

void Dataset::emitReset()
{
    // Both signals go in one notify(), so listeners never get one of the pair without the other.
    notify([this] {
        Q_EMIT aboutToReset();
        Q_EMIT reset();
    });
}

void Dataset::notifyRowChanged(int row)
{
    notify([this, row] { Q_EMIT rowChanged(row); });
}

// Exceptions are not caught, which is how an EAbort from a handler stops the operation that fired
// the event.
void Dataset::fire(const Event &event)
{
    if (event)
        event(*this);
}

void Dataset::setState(DatasetState state)
{
    if (m_state == state)
        return;
    // Set before anything is told, so that listeners and the handler read the new state. The
    // signal waits while controls are disabled, but onStateChange is fired even then.
    m_state = state;
    notify([this] { Q_EMIT stateChanged(); });
    fire(onStateChange);
}

// --- controls ------------------------------------------------------------------------

void Dataset::disableControls()
{
    // Counted, so calls can be nested; each needs its own enableControls().
    ++m_disableCount;
}

// After two disables the first call goes from 2 to 1 and sends nothing, the second reaches 0 and
// sends what is due. A call without a matching disable is ignored, which keeps the count from
// going negative.
void Dataset::enableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0 && m_resetPending) {
        // Cleared before the signals, so a listener that disables and enables controls again does
        // not start a second round.
        m_resetPending = false;
        // Which signals were held back is not recorded, only that some were, so the full set is
        // sent. aboutToReset has to come before reset, as models prepare on the one and finish on
        // the other.
        Q_EMIT aboutToReset();
        Q_EMIT reset();
        Q_EMIT stateChanged();
        Q_EMIT scrolled();
    }
}
