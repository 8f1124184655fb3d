/*
 * Runs the window in which disposal books and their items are filled, marked, executed and
 * printed. The constructor builds the fields, pages and actions, FormCreate opens the lists, and
 * the Execute methods pass the book's key and year to SelejtezesService and then re-read the
 * lists, because the service changes the data behind the datasets. The members frame keeps its own
 * table beside the book: MoveTagok(1, ...) loads it for the current book and MoveTagok(2, ...)
 * stores it inside the book's save, so a load has to come before the edit. SetAllapotJogok is
 * called again after opens, scrolls, state changes and saves, since the rights depend on the
 * current book's state and on its items.
 */
#include "programs/tavrin/irattar/Selejtezes.h"

#include "common/administration/Dolgozo.h"
#include "common/base/DataModule.h"
#include "common/base/ProgramIdentity.h"
#include "common/iratminta/SelectIratminta.h"
#include "common/output/SzovegSzerkInditas.h"
#include "iktato/IktSzervSzuro.h"
#include "platform/data/SqlRun.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "programs/tavrin/irattar/FrameSelectFoszamok.h"
#include "programs/tavrin/irattar/FrameSelectalszamok.h"
#include "programs/tavrin/irattar/FrameSelejtezotagok.h"
#include "programs/tavrin/shell/Iktatasdatumbellitas.h"
#include "programs/tavrin/shell/TavrinContext.h"
#include "ui_Selejtezes.h"
#include "ui_SelejtezesTetel.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace {

constexpr int JogSelejtezes = 11041;
// First and last year of the year combo, both included, so it gets 101 entries. Each entry carries
// its year as a number beside the text, for example "2024" with 2024. A book whose year lies
// outside this range has no entry to show.
constexpr int ElsoEv = 2000;
constexpr int UtolsoEv = 2100;

// The one place the registered printing is kept. As a static inside the function it exists from
// the first call, so registration works at any point of the program's start. Until then its
// functions are empty and have to be tested before a call.
SelejtezesNyomtatas &nyomtatasok()
{
    static SelejtezesNyomtatas n;
    return n;
}

// Holds the registered document picker in the same way as nyomtatasok(). ActengedelyezesExecute
// tests it for empty before calling it.
SelejtezesIratValaszto &iratValaszto()
{
    static SelejtezesIratValaszto v;
    return v;
}

// Builds the message for a non-zero code of the service; code 3 gives "Hibaszám: 3." on the second
// line.
QString hibaszam(int kod)
{
    return QStringLiteral("Hibás adatbázis művelet.\rHibaszám: %1.").arg(kod);
}

bool szerkesztes(const Dataset *ds)
{
    return ds->isEditing();
}

} // namespace

// Replaces the whole set, so a later registration wins over an earlier one. Register before a
// window is created: FormCreate decides once whether Actselejtezendo and Actnyomtatvany are shown,
// while the two item lists are judged again in SetAllapotJogok.
void RegisterSelejtezesNyomtatas(const SelejtezesNyomtatas &nyomtatas)
{
    nyomtatasok() = nyomtatas;
}

// Returns a reference to the stored set, not a copy, so a caller sees the functions registered at
// the moment it asks.
const SelejtezesNyomtatas &selejtezesNyomtatas()
{
    return nyomtatasok();
}

// The picker is looked up at the click, so a window that is already open uses a picker registered
// later.
void RegisterSelejtezesIratValaszto(const SelejtezesIratValaszto &valaszto)
{
    iratValaszto() = valaszto;
}

// Builds everything but opens none of the lists it sets up; their parameters are set in
// FormCreate. The base constructor has to run first, since quMaster, quDetail, the page controls
// and ActionList1 are used here as existing objects.
TfrmSelejtezes::TfrmSelejtezes(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimraIkt(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmSelejtezes"));
    setWindowTitle(QStringLiteral("Ügyiratok selejtezése"));
    SetTag(JogSelejtezes);
    // Every book is listed: the year line plays no part.
    quMaster->setMasterSource(nullptr);

    // Adds a field that the grid does not show and whose column has the same name. It returns the
    // field, so a caller can go on with a label, a required mark or read-only.
    const auto rejtett = [](Dataset *ds, const char *name, FieldKind kind) -> Field & {
        return ds->addField(QString::fromLatin1(name), kind).setOrigin(QString::fromLatin1(name)).setVisible(false);
    };

    // --- the books ---
    quMaster->setSql(SelejtezesService::KonyvListSql());
    // The list query reads from several sources (see the K. and A. origins), so saving needs the
    // one table and key it writes to. Fields that come from the other sources are marked read-only
    // for the same reason.
    quMaster->setUpdateTable(QStringLiteral("IktSelejtkonyv"), {QStringLiteral("IktselejtID")});
    quMaster->setKeyFields({QStringLiteral("IktselejtID")});
    quMaster->addField(QStringLiteral("IKtSelejtezeseve"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Selejtezés éve"))
        .setOrigin(QStringLiteral("K.IKtSelejtezeseve"))
        .setRequired(true);
    quMaster->addField(QStringLiteral("Iktmunkakezdet"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Munka kezdési idő pontja"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"))
        .setOrigin(QStringLiteral("K.Iktmunkakezdet"))
        .setRequired(true);
    quMaster->addField(QStringLiteral("allapot"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Állapot"))
        .setOrigin(QStringLiteral("A.Megnevezes"))
        .setReadOnly(true);
    rejtett(quMaster, "IktselejtID", FieldKind::Integer).setAutoIncrement(true);
    rejtett(quMaster, "Iktmunkavege", FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("A munka befejezésének időpontja"));
    // Hidden from the grid but still required: the user fills it on the book's page, through the
    // lookup bound further down. The ordering document's number and the organisational unit work
    // the same way.
    rejtett(quMaster, "IktSelejtEllenorzoID", FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Ellenőrizte"))
        .setRequired(true);
    rejtett(quMaster, "Ikteredetiterjedelem", FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Eredeti terjedelem:"));
    rejtett(quMaster, "Iktselejtezettterjedelem", FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("A kiselejtezett iratok mennyisége"));
    rejtett(quMaster, "engiktatoszam", FieldKind::String)
        .setDisplayLabel(QStringLiteral("Selejtezést elrendelő ügyirat iktatószáma:"))
        .setRequired(true);
    // These two keys belong to engiktatoszam. ActengedelyezesExecute sets all three together;
    // changing one alone would leave the shown number pointing at another document.
    rejtett(quMaster, "engIktFoszamID", FieldKind::Integer);
    rejtett(quMaster, "engIktAlszamID", FieldKind::Integer);
    rejtett(quMaster, "IFSzervEgysegID", FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Szervezeti egység"))
        .setRequired(true);
    rejtett(quMaster, "Iktjogszabalyok", FieldKind::Memo);
    rejtett(quMaster, "IktselejtezesallapotID", FieldKind::Integer);
    for (const char *n : {"Szervezetneve", "Ellenorneve", "EllenorBeosztas"})
        rejtett(quMaster, n, FieldKind::String).setReadOnly(true);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM IktSelejtkonyv WHERE IktselejtID=:IktselejtID"));

    // --- the items ---
    quDetail->setSql(SelejtezesService::TetelListSql());
    quDetail->setUpdateTable(QStringLiteral("IktSelejttetelek"), {QStringLiteral("IKtselejttetelID")});
    quDetail->setKeyFields({QStringLiteral("IKtselejttetelID")});
    quDetail->addField(QStringLiteral("IrattariKod"), FieldKind::String, 20)
        .setDisplayLabel(QStringLiteral("Irattári tételszám"))
        .setOrigin(QStringLiteral("J.Kod"))
        .setReadOnly(true);
    quDetail->addField(QStringLiteral("IktIktatoszam"), FieldKind::String, 100)
        .setDisplayLabel(QStringLiteral("Ügyiratszám"))
        .setOrigin(QStringLiteral("T.IktIktatoszam"))
        .setDisplayWidth(120);
    quDetail->addField(QStringLiteral("IFTargy"), FieldKind::String, 150)
        .setDisplayLabel(QStringLiteral("Tárgy"))
        .setOrigin(QStringLiteral("T.IFTargy"))
        .setDisplayWidth(180);
    quDetail->addField(QStringLiteral("Kijelol"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Selejtezésre kijelölve"))
        .setOrigin(QStringLiteral("T.Kijelol"))
        .setDisplayValues(QStringLiteral("Igen;Nem"))
        .setDisplayWidth(104)
        .setTag(-2);
    // Read-only, so the user can mark an item through Kijelol but cannot declare it carried out by
    // hand.
    quDetail->addField(QStringLiteral("Selejtezve"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Végrehajtva"))
        .setOrigin(QStringLiteral("T.Selejtezve"))
        .setDisplayValues(QStringLiteral("Igen;Nem"))
        .setDisplayWidth(73)
        .setReadOnly(true);
    rejtett(quDetail, "IKtselejttetelID", FieldKind::Integer).setAutoIncrement(true);
    rejtett(quDetail, "IktselejtID", FieldKind::Integer);
    rejtett(quDetail, "IktFoszamID", FieldKind::Integer);
    rejtett(quDetail, "IFIktatoKonyvID", FieldKind::Integer);
    rejtett(quDetail, "IFIrattariJel", FieldKind::Integer);
    // The keys of the linked earlier and later cases. ListBeforePost warns when a marked item has
    // one, and reszletFrissites passes the field's name to the frame that shows the linked case.
    rejtett(quDetail, "IFEloiratID", FieldKind::Integer);
    rejtett(quDetail, "IFUtoiratID", FieldKind::Integer);
    rejtett(quDetail, "Iktteteleredetiterjedelem", FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Eredeti terjedelem"));
    rejtett(quDetail, "Ikttetelselejtezettterjedelem", FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("A kiselejtezett iratok mennyisége"));
    rejtett(quDetail, "IrattariMegnev", FieldKind::String).setReadOnly(true);
    quDetailDelete->setSql(SelejtezesService::TetelDeleteSql());

    // --- the lists ---
    const auto lista = [this](const char *name, const QString &sql) {
        // The helper lists belong to the window and share the books' connection. They are created
        // closed, because two of them need the user's parameters before they can run.
        auto *ds = new Dataset(this);
        ds->setObjectName(QString::fromLatin1(name));
        ds->setConnectionName(quMaster->connectionName());
        ds->setSql(sql);
        return ds;
    };
    quEllenor = lista("quEllenor", SelejtezesService::EllenorokSql());
    quSzervEgyseg = lista("quSzervEgyseg", SelejtezesService::SzervEgysegekSql());
    // Gets no data source: no control shows this list, ActselejtezendoExecute reads it directly.
    quSelejtezendoEvek = lista("quSelejtezendoEvek", SelejtezesService::SelejtezendoEvekSql());
    dsEllenor = new DataSource(quEllenor, this);
    dsSzervEgyseg = new DataSource(quSzervEgyseg, this);

    // --- the book's pages ---
    Ui::TfrmSelejtezes konyv;
    // The Ui object is a local helper. The widgets it creates belong to pageMaster and outlive it,
    // which is why the pointers needed later are copied into members.
    konyv.setupUi(pageMaster);
    TSAdatok = konyv.TSAdatok;
    TSJogszabalyok = konyv.TSJogszabalyok;
    TSTagok = konyv.TSTagok;
    cbEvSzam = konyv.cbEvSzam;
    dtMunkakezdet = konyv.dtMunkakezdet;
    edEngiktatoszam = konyv.edEngiktatoszam;
    edEllenorBeosztas = konyv.edEllenorBeosztas;
    edEredeti = konyv.edEredeti;
    edSelejtezett = konyv.edSelejtezett;
    cbEllenorizte = konyv.cbEllenorizte;
    cbSzervEgyseg = konyv.cbSzervEgyseg;
    mmJogszabalyok = konyv.mmJogszabalyok;
    btnEngedelyezes = konyv.btnEngedelyezes;
    btnEllenorizte = konyv.btnEllenorizte;
    frameSelejtezotagok1 = konyv.frameSelejtezotagok1;
    for (int ev = ElsoEv; ev <= UtolsoEv; ++ev)
        cbEvSzam->addItem(QString::number(ev), ev);
    const auto kot = [this](auto *control, const char *field) {
        control->setDataSource(dsMaster);
        control->setDataField(QString::fromLatin1(field));
    };
    kot(cbEvSzam, "IKtSelejtezeseve");
    kot(dtMunkakezdet, "Iktmunkakezdet");
    kot(edEngiktatoszam, "engiktatoszam");
    kot(edEllenorBeosztas, "EllenorBeosztas");
    kot(edEredeti, "Ikteredetiterjedelem");
    kot(edSelejtezett, "Iktselejtezettterjedelem");
    kot(mmJogszabalyok, "Iktjogszabalyok");
    // The lookup shows DolgozoNev from its list and keeps DolgozoID in the book's
    // IktSelejtEllenorzoID. The unit below is bound the same way, with SzervNev and SzervID.
    cbEllenorizte->bindLookup(dsEllenor, QStringLiteral("DolgozoID"), QStringLiteral("DolgozoNev"), dsMaster,
                              QStringLiteral("IktSelejtEllenorzoID"));
    cbSzervEgyseg->bindLookup(dsSzervEgyseg, QStringLiteral("SzervID"), QStringLiteral("SzervNev"), dsMaster,
                              QStringLiteral("IFSzervEgysegID"));
    // Has to come after setupUi, when the members page is already in the tab control.
    // pageMasterChange recognises that page by this index.
    m_tagokLap = pageMaster->indexOf(TSTagok);
    plMasterClient->setVisible(true);
    // Connected after the pages are in place, so the page changes that building them causes do not
    // reach pageMasterChange.
    connect(pageMaster, &QTabWidget::currentChanged, this, [this](int i) { pageMasterChange(i); });

    // --- the item's pages ---
    Ui::TfrmSelejtezesTetel tetel;
    tetel.setupUi(pageDetail);
    TSTetel = tetel.TSTetel;
    TSAlszamok = tetel.TSAlszamok;
    TSEloirat = tetel.TSEloirat;
    TSUtoirat = tetel.TSUtoirat;
    edTetelEredeti = tetel.edTetelEredeti;
    edTetelSelejtezett = tetel.edTetelSelejtezett;
    cbKijelol = tetel.cbKijelol;
    frameSelectalszamok1 = tetel.frameSelectalszamok1;
    frameEloirat = tetel.frameEloirat;
    frameUtoirat = tetel.frameUtoirat;
    // The counterpart of kot for the item pages: the same binding, but to the current item instead
    // of the current book.
    const auto kotTetel = [this](auto *control, const char *field) {
        control->setDataSource(dsDetail);
        control->setDataField(QString::fromLatin1(field));
    };
    kotTetel(tetel.edIrattariKod, "IrattariKod");
    kotTetel(tetel.edIrattariMegnev, "IrattariMegnev");
    kotTetel(tetel.edIktatoszam, "IktIktatoszam");
    kotTetel(tetel.edTargy, "IFTargy");
    kotTetel(edTetelEredeti, "Iktteteleredetiterjedelem");
    kotTetel(edTetelSelejtezett, "Ikttetelselejtezettterjedelem");
    kotTetel(cbKijelol, "Kijelol");
    plDetailClient->setVisible(true);
    connect(pageDetail, &QTabWidget::currentChanged, this, [this] { pageDetailChange(); });

    // --- the actions ---
    const auto akcio = [this](const char *name, const char *caption, const char *hint = nullptr) {
        QAction *a = ActionList1->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        if (hint)
            a->setToolTip(QString::fromUtf8(hint));
        return a;
    };
    // Makes a button for an action and puts it before the last element of the panel's layout. With
    // 3 elements the index is 2, and the next button gets 3, so buttons stand in the order of the
    // calls; an empty layout gives index 0. The name is "btn" plus the action's name, and
    // ListStateChange finds the buttons by exactly that name, so renaming an action means changing
    // it there too.
    const auto gomb = [](QWidget *panel, QAction *a) {
        auto *b = new QToolButton(panel);
        b->setObjectName(QStringLiteral("btn") + a->objectName());
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setDefaultAction(a);
        if (auto *box = qobject_cast<QBoxLayout *>(panel->layout()))
            box->insertWidget(box->count() > 0 ? box->count() - 1 : 0, b);
        return b;
    };
    Acttetelek = akcio("Acttetelek", "Új");
    ASelejtezendo = akcio("ASelejtezendo", "Selejtezendő tételek");
    Actselejtezes = akcio("Actselejtezes", "Selejtezés");
    Actselejtezendo = akcio("Actselejtezendo", "Selejtezésre várók");
    Actnyomtatvany = akcio("Actnyomtatvany", "Jegyzőkönyv");
    ActTetelszintujegyzek = akcio("ActTetelszintujegyzek", "Tételszintű", "Tételszintű iratjegyzék");
    ActDarabszintujegyzek = akcio("ActDarabszintujegyzek", "Darabszintű", "Darabszintű iratjegyzék");
    Actellenorizte = akcio("Actellenorizte", "...");
    Actengedelyezes = akcio("Actengedelyezes", "...");
    for (QAction *a : {ASelejtezendo, Actselejtezes, Actselejtezendo, Actnyomtatvany})
        gomb(plMasterBottom, a);
    for (QAction *a : {Acttetelek, ActTetelszintujegyzek, ActDarabszintujegyzek})
        gomb(plDetailBottom, a);
    // The two "..." buttons already stand on the form beside their fields, so they just receive
    // their action instead of going through gomb.
    btnEllenorizte->setDefaultAction(Actellenorizte);
    btnEngedelyezes->setDefaultAction(Actengedelyezes);
    connect(Acttetelek, &QAction::triggered, this, [this] { ActtetelekExecute(); });
    connect(ASelejtezendo, &QAction::triggered, this, [this] { ASelejtezendoExecute(); });
    connect(Actselejtezes, &QAction::triggered, this, [this] { ActselejtezesExecute(); });
    connect(Actselejtezendo, &QAction::triggered, this, [this] { ActselejtezendoExecute(); });
    connect(Actnyomtatvany, &QAction::triggered, this, [this] { ActnyomtatvanyExecute(); });
    connect(ActTetelszintujegyzek, &QAction::triggered, this, [this] { ActTetelszintujegyzekExecute(); });
    connect(ActDarabszintujegyzek, &QAction::triggered, this, [this] { ActDarabszintujegyzekExecute(); });
    connect(Actellenorizte, &QAction::triggered, this, [this] { ActellenorizteExecute(); });
    connect(Actengedelyezes, &QAction::triggered, this, [this] { ActengedelyezesExecute(); });
    // Choosing a checker or an ordering document writes into the book, so both actions follow the
    // book's edit state. Their Execute methods test that state again before writing.
    ActionList1->setOnUpdate(Actellenorizte, [this](QAction *a) { EnableOnMasterEdit(a); });
    ActionList1->setOnUpdate(Actengedelyezes, [this](QAction *a) { EnableOnMasterEdit(a); });
    // Printing waits for the registry's printing.
    for (QAction *a : {Actselejtezendo, Actnyomtatvany, ActTetelszintujegyzek, ActDarabszintujegyzek})
        a->setVisible(false);
}

TfrmSelejtezes::~TfrmSelejtezes() = default;

// Gives the current book's key, or an invalid QVariant when there is no stored book. Callers that
// need a real book test vanKonyv() first.
QVariant TfrmSelejtezes::konyvID() const
{
    if (!vanKonyv())
        return {};
    return quMaster->fieldByName(QStringLiteral("IktselejtID"))->value();
}

// A book that is just being inserted does not count, because its automatic key does not exist yet.
// A stored book under edit does count, so callers that need browsing test the state as well.
bool TfrmSelejtezes::vanKonyv() const
{
    return quMaster->isActive() && !quMaster->isEmpty() && quMaster->state() != DatasetState::Insert;
}

bool TfrmSelejtezes::tagokLapon() const
{
    return pageMaster->currentWidget() == TSTagok;
}

// The order matters: the base first, then the user's rights, then the lists and the members frame,
// and the books last, because reading them sets off events that use all of these.
void TfrmSelejtezes::FormCreate(QObject *Sender)
{
    TfrmBaseMasterDetailZimraIkt::FormCreate(Sender);
    // The year selector is hidden together with its panel, since it does not filter the books
    // here.
    if (cbEv && cbEv->parentWidget())
        cbEv->parentWidget()->setVisible(false);
    // The user's own right is kept apart, because SetAllapotJogok later calls SetCanModify and
    // SetCanInsert with the book's state mixed in. Reading the right after that would give the
    // state's answer.
    m_jog = CanModify() || CanInsert();
    SetMasterSort(-1);
    SetDetailSort(1);
    SetColumnsAutoSort(true);
    SetVisibleFileMasterImport(false);
    SetVisibleFileDetailImport(false);
    // Items are not typed in by hand: Acttetelek and ASelejtezendo have the service put them into
    // the book.
    SetCanInsertDetail(false);
    // A reversed flag for the queries: 0 when the user holds the right for every unit, 1 when not.
    // Without a DataModule1 the value is also 1.
    Jog11047 = DataModule1 && DataModule1->IsActiveFunction(UserID(), IktSzervSzuro::MindenEgysegJog) ? 0 : 1;
    for (Dataset *ds : {quEllenor, quSzervEgyseg}) {
        // Both parameters have to be set before open(), since the query runs with them.
        ds->setParam(QStringLiteral("UserID"), UserID());
        ds->setParam(QStringLiteral("Jog11047"), Jog11047);
        ds->open();
    }
    quSelejtezendoEvek->open();
    // The frame is opened before RefreshMaster, so that its table is there when the book events
    // call MoveTagok or ask whether a member is being edited.
    frameSelejtezotagok1->OpenTagok(UserID(), quMaster);
    frameSelejtezotagok1->SetColumnsAutoSort(true);
    pageMaster->setCurrentWidget(TSAdatok);
    pageDetail->setCurrentWidget(TSTetel);
    // If TSAdatok was already the current page, no page change is signalled, so the starting page
    // is recorded here for pageMasterChange.
    m_elozoLap = pageMaster->currentIndex();
    RefreshMaster();
    SetAllapotJogok();
    Actselejtezes->setVisible(quDetail->isActive() && !quDetail->isEmpty());
    Actnyomtatvany->setVisible(selejtezesNyomtatas().iratminta && quMaster->isActive() && !quMaster->isEmpty());
    Actselejtezendo->setVisible(static_cast<bool>(selejtezesNyomtatas().selejtezendok));
}

// Closes the frames once, even if it is called again; the base part runs on each call. The flag is
// set before the first Close, so that reszletFrissites does not reopen a frame if an event arrives
// meanwhile. The frames go before the base because they were given quMaster and quDetail, and the
// members table is dropped after its frame is closed.
void TfrmSelejtezes::FormDestroy(QObject *Sender)
{
    if (!m_bezarva) {
        m_bezarva = true;
        frameSelectalszamok1->Close();
        frameEloirat->Close();
        frameUtoirat->Close();
        frameSelejtezotagok1->Close();
        frameSelejtezotagok1->DropTable();
    }
    TfrmBaseMasterDetailZimraIkt::FormDestroy(Sender);
}

// ---------------------------------------------------------------------------
// Permissions

void TfrmSelejtezes::SetAllapotJogok()
{
    // Returns while the window is not yet created and the books are not open either; with the
    // books open it runs even during creation.
    if (!IsCreated() && !quMaster->isActive())
        return;
    const bool konyvBrowse = quMaster->state() == DatasetState::Browse;
    // A closed item list counts as browsing, since nothing can be under edit in it.
    const bool tetelBrowse = quDetail->state() == DatasetState::Browse || quDetail->state() == DatasetState::Inactive;
    // During an edit the refill action disappears and the rest stays as it was, so the rights do
    // not change under a row that is being edited.
    if (!konyvBrowse || !tetelBrowse) {
        Acttetelek->setVisible(false);
        return;
    }
    const bool ures = quMaster->isEmpty();
    const bool vanTetel = quDetail->isActive() && !quDetail->isEmpty();
    const QSqlDatabase db = quMaster->database();
    // 1. the two lists of the marked items
    const bool listak = vanTetel && selejtezesNyomtatas().iratminta
        && SelejtezesService::JeloltTetelszam(db, konyvID()) > 0;
    // Both lists need at least one marked item. The count goes to the database, so it stands last
    // in the condition and is skipped when there are no items or no printing is registered.
    ActTetelszintujegyzek->setVisible(listak);
    ActDarabszintujegyzek->setVisible(listak);
    // 2. to 4. the state's rights
    const SelejtezesService::AllapotJogok a = SelejtezesService::Allapot(
        db, SelejtezesService::Allapotok::Selejtezes,
        ures ? QVariant() : quMaster->fieldByName(QStringLiteral("IktselejtezesallapotID"))->value());
    // With no books the state is asked with an empty value, and the "ures" terms decide: modify
    // and delete become false, while insert becomes true for a user with the right. Otherwise the
    // first book could never be entered, there being no state to allow it.
    SetCanModify(m_jog && a.canModify && !ures);
    SetCanInsert(m_jog && (a.canInsert || ures));
    SetCanDelete(m_jog && a.canDelete && !ures);
    SetCanModifyDetail(m_jog && a.canModifyDetail && vanTetel);
    SetCanDeleteDetail(m_jog && a.canDeleteDetail && vanTetel);
    // The item list has to be really open here; the Inactive state accepted above is not enough
    // for a refill.
    Acttetelek->setVisible(m_jog && a.canInsertDetail && !ures && quDetail->state() == DatasetState::Browse);
    ASelejtezendo->setEnabled(m_jog);
    Actselejtezes->setEnabled(m_jog);
}

// An opened item list may have a different current row or none, so the execute action and the
// visible detail frame are brought in line with it.
void TfrmSelejtezes::ListAfterOpen(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterOpen(pane);
    if (&pane == detailPane()) {
        Actselejtezes->setVisible(quDetail->isActive() && !quDetail->isEmpty());
        reszletFrissites();
    }
    SetAllapotJogok();
}

void TfrmSelejtezes::ListStateChange(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListStateChange(pane);
    // The book and item buttons are there only while both lists are browsed.
    const bool browse = quMaster->state() != DatasetState::Edit && quMaster->state() != DatasetState::Insert
        && !szerkesztes(quDetail);
    // The buttons are found by the names gomb gave them, and a name that is not found is skipped
    // without a message.
    for (const char *n : {"btnASelejtezendo", "btnActselejtezes", "btnActselejtezendo", "btnActnyomtatvany"})
        if (auto *b = plMasterBottom->findChild<QToolButton *>(QString::fromLatin1(n)))
            b->setEnabled(browse);
    for (const char *n : {"btnActtetelek", "btnActTetelszintujegyzek", "btnActDarabszintujegyzek"})
        if (auto *b = plDetailBottom->findChild<QToolButton *>(QString::fromLatin1(n)))
            b->setEnabled(browse);
    SetAllapotJogok();
}

// ---------------------------------------------------------------------------
// Books

void TfrmSelejtezes::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseMasterDetailZimraIkt::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("IktselejtezesallapotID"))->setValue(SelejtezesService::KezdoAllapot);
    // The time part is cut to midnight, since the field is shown as a day: a book started at 14:35
    // gets that day at 00:00.
    quMaster->fieldByName(QStringLiteral("Iktmunkakezdet"))->setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    // The calendar year, not the processing year.
    quMaster->fieldByName(QStringLiteral("IKtSelejtezeseve"))->setValue(QDate::currentDate().year());
    frameSelejtezotagok1->MoveTagok(1, true);
}

// The members are loaded whichever page is showing. The save stores the frame's table with the
// book, and scrolling loads it just while the members page is open, so without this step the save
// could carry the rows of a book visited earlier.
void TfrmSelejtezes::ListBeforeEdit(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListBeforeEdit(pane);
    if (&pane == masterPane())
        frameSelejtezotagok1->MoveTagok(1, true);
}

// The last checks before a book is saved; Abort() stops the save and leaves the book under edit.
void TfrmSelejtezes::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseMasterDetailZimraIkt::quMasterBeforePost(DataSet);
    // A member still being edited is not yet in the frame's table, so MoveTagok(2, ...) would
    // store the members without it. The user is taken to the page where it can be finished.
    if (frameSelejtezotagok1->tbFrTable->isEditing()) {
        ShowInformationMessage(QStringLiteral("Nem mentette el a tagokat!"));
        pageMaster->setCurrentWidget(TSTagok);
        Abort();
    }
    if (quMaster->fieldByName(QStringLiteral("IKtSelejtezeseve"))->asInteger() == 0) {
        ShowErrorMessage(QStringLiteral("A(z) \"%1\" mező nincs kitöltve!").arg(QStringLiteral("Selejtezés éve")));
        Abort();
    }
    // A new book starts in KezdoAllapot, and the rights are read from that state. If the state is
    // not defined, the book could not be handled afterwards, so it is refused here; edits of
    // existing books skip this query.
    if (DataSet.state() == DatasetState::Insert
        && !SelejtezesService::Allapot(quMaster->database(), SelejtezesService::Allapotok::Selejtezes,
                                       SelejtezesService::KezdoAllapot)
                .van) {
        ShowErrorMessage(SelejtezesService::NincsKezdoAllapotUzenet());
        Abort();
    }
}

// Relies on the frame holding this book's members, which ListBeforeEdit and quMasterNewRecord
// ensure by loading it when the edit or insert begins.
void TfrmSelejtezes::MasterPostInTransaction()
{
    TfrmBaseMasterDetailZimraIkt::MasterPostInTransaction();
    // The members go with the book: a failed move undoes the book's save.
    if (frameSelejtezotagok1->MoveTagok(2, false) != 0)
        Abort();
}

// The result is kept for ListSaved, which re-reads the book once the save is over; here the
// transaction is still running.
void TfrmSelejtezes::DetailPostInTransaction()
{
    TfrmBaseMasterDetailZimraIkt::DetailPostInTransaction();
    // The book's extents: the sums of its marked items, saved with the item.
    m_terjedelemIrva = SelejtezesService::KonyvTerjedelmek(quDetail->database(), konyvID());
}

// The flag and the current item's key are taken before the base call, which may move or re-read
// the lists. The flag is cleared at once, so it cannot trigger a second refresh at a later save.
void TfrmSelejtezes::ListSaved(ListPane &pane)
{
    const bool konyv = &pane == masterPane();
    const bool terjedelem = &pane == detailPane() && m_terjedelemIrva;
    m_terjedelemIrva = false;
    const QVariant tetel = quDetail->isActive() && !quDetail->isEmpty()
        ? quDetail->fieldByName(QStringLiteral("IKtselejttetelID"))->value()
        : QVariant();
    TfrmBaseMasterDetailZimraIkt::ListSaved(pane);
    if (konyv)
        frameSelejtezotagok1->RefreshtbFrTable();
    // The extents were written straight to the database, so the book has to be re-read to show
    // them. That also reopens its items and loses the position: after saving item 57 the cursor is
    // put back on 57. With no current item the key is invalid and the search is left out.
    if (terjedelem) {
        RefreshMaster();
        if (tetel.isValid())
            quDetail->locate(QStringLiteral("IKtselejttetelID"), tetel);
    }
    SetAllapotJogok();
}

// Throws away the member changes of the cancelled edit by loading the stored ones. On another page
// this can wait, because opening the members page loads them anyway.
void TfrmSelejtezes::quMasterAfterCancel(Dataset &DataSet)
{
    TfrmBaseMasterDetailZimraIkt::quMasterAfterCancel(DataSet);
    if (tagokLapon())
        frameSelejtezotagok1->MoveTagok(1, true);
}

void TfrmSelejtezes::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseMasterDetailZimraIkt::quMasterAfterScroll(DataSet);
    // No load during RefreshMaster, where passing rows would each cost a query, and none outside
    // browsing, where it would overwrite the members the user has just entered.
    if (tagokLapon() && !InRefreshMaster() && quMaster->state() == DatasetState::Browse)
        frameSelejtezotagok1->MoveTagok(1, true);
    SetAllapotJogok();
}

// Does nothing until the window is created, so early page changes cannot reach the frame.
void TfrmSelejtezes::tagokBetoltese()
{
    if (!IsCreated() || quMaster->state() != DatasetState::Browse)
        return;
    frameSelejtezotagok1->MoveTagok(1, true);
}

void TfrmSelejtezes::pageMasterChange(int index)
{
    // Leaving the members page while a member is edited is refused.
    if (m_elozoLap == m_tagokLap && index != m_tagokLap && frameSelejtezotagok1->tbFrTable->isEditing()) {
        // Without the blocker, setting the page back would signal another page change and call
        // this method from within itself. If the members page is 2 and the user clicks 0, the
        // control returns to 2 and m_elozoLap stays 2.
        const QSignalBlocker block(pageMaster);
        pageMaster->setCurrentIndex(m_tagokLap);
        return;
    }
    m_elozoLap = index;
    // Shown while the book is browsed, the page shows the stored members; while the book is
    // edited it keeps what the user put there.
    if (index == m_tagokLap)
        tagokBetoltese();
}

// ---------------------------------------------------------------------------
// Items

void TfrmSelejtezes::ListBeforePost(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListBeforePost(pane);
    if (&pane != detailPane() || !quDetail->fieldByName(QStringLiteral("Kijelol"))->asBoolean())
        return;
    // A link counts when it is neither null nor 0.
    const auto van = [this](const char *f) {
        const Field *field = quDetail->fieldByName(QString::fromLatin1(f));
        return !field->isNull() && field->asInteger() != 0;
    };
    if (van("IFUtoiratID")) {
        ShowWarningMessage(QStringLiteral("A Selejtezésre kijelölt iratnak van utóirata !"));
        pageDetail->setCurrentWidget(TSUtoirat);
    }
    if (van("IFEloiratID")) {
        ShowWarningMessage(QStringLiteral("A Selejtezésre kijelölt iratnak van előirata !"));
        pageDetail->setCurrentWidget(TSEloirat);
    }
}

void TfrmSelejtezes::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterScroll(pane);
    if (&pane == detailPane())
        reszletFrissites();
}

// The sub-number frame is closed on every page change, so it does not stay open behind another
// page; if its own page was chosen, reszletFrissites opens it again.
void TfrmSelejtezes::pageDetailChange()
{
    frameSelectalszamok1->Close();
    reszletFrissites();
}

// Loads the frame of the visible page alone, so scrolling through items does not run the queries
// of hidden pages. Close comes before the open call so that the frame starts afresh with the
// current item. TSTetel needs nothing, as its controls are bound to the row. Skipped before
// creation is done and once closing has begun.
void TfrmSelejtezes::reszletFrissites()
{
    if (!IsCreated() || m_bezarva)
        return;
    QWidget *lap = pageDetail->currentWidget();
    if (lap == TSAlszamok) {
        frameSelectalszamok1->Close();
        frameSelectalszamok1->OpenAlszamok(UserID(), quDetail);
    } else if (lap == TSEloirat) {
        frameEloirat->Close();
        frameEloirat->OpenFoszam(UserID(), quDetail, QStringLiteral("IFEloiratID"));
    } else if (lap == TSUtoirat) {
        frameUtoirat->Close();
        frameUtoirat->OpenFoszam(UserID(), quDetail, QStringLiteral("IFUtoiratID"));
    }
}

// ---------------------------------------------------------------------------
// Actions

void TfrmSelejtezes::ActtetelekExecute()
{
    if (!vanKonyv() || quMaster->state() != DatasetState::Browse)
        return;
    const QSqlDatabase db = quMaster->database();
    const QVariant konyv = konyvID();
    int allapot = SelejtezesService::Kitolt;
    // Counted in the database and not in the item list, so the question does not depend on what
    // the list currently holds.
    if (SelejtezesService::Tetelszam(db, konyv) != 0) {
        if (ShowConfirmationMessage(QStringLiteral("A selejtezésre kijelölt tételek el fognak vesszni ?"), MB_YESNO)
            != IDYES)
            return;
        allapot = SelejtezesService::Ujratolt;
    }
    const int kod = SelejtezesService::Selejtezendo(
        db, konyv, quMaster->fieldByName(QStringLiteral("IKtSelejtezeseve"))->value(), allapot);
    if (kod != 0)
        ShowErrorMessage(hibaszam(kod));
    // Runs after an error too, so the window shows what is really stored.
    RefreshMaster();
}

// Unlike ActtetelekExecute it asks nothing and calls a different service routine, which reports
// failure by DatasetError instead of a code. Other exceptions pass through. The item list is
// re-read in both cases.
void TfrmSelejtezes::ASelejtezendoExecute()
{
    if (!vanKonyv()) {
        ShowWarningMessage(QStringLiteral("Nincs felvéve munkakezdés, kérem vigyen fel legalább 1 tételt!"));
        return;
    }
    if (quMaster->state() != DatasetState::Browse)
        return;
    try {
        SelejtezesService::SelejtezendoTetelek(quMaster->database(), konyvID(),
                                               quMaster->fieldByName(QStringLiteral("IKtSelejtezeseve"))->value());
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
    }
    RefreshDetail();
}

// Carries out the disposal with the same service routine that fills the book; the last argument,
// Vegrehajt, selects the work. It starts after a clear yes.
void TfrmSelejtezes::ActselejtezesExecute()
{
    if (!quDetail->isActive() || quDetail->isEmpty()) {
        ShowWarningMessage(QStringLiteral("Nincsenek selejtezhető tételek!"));
        return;
    }
    if (ShowInformationMessage(QStringLiteral("A selejtezést a kijelölt tételeken végre akarja hajtani?"), MB_YESNO)
        != IDYES)
        return;
    const int kod = SelejtezesService::Selejtezendo(quMaster->database(), konyvID(),
                                                    quMaster->fieldByName(QStringLiteral("IKtSelejtezeseve"))->value(),
                                                    SelejtezesService::Vegrehajt);
    if (kod != 0)
        ShowErrorMessage(hibaszam(kod));
    RefreshMaster();
    // Carrying out may change the book's state and items, so the rights are worked out again on
    // the re-read row.
    SetAllapotJogok();
}

// Reads whether documents open in the external editor, false if the setting is missing. On saving,
// this window adds nothing of its own to the base's settings.
void TfrmSelejtezes::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseMasterDetailZimraIkt::SerializeRegIniFile(riName, bRead);
    if (bRead)
        KulsoSzerkeszto = riName.readBool(ProgramSettingsSection, QStringLiteral("KulsoSzovegszerkeszto"), false);
}

// The common path of the three printed documents: choose a template, have the registry's printing
// work on the book, then start the editor with the template. Without registered printing or a
// stored book it returns silently.
void TfrmSelejtezes::nyomtat(int csoport, QChar mod)
{
    if (!selejtezesNyomtatas().iratminta || !vanKonyv())
        return;
    QVariant iratminta = 1;
    // A chooser set in IratmintaValaszto takes the place of the built-in dialog. Both take the
    // same iratminta variable, which starts from 1 and holds the choice afterwards.
    const int rc = IratmintaValaszto ? IratmintaValaszto(this, UserID(), csoport, iratminta)
                                     : ShowSelectIratmintaDlg(this, UserID(), 0, csoport, iratminta);
    // OK without a chosen template is treated as a cancel, since the editor needs a template
    // number.
    if (rc != IDOK || iratminta.isNull())
        return;
    selejtezesNyomtatas().iratminta(this, UserID(), csoport, konyvID(), mod);
    SzovegSzerkesztoInditas(UserID(), iratminta.toInt(), KulsoSzerkeszto);
}

// Uses template group 16 in mode 'F'. The two lists below share mode 'S' and differ in their
// group, 18 and 20.
void TfrmSelejtezes::ActnyomtatvanyExecute()
{
    nyomtat(16, QLatin1Char('F'));
}

void TfrmSelejtezes::ActTetelszintujegyzekExecute()
{
    nyomtat(18, QLatin1Char('S'));
}

void TfrmSelejtezes::ActDarabszintujegyzekExecute()
{
    nyomtat(20, QLatin1Char('S'));
}

void TfrmSelejtezes::ActselejtezendoExecute()
{
    if (!selejtezesNyomtatas().selejtezendok)
        return;
    // The earliest due year.
    quSelejtezendoEvek->close();
    quSelejtezendoEvek->open();
    // Stays 0 when no year is due, and the dialog then opens with 0. Otherwise the last row is
    // taken, which relies on the query listing the years in descending order: from 2021, 2019,
    // 2016 it takes 2016.
    int ev = 0;
    if (!quSelejtezendoEvek->isEmpty()) {
        quSelejtezendoEvek->last();
        ev = quSelejtezendoEvek->fieldByName(QStringLiteral("selejtev"))->asInteger();
    }
    if (ShowSelejtezendoEvDlg(this, UserID(), ev, QStringLiteral("Adja meg azt az évet, amit selejtezni akar !")) != 1)
        return;
    selejtezesNyomtatas().selejtezendok(this, UserID(), ev);
}

// Picks the checker from the employee window and writes the key into the book under edit. A
// cancelled choice leaves the book as it was.
void TfrmSelejtezes::ActellenorizteExecute()
{
    if (!quMaster->isEditing())
        return;
    QVariant valasztott;
    if (ShowDolgozoDlg(this, UserID(), 1, valasztott) != 1)
        return;
    // The list is read again before the key is set, so that an employee entered in the dialog just
    // now is in it and the combo can show the name. The parameters set in FormCreate are not given
    // again.
    quEllenor->close();
    quEllenor->open();
    cbEllenorizte->refreshList();
    quMaster->fieldByName(QStringLiteral("IktSelejtEllenorzoID"))->setValue(valasztott);
}

// Picks the document that orders the disposal. The question appears when a number is already
// there, and a picker result other than 1 leaves all three fields unchanged.
void TfrmSelejtezes::ActengedelyezesExecute()
{
    if (!quMaster->isEditing() || !iratValaszto())
        return;
    if (!quMaster->fieldByName(QStringLiteral("engiktatoszam"))->asString().isEmpty()
        && ShowInformationMessage(QStringLiteral("Az ügyirat iktatószámot meg akarja változtatni ! "), MB_YESNO)
            != IDYES)
        return;
    // The present choice goes in and the new one comes back in the same two variables.
    int foszam = quMaster->fieldByName(QStringLiteral("engIktFoszamID"))->asInteger();
    int alszam = quMaster->fieldByName(QStringLiteral("engIktAlszamID"))->asInteger();
    QString iktatoszam;
    // The last moment of the window's year.
    const QDateTime datum(QDate(Ev, 12, 31), QTime(23, 59, 59));
    if (iratValaszto()(this, UserID(), datum, foszam, alszam, iktatoszam) != 1)
        return;
    quMaster->fieldByName(QStringLiteral("engiktatoszam"))->setValue(iktatoszam);
    // A key of 0 or below means there is none and is stored as null. With main number key 412 and
    // sub-number 0 the book gets 412 and null, not a reference to a row 0.
    quMaster->fieldByName(QStringLiteral("engIktFoszamID"))->setValue(foszam > 0 ? QVariant(foszam) : QVariant());
    quMaster->fieldByName(QStringLiteral("engIktAlszamID"))->setValue(alszam > 0 ? QVariant(alszam) : QVariant());
}

// ---------------------------------------------------------------------------

TfrmSelejtezes *ShowSelejtezesFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    if (bOneFrm) {
        if (auto *open = FindMDIChild<TfrmSelejtezes>()) {
            open->BringToFront();
            return open;
        }
    }
    auto *form = CreateForm<TfrmSelejtezes>(pOwner, nUser, 0, FormStyleMDIChild);
    form->Show();
    return form;
}
