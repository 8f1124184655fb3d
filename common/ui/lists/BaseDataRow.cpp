/*
 * Edits a single row in a modal window. The constructor builds the dataset and the actions;
 * FormCreate then adds a WHERE to the descendant's SELECT, so that SELECT must already be set, and
 * puts the row into insert or edit state. Saving has two paths: aMentExecute posts the row
 * directly, while a row written by a service goes through mentesKezdete and then
 * mentesSzolgaltatassal. A refused or failed save leaves the window open with the row still to be
 * finished.
 */
#include "common/ui/lists/BaseDataRow.h"
#include "ui_BaseDataRow.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/lib/CommFunc.h"
#include "common/ui/lists/ListRoutines.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataAwareControl.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

TFrmBaseDataRow::TFrmBaseDataRow(QObject *Owner, int UserID, const QString &Table, const QString &IDField,
                                 const QVariant &ID, int Method)
    : TfrmBase(Owner, 0, FormStyleModal),
      m_Owner(Owner),
      m_UserID(UserID),
      m_Table(Table),
      m_IDField(IDField),
      m_ID(ID),
      m_Method(Method)
{
    setObjectName(QStringLiteral("FrmBaseDataRow"));
    quMaster = new Dataset(this);
    quMaster->setObjectName(QStringLiteral("quMaster"));
    if (DataModule1)
        quMaster->setConnectionName(TDataModule1::adbOmniraName);
    dsMaster = new DataSource(quMaster, this);
    dsMaster->setObjectName(QStringLiteral("dsMaster"));
    dsMaster->setAutoEdit(false);

    Ui::FrmBaseDataRow::setupUi(this);
    connect(aMent, &QAction::triggered, this, [this] { aMentExecute(); });
    connect(aEldob, &QAction::triggered, this, [this] { aEldobExecute(); });
    btnMasterPost->setAction(aMent);
    btnMasterCancel->setAction(aEldob);

    quMaster->beforePost = [this](Dataset &d) { quMasterBeforePost(d); };
    quMaster->afterPost = [this](Dataset &) { FMasterDataChanged = true; };
    quMaster->afterDelete = [this](Dataset &) { FMasterDataChanged = true; };
}

void TFrmBaseDataRow::FormCreate(QObject *Sender)
{
    TfrmBase::FormCreate(Sender);
    // 1.
    FMasterDataChanged = false;
    // An update table already set by the descendant is kept; otherwise the table and key names
    // given to the constructor are used.
    if (quMaster->updateTable().isEmpty() && !m_Table.isEmpty() && !m_IDField.isEmpty())
        quMaster->setUpdateTable(m_Table, {m_IDField});
    // 2. The key is bound, never put into the SQL text.
    const QString select = quMaster->sql();
    TryShowingError([&] {
        if (m_Method == 3) {
            // A condition that is never true reads no rows but still opens the dataset, so the new
            // row is appended to an empty set.
            quMaster->setSql(select + QStringLiteral("\nWHERE (1=0)"));
            quMaster->open();
            quMaster->append();
        } else if (m_Method == 2) {
            quMaster->setSql(select + QStringLiteral("\nWHERE (%1 = :DataRowID)").arg(m_IDField));
            bool numeric = false;
            // A key held as text is bound as a number when it is one: " 42 " becomes 42, while
            // "A12" fails the conversion and is bound unchanged.
            const qint64 key = m_ID.toString().trimmed().toLongLong(&numeric);
            quMaster->setParam(QStringLiteral("DataRowID"), numeric ? QVariant(key) : m_ID);
            quMaster->open();
            if (!quMaster->isEmpty())
                quMaster->edit();
        }
    });
    // 3. Fields are named after their labels in the messages.
    for (QLabel *label : PanelMain->findChildren<QLabel *>()) {
        // Only a label with a buddy control names a field. isHidden() tells explicit hiding alone,
        // so the test also works while the window itself is not yet shown.
        QWidget *control = label->buddy();
        if (!control || control->isHidden() || !control->isEnabled())
            continue;
        Field *field = nullptr;
        if (auto *e = qobject_cast<DBEdit *>(control))
            field = e->field();
        else if (auto *l = qobject_cast<DBLookupComboBox *>(control))
            field = l->field();
        else if (auto *p = qobject_cast<DBDateTimePicker *>(control))
            field = p->field();
        // A label "Név:" gives the display label "Név", which quMasterBeforePost puts into its
        // warning.
        if (field)
            field->setDisplayLabel(label->text().remove(QLatin1Char(':')));
    }
}

void TFrmBaseDataRow::quMasterBeforePost(Dataset &)
{
    for (Field *f : quMaster->fields()) {
        if (!f->isDataField() || !f->isRequired())
            continue;
        // A zero-length text is refused like a null. The first such field gets the focus and ends
        // the post, so the user sees one warning at a time.
        if (f->isNull() || f->displayText().isEmpty()) {
            FocusField(f);
            ShowWarningMessage(QStringLiteral("A mező kitöltése kötelező: ") + f->displayLabel() + QLatin1Char('.'));
            Abort();
        }
    }
}

void TFrmBaseDataRow::aMentExecute()
{
    try {
        // What the controls hold must be in the row before it is posted.
        updateDataControls(quMaster);
        if (quMaster->isEditing())
            quMaster->post();
    } catch (const EAbort &) {
        return;
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
        return;
    }
    SetModalResult(ResultSaved);
}

bool TFrmBaseDataRow::mentesKezdete()
{
    if (!controlsIntoRow(quMaster))
        return false;
    // True means that the write is still to be done. On false the caller must stop, as there is
    // nothing to hand to mentesSzolgaltatassal.
    if (quMaster->isEditing())
        return true;
    SetModalResult(ResultSaved);
    return false;
}

void TFrmBaseDataRow::mentesSzolgaltatassal(const std::function<void(const std::function<int()> &post)> &mentes,
                                            const std::function<void()> &visszaallitva)
{
    // What was typed, to return to when the write is rolled back.
    const TypedRecord beirt = TypedRecordOf(*quMaster);
    // Tells a refusal before the post from a failure after it. A check that aborts the post leaves
    // the row in editing, so nothing needs restoring; after a post the dataset has left editing
    // although the transaction failed.
    bool posted = false;
    const auto visszaallitas = [&] {
        if (!posted)
            return;
        // When even the rereading fails, the typed values are not put back and visszaallitva is
        // not called.
        if (!TryShowingError([&] {
                quMaster->close();
                quMaster->open();
            }))
            return;
        ReturnToTypedRecord(*quMaster, beirt);
        if (visszaallitva)
            visszaallitva();
    };
    try {
        mentes([&] {
            quMaster->post();
            posted = true;
            // The field read here is named "ID" whatever m_IDField says, so the descendant's
            // SELECT must contain it.
            return quMaster->fieldByName(QStringLiteral("ID"))->asInteger();
        });
    } catch (const EAbort &) {
        visszaallitas();
        return;
    } catch (const DatasetError &e) {
        // The row is restored before the message appears, so the typed values are back behind it.
        visszaallitas();
        ShowErrorMessage(e.message());
        return;
    }
    SetModalResult(ResultSaved);
}

void TFrmBaseDataRow::aEldobExecute()
{
    if (quMaster->isEditing())
        quMaster->cancel();
    SetModalResult(ResultDiscarded);
}
