/*
 * Maintains the staff register of one staff type, which other windows also use as a picker. The
 * constructor builds the query, the fields, the list sources and the bindings; FormCreate then
 * applies the rights, fills the lists and loads the rows of the form type. The education and job
 * classes live only in the two text lists here: a row stores the position, and both the joined
 * query and the drop-down lists derive the text from it. New rows get their type in
 * quMasterNewRecord, and quMasterBeforePost stops a save that breaks a rule. Login accounts come
 * from qAdmUser, which reopenUsers reads again after the account picker has been open.
 */
#include "common/ui/administration/Dolgozo.h"
#include "common/ui/lists/ListWindowSupport.h"

#include "common/ui/administration/Felhasznalok.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/UserIds.h"
#include "common/ui/output/PrintDS.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_Dolgozo.h"
#include "platform/ui/ObjectTag.h"
#include "common/model/base/NamedDataset.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The education and job classes of the state statistics form 1206.
const QStringList VegzettsegTexts{
    QStringLiteral("Jogtudományi egyetemi végzettségű"), QStringLiteral("Államigazgatási főiskolai végzettségű"),
    QStringLiteral("Szociális felsőfokú végzettségű"), QStringLiteral("Egyéb felsőfokú végzettségű"),
    QStringLiteral("Középiskolai végzettségű")};
// The place in the list is the number stored in KshMunkakor, counted from 1. Reordering or
// inserting a text changes the meaning of the rows already saved; the same holds for
// VegzettsegTexts and KshVegzettsege.
const QStringList MunkakorTexts{
    QStringLiteral("önálló munkakörben kizárólag Szt. szerinti pénzbeli és természetbeni ellátással kapcsolatban "
                   "eljáró ügyintéző"),
    QStringLiteral("önálló munkakörben kizárólag Gyvt. szerinti pénzbeli és természetbeni ellátással kapcsolatban "
                   "eljáró ügyintéző"),
    QStringLiteral("Szt. és/vagy Gyvt. szerinti pénzbeli és természetbeni ellátással osztott munkakörben foglalkozó "
                   "ügyintéző")};

// The literal rows of a value list as a sub-query: "SELECT 1 ID, '...' NEV UNION SELECT 2, '...'".
QString valueList(const QStringList &texts)
{
    QStringList rows;
    for (int i = 0; i < texts.size(); ++i) {
        QString text = texts[i];
        // The texts go into the SQL as literals, so an apostrophe must be doubled or it would end
        // the literal early.
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        // Only the first row names the columns, since a UNION takes its column names from its
        // first SELECT.
        rows << (i == 0 ? QStringLiteral("SELECT 1 ID, '%1' NEV").arg(text)
                        : QStringLiteral("UNION SELECT %1, '%2'").arg(i + 1).arg(text));
    }
    return rows.join(QLatin1Char(' '));
}

// Fills an in-memory list with the numbering valueList uses (the first text is 1), so the
// drop-down and the joined text of the grid agree on each number. The cursor ends on the first
// row.
void fillValueList(Dataset &list, const QStringList &texts, int size)
{
    list.addField(QStringLiteral("ID"), FieldKind::Integer);
    list.addField(QStringLiteral("NEV"), FieldKind::String, size);
    list.createDataSet();
    for (int i = 0; i < texts.size(); ++i)
        TDataModule1::InsClientDataSet(list, {i + 1, texts[i]});
    list.first();
}

// Keys of a phone number: digits, blank, "(", ")", "-", "/" and Backspace.
bool isPhoneKey(const QKeyEvent *key)
{
    // Keys without printable text, such as the arrows or Ctrl+C, must pass, or moving and copying
    // in the box would stop working. Of the printable ones "5" and "/" pass, while "+" and letters
    // do not.
    const QString text = key->text();
    if (text.isEmpty() || key->key() == Qt::Key_Backspace || !text.at(0).isPrint())
        return true;
    const QChar c = text.at(0);
    return c.isDigit() || QStringLiteral(" ()-/").contains(c);
}

const QList<int> AccountGroups{1, 2, 4}; // Rendszergazdák, Adminisztrátorok, Kiemelt felhasználók

} // namespace

bool TfrmDolgozo::IsAccountGroup(int csoportID)
{
    return AccountGroups.contains(csoportID);
}

TfrmDolgozo::TfrmDolgozo(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    createDolgozoDesign();
}

// Builds everything that needs no data. The order matters: the data sources must exist before the
// controls are bound to them, and setupUi must have created the controls by then.
void TfrmDolgozo::createDolgozoDesign()
{
    setWindowTitle(QStringLiteral("Dolgozó adatainak karbantartása"));
    SetTag(1001);

    // The outer joins keep staff whose education or job class is empty or outside the lists; an
    // inner join would drop them from the register. A row with KshVegzettsege 2 gets the second
    // text of VegzettsegTexts as KshVegzettsegeSTR.
    quMaster->setSql(QStringList{
        QStringLiteral("SELECT D.DolgozoID, D.DolgozoNev, D.Telefon, D.EMail, D.Aktiv, D.TipusID, D.UserID,"),
        QStringLiteral(" D.KshVegzettsege, D.KshMunkakor, D.Megjegyzes, D.Oraber, D.TelepulesID, D.UtcaID, D.Hazszam,"),
        QStringLiteral(" D.RogzitoID, D.RogzitesDatuma, V.NEV AS KshVegzettsegeSTR, M.NEV AS KshMunkakorSTR"),
        QStringLiteral("FROM Dolgozo AS D"),
        QStringLiteral(" LEFT OUTER JOIN (%1) V ON V.ID = D.KshVegzettsege").arg(valueList(VegzettsegTexts)),
        QStringLiteral(" LEFT OUTER JOIN (%1) M ON M.ID = D.KshMunkakor").arg(valueList(MunkakorTexts)),
        QStringLiteral("WHERE D.TipusID = :TIPUSID")});
    quMaster->setUpdateTable(QStringLiteral("Dolgozo"), {QStringLiteral("DolgozoID")});
    quMaster->addField(QStringLiteral("DolgozoNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Név"))
        .setRequired(true)
        .setOrigin(QStringLiteral("D.DolgozoNev"));
    quMaster->addField(QStringLiteral("Telefon"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Telefon"))
        .setOrigin(QStringLiteral("D.Telefon"));
    // This text and the next one are hidden in the grid but must stay in the dataset, because
    // listaNyomtat prints them.
    quMaster->addField(QStringLiteral("KshVegzettsegeSTR"), FieldKind::String, 37)
        .setDisplayLabel(QStringLiteral("Legmagasabb iskolai végzettség"))
        .setVisible(false);
    quMaster->addField(QStringLiteral("KshMunkakorSTR"), FieldKind::String, 110)
        .setDisplayLabel(QStringLiteral("Munkakör"))
        .setVisible(false);
    // Returns the new field by reference so that labels and formats can be chained to the call.
    auto hidden = [this](const char *name, FieldKind kind, int size = 0) -> Field & {
        return quMaster->addField(QString::fromLatin1(name), kind, size).setVisible(false);
    };
    hidden("DolgozoID", FieldKind::Integer);
    hidden("EMail", FieldKind::String, 50).setDisplayLabel(QStringLiteral("E-mail"));
    hidden("Aktiv", FieldKind::Boolean).setDisplayLabel(QStringLiteral("Aktív"));
    hidden("TipusID", FieldKind::Integer);
    hidden("UserID", FieldKind::Integer).setDisplayLabel(QStringLiteral("Felhasználó"));
    hidden("KshVegzettsege", FieldKind::Integer).setDisplayLabel(QStringLiteral("Legmagasabb iskolai végzettség"));
    hidden("KshMunkakor", FieldKind::Integer).setDisplayLabel(QStringLiteral("Munkakör"));
    hidden("Megjegyzes", FieldKind::String, 200).setDisplayLabel(QStringLiteral("Megjegyzés"));
    hidden("Oraber", FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Órabér"))
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"));
    // The address fields have no binding below, but quMasterBeforePost needs them to tell people
    // of the same name apart.
    hidden("TelepulesID", FieldKind::Integer);
    hidden("UtcaID", FieldKind::Integer);
    hidden("Hazszam", FieldKind::String, 10);
    hidden("RogzitoID", FieldKind::Integer);
    hidden("RogzitesDatuma", FieldKind::DateTime);
    SetMasterColumnWidth(QStringLiteral("DolgozoNev"), 123);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM Dolgozo WHERE DolgozoID=:DOLGOZOID"));

    qAdmUser = NewNamedDataset(this, TDataModule1::adbOmniraName, "qAdmUser");
    auto *dsAdmUser = new DataSource(qAdmUser, this);
    // The two class lists have no connection: they are filled from the constants in FormCreate,
    // unlike qAdmUser, which reads the database.
    qVegzettseg = new Dataset(this);
    qVegzettseg->setObjectName(QStringLiteral("qVegzettseg"));
    auto *dsVegzettseg = new DataSource(qVegzettseg, this);
    qMunkakor = new Dataset(this);
    qMunkakor->setObjectName(QStringLiteral("qMunkakor"));
    auto *dsMunkakor = new DataSource(qMunkakor, this);

    Ui::TfrmDolgozo::setupUi(pageMaster);

    // Ties a drop-down to two sources: the list supplies the key and the text shown, and the key
    // of the chosen row goes into the given field of the staff row. For lucbUser the user sees Nev
    // while UserID is stored.
    const auto bindLookup = [this](DBLookupComboBox *l, DataSource *list, const QString &keyField,
                                   const QString &listField, const QString &field) {
        l->setListSource(list);
        l->setKeyField(keyField);
        l->setListField(listField);
        l->setDataSource(dsMaster);
        l->setDataField(field);
    };
    edDolgozoNev->setDataSource(dsMaster);
    edDolgozoNev->setDataField(QStringLiteral("DolgozoNev"));
    edTelefon->setDataSource(dsMaster);
    edTelefon->setDataField(QStringLiteral("Telefon"));
    edEMail->setDataSource(dsMaster);
    edEMail->setDataField(QStringLiteral("EMail"));
    cbAktiv->setDataSource(dsMaster);
    cbAktiv->setDataField(QStringLiteral("Aktiv"));
    meMegjegyzes->setDataSource(dsMaster);
    meMegjegyzes->setDataField(QStringLiteral("Megjegyzes"));
    bindLookup(lucbVegzettseg, dsVegzettseg, QStringLiteral("ID"), QStringLiteral("NEV"),
               QStringLiteral("KshVegzettsege"));
    bindLookup(lucbMunkakor, dsMunkakor, QStringLiteral("ID"), QStringLiteral("NEV"), QStringLiteral("KshMunkakor"));
    bindLookup(lucbUser, dsAdmUser, QStringLiteral("UserID"), QStringLiteral("Nev"), QStringLiteral("UserID"));
    ActionList1->addActions({aUser});
    btnUser->setDefaultAction(aUser);
    plMasterClient->setVisible(true);
    plMasterClient->setMinimumHeight(200);

    // An account can be assigned only while the row is being edited; userExecute tests the same
    // again before it opens the picker.
    ActionList1->setOnUpdate(aUser, [this](QAction *a) { a->setEnabled(quMaster->isEditing()); });
    connect(aUser, &QAction::triggered, this, [this] { userExecute(); });

    actListaNyomtat->setText(QStringLiteral("Lista nyomtatáskép..."));
    actListaNyomtat->setToolTip(QStringLiteral("Lista nyomtatáskép megjelenítése"));
    actListaNyomtat->setStatusTip(actListaNyomtat->toolTip());
    popupMaster->addAction(actListaNyomtat);
    connect(actListaNyomtat, &QAction::triggered, this, [this] { listaNyomtat(); });
}

// The base class goes first; the rights, the lists and the type parameter must then be in place
// before RefreshMaster loads the rows.
void TfrmDolgozo::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    // Changing the register needs the staff right, in the picker as well.
    const bool right = CanModify();
    SetCanInsert(right);
    SetCanModify(right);
    SetCanDelete(right);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    pageMaster->setCurrentWidget(TSSzemelyi);
    // The account tab shows only for the service user and for members of the AccountGroups.
    // Without a data module the group can't be looked up, so everyone but the service user goes
    // without the tab.
    const bool accounts = UserID() == ServiceUserID
        || (DataModule1 && IsAccountGroup(DataModule1->GetUserGroup(UserID())));
    pageMaster->setTabVisible(pageMaster->indexOf(TSFelhasznalo), accounts);
    reopenUsers();
    fillValueList(*qVegzettseg, VegzettsegTexts, 50);
    fillValueList(*qMunkakor, MunkakorTexts, 250);
    // The form type selects the staff type, so one class serves as a separate register for each
    // type.
    quMaster->setParam(QStringLiteral("TIPUSID"), FormType());
    RefreshMaster();
    // The statistics classes concern only programs that serve welfare clients; elsewhere the group
    // box is hidden, though its fields stay in the dataset.
    gbKsh->setVisible(programIdentity().ServesWelfareClients());
}

// Reads the accounts that may be linked: visible ones whose validity ends later than the
// database's present time. Nev joins the two names, so full name "Teszt" with login name "teszt1"
// is listed as "Teszt (teszt1)". The dialect supplies concatenation, current time and Hungarian
// ordering, because these differ between database systems.
void TfrmDolgozo::reopenUsers()
{
    const Dialect &d = qAdmUser->dialect();
    qAdmUser->setSql(QStringLiteral("SELECT UserID, %1 AS Nev, FelhNev, TeljesNev FROM AdmUser "
                                    "WHERE Visible=1 AND Ervenyesseg>%2 ORDER BY %3")
                         .arg(d.concat({QStringLiteral("TeljesNev"), QStringLiteral("' ('"), QStringLiteral("FelhNev"),
                                        QStringLiteral("')'")}),
                              d.now(), d.collateHu(QStringLiteral("TeljesNev"))));
    TryDatabase([&] {
        // An open dataset would keep its old rows, so it is closed first to make the query run
        // again.
        qAdmUser->close();
        qAdmUser->open();
    });
    lucbUser->refreshList();
}

// A new staff member starts as active and takes the type of this window; with another type the row
// would not match the window's own query.
void TfrmDolgozo::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
    quMaster->fieldByName(QStringLiteral("TipusID"))->setValue(FormType());
}

// Runs the checks in turn; the first that fails ends the save through Abort. No return follows
// Abort, so the method relies on it to leave at once.
void TfrmDolgozo::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterBeforePost(DataSet);
    const QString email = quMaster->fieldByName(QStringLiteral("EMail"))->asString().trimmed();
    if (!email.isEmpty()
        && (!email.contains(QLatin1Char('@')) || email.contains(QLatin1Char(' '))
            || !email.contains(QLatin1Char('.')))) {
        ShowWarningMessage(QStringLiteral("Hibás az email cím!"));
        pageMaster->setCurrentWidget(TSSzemelyi);
        edEMail->setFocus();
        Abort();
    }
    // The type takes part in the duplicate test of the name.
    quMaster->fieldByName(QStringLiteral("TipusID"))->setValue(FormType());
    Field *key = quMaster->fieldByName(QStringLiteral("DolgozoID"));
    Field *user = quMaster->fieldByName(QStringLiteral("UserID"));
    // One account belongs to at most one staff member. The test is skipped for an empty link,
    // since many staff members may have no account.
    if (!user->isNull() && HasDuplicateValue(QStringLiteral("Dolgozo"), {user}, key, false))
        Abort();
    QList<Field *> nameFields;
    // The name is tested together with the address and the type, so namesakes at different
    // addresses can both be recorded.
    for (const char *name : {"DolgozoNev", "TelepulesID", "UtcaID", "Hazszam", "TipusID"})
        nameFields << quMaster->fieldByName(QString::fromLatin1(name));
    if (HasDuplicateValue(QStringLiteral("Dolgozo"), nameFields, key, false))
        Abort();
    // The hourly wage must lie between 0 and 999999999.
    if (!IsValidRange(quMaster->fieldByName(QStringLiteral("Oraber")), 0, 999999999))
        Abort();
}

// Opens the account picker on the linked account and writes the choice back into the row being
// edited.
void TfrmDolgozo::userExecute()
{
    if (!quMaster->isEditing())
        return;
    QVariant value = quMaster->fieldByName(QStringLiteral("UserID"))->value();
    const int result = ShowFelhasznaloDlg(this, UserID(), value);
    // Read again even after Cancel, because accounts can be added or changed inside the picker; a
    // new one would otherwise be missing from the drop-down.
    reopenUsers();
    // The edit may have ended while the picker was open, and a field can be set only in an editing
    // row, so the state is tested a second time.
    if (result == IDOK && quMaster->isEditing())
        quMaster->fieldByName(QStringLiteral("UserID"))->setValue(value);
}

void TfrmDolgozo::listaNyomtat()
{
    // With no open query or no rows there is nothing to print, and the action ends silently.
    if (!quMaster->isActive() || quMaster->isEmpty())
        return;
    TPrintFieldList fields;
    for (const char *name : {"DolgozoNev", "Telefon", "KshVegzettsegeSTR", "KshMunkakorSTR"})
        fields.append(TPrintField{QString::fromLatin1(name), 0});
    fields.last().Width = 56;
    fields[3].Width = 52;
    fields[1].Width = 80;
    // Only staff type 1 has a title of its own; for other types an empty title is passed.
    PrintDatasetFix(this, fields, quMaster, FormType() == 1 ? QStringLiteral("Dolgozó adatainak listázása") : QString(),
                    false, QPageLayout::Portrait);
}

bool TfrmDolgozo::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the key before the phone box sees it. Other events go on to the base
    // class, whose own filtering must keep working.
    if (watched == edTelefon && event->type() == QEvent::KeyPress && !isPhoneKey(static_cast<QKeyEvent *>(event)))
        return true;
    return TfrmBaseZimra::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

TfrmDolgozo *ShowDolgozoFrm(QObject *pOwner, int nUser, int nType, bool bOneFrm)
{
    return openRegister<TfrmDolgozo>(pOwner, nUser, bOneFrm, nType);
}

int ShowDolgozoDlg(QObject *pOwner, int nUser, int nType, QVariant &Value)
{
    return pickFromRegister<TfrmDolgozo>(pOwner, nUser, Value, QStringLiteral("DolgozoID"), nType);
}
