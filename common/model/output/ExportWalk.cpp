/*
 * The constructor decides once which dataset is walked, the given one or a twin opened for the
 * purpose, and source() stands for that choice from then on. Any doubt on the way, such as a count
 * that fails or fields that differ in number, leaves m_twin empty and the given dataset is walked.
 * The record count is fixed at construction too.
 */
#include "common/model/output/ExportWalk.h"

namespace {

// The number of rows of the dataset's query, counted by the database; -1 when it cannot be.
int countRows(const Dataset &ds)
{
    QString sql = ds.sql().trimmed();
    // A semicolon would end the statement inside the parentheses it is put into below.
    while (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    if (!sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
        && !sql.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive))
        return -1;
    Dataset count;
    count.setConnectionName(ds.connectionName());
    // The line breaks matter: a query ending in a "--" comment would otherwise swallow the closing
    // parenthesis.
    count.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM (\n%1\n) kv_count").arg(sql));
    for (const Param &p : ds.params())
        count.setParam(p.name, p.value);
    try {
        count.open();
        const int n = count.isEmpty() ? -1 : int(count.field(0)->asLargeInt());
        count.close();
        return n;
    } catch (const DatasetError &) {
        // Not an error for the caller: some servers refuse an ORDER BY inside a subquery, for
        // instance, and -1 then rules the twin out.
        return -1;
    }
}

void copySettings(const Field &from, Field &to)
{
    to.setDisplayLabel(from.displayLabel());
    to.setDisplayFormat(from.displayFormat());
    to.setEditFormat(from.editFormat());
    to.setDisplayValues(from.displayValues());
    to.setRequired(from.isRequired());
    to.setReadOnly(from.isReadOnly());
    to.setTag(from.tag());
    to.setAutoIncrement(from.isAutoIncrement());
    if (!from.baseTable().isEmpty())
        to.setBase(from.baseTable(), from.baseColumn());
}

} // namespace

ExportWalk::ExportWalk(Dataset &dataset)
    : m_ds(dataset)
{
    if (!m_ds.isActive())
        m_ds.open();
    m_ds.checkBrowseMode();
    // A dataset in memory has no query to repeat, one read to its end has its rows already, and a
    // calculation handler is not carried over to the twin.
    bool twin = !m_ds.isMemory() && !m_ds.isAllFetched() && !m_ds.onCalcFields;
    for (const Field *f : m_ds.fields())
        if (f->isCalculated())
            twin = false;
    if (twin) {
        const int n = countRows(m_ds);
        if (n >= 0) {
            auto t = std::make_unique<Dataset>();
            t->setConnectionName(m_ds.connectionName());
            t->setSql(m_ds.sql());
            for (const Param &p : m_ds.params())
                t->setParam(p.name, p.value);
            for (const Field *f : m_ds.fields()) {
                // The other fields are left for open to create from the query.
                if (!f->isDeclared())
                    continue;
                if (f->isLookup()) {
                    if (f->lookupDataset())
                        f->lookupDataset()->fetchAll();
                    t->addLookupField(f->fieldName(), f->kind(), f->lookupDataset(), f->keyFields(),
                                      f->lookupKeyFields(), f->lookupResultField(), f->size());
                } else {
                    t->addField(f->fieldName(), f->kind(), f->size());
                }
            }
            t->setUnidirectional(true);
            t->setFetchChunk(2000);
            t->open();
            // The settings are copied by position, so the counts must agree; if not, t is
            // destroyed at the end of its block.
            if (t->fieldCount() == m_ds.fieldCount()) {
                for (int i = 0; i < t->fieldCount(); ++i)
                    copySettings(*m_ds.field(i), *t->field(i));
                m_twin = std::move(t);
                m_count = n;
            }
        }
    }
    if (!m_twin)
        m_count = m_ds.recordCount();
}

ExportWalk::~ExportWalk() = default;

// Goes before the first next(); both report whether a record is there to read, which suits a
// do-while loop inside an if.
bool ExportWalk::first()
{
    Dataset &ds = source();
    if (!ds.isActive())
        ds.open();
    ds.first();
    return !ds.eof();
}

bool ExportWalk::next()
{
    Dataset &ds = source();
    ds.next();
    return !ds.eof();
}
