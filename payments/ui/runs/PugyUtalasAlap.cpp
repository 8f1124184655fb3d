/*
 * Lists the payable rows of the clerk's selection and carries a payout run over them from claim to
 * recording. Readings go through RefreshMaster, with the conditions collected by Feltetelek.
 * futtat claims the listed rows, re-reads the list with only the run's own rows (m_csakSajat),
 * prints, writes the files and leaves the final question to UtalasVeglegesites. m_tetlen is false
 * while a run or a preview is at work and holds back the actions and the closing of the window.
 * Lekerdezes, Jegyzekek and Allomany must exist before FormCreate.
 */
#include "payments/ui/runs/PugyUtalasAlap.h"

#include "common/model/base/DatabaseErrorText.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/SessionToken.h"
#include "common/ui/base/Wait.h"
#include "payments/ui/lists/KifizetesiJegyzekRpt.h"
#include "payments/ui/runs/FrameUtalasJegyzekekBeallitasai.h"
#include "payments/ui/runs/FrameUtalasLevalogatas.h"
#include "payments/ui/runs/PugyCommon.h"
#include "platform/core/MessageBox.h"
#include "platform/data/StatementTimeout.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/BoxInsert.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

namespace {

const QString CommandTimeOut = QStringLiteral("CommandTimeOut_1");
const QString KiegeszitesBeallitas = QStringLiteral("TAMOGATASSZOCKiegerszites");

// The button mirrors its action through QAction::changed, so a later change of text, hint or state
// reaches it too. LekerdezesEsLapok relies on this when it renames aAdatkuldes for a cash kind.
QPushButton *gomb(QWidget *parent, QAction *action, const char *name)
{
    auto *b = new QPushButton(action->text(), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(action->toolTip());
    QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, b, [b, action] {
        b->setText(action->text());
        b->setToolTip(action->toolTip());
        b->setEnabled(action->isEnabled());
    });
    return b;
}

// Closes the wait window on every way out.
struct Varakozas {
    Varakozas(QObject *owner, const QString &text) { ShowWaitFrm(owner, text); }
    ~Varakozas() { StopWaiting(); }
    Varakozas(const Varakozas &) = delete;
    Varakozas &operator=(const Varakozas &) = delete;
};

} // namespace

TfrmPugyUtalasAlap::TfrmPugyUtalasAlap(QObject *AOwner, int nUser, int nType, int nFormStyle, int tipus)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle),
      m_tipus(PugyRun::UtalasTipus::of(tipus))
{
    aRefreshGrid = ActionList1->addAction(QStringLiteral("aRefreshGrid"), QStringLiteral("Lekérdezés"));
    aAdatkuldes = ActionList1->addAction(QStringLiteral("aAdatkuldes"), QStringLiteral("Adatküldés"));
    aAdatkuldes->setToolTip(QStringLiteral("Utalási állományok elkészítése, kifizetés véglegesítése"));
    aPreview = ActionList1->addAction(QStringLiteral("aPreview"), QStringLiteral("Nyomtatási kép"));
    aPreview->setToolTip(QStringLiteral("A kiválasztott jegyzékek nyomtatási képe"));
    connect(aRefreshGrid, &QAction::triggered, this, [this] { aRefreshGridExecute(); });
    connect(aAdatkuldes, &QAction::triggered, this, [this] { aAdatkuldesExecute(); });
    connect(aPreview, &QAction::triggered, this, [this] { aPreviewExecute(); });
    const auto vanSor = [this] { return quMaster->isActive() && !quMaster->isEmpty(); };
    // Writing and previewing need an idle window and at least one row; querying and leaving need
    // only the idle window.
    ActionList1->setOnUpdate(aAdatkuldes, [this, vanSor](QAction *a) { a->setEnabled(m_tetlen && vanSor()); });
    ActionList1->setOnUpdate(aPreview, [this, vanSor](QAction *a) { a->setEnabled(m_tetlen && vanSor()); });
    ActionList1->setOnUpdate(aRefreshGrid, [this](QAction *a) { a->setEnabled(m_tetlen); });
    ActionList1->setOnUpdate(actExit, [this](QAction *a) { a->setEnabled(m_tetlen); });

    // The selection, settings and lists pages show under the list from the start: a run is set
    // up there.
    plMasterClient->setVisible(true);

    // Under the list: the progress of the files and the row count; then the run's buttons.
    ProgressBar1 = new QProgressBar(plMasterBottom);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximum(0);
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    lblTetelCount = new QLabel(plMasterBottom);
    lblTetelCount->setObjectName(QStringLiteral("lblTetelCount"));
    btnAdatkuldes = gomb(plMasterBottom, aAdatkuldes, "btnAdatkuldes");
    btnPreview = gomb(plMasterBottom, aPreview, "btnPreview");
    if (auto *box = qobject_cast<QBoxLayout *>(plMasterBottom->layout())) {
        // Each widget goes in at position 0, so the last one inserted stands first: ProgressBar1,
        // lblTetelCount, btnAdatkuldes, btnPreview, then whatever the panel held before.
        box->insertWidget(0, btnPreview);
        box->insertWidget(0, btnAdatkuldes);
        box->insertWidget(0, lblTetelCount);
        box->insertWidget(0, ProgressBar1);
    }
    // The list's pop-up starts with the run.
    const QList<QAction *> alap = popupMaster->actions();
    // value(0) gives null for an empty menu, and Qt then appends instead of inserting, so the
    // calls below work either way.
    QAction *elso = alap.value(0);
    popupMaster->insertAction(elso, aAdatkuldes);
    popupMaster->insertSeparator(elso);
}

void TfrmPugyUtalasAlap::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    try {
        m_runId = newWindowHandle();
    } catch (const DatasetError &e) {
        ErrorSaveFile(e.message());
    }
    SetMasterReadOnly();
    if (aDeleteDS)
        aDeleteDS->setVisible(false);
    if (FileSaveMasterAs)
        FileSaveMasterAs->setVisible(true);

    const QSqlDatabase db = quMaster->database();
    Lekerdezes->Open(db, RegIniFile(), GetRegSectionName());
    Lekerdezes->InitLevalogatas();
    Jegyzekek->LoadJegyzekSettings(RegIniFile(), GetRegSectionName(), Osszesitett());
    pageMaster->setCurrentIndex(0);
    Allomany->LoadPenzintezetSettings(db, m_tipus, UserID(), RegIniFile(), GetRegSectionName());
    // Set only after the settings are loaded. FormClose saves them only when this is true, so a
    // window whose loading broke off does not write unfilled controls over the stored settings.
    m_kesz = true;

    connect(Lekerdezes->btnLekerdezes, &QPushButton::clicked, aRefreshGrid, &QAction::trigger);
    connect(Allomany->ChB_Kerekit, &QCheckBox::clicked, this, [this] { AllomanyChB_KerekitClick(); });
    connect(Jegyzekek->ChB_jogcimenkent, &QCheckBox::clicked, this, [this] { JegyzekekChB_jogcimenkentClick(); });
    if (ChB_nullas)
        connect(ChB_nullas, &QCheckBox::clicked, this, [this] { ChB_nullasClick(); });

    // Called directly once, since setting a check box from code does not send clicked. It picks
    // the amount field and shows its column before the first reading.
    AllomanyChB_KerekitClick();
    OrderString = Rendezes();
    // The first reading lists nothing; the hint stays until "Lekérdezés".
    m_elsoNyitas = true;
    RefreshMaster();
    m_elsoNyitas = false;
    UpdateActions();
}

void TfrmPugyUtalasAlap::FormCloseQuery(QObject *Sender, bool &CanClose)
{
    TfrmBaseZimra::FormCloseQuery(Sender, CanClose);
    // Decided after the base window, so that its answer cannot allow closing while a run or a
    // preview is at work.
    if (!m_tetlen)
        CanClose = false;
}

void TfrmPugyUtalasAlap::FormClose(QObject *Sender, TCloseAction &Action)
{
    if (m_kesz) {
        Jegyzekek->SaveJegyzekSettings();
        Allomany->SavePenzintezetSettings();
    }
    TfrmBaseZimra::FormClose(Sender, Action);
}

void TfrmPugyUtalasAlap::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseZimra::SerializeRegIniFile(riName, bRead);
    if (!bRead)
        return;
    // Both values are only read here, not written back; m_alapIdokorlat is the default for the
    // timeout.
    m_master->commandTimeout = riName.readInteger(ProgramSettingsSection, CommandTimeOut, m_alapIdokorlat);
    m_kiegeszites = riName.readBool(ProgramSettingsSection, KiegeszitesBeallitas, false);
}

QString TfrmPugyUtalasAlap::Rendezes() const
{
    // Jegyzekek may still be null; the order is then that of an unchecked box.
    return PugyRun::UtalasRendezes(quMaster->dialect(), Jegyzekek && Jegyzekek->ChB_jogcimenkent->isChecked());
}

PugyRun::UtalasFeltetelek TfrmPugyUtalasAlap::Feltetelek() const
{
    PugyRun::UtalasFeltetelek f;
    f.tol = Lekerdezes->StartDate();
    f.ig = Lekerdezes->EndDate();
    f.levalogatas = Lekerdezes->Levalogatas();
    // A window may have no ChB_nullas; that counts as unchecked.
    f.nullasOsszegek = ChB_nullas && ChB_nullas->isChecked();
    f.csakLevonasos = Allomany->ChB_CsakLevonas->isChecked();
    // The chosen item counts only together with ChB_CsakLevonas. With either box off, or with no
    // value in the combo box, levonasJogcim keeps its initial state.
    if (f.csakLevonasos && Allomany->ChB_LevonasTip->isChecked()) {
        const QVariant jogcim = Allomany->DBLuCB_LevTip->currentData();
        if (jogcim.isValid() && !jogcim.isNull())
            f.levonasJogcim = jogcim.toInt();
    }
    f.runId = m_runId;
    f.csakSajat = m_csakSajat;
    return f;
}

QString TfrmPugyUtalasAlap::CalculateWhereString(QWidget *panel)
{
    const QString alap = TfrmBaseZimra::CalculateWhereString(panel);
    if (panel != plMasterFilter)
        return alap;
    // Never true, so the opening reading brings no rows.
    if (m_elsoNyitas)
        return QStringLiteral("1=2");
    // The filter row's conditions first, so their values keep the names the list gives them;
    // then the selection's and the program's, their values set on the list here.
    return UtalasWhere(*quMaster, m_master->buildFilter(), Feltetelek());
}

// Returns the condition text and, as a side effect, sets the values it refers to on lista, so the
// text must be used with that same dataset. The postal summary calls this too, which keeps its
// selection in step with the run window's. If a name occurred in both parameter lists, the value
// from UtalasParameterek would be set last and stay.
QString TfrmPugyUtalasAlap::UtalasWhere(Dataset &lista, ListFilter szuro, const PugyRun::UtalasFeltetelek &f)
{
    szuro.append(PugyRun::UtalasSzuro(f));
    ListQuery q(lista.dialect(), QString());
    q.setFilter(szuro);
    for (const Param &p : q.params() + PugyRun::UtalasParameterek(f, lista.dialect()))
        lista.setParam(p.name, p.value);
    return q.where();
}

ListFilter TfrmPugyUtalasAlap::SzuroSor() const
{
    return m_master->buildFilter();
}

void TfrmPugyUtalasAlap::RefreshMaster()
{
    // Not checked on opening, nor when only the run's own rows are read, since those are already
    // claimed. The reading goes on even without a band; m_nincsSav then makes ListaOlvasva show
    // the same text in place of the row count.
    if (!m_elsoNyitas && !m_csakSajat && !PugyRun::VanUtalvanyDijSav(quMaster->database())) {
        // Without a fee band no row could be listed: say why instead of an empty list.
        m_nincsSav = true;
        ShowErrorMessage(PugyRun::NincsSavUzenet);
    } else {
        m_nincsSav = false;
    }
    {
        // The block keeps the timeout to the reading itself. The setting is multiplied by 1000, so
        // 30 is passed on as 30000.
        StatementTimeoutScope ido(quMaster->database(), m_master->commandTimeout * 1000);
        TfrmBaseZimra::RefreshMaster();
    }
    m_savonKivul = 0;
    // Must follow the reading, because it takes SaveWhereString and the parameters of the list
    // just read. A database error here is only logged: the count stays 0 and the list remains
    // usable.
    if (!m_elsoNyitas && !m_csakSajat && !m_nincsSav && SoronkentiSav() && quMaster->isActive()) {
        try {
            StatementTimeoutScope ido(quMaster->database(), m_master->commandTimeout * 1000);
            m_savonKivul = PugyRun::SavonKivuliSorok(quMaster->database(), SaveWhereString, quMaster->params());
        } catch (const DatasetError &e) {
            ErrorSaveFile(e.message());
        }
    }
    ListaOlvasva();
    // Hiding the hint also marks that a query has run; ChB_nullasClick tests for it.
    if (!m_elsoNyitas && quMaster->isActive())
        Lekerdezes->pnlTipp->setVisible(false);
    UpdateActions();
}

void TfrmPugyUtalasAlap::ListaOlvasva()
{
    int n = 0;
    if (quMaster->isActive()) {
        // The rows are fetched to the end first, since fetchedRowCount counts only those already
        // brought in.
        quMaster->fetchAll();
        n = quMaster->fetchedRowCount();
    }
    lblTetelCount->setText(m_nincsSav ? PugyRun::NincsSavUzenet : PugyRun::TetelSzamSzoveg(n, m_savonKivul));
    ProgressBar1->setRange(0, n);
    ProgressBar1->setValue(0);
}

void TfrmPugyUtalasAlap::aRefreshGridExecute()
{
    if (!m_tetlen || !Lekerdezes->CheckLevalogatas())
        return;
    Varakozas varakozas(this, QStringLiteral("Adatok lekérése..."));
    RefreshMaster();
}

void TfrmPugyUtalasAlap::AllomanyChB_KerekitClick()
{
    // The condition covers both operands of the "or": a cash kind takes KerekitettMezo even with
    // the box unchecked, and PontosMezo is used only when kp is false and the box is off. The
    // choice is kept in m_tipus, which futtat later hands on for recording.
    m_tipus.osszegMezo = m_tipus.kp || Allomany->ChB_Kerekit->isChecked() ? PugyRun::KerekitettMezo
                                                                          : PugyRun::PontosMezo;
    OsszegOszlop(m_tipus.osszegMezo);
}

void TfrmPugyUtalasAlap::JegyzekekChB_jogcimenkentClick()
{
    OrderString = Rendezes();
    if (quMaster->isActive() && !quMaster->isEmpty())
        RefreshMaster();
}

// Tests isHidden and not isVisible, because a panel on a page that is not showing is also not
// visible; hidden means it was put away explicitly, as RefreshMaster does.
void TfrmPugyUtalasAlap::ChB_nullasClick()
{
    // Once a query ran, the list follows the box.
    if (Lekerdezes->pnlTipp->isHidden())
        RefreshMaster();
}

KifizetesiJegyzek::Beallitasok TfrmPugyUtalasAlap::JegyzekBeallitasok(bool osszesito) const
{
    KifizetesiJegyzek::Beallitasok b = Jegyzekek->JegyzekBeallitasok();
    // Needs both the program setting read in SerializeRegIniFile and the clerk's check box.
    b.kiegeszitesOsszege = m_kiegeszites && Allomany->ChB_kiegeszitesvisible->isChecked();
    b.osszesito = osszesito;
    b.osszegMezo = OsszegMezo();
    return b;
}

// Must be called before FormCreate, which already uses Lekerdezes. allomanyLap has to be a page of
// pageMaster, since its tab is renamed for a cash kind.
void TfrmPugyUtalasAlap::LekerdezesEsLapok(QWidget *allomanyLap)
{
    Lekerdezes = new TFrameUtalasLevalogatas(plMasterTopGrid);
    Lekerdezes->setObjectName(QStringLiteral("Lekerdezes"));
    insertIntoBox(plMasterTopGrid, 0, Lekerdezes);
    if (Tipus().kp) {
        pageMaster->setTabText(pageMaster->indexOf(allomanyLap), QStringLiteral("Nyomtatványok"));
        aAdatkuldes->setText(QStringLiteral("Kifizetés"));
        aAdatkuldes->setToolTip(
            QStringLiteral("Kifizetés jegyzékek elkészítése, kinyomtatása, kifizetés véglegesítése"));
    }
}

void TfrmPugyUtalasAlap::PrintValasztott(std::initializer_list<Jegyzek> jegyzekek)
{
    const QString kifizeto = Allomany->GetKifizetoNeve();
    // Prints a list only when its own box is checked, in the order given; osszesito may be null,
    // which means no summary.
    for (const Jegyzek &j : jegyzekek)
        if (j.be->isChecked())
            j.mutat(this, UserID(), quMaster, kifizeto, JegyzekBeallitasok(j.osszesito && j.osszesito->isChecked()));
}

// The result tells the kinds apart, not whether anything was printed: false for kind 3, which has
// its own list, and true for the others even when cbAtadoJegyzek is unchecked.
bool TfrmPugyUtalasAlap::PrintAtadoJegyzek()
{
    const TFrameUtalasPenzintezetek &a = *Allomany;
    const bool kozlemeny = a.ChB_kozlemeny->isChecked();
    const KifizetesiJegyzek::Beallitasok b = JegyzekBeallitasok(a.cbOsszesito->isChecked());
    if (Tipus().kod == 3) {
        if (a.cbAtadoJegyzek->isChecked())
            ShowKifizetesiUtalvanyokFeladoJegyzeke(this, UserID(), quMaster, a.GetKifizetoNeve(), kozlemeny, b);
        return false;
    }
    if (a.cbAtadoJegyzek->isChecked())
        ShowAtadoJegyzek(this, UserID(), quMaster, a.GetKifizetoNeve(), kozlemeny, b);
    return true;
}

QList<qint64> TfrmPugyUtalasAlap::FoglalandoSorok()
{
    QList<qint64> sorok;
    // Without fetchAll, rows not yet brought in would be missing from the claim.
    quMaster->fetchAll();
    const Field *id = quMaster->fieldByName(QStringLiteral("PugyBontasID"));
    for (int r = 0; r < quMaster->fetchedRowCount(); ++r)
        sorok << id->valueAt(r).toLongLong();
    return sorok;
}

TFrameUtalasPenzintezetek::FajlLista TfrmPugyUtalasAlap::FajlLista() const
{
    // m_runId is the only bound value, so the clerk's filter row plays no part in which rows are
    // written.
    return {PugyRun::SajatSorokSql(quMaster->dialect(), Jegyzekek->ChB_jogcimenkent->isChecked()), {m_runId},
            OsszegMezo(), m_runId};
}

void TfrmPugyUtalasAlap::vezerlok(bool szabad)
{
    // Set before anything else, because the update handlers started by UpdateActions read it. When
    // freezing, the states are set directly below and no update round is asked for.
    m_tetlen = szabad;
    dbgMaster->setEnabled(szabad);
    plMasterFilter->setEnabled(szabad);
    Lekerdezes->setEnabled(szabad);
    pageMaster->setEnabled(szabad);
    // The actions follow at once, not only at the next update round.
    aAdatkuldes->setEnabled(szabad && quMaster->isActive() && !quMaster->isEmpty());
    aPreview->setEnabled(aAdatkuldes->isEnabled());
    aRefreshGrid->setEnabled(szabad);
    actExit->setEnabled(szabad);
    if (szabad)
        UpdateActions();
}

void TfrmPugyUtalasAlap::ujraOlvas(bool csakSajat)
{
    // The flag stays as set after this reading, so later readings keep the same scope until
    // ujraOlvas is called again.
    m_csakSajat = csakSajat;
    RefreshMaster();
}

void TfrmPugyUtalasAlap::aPreviewExecute()
{
    UpdateActions();
    if (!m_tetlen || !quMaster->isActive() || quMaster->isEmpty())
        return;
    if (!Allomany->HasSelectedList(true))
        return;
    vezerlok(false);
    // Frees the controls on every way out. It runs after the catch block, so the window stays
    // frozen while the error box is open.
    const auto vissza = qScopeGuard([this] { vezerlok(true); });
    try {
        PrintJegyzekek();
    } catch (const DatasetError &e) {
        ErrorSaveFile(e.message());
        ShowErrorMessage(RoutineErrorText(e.code(), e.message()));
    }
}

void TfrmPugyUtalasAlap::aAdatkuldesExecute()
{
    UpdateActions();
    if (!m_tetlen || !quMaster->isActive() || quMaster->isEmpty())
        return;
    // Only a cash run is asked about a missing list here, and it may go on without one after a
    // Yes.
    if (m_tipus.kp && !Allomany->HasSelectedList(false)
        && ShowConfirmationMessage(QStringLiteral("Nem választott ki nyomtatványt. Biztosan folytatja?"), MB_YESNO)
            != IDYES)
        return;
    vezerlok(false);
    // Runs when futtat has ended and any release of the claims has been tried, so the reading
    // shows the rows as they stand after it. After a recorded run frissites has already cleared
    // m_csakSajat and the second reading is skipped. The controls come back last.
    const auto vissza = qScopeGuard([this] {
        if (m_csakSajat)
            ujraOlvas(false);
        vezerlok(true);
    });
    try {
        futtat();
    } catch (const DatasetError &e) {
        ErrorSaveFile(e.message());
        ShowErrorMessage(RoutineErrorText(e.code(), e.message()));
    }
}

// True only when the run was recorded. If ten rows are listed and the claim leaves out two, the
// clerk is told of it, the list is re-read with the eight claimed rows, and the progress bar gets
// the range 0 to 8.
bool TfrmPugyUtalasAlap::futtat()
{
    const QSqlDatabase db = quMaster->database();
    const QList<qint64> sorok = FoglalandoSorok();

    // The rows become the run's before anything is printed or written.
    PugyRun::Foglalas foglalas;
    try {
        // Claims the rows the clerk sees in the list, by their identifiers, and does not select
        // them anew.
        foglalas = PugyRun::PugyRunClaim(db, m_runId, UserID(), sorok);
    } catch (const DatasetError &e) {
        ErrorSaveFile(e.message());
        ShowErrorMessage(QStringLiteral("A tételek lefoglalása nem sikerült, egyik tétel sem változott.\n\r")
                         + RoutineErrorText(e.code(), e.message()));
        return false;
    }
    // Until the question is reached, every way out gives the rows back.
    bool kerdezve = false;
    const auto elenged = qScopeGuard([&] {
        if (kerdezve)
            return;
        try {
            PugyRun::PugyRunRelease(db, m_runId);
        } catch (const DatasetError &e) {
            ErrorSaveFile(e.message());
            ShowErrorMessage(RoutineErrorText(e.code(), e.message()));
        }
    });
    if (foglalas.sajat.isEmpty()) {
        PugyRun::ShowUtalasInfo(foglalas.kimaradt > 0 ? foglalas.uzenet()
                                                      : QStringLiteral("Nincs kifizethető tétel."));
        return false;
    }
    if (foglalas.kimaradt > 0)
        PugyRun::ShowUtalasInfo(foglalas.uzenet());
    // Printing works from quMaster, so the list must shrink to the claimed rows first; otherwise a
    // row left out of the claim would appear on paper but not in the run.
    ujraOlvas(true);

    PrintJegyzekek();
    ProgressBar1->setRange(0, int(foglalas.sajat.size()));
    if (!Allomany->WriteFiles(FajlLista(), Osszesitett(), ProgressBar1))
        return false;

    // From here UtalasVeglegesites settles the claims itself: it releases them on a No and keeps
    // them when the run is recorded. The guard above must therefore do nothing more.
    kerdezve = true;
    PugyRun::Veglegesites v;
    v.db = db;
    v.runId = m_runId;
    v.userId = UserID();
    v.programType = programIdentity().ProgramType;
    v.tipus = m_tipus;
    v.osszegMezo = OsszegMezo();
    v.caption = windowTitle();
    v.tol = Lekerdezes->StartDate();
    v.ig = Lekerdezes->EndDate();
    // Goes back to the clerk's full selection after recording, which also clears m_csakSajat.
    v.frissites = [this] { ujraOlvas(false); };
    return PugyRun::UtalasVeglegesites(v);
}

// Exactly one of the two columns is visible; the other stays in the dataset and can still be read
// by its name.
void TfrmPugyUtalasAlap::OsszegOszlop(const QString &field)
{
    const bool kerek = field == PugyRun::KerekitettMezo;
    quMaster->fieldByName(QStringLiteral("KifizetendoKerek"))->setVisible(kerek);
    quMaster->fieldByName(QStringLiteral("Kifizetendo"))->setVisible(!kerek);
}
