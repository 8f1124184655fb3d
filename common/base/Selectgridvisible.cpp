/*
 * Lets the user choose which columns of a DBGrid are shown and keeps the choice in the settings,
 * one flag per field under the section and grid name. ShowSelectgridvisibleDlg runs the form
 * modally; FormCreate loads the stored flags into a check list, the four actions change or store
 * them, and finish ends the form with a result code. The list on screen is only a working copy:
 * nothing is written until ActokExecute runs. After the form is gone, the function reads the
 * settings again to tell its caller which fields are visible.
 */
#include "common/base/Selectgridvisible.h"

#include "common/base/ProgramIdentity.h"
#include "common/base/RegistryField.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WindowHost.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

// A null key selects the program's own registry key. The form and ShowSelectgridvisibleDlg both
// resolve the key here, so what one writes the other reads back from the same place.
SettingsKey keyOrProgramKey(SettingsKey *riName)
{
    return riName ? *riName : SettingsKey::program(programRegistryKeyName());
}

}  // namespace

TfrmSelectdbgridcolumns::TfrmSelectdbgridcolumns(QObject *AOwner, int nUser, SettingsKey *riName, QWidget *nfrom,
                                                 DBGrid *Ngrid, const QString &szRegSectionName)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal)
    , m_riName(keyOrProgramKey(riName))
    , m_grid(Ngrid)
    , m_szRegSectionName(szRegSectionName)
{
    // qobject_cast gives null for a null nfrom and for a widget that is not a TfrmBase; m_nFromTag
    // then keeps its initial value.
    if (auto *from = qobject_cast<TfrmBase *>(nfrom))
        m_nFromTag = from->Tag();
    setWindowTitle(QStringLiteral("Oszlopok megjelenitése"));

    plTop = new QWidget(this);
    plTop->setObjectName(QStringLiteral("plTop"));
    Label1 = new QLabel(QStringLiteral("Oszlopok"), plTop);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto *topLayout = new QHBoxLayout(plTop);
    topLayout->setContentsMargins(4, 4, 4, 4);
    topLayout->addWidget(Label1);
    topLayout->addStretch();

    plClient = new QWidget(this);
    plClient->setObjectName(QStringLiteral("plClient"));
    chlbField = new TFieldCheckListBox(plClient);
    chlbField->setObjectName(QStringLiteral("chlbField"));
    auto *clientLayout = new QVBoxLayout(plClient);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addWidget(chlbField);

    const QString category = QStringLiteral("Oszlopok");
    Actok = ActionList1->addAction(QStringLiteral("Actok"), QStringLiteral("Ok - F12"), QKeySequence(Qt::Key_F12),
                                   category);
    ActCancel = ActionList1->addAction(QStringLiteral("ActCancel"), QStringLiteral("Mégse"),
                                       QKeySequence(Qt::CTRL | Qt::Key_F4), category);
    Actallselect = ActionList1->addAction(QStringLiteral("Actallselect"), QStringLiteral("Mind"),
                                          QKeySequence(Qt::SHIFT | Qt::Key_Insert), category);
    Actalldselect = ActionList1->addAction(QStringLiteral("Actalldselect"), QStringLiteral("Egyik sem"),
                                           QKeySequence(Qt::SHIFT | Qt::Key_Delete), category);
    connect(Actok, &QAction::triggered, this, [this] { ActokExecute(); });
    connect(ActCancel, &QAction::triggered, this, [this] { ActCancelExecute(); });
    connect(Actallselect, &QAction::triggered, this, [this] { ActallselectExecute(); });
    connect(Actalldselect, &QAction::triggered, this, [this] { ActalldselectExecute(); });

    PopupMenu1 = new QMenu(chlbField);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(Actallselect);
    PopupMenu1->addAction(Actalldselect);
    // Qt emits customContextMenuRequested only under this policy. For a scrolling widget the
    // position is relative to the viewport, hence the mapping through viewport() instead of the
    // list itself.
    chlbField->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(chlbField, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(chlbField->viewport()->mapToGlobal(pos)); });

    plBottom = new QWidget(this);
    plBottom->setObjectName(QStringLiteral("plBottom"));
    // The button takes its text and enabled state from the action, so a click, the shortcut and
    // the popup menu entry all end in the same Execute method.
    const auto button = [this](const QString &name, QAction *action) {
        auto *b = new QToolButton(plBottom);
        b->setObjectName(name);
        b->setDefaultAction(action);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    sbOk = button(QStringLiteral("sbOk"), Actok);
    sbCancel = button(QStringLiteral("sbCancel"), ActCancel);
    sbAll = button(QStringLiteral("sbAll"), Actallselect);
    sbNone = button(QStringLiteral("sbNone"), Actalldselect);
    auto *bottomLayout = new QHBoxLayout(plBottom);
    bottomLayout->setContentsMargins(4, 4, 4, 4);
    bottomLayout->addWidget(sbAll);
    bottomLayout->addWidget(sbNone);
    bottomLayout->addStretch();
    bottomLayout->addWidget(sbOk);
    bottomLayout->addWidget(sbCancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(plTop);
    // The stretch of 1 gives all spare height to the list, while the top and bottom panels keep
    // their own height.
    layout->addWidget(plClient, 1);
    layout->addWidget(plBottom);
    resize(300, 400);
}

void TfrmSelectdbgridcolumns::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    FillList();
    chlbField->setFocus();
}

// Rebuilds the list from the grid's columns. A column without a field is left out, and so is one
// whose label equals its field name, compared case-sensitively: a field NEV labelled Név is
// listed, a field ID labelled ID is not. Without a grid or model the list stays empty.
void TfrmSelectdbgridcolumns::FillList()
{
    chlbField->clear();
    if (!m_grid || !m_grid->model())
        return;
    const QString gridName = m_grid->objectName();
    const int columns = m_grid->model()->columnCount();
    for (int column = 0; column < columns; ++column) {
        const Field *field = m_grid->columnField(column);
        if (!field || field->displayLabel() == field->fieldName())
            continue;
        TclbxField item;
        item.FieldName = field->fieldName();
        item.DisplayLabel = field->displayLabel();
        item.Required = field->isRequired();
        const int row = chlbField->addField(item, item.DisplayLabel);
        chlbField->setChecked(row, true);
        // With the fourth argument true the call is used as a query, and its result decides the
        // check mark. ActokExecute passes false there to store a value. Section, grid name and
        // field name must be the same in both calls, or the stored choice will not be found again.
        if (!SetRegistryField(m_riName, m_szRegSectionName, gridName, true, true, item.FieldName))
            chlbField->setChecked(row, false);
    }
}

// Stores a flag for every listed row, unchecked ones included, so hiding a column is recorded as
// well as showing it. Columns that FillList left out have no row here, and their settings are not
// touched.
void TfrmSelectdbgridcolumns::ActokExecute()
{
    const QString gridName = m_grid ? m_grid->objectName() : QString();
    for (int row = 0; row < chlbField->count(); ++row)
        SetRegistryField(m_riName, m_szRegSectionName, gridName, false, chlbField->isChecked(row),
                         chlbField->fieldAt(row).FieldName);
    // Synced before the form ends, because ShowSelectgridvisibleDlg reads the same settings
    // through its own key object straight afterwards.
    m_riName.sync();
    finish(IDOK);
}

void TfrmSelectdbgridcolumns::ActCancelExecute()
{
    finish(IDCANCEL);
}

void TfrmSelectdbgridcolumns::ActallselectExecute()
{
    chlbField->setAllChecked(true);
}

void TfrmSelectdbgridcolumns::ActalldselectExecute()
{
    chlbField->setAllChecked(false);
}

// In a modal frame the result code ends ShowModal and becomes its return value. Outside one nobody
// waits for a result, so the form is just closed and the code is dropped.
void TfrmSelectdbgridcolumns::finish(int result)
{
    if (modalFrameOf(this))
        SetModalResult(result);
    else
        Close();
}

void TfrmSelectdbgridcolumns::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the form here only when it is not modal; in a modal frame the key goes on to
    // the base class.
    if (event->key() == Qt::Key_Escape && !modalFrameOf(this)) {
        Close();
        return;
    }
    TfrmDBBase::keyPressEvent(event);
}

// Returns the dialog's result code. If visibleFields is given, it is filled whatever the result
// was: after a cancel it describes the settings as they were stored before. It also covers fields
// that the dialog does not list because their label equals their name.
int ShowSelectgridvisibleDlg(QObject *pOwner, int nUserId, SettingsKey *riName, QWidget *nfrom, DBGrid *Ngrid,
                             const QString &szRegSectionName, QStringList *visibleFields)
{
    int result = IDCANCEL;
    {
        // The inner block destroys the form before the settings are read below.
        FormPtr<TfrmSelectdbgridcolumns> form(
            CreateForm<TfrmSelectdbgridcolumns>(pOwner, nUserId, riName, nfrom, Ngrid, szRegSectionName));
        result = form->ShowModal();
    }
    if (visibleFields) {
        // Cleared first, so a missing grid or model gives the caller an empty list and not
        // leftovers.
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
