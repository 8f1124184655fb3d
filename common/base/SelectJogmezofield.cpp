/*
 * Lets the user choose which fields of a dataset have a stored row in AdmjogField for one JogID
 * and prefix. FormCreate opens the stored rows, and FillList puts each dataset field into the
 * check list, ticking those that FindJogfieldID finds. On OK, SaveFields turns the ticks into
 * updates, inserts and deletes within one transaction. An item's JogfieldID links the two halves:
 * 0 means that no row is stored, another value is the key of its row. Cancel writes nothing.
 */
#include "common/base/SelectJogmezofield.h"

#include "common/base/DataModule.h"
#include "common/base/ErrorLog.h"
#include "platform/data/Dialect.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/WindowHost.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

// Used for the error log: can't becomes 'can''t', with the inner quote doubled.
QString quoted(const QString &text)
{
    QString s = text;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// A text to bind: never NULL (a null QString binds as NULL).
QString bound(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

}  // namespace

TfrmSelectjogmezok::TfrmSelectjogmezok(QObject *AOwner, Dataset *dsTable, int n_jog, const QString &npref)
    : TfrmDBBase(AOwner, 0, 0, FormStyleModal)
    , m_dsTable(dsTable)
    , m_nJog(n_jog)
    , m_szPrefix(npref)
{
    setWindowTitle(QStringLiteral("Mezők melyek jogosultságát be lehet állítani."));

    quJogField = new Dataset(this);
    quJogField->setObjectName(QStringLiteral("quJogField"));
    quJogField->setConnectionName(TDataModule1::adbOmniraName);
    quJogField->setSql(QStringLiteral("SELECT J.JogfieldID, J.JogID, J.Fieldname, J.DisplayLabel, J.Required, "
                                      "J.Datasetname, J.Prefix FROM AdmjogField J WHERE J.JogID = :JOGID"));
    quJogField->addField(QStringLiteral("JogfieldID"), FieldKind::Integer);
    quJogField->addField(QStringLiteral("JogID"), FieldKind::Integer);
    quJogField->addField(QStringLiteral("Fieldname"), FieldKind::String, 100);
    quJogField->addField(QStringLiteral("DisplayLabel"), FieldKind::String, 100);
    quJogField->addField(QStringLiteral("Required"), FieldKind::Boolean);
    quJogField->addField(QStringLiteral("Datasetname"), FieldKind::String, 100);
    quJogField->addField(QStringLiteral("Prefix"), FieldKind::String, 100);
    // Edits and appends posted to the dataset go to AdmjogField, with JogfieldID as the key of the
    // row.
    quJogField->setUpdateTable(QStringLiteral("AdmjogField"), {QStringLiteral("JogfieldID")});

    // Supplies the row whose name and number stand at the top of the window; both controls there
    // are read-only and take no focus.
    quJog = new Dataset(this);
    quJog->setObjectName(QStringLiteral("quJog"));
    quJog->setConnectionName(TDataModule1::adbOmniraName);
    quJog->setSql(QStringLiteral("SELECT JogID, JogMegnevezes FROM AdmJog WHERE JogID = :JogID"));
    quJog->addField(QStringLiteral("JogID"), FieldKind::Integer).setDisplayLabel(QStringLiteral("Sorsz."));
    quJog->addField(QStringLiteral("JogMegnevezes"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Ablak megnevezése"));
    dsJog = new DataSource(quJog, this);

    plTop = new QWidget(this);
    plTop->setObjectName(QStringLiteral("plTop"));
    Label1 = new QLabel(QStringLiteral("Mezők, melyek jogosultságát be lehet majd állítani"), plTop);
    Label1->setObjectName(QStringLiteral("Label1"));
    DBTextJogMegnevezes = new DBEdit(plTop);
    DBTextJogMegnevezes->setObjectName(QStringLiteral("DBTextJogMegnevezes"));
    DBTextJogMegnevezes->setDataSource(dsJog);
    DBTextJogMegnevezes->setDataField(QStringLiteral("JogMegnevezes"));
    DBTextJogMegnevezes->setReadOnly(true);
    DBTextJogMegnevezes->setFocusPolicy(Qt::NoFocus);
    DBTextJogID = new DBEdit(plTop);
    DBTextJogID->setObjectName(QStringLiteral("DBTextJogID"));
    DBTextJogID->setDataSource(dsJog);
    DBTextJogID->setDataField(QStringLiteral("JogID"));
    DBTextJogID->setReadOnly(true);
    DBTextJogID->setFocusPolicy(Qt::NoFocus);
    DBTextJogID->setMaximumWidth(80);
    lPrefix = new QLabel(plTop);
    lPrefix->setObjectName(QStringLiteral("lPrefix"));

    const QString category = QStringLiteral("Mezők");
    ActOk = ActionList1->addAction(QStringLiteral("ActOk"), QStringLiteral("Ok"), QKeySequence(Qt::Key_F12), category);
    ActCancel = ActionList1->addAction(QStringLiteral("ActCancel"), QStringLiteral("Mégse"),
                                       QKeySequence(Qt::CTRL | Qt::Key_F4), category);
    ActSearch = ActionList1->addAction(QStringLiteral("ActSearch"), QStringLiteral("Mező keresés"), QKeySequence(),
                                       category);
    connect(ActOk, &QAction::triggered, this, [this] { ActOkExecute(); });
    connect(ActCancel, &QAction::triggered, this, [this] { ActCancelExecute(); });
    connect(ActSearch, &QAction::triggered, this, [this] { ActSearchExecute(); });

    // The buttons take their caption and enabled state from the action, so button and shortcut run
    // the same code.
    const auto button = [](QWidget *parent, const QString &name, QAction *action) {
        auto *b = new QToolButton(parent);
        b->setObjectName(name);
        b->setDefaultAction(action);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    btnSearch = button(plTop, QStringLiteral("btnSearch"), ActSearch);

    auto *top = new QGridLayout(plTop);
    top->setContentsMargins(4, 4, 4, 4);
    top->addWidget(Label1, 0, 0, 1, 3);
    top->addWidget(DBTextJogID, 1, 0);
    top->addWidget(DBTextJogMegnevezes, 1, 1);
    top->addWidget(btnSearch, 1, 2);
    top->addWidget(lPrefix, 2, 0, 1, 3);
    top->setColumnStretch(1, 1);

    chlbField = new TFieldCheckListBox(this);
    chlbField->setObjectName(QStringLiteral("chlbField"));
    E_displaylabel = new QLineEdit;
    E_displaylabel->setObjectName(QStringLiteral("E_displaylabel"));
    // The same 100 characters as the DisplayLabel field of quJogField.
    E_displaylabel->setMaxLength(100);
    chlbField->setLabelEditor(E_displaylabel);
    LB_fieldname = new QListWidget(this);
    LB_fieldname->setObjectName(QStringLiteral("LB_fieldname"));
    // FillList adds one row to both lists for each field, so a row number means the same field in
    // both.
    LinkFieldLists(chlbField, LB_fieldname);
    auto *lists = new QHBoxLayout;
    lists->addWidget(chlbField, 1);
    lists->addWidget(LB_fieldname, 1);

    plBottom = new QWidget(this);
    plBottom->setObjectName(QStringLiteral("plBottom"));
    sbOk = button(plBottom, QStringLiteral("sbOk"), ActOk);
    sbCancel = button(plBottom, QStringLiteral("sbCancel"), ActCancel);
    auto *bottom = new QHBoxLayout(plBottom);
    bottom->setContentsMargins(4, 4, 4, 4);
    bottom->addStretch();
    bottom->addWidget(sbOk);
    bottom->addWidget(sbCancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plTop);
    layout->addLayout(lists, 1);
    layout->addWidget(plBottom);
    resize(640, 480);
}

void TfrmSelectjogmezok::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    lPrefix->setText(m_szPrefix);
    // The parameter must be set before the opening, and the stored rows must be loaded before
    // FillList looks them up.
    quJogField->setParam(QStringLiteral("JOGID"), m_nJog);
    quJogField->open();
    quJogField->fetchAll();
    quJog->setParam(QStringLiteral("JogID"), m_nJog);
    quJog->open();
    FillList();
    chlbField->setFocus();
}

// Finds the key of the stored row by field name, JogID, dataset name and prefix; the callers take
// a null result as not stored. The dataset is known by its object name, so renaming that object in
// the code cuts it off from its stored rows.
QVariant TfrmSelectjogmezok::FindJogfieldID(const QString &fieldName) const
{
    if (!DataModule1)
        return {};
    const QString datasetName = m_dsTable ? m_dsTable->objectName() : QString();
    QString sql = QStringLiteral("SELECT JogfieldID AS JogfieldID FROM AdmjogField WHERE Fieldname = ? AND JogID = ? "
                                 "AND Datasetname = ? AND ");
    // Without a prefix, rows with NULL and with an empty text both match, since SaveFields writes
    // an empty prefix as NULL. Both forms hold one placeholder, so the four bound values fit
    // either way.
    sql += m_szPrefix.isEmpty() ? QStringLiteral("((Prefix IS NULL) OR (Prefix = ?))") : QStringLiteral("Prefix = ?");
    // With several matching rows the lowest key comes first.
    sql += QStringLiteral(" ORDER BY JogfieldID");
    return DataModule1->RunSQL(sql, QString(), {bound(fieldName), m_nJog, bound(datasetName), bound(m_szPrefix)});
}

// Rebuilds both lists from the dataset's fields, in their order. Without a dataset both stay
// empty.
void TfrmSelectjogmezok::FillList()
{
    chlbField->clear();
    LB_fieldname->clear();
    if (!m_dsTable)
        return;
    // With no stored row at all, the database lookup for each field is skipped.
    const bool stored = !quJogField->isEmpty();
    const QString datasetName = m_dsTable->objectName();
    for (const Field *field : m_dsTable->fields()) {
        TclbxField item;
        item.FieldName = field->fieldName();
        item.DisplayLabel = field->displayLabel();
        item.Required = field->isRequired();
        item.Datasetname = datasetName;
        item.Prefix = m_szPrefix;
        LB_fieldname->addItem(datasetName + QStringLiteral(" -> ") + field->fieldName());
        const int row = chlbField->addField(item, field->displayLabel());
        if (!stored)
            continue;
        // FindJogfieldID asks the database, then locate moves quJogField to that row for its
        // label. A field missing from either stays unticked and keeps the dataset's own label.
        const QVariant key = FindJogfieldID(item.FieldName);
        if (key.isNull() || !quJogField->locate(QStringLiteral("JogfieldID"), key.toInt()))
            continue;
        // A reference into the list, so these changes reach the item that SaveFields reads later.
        // The stored label wins: a field labelled "Name" in the dataset but stored as "Customer"
        // appears as "Customer".
        TclbxField &f = chlbField->fieldAt(row);
        f.JogfieldID = key.toInt();
        f.DisplayLabel = quJogField->fieldByName(QStringLiteral("DisplayLabel"))->asString();
        chlbField->item(row)->setText(f.DisplayLabel);
        chlbField->setChecked(row, true);
    }
    // Selects the first row, or none (-1) when the list is empty.
    chlbField->setCurrentRow(chlbField->count() > 0 ? 0 : -1);
    LB_fieldname->setCurrentRow(LB_fieldname->count() > 0 ? 0 : -1);
}

void TfrmSelectjogmezok::ActSearchExecute()
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, QStringLiteral("keresés"), QStringLiteral("keresés"),
                                               QLineEdit::Normal, QString(), &ok);
    // Cancel and an empty text leave the selection alone; an empty text would match every row.
    if (!ok || text.isEmpty())
        return;
    // Searches the shown labels, not the field names, ignoring case. The loop runs to the end, so
    // with hits in rows 2 and 5, row 5 ends up current.
    for (int row = 0; row < chlbField->count(); ++row)
        if (chlbField->item(row)->text().contains(text, Qt::CaseInsensitive))
            chlbField->setCurrentRow(row);
}

// Writes the ticks to the database as a whole: it returns true only after the commit, and a
// database error undoes the changes made so far. The list items get their new keys only after the
// commit, so a failed save can be tried again from the same state.
bool TfrmSelectjogmezok::SaveFields()
{
    QSqlDatabase db = DataModule1 ? DataModule1->adbOmnira() : QSqlDatabase();
    if (!db.isOpen()) {
        ShowErrorMessage(QStringLiteral("Nincs kapcsolat az adatbázissal."));
        return false;
    }
    const Dialect &dialect = Dialect::of(db);
    QSqlError beginError;
    // Nothing has been changed yet at this point, so a failure needs no rollback.
    if (!dialect.beginTransaction(db, false, &beginError)) {
        ReportError(DatasetError(beginError.text(), dialect.errorCode(beginError)));
        return false;
    }
    // Rows whose delete found nothing. Their warnings wait until the transaction has ended, so
    // that no message box holds it open.
    QList<int> failedDeletes;
    QHash<int, int> newKeys;  // row -> key of its new stored row
    try {
        Field *fKey = quJogField->fieldByName(QStringLiteral("JogfieldID"));
        // Shared by update and insert. JogID and Fieldname are not set here because only a new row
        // needs them.
        const auto setValues = [this](const TclbxField &item) {
            quJogField->fieldByName(QStringLiteral("DisplayLabel"))->setValue(item.DisplayLabel);
            quJogField->fieldByName(QStringLiteral("Required"))->setValue(item.Required);
            quJogField->fieldByName(QStringLiteral("Datasetname"))->setValue(item.Datasetname);
            quJogField->fieldByName(QStringLiteral("Prefix"))->setValue(item.Prefix.isEmpty() ? QVariant()
                                                                                             : QVariant(item.Prefix));
        };
        for (int row = 0; row < chlbField->count(); ++row) {
            const TclbxField &item = chlbField->fieldAt(row);
            const bool checked = chlbField->isChecked(row);
            // Tick and key decide together: ticked with key 12 updates, ticked with 0 inserts,
            // unticked with 12 deletes, and unticked with 0 does nothing.
            if (checked && item.JogfieldID != 0) {
                const QVariant key = FindJogfieldID(item.FieldName);
                // The key is looked up again; a row that has gone since is passed over without
                // stopping the save.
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
                // Read right after the post, while the new row is still the current one. It is
                // kept aside because a rollback would make the key worthless.
                newKeys.insert(row, fKey->asInteger());
            } else if (item.JogfieldID != 0) {
                QSqlQuery quJogFielddelete(db);
                quJogFielddelete.prepare(QStringLiteral("DELETE FROM AdmjogField WHERE JogfieldID = ?"));
                quJogFielddelete.addBindValue(item.JogfieldID);
                if (!quJogFielddelete.exec())
                    throw DatasetError(quJogFielddelete.lastError().text(),
                                       dialect.errorCode(quJogFielddelete.lastError()));
                // Deleting no row is not an SQL error, so it doesn't throw and the other changes
                // are still committed.
                if (quJogFielddelete.numRowsAffected() == 0)
                    failedDeletes << row;
            }
        }
        // A failed commit takes the same path as a failed statement.
        if (!db.commit())
            throw DatasetError(db.lastError().text(), dialect.errorCode(db.lastError()));
    } catch (const DatasetError &e) {
        // An edit still open is dropped first, then the transaction is undone; the refresh below
        // reloads the dataset, which may still hold rows that were rolled back.
        if (quJogField->isEditing())
            quJogField->cancel();
        db.rollback();
        ReportError(e);
        // The first error has already been shown, so a database error in the refresh is swallowed
        // and the caller still gets false.
        try {
            quJogField->refresh();
        } catch (const DatasetError &) {
        }
        return false;
    }
    // From here on these items count as stored, so a further save updates them instead of
    // inserting them twice.
    for (auto it = newKeys.cbegin(); it != newKeys.cend(); ++it)
        chlbField->fieldAt(it.key()).JogfieldID = it.value();
    for (int row : std::as_const(failedDeletes)) {
        // The stored row is already gone; with 0, a new tick inserts it again instead of looking
        // for the old key.
        chlbField->fieldAt(row).JogfieldID = 0;
        ShowWarningMessage(QStringLiteral("A törlés nem sikerült vagy nem lehetséges!"));
    }
    return true;
}

// The log gets the full message in each case, but for a foreign key error the user sees a plain
// sentence saying that the record can't be deleted.
void TfrmSelectjogmezok::ReportError(const DatasetError &error)
{
    AppendErrorLog(QStringLiteral("Dátum: %1, Hiba: %2").arg(ErrorLogDateTime(), quoted(error.message())));
    if (error.code() == DbError::ForeignKey)
        ShowErrorMessage(QStringLiteral("A rekord nem törölhető!"));
    else
        ShowErrorMessage(error.message());
}

void TfrmSelectjogmezok::ActOkExecute()
{
    // A label still being typed must reach its item first, or SaveFields would store the old one.
    chlbField->commitLabelEditor();
    // After a failed save the window stays open with the ticks as they were.
    if (!SaveFields())
        return;
    finish(IDOK);
}

void TfrmSelectjogmezok::ActCancelExecute()
{
    finish(IDCANCEL);
}

// A modal window ends with its result; without a modal frame the result is not used and the window
// just closes.
void TfrmSelectjogmezok::finish(int result)
{
    if (modalFrameOf(this))
        SetModalResult(result);
    else
        Close();
}

void TfrmSelectjogmezok::keyPressEvent(QKeyEvent *event)
{
    // Escape is handled here only for a window that is not modal; a modal one leaves the key to
    // the base class.
    if (event->key() == Qt::Key_Escape && !modalFrameOf(this)) {
        Close();
        return;
    }
    TfrmDBBase::keyPressEvent(event);
}

// Within this class IDOK is set only after a successful save, so the caller can take it as the
// sign that the rows were written.
int ShowSelectjogfieldDlg(QObject *pOwner, Dataset *dsTable, int n_jog, const QString &npref)
{
    FormPtr<TfrmSelectjogmezok> form(CreateForm<TfrmSelectjogmezok>(pOwner, dsTable, n_jog, npref));
    return form->ShowModal();
}
