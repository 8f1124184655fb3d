/*
 * Turns the action table into the invoicing main window and keeps its menus and settings up to
 * date. The constructor strips the base entries that the table replaces, builds the rest, and only
 * then looks up menus and entries by name. FormCreate and RefreshComponent let the base class work
 * first, then hide what can't be opened and tidy the tool bar. The actions live in m_entries,
 * which the menu paths, the builder and the hiding step share.
 */
#include "programs/billaro/MainBillaro.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramFolder.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/AboutBox.h"
#include "invoicing/model/settings/SzlaBeallitasok.h"
#include "invoicing/model/settings/SzlaContext.h"
#include "invoicing/ui/settings/SzlaPropertySheet.h"
#include "platform/data/Dataset.h"
#include "platform/process/Process.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ObjectTag.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QUrl>

namespace {

// Object names of the program's own menus, by menu path.
const QHash<QString, QString> &menuNames()
{
    // The menu paths are given a pointer to this hash, so it is static and outlives the call.
    // "Törzsadatok" and "Súgó" aren't in it because those menus exist already and are added as
    // roots.
    static const QHash<QString, QString> names = {
        {QStringLiteral("Törzsadatok/Vevők"), QStringLiteral("mVevok")},
        {QStringLiteral("Törzsadatok/Iratminták"), QStringLiteral("mIratmintak")},
        {QStringLiteral("Számlázás"), QStringLiteral("mSzamlazas")},
        {QStringLiteral("Listák"), QStringLiteral("mListak")},
        {QStringLiteral("Listák/Számla összesítők"), QStringLiteral("mSzamlaOsszesitok")},
        {QStringLiteral("Listák/Stornó listák"), QStringLiteral("mStornoListak")},
    };
    return names;
}

// Takes an action of the base window off its menu for good: hidden, asking no right.
void retire(QMenu *menu, QAction *action)
{
    menu->removeAction(action);
    setActionTag(action, 0);
    action->setVisible(false);
}

} // namespace

TfrmMainBillaro::TfrmMainBillaro(QObject *AOwner, const BillaroActionTable &table)
    : TfrmMainBase(AOwner),
      m_table(table),
      m_settingsSheet([](QWidget *owner, int mask) { return ShowSzlaPropertySheet(owner, mask); })
{
    setObjectName(QStringLiteral("frmMainBillaro"));
    setWindowTitle(QStringLiteral("Számlázás"));
    // Has to precede the icon: resources linked in from a static library may not be registered
    // until this runs, and the path would then give an empty icon.
    Q_INIT_RESOURCE(billaro);
    setWindowIcon(QIcon(QStringLiteral(":/kalvora/programs/billaro.svg")));

    mTorzsadat->setTitle(QStringLiteral("Törzsadatok"));
    // "Beállítások", the documentation and the about box are entries of the table here.
    retire(mTorzsadat, aProperty);
    retire(mSugo, aDoc);
    retire(mSugo, HelpAbout1);
    // Tool bar 1 holds the program's windows.
    ToolBar1->clear();

    // menu() and entry() below find nothing before this has run. The retire() calls for the help
    // menu have to come earlier, since buildActions() takes that menu's remaining actions aside
    // and puts them back.
    buildActions();
    mSzamlazas = menu(QStringLiteral("Számlázás"));
    mListak = menu(QStringLiteral("Listák"));
    if (QAction *csakNormal = entry(QStringLiteral("aCsakNormalSzamlak")))
        csakNormal->setCheckable(true);
}

void TfrmMainBillaro::buildActions()
{
    // The program's "Súgó" entries come first, the base window's after a separator.
    const QList<QAction *> baseHelp = mSugo->actions();
    // The loop runs over its own list, so taking actions off the menu doesn't disturb it;
    // removeAction() doesn't delete them.
    for (QAction *a : baseHelp)
        mSugo->removeAction(a);

    m_menuPaths.setup(this, MainMenu1, &menuNames(), &m_entries);
    m_menuPaths.addRoot(QStringLiteral("Törzsadatok"), mTorzsadat);
    m_menuPaths.addRoot(QStringLiteral("Súgó"), mSugo);
    m_menuPaths.setNewMenusBefore(mAdministration->menuAction());
    m_menuPaths.setFirstAtTop(mTorzsadat);
    BuildMainActions(*this, m_table, m_menuPaths, m_entries, ToolBarSeparators::ByMenu);

    mSugo->addSeparator();
    mSugo->addActions(baseHelp);
}

void TfrmMainBillaro::FormCreate(QObject *Sender)
{
    TfrmMainBase::FormCreate(Sender);
    if (Terminated())
        return;
    // The rights groups are kept in the other programs.
    retire(mAdministration, aJogCsop);
    SzlaContext::instance().RendezesDatuma = SzlaContext::Today();
    hideUnavailable();
    TidyToolBar(ToolBar1);
}

void TfrmMainBillaro::RefreshComponent()
{
    TfrmMainBase::RefreshComponent();
    hideUnavailable();
    TidyToolBar(ToolBar1);
}

void TfrmMainBillaro::hideUnavailable()
{
    // Entries first: a submenu can count as empty only once its entries are hidden.
    HideUnavailableEntries(*this, m_table, m_entries);
    HideEmptySubmenus(MainMenu1);
}

void TfrmMainBillaro::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmMainBase::SerializeRegIniFile(riName, bRead);
    if (!bRead)
        return;
    using namespace SzlaBeallitasok;
    const QString &s = ProgramSettingsSection;
    // A new invoice proposes today at every start.
    const QDate today = SzlaContext::Today();
    riName.writeDate(s, KeltDatuma, today);
    riName.writeDate(s, TeljesitesDatuma, today);
    // Without a connection the two dates above are still renewed, and the stored payment modes
    // stay as they were.
    if (!DataModule1 || !DataModule1->Connected())
        return;
    // The query is called once, before the first write, so when it fails no mode is changed; the
    // error is logged and doesn't reach the caller. The mode of supplier 12 goes under "Fizetési
    // mód SzallitoID=12".
    try {
        for (const SzallitoFizetesiMod &m : SzallitoFizetesiModok(DataModule1->adbOmnira()))
            riName.writeString(s, FizetesiModSzallito + QString::number(m.SzallitoID), m.Megnevezes);
    } catch (const DatasetError &e) {
        TDataModule1::ErrorSaveLog(e.message());
    }
}

void TfrmMainBillaro::aPropertyExecute(QObject *)
{
    // An empty function set through SetSettingsSheet() makes the entry do nothing. After a result
    // other than OK the window doesn't read its settings again.
    if (m_settingsSheet && m_settingsSheet(this, BillaroBeallitasokMaszk) == IDOK)
        ReadSheetSettings();
}

void TfrmMainBillaro::FelhasznaloiDokumentacio()
{
    const QString file = QDir(MainProgramFolder()).filePath(QStringLiteral("dokumentumok/Számlázó.doc"));
    const QString shown = QDir::toNativeSeparators(file);
    if (!QFileInfo::exists(file)) {
        ShowWarningMessage(QStringLiteral("A felhasználói dokumentáció nem található:\r%1").arg(shown));
        return;
    }
    if (!openUrl(QUrl::fromLocalFile(file)))
        ShowWarningMessage(QStringLiteral("Nincs program, amely megnyitná a felhasználói dokumentációt:\r%1").arg(shown));
}

void TfrmMainBillaro::Nevjegy()
{
    ShowAboutDlg(this);
}
