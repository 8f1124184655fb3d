/*
 * Builds the child-protection main window from an action table and keeps its menus and tool bar 1
 * in step with it. The constructor empties the inherited tool bar, lets buildActions turn the
 * table into entries and menus, and only then looks up the two menus it publishes. FormCreate
 * continues after the base's creation: it hides entries, shows the notice and loads the
 * holiday-meal titles. RefreshComponent hides the entries again after the base's own refresh.
 */
#include "programs/kelbrin/MainKelbrin.h"
#include "ui_MainKelbrin.h"

#include "common/model/base/DataModule.h"
#include "platform/data/Dataset.h"
#include "welfare/model/catalogue/JogcimService.h"
#include "welfare/ui/settings/GyVSzocPS.h"

#include <QIcon>

namespace {

// Object names of the program's own menus, by menu path.
const QHash<QString, QString> &menuNames()
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("Törzsadat/Háztartások"), QStringLiteral("mHaztartasok")},
        {QStringLiteral("Törzsadat/Cím"), QStringLiteral("mCim")},
        {QStringLiteral("Törzsadat/Egyéb"), QStringLiteral("mEgyeb")},
        {QStringLiteral("Törzsadat/Egyéb/Kiegészítő adatok"), QStringLiteral("mKiegeszitoAdatok")},
        {QStringLiteral("Gyermekvédelem"), QStringLiteral("mGyermekvedelem")},
        {QStringLiteral("Listázás"), QStringLiteral("mListazas")},
        {QStringLiteral("Listázás/A gámhatóság adatszolgáltatása"), QStringLiteral("mGyamhatosag")},
        {QStringLiteral("Listázás/PTR életkezdési támogatás excel"), QStringLiteral("mPTREletkezd")},
        {QStringLiteral("Adminisztráció/Speciális"), QStringLiteral("mSpecialis")},
    };
    return names;
}

} // namespace

TfrmMainKelbrin::TfrmMainKelbrin(QObject *AOwner, const KelbrinActionTable &table)
    : TfrmMainBase(AOwner),
      m_table(table),
      m_settingsSheet([this](QWidget *owner, int mask) { return ShowGyVSzocPS(owner, mask, UserID()); })
{
    setObjectName(QStringLiteral("frmMainKelbrin"));
    setWindowTitle(QStringLiteral("Gyermekvédelem"));
    Q_INIT_RESOURCE(kelbrin);
    setWindowIcon(QIcon(QStringLiteral(":/kalvora/programs/kelbrin.svg")));

    // The hidden memo that holds the office notice.
    auto *holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("pnlMemo"));
    holder->hide();
    Ui::TfrmMainKelbrin::setupUi(holder);

    // The office data is "Hivatal..." of "Törzsadat" here (aIntezmeny): the base window's entry goes.
    mAdministration->removeAction(aHivatal);
    setActionTag(aHivatal, 0);
    aHivatal->setVisible(false);
    // Tool bar 1 holds the program's registers and windows.
    ToolBar1->clear();

    buildActions();
    // These look-ups need buildActions to have run: menu() reads m_menuPaths, which knows no menu
    // before that.
    mGyermekvedelem = menu(QStringLiteral("Gyermekvédelem"));
    mListazas = menu(QStringLiteral("Listázás"));
}

void TfrmMainKelbrin::buildActions()
{
    m_menuPaths.setup(this, MainMenu1, &menuNames(), &m_entries);
    // The base window's menus are registered as roots before the build, so a path such as
    // "Törzsadat/Cím" lands under the existing mTorzsadat.
    m_menuPaths.addRoot(QStringLiteral("Törzsadat"), mTorzsadat);
    m_menuPaths.addRoot(QStringLiteral("Adminisztráció"), mAdministration);
    m_menuPaths.addRoot(QStringLiteral("Súgó"), mSugo);
    m_menuPaths.setNewMenusBefore(mAdministration->menuAction());
    m_menuPaths.setFirstAtTop(mTorzsadat);
    BuildMainActions(*this, m_table, m_menuPaths, m_entries, ToolBarSeparators::Explicit);
}

void TfrmMainKelbrin::FormCreate(QObject *Sender)
{
    TfrmMainBase::FormCreate(Sender);
    if (Terminated())
        return;
    // The households and the benefit-kind conversion stay hidden (their entries' condition).
    hideUnavailable();
    // The office notice.
    FontosLabel->setText(Memo1->toPlainText());
    FontosLabel->show();
    FontosLabel->raise();
    LoadSzunEtkJogcimek();
    ToolBar1->setMinimumWidth(200);
    TidyToolBar(ToolBar1);
}

void TfrmMainKelbrin::LoadSzunEtkJogcimek()
{
    // Cleared first, so that without a connection or after a failed read the titles are empty and
    // not those of an earlier call.
    GyermekSzunEtk.clear();
    if (!DataModule1 || !DataModule1->Connected())
        return;
    try {
        GyermekSzunEtk = JogcimService(DataModule1->adbOmnira()).SzunEtkTokens();
    } catch (const DatasetError &e) {
        // The error is only logged, so FormCreate goes on with empty titles.
        TDataModule1::ErrorSaveLog(e.message());
    }
}

void TfrmMainKelbrin::RefreshComponent()
{
    TfrmMainBase::RefreshComponent();
    hideUnavailable();
    TidyToolBar(ToolBar1);
}

void TfrmMainKelbrin::hideUnavailable()
{
    HideUnavailableEntries(*this, m_table, m_entries);
    // Must follow the hiding of the entries: a submenu that has just lost its last visible entry
    // has to count as empty here.
    HideEmptySubmenus(MainMenu1);
}

void TfrmMainKelbrin::aPropertyExecute(QObject *)
{
    // The sheet can be replaced through SetSettingsSheet; an empty std::function is skipped, since
    // calling one throws.
    if (m_settingsSheet && m_settingsSheet(this, 1) == IDOK)
        RefreshComponent();
}
