/*
 * Builds the archive transfer window, with the transfer books of a year above and their items
 * below, on the base it shares with disposal. The constructor declares the fields, opens no list
 * itself, and ties lists, controls and actions to the two datasets. Carrying out a transfer goes
 * through an ordinary save of the book: the action sets a flag, the save's transaction hook sees
 * it and runs the service, and the result code comes back through a member. Printing and the
 * document picker are callbacks kept in one registration object that the Register functions fill.
 */
#include "registry/ui/archive/Leveltar.h"

#include "common/ui/administration/Dolgozo.h"
#include "platform/data/SqlRun.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/archive/FrameLeveltarzok.h"
#include "registry/ui/archive/FrameSelectFoszamok.h"
#include "registry/ui/archive/FrameSelectalszamok.h"
#include "registry/model/archive/LeveltarService.h"
#include "registry/model/archive/SelejtezesService.h"
#include "registry/ui/shell/Iktatasdatumbellitas.h"
#include "ui_Leveltar.h"
#include "ui_LeveltarTetel.h"

#include <QBoxLayout>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The number of the right for this window; the constructor stores it as the window's tag.
constexpr int JogLeveltar = 11042;
// Goes along with each nyomtat call in this file, so the three printing actions differ only in
// their number.
constexpr QChar Mod = QLatin1Char('L');

// One object for the whole program, built on first use, so a Register call works however early it
// comes. It is returned by reference: what is registered later is seen by whoever reads it through
// here.
KonyvRegisztracio &regisztracio()
{
    static KonyvRegisztracio r;
    return r;
}

// What the shared base needs to know to act as the transfer window: tables, states, the names of
// the year and state fields, and the messages. Building it calls regisztracio(), so that object is
// complete before this one and outlives it at exit. The values are positional, so a new one must
// keep the order of Leiras.
const TfrmSelejtezesAlap::Leiras &leiras()
{
    static const TfrmSelejtezesAlap::Leiras l{SelejtezesService::LeveltarTablak,
                                              SelejtezesService::Allapotok::Leveltar,
                                              "IKtLeveltarozasseve",
                                              "IktLeveltarallapotID",
                                              "Levéltározás éve",
                                              "A(z) \"%1\" mező kitöltése kötelező!",
                                              "A levéltározásra kijelölt iratnak van előirata !",
                                              "A levéltározásra kijelölt iratnak van utóirata !",
                                              false,
                                              "A kijelölt tételek el fognak vesszni ?",
                                              &LeveltarService::NincsKezdoAllapotUzenet,
                                              regisztracio()};
    return l;
}

// Today at midnight, local time: work finished at 14:30 on 5 March is stored as 5 March 00:00,
// which suits the date-only display of the field.
QDateTime ma()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

} // namespace

// Replaces the whole set of printing callbacks; a second call leaves nothing of the first.
void RegisterLeveltarNyomtatas(const LeveltarNyomtatas &nyomtatas)
{
    regisztracio().nyomtatas = nyomtatas;
}

// Returns a reference to the live registration, so ActLeveltarozandoExecute tests the callback as
// it stands at the click, not as it stood when the window was built.
const LeveltarNyomtatas &leveltarNyomtatas()
{
    return regisztracio().nyomtatas;
}

void RegisterLeveltarIratValaszto(const LeveltarIratValaszto &valaszto)
{
    regisztracio().iratValaszto = valaszto;
}

TfrmLeveltar::TfrmLeveltar(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmSelejtezesAlap(AOwner, nUser, nType, nFormStyle, leiras())
{
    setObjectName(QStringLiteral("frmLeveltar"));
    setWindowTitle(QStringLiteral("Levéltárba adandó iratok"));
    SetTag(JogLeveltar);

    tablak(LeveltarService::KonyvListSql(), LeveltarService::TetelListSql());

    // --- the books ---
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
    // Only the text of the state, hence read-only; the book's state itself is held in the hidden
    // IktLeveltarallapotID.
    quMaster->addField(QStringLiteral("allapot"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Állapot"))
        .setOrigin(QStringLiteral("A.Megnevezes"))
        .setDisplayWidth(192)
        .setReadOnly(true);
    // The book's key. It is also what MasterPostInTransaction hands to the service to say which
    // book is carried out.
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
    // Names and posts of the parties are only shown. What is edited are the ID fields above,
    // written through the lookup combos and the pickers.
    rejtett(quMaster, "AtadoSzervezetneve", FieldKind::String)
        .setDisplayLabel(QStringLiteral("Átadó szervezet:"))
        .setReadOnly(true);
    rejtett(quMaster, "AtvevoSzervezetneve", FieldKind::String)
        .setDisplayLabel(QStringLiteral("Átvevő szervezet:"))
        .setReadOnly(true);
    for (const char *n : {"Atadoneve", "AtadoBeosztas", "Atvevoneve", "AtvevoBeosztas"})
        rejtett(quMaster, n, FieldKind::String).setReadOnly(true);

    // --- the items ---
    tetelOszlopok(100, 200);
    // The user's mark for transfer, open to editing. Setting it makes ListBeforePost demand both
    // extents.
    quDetail->addField(QStringLiteral("Kijelol"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Levéltározásra kijelölve"))
        .setOrigin(QStringLiteral("T.Kijelol"))
        .setDisplayValues(QStringLiteral("Igen;Nem"))
        .setTag(-2);
    // Read-only, so that an item cannot be ticked as carried out by hand.
    quDetail->addField(QStringLiteral("Leveltarozva"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Végrehajtva"))
        .setOrigin(QStringLiteral("T.Leveltarozva"))
        .setDisplayValues(QStringLiteral("Igen;Nem"))
        .setReadOnly(true);
    tetelKulcsok();
    // ListBeforePost finds both extents by these names; a rename has to be made there and in the
    // control's binding too.
    rejtett(quDetail, "Iktteteleredetiterjedelem", FieldKind::Integer);
    rejtett(quDetail, "IkttetelLevetariterjedelem", FieldKind::Integer);
    rejtett(quDetail, "IrattariMegnev", FieldKind::String).setReadOnly(true);

    // --- the lists ---
    quAtado = lista("quAtado", LeveltarService::SzemelyekSql());
    // Giver and receiver read the same select through separate datasets, so each combo keeps its
    // own current row; one shared dataset would move both. The organisational units are doubled
    // for the same reason.
    quAtvevo = lista("quAtvevo", LeveltarService::SzemelyekSql());
    quAtadoSzervEgyseg = lista("quAtadoSzervEgyseg", LeveltarService::SzervEgysegekSql());
    quAtvevoSzervEgyseg = lista("quAtvevoSzervEgyseg", LeveltarService::SzervEgysegekSql());
    // Serves both as the choices of the year combo and as the source of legkorabbiEv(), which
    // depends on its row order.
    quLeveltarozandoEvek = lista("quLeveltarozandoEvek", LeveltarService::LeveltarozandoEvekSql());
    dsAtado = new DataSource(quAtado, this);
    dsAtvevo = new DataSource(quAtvevo, this);
    dsAtadoSzervEgyseg = new DataSource(quAtadoSzervEgyseg, this);
    dsAtvevoSzervEgyseg = new DataSource(quAtvevoSzervEgyseg, this);
    dsLeveltarozandoEvek = new DataSource(quLeveltarozandoEvek, this);

    // --- the book's pages ---
    Ui::TfrmLeveltar konyv;
    // The Ui object is a local that only holds pointers; the widgets belong to pageMaster. The
    // pointers needed later are therefore copied to members before the constructor ends.
    konyv.setupUi(pageMaster);
    TSIndoklas = konyv.TSIndoklas;
    cbEvSzam = konyv.cbEvSzam;
    dtMunkavege = konyv.dtMunkavege;
    edAtadoBeosztas = konyv.edAtadoBeosztas;
    edAtvevoBeosztas = konyv.edAtvevoBeosztas;
    edLeveltarozott = konyv.edLeveltarozott;
    cbAtado = konyv.cbAtado;
    cbAtvevo = konyv.cbAtvevo;
    cbAtadoSzervEgyseg = konyv.cbAtadoSzervEgyseg;
    cbAtvevoSzervEgyseg = konyv.cbAtvevoSzervEgyseg;
    mmIndoklas = konyv.mmIndoklas;
    btnAtado = konyv.btnAtado;
    btnAtvevo = konyv.btnAtvevo;
    frameLeveltarzok1 = konyv.frameLeveltarzok1;
    konyvLapok(konyv, frameLeveltarzok1);
    kot(dtMunkavege, "Iktmunkavege");
    kot(edAtadoBeosztas, "AtadoBeosztas");
    kot(edAtvevoBeosztas, "AtvevoBeosztas");
    kot(edLeveltarozott, "IktLeveltarozottterjedelem");
    kot(mmIndoklas, "Iktindoklas");
    // The end of the work is written by carrying out the transfer.
    dtMunkavege->setReadOnly(true);
    // The year's choices are the due years.
    cbEvSzam->bindLookup(dsLeveltarozandoEvek, QStringLiteral("Leveltarozaseve"), QStringLiteral("Leveltarozaseve"),
                         dsMaster, QStringLiteral("IKtLeveltarozasseve"));
    // The arguments are the list, its key column, its shown column, then the book's dataset and
    // the field that takes the key. Choosing a person with DolgozoID 42 puts 42 in IktAtadoID
    // while the combo shows DolgozoNev.
    cbAtado->bindLookup(dsAtado, QStringLiteral("DolgozoID"), QStringLiteral("DolgozoNev"), dsMaster,
                        QStringLiteral("IktAtadoID"));
    cbAtvevo->bindLookup(dsAtvevo, QStringLiteral("DolgozoID"), QStringLiteral("DolgozoNev"), dsMaster,
                         QStringLiteral("IktAtvevoID"));
    cbAtadoSzervEgyseg->bindLookup(dsAtadoSzervEgyseg, QStringLiteral("SzervID"), QStringLiteral("SzervNev"), dsMaster,
                                   QStringLiteral("IktAtadoSzervEgysegID"));
    cbAtvevoSzervEgyseg->bindLookup(dsAtvevoSzervEgyseg, QStringLiteral("SzervID"), QStringLiteral("SzervNev"),
                                    dsMaster, QStringLiteral("IktAtvevoSzervEgysegID"));

    // --- the item's pages ---
    Ui::TfrmLeveltarTetel tetel;
    tetel.setupUi(pageDetail);
    edTetelLeveltari = tetel.edTetelLeveltari;
    tetelLapok(tetel);
    kotTetel(edTetelLeveltari, "IkttetelLevetariterjedelem");

    // --- the actions ---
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
    kozosAkciok(ActNyomtatvany, ActLeveltarozando);
    // As default action, Actatado gives the button its text and enabled state, so the update
    // handler set on the action below governs the button as well.
    btnAtado->setDefaultAction(Actatado);
    btnAtvevo->setDefaultAction(Actvevo);
    connect(Actleveltarozas, &QAction::triggered, this, [this] { ActleveltarozasExecute(); });
    connect(ActLeveltarozando, &QAction::triggered, this, [this] { ActLeveltarozandoExecute(); });
    connect(ActNyomtatvany, &QAction::triggered, this, [this] { ActNyomtatvanyExecute(); });
    connect(ActTetelszintujegyzek, &QAction::triggered, this, [this] { ActTetelszintujegyzekExecute(); });
    connect(ActDarabszintujegyzek, &QAction::triggered, this, [this] { ActDarabszintujegyzekExecute(); });
    connect(Actatado, &QAction::triggered, this, [this] { ActatadoExecute(); });
    connect(Actvevo, &QAction::triggered, this, [this] { ActvevoExecute(); });
    for (QAction *a : {Actatado, Actvevo})
        ActionList1->setOnUpdate(a, [this](QAction *x) { EnableOnMasterEdit(x); });
    // Printing waits for the registry's printing.
    for (QAction *a : {ActLeveltarozando, ActNyomtatvany, ActTetelszintujegyzek, ActDarabszintujegyzek})
        a->setVisible(false);
}

TfrmLeveltar::~TfrmLeveltar() = default;

// Opens the lists behind the combos. The due years are opened here for the first time and read
// again by each legkorabbiEv() call.
void TfrmLeveltar::listakMegnyitasa()
{
    for (Dataset *ds : {quAtado, quAtvevo, quAtadoSzervEgyseg, quAtvevoSzervEgyseg, quLeveltarozandoEvek})
        ds->open();
}

// Visibility comes from the book's state and enabling from the user's right. In a state that can
// be closed, a user without the right sees the action greyed; in other states it is hidden from
// everyone.
void TfrmLeveltar::allapotAkciok(const SelejtezesService::AllapotJogok &a)
{
    // Carrying out follows the state's closing.
    Actleveltarozas->setVisible(a.canClose);
    Actleveltarozas->setEnabled(m_jog);
}

// Gives the earliest year with something due, or 0 when nothing is. With rows 2026, 2025, 2024 it
// returns 2024. The dataset is left on its last row.
int TfrmLeveltar::legkorabbiEv()
{
    // The due years read again: the last row is the earliest.
    quLeveltarozandoEvek->close();
    // Closing and opening runs the select anew, so years changed by an earlier transfer are not
    // served from old rows; the combo is then refreshed to show the same list.
    quLeveltarozandoEvek->open();
    cbEvSzam->refreshList();
    if (quLeveltarozandoEvek->isEmpty())
        return 0;
    quLeveltarozandoEvek->last();
    return quLeveltarozandoEvek->fieldByName(QStringLiteral("Leveltarozaseve"))->asInteger();
}

// A new book is offered the earliest due year; 0 means that no year is due.
int TfrmLeveltar::ujKonyvEve()
{
    return legkorabbiEv();
}

// Runs inside the transaction of every save of a book, but the transfer is made only when
// ActleveltarozasExecute has set m_leveltarozas. The base's work comes first, and if it aborts the
// transfer is not reached.
void TfrmLeveltar::MasterPostInTransaction()
{
    TfrmSelejtezesAlap::MasterPostInTransaction();
    // Carrying out goes with the end of the work: a failed transfer leaves the book as it was.
    if (m_leveltarozas) {
        const int kod = LeveltarService::Leveltarozando(
            quMaster->database(), quMaster->fieldByName(QStringLiteral("IktLeveltarID"))->value(),
            quMaster->fieldByName(QStringLiteral("IKtLeveltarozasseve"))->value(), LeveltarService::Vegrehajt);
        if (kod != 0) {
            // The code has to be stored before Abort(), which leaves the method at once; the
            // action reads it after the save to tell the user.
            m_leveltarozasKod = kod;
            Abort();
        }
    }
}

// Called for both panes. Past the base's own checks, only an item marked with Kijelol is examined;
// an unmarked one may be saved without extents.
void TfrmLeveltar::ListBeforePost(ListPane &pane)
{
    TfrmSelejtezesAlap::ListBeforePost(pane);
    if (&pane != detailPane() || !quDetail->fieldByName(QStringLiteral("Kijelol"))->asBoolean())
        return;
    // A marked item needs both extents.
    const auto terjedelem = [this](const char *f) {
        // The label travels with the value so that the service can name the field in its message.
        const Field *field = quDetail->fieldByName(QString::fromLatin1(f));
        return LeveltarService::TetelTerjedelem{field->displayLabel(), field->value()};
    };
    // The first argument is a plain true because unmarked items have already returned. An empty
    // result means that the item may be saved.
    const QString hiba = LeveltarService::JeloltTetelHiba(true, terjedelem("Iktteteleredetiterjedelem"),
                                                          terjedelem("IkttetelLevetariterjedelem"));
    if (!hiba.isEmpty()) {
        ShowErrorMessage(hiba);
        Abort();
    }
}

// ---------------------------------------------------------------------------
// Actions

void TfrmLeveltar::ActleveltarozasExecute()
{
    // Needs a book that is not being edited and an item list with no pending edit, so the transfer
    // works on saved data only.
    if (!vanKonyv() || quMaster->state() != DatasetState::Browse || quDetail->isEditing())
        return;
    if (ShowInformationMessage(QStringLiteral("A levéltározást kijelölt tételeken végre akarja hajtani  ?"), MB_YESNO)
        != IDYES)
        return;
    // The end of the work, the members and the transfer are saved in one transaction.
    quMaster->edit();
    // Set through the field, since the control for the end of the work is read-only. It is part of
    // the same save, so a failed transfer does not leave a finished date behind.
    quMaster->fieldByName(QStringLiteral("Iktmunkavege"))->setValue(ma());
    // The flag is up only around this one save; left set, the next ordinary save of a book would
    // carry out a transfer. The code is cleared so that an earlier failure is not reported again.
    m_leveltarozas = true;
    m_leveltarozasKod = 0;
    masterPane()->post.post(*this, *quMaster);
    m_leveltarozas = false;
    // Still editing means the save did not go through; cancelling drops the end date set above.
    if (quMaster->isEditing())
        quMaster->cancel();
    // Stays 0 when the save was stopped by something other than the transfer, and then no error
    // number is shown here.
    if (m_leveltarozasKod != 0)
        ShowErrorMessage(hibaszam(m_leveltarozasKod));
    // Done after success and failure alike, so the window shows what the database holds and the
    // actions fit the book's state.
    RefreshMaster();
    SetAllapotJogok();
}

void TfrmLeveltar::ActNyomtatvanyExecute()
{
    nyomtat(17, Mod);
}

void TfrmLeveltar::ActTetelszintujegyzekExecute()
{
    nyomtat(18, Mod);
}

void TfrmLeveltar::ActDarabszintujegyzekExecute()
{
    nyomtat(20, Mod);
}

// Prints what is due for a chosen year. Does nothing without a registered callback or while the
// book is being edited.
void TfrmLeveltar::ActLeveltarozandoExecute()
{
    if (!leveltarNyomtatas().esedekesek || quMaster->isEditing())
        return;
    // The year dialog starts from the earliest due year, 0 if there is none; any answer but 1 ends
    // the action without printing.
    int ev = legkorabbiEv();
    if (ShowLeveltarozandoEvDlg(this, UserID(), ev, QStringLiteral("Adja meg azt az évet, amit levéltározni akar !"))
        != 1)
        return;
    leveltarNyomtatas().esedekesek(this, UserID(), ev);
}

// The list, the combo and the ID field passed must belong to the same party; ActvevoExecute does
// the same with the receiver's three.
void TfrmLeveltar::ActatadoExecute()
{
    szemelyValasztas(quAtado, cbAtado, "IktAtadoID");
}

void TfrmLeveltar::ActvevoExecute()
{
    szemelyValasztas(quAtvevo, cbAtvevo, "IktAtvevoID");
}

// ---------------------------------------------------------------------------

TfrmLeveltar *ShowLeveltarFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmLeveltar>(pOwner, nUser, bOneFrm);
}
