/*
 * Edits the site addresses of an office in a work table and copies them to and from the permanent
 * table. open() prepares the lists, fields and work table, refresh() fills it, save() writes it
 * back and close() drops it. The last three go through one routine, told apart by an operation
 * number, so registerIntezmenyRoutines must have run before them. The free functions build the
 * address lists and controls, and two process-wide callbacks supply the dialogs that pick() opens.
 */
#include "common/administration/IntezmenyTelephelyCimek.h"

#include "common/base/DataModule.h"
#include "common/lib/CommFunc.h"
#include "database/Routines.h"
#include "platform/data/Dialect.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Both pickers start empty and are shared by every frame in the process. pick() does nothing while
// the one it needs is unset.
TAddressPicker g_telepulesPicker;
TAddressPicker g_utcaPicker;

const QString SitesTable = QStringLiteral("CSSIntezmenyTelephelyCimek");
// The same list serves both copy directions, so a column added here must exist in both tables. ID
// is left out and is not carried over. IntezmenyID is left out because the write back supplies its
// own value.
const QString SiteColumns = QStringLiteral("TelepulesID, UtcaID, Hazszam, Epulet, Lepcsohaz, Emelet, Ajto, "
                                           "AzonositoSzam, Tel, Fax, Email, Web");

// Only a work table of this program may be named: the routine writes the name into SQL text.
bool isWorkTableName(const QString &name)
{
    // "temp_sites_12" passes, while "CSSIntezmenyTelephelyCimek" and a bare "temp_" do not. The
    // pattern is static, so it is built once.
    static const QRegularExpression pattern(QStringLiteral("^temp_[A-Za-z0-9_]{1,100}$"));
    return pattern.match(name).hasMatch();
}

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

// The list comes back closed and without a connection, which connectAddressLists sets. IrSzam is
// selected because the grid's postcode column looks it up here.
Dataset *newTelepulesList(QObject *owner, const char *objectName)
{
    auto *list = new Dataset(owner);
    list->setObjectName(QString::fromLatin1(objectName));
    list->setSql(QStringLiteral(
        "SELECT CT.TelepulesID ,CT.IrSzam ,CT.TelepulesNev FROM CimTelepules as CT ORDER BY CT.TelepulesNev"));
    list->setKeyFields({QStringLiteral("TelepulesID")});
    return list;
}

// No SQL is set yet, because the street query depends on the dialect of the connected database.
// connectAddressLists adds it.
Dataset *newUtcaList(QObject *owner, const char *objectName)
{
    auto *list = new Dataset(owner);
    list->setObjectName(QString::fromLatin1(objectName));
    list->setKeyFields({QStringLiteral("UtcaID")});
    return list;
}

// Has to run before the lists are opened. Without a data module both stay as they are, and the
// street list then has no query.
void connectAddressLists(Dataset *telepules, Dataset *utca)
{
    if (!DataModule1)
        return;
    telepules->setConnectionName(TDataModule1::adbOmniraName);
    utca->setConnectionName(TDataModule1::adbOmniraName);
    const Dialect &d = Dialect::of(DataModule1->adbOmnira());
    // A street may have no matching type row, and in standard SQL joining text with NULL gives
    // NULL. The empty string in its place keeps the name: "Kossuth" with "utca" gives "Kossuth
    // utca", and without a type "Kossuth" and a trailing space.
    utca->setSql(
        QStringLiteral("SELECT CU.UtcaID ,%1 AS UtcaNev FROM CimUtca AS CU LEFT OUTER JOIN CimKozterJellege AS CKJ "
                       "ON CU.JellegID = CKJ.KozJellegID ORDER BY CU.UtcaNev")
            .arg(d.concat({QStringLiteral("CU.KozteruletNev"), QStringLiteral("' '"),
                           d.isnull(QStringLiteral("CKJ.Megnevezes"), QStringLiteral("''"))})));
}

// field names both the edited column and the key column of the list, so the two must be called the
// same, as TelepulesID and UtcaID are.
DBLookupComboBox *newAddressCombo(QWidget *parent, const char *objectName, DataSource *source, const QString &field,
                                  DataSource *list, const QString &listField)
{
    auto *combo = new DBLookupComboBox(parent);
    combo->setObjectName(QString::fromLatin1(objectName));
    combo->setDataSource(source);
    combo->setDataField(field);
    combo->setListSource(list);
    combo->setKeyField(field);
    combo->setListField(listField);
    return combo;
}

QPushButton *newPickerButton(QWidget *parent, const char *objectName)
{
    auto *button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

DBEdit *newAddressEdit(QWidget *parent, const char *objectName, DataSource *source, const QString &field)
{
    auto *edit = new DBEdit(parent);
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setDataSource(source);
    edit->setDataField(field);
    return edit;
}

// The form must already be installed on a widget, since the label takes that widget as its parent.
// Without a button the control fills the row. With one, the control takes the spare width and the
// button keeps its own, and the label's buddy is still the control.
void addAddressRow(QFormLayout *form, const QString &caption, QWidget *control, QWidget *button)
{
    auto *label = new QLabel(caption, form->parentWidget());
    label->setBuddy(control);
    if (!button) {
        form->addRow(label, control);
        return;
    }
    auto *line = new QHBoxLayout;
    line->addWidget(control, 1);
    line->addWidget(button);
    form->addRow(label, line);
}

// The five pointers are references to the caller's members. Each is assigned inside the argument
// list, and the value of that assignment is the control handed to addAddressRow.
void addHouseRows(QFormLayout *form, DataSource *source, DBEdit *&hazszam, DBEdit *&epulet, DBEdit *&lepcsohaz,
                  DBEdit *&emelet, DBEdit *&ajto)
{
    QWidget *page = form->parentWidget();
    addAddressRow(form, QStringLiteral("Házszám:"),
                  hazszam = newAddressEdit(page, "edHazszam", source, QStringLiteral("Hazszam")));
    addAddressRow(form, QStringLiteral("Épület:"),
                  epulet = newAddressEdit(page, "edEpulet", source, QStringLiteral("Epulet")));
    addAddressRow(form, QStringLiteral("Lph.:"),
                  lepcsohaz = newAddressEdit(page, "edLepcsohaz", source, QStringLiteral("Lepcsohaz")));
    lepcsohaz->setToolTip(QStringLiteral("Lépcsőház"));
    addAddressRow(form, QStringLiteral("Em.:"),
                  emelet = newAddressEdit(page, "edEmelet", source, QStringLiteral("Emelet")));
    addAddressRow(form, QStringLiteral("Ajtó:"), ajto = newAddressEdit(page, "edAjto", source, QStringLiteral("Ajto")));
}

// Registers the handler under the name that move() puts in its call. It returns 0 when done, 1 for
// a refused table name, 2 for a write back without an office and 3 for an unknown operation.
void registerIntezmenyRoutines()
{
    // @table: the work table; @IntezmenyID: the office; @muvelet: 1 fill, 2 write back, 3 drop.
    RoutineRegistry::instance().add(SpIntezmenyTelephelyMoveName, [](RoutineCall &c) {
        const QString table = c.param(QStringLiteral("table")).toString();
        // Tested before the operation is chosen, so it covers the fill, the write back and the
        // drop alike.
        if (!isWorkTableName(table))
            return 1;
        const QVariant id = c.param(QStringLiteral("IntezmenyID"));
        switch (c.param(QStringLiteral("muvelet")).toInt()) {
        case 1:
            // Emptied first, so filling twice does not double the rows.
            c.exec(QStringLiteral("DELETE FROM %1").arg(table));
            // A null office matches nothing in "IntezmenyID = ?", so the work table of a new
            // office starts empty.
            c.exec(
                QStringLiteral("INSERT INTO %1 (IntezmenyID, %2) SELECT IntezmenyID, %2 FROM %3 WHERE IntezmenyID = ? "
                               "ORDER BY ID")
                    .arg(table, SiteColumns, SitesTable),
                {id});
            return 0;
        case 2:
            // Has to come before the DELETE. With a null key the INSERT would store rows that
            // belong to no office.
            if (id.isNull())
                return 2;
            // The write back replaces the whole set. If three sites were loaded, one removed and
            // two added, the three stored rows go and four are inserted. An empty work table
            // therefore removes every site of the office.
            c.exec(QStringLiteral("DELETE FROM %1 WHERE IntezmenyID = ?").arg(SitesTable), {id});
            // Rows entered before the office had a key belong to it as well.
            c.exec(QStringLiteral("INSERT INTO %1 (IntezmenyID, %2) SELECT ?, %2 FROM %3 ORDER BY ID")
                       .arg(SitesTable, SiteColumns, table),
                   {id});
            return 0;
        // The office plays no part here, and IF EXISTS lets the drop be repeated.
        case 3: c.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table)); return 0;
        default: return 3;
        }
    });
}

TFrameIntezmenyTelephelyCimek::TFrameIntezmenyTelephelyCimek(QWidget *parent)
    : TframeBase(parent)
{
    setObjectName(QStringLiteral("FrameIntezmenyTelephelyCimek"));
    createDesign();
}

// The data sources of the lists must exist before the combos that take them. The column names
// bound to the controls have to match those in declareFields.
void TFrameIntezmenyTelephelyCimek::createDesign()
{
    quTelepules = newTelepulesList(this, "quTelepules");
    dsTelepules = new DataSource(quTelepules, this);
    quUtca = newUtcaList(this, "quUtca");
    dsUtca = new DataSource(quUtca, this);

    auto *form = new QFormLayout(plFrPanel1);
    auto edit = [this](const char *name, const QString &field) {
        return newAddressEdit(plFrPanel1, name, dsFrTable, field);
    };
    cbTelepules = newAddressCombo(plFrPanel1, "cbTelepules", dsFrTable, QStringLiteral("TelepulesID"), dsTelepules,
                                  QStringLiteral("TelepulesNev"));
    btnTelepules = newPickerButton(plFrPanel1, "btnTelepules");
    cbUtca = newAddressCombo(plFrPanel1, "cbUtca", dsFrTable, QStringLiteral("UtcaID"), dsUtca,
                             QStringLiteral("UtcaNev"));
    btnUtca = newPickerButton(plFrPanel1, "btnUtca");
    addAddressRow(form, QStringLiteral("Település neve:"), cbTelepules, btnTelepules);
    addAddressRow(form, QStringLiteral("Közterület neve:"), cbUtca, btnUtca);
    addHouseRows(form, dsFrTable, edHazszam, edEpulet, edLepcsohaz, edEmelet, edAjto);
    addAddressRow(form, QStringLiteral("Azonosító szám"),
                  edAzonositoSzam = edit("edAzonositoSzam", QStringLiteral("AzonositoSzam")));
    addAddressRow(form, QStringLiteral("Telefon"), edTel = edit("edTel", QStringLiteral("Tel")));
    addAddressRow(form, QStringLiteral("Fax"), edFax = edit("edFax", QStringLiteral("Fax")));
    addAddressRow(form, QStringLiteral("Email"), edEmail = edit("edEmail", QStringLiteral("Email")));
    addAddressRow(form, QStringLiteral("Honlap"), edWeb = edit("edWeb", QStringLiteral("Web")));
    // With the frame as context object, Qt ends these connections when it is destroyed.
    connect(btnTelepules, &QPushButton::clicked, this, [this] { pick(true); });
    connect(btnUtca, &QPushButton::clicked, this, [this] { pick(false); });
    // There is no row in edit yet. dsFrTableStateChange turns the buttons on later.
    btnTelepules->setEnabled(false);
    btnUtca->setEnabled(false);
}

void TFrameIntezmenyTelephelyCimek::declareFields()
{
    // The fields survive a close, so a second open() must not add them again.
    if (tbFrTable->fieldCount() > 0)
        return;
    auto hidden = [](Field &f) { f.setVisible(false); };
    hidden(tbFrTable->addField(QStringLiteral("ID"), FieldKind::Integer).setAutoIncrement(true));
    // The two key columns are required but hidden, since the lookup fields below show the names
    // that belong to them.
    tbFrTable->addField(QStringLiteral("TelepulesID"), FieldKind::Integer)
        .setRequired(true)
        .setDisplayLabel(QStringLiteral("Település neve"))
        .setVisible(false);
    tbFrTable->addField(QStringLiteral("UtcaID"), FieldKind::Integer)
        .setRequired(true)
        .setDisplayLabel(QStringLiteral("Közterület neve"))
        .setVisible(false);
    // Finds the row of quTelepules with this row's TelepulesID and shows its IrSzam. With
    // TelepulesID 5, the postcode of settlement 5 appears. The next two fields work the same way.
    tbFrTable
        ->addLookupField(QStringLiteral("IrSzam"), FieldKind::String, quTelepules, QStringLiteral("TelepulesID"),
                         QStringLiteral("TelepulesID"), QStringLiteral("IrSzam"), 10)
        .setDisplayLabel(QStringLiteral("Irszám"));
    tbFrTable
        ->addLookupField(QStringLiteral("TelepulesNev"), FieldKind::String, quTelepules, QStringLiteral("TelepulesID"),
                         QStringLiteral("TelepulesID"), QStringLiteral("TelepulesNev"), 250)
        .setDisplayLabel(QStringLiteral("Településnév"))
        .setDisplayWidth(113);
    // UtcaNev is the alias given in the query of connectAddressLists, so rename both together.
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
    // Not typed by the user: tbFrTableBeforePost copies it from the master record.
    hidden(tbFrTable->addField(QStringLiteral("IntezmenyID"), FieldKind::Integer));
    hidden(tbFrTable->addField(QStringLiteral("AzonositoSzam"), FieldKind::String, 20)
               .setDisplayLabel(QStringLiteral("Azonosító szám")));
    hidden(tbFrTable->addField(QStringLiteral("Tel"), FieldKind::String, 30));
    hidden(tbFrTable->addField(QStringLiteral("Fax"), FieldKind::String, 30));
    hidden(tbFrTable->addField(QStringLiteral("Email"), FieldKind::String, 150));
    hidden(tbFrTable->addField(QStringLiteral("Web"), FieldKind::String, 150));
}

void TFrameIntezmenyTelephelyCimek::open(QWidget *caller, Dataset *master, int user)
{
    m_caller = caller;
    if (DataModule1)
        tbFrTable->setConnectionName(TDataModule1::adbOmniraName);
    connectAddressLists(quTelepules, quUtca);
    declareFields();
    SetTableName(QStringLiteral("#CSSIntezmenyTelephelyCimek"));
    CreateTable(nullptr);
    // Both lists are opened before the base class opens the frame, because the lookup columns take
    // their text from them.
    quTelepules->open();
    quUtca->open();
    TframeBase::Open(user, master);
}

// Describes the call but not the operation: StateParam only names the parameter that carries it.
// TableName() is read on each call, so open() must have set it first.
TMoveProcedure TFrameIntezmenyTelephelyCimek::move(const QVariant &intezmenyID) const
{
    TMoveProcedure sp;
    sp.ProcedureName = SpIntezmenyTelephelyMoveName;
    sp.Parameters.insert(QStringLiteral("table"), TableName());
    sp.Parameters.insert(QStringLiteral("IntezmenyID"), intezmenyID);
    sp.StateParam = QStringLiteral("muvelet");
    return sp;
}

int TFrameIntezmenyTelephelyCimek::refresh(const QVariant &intezmenyID)
{
    TMoveProcedure sp = move(intezmenyID);
    return RefreshTable(sp, 1, true);
}

// Operation 2 needs a real key. With a null one the routine stops with code 2 and leaves the
// stored sites alone.
int TFrameIntezmenyTelephelyCimek::save(const QVariant &intezmenyID)
{
    TMoveProcedure sp = move(intezmenyID);
    return RefreshTable(sp, 2, true);
}

void TFrameIntezmenyTelephelyCimek::close()
{
    // The frame is closed first, so it no longer uses the table when that is dropped. With no
    // table name or no open database there is nothing to drop.
    Close();
    if (TableName().isEmpty() || !DataModule1 || !DataModule1->adbOmnira().isOpen())
        return;
    // The id has no effect, since the drop uses only the table name.
    TMoveProcedure sp = move(-666);
    sp.Parameters.insert(sp.StateParam, 3);
    suspendPendingReads(TDataModule1::adbOmniraName);
    RoutineRegistry::instance().call(DataModule1->adbOmnira(), sp.ProcedureName, sp.Parameters);
}

void TFrameIntezmenyTelephelyCimek::tbFrTableBeforePost(Dataset &DataSet)
{
    const Field *key = m_dsMaster ? m_dsMaster->findField(QStringLiteral("IntezmenyID")) : nullptr;
    // A master that is missing, lacks the column or has a null key leads to the message, but the
    // post still goes on to the base class. The row then has no office until save(), which stamps
    // the given key on every row it writes back.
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
    // The same condition guards pick(), so the buttons are enabled only when a choice can be
    // stored.
    const bool editing = tbFrTable->isEditing();
    btnTelepules->setEnabled(editing);
    btnUtca->setEnabled(editing);
}

void TFrameIntezmenyTelephelyCimek::pick(bool telepules)
{
    // A local copy, so replacing the global while the dialog is up does not disturb the call.
    const TAddressPicker picker = telepules ? g_telepulesPicker : g_utcaPicker;
    if (!picker || !tbFrTable->isEditing())
        return;
    Dataset *list = telepules ? quTelepules : quUtca;
    const QString keyColumn = telepules ? QStringLiteral("TelepulesID") : QStringLiteral("UtcaID");
    // The starting value is the list's current row, but a value already in the edited record wins.
    // With the list on 12 and the record holding 7, the picker gets 7; with an empty record it
    // gets 12. If the list is closed or empty too, it gets a null value.
    QVariant key = list->isActive() && !list->isEmpty() ? list->fieldByName(keyColumn)->value() : QVariant();
    if (const Field *f = tbFrTable->findField(keyColumn); f && !f->isNull())
        key = f->value();
    // A false result leaves the record and the list as they were.
    if (!picker(window(), m_nUserID, keyColumn, key))
        return;
    // Read again before the key is stored, so an entry added in the picker can be found by the
    // combo and the lookup columns.
    list->close();
    list->open();
    tbFrTable->fieldByName(keyColumn)->setValue(key);
}
