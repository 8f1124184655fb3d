/*
 * Keeps the books of transfers to the archives, with the items, members and reasons of each, and
 * carries a transfer out. Books are the master list and their items the detail list; the members
 * are edited in a frame and saved in the same transaction as the book. What the user may do is
 * worked out again in SetAllapotJogok from the book's state and the user's own right, after
 * opening, scrolling, state changes and saves. Filling the item list and carrying out go through
 * one service call with different modes. Printing and choosing a case depend on callbacks
 * registered from outside, and they do nothing until these are set.
 */
#include "programs/tavrin/irattar/Leveltar.h"

#include "common/administration/Dolgozo.h"
#include "platform/data/SqlRun.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "programs/tavrin/irattar/FrameLeveltarzok.h"
#include "programs/tavrin/irattar/FrameSelectFoszamok.h"
#include "programs/tavrin/irattar/FrameSelectalszamok.h"
#include "programs/tavrin/irattar/LeveltarService.h"
#include "programs/tavrin/irattar/SelejtezesService.h"
#include "programs/tavrin/shell/Iktatasdatumbellitas.h"
#include "ui_Leveltar.h"
#include "ui_LeveltarTetel.h"

#include <QBoxLayout>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace {

constexpr int JogLeveltar = 11042;
constexpr QChar Mod = QLatin1Char('L');
constexpr auto Fajta = SelejtezesService::Allapotok::Leveltar;

// A static inside the function is built at the first call, so registering works even from the
// initialisation of another source file, whatever the order of the two. iratValaszto does the
// same.
LeveltarNyomtatas &nyomtatasok()
{
    static LeveltarNyomtatas n;
    return n;
}

LeveltarIratValaszto &iratValaszto()
{
    static LeveltarIratValaszto v;
    return v;
}

QString hibaszam(int kod)
{
    return QStringLiteral("Hibás adatbázis művelet.\rHibaszám: %1.").arg(kod);
}

QDateTime ma()
{
    // Midnight of today. The dates of the work are days, so the time part is kept at zero rather
    // than at the moment of saving.
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

} // namespace

void RegisterLeveltarNyomtatas(const LeveltarNyomtatas &nyomtatas)
{
    // The whole set is replaced, so a callback left empty in a later registration removes the
    // earlier one. Users of the set therefore test the single callback before they call it.
    nyomtatasok() = nyomtatas;
}

const LeveltarNyomtatas &leveltarNyomtatas()
{
    return nyomtatasok();
}

void RegisterLeveltarIratValaszto(const LeveltarIratValaszto &valaszto)
{
    iratValaszto() = valaszto;
}

TfrmLeveltar::TfrmLeveltar(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimraIkt(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmLeveltar"));
    setWindowTitle(QStringLiteral("Levéltárba adandó iratok"));
    SetTag(JogLeveltar);
    // Every book is listed: the year line plays no part.
    quMaster->setMasterSource(nullptr);

    const auto rejtett = [](Dataset *ds, const char *name, FieldKind kind) -> Field & {
        // For columns the grid does not show but the pages and the code still need. The origin is
        // the bare column name, without the table prefix the visible fields carry.
        return ds->addField(QString::fromLatin1(name), kind).setOrigin(QString::fromLatin1(name)).setVisible(false);
    };

    // --- the books ---
    quMaster->setSql(LeveltarService::KonyvListSql());
    // The list joins other tables, but saves go to this one alone, with the row found by
    // IktLeveltarID. Fields that come from the joined tables are therefore marked read-only below.
    quMaster->setUpdateTable(QStringLiteral("Iktleveltarikonyv"), {QStringLiteral("IktLeveltarID")});
    quMaster->setKeyFields({QStringLiteral("IktLeveltarID")});
    quMaster->addField(QStringLiteral("IKtLeveltarozasseve"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Levéltározás éve"))
        .setOrigin(QStringLiteral("K.IKtLeveltarozasseve"))
        .setRequired(true);
    quMaster->addField(QStringLiteral("Iktmunkakezdet"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Munka kezdésének ideje:"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"))
        .setOrigin(QStringLiteral("K.Iktmunkakezdet"))
        .setRequired(true);
    quMaster->addField(QStringLiteral("Iktmunkavege"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Munka befejezésének ideje:"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"))
        .setOrigin(QStringLiteral("K.Iktmunkavege"));
    // The state's name comes from the joined table A and cannot be saved with the book; the value
    // that is saved is IktLeveltarallapotID.
    quMaster->addField(QStringLiteral("allapot"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Állapot"))
        .setOrigin(QStringLiteral("A.Megnevezes"))
        .setDisplayWidth(192)
        .setReadOnly(true);
    rejtett(quMaster, "IktLeveltarID", FieldKind::Integer).setAutoIncrement(true);
    rejtett(quMaster, "IktAtadoID", FieldKind::Integer).setDisplayLabel(QStringLiteral("Átadó:"));
    rejtett(quMaster, "IktAtvevoID", FieldKind::Integer).setDisplayLabel(QStringLiteral("Átvevő:"));
    rejtett(quMaster, "IktAtadoSzervEgysegID", FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Átadó szervezeti egység"));
    rejtett(quMaster, "IktAtvevoSzervEgysegID", FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Átvevő szervezeti egység"));
    rejtett(quMaster, "Ikteredetiterjedelem", FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Eredeti terjedelem:"));
    rejtett(quMaster, "IktLeveltarozottterjedelem", FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Levéltározott terjedelem"));
    rejtett(quMaster, "engiktatoszam", FieldKind::String)
        .setDisplayLabel(QStringLiteral("Levéltározást elrendelő ügyirat iktatószáma:"));
    rejtett(quMaster, "engIktFoszamID", FieldKind::Integer);
    rejtett(quMaster, "engIktAlszamID", FieldKind::Integer);
    rejtett(quMaster, "Iktindoklas", FieldKind::Memo);
    rejtett(quMaster, "IktLeveltarallapotID", FieldKind::Integer);
    rejtett(quMaster, "AtadoSzervezetneve", FieldKind::String)
        .setDisplayLabel(QStringLiteral("Átadó szervezet:"))
        .setReadOnly(true);
    rejtett(quMaster, "AtvevoSzervezetneve", FieldKind::String)
        .setDisplayLabel(QStringLiteral("Átvevő szervezet:"))
        .setReadOnly(true);
    for (const char *n : {"Atadoneve", "AtadoBeosztas", "Atvevoneve", "AtvevoBeosztas"})
        rejtett(quMaster, n, FieldKind::String).setReadOnly(true);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM Iktleveltarikonyv WHERE IktLeveltarID=:IktLeveltarID"));

    // --- the items ---
    quDetail->setSql(LeveltarService::TetelListSql());
    // Items are saved to their own table by their own key. IktLeveltarID, among the hidden fields
    // below, is the link to the book.
    quDetail->setUpdateTable(QStringLiteral("IktLeveltaritetelek"), {QStringLiteral("IKtLeveltaritetelID")});
    quDetail->setKeyFields({QStringLiteral("IKtLeveltaritetelID")});
    quDetail->addField(QStringLiteral("IrattariKod"), FieldKind::String, 20)
        .setDisplayLabel(QStringLiteral("Irattári tételszám"))
        .setOrigin(QStringLiteral("J.Kod"))
        .setReadOnly(true);
    quDetail->addField(QStringLiteral("IktIktatoszam"), FieldKind::String, 100)
        .setDisplayLabel(QStringLiteral("Ügyiratszám"))
        .setOrigin(QStringLiteral("T.IktIktatoszam"))
        .setDisplayWidth(100);
    quDetail->addField(QStringLiteral("IFTargy"), FieldKind::String, 150)
        .setDisplayLabel(QStringLiteral("Tárgy"))
        .setOrigin(QStringLiteral("T.IFTargy"))
        .setDisplayWidth(200);
    quDetail->addField(QStringLiteral("Kijelol"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Levéltározásra kijelölve"))
        .setOrigin(QStringLiteral("T.Kijelol"))
        .setDisplayValues(QStringLiteral("Igen;Nem"))
        .setTag(-2);
    quDetail->addField(QStringLiteral("Leveltarozva"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Végrehajtva"))
        .setOrigin(QStringLiteral("T.Leveltarozva"))
        .setDisplayValues(QStringLiteral("Igen;Nem"))
        .setReadOnly(true);
    rejtett(quDetail, "IKtLeveltaritetelID", FieldKind::Integer).setAutoIncrement(true);
    rejtett(quDetail, "IktLeveltarID", FieldKind::Integer);
    rejtett(quDetail, "IktFoszamID", FieldKind::Integer);
    rejtett(quDetail, "IFIktatoKonyvID", FieldKind::Integer);
    rejtett(quDetail, "IFIrattariJel", FieldKind::Integer);
    rejtett(quDetail, "IFEloiratID", FieldKind::Integer);
    rejtett(quDetail, "IFUtoiratID", FieldKind::Integer);
    // The two extents have no labels of their own: their names are their labels.
    rejtett(quDetail, "Iktteteleredetiterjedelem", FieldKind::Integer);
    rejtett(quDetail, "IkttetelLevetariterjedelem", FieldKind::Integer);
    rejtett(quDetail, "IrattariMegnev", FieldKind::String).setReadOnly(true);
    quDetailDelete->setSql(LeveltarService::TetelDeleteSql());

    // --- the lists ---
    const auto lista = [this](const char *name, const QString &sql) {
        // Each list is a separate dataset on the books' connection. The giver and the receiver use
        // the same SQL, but with a dataset each, choosing in one box does not move the current row
        // of the other.
        auto *ds = new Dataset(this);
        ds->setObjectName(QString::fromLatin1(name));
        ds->setConnectionName(quMaster->connectionName());
        ds->setSql(sql);
        return ds;
    };
    quAtado = lista("quAtado", LeveltarService::SzemelyekSql());
    quAtvevo = lista("quAtvevo", LeveltarService::SzemelyekSql());
    quAtadoSzervEgyseg = lista("quAtadoSzervEgyseg", LeveltarService::SzervEgysegekSql());
    quAtvevoSzervEgyseg = lista("quAtvevoSzervEgyseg", LeveltarService::SzervEgysegekSql());
    quLeveltarozandoEvek = lista("quLeveltarozandoEvek", LeveltarService::LeveltarozandoEvekSql());
    dsAtado = new DataSource(quAtado, this);
    dsAtvevo = new DataSource(quAtvevo, this);
    dsAtadoSzervEgyseg = new DataSource(quAtadoSzervEgyseg, this);
    dsAtvevoSzervEgyseg = new DataSource(quAtvevoSzervEgyseg, this);
    dsLeveltarozandoEvek = new DataSource(quLeveltarozandoEvek, this);

    // --- the book's pages ---
    Ui::TfrmLeveltar konyv;
    // konyv only holds pointers and ends with the constructor, while the widgets belong to
    // pageMaster. Whatever later methods need is copied into members here.
    konyv.setupUi(pageMaster);
    TSAdatok = konyv.TSAdatok;
    TSIndoklas = konyv.TSIndoklas;
    TSTagok = konyv.TSTagok;
    cbEvSzam = konyv.cbEvSzam;
    dtMunkakezdet = konyv.dtMunkakezdet;
    dtMunkavege = konyv.dtMunkavege;
    edEngiktatoszam = konyv.edEngiktatoszam;
    edAtadoBeosztas = konyv.edAtadoBeosztas;
    edAtvevoBeosztas = konyv.edAtvevoBeosztas;
    edEredeti = konyv.edEredeti;
    edLeveltarozott = konyv.edLeveltarozott;
    cbAtado = konyv.cbAtado;
    cbAtvevo = konyv.cbAtvevo;
    cbAtadoSzervEgyseg = konyv.cbAtadoSzervEgyseg;
    cbAtvevoSzervEgyseg = konyv.cbAtvevoSzervEgyseg;
    mmIndoklas = konyv.mmIndoklas;
    btnEngedelyezes = konyv.btnEngedelyezes;
    btnAtado = konyv.btnAtado;
    btnAtvevo = konyv.btnAtvevo;
    frameLeveltarzok1 = konyv.frameLeveltarzok1;
    // A generic lambda, because the controls are of different classes that share only the two
    // setter names.
    const auto kot = [this](auto *control, const char *field) {
        control->setDataSource(dsMaster);
        control->setDataField(QString::fromLatin1(field));
    };
    kot(dtMunkakezdet, "Iktmunkakezdet");
    kot(dtMunkavege, "Iktmunkavege");
    kot(edEngiktatoszam, "engiktatoszam");
    kot(edAtadoBeosztas, "AtadoBeosztas");
    kot(edAtvevoBeosztas, "AtvevoBeosztas");
    kot(edEredeti, "Ikteredetiterjedelem");
    kot(edLeveltarozott, "IktLeveltarozottterjedelem");
    kot(mmIndoklas, "Iktindoklas");
    // The end of the work is written by carrying out the transfer.
    dtMunkavege->setReadOnly(true);
    // The year's choices are the due years.
    cbEvSzam->bindLookup(dsLeveltarozandoEvek, QStringLiteral("Leveltarozaseve"), QStringLiteral("Leveltarozaseve"),
                         dsMaster, QStringLiteral("IKtLeveltarozasseve"));
    // The arguments are the list, its key column and its shown column, then the book's source and
    // the field that takes the key. The book thus stores DolgozoID while the box shows DolgozoNev.
    cbAtado->bindLookup(dsAtado, QStringLiteral("DolgozoID"), QStringLiteral("DolgozoNev"), dsMaster,
                        QStringLiteral("IktAtadoID"));
    cbAtvevo->bindLookup(dsAtvevo, QStringLiteral("DolgozoID"), QStringLiteral("DolgozoNev"), dsMaster,
                         QStringLiteral("IktAtvevoID"));
    cbAtadoSzervEgyseg->bindLookup(dsAtadoSzervEgyseg, QStringLiteral("SzervID"), QStringLiteral("SzervNev"), dsMaster,
                                   QStringLiteral("IktAtadoSzervEgysegID"));
    cbAtvevoSzervEgyseg->bindLookup(dsAtvevoSzervEgyseg, QStringLiteral("SzervID"), QStringLiteral("SzervNev"),
                                    dsMaster, QStringLiteral("IktAtvevoSzervEgysegID"));
    // The index is kept because currentChanged reports a number, which pageMasterChange compares
    // with it. The signal is connected only after the pages are built, so adding them does not
    // call the handler.
    m_tagokLap = pageMaster->indexOf(TSTagok);
    plMasterClient->setVisible(true);
    connect(pageMaster, &QTabWidget::currentChanged, this, [this](int i) { pageMasterChange(i); });

    // --- the item's pages ---
    Ui::TfrmLeveltarTetel tetel;
    tetel.setupUi(pageDetail);
    TSTetel = tetel.TSTetel;
    TSAlszamok = tetel.TSAlszamok;
    TSEloirat = tetel.TSEloirat;
    TSUtoirat = tetel.TSUtoirat;
    edTetelEredeti = tetel.edTetelEredeti;
    edTetelLeveltari = tetel.edTetelLeveltari;
    cbKijelol = tetel.cbKijelol;
    frameSelectalszamok1 = tetel.frameSelectalszamok1;
    frameEloirat = tetel.frameEloirat;
    frameUtoirat = tetel.frameUtoirat;
    const auto kotTetel = [this](auto *control, const char *field) {
        control->setDataSource(dsDetail);
        control->setDataField(QString::fromLatin1(field));
    };
    // These four controls only show or take their field, so no member is kept for them, unlike the
    // three after them.
    kotTetel(tetel.edIrattariKod, "IrattariKod");
    kotTetel(tetel.edIrattariMegnev, "IrattariMegnev");
    kotTetel(tetel.edIktatoszam, "IktIktatoszam");
    kotTetel(tetel.edTargy, "IFTargy");
    kotTetel(edTetelEredeti, "Iktteteleredetiterjedelem");
    kotTetel(edTetelLeveltari, "IkttetelLevetariterjedelem");
    kotTetel(cbKijelol, "Kijelol");
    plDetailClient->setVisible(true);
    connect(pageDetail, &QTabWidget::currentChanged, this, [this] { pageDetailChange(); });

    // --- the actions ---
    const auto akcio = [this](const char *name, const char *caption) {
        return ActionList1->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
    };
    // The name, btn plus the action's name, is what ListStateChange looks the buttons up by, so
    // the two must change together. The button goes in front of the layout's last item: with four
    // items it gets index 3 and the old last one stays at the end. An empty layout takes it at 0.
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
    Actleveltarozas = akcio("Actleveltarozas", "Levéltározás");
    ActLeveltarozando = akcio("ActLeveltarozando", "Levéltározandó");
    ActNyomtatvany = akcio("ActNyomtatvany", "Jegyzőkönyv");
    ActTetelszintujegyzek = akcio("ActTetelszintujegyzek", "Tételszintű");
    ActDarabszintujegyzek = akcio("ActDarabszintujegyzek", "Darabszintű");
    Actatado = akcio("Actatado", "...");
    Actvevo = akcio("Actvevo", "...");
    Actengedelyezes = akcio("Actengedelyezes", "...");
    for (QAction *a : {Actleveltarozas, ActLeveltarozando, ActNyomtatvany})
        gomb(plMasterBottom, a);
    for (QAction *a : {Acttetelek, ActTetelszintujegyzek, ActDarabszintujegyzek})
        gomb(plDetailBottom, a);
    // The three small buttons come from the form's own layout, so they only receive their action
    // and are not made by gomb.
    btnAtado->setDefaultAction(Actatado);
    btnAtvevo->setDefaultAction(Actvevo);
    btnEngedelyezes->setDefaultAction(Actengedelyezes);
    connect(Acttetelek, &QAction::triggered, this, [this] { ActtetelekExecute(); });
    connect(Actleveltarozas, &QAction::triggered, this, [this] { ActleveltarozasExecute(); });
    connect(ActLeveltarozando, &QAction::triggered, this, [this] { ActLeveltarozandoExecute(); });
    connect(ActNyomtatvany, &QAction::triggered, this, [this] { ActNyomtatvanyExecute(); });
    connect(ActTetelszintujegyzek, &QAction::triggered, this, [this] { ActTetelszintujegyzekExecute(); });
    connect(ActDarabszintujegyzek, &QAction::triggered, this, [this] { ActDarabszintujegyzekExecute(); });
    connect(Actatado, &QAction::triggered, this, [this] { ActatadoExecute(); });
    connect(Actvevo, &QAction::triggered, this, [this] { ActvevoExecute(); });
    connect(Actengedelyezes, &QAction::triggered, this, [this] { ActengedelyezesExecute(); });
    // The pickers write into the current book, so their state follows whether the book is being
    // edited.
    for (QAction *a : {Actatado, Actvevo, Actengedelyezes})
        ActionList1->setOnUpdate(a, [this](QAction *x) { EnableOnMasterEdit(x); });
    // Printing waits for the registry's printing.
    for (QAction *a : {ActLeveltarozando, ActNyomtatvany, ActTetelszintujegyzek, ActDarabszintujegyzek})
        a->setVisible(false);
}

TfrmLeveltar::~TfrmLeveltar() = default;

QVariant TfrmLeveltar::konyvID() const
{
    // Without a saved book the result is an invalid value, not 0, so callers can tell it from a
    // key.
    if (!vanKonyv())
        return {};
    return quMaster->fieldByName(QStringLiteral("IktLeveltarID"))->value();
}

bool TfrmLeveltar::vanKonyv() const
{
    // A book still being inserted does not count, because it is not in the table yet. A book under
    // editing does.
    return quMaster->isActive() && !quMaster->isEmpty() && quMaster->state() != DatasetState::Insert;
}

bool TfrmLeveltar::tagokLapon() const
{
    return pageMaster->currentWidget() == TSTagok;
}

void TfrmLeveltar::FormCreate(QObject *Sender)
{
    TfrmBaseMasterDetailZimraIkt::FormCreate(Sender);
    // The books are not filtered by year, so the box that would choose one is hidden together with
    // its panel.
    if (cbEv && cbEv->parentWidget())
        cbEv->parentWidget()->setVisible(false);
    // The user's own right is taken once, here. SetAllapotJogok combines it with the state of the
    // current book each time, so a state can narrow this right but never widen it.
    m_jog = CanModify() || CanInsert();
    SetMasterSort(-1);
    SetDetailSort(1);
    SetColumnsAutoSort(true);
    SetVisibleFileMasterImport(false);
    SetVisibleFileDetailImport(false);
    SetCanInsertDetail(false);
    // The lists behind the boxes are opened before the books are read, so that the keys in the
    // first book already find their names.
    for (Dataset *ds : {quAtado, quAtvevo, quAtadoSzervEgyseg, quAtvevoSzervEgyseg, quLeveltarozandoEvek})
        ds->open();
    // The members frame is opened before RefreshMaster, because scrolling to a book may ask it to
    // load that book's members.
    frameLeveltarzok1->OpenTagok(UserID(), quMaster);
    frameLeveltarzok1->SetColumnsAutoSort(true);
    pageMaster->setCurrentWidget(TSAdatok);
    pageDetail->setCurrentWidget(TSTetel);
    // The starting page is recorded so that the first page change has a page to compare with.
    m_elozoLap = pageMaster->currentIndex();
    RefreshMaster();
    SetAllapotJogok();
    // The minutes need both a registered print callback and at least one book; the list of due
    // items needs only its own callback.
    ActNyomtatvany->setVisible(leveltarNyomtatas().iratminta && quMaster->isActive() && !quMaster->isEmpty());
    ActLeveltarozando->setVisible(static_cast<bool>(leveltarNyomtatas().leveltarozandok));
}

void TfrmLeveltar::FormDestroy(QObject *Sender)
{
    // The frames are closed once, even if this is called again. The flag is set before the closing
    // starts, so a scroll event arriving meanwhile finds it in reszletFrissites and does not open
    // a frame again. The members' table is dropped only after its frame is closed.
    if (!m_bezarva) {
        m_bezarva = true;
        frameSelectalszamok1->Close();
        frameEloirat->Close();
        frameUtoirat->Close();
        frameLeveltarzok1->Close();
        frameLeveltarzok1->DropTable();
    }
    TfrmBaseMasterDetailZimraIkt::FormDestroy(Sender);
}

// ---------------------------------------------------------------------------
// Permissions

void TfrmLeveltar::SetAllapotJogok()
{
    // During construction list events can arrive before there is anything to judge; once the books
    // are open the rights are worked out even if the form is not finished.
    if (!IsCreated() && !quMaster->isActive())
        return;
    const bool konyvBrowse = quMaster->state() == DatasetState::Browse;
    const bool tetelBrowse = quDetail->state() == DatasetState::Browse || quDetail->state() == DatasetState::Inactive;
    // While either list is being edited, only the button that fills the items is hidden. The other
    // rights stay as they were, so the edit in progress does not lose them halfway. A closed item
    // list counts as browsed.
    if (!konyvBrowse || !tetelBrowse) {
        Acttetelek->setVisible(false);
        return;
    }
    const bool ures = quMaster->isEmpty();
    const bool vanTetel = quDetail->isActive() && !quDetail->isEmpty();
    const QSqlDatabase db = quMaster->database();
    // The two lists of the marked items.
    const bool listak = vanTetel && leveltarNyomtatas().iratminta
        && LeveltarService::JeloltTetelszam(db, konyvID()) > 0;
    // Both lists need a print callback and at least one marked item in the saved book. The count
    // is queried last, only when the cheaper conditions hold.
    ActTetelszintujegyzek->setVisible(listak);
    ActDarabszintujegyzek->setVisible(listak);
    // The state's rights.
    const SelejtezesService::AllapotJogok a = SelejtezesService::Allapot(
        db, Fajta, ures ? QVariant() : quMaster->fieldByName(QStringLiteral("IktLeveltarallapotID"))->value());
    // Each right needs m_jog and the state's consent. Without books there is no state to ask, so
    // inserting is allowed by m_jog alone, or the first book could never be made. Changing and
    // deleting need a row: with a book but no items, the book's rights can be on while both item
    // rights are off.
    SetCanModify(m_jog && a.canModify && !ures);
    SetCanInsert(m_jog && (a.canInsert || ures));
    SetCanDelete(m_jog && a.canDelete && !ures);
    SetCanModifyDetail(m_jog && a.canModifyDetail && vanTetel);
    SetCanDeleteDetail(m_jog && a.canDeleteDetail && vanTetel);
    // This is stricter than the test at the top: the item list must be open here, not merely free
    // of editing.
    Acttetelek->setVisible(m_jog && a.canInsertDetail && !ures && quDetail->state() == DatasetState::Browse);
    // Carrying out follows the state's closing.
    Actleveltarozas->setVisible(a.canClose);
    // The state decides whether the button is seen, the user's right whether it can be pressed. A
    // user without the right still sees that the book is ready to be carried out.
    Actleveltarozas->setEnabled(m_jog);
}

void TfrmLeveltar::ListAfterOpen(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterOpen(pane);
    // Opening the items puts a new row under the page shown, so its frame has to be read again;
    // opening the books does not touch it.
    if (&pane == detailPane())
        reszletFrissites();
    SetAllapotJogok();
}

void TfrmLeveltar::ListStateChange(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListStateChange(pane);
    // The book and item buttons are there only while both lists are browsed.
    const bool browse = !quMaster->isEditing() && !quDetail->isEditing();
    // The names are those gomb builds from the actions. A button that is not found is skipped.
    for (const char *n : {"btnActleveltarozas", "btnActLeveltarozando", "btnActNyomtatvany"})
        if (auto *b = plMasterBottom->findChild<QToolButton *>(QString::fromLatin1(n)))
            b->setEnabled(browse);
    for (const char *n : {"btnActtetelek", "btnActTetelszintujegyzek", "btnActDarabszintujegyzek"})
        if (auto *b = plDetailBottom->findChild<QToolButton *>(QString::fromLatin1(n)))
            b->setEnabled(browse);
    SetAllapotJogok();
}

// ---------------------------------------------------------------------------
// Books

int TfrmLeveltar::legkorabbiEv()
{
    // The due years read again: the last row is the earliest.
    quLeveltarozandoEvek->close();
    // Closing and opening runs the query again, and refreshList then brings the year box to the
    // same rows. Without rows the result is 0, a year quMasterBeforePost refuses.
    quLeveltarozandoEvek->open();
    cbEvSzam->refreshList();
    if (quLeveltarozandoEvek->isEmpty())
        return 0;
    quLeveltarozandoEvek->last();
    return quLeveltarozandoEvek->fieldByName(QStringLiteral("Leveltarozaseve"))->asInteger();
}

void TfrmLeveltar::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseMasterDetailZimraIkt::quMasterNewRecord(DataSet);
    // A new book starts in the initial state, with the earliest due year and today's date. The
    // year is only a suggestion and may be changed in the box until the book is saved.
    quMaster->fieldByName(QStringLiteral("IktLeveltarallapotID"))->setValue(SelejtezesService::KezdoAllapot);
    quMaster->fieldByName(QStringLiteral("IKtLeveltarozasseve"))->setValue(legkorabbiEv());
    quMaster->fieldByName(QStringLiteral("Iktmunkakezdet"))->setValue(ma());
    // The frame still shows the members of the book left behind, so it is loaded again for the new
    // one.
    frameLeveltarzok1->MoveTagok(1, true);
}

void TfrmLeveltar::ListBeforeEdit(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListBeforeEdit(pane);
    // Editing a book starts from its members as they are now, even if their page was never opened.
    // This matters because saving the book moves the members too. Editing an item leaves them
    // alone.
    if (&pane == masterPane())
        frameLeveltarzok1->MoveTagok(1, true);
}

void TfrmLeveltar::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseMasterDetailZimraIkt::quMasterBeforePost(DataSet);
    // A member still being edited would be missing from what is saved with the book, so the save
    // is refused and the page with the open row is shown.
    if (frameLeveltarzok1->tbFrTable->isEditing()) {
        ShowInformationMessage(QStringLiteral("Nem mentette el a tagokat!"));
        pageMaster->setCurrentWidget(TSTagok);
        Abort();
    }
    // 0 is what legkorabbiEv gives when nothing is due, so such a book cannot be saved until a
    // year is chosen.
    if (quMaster->fieldByName(QStringLiteral("IKtLeveltarozasseve"))->asInteger() == 0) {
        ShowErrorMessage(
            QStringLiteral("A(z) \"%1\" mező kitöltése kötelező!").arg(QStringLiteral("Levéltározás éve")));
        Abort();
    }
    // Only a new book is checked, since only it is given the initial state. If that state does not
    // exist, SetAllapotJogok would have no rights to read for the book.
    if (DataSet.state() == DatasetState::Insert
        && !SelejtezesService::Allapot(quMaster->database(), Fajta, SelejtezesService::KezdoAllapot).van) {
        ShowErrorMessage(LeveltarService::NincsKezdoAllapotUzenet());
        Abort();
    }
}

void TfrmLeveltar::MasterPostInTransaction()
{
    TfrmBaseMasterDetailZimraIkt::MasterPostInTransaction();
    // The members go with the book: a failed move undoes the book's save.
    if (frameLeveltarzok1->MoveTagok(2, false) != 0)
        Abort();
    // Carrying out goes with the end of the work: a failed transfer leaves the book as it was.
    if (m_leveltarozas) {
        // Runs only for a save started by ActleveltarozasExecute; an ordinary save finds the flag
        // off and skips it. The year comes from the book being saved.
        const int kod = LeveltarService::Leveltarozando(
            quMaster->database(), quMaster->fieldByName(QStringLiteral("IktLeveltarID"))->value(),
            quMaster->fieldByName(QStringLiteral("IKtLeveltarozasseve"))->value(), LeveltarService::Vegrehajt);
        if (kod != 0) {
            // Abort leaves no way to return the code, so it is kept in a member, and
            // ActleveltarozasExecute shows it after the post has been undone.
            m_leveltarozasKod = kod;
            Abort();
        }
    }
}

void TfrmLeveltar::DetailPostInTransaction()
{
    TfrmBaseMasterDetailZimraIkt::DetailPostInTransaction();
    // The book's extents: the sums of its marked items, saved with the item.
    m_terjedelemIrva = LeveltarService::KonyvTerjedelmek(quDetail->database(), konyvID());
}

void TfrmLeveltar::ListSaved(ListPane &pane)
{
    // What is needed afterwards is collected before the base runs, because its handling of the
    // save may move the current row. The flag is cleared at once, so that one item's save causes
    // one refresh.
    const bool konyv = &pane == masterPane();
    const bool terjedelem = &pane == detailPane() && m_terjedelemIrva;
    m_terjedelemIrva = false;
    const QVariant tetel = quDetail->isActive() && !quDetail->isEmpty()
        ? quDetail->fieldByName(QStringLiteral("IKtLeveltaritetelID"))->value()
        : QVariant();
    TfrmBaseMasterDetailZimraIkt::ListSaved(pane);
    if (konyv)
        frameLeveltarzok1->RefreshtbFrTable();
    // The totals were written to the book's row behind the list's back, so the books are read
    // again to show them. That also reloads the items, and locate returns to the one just saved;
    // without it the user would lose their place.
    if (terjedelem) {
        RefreshMaster();
        if (tetel.isValid())
            quDetail->locate(QStringLiteral("IKtLeveltaritetelID"), tetel);
    }
    SetAllapotJogok();
}

void TfrmLeveltar::quMasterAfterCancel(Dataset &DataSet)
{
    TfrmBaseMasterDetailZimraIkt::quMasterAfterCancel(DataSet);
    // Cancelling the book drops the member changes too, so the frame is loaded again if it is in
    // view. Otherwise opening the page does it.
    if (tagokLapon())
        frameLeveltarzok1->MoveTagok(1, true);
}

void TfrmLeveltar::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseMasterDetailZimraIkt::quMasterAfterScroll(DataSet);
    // Members are read only for a visible page and a settled row. During a refresh the list passes
    // through rows, and loading for each would be wasted work; while a book is edited it would
    // overwrite the changed members.
    if (tagokLapon() && !InRefreshMaster() && quMaster->state() == DatasetState::Browse)
        frameLeveltarzok1->MoveTagok(1, true);
    SetAllapotJogok();
}

void TfrmLeveltar::tagokBetoltese()
{
    // Not while a book is edited or inserted: the frame then holds changes that go with the book's
    // save, and loading would lose them.
    if (!IsCreated() || quMaster->state() != DatasetState::Browse)
        return;
    frameLeveltarzok1->MoveTagok(1, true);
}

void TfrmLeveltar::pageMasterChange(int index)
{
    // Leaving the members page while a member is edited is refused.
    if (m_elozoLap == m_tagokLap && index != m_tagokLap && frameLeveltarzok1->tbFrTable->isEditing()) {
        // The widget has already switched when this is called, so the page is set back. Without
        // the blocker that would emit currentChanged and call this method again. m_elozoLap needs
        // no change, since it still holds the members page.
        const QSignalBlocker block(pageMaster);
        pageMaster->setCurrentIndex(m_tagokLap);
        return;
    }
    m_elozoLap = index;
    if (index == m_tagokLap)
        tagokBetoltese();
}

// ---------------------------------------------------------------------------
// Items

void TfrmLeveltar::ListBeforePost(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListBeforePost(pane);
    // Only marked items are checked, so an unmarked one can be saved with its extents unfilled.
    if (&pane != detailPane() || !quDetail->fieldByName(QStringLiteral("Kijelol"))->asBoolean())
        return;
    // NULL and 0 both mean that there is no linked case.
    const auto van = [this](const char *f) {
        const Field *field = quDetail->fieldByName(QString::fromLatin1(f));
        return !field->isNull() && field->asInteger() != 0;
    };
    // A linked later or earlier case is only pointed out and does not stop the save. With both
    // present, two messages appear and the page of the earlier case stays in front.
    if (van("IFUtoiratID")) {
        ShowInformationMessage(QStringLiteral("A levéltározásra kijelölt iratnak van utóirata !"));
        pageDetail->setCurrentWidget(TSUtoirat);
    }
    if (van("IFEloiratID")) {
        ShowInformationMessage(QStringLiteral("A levéltározásra kijelölt iratnak van előirata !"));
        pageDetail->setCurrentWidget(TSEloirat);
    }
    // The label travels with the value so that the service can name the field in its message; for
    // these two fields the label is the field's own name.
    const auto terjedelem = [this](const char *f) {
        const Field *field = quDetail->fieldByName(QString::fromLatin1(f));
        return LeveltarService::TetelTerjedelem{field->displayLabel(), field->value()};
    };
    // An empty text means the extents are acceptable. Anything else is shown, and the item is not
    // saved.
    const QString hiba = LeveltarService::JeloltTetelHiba(true, terjedelem("Iktteteleredetiterjedelem"),
                                                          terjedelem("IkttetelLevetariterjedelem"));
    if (!hiba.isEmpty()) {
        ShowErrorMessage(hiba);
        Abort();
    }
}

void TfrmLeveltar::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterScroll(pane);
    // The frames show data of the current item, so they follow each scroll in the item list, not
    // in the books.
    if (&pane == detailPane())
        reszletFrissites();
}

void TfrmLeveltar::pageDetailChange()
{
    // Closes the sub-number frame when its page is left; if that page is the one just opened, the
    // next call opens it again.
    frameSelectalszamok1->Close();
    reszletFrissites();
}

void TfrmLeveltar::reszletFrissites()
{
    // The first test covers events during construction, the second those that arrive while the
    // form closes.
    if (!IsCreated() || m_bezarva)
        return;
    // Only the page in view is loaded, so scrolling costs one reload instead of three. The others
    // are read when their page is opened. A frame is closed before it is opened, so that it starts
    // from the current item.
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

void TfrmLeveltar::ActtetelekExecute()
{
    if (!vanKonyv() || quMaster->state() != DatasetState::Browse)
        return;
    const QSqlDatabase db = quMaster->database();
    const QVariant konyv = konyvID();
    // A book without items is filled straight away. If it has items, the user must agree to lose
    // them, and the mode then asks for a refill. With 12 items, for example, a No leaves all 12
    // untouched.
    int allapot = LeveltarService::Kitolt;
    if (LeveltarService::Tetelszam(db, konyv) != 0) {
        if (ShowConfirmationMessage(QStringLiteral("A kijelölt tételek el fognak vesszni ?"), MB_YESNO) != IDYES)
            return;
        allapot = LeveltarService::Ujratolt;
    }
    const int kod = LeveltarService::Leveltarozando(
        db, konyv, quMaster->fieldByName(QStringLiteral("IKtLeveltarozasseve"))->value(), allapot);
    // 0 is success. The books are read again in either case, so that the lists show what the call
    // left in the tables.
    if (kod != 0)
        ShowErrorMessage(hibaszam(kod));
    RefreshMaster();
}

void TfrmLeveltar::ActleveltarozasExecute()
{
    // Needs a saved book with neither list in edit, since the post below is to save the end of the
    // work and not a half-finished change.
    if (!vanKonyv() || quMaster->state() != DatasetState::Browse || quDetail->isEditing())
        return;
    if (ShowInformationMessage(QStringLiteral("A levéltározást kijelölt tételeken végre akarja hajtani  ?"), MB_YESNO)
        != IDYES)
        return;
    // The end of the work, the members and the transfer are saved in one transaction.
    quMaster->edit();
    quMaster->fieldByName(QStringLiteral("Iktmunkavege"))->setValue(ma());
    // The flag turns the next post into a carrying out: MasterPostInTransaction sees it and runs
    // the transfer. The old code is cleared first, or an earlier failure would be reported again.
    m_leveltarozas = true;
    m_leveltarozasKod = 0;
    masterPane()->post.post(*this, *quMaster);
    // Cleared directly after the post, so that a later ordinary save of a book does not carry out
    // anything.
    m_leveltarozas = false;
    // A book still in edit means the post was refused. Cancelling takes back the end date, so the
    // book does not look finished. The message comes after that, and only for a failed transfer,
    // since other refusals leave the code at 0.
    if (quMaster->isEditing())
        quMaster->cancel();
    if (m_leveltarozasKod != 0)
        ShowErrorMessage(hibaszam(m_leveltarozasKod));
    RefreshMaster();
    SetAllapotJogok();
}

void TfrmLeveltar::nyomtat(int csoport)
{
    // The three print actions differ only in the group number they pass. Without a callback or a
    // saved book nothing is printed.
    if (!leveltarNyomtatas().iratminta || !vanKonyv())
        return;
    leveltarNyomtatas().iratminta(this, UserID(), csoport, konyvID(), Mod);
}

void TfrmLeveltar::ActNyomtatvanyExecute()
{
    nyomtat(17);
}

void TfrmLeveltar::ActTetelszintujegyzekExecute()
{
    nyomtat(18);
}

void TfrmLeveltar::ActDarabszintujegyzekExecute()
{
    nyomtat(20);
}

void TfrmLeveltar::ActLeveltarozandoExecute()
{
    if (!leveltarNyomtatas().leveltarozandok || quMaster->isEditing())
        return;
    // The dialog starts from the earliest due year, and the print gets the year the dialog leaves
    // in ev. Any result other than 1 ends the action.
    int ev = legkorabbiEv();
    if (ShowLeveltarozandoEvDlg(this, UserID(), ev, QStringLiteral("Adja meg azt az évet, amit levéltározni akar !"))
        != 1)
        return;
    leveltarNyomtatas().leveltarozandok(this, UserID(), ev);
}

void TfrmLeveltar::szemelyValasztas(Dataset *lista, DBLookupComboBox *box, const char *mezo)
{
    // The chosen person is written into the book, which is possible only while it is being edited.
    if (!quMaster->isEditing())
        return;
    QVariant valasztott;
    if (ShowDolgozoDlg(this, UserID(), 1, valasztott) != 1)
        return;
    // The list is read again before the key is set, so that a person recorded since it was opened
    // can be found and shown in the box.
    lista->close();
    lista->open();
    box->refreshList();
    quMaster->fieldByName(QString::fromLatin1(mezo))->setValue(valasztott);
}

void TfrmLeveltar::ActatadoExecute()
{
    szemelyValasztas(quAtado, cbAtado, "IktAtadoID");
}

void TfrmLeveltar::ActvevoExecute()
{
    szemelyValasztas(quAtvevo, cbAtvevo, "IktAtvevoID");
}

void TfrmLeveltar::ActengedelyezesExecute()
{
    if (!quMaster->isEditing() || !iratValaszto())
        return;
    // A number already entered is replaced only after a Yes; an empty one is filled without
    // asking.
    if (!quMaster->fieldByName(QStringLiteral("engiktatoszam"))->asString().isEmpty()
        && ShowInformationMessage(QStringLiteral("Az ügyirat iktatószámot meg akarja változtatni ! "), MB_YESNO)
            != IDYES)
        return;
    // The present ids go in with the call, and the selector's choice comes back in the same
    // variables, with the number's text in iktatoszam. A result other than 1 leaves the book
    // unchanged.
    int foszam = quMaster->fieldByName(QStringLiteral("engIktFoszamID"))->asInteger();
    int alszam = quMaster->fieldByName(QStringLiteral("engIktAlszamID"))->asInteger();
    QString iktatoszam;
    // The last moment of the window's year.
    const QDateTime datum(QDate(Ev, 12, 31), QTime(23, 59, 59));
    if (iratValaszto()(this, UserID(), datum, foszam, alszam, iktatoszam) != 1)
        return;
    quMaster->fieldByName(QStringLiteral("engiktatoszam"))->setValue(iktatoszam);
    // An id of 0 is stored as NULL, not as a reference to a row 0. Choosing main number 812
    // without a sub-number stores 812 and NULL.
    quMaster->fieldByName(QStringLiteral("engIktFoszamID"))->setValue(foszam > 0 ? QVariant(foszam) : QVariant());
    quMaster->fieldByName(QStringLiteral("engIktAlszamID"))->setValue(alszam > 0 ? QVariant(alszam) : QVariant());
}

// ---------------------------------------------------------------------------

TfrmLeveltar *ShowLeveltarFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    // With bOneFrm an open window is brought forward and returned as it stands; otherwise a
    // further one is created beside it.
    if (bOneFrm) {
        if (auto *open = FindMDIChild<TfrmLeveltar>()) {
            open->BringToFront();
            return open;
        }
    }
    auto *form = CreateForm<TfrmLeveltar>(pOwner, nUser, 0, FormStyleMDIChild);
    form->Show();
    return form;
}
