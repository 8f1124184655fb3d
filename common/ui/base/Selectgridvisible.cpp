/*
 * Lets the user check which columns of a grid are to be shown and keeps the choice as one boolean
 * setting per field. SetRegistryField works in both directions: with true as its fourth argument
 * it reads, with the fifth as default, and with false it writes the fifth. Only Ok writes, and the
 * grid itself is not touched here. ShowSelectgridvisibleDlg reads the settings again once the
 * dialog is gone, so the list it hands back shows what is stored, whichever button was used.
 */
#include "common/ui/base/Selectgridvisible.h"

#include "common/ui/base/FieldSetupDialog.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/RegistryField.h"
#include "platform/ui/DBGrid.h"
#include "ui_Selectgridvisible.h"

namespace {

// The dialog and the routine that opens it both resolve the key here, so they work on the same
// settings whether or not the caller passes one.
SettingsKey keyOrProgramKey(SettingsKey *riName)
{
    return riName ? *riName : SettingsKey::program(programRegistryKeyName());
}

} // namespace

TfrmSelectdbgridcolumns::TfrmSelectdbgridcolumns(QObject *AOwner, int nUser, SettingsKey *riName, QWidget *nfrom,
                                                 DBGrid *Ngrid, const QString &szRegSectionName)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal),
      m_riName(keyOrProgramKey(riName)),
      m_grid(Ngrid),
      m_szRegSectionName(szRegSectionName)
{
    // A window that is not a TfrmBase, or none at all, leaves the tag at 0.
    if (auto *from = qobject_cast<TfrmBase *>(nfrom))
        m_nFromTag = from->Tag();
    Ui::TfrmSelectdbgridcolumns::setupUi(this);

    for (QAction *a : {Actok, ActCancel, Actallselect, Actalldselect})
        ActionList1->addAction(a);
    connect(Actok, &QAction::triggered, this, [this] { ActokExecute(); });
    connect(ActCancel, &QAction::triggered, this, [this] { ActCancelExecute(); });
    connect(Actallselect, &QAction::triggered, this, [this] { ActallselectExecute(); });
    connect(Actalldselect, &QAction::triggered, this, [this] { ActalldselectExecute(); });
    sbOk->setDefaultAction(Actok);
    sbCancel->setDefaultAction(ActCancel);
    sbAll->setDefaultAction(Actallselect);
    sbNone->setDefaultAction(Actalldselect);

    PopupMenu1 = new QMenu(chlbField);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(Actallselect);
    PopupMenu1->addAction(Actalldselect);
    // For a scrolling widget Qt reports the position relative to the viewport, so it is mapped to
    // the screen from there and not from the list itself.
    connect(chlbField, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(chlbField->viewport()->mapToGlobal(pos)); });

    SetCloseOnEscape(true);
}

void TfrmSelectdbgridcolumns::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    FillList();
    chlbField->setFocus();
}

// Without a grid or a model the list stays empty, and Ok then has no line to write.
void TfrmSelectdbgridcolumns::FillList()
{
    chlbField->clear();
    if (!m_grid || !m_grid->model())
        return;
    const QString gridName = m_grid->objectName();
    const int columns = m_grid->model()->columnCount();
    for (int column = 0; column < columns; ++column) {
        const Field *field = m_grid->columnField(column);
        // Skipped columns get no line, and since ActokExecute goes through the lines only, their
        // settings stay untouched.
        if (!field || field->displayLabel() == field->fieldName())
            continue;
        TclbxField item;
        item.FieldName = field->fieldName();
        item.DisplayLabel = field->displayLabel();
        item.Required = field->isRequired();
        const int row = chlbField->addField(item, item.DisplayLabel);
        chlbField->setChecked(row, true);
        // The default is true, so a column with no stored value yet stays checked; only a stored
        // false removes the mark.
        if (!SetRegistryField(m_riName, m_szRegSectionName, gridName, true, true, item.FieldName))
            chlbField->setChecked(row, false);
    }
}

void TfrmSelectdbgridcolumns::ActokExecute()
{
    const QString gridName = m_grid ? m_grid->objectName() : QString();
    // Checked and unchecked lines are both written: leaving out an unchecked one would keep its
    // former value, or the default true.
    for (int row = 0; row < chlbField->count(); ++row)
        SetRegistryField(m_riName, m_szRegSectionName, gridName, false, chlbField->isChecked(row),
                         chlbField->fieldAt(row).FieldName);
    // Synced before closing, because ShowSelectgridvisibleDlg reads the same values back through a
    // SettingsKey of its own.
    m_riName.sync();
    FinishDialog(IDOK);
}

void TfrmSelectdbgridcolumns::ActCancelExecute()
{
    FinishDialog(IDCANCEL);
}

void TfrmSelectdbgridcolumns::ActallselectExecute()
{
    chlbField->setAllChecked(true);
}

void TfrmSelectdbgridcolumns::ActalldselectExecute()
{
    chlbField->setAllChecked(false);
}

int ShowSelectgridvisibleDlg(QObject *pOwner, int nUserId, SettingsKey *riName, QWidget *nfrom, DBGrid *Ngrid,
                             const QString &szRegSectionName, QStringList *visibleFields)
{
    // The inner block frees the dialog before the settings are read back.
    int result = IDCANCEL;
    {
        FormPtr<TfrmSelectdbgridcolumns> form(
            CreateForm<TfrmSelectdbgridcolumns>(pOwner, nUserId, riName, nfrom, Ngrid, szRegSectionName));
        result = form->ShowModal();
    }
    // Filled after Cancel as well. Unlike FillList this takes in each column that has a field, so
    // one without a label of its own is listed too unless a false is stored for it.
    if (visibleFields) {
        visibleFields->clear();
        if (Ngrid && Ngrid->model()) {
            SettingsKey key = keyOrProgramKey(riName);
            const int columns = Ngrid->model()->columnCount();
            for (int column = 0; column < columns; ++column)
                if (const Field *field = Ngrid->columnField(column))
                    if (SetRegistryField(key, szRegSectionName, Ngrid->objectName(), true, true, field))
                        *visibleFields << field->fieldName();
        }
    }
    return result;
}
