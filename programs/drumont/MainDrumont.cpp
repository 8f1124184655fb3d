/*
 * Builds the payments program's main window from its action table and keeps entries, submenus and
 * drop-down buttons in step with what the user may open. The constructor turns the table into
 * actions, which land in m_entries by object name, and then hangs the same actions into the two
 * payout pop-ups. FormCreate() and RefreshComponent() both end in hideUnavailable(), after the
 * base class has done its own work. Since pop-ups and menus share one action per channel, hiding
 * it once hides it in both.
 */
#include "programs/drumont/MainDrumont.h"
#include "ui_MainDrumont.h"

#include "payments/ui/settings/MainPenzugyPropertySheet.h"

#include <QIcon>
#include <QToolButton>

namespace {

// Object names of the program's own menus, by menu path.
const QHash<QString, QString> &menuNames()
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("Levonás"), QStringLiteral("mLevonas")},
        {QStringLiteral("Pénzügy"), QStringLiteral("mPenzugy")},
        {QStringLiteral("Pénzügy/Utalás"), QStringLiteral("mUtalas")},
        {QStringLiteral("Pénzügy/Utalás/Egyszerű utalás"), QStringLiteral("mEgyszeruUtalas")},
        {QStringLiteral("Pénzügy/Utalás/Összevont utalás"), QStringLiteral("mOsszevontUtalas")},
        {QStringLiteral("Kimutatások"), QStringLiteral("mKimutatasok")},
    };
    return names;
}

// The page set of the finance settings sheet: the general page and the program's pages.
constexpr int PenzugyPSLapok = 3;

} // namespace

TfrmMainDrumont::TfrmMainDrumont(QObject *AOwner, const DrumontActionTable &table)
    : TfrmMainBase(AOwner),
      m_table(table)
{
    setObjectName(QStringLiteral("frmMainDrumont"));
    setWindowTitle(QStringLiteral("Pénzügy"));
    Q_INIT_RESOURCE(drumont);
    setWindowIcon(QIcon(QStringLiteral(":/kalvora/programs/drumont.svg")));
    SetDocumentationFile(QStringLiteral("általános.doc"));

    // Tool bar 1 holds the program's windows and the payout buttons, tool bar 2 the registers.
    ToolBar1->clear();
    ToolBar2->clear();

    // This comes before the menu() calls and buildPopups(), which look up what it puts into
    // m_menuPaths and m_entries.
    buildActions();
    mLevonas = menu(QStringLiteral("Levonás"));
    mPenzugy = menu(QStringLiteral("Pénzügy"));
    mKimutatasok = menu(QStringLiteral("Kimutatások"));

    auto *holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("pnlUtalas"));
    holder->hide();
    buildPopups(holder);
}

void TfrmMainDrumont::buildActions()
{
    // The paths must be set up with their menu names and roots before BuildMainActions() places
    // the table's rows by them.
    m_menuPaths.setup(this, MainMenu1, &menuNames(), &m_entries);
    m_menuPaths.addRoot(QStringLiteral("Törzsadat"), mTorzsadat);
    m_menuPaths.setNewMenusBefore(mAdministration->menuAction());
    m_menuPaths.setFirstAtTop(mTorzsadat);
    BuildMainActions(*this, m_table, m_menuPaths, m_entries, ToolBarSeparators::Explicit);
}

void TfrmMainDrumont::buildPopups(QWidget *holder)
{
    // The design is laid on the hidden holder, so its form properties do not overwrite those of
    // the main window.
    Ui::TfrmMainDrumont::setupUi(holder);

    const auto popup = [this](const char *name, QAction *fejlec) {
        auto *m = new QMenu(this);
        m->setObjectName(QString::fromLatin1(name));
        m->addAction(fejlec);
        m->setDefaultAction(fejlec);
        m->addSeparator();
        return m;
    };
    pmEgyszeruUtalas = popup("pmEgyszeruUtalas", aEgyszeruFejlec);
    pmOsszevontUtalas = popup("pmOsszevontUtalas", aOsszevontFejlec);
    for (const PugyCsatorna &c : pugyCsatornak())
        if (c.felugroban) {
            pmEgyszeruUtalas->addAction(m_entries.value(QString::fromUtf8(c.egyszeru)));
            pmOsszevontUtalas->addAction(m_entries.value(QString::fromUtf8(c.osszevont)));
        }

    ToolBar1->addSeparator();
    for (const auto &[button, m] :
         {std::pair{tbEgyszeruUtalas, pmEgyszeruUtalas}, std::pair{tbOsszevontUtalas, pmOsszevontUtalas}}) {
        ToolBar1->addAction(button);
        connect(button, &QAction::triggered, this, [this, button, m] { PopupUtalas(button, m); });
    }
}

void TfrmMainDrumont::PopupUtalas(QAction *button, QMenu *popup)
{
    // An action that is not on tool bar 1 has no widget there, and then nothing pops up.
    QWidget *gomb = ToolBar1->widgetForAction(button);
    if (!gomb)
        return;
    popup->popup(gomb->mapToGlobal(QPoint(0, gomb->height())));
}

QAction *TfrmMainDrumont::entry(const QString &name) const
{
    if (QAction *a = m_entries.value(name))
        return a;
    // The search goes through all descendants, so it also reaches actions that are not in
    // m_entries, such as those below the hidden holder.
    return findChild<QAction *>(name);
}

void TfrmMainDrumont::FormCreate(QObject *Sender)
{
    TfrmMainBase::FormCreate(Sender);
    if (Terminated())
        return;
    hideUnavailable();
}

void TfrmMainDrumont::RefreshComponent()
{
    TfrmMainBase::RefreshComponent();
    hideUnavailable();
}

// The order matters: entries are hidden first, because empty submenus and the buttons are judged
// by what is still visible, and the tool bars are tidied last, when the buttons are settled.
void TfrmMainDrumont::hideUnavailable()
{
    HideUnavailableEntries(*this, m_table, m_entries);
    HideEmptySubmenus(MainMenu1);
    // A drop-down button shows while its pop-up offers a channel.
    for (const auto &[button, m] :
         {std::pair{tbEgyszeruUtalas, pmEgyszeruUtalas}, std::pair{tbOsszevontUtalas, pmOsszevontUtalas}}) {
        if (!button)
            continue;
        bool offered = false;
        // The walk meets the pop-up's header action too, so the result depends on the channels
        // alone only while that action is disabled or hidden. One usable channel is enough to show
        // the button; with none, offered stays false.
        for (const QAction *a : m->actions())
            offered = offered || (a->isVisible() && a->isEnabled() && !a->isSeparator());
        button->setVisible(offered);
    }
    TidyToolBar(ToolBar1);
    TidyToolBar(ToolBar2);
}

void TfrmMainDrumont::aPropertyExecute(QObject *)
{
    // The settings sheet only while no child window is active.
    if (ActiveMDIChild())
        return;
    ShowMainPenzugyPropertySheet(this, PenzugyPSLapok, UserID());
}
