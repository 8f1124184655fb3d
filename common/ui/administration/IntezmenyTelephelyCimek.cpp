/*
 * Edits the sites of one office in a frame over a work table, and supplies the address lists,
 * bindings and pickers used for it. open() names and creates the work table and opens the lists,
 * so it has to come before refresh() and save(), which hand the table's name to the move routine;
 * close() ends the cycle by dropping the table. A settlement or street reaches the row as a key in
 * one of three ways: chosen in the combo, typed and resolved just before the post, or returned by
 * an installed picker.
 */
#include "common/ui/administration/IntezmenyTelephelyCimek.h"

#include "common/model/administration/OfficeService.h"
#include "common/model/base/DataModule.h"
#include "common/model/lib/CommFunc.h"
#include "database/Routines.h"
#include "platform/data/Dialect.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_IntezmenyTelephelyCimek.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// One picker of each kind serves the whole program, so installing one affects all frames at once.
// An empty std::function tests false, which is how pick() recognises that none is installed.
TAddressPicker g_telepulesPicker;
TAddressPicker g_utcaPicker;

} // namespace

void setTelepulesPicker(TAddressPicker picker)
{
    g_telepulesPicker = std::move(picker);
}
void setUtcaPicker(TAddressPicker picker)
{
    g_utcaPicker = std::move(picker);
}
TAddressPicker telepulesPicker()
{
    return g_telepulesPicker;
}
TAddressPicker utcaPicker()
{
    return g_utcaPicker;
}

// The list belongs to owner and comes back closed and without a connection; connectAddressLists
// must run before it is opened.
Dataset *newTelepulesList(QObject *owner, const char *objectName)
{
    auto *list = new Dataset(owner);
    list->setObjectName(QString::fromLatin1(objectName));
    list->setSql(QStringLiteral(
        "SELECT CT.TelepulesID ,CT.IrSzam ,CT.TelepulesNev FROM CimTelepules as CT ORDER BY CT.TelepulesNev"));
    list->setKeyFields({QStringLiteral("TelepulesID")});
    return list;
}

// No statement is set here, because its text depends on the dialect of the connection;
// connectAddressLists supplies it.
Dataset *newUtcaList(QObject *owner, const char *objectName)
{
    auto *list = new Dataset(owner);
    list->setObjectName(QString::fromLatin1(objectName));
    list->setKeyFields({QStringLiteral("UtcaID")});
    return list;
}

void connectAddressLists(Dataset *telepules, Dataset *utca)
{
    // Without a data module both lists stay unconnected and the street list has no statement.
    if (!DataModule1)
        return;
    telepules->setConnectionName(TDataModule1::adbOmniraName);
    utca->setConnectionName(TDataModule1::adbOmniraName);
    const Dialect &d = Dialect::of(DataModule1->adbOmnira());
    // The outer join keeps streets that have no kind of public place, and the null replacement
    // keeps their names, since joining text with NULL gives NULL in standard SQL. "Fő" with the
    // kind "utca" becomes "Fő utca"; without a kind the name is followed by a bare space.
    utca->setSql(
        QStringLiteral("SELECT CU.UtcaID ,%1 AS UtcaNev FROM CimUtca AS CU LEFT OUTER JOIN CimKozterJellege AS CKJ "
                       "ON CU.JellegID = CKJ.KozJellegID ORDER BY CU.UtcaNev")
            .arg(d.concat({QStringLiteral("CU.KozteruletNev"), QStringLiteral("' '"),
                           d.isnull(QStringLiteral("CKJ.Megnevezes"), QStringLiteral("''"))})));
}

void bindAddressCombo(DBLookupComboBox *combo, DataSource *source, const QString &field, DataSource *list,
                      const QString &listField)
{
    combo->setDataSource(source);
    combo->setDataField(field);
    combo->setListSource(list);
    combo->setKeyField(field);
    combo->setListField(listField);
}

void bindAddressEdit(DBEdit *edit, DataSource *source, const QString &field)
{
    edit->setDataSource(source);
    edit->setDataField(field);
}

void CimVezerlok::bindAddress(DataSource *source, DataSource *telepulesek, DataSource *utcak) const
{
    bindAddressCombo(cbTelepules, source, QStringLiteral("TelepulesID"), telepulesek, QStringLiteral("TelepulesNev"));
    bindAddressCombo(cbUtca, source, QStringLiteral("UtcaID"), utcak, QStringLiteral("UtcaNev"));
    // Only the first pair spells out its type; the element type of the list is deduced from it and
    // the other pairs convert to it.
    for (const auto &[edit, column] : {std::pair<DBEdit *, QString>{edHazszam, QStringLiteral("Hazszam")},
                                       {edEpulet, QStringLiteral("Epulet")},
                                       {edLepcsohaz, QStringLiteral("Lepcsohaz")},
                                       {edEmelet, QStringLiteral("Emelet")},
                                       {edAjto, QStringLiteral("Ajto")}})
        bindAddressEdit(edit, source, column);
    // NoInsert keeps typed text from becoming a list item that has no key behind it. The text
    // stays in the edit line, where TypedChooserText finds it.
    for (QComboBox *combo : {static_cast<QComboBox *>(cbTelepules), static_cast<QComboBox *>(cbUtca)}) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
    // They stay off until dsFrTableStateChange sees the row being edited.
    btnTelepules->setEnabled(false);
    btnUtca->setEnabled(false);
}

std::optional<QString> TypedChooserText(const DBLookupComboBox *combo)
{
    const QString text = combo->currentText().trimmed();
    const int index = combo->currentIndex();
    // With an entry selected the text is compared with that entry: "Fő utca" unchanged gives none,
    // changed to "Új utca" gives "Új utca", and cleared gives an empty text. With no entry
    // selected (-1) an empty box gives none and anything else is returned as typed.
    if (index >= 0 ? combo->itemText(index).trimmed() == text : text.isEmpty())
        return std::nullopt;
    return text;
}

TFrameIntezmenyTelephelyCimek::TFrameIntezmenyTelephelyCimek(QWidget *parent)
    : TframeBase(parent)
{
    setObjectName(QStringLiteral("FrameIntezmenyTelephelyCimek"));
    createDesign();
}

void TFrameIntezmenyTelephelyCimek::createDesign()
{
    // The lists and their data sources are created first, because bindAddress ties the combos to
    // them below.
    quTelepules = newTelepulesList(this, "quTelepules");
    dsTelepules = new DataSource(quTelepules, this);
    quUtca = newUtcaList(this, "quUtca");
    dsUtca = new DataSource(quUtca, this);

    // This object only carries pointers during setup. The widgets are children of plFrPanel1 and
    // outlive it, so the copied members stay valid.
    Ui::TFrameIntezmenyTelephelyCimek ui;
    ui.setupUi(plFrPanel1);
    cimVezerlok(ui);
    edAzonositoSzam = ui.edAzonositoSzam;
    edTel = ui.edTel;
    edFax = ui.edFax;
    edEmail = ui.edEmail;
    edWeb = ui.edWeb;
    bindAddress(dsFrTable, dsTelepules, dsUtca);
    for (const auto &[edit, column] : {std::pair<DBEdit *, QString>{edAzonositoSzam, QStringLiteral("AzonositoSzam")},
                                       {edTel, QStringLiteral("Tel")},
                                       {edFax, QStringLiteral("Fax")},
                                       {edEmail, QStringLiteral("Email")},
                                       {edWeb, QStringLiteral("Web")}})
        bindAddressEdit(edit, dsFrTable, column);
    connect(btnTelepules, &QPushButton::clicked, this, [this] { pick(true); });
    connect(btnUtca, &QPushButton::clicked, this, [this] { pick(false); });
}

void TFrameIntezmenyTelephelyCimek::declareFields()
{
    // The fields are declared once; a second open() on the same frame would otherwise add them all
    // again.
    if (tbFrTable->fieldCount() > 0)
        return;
    auto hidden = [](Field &f) { f.setVisible(false); };
    hidden(tbFrTable->addField(QStringLiteral("ID"), FieldKind::Integer).setAutoIncrement(true));
    // The row holds keys, which stay hidden. The postcode and the two names shown in the grid are
    // lookup fields that find their text in the lists through these keys.
    tbFrTable->addField(QStringLiteral("TelepulesID"), FieldKind::Integer)
        .setRequired(true)
        .setDisplayLabel(QStringLiteral("Település neve"))
        .setVisible(false);
    tbFrTable->addField(QStringLiteral("UtcaID"), FieldKind::Integer)
        .setRequired(true)
        .setDisplayLabel(QStringLiteral("Közterület neve"))
        .setVisible(false);
    tbFrTable
        ->addLookupField(QStringLiteral("IrSzam"), FieldKind::String, quTelepules, QStringLiteral("TelepulesID"),
                         QStringLiteral("TelepulesID"), QStringLiteral("IrSzam"), 10)
        .setDisplayLabel(QStringLiteral("Irszám"));
    tbFrTable
        ->addLookupField(QStringLiteral("TelepulesNev"), FieldKind::String, quTelepules, QStringLiteral("TelepulesID"),
                         QStringLiteral("TelepulesID"), QStringLiteral("TelepulesNev"), 250)
        .setDisplayLabel(QStringLiteral("Településnév"))
        .setDisplayWidth(113);
    tbFrTable
        ->addLookupField(QStringLiteral("UtcaNev"), FieldKind::String, quUtca, QStringLiteral("UtcaID"),
                         QStringLiteral("UtcaID"), QStringLiteral("UtcaNev"), 200)
        .setDisplayLabel(QStringLiteral("Közterület neve"))
        .setDisplayWidth(152);
    tbFrTable->addField(QStringLiteral("Hazszam"), FieldKind::String, 20)
        .setRequired(true)
        .setDisplayLabel(QStringLiteral("Házszám"));
    for (const char *name : {"Epulet", "Lepcsohaz", "Emelet", "Ajto"})
        hidden(tbFrTable->addField(QString::fromLatin1(name), FieldKind::String, 10));
    hidden(tbFrTable->addField(QStringLiteral("IntezmenyID"), FieldKind::Integer));
    hidden(tbFrTable->addField(QStringLiteral("AzonositoSzam"), FieldKind::String, 20)
               .setDisplayLabel(QStringLiteral("Azonosító szám")));
    hidden(tbFrTable->addField(QStringLiteral("Tel"), FieldKind::String, 30));
    hidden(tbFrTable->addField(QStringLiteral("Fax"), FieldKind::String, 30));
    hidden(tbFrTable->addField(QStringLiteral("Email"), FieldKind::String, 150));
    hidden(tbFrTable->addField(QStringLiteral("Web"), FieldKind::String, 150));
}

// The lists are connected and opened before the base frame opens, so the lookup fields have rows
// to search as soon as the sites are shown.
void TFrameIntezmenyTelephelyCimek::open(QWidget *caller, Dataset *master, int user)
{
    m_caller = caller;
    if (DataModule1)
        tbFrTable->setConnectionName(TDataModule1::adbOmniraName);
    connectAddressLists(quTelepules, quUtca);
    declareFields();
    SetTableName(QStringLiteral("#CSSIntezmenyTelephelyCimek"));
    CreateTable(nullptr);
    quTelepules->open();
    quUtca->open();
    TframeBase::Open(user, master);
}

TMoveProcedure TFrameIntezmenyTelephelyCimek::move(const QVariant &intezmenyID) const
{
    TMoveProcedure sp;
    // The table name and the office key are captured by value, because the procedure runs after
    // this method has returned. It keeps the name as it is now, so open() must have set it
    // already.
    sp.Procedure = [table = TableName(), intezmenyID](const QSqlDatabase &db, int muvelet) {
        return IntezmenyTelephelyMozgatas(db, table, intezmenyID, muvelet);
    };
    return sp;
}

int TFrameIntezmenyTelephelyCimek::refresh(const QVariant &intezmenyID)
{
    TMoveProcedure sp = move(intezmenyID);
    // The number is the routine's operation: 1 fills the work table here, and save() passes 2 to
    // write it back.
    return RefreshTable(sp, 1, true);
}

int TFrameIntezmenyTelephelyCimek::save(const QVariant &intezmenyID)
{
    TMoveProcedure sp = move(intezmenyID);
    return RefreshTable(sp, 2, true);
}

void TFrameIntezmenyTelephelyCimek::close()
{
    // The frame lets go of the work table before the table is dropped.
    Close();
    // An empty name means open() never named a table, and without an open connection there is
    // nowhere to run the routine.
    if (TableName().isEmpty() || !DataModule1 || !DataModule1->adbOmnira().isOpen())
        return;
    suspendPendingReads(TDataModule1::adbOmniraName);
    // The outcome of the drop is not looked at, so closing goes on whatever it returns.
    move(-666).Run(DataModule1->adbOmnira(), 3);
}

void TFrameIntezmenyTelephelyCimek::tbFrTableBeforePost(Dataset &DataSet)
{
    // Until the settlement register has its window, a site's settlement and street may be typed:
    // found in the register or added to it.
    if (tbFrTable->isEditing()) {
        // Both texts are read before any key is set, so neither box can have been changed by the
        // updates below.
        const std::optional<QString> telepules = TypedChooserText(cbTelepules);
        const std::optional<QString> utca = TypedChooserText(cbUtca);
        Field *telepulesID = tbFrTable->fieldByName(QStringLiteral("TelepulesID"));
        Field *utcaID = tbFrTable->fieldByName(QStringLiteral("UtcaID"));
        if (telepules)
            telepulesID->setValue(ResolveTypedTelepules(tbFrTable->database(), QString(), *telepules));
        // The settlement has to be resolved first: the street is looked up under telepulesID,
        // which by now holds the key of a newly typed settlement.
        if (utca)
            utcaID->setValue(ResolveTypedUtca(tbFrTable->database(), telepulesID->value(), *utca));
        // A box that was merely emptied adds nothing to the registers, so the lists are reopened
        // only after real text was typed.
        if ((telepules && !telepules->isEmpty()) || (utca && !utca->isEmpty())) {
            // The lists show what was added.
            for (Dataset *list : {quTelepules, quUtca}) {
                list->close();
                list->open();
            }
        }
    }
    // A site takes its office's key from the master row at post time. An office that has not been
    // saved yet has no key to give, and the user is told to save it first.
    const Field *key = m_dsMaster ? m_dsMaster->findField(QStringLiteral("IntezmenyID")) : nullptr;
    if (key && !key->isNull()) {
        tbFrTable->fieldByName(QStringLiteral("IntezmenyID"))->setValue(key->value());
    } else {
        ShowInformationMessage(QStringLiteral("Kérem előbb mentse el az intézmény fő adatait"));
    }
    TframeBase::tbFrTableBeforePost(DataSet);
}

void TFrameIntezmenyTelephelyCimek::dsFrTableStateChange()
{
    TframeBase::dsFrTableStateChange();
    // pick() writes into the current row, so the buttons work only while that row is being edited.
    const bool editing = tbFrTable->isEditing();
    btnTelepules->setEnabled(editing);
    btnUtca->setEnabled(editing);
}

void TFrameIntezmenyTelephelyCimek::pick(bool telepules)
{
    const TAddressPicker picker = telepules ? g_telepulesPicker : g_utcaPicker;
    if (!picker || !tbFrTable->isEditing())
        return;
    Dataset *list = telepules ? quTelepules : quUtca;
    const QString keyColumn = telepules ? QStringLiteral("TelepulesID") : QStringLiteral("UtcaID");
    // Decides where the picker starts: the key of the row wins over the list's current position.
    // If the row has 7 and the list stands on 3, the picker opens on 7; with no key in the row it
    // opens on 3, and with an empty list on none.
    QVariant key = list->isActive() && !list->isEmpty() ? list->fieldByName(keyColumn)->value() : QVariant();
    if (const Field *f = tbFrTable->findField(keyColumn); f && !f->isNull())
        key = f->value();
    // The picker returns its choice through key. On false the row and the list are left as they
    // were.
    if (!picker(window(), m_nUserID, keyColumn, key))
        return;
    // The list is read again before the key is set, so an entry added in the picker's window can
    // already be found when the row looks up its name.
    list->close();
    list->open();
    tbFrTable->fieldByName(keyColumn)->setValue(key);
}
