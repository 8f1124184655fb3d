/*
 * Builds the window of the disposal books and their items on top of TfrmSelejtezesAlap, which does
 * the loading, the permissions, the saving and the common actions. The constructor hands the base
 * a description of tables, fields and messages, then defines the dataset fields, binds the pages
 * to them and creates the actions. The lists are opened later, in FormCreate(), where the base
 * calls back through the overridden hooks. The disposal actions work on the database through
 * SelejtezesService, not through the datasets, so they read the lists again afterwards. Printing
 * and the document picker are functions registered from outside and kept in one static record.
 */
#include "registry/ui/archive/Selejtezes.h"

#include "common/ui/administration/Dolgozo.h"
#include "common/model/base/DataModule.h"
#include "registry/model/numbering/IktSzervSzuro.h"
#include "platform/data/SqlRun.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/archive/FrameSelectFoszamok.h"
#include "registry/ui/archive/FrameSelectalszamok.h"
#include "registry/ui/archive/FrameSelejtezotagok.h"
#include "registry/ui/shell/Iktatasdatumbellitas.h"
#include "registry/model/shell/TavrinContext.h"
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
// Both ends are offered in the year box, so 2000 to 2100 gives 101 entries. A book of a year
// outside this range has no entry to stand on.
constexpr int ElsoEv = 2000;
constexpr int UtolsoEv = 2100;

// The record is created on first use, so registering works however early in the start-up it is
// called. The register functions, the getter and the description below all reach the same object.
KonyvRegisztracio &regisztracio()
{
    static KonyvRegisztracio r;
    return r;
}

// The values are matched to the members of Leiras by position, so a member added or moved there
// must be added or moved here too. The %1 of the empty-year message is filled in
// quMasterBeforePost() with the label before it, giving A(z) "Selejtezés éve" mező nincs kitöltve!
// The true makes the predecessor and successor messages warnings instead of information.
const TfrmSelejtezesAlap::Leiras &leiras()
{
    static const TfrmSelejtezesAlap::Leiras l{SelejtezesService::SelejtezesTablak,
                                              SelejtezesService::Allapotok::Selejtezes,
                                              "IKtSelejtezeseve",
                                              "IktselejtezesallapotID",
                                              "Selejtezés éve",
                                              "A(z) \"%1\" mező nincs kitöltve!",
                                              "A Selejtezésre kijelölt iratnak van előirata !",
                                              "A Selejtezésre kijelölt iratnak van utóirata !",
                                              true,
                                              "A selejtezésre kijelölt tételek el fognak vesszni ?",
                                              &SelejtezesService::NincsKezdoAllapotUzenet,
                                              regisztracio()};
    return l;
}

} // namespace

// The whole record is replaced: a second call drops the functions of the first one, also those the
// new record leaves empty.
void RegisterSelejtezesNyomtatas(const SelejtezesNyomtatas &nyomtatas)
{
    regisztracio().nyomtatas = nyomtatas;
}

const SelejtezesNyomtatas &selejtezesNyomtatas()
{
    return regisztracio().nyomtatas;
}

void RegisterSelejtezesIratValaszto(const SelejtezesIratValaszto &valaszto)
{
    regisztracio().iratValaszto = valaszto;
}

// The order of the blocks matters: tables before fields, pages before the bindings to their
// controls, actions before the buttons and connections that use them. No list is opened here; that
// waits for FormCreate().
TfrmSelejtezes::TfrmSelejtezes(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmSelejtezesAlap(AOwner, nUser, nType, nFormStyle, leiras())
{
    setObjectName(QStringLiteral("frmSelejtezes"));
    setWindowTitle(QStringLiteral("Ügyiratok selejtezése"));
    SetTag(JogSelejtezes);

    // Sets the SQL, the update tables and the keys of both lists; the fields below describe the
    // columns of these queries.
    tablak(SelejtezesService::KonyvListSql(), SelejtezesService::TetelListSql());

    // --- the books ---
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
    // The key is given by the database, so a new book has none until it is saved. This is why
    // vanKonyv() does not accept a book in Insert state.
    rejtett(quMaster, "IktselejtID", FieldKind::Integer).setAutoIncrement(true);
    rejtett(quMaster, "Iktmunkavege", FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("A munka befejezésének időpontja"));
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
    rejtett(quMaster, "engIktFoszamID", FieldKind::Integer);
    rejtett(quMaster, "engIktAlszamID", FieldKind::Integer);
    rejtett(quMaster, "IFSzervEgysegID", FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Szervezeti egység"))
        .setRequired(true);
    rejtett(quMaster, "Iktjogszabalyok", FieldKind::Memo);
    rejtett(quMaster, "IktselejtezesallapotID", FieldKind::Integer);
    // These three only show names that belong to other records, so they are read-only and the user
    // changes them through the keys, such as IktSelejtEllenorzoID.
    for (const char *n : {"Szervezetneve", "Ellenorneve", "EllenorBeosztas"})
        rejtett(quMaster, n, FieldKind::String).setReadOnly(true);

    // --- the items ---
    tetelOszlopok(120, 180);
    // This is the mark the user sets on an item. ListBeforePost() looks at it to warn about linked
    // cases, and the two item-level lists appear only when at least one item is marked.
    quDetail->addField(QStringLiteral("Kijelol"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Selejtezésre kijelölve"))
        .setOrigin(QStringLiteral("T.Kijelol"))
        .setDisplayValues(QStringLiteral("Igen;Nem"))
        .setDisplayWidth(104)
        .setTag(-2);
    // Read-only, because an item is carried out by the "Selejtezés" action and not by editing the
    // row.
    quDetail->addField(QStringLiteral("Selejtezve"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Végrehajtva"))
        .setOrigin(QStringLiteral("T.Selejtezve"))
        .setDisplayValues(QStringLiteral("Igen;Nem"))
        .setDisplayWidth(73)
        .setReadOnly(true);
    // Adds the keys and the links to the predecessor and successor cases, which the base reads by
    // name when it saves an item or shows its pages.
    tetelKulcsok();
    rejtett(quDetail, "Iktteteleredetiterjedelem", FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Eredeti terjedelem"));
    rejtett(quDetail, "Ikttetelselejtezettterjedelem", FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("A kiselejtezett iratok mennyisége"));
    rejtett(quDetail, "IrattariMegnev", FieldKind::String).setReadOnly(true);

    // --- the lists ---
    quEllenor = lista("quEllenor", SelejtezesService::EllenorokSql());
    quSzervEgyseg = lista("quSzervEgyseg", SelejtezesService::SzervEgysegekSql());
    quSelejtezendoEvek = lista("quSelejtezendoEvek", SelejtezesService::SelejtezendoEvekSql());
    dsEllenor = new DataSource(quEllenor, this);
    dsSzervEgyseg = new DataSource(quSzervEgyseg, this);

    // --- the book's pages ---
    Ui::TfrmSelejtezes konyv;
    // The controls become children of pageMaster, which owns them. The local konyv only carries
    // the pointers, so they are copied into the members before it goes out of scope.
    konyv.setupUi(pageMaster);
    TSJogszabalyok = konyv.TSJogszabalyok;
    cbEvSzam = konyv.cbEvSzam;
    edEllenorBeosztas = konyv.edEllenorBeosztas;
    edSelejtezett = konyv.edSelejtezett;
    cbEllenorizte = konyv.cbEllenorizte;
    cbSzervEgyseg = konyv.cbSzervEgyseg;
    mmJogszabalyok = konyv.mmJogszabalyok;
    btnEllenorizte = konyv.btnEllenorizte;
    frameSelejtezotagok1 = konyv.frameSelejtezotagok1;
    konyvLapok(konyv, frameSelejtezotagok1);
    for (int ev = ElsoEv; ev <= UtolsoEv; ++ev)
        cbEvSzam->addItem(QString::number(ev), ev);
    // Bound only after the loop has filled the box with its years.
    kot(cbEvSzam, "IKtSelejtezeseve");
    kot(edEllenorBeosztas, "EllenorBeosztas");
    kot(edSelejtezett, "Iktselejtezettterjedelem");
    kot(mmJogszabalyok, "Iktjogszabalyok");
    // The box lists DolgozoNev from the people's list but stores DolgozoID in the book's
    // IktSelejtEllenorzoID. The organisational unit below works the same way with its own list and
    // key.
    cbEllenorizte->bindLookup(dsEllenor, QStringLiteral("DolgozoID"), QStringLiteral("DolgozoNev"), dsMaster,
                              QStringLiteral("IktSelejtEllenorzoID"));
    cbSzervEgyseg->bindLookup(dsSzervEgyseg, QStringLiteral("SzervID"), QStringLiteral("SzervNev"), dsMaster,
                              QStringLiteral("IFSzervEgysegID"));

    // --- the item's pages ---
    Ui::TfrmSelejtezesTetel tetel;
    // As with the book's pages, pageDetail owns the controls and the local object only hands over
    // their pointers.
    tetel.setupUi(pageDetail);
    edTetelSelejtezett = tetel.edTetelSelejtezett;
    tetelLapok(tetel);
    kotTetel(edTetelSelejtezett, "Ikttetelselejtezettterjedelem");

    // --- the actions ---
    Acttetelek = akcio("Acttetelek", "Új");
    ASelejtezendo = akcio("ASelejtezendo", "Selejtezendő tételek");
    Actselejtezes = akcio("Actselejtezes", "Selejtezés");
    Actselejtezendo = akcio("Actselejtezendo", "Selejtezésre várók");
    Actnyomtatvany = akcio("Actnyomtatvany", "Jegyzőkönyv");
    ActTetelszintujegyzek = akcio("ActTetelszintujegyzek", "Tételszintű", "Tételszintű iratjegyzék");
    ActDarabszintujegyzek = akcio("ActDarabszintujegyzek", "Darabszintű", "Darabszintű iratjegyzék");
    Actellenorizte = akcio("Actellenorizte", "...");
    Actengedelyezes = akcio("Actengedelyezes", "...");
    // gomb() puts each new button after the earlier ones, so the order in these braces is the
    // order on the panel.
    for (QAction *a : {ASelejtezendo, Actselejtezes, Actselejtezendo, Actnyomtatvany})
        gomb(plMasterBottom, a);
    for (QAction *a : {Acttetelek, ActTetelszintujegyzek, ActDarabszintujegyzek})
        gomb(plDetailBottom, a);
    // Connects Acttetelek and Actengedelyezes as well, so both must exist by now. They are left
    // out of the connections below, because a second connection would run them twice per click.
    kozosAkciok(Actnyomtatvany, Actselejtezendo);
    btnEllenorizte->setDefaultAction(Actellenorizte);
    connect(ASelejtezendo, &QAction::triggered, this, [this] { ASelejtezendoExecute(); });
    connect(Actselejtezes, &QAction::triggered, this, [this] { ActselejtezesExecute(); });
    connect(Actselejtezendo, &QAction::triggered, this, [this] { ActselejtezendoExecute(); });
    connect(Actnyomtatvany, &QAction::triggered, this, [this] { ActnyomtatvanyExecute(); });
    connect(ActTetelszintujegyzek, &QAction::triggered, this, [this] { ActTetelszintujegyzekExecute(); });
    connect(ActDarabszintujegyzek, &QAction::triggered, this, [this] { ActDarabszintujegyzekExecute(); });
    connect(Actellenorizte, &QAction::triggered, this, [this] { ActellenorizteExecute(); });
    // The person picker writes into the book, so its button follows the editing of the book.
    ActionList1->setOnUpdate(Actellenorizte, [this](QAction *a) { EnableOnMasterEdit(a); });
    // Printing waits for the registry's printing.
    for (QAction *a : {Actselejtezendo, Actnyomtatvany, ActTetelszintujegyzek, ActDarabszintujegyzek})
        a->setVisible(false);
}

TfrmSelejtezes::~TfrmSelejtezes() = default;

void TfrmSelejtezes::FormCreate(QObject *Sender)
{
    TfrmSelejtezesAlap::FormCreate(Sender);
    // The same test as in tetelekMegnyitva(), made once more when everything is built, so that the
    // button is also hidden if no item list has been opened.
    Actselejtezes->setVisible(quDetail->isActive() && !quDetail->isEmpty());
}

// Called by the base's FormCreate() before the books are read, so the lookup boxes have their
// lists when the first book appears.
void TfrmSelejtezes::listakMegnyitasa()
{
    // The conditional covers the whole && expression: the result is 0 only if there is a data
    // module and the user has the right, and 1 in every other case, also without a data module.
    Jog11047 = DataModule1 && DataModule1->IsActiveFunction(UserID(), IktSzervSzuro::MindenEgysegJog) ? 0 : 1;
    for (Dataset *ds : {quEllenor, quSzervEgyseg}) {
        // Both parameters must be set before open(), which runs the query with them.
        ds->setParam(QStringLiteral("UserID"), UserID());
        ds->setParam(QStringLiteral("Jog11047"), Jog11047);
        ds->open();
    }
    quSelejtezendoEvek->open();
}

// Runs at the end of SetAllapotJogok(), which returns earlier while a book or an item is edited;
// the two actions then keep the enabling they had. Only the user's right counts here, not the
// state's rights passed in.
void TfrmSelejtezes::allapotAkciok(const SelejtezesService::AllapotJogok &)
{
    ASelejtezendo->setEnabled(m_jog);
    Actselejtezes->setEnabled(m_jog);
}

// Called each time the item list is opened, so the button follows the change from an empty book to
// a filled one and back.
void TfrmSelejtezes::tetelekMegnyitva()
{
    Actselejtezes->setVisible(quDetail->isActive() && !quDetail->isEmpty());
}

int TfrmSelejtezes::ujKonyvEve()
{
    // The calendar year, not the processing year.
    return QDate::currentDate().year();
}

// ---------------------------------------------------------------------------
// Actions

void TfrmSelejtezes::ASelejtezendoExecute()
{
    // vanKonyv() is also false for a new book that is not saved yet, since it has no key the items
    // could refer to.
    if (!vanKonyv()) {
        ShowWarningMessage(QStringLiteral("Nincs felvéve munkakezdés, kérem vigyen fel legalább 1 tételt!"));
        return;
    }
    // While the book is edited its year on the screen may differ from the stored one, so nothing
    // is done.
    if (quMaster->state() != DatasetState::Browse)
        return;
    TryShowingError([&] {
        SelejtezesService::SelejtezendoTetelek(quMaster->database(), konyvID(),
                                               quMaster->fieldByName(QStringLiteral("IKtSelejtezeseve"))->value());
    });
    // The service wrote the new items straight into the table, so the open list does not know them
    // until it is read again.
    RefreshDetail();
}

void TfrmSelejtezes::ActselejtezesExecute()
{
    // The button is normally hidden in this case; the test keeps the action from running on an
    // empty book by another route.
    if (!quDetail->isActive() || quDetail->isEmpty()) {
        ShowWarningMessage(QStringLiteral("Nincsenek selejtezhető tételek!"));
        return;
    }
    if (ShowInformationMessage(QStringLiteral("A selejtezést a kijelölt tételeken végre akarja hajtani?"), MB_YESNO)
        != IDYES)
        return;
    // Vegrehajt selects carrying out. The service reports failure by a code instead of an
    // exception: 0 is success, any other value is shown to the user by hibaszam().
    const int kod = SelejtezesService::Selejtezendo(quMaster->database(), konyvID(),
                                                    quMaster->fieldByName(QStringLiteral("IKtSelejtezeseve"))->value(),
                                                    SelejtezesService::Vegrehajt);
    if (kod != 0)
        ShowErrorMessage(hibaszam(kod));
    // Read again after a failure too, so that the window shows what the database really holds.
    RefreshMaster();
    SetAllapotJogok();
}

void TfrmSelejtezes::ActnyomtatvanyExecute()
{
    // The number is the group the document template is chosen from, and it also goes to the
    // merge-data writer together with the letter. The two item lists below differ from this only
    // in these two values.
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
    // An unregistered function is empty and calling it would throw, so the action ends here.
    if (!selejtezesNyomtatas().esedekesek)
        return;
    // The earliest due year.
    quSelejtezendoEvek->close();
    // Closing and opening runs the query again; the years read when the window opened may be out
    // of date after a disposal.
    quSelejtezendoEvek->open();
    int ev = 0;
    if (!quSelejtezendoEvek->isEmpty()) {
        // The last row is the earliest year only as long as SelejtezendoEvekSql() lists the later
        // years first. With no due year, ev stays 0.
        quSelejtezendoEvek->last();
        ev = quSelejtezendoEvek->fieldByName(QStringLiteral("selejtev"))->asInteger();
    }
    // Any result other than 1 means the user gave up, and no report is made.
    if (ShowSelejtezendoEvDlg(this, UserID(), ev, QStringLiteral("Adja meg azt az évet, amit selejtezni akar !")) != 1)
        return;
    selejtezesNyomtatas().esedekesek(this, UserID(), ev);
}

void TfrmSelejtezes::ActellenorizteExecute()
{
    // Works only while the book is edited; the chosen person is stored in the field, and the list
    // is read again first.
    szemelyValasztas(quEllenor, cbEllenorizte, "IktSelejtEllenorzoID");
}

// ---------------------------------------------------------------------------

TfrmSelejtezes *ShowSelejtezesFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmSelejtezes>(pOwner, nUser, bOneFrm);
}
