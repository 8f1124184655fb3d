/*
 * Edits which fields of a dataset are offered for searching, with a label and an active mark for
 * each, stored per form class and table name. The two combos choose that pair and quMaster holds
 * its stored rows, while the visible field list is built from the live dataset. On OK a database
 * routine fills the rows for the pair first, and the labels and marks from the list are then
 * written over them by field name. All this runs within one SaveInTransaction call.
 */
#include "common/ui/base/SearchFieldsNews.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/SearchFieldsService.h"
#include "common/ui/base/FieldSetupDialog.h"
#include "database/Routines.h"
#include "platform/data/Dialect.h"
#include "ui_SearchFieldsNews.h"
#include "common/model/base/NamedDataset.h"

#include <QRegularExpression>
#include <QSet>

TfrmSearchFildsNews::TfrmSearchFildsNews(QObject *AOwner, QObject *N_Form, Dataset *dsTable)
    : TfrmDBBase(AOwner, 0, 0, FormStyleModal),
      m_dsTable(dsTable)
{
    Ui::TfrmSearchFildsNews::setupUi(this);
    // The program's own forms report their class name themselves; for other objects Qt's
    // meta-object supplies it. Without a form the class name stays empty.
    if (auto *form = qobject_cast<TfrmBase *>(N_Form))
        m_szFormClass = form->ClassName();
    else if (N_Form)
        m_szFormClass = QString::fromLatin1(N_Form->metaObject()->className());

    quMaster = NewNamedDataset(this, TDataModule1::adbOmniraName, "quMaster");
    quMaster->setSql(QStringList{QStringLiteral("select * from BaseSearchFields"),
                                 QStringLiteral("where (FormClass= :FormClass) "),
                                 QStringLiteral("and (TableName= :TableName)")});
    // The database assigns Id, so it is never edited here; it is the key by which changed rows are
    // found for updating.
    quMaster->addField(QStringLiteral("Id"), FieldKind::Integer).setReadOnly(true).setAutoIncrement(true);
    quMaster->addField(QStringLiteral("FormClass"), FieldKind::String, 100);
    quMaster->addField(QStringLiteral("FieldName"), FieldKind::String, 100);
    quMaster->addField(QStringLiteral("TableName"), FieldKind::String, 100);
    quMaster->addField(QStringLiteral("DisplayLabel"), FieldKind::String, 100);
    quMaster->addField(QStringLiteral("DetailCondition"), FieldKind::Boolean);
    quMaster->addField(QStringLiteral("Aktiv"), FieldKind::Boolean);
    quMaster->setUpdateTable(QStringLiteral("BaseSearchFields"), {QStringLiteral("Id")});

    qGetCombo = NewNamedDataset(this, TDataModule1::adbOmniraName, "qGetCombo");

    // The label of the current field is edited in place.
    E_displaylabel = new QLineEdit;
    E_displaylabel->setObjectName(QStringLiteral("E_displaylabel"));
    // Matches the 100 characters of the DisplayLabel column.
    E_displaylabel->setMaxLength(100);
    chlbField->setLabelEditor(E_displaylabel);
    LinkFieldLists(chlbField, LB_fieldname);

    // textActivated comes from a user's choice only, so filling the combos and setting their text
    // in code does not reopen quMaster.
    connect(dbcTableName, &QComboBox::textActivated, this, [this](const QString &text) {
        m_szTableName = text;
        OpenMaster();
    });
    connect(FormFilterCombo, &QComboBox::textActivated, this, [this](const QString &text) {
        m_szFormClass = text;
        OpenMaster();
    });
    ActionList1->addAction(ActOk);
    ActionList1->addAction(ActCancel);
    connect(ActOk, &QAction::triggered, this, [this] { ActOkExecute(); });
    connect(ActCancel, &QAction::triggered, this, [this] { ActCancelExecute(); });
    sbOk->setDefaultAction(ActOk);
    sbCancel->setDefaultAction(ActCancel);
    SetCloseOnEscape(true);
}

void TfrmSearchFildsNews::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    // Read before FillCombo() clears the combo, and put back as its text afterwards.
    m_szTableName = dbcTableName->currentText();
    OpenMaster();
    FillCombo(FormFilterCombo, QStringLiteral("FormClass"));
    FillCombo(dbcTableName, QStringLiteral("TableName"));
    // A class with no stored rows is not in the list and gives index -1; setting the edit text
    // shows its name all the same.
    FormFilterCombo->setCurrentIndex(FormFilterCombo->findText(m_szFormClass));
    FormFilterCombo->setEditText(m_szFormClass);
    dbcTableName->setCurrentIndex(-1);
    dbcTableName->setEditText(m_szTableName);
    FillList();
    chlbField->setFocus();
}

void TfrmSearchFildsNews::OpenMaster()
{
    // Closed first so that the query runs again with the new class and table.
    quMaster->close();
    quMaster->setParam(QStringLiteral("FormClass"), BoundText(m_szFormClass));
    quMaster->setParam(QStringLiteral("TableName"), BoundText(m_szTableName));
    quMaster->open();
    quMaster->fetchAll();
}

void TfrmSearchFildsNews::FillCombo(QComboBox *combo, const QString &column)
{
    // column is one of this dialog's own column names, never outside text.
    qGetCombo->close();
    // A column name cannot be a bound parameter, so it is joined into the text. Empty and null
    // names are left out, and sorting by the first column orders the list.
    qGetCombo->setSql(QStringList{
        QStringLiteral("select distinct ") + column + QStringLiteral(" from BaseSearchFields"),
        QStringLiteral("where (") + column + QStringLiteral("<>'') and (") + column + QStringLiteral(" is not null)"),
        QStringLiteral("order by 1")});
    qGetCombo->open();
    combo->clear();
    for (qGetCombo->first(); !qGetCombo->eof(); qGetCombo->next())
        combo->addItem(qGetCombo->field(0)->asString());
    qGetCombo->close();
}

// Both lists are filled in the same pass, so a row number means the same field in each; the
// linking of the two lists and the current row set at the end rely on this. Without a dataset both
// stay empty.
void TfrmSearchFildsNews::FillList()
{
    chlbField->clear();
    LB_fieldname->clear();
    if (!m_dsTable)
        return;
    const QString datasetName = m_dsTable->objectName();
    for (const Field *field : m_dsTable->fields()) {
        TclbxField item;
        item.FieldName = field->fieldName();
        item.DisplayLabel = field->displayLabel();
        chlbField->addField(item, field->displayLabel());
        LB_fieldname->addItem(datasetName + QStringLiteral(" -> ") + field->fieldName());
    }
    LB_fieldname->setCurrentRow(chlbField->currentRow());
}

bool TfrmSearchFildsNews::SaveFields(bool bTorol)
{
    // Taken from the combos, not the members, because a name typed by hand may not have reached
    // them yet.
    const QString formClass = FormFilterCombo->currentText();
    const QString tableName = dbcTableName->currentText();
    const auto save = [&](QSqlDatabase &db, const Dialect &) {
        const RoutineResult result = BaseSearchFieldsFill(db, formClass, tableName, QStringLiteral(" "), bTorol);
        // A failed routine leaves by exception here, before the members change and before any row
        // is edited.
        result.throwIfFailed();
        // The rows of the class and table the routine has just filled.
        m_szFormClass = formClass;
        m_szTableName = tableName;
        OpenMaster();
        quMaster->first();
        if (!quMaster->isEmpty()) {
            for (int row = 0; row < chlbField->count(); ++row) {
                const TclbxField &item = chlbField->fieldAt(row);
                // Matched by name without regard to case, since the stored rows need not follow
                // the list's order. A field for which no row exists is skipped, so this loop only
                // updates and never inserts.
                if (!quMaster->locate(QStringLiteral("FieldName"), item.FieldName, Dataset::CaseInsensitive))
                    continue;
                quMaster->edit();
                quMaster->fieldByName(QStringLiteral("DisplayLabel"))->setValue(item.DisplayLabel);
                quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(chlbField->isChecked(row));
                quMaster->post();
            }
        }
    };
    return SaveInTransaction(this, quMaster, save, [this] { OpenMaster(); });
}

void TfrmSearchFildsNews::ActOkExecute()
{
    // A label still being edited exists only in the line edit; it has to reach the list before
    // SaveFields() reads it.
    chlbField->commitLabelEditor();
    // Answering no does not stop the save; it only tells the routine not to delete the existing
    // fields first.
    const bool torol = ShowConfirmationMessage(
                           QStringLiteral("Törli a már beállított mezőket mielőtt az újat rögzítem?"), MB_YESNO)
        == IDYES;
    // When saving fails the dialog stays open with the user's entries.
    if (!SaveFields(torol))
        return;
    FinishDialog(IDOK);
}

void TfrmSearchFildsNews::ActCancelExecute()
{
    FinishDialog(IDCANCEL);
}

// Returns the modal result, IDOK after a successful save or IDCANCEL from the cancel action.
int ShowSearchfieldNewDlg(QObject *pOwner, QObject *N_Form, Dataset *dsTable)
{
    FormPtr<TfrmSearchFildsNews> form(CreateForm<TfrmSearchFildsNews>(pOwner, N_Form, dsTable));
    return form->ShowModal();
}
