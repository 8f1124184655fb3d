/*
 * Builds the welfare main window from an action table and decides which entries and tool bars the
 * user sees. The constructor trims the base window, has the table turned into entries and menus,
 * and keeps pointers to the menus that later code uses. Visibility is settled in setVisibilities,
 * while RefreshComponent only hides the unavailable entries again after the base's work. Both rely
 * on m_entries and m_menuPaths, which buildActions fills once and which are then read by name or
 * path. After the first showing, a queued call triggers the rows marked to open at start.
 */
#include "programs/somarin/MainSomarin.h"

#include "common/model/base/ErrorLog.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/UserIds.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/model/templates/IratmintaService.h"
#include "welfare/ui/nationalregister/PTellSugo.h"
#include "welfare/ui/settings/GyVSzocPS.h"
#include "platform/ui/ObjectTag.h"

#include <QIcon>
#include <QTimer>

namespace {

// Object names of the program's own menus, by menu path.
const QHash<QString, QString> &menuNames()
{
    // The keys must match the path constants of SomarinActions.cpp letter for letter. The names
    // matter too: ugyfelHatarozatRejtett finds the submenus mHaztartas and mSpecialis by them.
    static const QHash<QString, QString> names = {
        {QStringLiteral("Törzsadat/Háztartás"), QStringLiteral("mHaztartas")},
        {QStringLiteral("Törzsadat/Cím"), QStringLiteral("mCim")},
        {QStringLiteral("Törzsadat/Kiegészítő adatok (admin látja)"), QStringLiteral("mKiegeszitoAdatok")},
        {QStringLiteral("Szociálpolitika"), QStringLiteral("mSzocialpolitika")},
        {QStringLiteral("Listázás"), QStringLiteral("mListazas")},
        {QStringLiteral("Adminisztráció/Speciális"), QStringLiteral("mSpecialis")},
        {QStringLiteral("Adminisztráció/Speciális/Köv. Felülvizsgálat számolás"), QStringLiteral("mKovFelulvizsgalat")},
    };
    return names;
}

// The entries the client-decision mode hides, besides "Listázás" and "Alkalmazás".
const QStringList &ugyfelHatarozatRejtett()
{
    static const QStringList names = {
        QStringLiteral("aJogiSzemelyek"),     QStringLiteral("mHaztartas"),    QStringLiteral("aJogcim"),
        QStringLiteral("aEloiranyzat"),       QStringLiteral("aOregsegi"),     QStringLiteral("aUtalasTipusa"),
        QStringLiteral("aIntezmeny"),         QStringLiteral("aKerelem"),      QStringLiteral("aElozmeny"),
        QStringLiteral("aTamogatasFelv"),     QStringLiteral("aCsopTamFelv"),  QStringLiteral("A_VisszaFizetendo"),
        QStringLiteral("aGeneralas"),         QStringLiteral("aCsoportosMod"), QStringLiteral("aCsopMuvelet"),
        QStringLiteral("aEllFormaUserKapcs"), QStringLiteral("mSpecialis"),    QStringLiteral("aIfaceDoc"),
        QStringLiteral("Interfszverzi1"),     QStringLiteral("Utcaegyests1"),  QStringLiteral("A_ugyfelEgyesites"),
    };
    return names;
}

// The add-on catalogue's entries, which the service user sees at creation besides their rights.
const QStringList &kiegeszitoAdatok()
{
    static const QStringList names = {QStringLiteral("aEllKieg"), QStringLiteral("aKiegAdat"),
                                      QStringLiteral("aKiegTorzs")};
    return names;
}

} // namespace

TfrmMainSomarin::TfrmMainSomarin(QObject *AOwner, const SomarinActionTable &table)
    : TfrmMainBase(AOwner),
      m_table(table),
      m_settingsSheet([this](QWidget *owner, int mask) { return ShowGyVSzocPS(owner, mask, UserID()); })
{
    setObjectName(QStringLiteral("frmMainSomarin"));
    setWindowTitle(QStringLiteral("Szociálpolitika"));
    Q_INIT_RESOURCE(somarin);
    setWindowIcon(QIcon(QStringLiteral(":/kalvora/programs/somarin.svg")));
    // The client area as designed is also the smallest size.
    resize(982, 611);
    setMinimumSize(982, 611);

    aBejelentkezes->setText(QStringLiteral("Bejelentkezés"));
    aFelhasznalo->setText(QStringLiteral("Felhasználó"));
    aJogCsop->setText(QStringLiteral("Jogosultság csoport"));
    aAdmJog->setText(QStringLiteral("Jog"));
    aConnection->setText(QStringLiteral("Kapcsolat"));
    mConnectionItem->setText(QStringLiteral("Kapcsolat"));
    aProperty->setEnabled(true);
    aProperty->setVisible(true);

    // The office data is "Hivatal" of "Törzsadat" here (aIntezmeny): the base window's entry goes.
    mAdministration->removeAction(aHivatal);
    setActionTag(aHivatal, 0);
    aHivatal->setVisible(false);
    // "Alkalmazás" shows for the program's calculators only.
    A_NapKalkulator->setVisible(false);

    // Tool bar 1 holds the program's registers; the window arrangement buttons of tool bar 2 go.
    ToolBar1->clear();
    for (QAction *a : {WindowCascade1, WindowTileVertical1, WindowTileHorizontal1, WindowMinimizeAll1})
        ToolBar2->removeAction(a);
    // Tool bar 2 stays only if it has other buttons left after the removal.
    ToolBar2->setVisible(!ToolBar2->actions().isEmpty());

    buildActions();
    aUgyintezo = entry(QStringLiteral("aUgyintezo"));
    aIntezmeny = entry(QStringLiteral("aIntezmeny"));
    aPrintLista = entry(QStringLiteral("aPrintLista"));
    aIfaceDoc = entry(QStringLiteral("aIfaceDoc"));
    // A table handed to the constructor must create these three menu paths: setVisibilities and
    // FormCreate use the pointers without a test. entry() and menu() find nothing before
    // buildActions has run.
    mSzocialpolitika = menu(QStringLiteral("Szociálpolitika"));
    mListazas = menu(QStringLiteral("Listázás"));
    mKiegeszitoAdatok = menu(QStringLiteral("Törzsadat/Kiegészítő adatok (admin látja)"));
}

void TfrmMainSomarin::buildActions()
{
    m_menuPaths.setup(this, MainMenu1, &menuNames(), &m_entries);
    m_menuPaths.addRoot(QStringLiteral("Törzsadat"), mTorzsadat);
    m_menuPaths.addRoot(QStringLiteral("Adminisztráció"), mAdministration);
    m_menuPaths.addRoot(QStringLiteral("Alkalmazás"), mAlkalmazas);
    m_menuPaths.addRoot(QStringLiteral("Súgó"), mSugo);
    m_menuPaths.setNewMenusBefore(mAdministration->menuAction());
    m_menuPaths.setFirstAtTop(mTorzsadat);
    BuildMainActions(*this, m_table, m_menuPaths, m_entries, ToolBarSeparators::ByMenu);
}

void TfrmMainSomarin::FormCreate(QObject *Sender)
{
    TfrmMainBase::FormCreate(Sender);
    if (Terminated())
        return;
    // Comes before the service user's block below, because the hiding of empty submenus in here
    // could otherwise undo what that block shows.
    setVisibilities();
    // The sample letters the program ships, into its template folder where they are missing.
    for (const QString &hiba :
         IratmintaService::InstallSamples(QStringLiteral(":/kalvora/templates/somarin"), IratmintaFolder()))
        AppendErrorLog(QStringLiteral("Dátum: %1, Hiba: %2").arg(ErrorLogDateTime(), ErrorLogQuoted(hiba)));
    GyermekSzunEtk.clear();
    // Everyone else sees the add-on catalogue by its rights (the administrators hold them).
    if (UserID() == ServiceUserID) {
        mKiegeszitoAdatok->menuAction()->setVisible(true);
        // as_const keeps the loop from detaching the implicitly shared list, which would copy the
        // whole table. Rows that are not available are left as setVisibilities set them.
        for (const SomarinAction &row : std::as_const(m_table))
            if (kiegeszitoAdatok().contains(row.name) && row.available())
                entry(row.name)->setVisible(true);
    }
    ToolBar1->setMinimumWidth(245);
    TidyToolBar(ToolBar1);
    TidyToolBar(ToolBar3);
}

void TfrmMainSomarin::RefreshComponent()
{
    TfrmMainBase::RefreshComponent();
    hideUnavailable();
    TidyToolBar(ToolBar1);
    TidyToolBar(ToolBar3);
}

void TfrmMainSomarin::setVisibilities()
{
    if (QAction *fht = entry(QStringLiteral("a_felulvizsgathoz")))
        fht->setVisible(false);

    // The order of the blocks counts. Set-up mode shows entries freely, client-decision mode then
    // takes some away, and hideUnavailable comes last. For example, aFrameWork is shown with the
    // rest of "Adminisztráció" here, but it has no open function and is hidden again below.
    if (programIdentity().SetupMode) {
        for (QAction *e : mTorzsadat->actions()) {
            const int tag = actionTag(e);
            // Sets both ways, so the tag alone decides and an entry hidden earlier can reappear.
            // Submenus go whatever their tag.
            e->setVisible(!e->menu() && (tag == 4 || tag == 32));
        }
        for (QMenu *m : {mSzerkesztes, mSzocialpolitika, mListazas, mNezet, mAlkalmazas})
            m->menuAction()->setVisible(false);
        // mListazas is also in the loop above, so this line has to follow it for "Listázás" to
        // stay.
        mListazas->menuAction()->setVisible(true);
        for (QAction *e : mAdministration->actions())
            e->setVisible(e != aBejelentkezes && e != aJogCsop);
    }

    if (UgyfelHatarozat) {
        for (const QString &name : ugyfelHatarozatRejtett())
            if (QAction *e = entry(name))
                e->setVisible(false);
        for (QAction *e : {mListazas->menuAction(), mAlkalmazas->menuAction(), aJogCsop, aConnection, mConnectionItem,
                           aAdmJog, aDoc})
            e->setVisible(false);
    }

    hideUnavailable();
    HideEmptySubmenus(MainMenu1);
    TidyToolBar(ToolBar1);
    TidyToolBar(ToolBar3);
}

void TfrmMainSomarin::hideUnavailable()
{
    HideUnavailableEntries(*this, m_table, m_entries);
}

void TfrmMainSomarin::showEvent(QShowEvent *event)
{
    TfrmMainBase::showEvent(event);
    if (m_bStartOpened)
        return;
    // Set before the call is queued, so a later show event cannot queue a second one.
    m_bStartOpened = true;
    // The zero timer lets the showing finish first and runs openAtStart from the event loop. With
    // this as context the call is dropped if the window is destroyed before then.
    QTimer::singleShot(0, this, [this] { openAtStart(); });
}

void TfrmMainSomarin::openAtStart()
{
    if (Terminated())
        return;
    for (const SomarinAction &row : std::as_const(m_table)) {
        QAction *a = row.openAtStart ? entry(row.name) : nullptr;
        // The child count is read anew for each row: once one row has opened a child window, the
        // rows after it stay closed.
        if (a && a->isVisible() && MDIChildCount() == 0)
            a->trigger();
    }
}

void TfrmMainSomarin::aPropertyExecute(QObject *Sender)
{
    // With an active child window of this type the command belongs to the base's handling; the
    // welfare sheet below is for the other cases.
    if (qobject_cast<TfrmBase *>(ActiveMDIChild())) {
        TfrmMainBase::aPropertyExecute(Sender);
        return;
    }
    if (m_settingsSheet && m_settingsSheet(this, 1) == IDOK)
        setVisibilities();
}

void TfrmMainSomarin::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmMainBase::SerializeRegIniFile(riName, bRead);
    // The value is only read here; on writing, this override adds nothing to the base's work. The
    // "Kifizetett előleg" entry passes the flag on to its preview.
    if (bRead)
        ElolegAlairas = riName.readBool(ProgramSettingsSection, QStringLiteral("ChB_ElolegAlairos"), false);
}

void TfrmMainSomarin::aIfaceDocExecute()
{
    ShowPTellDokumentacio();
}
