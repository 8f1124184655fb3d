/*
 * Assembles the registration window and passes the events of its two lists to the parts that own
 * the work. The constructor creates the parts first, then the pages, then the parts' actions and
 * last the pop-ups that place those actions; FormCreate later opens the data and lets the parts
 * bind work to the actions. The parts are friends and share the window's members, such as the
 * year, the rights, the settings and the m_tolt flag. The handlers for opening, scrolling and
 * state changes finish with Kapuzas(), which decides again what may be done, while posts and
 * inserts pass through executeDataSetAction().
 */
#include "registry/ui/registration/FoszamosIktatas.h"

#include "registry/ui/registration/FoszamBongeszes.h"
#include "registry/ui/registration/FoszamCimzettekLap.h"
#include "registry/ui/registration/FoszamIratLista.h"
#include "registry/ui/registration/FoszamJogorvoslat.h"
#include "registry/ui/registration/FoszamKapuzas.h"
#include "registry/ui/registration/FoszamLapKotes.h"
#include "registry/ui/registration/FoszamListak.h"
#include "registry/ui/registration/FoszamMuveletek.h"
#include "registry/ui/registration/FoszamSzereles.h"
#include "registry/ui/registration/FoszamSzinDelegate.h"
#include "registry/ui/registration/FoszamUgyLista.h"
#include "registry/ui/registration/FoszamValasztok.h"
#include "registry/ui/registration/FoszamosMezok.h"
#include "ui_FoszamFoadatokLap.h"
#include "ui_FoszamosIktatas.h"
#include "ui_FoszamosIktatasAlszam.h"
#include "ui_FoszamosIktatasFelso.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/Wait.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataAwareControl.h"
#include "platform/ui/WindowHost.h"
#include "registry/model/numbering/IktTempTables.h"
#include "registry/model/registration/FoszamSzerkesztes.h"
#include "registry/model/shell/TavrinContext.h"
#include "platform/ui/BoxInsert.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>

TfrmFoszamosIktatas::TfrmFoszamosIktatas(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimraIkt(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmFoszamosIktatas"));
    setWindowTitle(FoszamosSzoveg::Cim);
    SetTag(FoszamosJog::Iktatas);
    qukonyvev->setSql(FoszamosService::IktatasiEvSql());
    // The year is the window's own, not the year list's row.
    quMaster->setMasterSource(nullptr);

    // The parts come before createDesign(), which hands m_bongeszes to its connections, and
    // m_kapuzas has to exist before anything calls Kapuzas(). At this point the page and control
    // members that createDesign() fills are still null, so a part's constructor must not use them.
    m_kapuzas = std::make_unique<FoszamKapuzas>(*this);
    m_bongeszes = std::make_unique<FoszamBongeszes>(*this);
    m_listak = std::make_unique<FoszamListak>(*this);
    m_ugyLista = std::make_unique<FoszamUgyLista>(*this);
    m_iratLista = std::make_unique<FoszamIratLista>(*this);
    m_muveletek = std::make_unique<FoszamMuveletek>(*this);
    m_szereles = std::make_unique<FoszamSzereles>(*this);
    createDesign();
    // Each part adds its actions; the window lays out the lists' pop-ups.
    m_ugyLista->akciok();
    m_iratLista->akciok();
    m_muveletek->akciok();
    m_szereles->akciok();
    m_bongeszes->akciok();
    // Reads the action pointers of the parts, so it has to stay behind all the akciok() calls
    // above.
    createMenus();
    dbgMaster->setItemDelegate(new FoszamSzinDelegate(dbgMaster, this, true, QStringLiteral("UgyiratColor")));
    dbgDetail->setItemDelegate(new FoszamSzinDelegate(dbgDetail, this, false, QStringLiteral("AllapotColor")));
    // The button is looked up by object name among the widgets createDesign() put on pageMaster;
    // renaming it in the form leaves btnLezaras null. lezarasBekotes() follows because the member
    // is set only here.
    btnLezaras = pageMaster->findChild<QToolButton *>(QStringLiteral("btnLezaras"));
    m_muveletek->lezarasBekotes();
    m_valasztok = std::make_unique<FoszamValasztok>(*this);
    m_valasztok->letrehozas();
    m_iratLista->bekotes();
    m_jogorvoslat = new FoszamJogorvoslat(dsDetail, this,
                                          [this](const DatasetError &e) { HandleDatabaseErrors(e.code(), e.message()); });
}

// Defined here and not in the header because the unique_ptr members need the complete types of the
// parts to delete them, and the header only forward-declares those.
TfrmFoszamosIktatas::~TfrmFoszamosIktatas() = default;

// Fills three places from the form classes: the strip above the case grid, the case pages and the
// document pages. The form objects are locals that end with this method, so each widget needed
// later is copied into a member. After that the pages are bound to their data source and the
// controls are connected.
void TfrmFoszamosIktatas::createDesign()
{
    Ui::TfrmFoszamosIktatasFelso felso;
    plFoszamosFelso = new QWidget(plMasterTopGrid);
    felso.setupUi(plFoszamosFelso);
    insertIntoBox(plMasterTopGrid, 1, plFoszamosFelso);
    lbIktatoKonyv = felso.lbIktatoKonyv;
    cbIktatoKonyv = felso.cbIktatoKonyv;
    cbMindenEv = felso.cbMindenEv;
    cbMegjelenitendoTetelek = felso.cbMegjelenitendoTetelek;
    edMegjegyzesKeres = felso.edMegjegyzesKeres;
    cbMegjelenitendoTetelek->addItems(FoszamosSorok::tetelek());

    Ui::TfrmFoszamosIktatas fo;
    fo.setupUi(pageMaster);
    TSFofoadatai = fo.TSFofoadatai;
    TSFoadatai = fo.TSFoadatai;
    TSBesorolas = fo.TSBesorolas;
    TSSzereles = fo.TSSzereles;
    TSMegjegyzes = fo.TSMegjegyzes;
    TSHataridok = fo.TSHataridok;
    plMasterClient->setVisible(true);
    plMasterClient->setMinimumHeight(FoszamosPanelMin);

    Ui::TfrmFoszamosIktatasAlszam al;
    al.setupUi(pageDetail);
    TSAlszamFoadatai = al.TSAlszamFoadatai;
    TSAlszamAdatai = al.TSAlszamAdatai;
    // Both members point to the same page, once as a plain widget and once with its own type. It
    // is missing from the kotes() calls below because FormCreate binds it with bind(), after the
    // lists are opened.
    TSCimzettek = m_cimzettekLap = al.TSCimzettek;
    TSFelfuggesztes = al.TSFelfuggesztes;
    TSCsatolmanyok = al.TSCsatolmanyok;
    TSFellebbezes = al.TSFellebbezes;
    TSBiroi = al.TSBiroi;
    TSFelugyeleti = al.TSFelugyeleti;
    TSUgyeszi = al.TSUgyeszi;
    TSVegrehajtas = al.TSVegrehajtas;
    TSElintezes = al.TSElintezes;
    plDetailClient->setVisible(true);
    plDetailClient->setMinimumHeight(FoszamosPanelMin);
    ScrollWhenLow();

    // The braces are matched by position and the eight arguments share the type Dataset *, so the
    // compiler would not notice two of them swapped.
    const FoszamKeresoListak k{quSavok,       quEloado,         quSzervEgyseg,       quUgytipus,
                               quUgyirathelye, quEljarasjellege, quEljarastinditotta, quIrattarijel};
    fo.TSFofoadatai->kotes(dsMaster, k);
    fo.TSFoadatai->kotes(dsMaster, k);
    fo.TSBesorolas->kotes(dsMaster, k);
    fo.TSSzereles->kotes(dsMaster);
    fo.TSMegjegyzes->kotes(dsMaster);
    fo.TSHataridok->kotes(dsMaster);
    al.TSAlszamFoadatai->kotes(dsDetail, k);
    al.TSAlszamAdatai->kotes(dsDetail, k);
    al.TSFelfuggesztes->kotes(dsDetail);
    al.TSCsatolmanyok->kotes(dsDetail);
    al.TSElintezes->kotes(dsDetail);

    // The lambdas below keep this raw pointer while m_bongeszes owns the object, so the part must
    // not be replaced once the window is built.
    FoszamBongeszes *b = m_bongeszes.get();
    // activated and clicked fire on the user's action only. Code may therefore set these controls,
    // as FormCreate does with cbEv, without starting the work of a choice.
    connect(cbIktatoKonyv, &QComboBox::activated, this, [b](int i) { b->KonyvValasztas(i); });
    connect(cbMindenEv, &QCheckBox::clicked, this, [b](bool on) { b->MindenEvValtozas(on); });
    connect(cbMegjelenitendoTetelek, &QComboBox::activated, this, [b](int i) { b->MegjelenitendoTetelekValasztas(i); });
    // The base's year line: an empty choice puts the previous year back.
    disconnect(cbEv, &QComboBox::activated, this, nullptr);
    connect(cbEv, &QComboBox::activated, this, [this, b](int i) { b->EvValasztas(cbEv->itemData(i).toInt()); });
    connect(dbgMaster, &QAbstractItemView::doubleClicked, this, [b] { b->FoszamAdatokMutat(true); });
    // The pages change freely, also while a case or a document is edited.
    connect(pageMaster, &QTabWidget::currentChanged, this, [this](int) { Kapuzas(); });
    connect(pageDetail, &QTabWidget::currentChanged, this, [this](int) { Kapuzas(); });
}

void TfrmFoszamosIktatas::createMenus()
{
    const FoszamUgyLista &u = *m_ugyLista;
    const FoszamIratLista &i = *m_iratLista;
    const FoszamMuveletek &m = *m_muveletek;
    // Each list's "Új" is the window's own, with its ways, in the place of the base's plain one.
    const auto ujHelyett = [](QMenu *menu, QAction *alap, QAction *sajat) {
        // The new entry goes in before the base's one is taken out, which keeps its place in the
        // menu; with alap gone first, insertAction() would append at the end. removeAction() does
        // not delete alap, and executeDataSetAction() still reacts to it.
        menu->insertAction(alap, sajat);
        menu->removeAction(alap);
    };
    ujHelyett(popupMaster, aInsertDS, u.ActUjFoszam);
    ujHelyett(popupDetail, aInsertDetailDS, i.ActUjAlszam);
    popupMaster->addActions({m.ActEloadoiIv, m.ActFoszamTorol, m.ActLezaras, m.ActFoszamNyitas,
                             m.ActIratKiemeles, m.ActIratKeszites, m_szereles->ActAtvezetes});
    popupDetail->addActions({i.ActAlszamTorol, i.ActElintezes, m.ActKolcsonzes});
    popupMaster->addActions({m_bongeszes->ActFoszamAdatok, m_bongeszes->ActAlapAllapot});
    popupDetail->addActions({m_bongeszes->Actalszammegjegyzes, m_bongeszes->ActAlszamAdatok});
    m_listak->createRemedyMenu();
}

// Creates the action hidden and disabled, and connects it to whatever work Bekot() has stored in
// m_munkak by the time it is triggered. Creation and binding can thus happen in different phases
// of the start.
QAction *TfrmFoszamosIktatas::MunkaAkcio(const char *name, const char *text)
{
    QAction *a = ActionList1->addAction(QString::fromLatin1(name), QString::fromUtf8(text));
    a->setVisible(false);
    a->setEnabled(false);
    connect(a, &QAction::triggered, this, [this, a] {
        // The gating is computed afresh at the moment of the trigger, so an action left enabled
        // from an earlier state does not run when the present state forbids it.
        Kapuzas();
        if (a->isVisible() && a->isEnabled())
            if (const auto it = m_munkak.constFind(a); it != m_munkak.cend())
                it.value()();
    });
    return a;
}

// A second binding of the same action replaces the first. Kapuzas() follows at once because being
// bound is one of the conditions for showing the action.
void TfrmFoszamosIktatas::Bekot(QAction *action, std::function<void()> work)
{
    m_munkak.insert(action, std::move(work));
    Kapuzas();
}

qint64 TfrmFoszamosIktatas::IktatoKonyvID() const
{
    // 0 stands for no book, which is also what a look-up by key in the book list treats as nothing
    // to find.
    return cbIktatoKonyv->currentIndex() < 0 ? 0 : cbIktatoKonyv->currentData().toLongLong();
}

qint64 TfrmFoszamosIktatas::SzukitoKonyv() const
{
    return m_beall.EgyIktatoKonyvLatszodik ? IktatoKonyvID() : 0;
}

void TfrmFoszamosIktatas::beallitasIras(const std::function<void(SettingsKey &)> &iras)
{
    // The callback runs against the window's own key when that is open, otherwise against the
    // program's key opened for this one write. sync() follows in both cases, so the setting does
    // not wait for the window to close.
    if (SettingsKey *key = RegIniFile()) {
        iras(*key);
        key->sync();
        return;
    }
    SettingsKey key = SettingsKey::program(programRegistryKeyName());
    iras(key);
    key.sync();
}

void TfrmFoszamosIktatas::audit(int type, const QString &text)
{
    // Without a data module the entry is dropped silently; callers need not test for it.
    if (DataModule1)
        DataModule1->SaveLog(UserID(), type, text);
}

void TfrmFoszamosIktatas::Kapuzas()
{
    m_kapuzas->alkalmaz();
}

FoszamSzerkesztes TfrmFoszamosIktatas::ugySzerkesztes() const
{
    return FoszamSzerkesztes(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType);
}

void TfrmFoszamosIktatas::mezoIr(Dataset *ds, const char *mezo, const QVariant &ertek)
{
    Field *f = ds->findField(QString::fromLatin1(mezo));
    if (!f)
        return;
    // While m_tolt is true, ListDataChange() does not pass the change to mezoValtozott(), so a
    // value set by the window is not taken for typing. The guard puts the previous value back
    // rather than false, which keeps nested calls right, and does so on an exception too.
    const QScopedValueRollback tolt(m_tolt, true);
    f->setValue(ertek);
}

TfrmFoszamosIktatas *ShowFoszamosIktatasFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmFoszamosIktatas>(pOwner, nUser, bOneFrm);
}

void TfrmFoszamosIktatas::szerkesztesUzenet(IktatasEredmeny::Fajta fajta, const QString &uzenet)
{
    // An empty text means there is nothing to tell, so no empty box appears.
    if (uzenet.isEmpty())
        return;
    switch (fajta) {
    case IktatasEredmeny::Fajta::Figyelmeztetes: ShowWarningMessage(uzenet); break;
    case IktatasEredmeny::Fajta::Hiba: ShowErrorMessage(uzenet); break;
    default: ShowInformationMessage(uzenet); break;
    }
}

void TfrmFoszamosIktatas::szerkesztesHelye(const QString &mezo, std::optional<FoszamosUgyLap> ugyLapja,
                                           std::optional<FoszamosIratLap> iratLapja)
{
    // A case page takes precedence when both pages are given; with neither, ds stays null and
    // nothing gets the focus. The page is brought forward before the field is focused, so that its
    // control is visible by then.
    Dataset *ds = nullptr;
    if (ugyLapja) {
        for (const auto &[lap, ertek] : m_kapuzas->ugyLapok())
            if (ertek == *ugyLapja)
                pageMaster->setCurrentWidget(lap);
        ds = quMaster;
    } else if (iratLapja) {
        // A page hidden for this document is not shown for its refusal.
        for (const auto &[lap, ertek] : m_kapuzas->iratLapok())
            if (ertek == *iratLapja && pageDetail->isTabVisible(pageDetail->indexOf(lap)))
                pageDetail->setCurrentWidget(lap);
        ds = quDetail;
    }
    if (ds && !mezo.isEmpty())
        FocusField(ds->findField(mezo));
}

// ---------------------------------------------------------------------------
// Opening and closing

void TfrmFoszamosIktatas::FormCreate(QObject *Sender)
{
    ShowWaitFrm(this, QStringLiteral("Inicializálás..."));
    const WaitingScope varakozasVege;
    TfrmBaseMasterDetailZimraIkt::FormCreate(Sender);
    SetCanSelectTopN(true);
    SetNoTrimDateInOrderBY(true);
    SetTableIDName(QStringLiteral("IFFoszam"));
    SetConfirmDelete(false);
    SetRXLookupSourceRefresh(false);
    // The value follows from the column list: with 12 columns it would be -12. Adding a column
    // changes it without an edit here.
    SetMasterSort(-(FoszamosService::MasterOszlopok().size()));
    SetDetailSort(1);
    SetColumnsAutoSort(true);
    SetVisibleFileMasterImport(false);
    SetVisibleFileDetailImport(false);
    FileSaveAsMasterExport->setVisible(true);
    FileSaveAsDetailExport->setVisible(true);
    MindenTetelMegjelenitese = true;
    m_bongeszes->sorokBeallitasa();
    // The order matters: the year is known before the year list is opened and searched, and the
    // temporary table and the rights are there before the lists. A DatasetError skips the
    // remaining steps but not the code after the block, so the window still gets its bindings and
    // gating. Rights not reached by then stay false, and a table name not reached stays empty,
    // which FormClose takes as nothing to drop.
    try {
        // The recipient table of the connection, the year, the rights, the lists.
        m_kapjakTabla = IktTempTables::createIktkapjaktmp(quMaster->database(), Dialect::newTempNumber());
        Waiting(QStringLiteral("Iktatott évek .."));
        m_ev = tavrinContext().IktatasEve();
        Ev = m_ev;
        OpenYears();
        // findData() gives -1 for a year that is not listed, which leaves the box without a
        // selection.
        cbEv->setCurrentIndex(cbEv->findData(m_ev));
        Waiting(QStringLiteral("Felhasználói jogok  ...."));
        // Each right is asked once and kept in a flag; without a data module it counts as missing.
        const auto jog = [this](int j) { return DataModule1 && DataModule1->IsActiveFunction(UserID(), j); };
        m_jog11009 = jog(FoszamosJog::Iktatas);
        m_jog11010 = jog(FoszamosJog::Torles);
        m_jog11035 = jog(FoszamosJog::Lezaras);
        m_jog11047 = jog(FoszamosJog::MindenEgyseg);
        m_listak->megnyitas();
        m_bongeszes->EvNyitottEllenorzes();
        m_bongeszes->ListakMegnyitasa();
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    pageMaster->setCurrentIndex(0);
    pageDetail->setCurrentIndex(0);
    m_listak->beallitasok();
    // The bindings come after the lists and settings, because every Bekot() runs the gating, which
    // may then judge the real state.
    m_ugyLista->bekotes();
    m_szereles->bekotes();
    m_cimzettekLap->bind(this);
    m_muveletek->bekotes();
    Kapuzas();
}

void TfrmFoszamosIktatas::FormClose(QObject *Sender, TCloseAction &Action)
{
    TfrmBaseMasterDetailZimraIkt::FormClose(Sender, Action);
    if (m_kapjakTabla.isEmpty())
        return;
    // The recipient list over the table closes first; with the name cleared, the document list's
    // last moves while the window goes no longer read the table.
    const QString tabla = std::exchange(m_kapjakTabla, QString());
    m_cimzettekLap->qukapjak->close();
    try {
        IktTempTables::dropTempTable(quMaster->database(), tabla);
    } catch (const DatasetError &) {
        // The connection drops it when it closes.
    }
}

void TfrmFoszamosIktatas::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseMasterDetailZimraIkt::SerializeRegIniFile(riName, bRead);
    // Reading replaces the whole settings object. Writing also passes the key of the officer now
    // chosen on the first case page, or 0 while that page does not exist. The cast relies on
    // createDesign() having stored a FoszamFoadatokLap in this plain widget pointer.
    if (bRead)
        m_beall = FoszamosBeallitasok::olvas(riName, GetRegSectionName());
    else
        m_beall.ir(riName, GetRegSectionName(),
                   TSFofoadatai ? static_cast<FoszamFoadatokLap *>(TSFofoadatai)->ui().DBLCBEloado->keyValue().toInt() : 0);
}

// ---------------------------------------------------------------------------
// The lists' events, handed to the part that owns each

void TfrmFoszamosIktatas::ListAfterOpen(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterOpen(pane);
    Kapuzas();
}

void TfrmFoszamosIktatas::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterScroll(pane);
    // Until the window counts as created, scrolls reach the base only; the parts are not told of
    // rows passed during the start.
    if (!IsCreated())
        return;
    if (&pane == masterPane())
        m_bongeszes->ugySorra();
    else if (&pane == detailPane())
        m_bongeszes->iratSorra();
    Kapuzas();
}

void TfrmFoszamosIktatas::ListStateChange(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListStateChange(pane);
    Kapuzas();
}

void TfrmFoszamosIktatas::ListBeforeEdit(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListBeforeEdit(pane);
    if (&pane == masterPane())
        m_ugyLista->szerkesztesElott();
}

void TfrmFoszamosIktatas::ListAfterPost(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterPost(pane);
    // Called without an argument after a post of either list, and with false after a cancel, so
    // the same routine ends both kinds of edit.
    m_bongeszes->szerkesztesVege();
}

void TfrmFoszamosIktatas::ListBeforeCancel(ListPane &pane)
{
    // Runs before the base's handling, while the typed values are still in the row. The test takes
    // in every pane except the case list, not just the document pane.
    if (&pane != masterPane())
        m_iratLista->elvetesElott();
    TfrmBaseMasterDetailZimraIkt::ListBeforeCancel(pane);
}

void TfrmFoszamosIktatas::ListAfterCancel(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterCancel(pane);
    if (&pane == masterPane()) {
        // The open state of the year is checked again before the parts are told, since an
        // abandoned case edit may have been started under another one.
        m_bongeszes->EvNyitottEllenorzes();
        m_szereles->megszakitva();
    } else if (&pane == detailPane())
        m_iratLista->megszakitva();
    m_bongeszes->szerkesztesVege(false);
}

void TfrmFoszamosIktatas::ListNewRecord(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListNewRecord(pane);
    if (&pane == detailPane()) {
        m_iratLista->ujSor();
        return;
    }
    if (&pane != masterPane())
        return;
    TryDatabase([&] { m_ugyLista->ujSor(); });
}

void TfrmFoszamosIktatas::ListDataChange(ListPane &pane, Field *field)
{
    TfrmBaseMasterDetailZimraIkt::ListDataChange(pane, field);
    // Only a change to a named field, made by the user in a case being edited, reaches the case
    // list. Values written through mezoIr() stop at m_tolt, so a field filled as a consequence of
    // another does not start the same handling again.
    if (&pane == masterPane() && field && !m_tolt && quMaster->isEditing())
        m_ugyLista->mezoValtozott(field);
}

void TfrmFoszamosIktatas::executeDataSetAction(QAction *action)
{
    // aPostDS can act on either list, so its data source decides which one is meant. A case in
    // edit is saved by FoszamMentes() and never by the base's plain post.
    if (action == aPostDS && actionDataSource(action) == dsMaster && quMaster->isEditing()) {
        m_ugyLista->FoszamMentes();
        return;
    }
    // No document reaches the table around the case service.
    const bool iratMentes = action == aPostDetailDS || (action == aPostDS && actionDataSource(action) == dsDetail);
    // The request is swallowed here instead of falling through, because the base would post the
    // row itself.
    if (iratMentes && !AlszamMentesBekotve)
        return;
    if (iratMentes && quDetail->isEditing()) {
        m_iratLista->AlszamMentes();
        return;
    }
    // The lists' "Új" (F2, Shift+F2): the pop-up of its ways unless it inserts at once.
    const bool ugyUj = action == aInsertDS && MentesBekotve;
    if (ugyUj || (action == aInsertDetailDS && AlszamMentesBekotve)) {
        // The action's state is brought up to date first, as a shortcut may arrive before the last
        // change was taken into account. For example, F2 with the saves bound and foszamKozvetlen
        // false opens popupUjFoszam at the cursor, while true starts UjFoszam() directly.
        updateDataSetAction(action);
        if (!action->isEnabled())
            return;
        if (ugyUj && m_ujMenu.foszamKozvetlen)
            m_ugyLista->UjFoszam();
        else if (ugyUj)
            m_ugyLista->popupUjFoszam->popup(QCursor::pos());
        else if (m_ujMenu.alszamKozvetlen)
            m_iratLista->UjAlszam();
        else
            m_iratLista->popupUjAlszam->popup(QCursor::pos());
        return;
    }
    TfrmBaseMasterDetailZimraIkt::executeDataSetAction(action);
}
