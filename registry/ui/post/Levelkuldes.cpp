/*
 * Runs the window of dispatch books and their entries. The constructor builds fields, bindings and
 * actions, FormCreate opens the data, and RefreshEntryState decides from the current row what is
 * shown and allowed. Most entry fields are bound to quDetail, but fees, channels and cash amounts
 * live in frameKuldemenyTipus: frameBetoltes copies them in while browsing, frameMentes copies
 * them back before a post. A save passes through ListBeforePost, DetailPostInTransaction and
 * ListSaved, which share m_mentes. m_atvetel marks a receipt being recorded and lasts until the
 * save or the cancel.
 */
#include "registry/ui/post/Levelkuldes.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/NamedDataset.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/addresses/Telepules.h"
#include "common/ui/addresses/Utca.h"
#include "common/ui/base/Wait.h"
#include "common/ui/codetables/KodTablak.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "common/ui/output/SzovegSzerkKornyezet.h"
#include "common/ui/templates/SelectIratminta.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/model/post/PostaiSzolgaltatasSzabalyok.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/ui/archive/KolcsonzesNyomtatvanyok.h"
#include "registry/ui/post/CimCombo.h"
#include "registry/ui/post/Kapjaktofeladokonyvbe.h"
#include "registry/ui/post/KuldemenyTipus.h"
#include "registry/ui/post/NyomtatvanyTipus.h"
#include "registry/ui/post/Postaifeladojegyzek.h"
#include "registry/ui/post/Orszagviszonylag.h"
#include "registry/ui/post/SzolgKodTablak.h"
#include "registry/ui/registers/UgyfelIkt.h"
#include "registry/ui/registration/IratGyujto.h"
#include "ui_Levelkuldes.h"

#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>

namespace {

// The template group of envelopes; the template choice and the data written for it must use the
// same one.
constexpr int BoritekCsoport = 5;
// The delivery kind at which kezbesitesSzabaly offers the addressee as the receiver.
constexpr int SajatKezbesites = 1;

// The unit is shown only when reading. The edit format leaves it out, so that the text being
// edited is a plain number.
const QString Osszeg = QStringLiteral("#,##0 Ft");
const QString OsszegSzerk = QStringLiteral("#,##0");

Field &mezo(Dataset *ds, const char *name, FieldKind kind, int size = 0, const char *label = "")
{
    return ListaMezo(*ds, name, kind, label, name, size);
}

// Hidden in the grid but present in the dataset, so the edit page can bind to the field and the
// code can read and write it.
Field &rejtett(Dataset *ds, const char *name, FieldKind kind, int size = 0, const char *label = "")
{
    return mezo(ds, name, kind, size, label).setVisible(false);
}

Field &penz(Dataset *ds, const char *name, const char *label)
{
    return rejtett(ds, name, FieldKind::Currency, 0, label).setDisplayFormat(Osszeg).setEditFormat(OsszegSzerk);
}

// A NULL flag counts as false: an entry whose FLElkuldve was not filled in is treated as not
// posted.
bool igaz(const QVariant &v)
{
    return !v.isNull() && v.toBool();
}

} // namespace

TfrmLevelkuldes::TfrmLevelkuldes(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimraIkt(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmLevelkuldes"));
    setWindowTitle(LevelkuldesSzoveg::Cim);
    SetTag(LevelkuldesSzoveg::Jog);

    qukonyvev->setSql(LevelkuldesService::evekSql());
    qukonyvev->addField(QStringLiteral("FLEv"), FieldKind::Integer);
    SetTableIDName(QStringLiteral("FeladokonyvID"));
    quMaster->setSql(LevelkuldesService::konyvekSql());
    quMaster->setKeyFields({QStringLiteral("FeladokonyvID")});
    OrderString = QStringLiteral(" ORDER BY FeladokonyvID");
    rejtett(quMaster, "FeladokonyvID", FieldKind::Integer).setTag(-1);
    mezo(quMaster, "Megnevezes", FieldKind::String, 50, "Megnevezés");
    mezo(quMaster, "Sorszam", FieldKind::Integer, 0, "Következő sorszám");
    mezo(quMaster, "Megnyitasdatuma", FieldKind::DateTime, 0, "Megnyitás dátuma");
    rejtett(quMaster, "Zarasdatuma", FieldKind::DateTime, 0, "Zárás dátuma");
    rejtett(quMaster, "RogzitoID", FieldKind::Integer).setTag(-1);
    rejtett(quMaster, "RogzitesDatuma", FieldKind::DateTime);
    rejtett(quMaster, "FLEv", FieldKind::Integer);
    rejtett(quMaster, "Aktiv", FieldKind::Boolean);

    const QString tetelID = QStringLiteral("IktfeladotetelID");
    SetDetailTableIDName(tetelID);
    quDetail->setSql(LevelkuldesService::tetelekSql());
    // The select comes from the service, so the table and key that changes are written to are
    // named separately.
    quDetail->setUpdateTable(QStringLiteral("IktFeladokonyvtetelek"), {tetelID});
    quDetail->setKeyFields({tetelID});
    // The ID as second key keeps entries with the same serial, or with none yet, in a steady
    // order.
    OrderStringDetail = QStringLiteral(" ORDER BY FLTetelsorszam, IktfeladotetelID");
    rejtett(quDetail, "IktfeladotetelID", FieldKind::Integer).setAutoIncrement(true).setTag(-1);
    rejtett(quDetail, "FeladokonyvID", FieldKind::Integer).setTag(-1);
    // The serial is the database's.
    mezo(quDetail, "FLTetelsorszam", FieldKind::Integer, 0, "Sorszám").setReadOnly(true);
    mezo(quDetail, "FLUgyiratszama", FieldKind::String, 30, "Ügyirat száma:");
    mezo(quDetail, "FLKuldemenyazonosito", FieldKind::String, 30, "Küldemény azonosítója:");
    // The name is required here, and the settlement, post code, street and house number below.
    // actKozonsegesExecute therefore has to fill all five with fixed texts, since an ordinary
    // letter has no addressee.
    mezo(quDetail, "FLCimzettNev", FieldKind::String, 50, "Címzett neve").setRequired(true);
    rejtett(quDetail, "FLKuldoneve", FieldKind::String, 50, "Ügyirat küldője:");
    mezo(quDetail, "FLKuldesiido", FieldKind::Date, 0, "Postára adás dátuma");
    mezo(quDetail, "FLAtvetelido", FieldKind::DateTime, 0, "Átvétel dátuma");
    mezo(quDetail, "FLElkuldve", FieldKind::Boolean, 0, "Postázva");
    rejtett(quDetail, "FLAtveve", FieldKind::Boolean, 0, "Átvéve");
    rejtett(quDetail, "FLfaja", FieldKind::String, 30);
    rejtett(quDetail, "FLTelepules", FieldKind::String, 50, "Település").setRequired(true);
    rejtett(quDetail, "FLIranyitoszam", FieldKind::String, 6, "Irányítószám").setRequired(true);
    rejtett(quDetail, "FLUtcanev", FieldKind::String, 50, "Utca").setRequired(true);
    rejtett(quDetail, "FLUttipus", FieldKind::String, 6);
    rejtett(quDetail, "FLHazszam", FieldKind::String, 20, "Házszám").setRequired(true);
    rejtett(quDetail, "IktKapjaID", FieldKind::Integer).setTag(-1);
    rejtett(quDetail, "IktAlszamID", FieldKind::Integer).setTag(-1);
    penz(quDetail, "FLSulydij", "Súlydíj");
    penz(quDetail, "FLKulonszolgdij", "Külön szolgáltatások díja");
    penz(quDetail, "FLUvKuldottdij", "Uv. Küldött postaut. díja");
    penz(quDetail, "FLEgyebdij", "Egyéb díja");
    penz(quDetail, "FLOsszesen", "Összesen");
    rejtett(quDetail, "FLMegjegyzes", FieldKind::Memo, 0, "Megjegyzés");
    rejtett(quDetail, "FLAtvevo", FieldKind::String, 50, "Átvevő");
    rejtett(quDetail, "RogzitoID", FieldKind::Integer).setTag(-1);
    rejtett(quDetail, "RogzitesDatuma", FieldKind::DateTime);
    rejtett(quDetail, "FLEv", FieldKind::Integer);
    rejtett(quDetail, "FLmegjeloles", FieldKind::String, 30, "Megjelölés");
    rejtett(quDetail, "FLKezbesitveID", FieldKind::Integer).setTag(-1);
    rejtett(quDetail, "Flkijelol", FieldKind::Boolean);
    rejtett(quDetail, "FLKozonsegeslevel", FieldKind::Boolean);
    rejtett(quDetail, "FLSuly", FieldKind::Integer, 0, "Súly").setDisplayFormat(QStringLiteral("#,##0 gramm"));
    rejtett(quDetail, "FLDarab", FieldKind::Integer, 0, "Darabszám");
    rejtett(quDetail, "FLVakok", FieldKind::Boolean);
    rejtett(quDetail, "FLLevelID", FieldKind::Integer).setTag(-1);
    rejtett(quDetail, "FLOrszagID", FieldKind::Integer).setTag(-1);
    penz(quDetail, "FLUtanvetelOsszeg", "Utánvételi összeg");
    rejtett(quDetail, "FLUtanvetelBizazon", FieldKind::String, 13);
    penz(quDetail, "FLErtekNyilvantartasosszeg", "Értéknyilvántartás összege");
    rejtett(quDetail, "FLCimzett_ertcsat", FieldKind::String, 1);
    rejtett(quDetail, "FLFelado_ertcsat", FieldKind::String, 1);
    rejtett(quDetail, "FLCimzett_ertcim", FieldKind::String, 60);
    rejtett(quDetail, "FLFelado_ertcim", FieldKind::String, 60);
    rejtett(quDetail, "FLElektronikusjelzes", FieldKind::Boolean);
    rejtett(quDetail, "FLe_visszajelzes", FieldKind::Boolean);
    rejtett(quDetail, "Aktiv", FieldKind::Boolean);

    // The lists share the master's connection and belong to the window. They are only defined
    // here; opening them is left to FormCreate or to their first use.
    const auto lista = [this](const char *name, const QString &sql) {
        return NewNamedDataset(this, quMaster->connectionName(), name, sql);
    };
    // KozosID is selected for its sign: from 0 upwards the row is a client, below 0 a legal
    // person. nevValasztas depends on this.
    quNev = lista("quNev", QStringLiteral("SELECT KozosID, SzeUgyfelID AS UgyfelID, JogiSzemelyID, Nev AS TeljesNev, "
                                          "Telepules, Utca, Hazszam FROM IktCimView ORDER BY Nev"));
    // The same settlements are listed twice, here by name and below by post code, so that each
    // combo drops down in the order of what it shows.
    quTelepules = lista("quTelepules", QStringLiteral("SELECT TelepulesID, TelepulesNev, IrSzam FROM CimTelepules "
                                                      "ORDER BY TelepulesNev, IrSzam"));
    quIrszam = lista("quIrszam", QStringLiteral("SELECT TelepulesID, TelepulesNev, IrSzam FROM CimTelepules "
                                                "ORDER BY IrSzam, TelepulesNev"));
    // A street without UtcaNev is offered under KozteruletNev; ORDER BY 2 sorts by the resulting
    // name, whichever column it came from.
    quUtca = lista("quUtca",
                   QStringLiteral("SELECT UtcaID, COALESCE(UtcaNev, KozteruletNev) AS UtcaNev FROM CimUtca WHERE Aktiv = 1 ORDER BY 2"));
    quDolgozo = lista("quDolgozo", QStringLiteral("SELECT DolgozoID, DolgozoNev FROM Dolgozo WHERE Aktiv = 1 AND "
                                                  "TipusID = 1 ORDER BY DolgozoNev"));
    quKezbesitve = lista("quKezbesitve", QStringLiteral("SELECT ID, Megnevezes FROM IKTKezbesitve ORDER BY Megnevezes"));
    quLevelmeret = lista("quLevelmeret", QStringLiteral("SELECT ID, Kod || ' | ' || Megnevezes AS Nev FROM IKTLevelmeret "
                                                        "WHERE Aktiv = 1 ORDER BY Kod"));
    // The key is IktOrszag's own IKtOrszagID, and that is what FLOrszagID stores. OrszagID serves
    // only to join the code and the name.
    quOrszag = lista("quOrszag", QStringLiteral("SELECT O.IKtOrszagID, C.OrszagKod || ' |' || C.OrszagNev AS Nev "
                                                "FROM IktOrszag O JOIN CimOrszag C ON C.OrszagID = O.OrszagID "
                                                "ORDER BY C.OrszagKod"));

    // The edit controls exist only after this call, so the bindings, connections and event filters
    // below have to follow it.
    Ui::TfrmLevelkuldes::setupUi(pageDetail);

    // A generic lambda, because the controls are of different classes and share just the bindField
    // call.
    const auto kot = [this](auto *control, const char *field) {
        control->bindField(dsDetail, QString::fromLatin1(field));
    };
    kot(DBESorszam, "FLTetelsorszam");
    DBESorszam->setReadOnly(true);
    kot(cbNev, "FLCimzettNev");
    kot(cbTelepules, "FLTelepules");
    kot(cbIrszam, "FLIranyitoszam");
    kot(cbUtca, "FLUtcanev");
    kot(cbKuldo, "FLKuldoneve");
    kot(DBEHazszam, "FLHazszam");
    kot(DBEAzonosito, "FLKuldemenyazonosito");
    kot(DBESuly, "FLSuly");
    kot(DBEUgyiratszama, "FLUgyiratszama");
    // The file number is not typed: ugyiratValasztas writes it together with IktAlszamID, so that
    // the text and the link name the same document.
    DBEUgyiratszama->setReadOnly(true);
    kot(DBEMegjeloles, "FLmegjeloles");
    kot(DBEDarab, "FLDarab");
    kot(DBEAtvevo, "FLAtvevo");
    kot(DBMMegjegyzes, "FLMegjegyzes");
    kot(DBDKuldesiido, "FLKuldesiido");
    kot(DBDAtvetelido, "FLAtvetelido");
    kot(DBCBVakok, "FLVakok");
    cbNev->setList(quNev, QStringLiteral("TeljesNev"));
    cbTelepules->setList(quTelepules, QStringLiteral("TelepulesNev"));
    cbIrszam->setList(quIrszam, QStringLiteral("IrSzam"));
    cbUtca->setList(quUtca, QStringLiteral("UtcaNev"));
    cbKuldo->setList(quDolgozo, QStringLiteral("DolgozoNev"));
    DBLCLevelmeret->bindLookup(new DataSource(quLevelmeret, this), QStringLiteral("ID"), QStringLiteral("Nev"), dsDetail,
                               QStringLiteral("FLLevelID"));
    DBLCOrszag->bindLookup(new DataSource(quOrszag, this), QStringLiteral("IKtOrszagID"), QStringLiteral("Nev"),
                           dsDetail, QStringLiteral("FLOrszagID"));
    DBLCKezbesitve->bindLookup(new DataSource(quKezbesitve, this), QStringLiteral("ID"), QStringLiteral("Megnevezes"),
                               dsDetail, QStringLiteral("FLKezbesitveID"));
    connect(cbNev, &TDBCimCombo::closedUp, this, [this] { nevLezaras(); });
    // A settlement picked by name brings its post code, and a post code picked below brings the
    // settlement. Each is taken from the current row of its own list.
    connect(cbTelepules, &TDBCimCombo::closedUp, this,
            [this] { telepulesLezaras(quTelepules, "FLIranyitoszam"); });
    // The street list carries no post code, so closing it takes the code from the settlement
    // list's current row. While that list is closed or stands on no row, nothing is written.
    connect(cbUtca, &TDBCimCombo::closedUp, this,
            [this] { telepulesLezaras(quTelepules, "FLIranyitoszam"); });
    connect(cbIrszam, &TDBCimCombo::closedUp, this,
            [this] { telepulesLezaras(quIrszam, "FLTelepules"); });
    // Both signals are needed: activated tells of the user's pick, keyValueChanged of changes that
    // come another way. Running the rule twice does no harm, since it writes only into an empty
    // receiver.
    connect(DBLCKezbesitve, &QComboBox::activated, this, [this] { kezbesitesSzabaly(); });
    connect(DBLCKezbesitve, &DBLookupComboBox::keyValueChanged, this, [this] { kezbesitesSzabaly(); });
    DBEAzonosito->installEventFilter(this);
    DBLCKezbesitve->installEventFilter(this);

    // The frame's parts on their pages.
    layoutBermentesites->addWidget(frameKuldemenyTipus->pnlBermentesites);
    layoutBermentesites->addStretch();
    layoutKiegeszitok->addWidget(frameKuldemenyTipus->pnlKiegeszitok);
    layoutErtesites->addWidget(frameKuldemenyTipus->tsErtesites);
    layoutErtesites->addStretch();
    frameKuldemenyTipus->edUtanvetelBizazon->installEventFilter(this);
    // The frame knows when its notification page is needed, but the tab belongs to this window, so
    // the frame reports the change and the tab is switched here.
    connect(frameKuldemenyTipus, &TframeKuldemenyTipus::ertesitesLapValtozott, this,
            [this](bool lathato) { pageDetail->setTabVisible(pageDetail->indexOf(tsErtesites), lathato); });
    // The tab has to start hidden by hand: the frame signals only a change, and it begins in the
    // hidden state, so it would say nothing about an entry without notification.
    pageDetail->setTabVisible(pageDetail->indexOf(tsErtesites), false);
    pageDetail->setTabVisible(pageDetail->indexOf(tsAtvetel), false);
    plDetailClient->setVisible(true);

    // The actions of the entries.
    ActionList1->addActions({actUj, actUjTetelek, actUjEgyedi, actKozonseges, actFeladokonyv, actAtvettek, actBoritek,
                             actTorol, actNyomtatvany, actUgyfelek, actJogiSzemelyek});
    auto *ujMenu = new QMenu(this);
    ujMenu->addActions({actUjTetelek, actUjEgyedi, actKozonseges});
    actUj->setMenu(ujMenu);
    // actUj inserts nothing itself. It opens its menu just under the button, and the action picked
    // there starts the entry.
    connect(actUj, &QAction::triggered, this, [this, ujMenu] {
        ujMenu->popup(btnDetailAppend->mapToGlobal(QPoint(0, btnDetailAppend->height())));
    });
    // Only a browsing list starts an insert, so that an entry being edited is not left by it. The
    // insert goes through the base's own action.
    connect(actUjEgyedi, &QAction::triggered, this, [this] {
        if (CanInsertDetail() && quDetail->state() == DatasetState::Browse)
            aInsertDetailDS->trigger();
    });
    connect(actKozonseges, &QAction::triggered, this, [this] { actKozonsegesExecute(); });
    connect(actAtvettek, &QAction::triggered, this, [this] { actAtvettekExecute(); });
    connect(actBoritek, &QAction::triggered, this, [this] { actBoritekExecute(); });
    connect(actTorol, &QAction::triggered, this, [this] { actTorolExecute(); });
    connect(actNyomtatvany, &QAction::triggered, this, [this] { actNyomtatvanyExecute(); });
    connect(actFeladokonyv, &QAction::triggered, this, [this] { actFeladokonyvExecute(); });
    connect(actUjTetelek, &QAction::triggered, this, [this] { actUjTetelekExecute(); });
    popupDetail->addActions({actBoritek, actTorol, actNyomtatvany});
    for (QAction *a : {actKozonseges, actFeladokonyv, actAtvettek}) {
        auto *b = new ActionButton(plDetailBottom, a);
        // The button's name is made from the action's by replacing the first three letters:
        // actFeladokonyv gives btnFeladokonyv.
        b->setObjectName(QStringLiteral("btn") + a->objectName().mid(3));
        if (auto *box = plDetailBottom->layout())
            box->addWidget(b);
    }

    actNev = valasztoAkcio("actNev", btnNev, &TfrmLevelkuldes::ActNevExecute);
    connect(actUgyfelek, &QAction::triggered, this, [this] { nevValasztas(true); });
    connect(actJogiSzemelyek, &QAction::triggered, this, [this] { nevValasztas(false); });
    actTelepules = valasztoAkcio("actTelepules", btnTelepules, &TfrmLevelkuldes::telepulesValasztas);
    actUtca = valasztoAkcio("actUtca", btnUtca, &TfrmLevelkuldes::utcaValasztas);
    actUgyirat = valasztoAkcio("actUgyirat", btnUgyirat, &TfrmLevelkuldes::ugyiratValasztas);
    actLevelmeret = valasztoAkcio("actLevelmeret", btnLevelmeret, &TfrmLevelkuldes::LevelmeretExecute);
    actOrszag = valasztoAkcio("actOrszag", btnOrszag, &TfrmLevelkuldes::OrszagExecute);
    actKezbesitve = valasztoAkcio("actKezbesitve", btnKezbesitve, &TfrmLevelkuldes::kezbesitesValasztas);

    // Qt sends the grid's mouse and tooltip events to its viewport, so a filter on dbgDetail
    // itself would miss the tooltips that eventFilter answers.
    dbgDetail->viewport()->installEventFilter(this);
    dbgDetail->viewport()->setMouseTracking(true);
}

void TfrmLevelkuldes::FormCreate(QObject *Sender)
{
    TfrmBaseMasterDetailZimraIkt::FormCreate(Sender);
    // The detail's "Új" offers the kinds of new entries.
    btnDetailAppend->setAction(actUj);
    const QStringList lepesek = LevelkuldesSzoveg::varakozasLepesek();
    ShowWaitFrm(this, lepesek.at(0));
    // A named local, so that it lives until the method ends and the wait covers the refreshes at
    // the bottom, also when an exception leaves early.
    const WaitingScope varakozasVege;
    // The books cannot be edited here. Entries can be added and changed but not deleted through
    // the base, because actTorolExecute has the service switch them between deleted and restored.
    SetMasterReadOnly();
    SetCanInsertDetail(true);
    SetCanModifyDetail(true);
    SetCanDeleteDetail(false);
    SetVisibleFileDetailImport(true);
    SetVisibleDetailSaveas(true);
    // The right is asked once and kept, as RefreshEntryState needs it at every row. Without a data
    // module the answer is no right.
    m_jog = DataModule1 && DataModule1->IsActiveFunction(UserID(), LevelkuldesSzoveg::Jog);
    pageDetail->setCurrentWidget(tsKuldemeny);
    // A database error in any step ends the block and skips the steps after it; the refreshes
    // below still run.
    TryDatabase([&] {
        Waiting(lepesek.at(1));
        Waiting(lepesek.at(2));
        Waiting(lepesek.at(3));
        OpenYears();
        Waiting(lepesek.at(4));
        // Kept for the whole life of the window, because each save of an entry needs it to derive
        // the mail kind.
        m_belfold = PostaiSzolgaltatasSzabalyok::BelfoldiViszonylat(quMaster->database());
        // The names, settlements and streets are read when their list first drops down.
        Waiting(lepesek.at(5));
        Waiting(lepesek.at(6));
        Waiting(lepesek.at(7));
        Waiting(lepesek.at(8));
        // These three are lookups by ID and can show a name only once they are open. The name and
        // address combos are bound to the text itself, so their lists can wait.
        quKezbesitve->open();
        quLevelmeret->open();
        quOrszag->open();
        Waiting(lepesek.at(9));
        Waiting(lepesek.at(10));
        // The frame needs its rules before RefreshMaster: the row events that follow reach it
        // through RefreshEntryState, and a save takes szabalyok() by reference.
        frameKuldemenyTipus->Inicializal(PostaiSzolgaltatasSzabalyok::Mod::Levelkuldes, UserID());
        Waiting(lepesek.at(11));
    });
    RefreshMaster();
    RefreshEntryState();
}

void TfrmLevelkuldes::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseMasterDetailZimraIkt::SerializeRegIniFile(riName, bRead);
    // These settings are only read here; when the base writes its own, nothing of theirs is
    // written back.
    if (bRead) {
        KulsoSzerkeszto = riName.readBool(QStringLiteral("Settings"), QStringLiteral("KulsoSzovegszerkeszto"), false);
        Levelelkuldesiszingrid = riName.readString(QStringLiteral("Settings"), QStringLiteral("Levelelkuldesiszingrid"),
                                                   QStringLiteral("$FFFFFF"));
    }
}

QVariant TfrmLevelkuldes::tetelMezo(const char *name) const
{
    return quDetail->fieldByName(QString::fromLatin1(name))->value();
}

// Writes into the current row of quDetail, so the caller has to make sure that the row is being
// inserted or edited; the choosers test tetelSzerkesztve for this.
void TfrmLevelkuldes::tetelIr(const char *name, const QVariant &value)
{
    quDetail->fieldByName(QString::fromLatin1(name))->setValue(value);
}

bool TfrmLevelkuldes::tetelSzerkesztve() const
{
    return quDetail->isEditing();
}

// A new service is made for each call from the current title and user, so nothing is carried over
// from one operation to the next.
LevelkuldesService TfrmLevelkuldes::service() const
{
    return LevelkuldesService(quDetail->database(), windowTitle(), UserID(), programIdentity().ProgramType);
}

// Collects the state of the book, the entry and the user into one input, lets LevelAllapot::szamol
// decide, and applies the answer to the controls. It is called after opening, scrolling, state
// changes, saves and cancels, so it must stand being run repeatedly on the same row.
void TfrmLevelkuldes::RefreshEntryState()
{
    // List events may arrive while the window is still being built. actTorol stands for the
    // actions: without it there is nothing to set yet.
    if (!quDetail || !actTorol)
        return;
    LevelAllapot::Be be;
    be.masterBongeszes = !quMaster->isEditing();
    be.tetel = quDetail->state() == DatasetState::Insert ? LevelAllapot::Szerkesztes::Beszuras
        : quDetail->state() == DatasetState::Edit        ? LevelAllapot::Szerkesztes::Modositas
                                                         : LevelAllapot::Szerkesztes::Bongeszes;
    be.ures = !quDetail->isActive() || quDetail->isEmpty();
    be.konyv = quMaster->isActive() && !quMaster->isEmpty();
    // An empty list has no row to read, so the four marks keep the defaults of Be.
    if (!be.ures) {
        be.postazva = igaz(tetelMezo("FLElkuldve"));
        be.atveve = igaz(tetelMezo("FLAtveve"));
        be.aktiv = igaz(tetelMezo("Aktiv"));
        be.kozonseges = igaz(tetelMezo("FLKozonsegeslevel"));
    }
    be.valaszto = Valaszto();
    if (be.konyv) {
        const QVariant zaras = quMaster->fieldByName(QStringLiteral("Zarasdatuma"))->value();
        // A date in 1899 counts as no date, since 30 December 1899 is the zero of the old date
        // type. So 1899-12-30 leaves the book open, while 2020-01-31 makes it closed.
        be.zartKonyv = !zaras.isNull() && zaras.toDateTime().isValid() && zaras.toDateTime().date().year() > 1899;
    }
    be.jog = m_jog;
    be.atvetel = m_atvetel;
    const LevelAllapot a = LevelAllapot::szamol(be);

    // Only what changed is set: a scroll through the entries does this for every row.
    if (CanModifyDetail() != a.modosithato)
        SetCanModifyDetail(a.modosithato);
    if (CanInsertDetail() != a.beszurhato)
        SetCanInsertDetail(a.beszurhato);
    // The entries' permissions already follow be.jog through szamol; here the books' are taken
    // away as well.
    if (!m_jog) {
        SetCanInsert(false);
        SetCanModify(false);
    }
    // isVisibleTo the parent tells whether the widget would show if its parent did. Plain
    // isVisible would be false on a tab in the background, and the widget would be set again at
    // every row.
    const auto lathato = [](QWidget *w, bool on) {
        if (w->isVisibleTo(w->parentWidget()) != on)
            w->setVisible(on);
    };
    const auto lap = [this](QWidget *page, bool on) {
        const int i = pageDetail->indexOf(page);
        if (pageDetail->isTabVisible(i) != on)
            pageDetail->setTabVisible(i, on);
    };
    if (DBDKuldesiido->isEnabled() != a.kuldesiIdo)
        DBDKuldesiido->setEnabled(a.kuldesiIdo);
    actBoritek->setVisible(a.boritek);
    actAtvettek->setVisible(a.atvettek);
    actKozonseges->setVisible(a.kozonsegesKuldemeny);
    actFeladokonyv->setVisible(a.feladokonyv);
    actUjTetelek->setVisible(a.ujTetelek);
    // "Új" disappears while an entry is being inserted or edited, so a second one cannot be begun
    // on top of it.
    actUj->setVisible(be.tetel == LevelAllapot::Szerkesztes::Bongeszes && a.beszurhato);
    actUjEgyedi->setVisible(a.beszurhato);
    actTorol->setText(a.torlesFelirat);
    actTorol->setEnabled(a.torolheto);
    actTorol->setVisible(!be.valaszto);
    actNyomtatvany->setEnabled(!be.ures && be.tetel == LevelAllapot::Szerkesztes::Bongeszes);
    // While a receipt is being recorded the tab stays, whatever szamol says about the row.
    lap(tsAtvetel, a.atvetelLap || m_atvetel);
    lap(tsUgyirat, a.ugyiratLap);
    lathato(DBEAzonosito, a.ugyiratLap);
    lathato(lAzonosito, a.ugyiratLap);
    // The count and the consignment identifier stand in for each other: an entry with the file
    // page shows the identifier, another one the count.
    lathato(pnlDarab, !a.ugyiratLap);
    // The placeholder appears only while the name is empty, so it cannot hide a stored name.
    const QString ures = be.kozonseges ? LevelkuldesSzoveg::KozonsegesLevel : QString();
    if (cbNev->lineEdit()->placeholderText() != ures)
        cbNev->lineEdit()->setPlaceholderText(ures);

    frameKuldemenyTipus->SetKozonseges(be.kozonseges);
    // The frame redraws both of its lists at this call, so it is told only when the pair has
    // changed. Editing an unposted entry, for example, turns {false, false} into {true, false}.
    const std::pair<bool, bool> allapot{quDetail->isEditing(), be.postazva};
    if (allapot != m_frameAllapot) {
        m_frameAllapot = allapot;
        frameKuldemenyTipus->AllapotValtozas(allapot.first, allapot.second);
    }
    // The frame is loaded only while browsing. Its fees, channels and amounts are outside the
    // dataset until frameMentes, so a load during an insert or an edit would wipe out what the
    // user has typed. An empty list loads entry 0 and clears the fields.
    if (be.tetel == LevelAllapot::Szerkesztes::Bongeszes) {
        TryDatabase(
            [&] { frameKuldemenyTipus->TetelBetoltes(be.ures ? 0 : tetelMezo("IktfeladotetelID").toLongLong()); });
        frameBetoltes();
    }
}

// Copies the values that are not bound to the dataset into the frame. Without a row the fees and
// the total become 0 and the texts empty, so nothing of the entry shown before remains.
void TfrmLevelkuldes::frameBetoltes()
{
    TframeKuldemenyTipus &f = *frameKuldemenyTipus;
    const bool ures = !quDetail->isActive() || quDetail->isEmpty();
    const auto penzErtek = [&](const char *name) {
        return ures ? Currency() : quDetail->fieldByName(QString::fromLatin1(name))->asCurrency();
    };
    const auto szoveg = [&](const char *name) { return ures ? QString() : tetelMezo(name).toString(); };
    f.SetDij(TframeKuldemenyTipus::Sulydij, penzErtek("FLSulydij"));
    f.SetDij(TframeKuldemenyTipus::Kulonszolgdij, penzErtek("FLKulonszolgdij"));
    f.SetDij(TframeKuldemenyTipus::UvKuldottdij, penzErtek("FLUvKuldottdij"));
    f.SetDij(TframeKuldemenyTipus::Egyebdij, penzErtek("FLEgyebdij"));
    // The stored total is shown as it is, not worked out from the fees, so a total typed by hand
    // survives being loaded again.
    f.SetOsszesen(penzErtek("FLOsszesen"));
    f.SetCsatorna(TframeKuldemenyTipus::Cimzett, szoveg("FLCimzett_ertcsat"));
    f.SetCsatorna(TframeKuldemenyTipus::Felado, szoveg("FLFelado_ertcsat"));
    f.SetCim(TframeKuldemenyTipus::Cimzett, szoveg("FLCimzett_ertcim"));
    f.SetCim(TframeKuldemenyTipus::Felado, szoveg("FLFelado_ertcim"));
    f.edUtanvetelBizazon->setText(szoveg("FLUtanvetelBizazon"));
    f.edUtanvetelOsszeg->setText(ures ? QString() : penzErtek("FLUtanvetelOsszeg").toPlainString(2, QLatin1Char(',')));
    f.edErtekNyilvantartasosszeg->setText(
        ures ? QString() : penzErtek("FLErtekNyilvantartasosszeg").toPlainString(2, QLatin1Char(',')));
}

// The counterpart of frameBetoltes. It writes into the current row and so belongs in
// ListBeforePost, where the row is still being edited and the values can go out with the same
// post.
void TfrmLevelkuldes::frameMentes()
{
    const TframeKuldemenyTipus &f = *frameKuldemenyTipus;
    const auto penzIr = [&](const char *name, Currency c) {
        quDetail->fieldByName(QString::fromLatin1(name))->setAsCurrency(c);
    };
    penzIr("FLSulydij", f.DijErtek(TframeKuldemenyTipus::Sulydij));
    penzIr("FLKulonszolgdij", f.DijErtek(TframeKuldemenyTipus::Kulonszolgdij));
    penzIr("FLUvKuldottdij", f.DijErtek(TframeKuldemenyTipus::UvKuldottdij));
    penzIr("FLEgyebdij", f.DijErtek(TframeKuldemenyTipus::Egyebdij));
    penzIr("FLOsszesen", f.Osszesen());
    // No channel is stored as NULL, not as an empty text.
    const auto csatorna = [](const QString &c) { return c.isEmpty() ? QVariant() : QVariant(c); };
    tetelIr("FLCimzett_ertcsat", csatorna(f.Csatorna(TframeKuldemenyTipus::Cimzett)));
    tetelIr("FLFelado_ertcsat", csatorna(f.Csatorna(TframeKuldemenyTipus::Felado)));
    tetelIr("FLCimzett_ertcim", f.Cim(TframeKuldemenyTipus::Cimzett));
    tetelIr("FLFelado_ertcim", f.Cim(TframeKuldemenyTipus::Felado));
    tetelIr("FLUtanvetelBizazon", f.edUtanvetelBizazon->text());
    // An empty or unreadable amount becomes NULL, unlike the fees, where DijErtek gives 0.
    // "1500,50" is stored as 1500.50 and an empty field as no amount at all.
    const auto osszeg = [](const QLineEdit *e) {
        const std::optional<Currency> c = Currency::parse(e->text());
        return c ? QVariant::fromValue(*c) : QVariant();
    };
    tetelIr("FLUtanvetelOsszeg", osszeg(f.edUtanvetelOsszeg));
    tetelIr("FLErtekNyilvantartasosszeg", osszeg(f.edErtekNyilvantartasosszeg));
}

void TfrmLevelkuldes::ListAfterOpen(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterOpen(pane);
    if (&pane == detailPane())
        RefreshEntryState();
}

// Scrolls are followed only in Browse. When an insert or an edit begins or ends, ListStateChange
// does the refresh.
void TfrmLevelkuldes::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterScroll(pane);
    if (&pane == detailPane() && quDetail->state() == DatasetState::Browse)
        RefreshEntryState();
}

void TfrmLevelkuldes::ListAfterInsert(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterInsert(pane);
    if (&pane != detailPane())
        return;
    // The entry takes the selected year, not the current one, so it belongs to the same year as
    // the books on the screen.
    tetelIr("FLEv", SelectedYear());
    tetelIr("FeladokonyvID", quMaster->isEmpty() ? QVariant() : quMaster->fieldByName(TableIDName())->value());
    // Recipient 0 marks an entry typed by hand; actTorolExecute relies on this when it asks about
    // other entries of the same recipient.
    tetelIr("IktKapjaID", 0);
    tetelIr("IktAlszamID", 0);
    tetelIr("FLUgyiratszama", QStringLiteral(" "));
    tetelIr("FLKuldesiido", QDate::currentDate());
    // The marks are written as false so that the row does not hold NULLs. actKozonsegesExecute
    // sets its own mark after this has run.
    tetelIr("FLElkuldve", false);
    tetelIr("FLAtveve", false);
    tetelIr("FLKozonsegeslevel", false);
    tetelIr("FLVakok", false);
    tetelIr("Flkijelol", false);
    tetelIr("FLElektronikusjelzes", false);
    tetelIr("FLe_visszajelzes", false);
    tetelIr("Aktiv", true);
}

// The receipt mark has to be dropped before the refresh, otherwise the receipt tab would stay open
// on an entry that is only being looked at.
void TfrmLevelkuldes::ListAfterCancel(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterCancel(pane);
    if (&pane != detailPane())
        return;
    m_atvetel = false;
    RefreshEntryState();
}

// Back in Browse the refresh also reloads the frame, which throws away the fees and channels typed
// into it during a cancelled edit.
void TfrmLevelkuldes::ListStateChange(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListStateChange(pane);
    if (&pane == detailPane())
        RefreshEntryState();
}

// The last step before the row is written: the frame's values go into the dataset, the derived
// fields are worked out, and m_mentes keeps what the later steps need to know about this save.
void TfrmLevelkuldes::ListBeforePost(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListBeforePost(pane);
    if (&pane != detailPane())
        return;
    // Gives the frame this row's kind and state before its values are used. The row is still being
    // edited, so the call does not reload the frame over the user's input.
    RefreshEntryState();
    frameMentes();
    const bool kozonseges = igaz(tetelMezo("FLKozonsegeslevel"));
    // These three fields are not typed. The rules derive them from the ticked items, the ordinary
    // letter mark, the country and the domestic relation, so they have to be worked out again at
    // each save.
    const PostaiSzolgaltatasSzabalyok::Szarmaztatott sz
        = frameKuldemenyTipus->szabalyok().szarmaztatott(kozonseges, tetelMezo("FLOrszagID"), m_belfold);
    tetelIr("FLfaja", sz.FLfaja);
    tetelIr("FLElektronikusjelzes", sz.FLElektronikusjelzes);
    tetelIr("FLe_visszajelzes", sz.FLe_visszajelzes);
    // The posting date is a day.
    const QVariant kuldes = tetelMezo("FLKuldesiido");
    // toDate cuts off the time of day: 2024-05-06 14:30 becomes 2024-05-06. An entry without a
    // posting date stays without one.
    if (!kuldes.isNull())
        tetelIr("FLKuldesiido", kuldes.toDate());
    // A fresh record, so nothing of the previous save is carried over. The insert state is noted
    // now because after the post the dataset is browsing again and cannot tell a new entry from a
    // changed one.
    m_mentes = LevelMentes();
    m_mentes.uj = quDetail->state() == DatasetState::Insert;
    m_mentes.kozonseges = kozonseges;
    m_mentes.kapjaID = tetelMezo("IktKapjaID").toLongLong();
    m_mentes.postazva = igaz(tetelMezo("FLElkuldve"));
    m_mentes.atveve = igaz(tetelMezo("FLAtveve"));
    m_mentes.atvetel = m_atvetel;
    m_mentes.nev = tetelMezo("FLCimzettNev").toString();
    m_mentes.azonosito = tetelMezo("FLKuldemenyazonosito").toString();
    // Cleared before every try, so that ListSaved does not take an earlier success for this one.
    m_mentesKesz = false;
}

// The ID is read only here because a new entry gets its key when the row is inserted. The
// service's own writes share the transaction with the row, so they stand or fall together. The
// mark is set last: an exception leaves it false, and ListSaved then does nothing of its own.
void TfrmLevelkuldes::DetailPostInTransaction()
{
    m_mentes.tetelID = tetelMezo("IktfeladotetelID").toLongLong();
    service().mentes(m_mentes, &frameKuldemenyTipus->szabalyok());
    m_mentesKesz = true;
}

void TfrmLevelkuldes::ListSaved(ListPane &pane)
{
    // Taken before the base runs, so that nothing it sets off can alter the answer.
    const bool kesz = &pane == detailPane() && m_mentesKesz;
    TfrmBaseMasterDetailZimraIkt::ListSaved(pane);
    if (!kesz)
        return;
    m_mentesKesz = false;
    // The receipt is finished, and RefreshEntryState below must already see it so.
    m_atvetel = false;
    // A new entry's serial is the database's: the list is read again on it.
    const qint64 id = m_mentes.tetelID;
    // A changed entry is already in its place; only a new one needs the reread, after which the
    // current row is set back to it by its ID.
    if (m_mentes.uj) {
        RefreshDetail();
        quDetail->locate(QStringLiteral("IktfeladotetelID"), id);
    }
    RefreshEntryState();
}

// Makes a whole ordinary-letter entry after one question, without opening it for editing: the row
// is inserted, filled and posted in one go.
void TfrmLevelkuldes::actKozonsegesExecute()
{
    if (!actKozonseges->isVisible() || !CanInsertDetail() || quDetail->state() != DatasetState::Browse
        || quMaster->isEmpty())
        return;
    const QString konyv = quMaster->fieldByName(QStringLiteral("Megnevezes"))->asString();
    if (ShowConfirmationMessage(LevelkuldesSzoveg::kozonsegesKerdes(konyv), MB_YESNO) != IDYES)
        return;
    // The order matters: insert runs ListAfterInsert, which sets the ordinary mark to false, so
    // true has to be written after it. The dash then satisfies the required address fields.
    TryDatabase([&] {
        quDetail->insert();
        tetelIr("FLKozonsegeslevel", true);
        tetelIr("FLCimzettNev", LevelkuldesSzoveg::KozonsegesLevel);
        for (const char *f : {"FLTelepules", "FLIranyitoszam", "FLUtcanev", "FLHazszam"})
            tetelIr(f, LevelkuldesSzoveg::Kotojel);
        tetelIr("FLKuldesiido", QDate::currentDate());
        // Posted by the same action as a typed entry, so the steps before and after a save apply
        // to it too.
        aPostDetailDS->trigger();
    });
}

// Opens the current entry for recording its receipt. The mark set here lasts until ListSaved or
// ListAfterCancel takes it back.
void TfrmLevelkuldes::actAtvettekExecute()
{
    if (!actAtvettek->isVisible() || quDetail->state() != DatasetState::Browse || quDetail->isEmpty())
        return;
    // Both are set before edit, because the state change it causes runs RefreshEntryState, which
    // decides from m_atvetel.
    m_atvetel = true;
    SetCanModifyDetail(true);
    try {
        quDetail->edit();
    } catch (const DatasetError &e) {
        // No edit began, so no cancel will follow to clear the mark; it has to be taken back here.
        m_atvetel = false;
        HandleDatabaseErrors(e.code(), e.message());
        return;
    }
    tetelIr("FLAtveve", true);
    // The date comes from the program's context, not from the computer's clock, and is stored as
    // the start of that day.
    tetelIr("FLAtvetelido", tavrinContext().GetIktatasDatuma().startOfDay());
    // FLAtveve was written after the state change had already been handled, so the state is worked
    // out once more. It also makes sure that the tab is visible before it is brought to the front.
    RefreshEntryState();
    pageDetail->setCurrentWidget(tsAtvetel);
}

// With delivery kind 1 and no receiver yet, the addressee's name is copied into the receiver. A
// receiver already typed is kept. Outside an edit nothing happens, which matters because the
// lookup's key also changes while the user scrolls.
void TfrmLevelkuldes::kezbesitesSzabaly()
{
    if (!tetelSzerkesztve())
        return;
    if (tetelMezo("FLKezbesitveID").toInt() == SajatKezbesites && tetelMezo("FLAtvevo").toString().isEmpty())
        tetelIr("FLAtvevo", tetelMezo("FLCimzettNev"));
}

// One action deletes and restores, depending on Aktiv. An active entry needs one yes. A deleted
// one needs a second yes when its recipient has more than one entry: a count of 1 goes straight
// on, 2 asks again.
void TfrmLevelkuldes::actTorolExecute()
{
    if (!actTorol->isEnabled() || quDetail->state() != DatasetState::Browse || quDetail->isEmpty())
        return;
    const QString konyv = quMaster->fieldByName(QStringLiteral("Megnevezes"))->asString();
    const int sorszam = tetelMezo("FLTetelsorszam").toInt();
    const qint64 id = tetelMezo("IktfeladotetelID").toLongLong();
    const qint64 kapja = tetelMezo("IktKapjaID").toLongLong();
    const bool aktiv = igaz(tetelMezo("Aktiv"));
    try {
        const LevelkuldesService s = service();
        if (aktiv) {
            if (ShowConfirmationMessage(LevelkuldesSzoveg::torlesKerdes(konyv, sorszam), MB_YESNO) != IDYES)
                return;
        } else {
            if (ShowConfirmationMessage(LevelkuldesSzoveg::visszaallitasKerdes(konyv, sorszam), MB_YESNO) != IDYES)
                return;
            // An entry typed by hand has no recipient another entry could carry.
            if (kapja != 0 && s.kapjaBejegyzesek(kapja) > 1
                && ShowConfirmationMessage(LevelkuldesSzoveg::visszaallitasMasikKerdes(konyv, sorszam), MB_YESNO)
                    != IDYES)
                return;
        }
        // The second argument is the new state: false for an entry that was active, true for one
        // being restored.
        s.torlesValtas(id, !aktiv);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    // Runs after an error as well, so the list shows what the database really holds. The ID was
    // saved above because the reread loses the position.
    RefreshDetail();
    quDetail->locate(QStringLiteral("IktfeladotetelID"), id);
    RefreshEntryState();
}

void TfrmLevelkuldes::actUjTetelekExecute()
{
    if (!actUjTetelek->isVisible() || !quMaster->isActive() || quMaster->isEmpty())
        return;
    try {
        // The waiting recipients are counted first, so the wizard does not open on an empty list.
        if (service().varakozoCimzettek() == 0) {
            ShowInformationMessage(LevelkuldesSzoveg::NincsFeladandoLevel);
            return;
        }
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        return;
    }
    const qint64 konyv = quMaster->fieldByName(QStringLiteral("FeladokonyvID"))->asLargeInt();
    // On an empty list the variant stays invalid, and the search after the wizard is left out.
    const QVariant id = quDetail->isEmpty() ? QVariant() : tetelMezo("IktfeladotetelID");
    // The wizard answers with 1, which is IDOK, when the entries here need to be read again; any
    // other result leaves the list and its position alone.
    if (ShowKapjaktofeladokonyvbeDlg(this, UserID(), konyv) != IDOK)
        return;
    RefreshDetail();
    if (id.isValid())
        quDetail->locate(QStringLiteral("IktfeladotetelID"), id);
    RefreshEntryState();
}

void TfrmLevelkuldes::actFeladokonyvExecute()
{
    if (!actFeladokonyv->isVisible() || quDetail->isEmpty())
        return;
    const qint64 konyv = quMaster->fieldByName(QStringLiteral("FeladokonyvID"))->asLargeInt();
    const QVariant id = tetelMezo("IktfeladotetelID");
    // The current entry's posting date decides which day the dispatch list is made for, so the
    // user picks the day by standing on one of its entries.
    if (ShowPostaifeladojegyzekDlg(this, UserID(), konyv, tetelMezo("FLKuldesiido").toDate()) != IDOK)
        return;
    RefreshDetail();
    quDetail->locate(QStringLiteral("IktfeladotetelID"), id);
    RefreshEntryState();
}

void TfrmLevelkuldes::actBoritekExecute()
{
    if (!actBoritek->isVisible() || quDetail->isEmpty())
        return;
    const IktNyomtatvanyok &n = iktNyomtatvanyok();
    // The form data writer is a hook that may be unset; then there is nothing to fill an envelope
    // with, and the user is not asked for a template.
    if (!n.WriteWPFileIktDM)
        return;
    const QVariant iratminta = IratmintaValasztas(this, UserID(), BoritekCsoport, IratmintaValaszto);
    if (iratminta.isNull())
        return;
    // The data is written before the editor starts, and a failed write stops here, so the editor
    // does not open without this entry's data.
    if (!n.WriteWPFileIktDM(this, UserID(), BoritekCsoport, tetelMezo("IktfeladotetelID").toString(),
                            QStringLiteral("F")))
        return;
    // A starter set by the program takes precedence; otherwise the common one is called with the
    // program's own environment.
    if (SzovegszerkesztoInditas)
        SzovegszerkesztoInditas(UserID(), iratminta.toInt(), false);
    else
        SzovegSzerkesztoInditas(ProgramSzovegSzerkKornyezet(), UserID(), iratminta.toInt(), false);
}

void TfrmLevelkuldes::actNyomtatvanyExecute()
{
    if (!quDetail->isActive() || quDetail->isEmpty())
        return;
    // The entry's field names are passed with the dataset, so the form dialog need not know how
    // this table calls the name and address.
    ShowNyomtatvanyTipusDlg(this, UserID(), quDetail, QStringLiteral("FLCimzettNev"), QStringLiteral("FLTelepules"),
                            QStringLiteral("FLIranyitoszam"), QStringLiteral("FLUtcanev"), QStringLiteral("FLHazszam"));
}

// Copies the address of the name just picked into the entry. A recNo below 0 means that the list
// stands on no row, as after typing a name that was not chosen from it.
void TfrmLevelkuldes::nevLezaras()
{
    if (!tetelSzerkesztve() || !quNev->isActive() || quNev->recNo() < 0)
        return;
    const QString telepules = quNev->fieldByName(QStringLiteral("Telepules"))->asString();
    tetelIr("FLTelepules", telepules);
    tetelIr("FLUtcanev", quNev->fieldByName(QStringLiteral("Utca"))->asString());
    tetelIr("FLHazszam", quNev->fieldByName(QStringLiteral("Hazszam"))->asString());
    TryDatabase([&] {
        // The name list has no post code, so it is looked up by the settlement's name, and the
        // settlement list may not have been opened yet. When no settlement matches, the post code
        // stays as it was.
        if (!quTelepules->isActive())
            quTelepules->open();
        if (quTelepules->locate(QStringLiteral("TelepulesNev"), telepules))
            tetelIr("FLIranyitoszam", quTelepules->fieldByName(QStringLiteral("IrSzam"))->asString());
    });
}

void TfrmLevelkuldes::telepulesLezaras(Dataset *lista, const char *ir)
{
    if (!tetelSzerkesztve() || !lista->isActive() || lista->recNo() < 0)
        return;
    // The target field also selects the source column: FLIranyitoszam takes IrSzam, the other
    // target takes TelepulesNev. One method thus serves both directions.
    const bool irszam = QByteArray(ir) == "FLIranyitoszam";
    tetelIr(ir, lista->fieldByName(irszam ? QStringLiteral("IrSzam") : QStringLiteral("TelepulesNev"))->asString());
}

// Closing and opening runs the query again, which is how rows added in a chooser window get into
// the list. The current row is lost, so callers that need it search for it again.
void TfrmLevelkuldes::listaUjra(Dataset *lista)
{
    lista->close();
    lista->open();
}

void TfrmLevelkuldes::telepulesValasztas()
{
    if (!tetelSzerkesztve())
        return;
    // The chooser starts on the list's current settlement; with the list closed or on no row the
    // value stays invalid and nothing is preselected.
    QVariant value;
    if (quTelepules->isActive() && quTelepules->recNo() >= 0)
        value = quTelepules->fieldByName(QStringLiteral("TelepulesID"))->value();
    if (ShowTelepulesDlg(this, UserID(), QStringLiteral("TelepulesID"), value) != IDOK)
        return;
    TryDatabase([&] {
        // The list is read again only when it is closed or lacks the chosen ID, for instance a
        // settlement just added in the chooser. The combo holds items made from the old rows, so
        // they are discarded too.
        if (!quTelepules->isActive() || !quTelepules->locate(QStringLiteral("TelepulesID"), value)) {
            listaUjra(quTelepules);
            cbTelepules->invalidateItems();
            quTelepules->locate(QStringLiteral("TelepulesID"), value);
        }
        // The name and the post code come from the same row, so a settlement with several codes
        // gets the one that was chosen.
        tetelIr("FLTelepules", quTelepules->fieldByName(QStringLiteral("TelepulesNev"))->asString());
        tetelIr("FLIranyitoszam", quTelepules->fieldByName(QStringLiteral("IrSzam"))->asString());
    });
}

// Works like telepulesValasztas but writes only the street's name, since the street list knows no
// settlement or post code.
void TfrmLevelkuldes::utcaValasztas()
{
    if (!tetelSzerkesztve())
        return;
    QVariant value;
    if (quUtca->isActive() && quUtca->recNo() >= 0)
        value = quUtca->fieldByName(QStringLiteral("UtcaID"))->value();
    if (ShowUtcaDlg(this, UserID(), QStringLiteral("UtcaID"), value) != IDOK)
        return;
    TryDatabase([&] {
        if (!quUtca->isActive() || !quUtca->locate(QStringLiteral("UtcaID"), value)) {
            listaUjra(quUtca);
            cbUtca->invalidateItems();
            quUtca->locate(QStringLiteral("UtcaID"), value);
        }
        tetelIr("FLUtcanev", quUtca->fieldByName(QStringLiteral("UtcaNev"))->asString());
    });
}

void TfrmLevelkuldes::ActNevExecute()
{
    if (!tetelSzerkesztve())
        return;
    QMenu menu(this);
    menu.addActions({actUgyfelek, actJogiSzemelyek});
    // exec waits until the menu closes; the picked action has then already run nevValasztas
    // through its own connection.
    menu.exec(QCursor::pos());
}

void TfrmLevelkuldes::nevValasztas(bool ugyfel)
{
    if (!tetelSzerkesztve())
        return;
    const QString kulcs = ugyfel ? QStringLiteral("UgyfelID") : QStringLiteral("JogiSzemelyID");
    QVariant value;
    if (quNev->isActive() && quNev->recNo() >= 0) {
        const qint64 kozos = quNev->fieldByName(QStringLiteral("KozosID"))->value().toLongLong();
        // The current row is offered as the start only when it is of the kind asked for. With
        // KozosID -12 a search for legal persons starts on its JogiSzemelyID, while a search for
        // clients starts with no value, so an ID of one kind is not mistaken for one of the other.
        if (ugyfel == (kozos >= 0))
            value = quNev->fieldByName(kulcs)->value();
    }
    const int rc = ugyfel ? ShowUgyfelIktDlg(this, UserID(), kulcs, value, 0, 0, true)
                          : ShowJogiSzemelyekDlg(this, UserID(), value);
    if (rc != IDOK)
        return;
    try {
        if (!quNev->isActive() || !quNev->locate(kulcs, value)) {
            listaUjra(quNev);
            cbNev->invalidateItems();
            // After the reread the chosen one may still be missing from the view; the entry is
            // then left unchanged.
            if (!quNev->locate(kulcs, value))
                return;
        }
        tetelIr("FLCimzettNev", quNev->fieldByName(QStringLiteral("TeljesNev"))->asString());
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        return;
    }
    // The search has put quNev on the chosen row, which is the row nevLezaras copies the address
    // from.
    nevLezaras();
}

// The chooser also opens while the entry is only being viewed, on the file it belongs to. The
// outcome is written only during an edit.
void TfrmLevelkuldes::ugyiratValasztas()
{
    const qint64 alszam = tetelMezo("IktAlszamID").toLongLong();
    LevelkuldesService::Ugyirat u;
    if (!TryDatabase([&] { u = service().ugyirat(alszam); }))
        return;
    TIratGyujtoParams params(this, UserID());
    params.m_nUgyfelID = int(u.ugyfelID);
    params.m_nJogiSzemelyID = int(u.jogiSzemelyID);
    // The date is the last second of the selected year, for 2023 it is 2023-12-31 23:59:59, so the
    // whole year lies before it.
    params.m_dDatum = QDateTime(QDate(SelectedYear(), 12, 31), QTime(23, 59, 59));
    int foszamID = int(u.foszamID), alszamID = int(alszam);
    QString szam = tetelMezo("FLUgyiratszama").toString();
    if (ShowIratGyujtoDlg(params, foszamID, alszamID, szam) != IDOK || !tetelSzerkesztve())
        return;
    // The number and the link are written together; if just one changed, the entry would show one
    // document and point to another.
    tetelIr("FLUgyiratszama", szam);
    tetelIr("IktAlszamID", alszamID);
}

// Shared by the letter size and the country: the flag selects the field, the chooser window and
// the list to be read again, and these three must belong together.
void TfrmLevelkuldes::szolgKodValasztas(bool orszag)
{
    if (!tetelSzerkesztve())
        return;
    const char *mezoNev = orszag ? "FLOrszagID" : "FLLevelID";
    QVariant value = tetelMezo(mezoNev);
    const int rc = orszag ? ShowOrszagviszonylagDlg(this, value, UserID(), QStringLiteral("IKtOrszagID"))
                          : ShowSzolgKodTablakDlg(this, QStringLiteral("IKTLevelmeret"), UserID(), QStringLiteral("ID"),
                                                  value);
    if (rc != IDOK)
        return;
    // Read again even if the ID was already in the list, since its name may have been changed in
    // the chooser. An error here does not stop the chosen ID from being written.
    TryDatabase([&] { listaUjra(orszag ? quOrszag : quLevelmeret); });
    tetelIr(mezoNev, value);
}

// A method without parameters, because valasztoAkcio takes a plain member pointer; OrszagExecute
// exists for the same reason.
void TfrmLevelkuldes::LevelmeretExecute()
{
    szolgKodValasztas(false);
}

void TfrmLevelkuldes::OrszagExecute()
{
    szolgKodValasztas(true);
}

void TfrmLevelkuldes::kezbesitesValasztas()
{
    if (!tetelSzerkesztve())
        return;
    QVariant value = tetelMezo("FLKezbesitveID");
    if (ShowKodTablakDlg(this, Tag(), QStringLiteral("IKTKezbesitve"), value, UserID()) != IDOK)
        return;
    TryDatabase([&] { listaUjra(quKezbesitve); });
    tetelIr("FLKezbesitveID", value);
    // The rule is run here directly, so it does not depend on whether the lookup reports a value
    // that was written by code.
    kezbesitesSzabaly();
}

bool TfrmLevelkuldes::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == DBEAzonosito || watched == frameKuldemenyTipus->edUtanvetelBizazon)) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString t = key->text();
        auto *edit = static_cast<QLineEdit *>(watched);
        // Only single printable characters are judged. Backspace, the arrows and Ctrl combinations
        // go on to the edit, so correcting and copying keep working.
        if (key->key() != Qt::Key_Backspace && t.size() == 1 && t.at(0).isPrint()
            && !(key->modifiers() & Qt::ControlModifier)) {
            const int kurzor = edit->cursorPosition();
            if (watched == DBEAzonosito) {
                // The answer depends on the cursor's position: a null character refuses the key,
                // the same one lets it through, and a different one is entered in its place.
                const QChar c = LevelkuldesBevitel::azonositoKarakter(kurzor, t.at(0));
                if (c.isNull())
                    return true;
                if (c != t.at(0)) {
                    // The replacement is sent as a new key press and passes through this filter
                    // again before the original is swallowed. It gets through because it now
                    // equals what azonositoKarakter returns; a mapping that changed its own result
                    // once more would not come to an end.
                    QKeyEvent nagy(QEvent::KeyPress, key->key(), key->modifiers() & ~Qt::ShiftModifier, QString(c));
                    QApplication::sendEvent(edit, &nagy);
                    return true;
                }
            } else if (!LevelkuldesBevitel::bizonylatKarakter(kurzor, t.at(0))) {
                return true;
            }
        }
    }
    // The event is not swallowed: the rule only takes the chance to fill the receiver, and the
    // lookup still gets its focus or key.
    if (watched == DBLCKezbesitve && (event->type() == QEvent::FocusIn || event->type() == QEvent::KeyRelease))
        kezbesitesSzabaly();
    if (watched == dbgDetail->viewport() && event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex i = dbgDetail->indexAt(help->pos());
        if (i.isValid() && quDetail->isActive() && i.row() < quDetail->recordCount()) {
            // valueAt reads the row under the mouse without making it current. Moving there would
            // count as a scroll and reload the whole edit page.
            const bool postazva = igaz(quDetail->fieldByName(QStringLiteral("FLElkuldve"))->valueAt(i.row()));
            const bool atveve = igaz(quDetail->fieldByName(QStringLiteral("FLAtveve"))->valueAt(i.row()));
            QToolTip::showText(help->globalPos(), LevelkuldesSzoveg::racsTipp(postazva, atveve), dbgDetail);
        } else {
            QToolTip::hideText();
        }
        // Handled in both cases, so that the grid does not show a tip of its own.
        return true;
    }
    return TfrmBaseMasterDetailZimraIkt::eventFilter(watched, event);
}

TfrmLevelkuldes *ShowLevelkuldesFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmLevelkuldes>(pOwner, nUser, bOneFrm);
}

// Both variants go in and come out: they name the book and the recipient to stand on, and they are
// overwritten only when the user accepts. A null book counts as 0.
int ShowLevelkuldesDlg(QObject *pOwner, int nUser, QVariant &konyvID, QVariant &kapjaID)
{
    FormPtr<TfrmLevelkuldes> form(CreateForm<TfrmLevelkuldes>(pOwner, nUser, 1, FormStyleModal));
    const qint64 konyv = konyvID.isNull() ? 0 : konyvID.toLongLong();
    form->TryDatabase([&] {
        // The year is selected before the book, since the book list is shown by year and the
        // wanted one may belong to an earlier year. With no year found, the window keeps the one
        // it opened with.
        const int ev = LevelkuldesService(form->quMaster->database(), form->windowTitle(), nUser,
                                          programIdentity().ProgramType)
                           .konyvEve(konyv);
        if (ev > 0)
            form->SelectYear(ev);
    });
    form->SetTableIDName(QStringLiteral("FeladokonyvID"));
    form->SetSelectedFieldValue(konyv);
    // The entries are normally identified by IktfeladotetelID; here the recipient's field takes
    // its place, so the window looks for the recipient's entry and gives back a recipient.
    form->SetDetailTableIDName(QStringLiteral("IktKapjaID"));
    form->SetSelectedDetailFieldValue(kapjaID);
    const int result = form->ShowModal();
    if (result == IDOK) {
        konyvID = form->GetSelectedFieldValue();
        kapjaID = form->GetSelectedDetailFieldValue();
    }
    return result;
}

// Opens the same chooser when only the recipient is known. The book is looked up on the program's
// connection because no window exists yet; if that fails, 0 is passed and the window opens without
// a chosen book.
int ShowLevelkuldesKapjaDlg(QObject *pOwner, int nUser, qint64 kapjaID)
{
    QVariant konyv = 0;
    try {
        konyv = LevelkuldesService(TDataModule1::programConnection(), LevelkuldesSzoveg::Cim, nUser,
                                   programIdentity().ProgramType)
                    .kapjaKonyve(kapjaID);
    } catch (const DatasetError &) {
        konyv = 0;
    }
    QVariant kapja = kapjaID;
    return ShowLevelkuldesDlg(pOwner, nUser, konyv, kapja);
}
