/*
 * Turns edits in a sub-list's work table into change-log lines. A snapshot of the row's field
 * texts is taken when the table opens and when the cursor moves outside editing. After a post, a
 * second snapshot is compared with it field by field, while a delete is logged from the row before
 * it goes. Each entry adds one line to the text list and one to the event list under the same key.
 * The texts begin with a header that RefreshTable builds after the move routine has run, so
 * loading through it comes before the edits to be logged.
 */
#include "registry/ui/archive/FrameBaseIkt.h"

#include "common/model/base/DBCommFunc.h"
#include "common/ui/output/ExportFieldUtils.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DatasetUtils.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/model/base/IktFuncMezo.h"

#include "ui_FrameBaseIkt.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

// Both numbers can sit in one Tag: 65 = 1 + 64 logs a field's modifications, but gives it no
// insert or delete lines.
constexpr int Technikai = 1;
constexpr int ValtozasNaplozva = 64;

// The field's text in the log: booleans "Igen"/"Nem", look-ups resolved, "Üres" when empty.
QString naploSzoveg(const Field *f)
{
    if (f->kind() == FieldKind::Boolean)
        return VarToIgenNem(f->value());
    QString s = f->isLookup() ? f->value().toString() : GetFieldLookupvaluestring(f, QString());
    // A null plain field is cleared whatever the resolver returned. Null and empty therefore both
    // read "Üres", and a post that only swaps one for the other gives no entry.
    if (!f->isLookup() && f->isNull())
        s.clear();
    return s.isEmpty() ? QStringLiteral("Üres") : s;
}

bool technikai(const Field *f)
{
    return FindFieldtag(f, Technikai, false);
}

bool valtozasNaplozva(const Field *f)
{
    return FindFieldtag(f, ValtozasNaplozva, false);
}

} // namespace

TframeBaseIkt::TframeBaseIkt(QWidget *parent)
    : TframeBase(parent)
{
    setObjectName(QStringLiteral("frameBaseIkt"));
    // The caption strip above the grid: the form's panel takes the base's grid under its label.
    PldbgFrGrid1 = new QWidget(this);
    Ui::TframeBaseIkt::setupUi(PldbgFrGrid1);
    // The panel must take the grid's place while the grid is still in the base layout, because
    // replaceWidget looks it up there. Only afterwards does the grid move into the panel's own
    // layout.
    if (QLayout *l = layout()) {
        l->replaceWidget(dbgFrGrid1, PldbgFrGrid1);
        if (auto *h = qobject_cast<QBoxLayout *>(l))
            h->setStretchFactor(PldbgFrGrid1, 1);
    }
    layGrid->addWidget(dbgFrGrid1, 1);
    dbgFrGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void TframeBaseIkt::Open(int nUserID, Dataset *dsMaster)
{
    TframeBase::Open(nUserID, dsMaster);
}

void TframeBaseIkt::Open(int nUserID, bool bLogging, const QString &logKeyFieldName, Dataset *dsMaster)
{
    // The log state is settled before the open, since tbFrTableAfterOpen reads the flag to decide
    // whether to take the first snapshot.
    LogTexts.clear();
    LogEvents.clear();
    m_logKeyFieldName = logKeyFieldName;
    m_logging = bLogging;
    Open(nUserID, dsMaster);
}

int TframeBaseIkt::RefreshTable(TMoveProcedure &spMove, int nState, bool bOpen)
{
    const int code = TframeBase::RefreshTable(spMove, nState, bOpen);
    if (nState == 2 && m_logKeyField) {
        LogAfterMove();
    } else if (MasterDataSet() && m_logKeyField && !m_logKeyField->isNull()) {
        // The owner is held by a QPointer, so a window destroyed in the meantime gives an empty
        // name instead of a dangling pointer.
        const QString ablak = m_ownerControl ? m_ownerControl->windowTitle() : QString();
        SetLogHeader(QStringLiteral("A %1 ablakhoz tartozó %2 nevű %3 adatának az adatváltoztatása a következők:")
                         .arg(ablak, m_logKeyField->displayLabel(), naploSzoveg(m_logKeyField)));
    }
    return code;
}

void TframeBaseIkt::SetLogHeader(const QString &header)
{
    m_logHeader = header;
    m_logging = true;
    if (LogConsumed) {
        LogTexts.clear();
        LogConsumed = false;
    }
    LogEvents.clear();
}

QStringList TframeBaseIkt::Snapshot() const
{
    // tbFrTableAfterPost pairs two snapshots by index, so the field list must not change between
    // them.
    QStringList values;
    for (Field *f : tbFrTable->fields())
        values << naploSzoveg(f);
    return values;
}

QString TframeBaseIkt::entryKey(const Field *field) const
{
    const Field *key = tbFrTable->findField(m_logKeyFieldName);
    // The "ID" prefix is fixed whatever the key field is called: key value 12 and field Nev give
    // "ID12_Nev", and an unknown key field gives "ID_Nev".
    return QStringLiteral("ID") + (key ? key->value().toString() : QString()) + QLatin1Char('_') + field->fieldName();
}

void TframeBaseIkt::addEntry(const Field *field, const QString &text, int event)
{
    const QString key = entryKey(field);
    LogTexts << key + QLatin1Char('=') + text;
    LogEvents << key + QLatin1Char('=') + QString::number(event);
}

void TframeBaseIkt::tbFrTableAfterOpen(Dataset &DataSet)
{
    TframeBase::tbFrTableAfterOpen(DataSet);
    if (m_logging)
        BeforeValues = Snapshot();
}

void TframeBaseIkt::tbFrTableBeforePost(Dataset &DataSet)
{
    TframeBase::tbFrTableBeforePost(DataSet);
    // The state is noted now because the table has left Insert by the time tbFrTableAfterPost
    // runs.
    PostState = DataSet.state() == DatasetState::Insert ? 3 : 2;
}

void TframeBaseIkt::tbFrTableAfterPost(Dataset &DataSet)
{
    TframeBase::tbFrTableAfterPost(DataSet);
    if (!m_logging)
        return;
    AfterValues = Snapshot();
    const QList<Field *> fields = tbFrTable->fields();
    for (int i = 0; i < fields.size(); ++i) {
        const Field *f = fields[i];
        if (PostState == 2) {
            // In a modification flag 64 overrides flag 1, while in an insert either flag alone
            // leaves the field out.
            if (technikai(f) && !valtozasNaplozva(f))
                continue;
            // Where no earlier snapshot covers the field it counts as "Üres", so a filled field is
            // logged as changed.
            const QString before = BeforeValues.value(i, QStringLiteral("Üres"));
            const QString after = AfterValues.value(i);
            if (before != after)
                addEntry(f,
                         m_logHeader + QStringLiteral(" Módosítás történt  a ") + f->displayLabel()
                             + QStringLiteral(" megváltozott \"") + before + QStringLiteral("\" adatról \"") + after
                             + QStringLiteral("\"adatra változott"),
                         13);
        } else if (PostState == 3) {
            if (technikai(f) || valtozasNaplozva(f))
                continue;
            addEntry(f,
                     m_logHeader + QStringLiteral(" beszúrás történt a következő adattal: ") + f->displayLabel()
                         + QLatin1Char('=') + AfterValues.value(i),
                     15);
        }
    }
    BeforeValues.clear();
    AfterValues.clear();
}

void TframeBaseIkt::tbFrTableBeforeDelete(Dataset &DataSet)
{
    TframeBase::tbFrTableBeforeDelete(DataSet);
    if (!m_logging)
        return;
    // The values are read before the delete because the row is gone afterwards.
    for (Field *f : tbFrTable->fields()) {
        if (technikai(f) || valtozasNaplozva(f))
            continue;
        addEntry(f,
                 m_logHeader + f->displayLabel() + QStringLiteral(" nevű ") + naploSzoveg(f)
                     + QStringLiteral("értékű adat törölve lett."),
                 4);
    }
}

void TframeBaseIkt::tbFrTableAfterScroll(Dataset &DataSet)
{
    TframeBase::tbFrTableAfterScroll(DataSet);
    // During Edit the snapshot must stay as it was, or half-typed values would become the "before"
    // side of the comparison.
    if (m_logging && !tbFrTable->isEmpty() && tbFrTable->state() != DatasetState::Edit)
        BeforeValues = Snapshot();
}

void TframeBaseIkt::dsFrTableStateChange()
{
    TframeBase::dsFrTableStateChange();
    const bool browsing = tbFrTable->state() == DatasetState::Browse || !tbFrTable->isActive();
    // findChildren searches the whole subtree, so boxes added by descendant frames are switched
    // too.
    for (DBLookupComboBox *box : findChildren<DBLookupComboBox *>())
        box->setReadOnly(browsing);
    dbgFrGrid1->setEnabled(browsing);
}
