/*
 * Lists the fields of a caller's dataset as checkable lines and keeps the AdmjogField rows of one
 * right in step with the checked ones. The constructor only prepares the two queries and binds the
 * controls; FormCreate supplies the right's key, opens both queries and then has FillList build
 * the lines. A line's JogfieldID ties it to its stored row, 0 standing for none, and SaveFields
 * combines it with the check mark to choose between update, insert and delete. Ok closes the
 * dialog only when that save succeeds, while Cancel closes it without writing.
 */
#include "common/ui/base/SelectJogmezofield.h"

#include "common/model/base/DataModule.h"
#include "common/ui/base/FieldSetupDialog.h"
#include "common/model/base/SelectJogmezofieldService.h"
#include "platform/data/Dialect.h"
#include "platform/ui/DBControls.h"
#include "ui_SelectJogmezofield.h"
#include "common/model/base/NamedDataset.h"

#include <QInputDialog>

TfrmSelectjogmezok::TfrmSelectjogmezok(QObject *AOwner, Dataset *dsTable, int n_jog, const QString &npref)
    : TfrmDBBase(AOwner, 0, 0, FormStyleModal),
      m_dsTable(dsTable),
      m_nJog(n_jog),
      m_szPrefix(npref)
{

    quJogField = NewNamedDataset(this, TDataModule1::adbOmniraName, "quJogField");
    // Loads the rows of the right for every dataset and prefix; FindJogfieldID narrows them down
    // to the one that belongs to a field of this dialog.
    quJogField->setSql(QStringLiteral("SELECT J.JogfieldID, J.JogID, J.Fieldname, J.DisplayLabel, J.Required, "
                                      "J.Datasetname, J.Prefix FROM AdmjogField J WHERE J.JogID = :JOGID"));
    quJogField->addField(QStringLiteral("JogfieldID"), FieldKind::Integer);
    quJogField->addField(QStringLiteral("JogID"), FieldKind::Integer);
    quJogField->addField(QStringLiteral("Fieldname"), FieldKind::String, 100);
    quJogField->addField(QStringLiteral("DisplayLabel"), FieldKind::String, 100);
    quJogField->addField(QStringLiteral("Required"), FieldKind::Boolean);
    quJogField->addField(QStringLiteral("Datasetname"), FieldKind::String, 100);
    quJogField->addField(QStringLiteral("Prefix"), FieldKind::String, 100);
    quJogField->setUpdateTable(QStringLiteral("AdmjogField"), {QStringLiteral("JogfieldID")});

    quJog = NewNamedDataset(this, TDataModule1::adbOmniraName, "quJog",
                            QStringLiteral("SELECT JogID, JogMegnevezes FROM AdmJog WHERE JogID = :JogID"));
    quJog->addField(QStringLiteral("JogID"), FieldKind::Integer).setDisplayLabel(QStringLiteral("Sorsz."));
    quJog->addField(QStringLiteral("JogMegnevezes"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Ablak megnevezése"));

    Ui::TfrmSelectjogmezok::setupUi(this);
    DBTextJogMegnevezes->setDataSource(DataSource::of(quJog));
    DBTextJogMegnevezes->setDataField(QStringLiteral("JogMegnevezes"));
    DBTextJogID->setDataSource(DataSource::of(quJog));
    DBTextJogID->setDataField(QStringLiteral("JogID"));
    // The in-place editor of a line's label.
    E_displaylabel = new QLineEdit;
    E_displaylabel->setObjectName(QStringLiteral("E_displaylabel"));
    E_displaylabel->setMaxLength(100);
    chlbField->setLabelEditor(E_displaylabel);
    LinkFieldLists(chlbField, LB_fieldname);

    AddFieldDialogActions(ActionList1, ActOk, ActCancel);
    ActionList1->addActions({ActSearch});
    connect(ActOk, &QAction::triggered, this, [this] { ActOkExecute(); });
    connect(ActCancel, &QAction::triggered, this, [this] { ActCancelExecute(); });
    connect(ActSearch, &QAction::triggered, this, [this] { ActSearchExecute(); });
    btnSearch->setDefaultAction(ActSearch);
    sbOk->setDefaultAction(ActOk);
    sbCancel->setDefaultAction(ActCancel);
    SetCloseOnEscape(true);
}

void TfrmSelectjogmezok::FormCreate(QObject *Sender)
{
    // The base set-up comes first, and each query gets its parameter before it is opened. FillList
    // has to wait for quJogField, because it takes the check marks and labels from there.
    TfrmDBBase::FormCreate(Sender);
    lPrefix->setText(m_szPrefix);
    quJogField->setParam(QStringLiteral("JOGID"), m_nJog);
    quJogField->open();
    // FillList and SaveFields jump to rows by key with locate instead of reading them in sequence,
    // so all rows are brought in at once.
    quJogField->fetchAll();
    quJog->setParam(QStringLiteral("JogID"), m_nJog);
    quJog->open();
    FillList();
    chlbField->setFocus();
}

// The dataset is identified by its object name, so stored rows are found again only as long as
// that name stays the same. Without a data module an invalid default connection is passed on, and
// without a dataset an empty name.
QVariant TfrmSelectjogmezok::FindJogfieldID(const QString &fieldName) const
{
    return ::FindJogfieldID(DataModule1 ? DataModule1->adbOmnira() : QSqlDatabase(), fieldName, m_nJog,
                            m_dsTable ? m_dsTable->objectName() : QString(), m_szPrefix);
}

void TfrmSelectjogmezok::FillList()
{
    // Both lists are emptied before the dataset is tested: m_dsTable becomes null when the dataset
    // is destroyed, and the dialog then shows no lines instead of stale ones.
    chlbField->clear();
    LB_fieldname->clear();
    if (!m_dsTable)
        return;
    // When the right has no rows at all, the key lookup for each single field is spared.
    const bool stored = !quJogField->isEmpty();
    const QString datasetName = m_dsTable->objectName();
    for (const Field *field : m_dsTable->fields()) {
        TclbxField item;
        item.FieldName = field->fieldName();
        item.DisplayLabel = field->displayLabel();
        item.Required = field->isRequired();
        item.Datasetname = datasetName;
        item.Prefix = m_szPrefix;
        // Both lists get their line in the same pass, so a given row number means the same field
        // in either of them.
        LB_fieldname->addItem(datasetName + QStringLiteral(" -> ") + field->fieldName());
        const int row = chlbField->addField(item, field->displayLabel());
        if (!stored)
            continue;
        const QVariant key = FindJogfieldID(item.FieldName);
        // The key comes from the service and the label from quJogField, so the row must be known
        // to both; otherwise the line stays one without a stored row.
        if (key.isNull() || !quJogField->locate(QStringLiteral("JogfieldID"), key.toInt()))
            continue;
        // A reference into the list, so what is set here is what SaveFields reads later. The
        // stored label replaces the dataset's one, but Required keeps the dataset's value, which
        // the next save then writes to the row.
        TclbxField &f = chlbField->fieldAt(row);
        f.JogfieldID = key.toInt();
        f.DisplayLabel = quJogField->fieldByName(QStringLiteral("DisplayLabel"))->asString();
        chlbField->item(row)->setText(f.DisplayLabel);
        chlbField->setChecked(row, true);
    }
    // An empty list gets -1, which means no current row.
    chlbField->setCurrentRow(chlbField->count() > 0 ? 0 : -1);
    LB_fieldname->setCurrentRow(LB_fieldname->count() > 0 ? 0 : -1);
}

void TfrmSelectjogmezok::ActSearchExecute()
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, QStringLiteral("keresés"), QStringLiteral("keresés"),
                                               QLineEdit::Normal, QString(), &ok);
    // Cancelling or entering nothing leaves the current line alone. The search below ignores case
    // and looks at the shown label, not at the field name.
    if (!ok || text.isEmpty())
        return;
    for (int row = 0; row < chlbField->count(); ++row)
        if (chlbField->item(row)->text().contains(text, Qt::CaseInsensitive))
            chlbField->setCurrentRow(row);
}

// The work sits in a lambda that SaveInTransaction runs, while new keys and failed deletes are
// gathered in locals. The lines take these over only after success, so a failed save leaves their
// keys as they were and Ok can be pressed again.
bool TfrmSelectjogmezok::SaveFields()
{
    QList<int> failedDeletes;
    QHash<int, int> newKeys; // row -> key of its new stored row
    const auto save = [&](QSqlDatabase &db, const Dialect &) {
        Field *fKey = quJogField->fieldByName(QStringLiteral("JogfieldID"));
        // The values an insert and an update have in common. JogID and Fieldname are set on insert
        // only, as an update does not move a row to another right or field.
        const auto setValues = [this](const TclbxField &item) {
            quJogField->fieldByName(QStringLiteral("DisplayLabel"))->setValue(item.DisplayLabel);
            quJogField->fieldByName(QStringLiteral("Required"))->setValue(item.Required);
            quJogField->fieldByName(QStringLiteral("Datasetname"))->setValue(item.Datasetname);
            // No prefix is stored as NULL, not as an empty string.
            quJogField->fieldByName(QStringLiteral("Prefix"))
                ->setValue(item.Prefix.isEmpty() ? QVariant() : QVariant(item.Prefix));
        };
        for (int row = 0; row < chlbField->count(); ++row) {
            const TclbxField &item = chlbField->fieldAt(row);
            const bool checked = chlbField->isChecked(row);
            if (checked && item.JogfieldID != 0) {
                const QVariant key = FindJogfieldID(item.FieldName);
                if (key.isNull() || !quJogField->locate(QStringLiteral("JogfieldID"), key.toInt()))
                    continue;
                quJogField->edit();
                setValues(item);
                quJogField->post();
            } else if (checked) {
                quJogField->append();
                quJogField->fieldByName(QStringLiteral("JogID"))->setValue(m_nJog);
                quJogField->fieldByName(QStringLiteral("Fieldname"))->setValue(item.FieldName);
                setValues(item);
                quJogField->post();
                // Read straight after the post, while the new row is still current and carries its
                // key.
                newKeys.insert(row, fKey->asInteger());
            } else if (item.JogfieldID != 0) {
                // Deletes by key over the connection, not through quJogField. A result of 0 means
                // that no row was removed; this is only noted, so the remaining lines are still
                // saved.
                if (DeleteJogfield(db, item.JogfieldID) == 0)
                    failedDeletes << row;
            }
        }
    };
    if (!SaveInTransaction(this, quJogField, save, [this] { quJogField->refresh(); }))
        return false;
    for (auto it = newKeys.cbegin(); it != newKeys.cend(); ++it)
        chlbField->fieldAt(it.key()).JogfieldID = it.value();
    // Reached only after a successful save. Each line whose delete removed nothing gives one
    // warning and loses its key, so it no longer counts as stored; the dialog still closes.
    for (int row : std::as_const(failedDeletes)) {
        chlbField->fieldAt(row).JogfieldID = 0;
        ShowWarningMessage(QStringLiteral("A törlés nem sikerült vagy nem lehetséges!"));
    }
    return true;
}

void TfrmSelectjogmezok::ActOkExecute()
{
    // A label still being typed exists only in the in-place editor, so it has to reach its line
    // before SaveFields reads the lines.
    chlbField->commitLabelEditor();
    if (!SaveFields())
        return;
    FinishDialog(IDOK);
}

void TfrmSelectjogmezok::ActCancelExecute()
{
    FinishDialog(IDCANCEL);
}

int ShowSelectjogfieldDlg(QObject *pOwner, Dataset *dsTable, int n_jog, const QString &npref)
{
    FormPtr<TfrmSelectjogmezok> form(CreateForm<TfrmSelectjogmezok>(pOwner, dsTable, n_jog, npref));
    return form->ShowModal();
}
