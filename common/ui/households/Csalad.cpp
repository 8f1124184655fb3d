/*
 * Shows family memberships in an upper list and the members of the selected family in a lower one,
 * with an editing page for each. Both lists write the same table, so a change in one can alter the
 * other, and the upper list is read again after member posts, deletes and take-overs. The base
 * class drives editing through the List... hooks, which fill defaults, keep dependent fields in
 * step, refuse a person who is already a member and create the family of a new upper row. Deleting
 * and taking members over from the household go directly to CsaladService.
 */
#include "common/ui/households/Csalad.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/NamedDataset.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/households/CsaladService.h"
#include "common/model/households/HaztartasService.h"
#include "common/model/households/HaztartasWizardService.h"
#include "common/ui/lists/ListPane.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "common/ui/clients/Ugyfel.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_Csalad.h"
#include "ui_CsaladTag.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace cs = CsaladService;

namespace {

const QString MarTagUzenet = QStringLiteral("Ez az ügyfél már tagja a családnak. ");

// The lower grid: members who do not live with the family in silver.
void csaladTagSzin(const Dataset *ds, int row, QStyleOptionViewItem &opt)
{
    // The delegate paints any row, so the value is read by row number and not from the current
    // record. A missing field or a null value keeps the normal colour.
    if (const Field *f = ds ? ds->findField(QStringLiteral("CsaladdalEgyuttEl")) : nullptr) {
        const QVariant v = f->valueAt(row);
        if (!v.isNull() && !v.toBool())
            opt.palette.setColor(QPalette::Text, QColor(192, 192, 192));
    }
}

// Covers both the invalid variant that masterValue() gives without a row and a null field value.
bool csaladUres(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

} // namespace

// When set, it replaces the person dialog in pickUgyfel(). It is static, so it holds for every
// window of this class.
TfrmCsalad::UgyfelValasztoFn TfrmCsalad::UgyfelValaszto;

TfrmCsalad::TfrmCsalad(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimra(AOwner, nUser, nType, nFormStyle)
{
    createCsaladDesign();
}

// Builds the window on what the base class has already made: the two queries, their data sources
// and the empty pages. The fields come first, then the lookup lists, then the controls bound to
// both, and last the actions that use those controls.
void TfrmCsalad::createCsaladDesign()
{
    setObjectName(QStringLiteral("frmCsalad"));
    setWindowTitle(QStringLiteral("Család"));
    const QSqlDatabase db = TDataModule1::programConnection();
    // The same name expression is the origin of the Nev column in both lists.
    const QString nev = HaztartasService::NevSql(db, QStringLiteral("U"));

    // --- the upper list: the memberships ---
    quMaster->setSql(cs::MasterSql(db));
    // The membership row; a new one gets a new family first, in the save's transaction.
    quMaster->setUpdateTable(QStringLiteral("SzeCsaladTag"), {QStringLiteral("ID")});
    quMaster->addField(QStringLiteral("CsaladID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Azonosító"))
        .setOrigin(QStringLiteral("CT.CsaladID"));
    quMaster->addField(QStringLiteral("Titulus"), FieldKind::String, 20)
        .setDisplayLabel(QStringLiteral("Titulus"))
        .setOrigin(QStringLiteral("Ti.MEGNEVEZES"));
    quMaster->addField(QStringLiteral("Nev"), FieldKind::String, 101)
        .setDisplayLabel(QStringLiteral("Személy neve"))
        .setOrigin(nev);
    quMaster->addField(QStringLiteral("szulido"), FieldKind::Date)
        .setDisplayLabel(QStringLiteral("Születési idő"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"))
        .setOrigin(QStringLiteral("U.szulido"));
    quMaster->addField(QStringLiteral("anyjaneve"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Anyja neve"))
        .setOrigin(QStringLiteral("U.anyjaneve"));
    // Adds a field that is no grid column but is needed by the edit controls or the save. It
    // returns the field, so more settings can be chained.
    const auto hidden = [this](Dataset *ds, const char *name, FieldKind kind, int size = 0) -> Field & {
        return ds->addField(QString::fromLatin1(name), kind, size).setVisible(false);
    };
    hidden(quMaster, "ID", FieldKind::Integer).setDisplayLabel(QStringLiteral("Azonosító"));
    hidden(quMaster, "UgyfelID", FieldKind::Integer).setDisplayLabel(QStringLiteral("Személy neve")).setRequired(true);
    hidden(quMaster, "RokoniAgID", FieldKind::Integer).setDisplayLabel(QStringLiteral("Rokoni ág")).setRequired(true);
    hidden(quMaster, "TagsagKezdete", FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Családtagság kezdete"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"));
    hidden(quMaster, "TagsagVege", FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Családtagság vége"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"));
    hidden(quMaster, "CsaladdalEgyuttEl", FieldKind::Boolean).setDisplayLabel(QStringLiteral("Családdal együtt él"));
    hidden(quMaster, "SzulokKapcsolata", FieldKind::Integer);
    // Required here, where the user picks it; in the lower list the value is copied from the upper
    // row and the field is not marked required.
    hidden(quMaster, "CsaladiOsszetetelID", FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Családi összetétel"))
        .setRequired(true);
    hidden(quMaster, "GyermekekSzama", FieldKind::Integer);
    hidden(quMaster, "szulhely", FieldKind::Integer).setReadOnly(true);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM SzeCsaladTag WHERE CsaladID = :CsaladID"));

    // --- the lower list: the family's members ---
    quDetail->setSql(cs::DetailSql(db));
    quDetail->setUpdateTable(QStringLiteral("SzeCsaladTag"), {QStringLiteral("ID")});
    // Not entered by the user: ListNewRecord() copies it from the upper row, and being required it
    // stops a member from being saved without a family.
    quDetail->addField(QStringLiteral("CsaladID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Azonosító"))
        .setOrigin(QStringLiteral("CT.CsaladID"))
        .setRequired(true);
    quDetail->addField(QStringLiteral("Titulus"), FieldKind::String, 20)
        .setDisplayLabel(QStringLiteral("Titulus"))
        .setOrigin(QStringLiteral("Ti.MEGNEVEZES"));
    quDetail->addField(QStringLiteral("Nev"), FieldKind::String, 101)
        .setDisplayLabel(QStringLiteral("Személy neve"))
        .setOrigin(nev);
    quDetail->addField(QStringLiteral("RokoniAg"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Rokoni ág"))
        .setOrigin(cs::RokoniAgSzovegSql(db));
    quDetail->addField(QStringLiteral("szulido"), FieldKind::Date)
        .setDisplayLabel(QStringLiteral("Születési idő"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"))
        .setOrigin(QStringLiteral("U.szulido"));
    quDetail->addField(QStringLiteral("SzuletesiHely"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Születési hely"))
        .setOrigin(QStringLiteral("SzH.TelepulesNev"));
    hidden(quDetail, "ID", FieldKind::Integer);
    hidden(quDetail, "UgyfelID", FieldKind::Integer).setDisplayLabel(QStringLiteral("Személy neve")).setRequired(true);
    hidden(quDetail, "RokoniAgID", FieldKind::Integer).setDisplayLabel(QStringLiteral("Rokoni ág")).setRequired(true);
    hidden(quDetail, "TagsagKezdete", FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Családtagság kezdete"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"));
    hidden(quDetail, "TagsagVege", FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Családtagság vége"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"));
    hidden(quDetail, "CsaladdalEgyuttEl", FieldKind::Boolean).setDisplayLabel(QStringLiteral("Családdal együtt él"));
    hidden(quDetail, "SzulokKapcsolata", FieldKind::Integer);
    hidden(quDetail, "CsaladiOsszetetelID", FieldKind::Integer);
    hidden(quDetail, "GyermekekSzama", FieldKind::Integer);
    quDetailDelete->setSql(
        QStringLiteral("DELETE FROM SzeCsaladTag WHERE CsaladID = :CsaladID AND UgyfelID = :UgyfelID"));

    // --- lists ---
    const auto list = [this](const char *name, const QString &sql) {
        return NewNamedDataset(this, TDataModule1::adbOmniraName, name, sql);
    };
    // The roles depend on the program type, which FormCreate() reads later, so this first SQL is
    // made with an empty id list and replaced there.
    qRokoniAg = list("qRokoniAg", cs::SzerepkorSql({}));
    qCsaladiOsszetetel = list("qCsaladiOsszetetel",
                              HaztartasWizardService::CsaladiOsszetetelSql(TDataModule1::programConnection()));
    qUgyfel = list("qUgyfel", QString());
    HaztartasService::SetupUgyfelLista(*qUgyfel);
    auto *dsRokoniAg = new DataSource(qRokoniAg, this);
    auto *dsCsaladiOsszetetel = new DataSource(qCsaladiOsszetetel, this);
    auto *dsUgyfel = new DataSource(qUgyfel, this);

    // --- the family page ---
    Ui::TfrmCsalad m;
    // The Ui object is local and only creates the widgets. They belong to the page, and the
    // pointers the window needs later are copied into members before it goes out of scope.
    m.setupUi(pageMaster);
    tsCsaladAdatok = m.tsCsaladAdatok;
    lblUgyfel = m.lblUgyfel;
    lblRokoniAg = m.lblRokoniAg;
    lblTagsagKezdete = m.lblTagsagKezdete;
    lblTagsagVege = m.lblTagsagVege;
    lblCsaladiOsszetetel = m.lblCsaladiOsszetetel;
    lucbUgyfel = m.lucbUgyfel;
    lucbRokoniAg = m.lucbRokoniAg;
    lucbCsaladiOsszetetel = m.lucbCsaladiOsszetetel;
    dtTagsagKezdete = m.dtTagsagKezdete;
    dtTagsagVege = m.dtTagsagVege;
    btnUgyfel = m.btnUgyfel;
    btnGenCsaladHaztartasbolUgyfelenkent = m.btnGenCsaladHaztartasbolUgyfelenkent;
    lucbUgyfel->bindLookup(dsUgyfel, QStringLiteral("UgyfelID"), QStringLiteral("Megjelenites"), dsMaster,
                           QStringLiteral("UgyfelID"));
    lucbRokoniAg->bindLookup(dsRokoniAg, QStringLiteral("ID"), QStringLiteral("MEGNEVEZES"), dsMaster,
                             QStringLiteral("RokoniAgID"));
    lucbCsaladiOsszetetel->bindLookup(dsCsaladiOsszetetel, QStringLiteral("ID"), QStringLiteral("MEGNEVEZES"), dsMaster,
                                      QStringLiteral("CsaladiOsszetetelID"));
    bindControl(dtTagsagKezdete, dsMaster, "TagsagKezdete");
    bindControl(dtTagsagVege, dsMaster, "TagsagVege");
    plMasterClient->setVisible(true);

    // --- the member page ---
    Ui::TfrmCsaladTag d;
    d.setupUi(pageDetail);
    tsCsaladTag = d.tsCsaladTag;
    lucbTag = d.lucbTag;
    lucbTagRokoniAg = d.lucbTagRokoniAg;
    dtTagKezdete = d.dtTagKezdete;
    dtTagVege = d.dtTagVege;
    cbCsaladdalEgyuttEl = d.cbCsaladdalEgyuttEl;
    btnTag = d.btnTag;
    // Both person boxes use the one dsUgyfel list, and both role boxes share dsRokoniAg; whoever
    // reads such a list again must refresh two boxes.
    lucbTag->bindLookup(dsUgyfel, QStringLiteral("UgyfelID"), QStringLiteral("Megjelenites"), dsDetail,
                        QStringLiteral("UgyfelID"));
    lucbTagRokoniAg->bindLookup(dsRokoniAg, QStringLiteral("ID"), QStringLiteral("MEGNEVEZES"), dsDetail,
                                QStringLiteral("RokoniAgID"));
    bindControl(dtTagKezdete, dsDetail, "TagsagKezdete");
    bindControl(dtTagVege, dsDetail, "TagsagVege");
    bindControl(cbCsaladdalEgyuttEl, dsDetail, "CsaladdalEgyuttEl");
    plDetailClient->setVisible(true);
    dbgDetail->setItemDelegate(new SorOpcioRacsDelegate(dbgDetail, this, false, csaladTagSzin));

    // --- actions and buttons ---
    aGenCsaladHaztartasbol = ActionList1->addAction(QStringLiteral("aGenCsaladHaztartasbol"),
                                                    QStringLiteral("Család átvétele háztartásból"));
    // The button only triggers the action, so the work has a single entry point whichever of the
    // two is used.
    connect(btnGenCsaladHaztartasbolUgyfelenkent, &QPushButton::clicked, aGenCsaladHaztartasbol, &QAction::trigger);
    connect(aGenCsaladHaztartasbol, &QAction::triggered, this, [this] { btnGenCsaladHaztartasbolUgyfelenkentClick(); });
    ActionList1->setOnUpdate(aGenCsaladHaztartasbol, [this](QAction *a) {
        a->setEnabled(!anyListEditing() && masterPane()->hasRows());
        // The button does not take its state from the action by itself, so it is copied here at
        // each update.
        btnGenCsaladHaztartasbolUgyfelenkent->setEnabled(a->isEnabled());
    });
    connect(btnUgyfel, &QToolButton::clicked, this,
            [this] { pickUgyfel(quMaster, QStringLiteral("UgyfelID"), lucbUgyfel); });
    connect(btnTag, &QToolButton::clicked, this, [this] { pickUgyfel(quDetail, QStringLiteral("UgyfelID"), lucbTag); });
}

// Completes the setup once the program type is known: sorting, the offer of the take-over and the
// role list. All this comes before the lists open, and the lookup lists open before the upper list
// that shows keys from them.
void TfrmCsalad::FormCreate(QObject *Sender)
{
    TfrmBaseMasterDetailZimra::FormCreate(Sender);
    Modul = programIdentity().ProgramType;
    SetColumnsAutoSort(true);
    SetCanDelete(true);
    SetCanDeleteDetail(true);
    // The person's name for the child-protection and welfare programs, else the family.
    SetMasterSort(Modul == 13 || Modul == 14 ? 3 : 1);
    // Counted from 1 in the order the fields were added, 3 is Nev in both lists and 1 is CsaladID.
    SetDetailSort(3);
    // The take-over is offered where the family roles are not kept by hand.
    const bool atvetel = !cs::HasSzerepkorok(Modul);
    aGenCsaladHaztartasbol->setVisible(atvetel);
    btnGenCsaladHaztartasbolUgyfelenkent->setVisible(atvetel);
    TryDatabase([&] {
        // If reading the ids fails, the statement is not replaced and the list keeps the SQL set
        // at design time.
        const QList<int> ids = cs::SzerepkorIDs(quMaster->database(), Modul);
        qRokoniAg->setSql(cs::SzerepkorSql(ids));
        // One parameter for each id, numbered from 0: two ids fill R0 and R1. The numbering has to
        // match the statement SzerepkorSql() builds from the same list.
        for (qsizetype i = 0; i < ids.size(); ++i)
            qRokoniAg->setParam(QStringLiteral("R%1").arg(i), ids.at(i));
    });
    openLists();
    RefreshMaster();
    // As a dialog the OK buttons give way to closing.
    if (actOK && GetFormStyle() == FormStyleModal) {
        actOK->setVisible(false);
        if (btnOK)
            btnOK->setVisible(false);
        if (btnMegsem)
            btnMegsem->setText(QStringLiteral("Bezárás"));
    }
    pageMaster->setCurrentWidget(tsCsaladAdatok);
    // Sets the browsing layout at the start; later ListStateChange() calls it.
    editLayout();
}

void TfrmCsalad::FormDestroy(QObject *Sender)
{
    for (Dataset *ds : {qRokoniAg, qCsaladiOsszetetel, qUgyfel})
        ds->close();
    TfrmBaseMasterDetailZimra::FormDestroy(Sender);
}

// Reads the list again and then has the box take over its rows. It knows one box only; callers
// refresh the second user of a shared list themselves.
void TfrmCsalad::reopen(Dataset *list, DBLookupComboBox *box)
{
    ListaUjraolvasas(*this, list);
    if (box)
        box->refreshList();
}

void TfrmCsalad::openLists()
{
    reopen(qRokoniAg, lucbRokoniAg);
    lucbTagRokoniAg->refreshList();
    reopen(qCsaladiOsszetetel, lucbCsaladiOsszetetel);
    reopen(qUgyfel, lucbUgyfel);
    lucbTag->refreshList();
}

// Returns an invalid variant when the list is closed or empty, so callers need not check for a row
// before asking; they test the result with csaladUres() where it matters.
QVariant TfrmCsalad::masterValue(const char *field) const
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return {};
    return quMaster->fieldByName(QString::fromLatin1(field))->value();
}

void TfrmCsalad::editLayout()
{
    // Browsing shows the composition only; editing an upper row shows the member's fields too.
    const bool editing = quMaster->isEditing();
    for (QWidget *w : std::initializer_list<QWidget *>{lblUgyfel, lucbUgyfel, btnUgyfel, lblRokoniAg, lucbRokoniAg,
                                                       lblTagsagKezdete, dtTagsagKezdete, lblTagsagVege, dtTagsagVege})
        w->setVisible(editing);
    btnUgyfel->setEnabled(editing);
    // The button follows the lower list's state, and pickUgyfel() checks the edit state once more.
    btnTag->setEnabled(quDetail->isEditing());
}

void TfrmCsalad::ListStateChange(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListStateChange(pane);
    editLayout();
}

void TfrmCsalad::ListNewRecord(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListNewRecord(pane);
    Dataset *ds = pane.query;
    // Keeps ListDataChange() from treating the default values as user input.
    m_syncing = true;
    ds->fieldByName(QStringLiteral("CsaladdalEgyuttEl"))->setValue(true);
    if (&pane == detailPane()) {
        // A new member joins the family of the selected upper row and takes over its composition.
        ds->fieldByName(QStringLiteral("CsaladID"))->setValue(masterValue("CsaladID"));
        ds->fieldByName(QStringLiteral("CsaladiOsszetetelID"))->setValue(masterValue("CsaladiOsszetetelID"));
    }
    m_syncing = false;
    // A new row has no earlier person; without this, the one remembered from the last edit would
    // reach the membership check.
    m_eredetiUgyfel = QVariant();
}

void TfrmCsalad::ListBeforeEdit(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListBeforeEdit(pane);
    // Remembered before the user can change it, so the membership check gets the person the row
    // had at the start of the edit.
    m_eredetiUgyfel = pane.query->fieldByName(QStringLiteral("UgyfelID"))->value();
}

// Keeps two lower fields consistent while a row is edited. Entering an end date while the box is
// ticked unticks it; ticking the box while an end date is present clears the date. Calls without a
// field are ignored, since no single value was changed.
void TfrmCsalad::ListDataChange(ListPane &pane, Field *field)
{
    TfrmBaseMasterDetailZimra::ListDataChange(pane, field);
    if (&pane != detailPane() || !field || m_syncing || !quDetail->isEditing())
        return;
    // The end date and the lives-with box clear each other.
    Field *egyutt = quDetail->fieldByName(QStringLiteral("CsaladdalEgyuttEl"));
    Field *vege = quDetail->fieldByName(QStringLiteral("TagsagVege"));
    // Each setValue below can bring the control back here; the flag makes that nested call return
    // at once.
    m_syncing = true;
    if (field == vege && !vege->isNull() && egyutt->asBoolean())
        egyutt->setValue(false);
    else if (field == egyutt && egyutt->asBoolean() && !vege->isNull())
        vege->clear();
    m_syncing = false;
}

// True means that the row must not be posted. A database error during the check also gives true:
// it has been reported, and membership could not be ruled out.
bool TfrmCsalad::UgyfelEllenorizCsaladban(const QVariant &ugyfelID, const QVariant &csaladID,
                                          const QVariant &eredetiUgyfelID, bool ujSor)
{
    bool refused = false;
    try {
        refused = cs::MarTag(quMaster->database(), ugyfelID, csaladID, ujSor, eredetiUgyfelID);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        return true;
    }
    if (refused)
        ShowInformationMessage(MarTagUzenet);
    return refused;
}

// The order matters: the required flag is set before the base class does its part, the membership
// check follows, and the new family is created last, so a refused row leaves no empty family
// behind.
void TfrmCsalad::ListBeforePost(ListPane &pane)
{
    Dataset *ds = pane.query;
    if (&pane == detailPane()) {
        // The end date is required while the member does not live with the family.
        ds->fieldByName(QStringLiteral("TagsagVege"))
            ->setRequired(!ds->fieldByName(QStringLiteral("CsaladdalEgyuttEl"))->asBoolean());
    }
    TfrmBaseMasterDetailZimra::ListBeforePost(pane);
    // For a new upper row CsaladID is still unset here; the last argument tells the check that the
    // row is being inserted.
    if (UgyfelEllenorizCsaladban(ds->fieldByName(QStringLiteral("UgyfelID"))->value(),
                                 ds->fieldByName(QStringLiteral("CsaladID"))->value(), m_eredetiUgyfel,
                                 ds->state() == DatasetState::Insert))
        Abort();
    // A new upper row always starts a family of its own; the save's transaction holds both.
    if (&pane == masterPane() && ds->state() == DatasetState::Insert)
        ds->fieldByName(QStringLiteral("CsaladID"))->setValue(cs::UjCsalad(ds->database()));
}

// Runs inside the transaction of the save, so the upper row and the composition of the other
// members are stored together or not at all. It is done at every post of an upper row, whether or
// not the composition changed.
void TfrmCsalad::ListPostInTransaction(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListPostInTransaction(pane);
    // The composition of an upper row holds for its whole family.
    if (&pane == masterPane())
        cs::OsszetetelTerjesztes(quMaster->database(), quMaster->fieldByName(QStringLiteral("CsaladID"))->value(),
                                 quMaster->fieldByName(QStringLiteral("CsaladiOsszetetelID"))->value());
}

void TfrmCsalad::ListAfterPost(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterPost(pane);
    // A member's row shows in the upper list too: both lists are read again.
    if (&pane == detailPane()) {
        // Taken before the refresh, which reads the upper list anew; the id is then used to return
        // to the same row.
        const QVariant id = masterValue("ID");
        RefreshMaster();
        if (!csaladUres(id))
            LocateTag(id.toInt());
    }
}

// Looks for the membership row's ID, not for the family number, which several rows can share. Ids
// of 0 and below stand for no row and give false, as does a closed list.
bool TfrmCsalad::LocateTag(int id)
{
    if (id <= 0 || !quMaster->isActive())
        return false;
    return quMaster->locate(QStringLiteral("ID"), id);
}

// The two deletes are handled here instead of in the base class, because they ask their own
// questions and go through CsaladService; every other action passes on.
void TfrmCsalad::executeDataSetAction(QAction *action)
{
    if (action == aDeleteDetailDS) {
        aDeleteDetailDSExecute();
        return;
    }
    if (action == aDeleteDS) {
        aDeleteDSExecute();
        return;
    }
    TfrmBaseMasterDetailZimra::executeDataSetAction(action);
}

// Removes the whole family of the selected row, not just that membership. It does nothing while
// either list is being edited or when there is no row.
void TfrmCsalad::aDeleteDSExecute()
{
    if (anyListEditing() || !quMaster->isActive() || quMaster->isEmpty())
        return;
    if (ShowConfirmationMessage(QStringLiteral("Biztosan törli az egész családot?")) != IDYES)
        return;
    if (!TryDatabase([&] {
            // Both lists stop fetching before the delete is sent on their database. If it fails,
            // TryDatabase returns false and the upper list is not read again.
            quDetail->suspendFetching();
            quMaster->suspendFetching();
            cs::DeleteCsalad(quMaster->database(), masterValue("CsaladID"));
        }))
        return;
    RefreshMaster();
}

void TfrmCsalad::aDeleteDetailDSExecute()
{
    if (anyListEditing() || !quDetail->isActive() || quDetail->isEmpty())
        return;
    if (ShowConfirmationMessage(QStringLiteral("Biztosan törli a család tagot?")) != IDYES)
        return;
    // The keys are copied before the lists are suspended and the row disappears.
    const QVariant csalad = quDetail->fieldByName(QStringLiteral("CsaladID"))->value();
    const QVariant ugyfel = quDetail->fieldByName(QStringLiteral("UgyfelID"))->value();
    const QVariant id = masterValue("ID");
    if (!TryDatabase([&] {
            quDetail->suspendFetching();
            quMaster->suspendFetching();
            cs::DeleteCsaladTag(quDetail->database(), csalad, ugyfel);
        }))
        return;
    RefreshMaster();
    // Returns to the upper row selected before. If that was the deleted member's own row,
    // LocateTag() finds nothing and the list stays where the refresh put it.
    if (!csaladUres(id))
        LocateTag(id.toInt());
}

// Takes the members of the selected person's household into the family of the selected upper row,
// then reports the outcome. It runs from the action, which the button triggers, and repeats the
// action's conditions because its state is only as fresh as the last update.
void TfrmCsalad::btnGenCsaladHaztartasbolUgyfelenkentClick()
{
    if (anyListEditing() || !quMaster->isActive() || quMaster->isEmpty())
        return;
    if (ShowConfirmationMessage(
            QStringLiteral("Biztosan átveszi az Ügyfélhez kapcsolódó összes család tagot a háztartásból?"))
        != IDYES)
        return;
    // Person and row are kept in variables, because they are needed again after the take-over and
    // the refresh.
    const QVariant ugyfel = masterValue("UgyfelID");
    const QVariant id = masterValue("ID");
    int tagok = 0;
    try {
        quDetail->suspendFetching();
        quMaster->suspendFetching();
        cs::AtvetelHaztartasbol(quMaster->database(), ugyfel, masterValue("CsaladID"));
        tagok = cs::HaztartasTagokSzama(quMaster->database(), ugyfel);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        // The lists were told to stop fetching above, so they are read again after an error too.
        RefreshMaster();
        return;
    }
    // The text depends on the size of the person's household and not on a count of rows written: 4
    // members report success, while 1 or 0 report that nothing was taken over. MB_OK makes it a
    // plain notice instead of a question.
    ShowConfirmationMessage(tagok > 1 ? QStringLiteral("Az átvitel sikeresen megtörtént")
                                      : QStringLiteral("Nem kerültek tételek átvételre"),
                            MB_OK);
    RefreshMaster();
    if (!csaladUres(id))
        LocateTag(id.toInt());
}

// Lets the user choose a person for the row being edited, from either page. The value goes in as
// the current person and comes back as the chosen one.
void TfrmCsalad::pickUgyfel(Dataset *ds, const QString &field, DBLookupComboBox *box)
{
    if (!ds->isEditing())
        return;
    QVariant value = ds->fieldByName(field)->value();
    bool changed = false;
    int result;
    if (UgyfelValaszto)
        result = UgyfelValaszto(this, UserID(), value, changed);
    else
        result = ShowUgyfelDlg(this, UserID(), QStringLiteral("UgyfelID"), value, changed, 0, 0,
                               ds->state() == DatasetState::Insert);
    // Also when the dialog was cancelled: if persons were changed in it, the shared list is out of
    // date. After an OK the list must contain the chosen person before the field is set, or the
    // box would have no text for it.
    if (changed || result == IDOK) {
        reopen(qUgyfel, box);
        (box == lucbTag ? lucbUgyfel : lucbTag)->refreshList();
    }
    // The state is tested again because the dialog ran in between and the row may have left
    // editing.
    if (result == IDOK && ds->isEditing())
        ds->fieldByName(field)->setValue(value);
}

TfrmCsalad *ShowCsaladFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmCsalad>(pOwner, nUser, bOneFrm);
}

// Opens the window as a picker. Value is the ID of a membership row, both as the row to start on
// and as the result; szTableID has no effect.
int ShowCsaladDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value)
{
    auto *created = new TfrmCsalad(pOwner, nUser, 0, FormStyleModal);
    // Set before AfterConstruction() is called, so the key name is in place when the window
    // finishes its setup.
    created->SetTableIDName(QStringLiteral("ID"));
    created->AfterConstruction();
    FormPtr<TfrmCsalad> form(created);
    Q_UNUSED(szTableID);
    // An empty Value becomes 0, which then means no preselected row: the selected value stays
    // invalid and LocateTag() returns without searching.
    const int id = csaladUres(Value) ? 0 : Value.toInt();
    form->SetSelectedFieldValue(id > 0 ? QVariant(id) : QVariant());
    form->LocateTag(id);
    return form->PickModal(Value);
}

// Turns a family and a person into the ID of their membership row and opens the picker there. When
// the lookup fails, value stays empty and the window opens without a preselected row.
int ShowCsaladDlg(QObject *pOwner, int nUser, int csaladID, int ugyfelID)
{
    QVariant value;
    try {
        value = cs::CsaladTagID(TDataModule1::programConnection(), csaladID, ugyfelID);
    } catch (const DatasetError &) {
        // The window shows the engine's error when it reads its lists.
    }
    return ShowCsaladDlg(pOwner, nUser, QStringLiteral("ID"), value);
}
