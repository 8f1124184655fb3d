/*
 * Builds the main window of the registry program from a table of actions and keeps its menus, tool
 * bar and captions in step with the user's rights, the institutional mode and the processing date.
 * The constructor turns the table rows into actions. FormCreate then lets one copy through, sets
 * today's date and reads the mode, and setVisibilities applies rights and mode, again at each
 * RefreshComponent. A chosen action goes through run, which checks the row's precondition before
 * opening its window. The date lives in m_datum and is mirrored to tavrinContext, and its year
 * feeds the preconditions and the data-sheet captions.
 */
#include "programs/tavrin/MainTavrin.h"

#include "common/ui/administration/ProgramStart.h"
#include "common/model/base/DataModule.h"
#include "common/ui/base/IgenKerdes.h"
#include "common/ui/controls/DatePickers.h"
#include "common/ui/templates/SelectIratminta.h"
#include "platform/report/ReportPrinter.h"
#include "platform/data/Dataset.h"
#include "platform/ui/ObjectTag.h"
#include "registry/model/base/IktFunc.h"
#include "registry/model/shell/EgyPeldany.h"
#include "registry/model/shell/IntezmenyiKonverzio.h"
#include "registry/ui/shell/Iktatasdatumbellitas.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/ui/registers/IktatasPropertySheet.h"
#include "ui_MainTavrin.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QUrl>

namespace {

// Object names of the program's own menus, by menu path.
const QHash<QString, QString> &menuNames()
{
    // Keys are full menu paths with "/" between the levels, so a submenu needs its parent's path
    // in front. buildActions hands out a pointer to this map; being static, the map outlives the
    // window.
    static const QHash<QString, QString> names = {
        {QStringLiteral("Törzsadatok/Címek"), QStringLiteral("mCimek")},
        {QStringLiteral("Törzsadatok/Irattári tételek"), QStringLiteral("mIrattariTetelek")},
        {QStringLiteral("Törzsadatok/A adatlap sorok"), QStringLiteral("Aadatlapsorok1")},
        {QStringLiteral("Törzsadatok/Iratminta kezelése"), QStringLiteral("mIratmintaKezelese")},
        {QStringLiteral("Törzsadatok/Iratminta kezelése/Főszámos iktatáshoz"), QStringLiteral("mFoszamosIktatashoz")},
        {QStringLiteral("Törzsadatok/Postai törzsadatok"), QStringLiteral("mPostaiTorzsadatok")},
        {QStringLiteral("Törzsadatok/Postai törzsadatok/Postai díjak"), QStringLiteral("mPostaiDijak")},
        {QStringLiteral("Postázás"), QStringLiteral("mPostazas")},
        {QStringLiteral("Iktatás"), QStringLiteral("mnIktatas")},
        {QStringLiteral("Egyéb munkafolyamatok"), QStringLiteral("mEgyebMunkafolyamatok")},
        {QStringLiteral("Statisztika"), QStringLiteral("Statiszikai1")},
        {QStringLiteral("Listák"), QStringLiteral("mListak")},
    };
    return names;
}

// The entries and menus the institutional mode hides (shown in local-government mode).
const QStringList &onkormanyzatiBejegyzesek()
{
    // Aadatlapsorok1 and Statiszikai1 are also menu names in menuNames(). setVisibilities sets
    // those two by name as well, because its main loop visits table rows only.
    static const QStringList names = {
        QStringLiteral("ActIratarijelekkozos"),
        QStringLiteral("ActIratariterv"),
        QStringLiteral("ActLevtarikod"),
        QStringLiteral("Actiratarijelekbeseorolasa"),
        QStringLiteral("Actirattarijelekozosparositasa"),
        QStringLiteral("Aadatlapsorok1"),
        QStringLiteral("actGyujtoszamok"),
        QStringLiteral("Actiratminatadatlap"),
        QStringLiteral("Statiszikai1"),
        QStringLiteral("Actbelsolevelezes"),
        QStringLiteral("ActLeveltarozas"),
    };
    return names;
}

const QString DatumPanelSzoveg = QStringLiteral(" Feldolgozás dátuma: ");
// Index in StatusPanels of the label the constructor appends. It holds only while the base window
// supplies exactly three panels before it; with fewer, value(DatumPanel) gives null and the date
// is not shown.
constexpr int DatumPanel = 3;
// Longest caption shown uncut. The dots come on top: a 25-character name becomes 20 characters
// plus "...", 23 in all.
constexpr int AdatlapFeliratHossz = 20;

} // namespace

TfrmMainTavrin::TfrmMainTavrin(QObject *AOwner, const TavrinActionTable &table)
    : TfrmMainBase(AOwner),
      m_table(table),
      m_adatlapLookup([](const QString &fieldName, int ev) {
          // DataModule1 is tested at each lookup, not when the window is built, so the lambda can
          // be set up before there is a connection.
          return GetAdatlapSorMegnevezes(DataModule1 ? DataModule1->adbOmnira() : QSqlDatabase(), fieldName, ev);
      })
{
    setObjectName(QStringLiteral("frmMainTavrin"));
    setWindowTitle(QStringLiteral("Iktatás"));
    // Registers the compiled-in icons, which Qt needs when they are linked from a static library.
    // It has to come before the ":/" path below is used.
    Q_INIT_RESOURCE(tavrin);
    setWindowIcon(QIcon(QStringLiteral(":/kalvora/programs/tavrin.svg")));
    mTorzsadat->setTitle(QStringLiteral("Törzsadatok"));
    A_NapKalkulator->setVisible(false);

    // Tool bar 3: the processing date.
    auto *panel = new QWidget(ToolBar3);
    // Creates the date label and the picker inside the panel; both are null until this has run, so
    // the font and signal lines must stay below it.
    Ui::TfrmMainTavrin::setupUi(panel);
    QFont font = LBFeldolgozasDatum->font();
    font.setPixelSize(16);
    LBFeldolgozasDatum->setFont(font);
    ToolBar3->addWidget(panel);
    ToolBar3->setVisible(true);
    // SetIktatasDatuma sets the picker and then calls datumValtozott itself, so the handler must
    // put up with being called twice for one date.
    connect(PickerIktatasdatuma, &TNullableDateTimePicker::changed, this, [this] { datumValtozott(); });

    // Status bar: 200, 200 centred, 100, and the processing date at the right.
    QLabel *third = StatusPanels.value(2);
    StatusPanels.value(1)->setMinimumWidth(200);
    if (third) {
        // removeWidget also hides the label, hence the show() after adding it again. Stretch 0
        // keeps it at its own width.
        StatusBar->removeWidget(third);
        StatusBar->addWidget(third, 0);
        third->setMinimumWidth(100);
        third->show();
    }
    auto *datumPanel = new QLabel(StatusBar);
    datumPanel->setObjectName(QStringLiteral("StatusPanel3"));
    datumPanel->setMinimumWidth(30);
    datumPanel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Stretch 1 gives this panel the width the fixed ones leave over, so its right-aligned text
    // ends up at the window's edge.
    StatusBar->addWidget(datumPanel, 1);
    StatusPanels << datumPanel;

    SetDocumentationFile(QStringLiteral("Iktatás.doc"));

    // Takes the base window's buttons off the bar without deleting their actions; buildActions
    // then puts on only the rows that have a toolBar number.
    ToolBar1->clear();
    buildActions();
}

TfrmMainTavrin::~TfrmMainTavrin() = default;

QMenu *TfrmMainTavrin::menuOf(const QString &path)
{
    return m_menuPaths.menuOf(path);
}

void TfrmMainTavrin::placeInMenu(QMenu *target, QAction *action, const TavrinAction &row)
{
    m_menuPaths.place(target, action, row.menu);
}

// Walks the table once, in order. A separator row is only placed in its menu, a base row is looked
// up among the actions the base window already made, and any other row gets a new action. Found
// and created actions go into m_entries under the row's name, which is how setVisibilities reaches
// them later.
void TfrmMainTavrin::buildActions()
{
    // The menu roots and the insertion points have to be known before the first row asks for a
    // menu path.
    m_menuPaths.setup(this, MainMenu1, &menuNames(), &m_entries);
    m_menuPaths.addRoot(QStringLiteral("Törzsadatok"), mTorzsadat);
    m_menuPaths.addRoot(QStringLiteral("Adminisztráció"), mAdministration);
    m_menuPaths.addRoot(QStringLiteral("Súgó"), mSugo);
    m_menuPaths.setNewMenusBefore(mSzerkesztes->menuAction());
    m_menuPaths.setFirstAtTop(mTorzsadat);
    // Sorted by the toolBar number, so buttons follow that number and not the table order: rows
    // numbered 20 and then 10 appear as 10, 20. Numbers must be unique, since a second row with
    // the same number replaces the first.
    QMap<int, QAction *> buttons;
    for (const TavrinAction &row : std::as_const(m_table)) {
        if (row.isSeparator()) {
            QMenu *target = menuOf(row.menu);
            auto *separator = new QAction(target);
            separator->setSeparator(true);
            placeInMenu(target, separator, row);
            continue;
        }
        QAction *a = nullptr;
        if (row.base) {
            a = findChild<QAction *>(row.name);
        } else {
            // The menu shows menuCaption when there is one, while tool buttons use the icon text,
            // which is caption. The hint falls back to caption too.
            a = new QAction(row.menuCaption.isEmpty() ? row.caption : row.menuCaption, this);
            a->setObjectName(row.name);
            a->setIconText(row.caption);
            const QString hint = row.hint.isEmpty() ? row.caption : row.hint;
            a->setToolTip(hint);
            a->setStatusTip(hint);
            if (!row.category.isEmpty())
                a->setProperty("Category", row.category);
            ActionList1->addAction(a);
            if (row.available()) {
                setActionTag(a, row.right);
                // Captures the name and looks the row up when triggered, so no reference into the
                // list is kept. The first row with that name is run, so names must be unique in
                // the table.
                connect(a, &QAction::triggered, this, [this, name = row.name] {
                    for (const TavrinAction &r : std::as_const(m_table))
                        if (r.name == name) {
                            run(r);
                            return;
                        }
                });
            }
            // An action without a window has no handler and stays hidden, but it still takes its
            // place in the menu.
            a->setVisible(row.available());
            if (row.topLevel)
                MainMenu1->insertAction(mSzerkesztes->menuAction(), a);
            else if (!row.menu.isEmpty())
                placeInMenu(menuOf(row.menu), a, row);
        }
        // A base row whose name matches no existing action is skipped, so it gets neither an entry
        // nor a button.
        if (!a)
            continue;
        m_entries.insert(row.name, a);
        if (row.toolBar > 0)
            buttons.insert(row.toolBar, a);
    }
    for (QAction *a : std::as_const(buttons))
        ToolBar1->addAction(a);
}

// Runs the action behind a row. The precondition comes before open, so a window never starts when
// its check has failed.
void TfrmMainTavrin::run(const TavrinAction &row)
{
    PLhtmlreklam->hide();
    if (!row.open)
        return;
    if (row.elofeltetel != IktElofeltetel::Nincs && !Elofeltetel(row.elofeltetel))
        return;
    row.open(*this);
}

// Tells whether the window may open. The check uses the year of the processing date and the
// current mode, so its result can change when the date moves to another year. A message may be
// shown even when the check passes. A database error is logged, shown and counted as a failure.
bool TfrmMainTavrin::Elofeltetel(IktElofeltetel kind)
{
    if (!DataModule1 || !DataModule1->Connected())
        return false;
    IktElofeltetelEredmeny r;
    try {
        r = IktElofeltetelek(DataModule1->adbOmnira(), IktatasEve(), m_intezmenyi).Ellenoriz(kind);
    } catch (const DatasetError &e) {
        TDataModule1::ErrorSaveLog(e.message());
        ShowErrorMessage(e.message());
        return false;
    }
    if (!r.Uzenet.isEmpty())
        ShowInformationMessage(r.Uzenet);
    if (r.Rendben)
        return true;
    // The set-up window, when it exists and the user may open it.
    for (const TavrinAction &row : std::as_const(m_table))
        if (row.name == r.BeallitoAblak && row.open && (row.right <= 0 || UserRights().contains(row.right)))
            row.open(*this);
    // The answer stays false even if the set-up window has just been opened: the user has to
    // choose the original entry again. That window is opened directly rather than through run, so
    // its own precondition is not checked here.
    return false;
}

// The order matters: the base comes first and may already have ended the program, then the
// single-copy check, before anything else is set up. The mode must be known before setVisibilities
// and the window title use it.
void TfrmMainTavrin::FormCreate(QObject *Sender)
{
    TfrmMainBase::FormCreate(Sender);
    if (Terminated())
        return;

    // One copy per log-on: a second one sends the first forward and ends unshown.
    m_egyPeldany = new TavrinEgyPeldany(PeldanyMappa(), this);
    // Only the copy that succeeds here goes on to listen for Elohivas and come forward when
    // another one starts.
    if (!m_egyPeldany->Elfoglal()) {
        m_egyPeldany->ElozotElohoz();
        ShowMessageBox(QStringLiteral("Már fut egy példányban az Iktató modul! Nem lehet több példányban elindítani!"),
                       applicationTitle(), 0, MB_OK);
        Terminate(ExitNormal);
        return;
    }
    connect(m_egyPeldany, &TavrinEgyPeldany::Elohivas, this, [this] { hozzaElore(); });

    // The processing date: today.
    LBFeldolgozasDatum->setText(DatumPanelSzoveg);
    SetIktatasDatuma(MaiNap());

    const QSize area = MunkaTerulet();
    // Both sides must be small: 800x600 hides the tool bars, 1024x600 keeps them. With no screen
    // MunkaTerulet gives -1x-1, which also counts as small.
    if (area.width() <= 800 && area.height() <= 600) {
        aViewToolbar->setChecked(false);
        CoolBar1->setVisible(false);
    }

    ujdonsagSzabaly();
    if (!FontosLabel->text().isEmpty())
        FontosLabel->show();

    // A missing parameter, no data module and a database error all lead to 0, so the start goes on
    // in each case.
    int intezmenyi = 0;
    try {
        intezmenyi = DataModule1 ? DataModule1->GetIntDBParam(QStringLiteral("IntezmenyiIktato"), 0) : 0;
    } catch (const DatasetError &) {
        intezmenyi = 0;
    }
    m_intezmenyi = IsIntezmenyiIktato(intezmenyi);
    tavrinContext().SetIntezmenyiIktato(m_intezmenyi);
    setVisibilities();
    if (m_intezmenyi)
        setWindowTitle(windowTitle().replace(QStringLiteral("Önkormányzat"), QStringLiteral("Intézmény")));
    SetAdatlapActionCaptions(ActionList1->actions());
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Recomputes what depends on the user. NaploCsoport must be set before setVisibilities, which
// reads it. Without a connection or a user the group is 0, which gives no access to the change log
// by group.
void TfrmMainTavrin::RefreshComponent()
{
    TfrmMainBase::RefreshComponent();
    // The logged-in user's group, read at every login.
    int csoport = 0;
    if (DataModule1 && DataModule1->Connected() && UserID() > 0) {
        try {
            csoport = DataModule1->GetUserGroup(UserID());
        } catch (const DatasetError &) {
            csoport = 0;
        }
    }
    NaploCsoport = csoport == 1 || csoport == 6;
    setVisibilities();
}

// Applies rights, mode and group to the program's own rows; base rows are left to the base window.
// Rows that no rule names keep the visibility they already have.
void TfrmMainTavrin::setVisibilities()
{
    // A right of 0 or less means that the entry asks for none.
    const auto allowed = [this](const TavrinAction &row) {
        return row.available() && (row.right <= 0 || UserRights().contains(row.right));
    };
    for (const TavrinAction &row : std::as_const(m_table)) {
        if (row.isSeparator() || row.base)
            continue;
        // Used without a null test: buildActions has entered every row that is neither a separator
        // nor a base row, so it must have run first.
        QAction *a = entry(row.name);
        if (!row.available()) {
            a->setVisible(false);
            continue;
        }
        // Groups 1 and 6 see the change log even without its right.
        if (row.name == QLatin1String("ActIktatasLog") && !a->isVisible())
            a->setVisible(NaploCsoport);
        if (onkormanyzatiBejegyzesek().contains(row.name))
            a->setVisible(!m_intezmenyi && allowed(row));
        // The reverse of the list above: this entry belongs to the institutional mode only.
        if (row.name == QLatin1String("Fszmosiktats1"))
            a->setVisible(m_intezmenyi && allowed(row));
    }
    for (const QString &name : {QStringLiteral("Aadatlapsorok1"), QStringLiteral("Statiszikai1")})
        if (QAction *m = entry(name))
            m->setVisible(!m_intezmenyi);
    if (QAction *iktatas = entry(QStringLiteral("mnIktatas")))
        iktatas->setVisible(!m_intezmenyi);
    if (QAction *hivatal = entry(QStringLiteral("aHivatalAdatok")))
        hivatal->setText(m_intezmenyi ? QStringLiteral("Intézmény adatai") : QStringLiteral("Hivatal adatai"));
    // Hidden for good, but it must stay in the menu bar: buildActions inserts top-level entries
    // and new menus before it.
    mSzerkesztes->menuAction()->setVisible(false);
    // These two judge by what is visible now, so they have to come after all the changes above.
    HideEmptySubmenus(MainMenu1);
    tidyToolBar(ToolBar1);
}

// Hides a bar that has nothing but separators or hidden buttons. An action's visibility does not
// depend on the bar being shown, so a later call can bring the bar back.
void TfrmMainTavrin::tidyToolBar(QToolBar *bar)
{
    bool shown = false;
    for (const QAction *a : bar->actions())
        shown = shown || (a->isVisible() && !a->isSeparator());
    bar->setVisible(shown);
}

QDate TfrmMainTavrin::GetIktatasDatuma() const
{
    return m_datum;
}

// Year of the processing date, not of today. Before FormCreate sets the date, m_datum is invalid
// and the result is 0.
int TfrmMainTavrin::IktatasEve() const
{
    return m_datum.year();
}

// The explicit call makes the change take effect whether or not SetValue emits changed; if it
// does, the second call finds the same date and ends. An invalid date is ignored.
void TfrmMainTavrin::SetIktatasDatuma(const QDate &datum)
{
    if (!datum.isValid())
        return;
    PickerIktatasdatuma->SetValue(datum);
    datumValtozott();
}

void TfrmMainTavrin::datumValtozott()
{
    // The picker is never empty: emptying it puts the processing date back.
    if (PickerIktatasdatuma->IsNull()) {
        // If this emits changed again, the nested call stops at the comparison with m_datum below.
        if (m_datum.isValid())
            PickerIktatasdatuma->SetValue(m_datum);
        return;
    }
    const QDate datum = PickerIktatasdatuma->Value().toDate();
    if (!datum.isValid() || datum == m_datum)
        return;
    // Must be stored before the captions are refreshed, since they are looked up for IktatasEve().
    m_datum = datum;
    tavrinContext().SetIktatasDatuma(datum);
    if (QLabel *panel = StatusPanels.value(DatumPanel))
        panel->setText(DatumPanelSzoveg + datum.toString(QStringLiteral("yyyy.MM.dd")));
    SetAdatlapActionCaptions(ActionList1->actions());
}

// Gives the actions of the data-sheet category the names valid in the processing year. The field
// name is the object name without its first three characters, so "ActSor1" would be looked up as
// "Sor1". Other actions are not touched.
void TfrmMainTavrin::SetAdatlapActionCaptions(const QList<QAction *> &actions)
{
    for (QAction *a : actions) {
        if (a->property("Category").toString() != AdatlapSorokCategory)
            continue;
        QString felirat;
        if (m_adatlapLookup) {
            try {
                felirat = m_adatlapLookup(a->objectName().mid(3), IktatasEve());
            } catch (const DatasetError &e) {
                // Logged without a message box, and the loop goes on, so one failed lookup does
                // not hold up the other captions.
                TDataModule1::ErrorSaveLog(e.message());
                felirat.clear();
            }
        }
        if (felirat.isEmpty()) {
            a->setToolTip(a->text());
            a->setStatusTip(a->text());
            continue;
        }
        a->setText(felirat.size() > AdatlapFeliratHossz ? felirat.left(AdatlapFeliratHossz) + QStringLiteral("...")
                                                        : felirat);
        // buildActions has set the icon text explicitly, so it no longer follows the text and must
        // be set again. The hints below carry the full, uncut name.
        a->setIconText(a->text());
        a->setToolTip(felirat);
        a->setStatusTip(felirat);
    }
}

void TfrmMainTavrin::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmMainBase::SerializeRegIniFile(riName, bRead);
    if (bRead)
        KilepesMegerosit = riName.readBool(ProgramSettingsSection, QStringLiteral("KilepesMegerosit"), false);
}

// With a counter of 0 or 1 the note is switched on, from 2 to 5 the stored flag stands, and from 6
// a note still on is switched off. Only the switching off calls CloseRegIniFile, and it does not
// recur while the flag stays off.
void TfrmMainTavrin::ujdonsagSzabaly()
{
    // The news note: shown until it has been seen a few times.
    if (!Javitas_visible && Javitas_FONTOS_NUMBER < 2)
        Javitas_visible = true;
    if (Javitas_visible && Javitas_FONTOS_NUMBER > 5) {
        Javitas_visible = false;
        CloseRegIniFile(true);
    }
}

// With a child window active the command belongs to the base. Otherwise the registry's own sheet
// opens, and after OK the settings are read back so that they apply without a restart.
void TfrmMainTavrin::aPropertyExecute(QObject *Sender)
{
    if (ActiveMDIChild()) {
        TfrmMainBase::aPropertyExecute(Sender);
        return;
    }
    if (ShowIktatasPropertySheet(this, 1, UserID()) != IDOK)
        return;
    ReadSheetSettings();
    const SettingsKey riName = SettingsKey::program(programRegistryKeyName());
    KilepesMegerosit = riName.readBool(ProgramSettingsSection, QStringLiteral("KilepesMegerosit"), false);
    Javitas_visible = riName.readBool(ProgramSettingsSection, QStringLiteral("Javitasvisible"), false);
    Javitas_FONTOS_NUMBER = riName.readInteger(ProgramSettingsSection, QStringLiteral("Javitasvisible_number"), 0);
    // Has to run before the label is set, because it may change the flag just read.
    ujdonsagSzabaly();
    FontosLabel->setVisible(Javitas_visible && !FontosLabel->text().isEmpty());
}

void TfrmMainTavrin::FormCloseQuery(QObject *, bool &CanClose)
{
    // Replaces the base's question: only the registry's own, and only when it is asked for.
    if (Terminated() || !KilepesMegerosit) {
        CanClose = true;
        return;
    }
    CanClose = ShowMessageBox(QStringLiteral("Befejezi a munkát?"), QStringLiteral("Kilépés:"), MB_ICONQUESTION,
                              MB_OKCANCEL)
        == IDOK;
}

QDate TfrmMainTavrin::MaiNap() const
{
    return QDate::currentDate();
}

QSize TfrmMainTavrin::MunkaTerulet() const
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().size() : QSize();
}

void TfrmMainTavrin::hozzaElore()
{
    // Clears only the minimised bit, so a maximised window comes back maximised.
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    if (isHidden() && !Terminated())
        show();
    raise();
    activateWindow();
}

// The dialog works on a local copy, so leaving it without OK keeps the processing date unchanged.
void TfrmMainTavrin::ActIktatasdatumaExecute()
{
    QDate datum = GetIktatasDatuma();
    if (ShowIktatasDatumaDlg(this, UserID(), datum) == IDOK)
        SetIktatasDatuma(datum);
}

void TfrmMainTavrin::ActprinterbeallitExecute()
{
    // The set-up works on the program's current printer and makes the chosen one current.
    QPrinter printer;
    applyCurrentPrinter(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    dialog.setWindowTitle(QStringLiteral("Nyomtató beállítása"));
    if (dialog.exec() == QDialog::Accepted)
        setCurrentPrinterName(printer.printerName());
}

// Turns the database into an institutional one, which cannot be undone. The right is checked here
// too, whatever the menu shows, and both questions must be accepted before anything is written.
void TfrmMainTavrin::aIntAktivalasExecute()
{
    if (!UserRights().contains(IntezmenyiKonverzio::Jog) || !DataModule1 || !DataModule1->Connected())
        return;
    if (ShowConfirmationMessage(
            QStringLiteral("Az adatbázis intézményi iktatóvá alakítása nem vonható vissza. Folytatja?"), MB_YESNO)
        != IDYES)
        return;
    if (ShowIgenKerdesDlg(this, QStringLiteral("Intézményi iktató aktiválás")) != IDOK)
        return;
    try {
        IntezmenyiKonverzio::Futtat(DataModule1->adbOmnira(), UserID());
    } catch (const DatasetError &e) {
        TDataModule1::ErrorSaveLog(e.message());
        ShowErrorMessage(e.message());
        return;
    }
    ShowMessageBox(QStringLiteral("kész.újraindítás szükséges..."), applicationTitle(), 0, MB_OK);
    // The mode is read only in FormCreate, so the running window would go on in the old one.
    Terminate(ExitNormal);
}

void TfrmMainTavrin::ShowIratmintaCsoport(int csoport)
{
    // Not openRegister: the open window is found by its template group, not by its type.
    for (QWidget *child : MDIChildren())
        if (auto *open = qobject_cast<TfrmSelectIratminta *>(child); open && open->CsoportID == csoport) {
            open->BringToFront();
            return;
        }
    // The new window must carry csoport as its CsoportID, or the search above would not find it
    // and a second one would open for the same group.
    auto *form = CreateForm<TfrmSelectIratminta>(this, UserID(), 0, FormStyleMDIChild, 0, csoport);
    form->Show();
}
