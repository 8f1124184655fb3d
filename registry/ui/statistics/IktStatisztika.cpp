/*
 * Runs a five-page wizard that counts a year's statistics and shows, corrects and saves three
 * result tables. Tovabb checks the year's data when the settings page is left, and futas counts in
 * a worker while the window polls its progress. The tables are then read again from the database;
 * a correction is written there and becomes visible when ujranyitas reopens the table. lapra
 * switches the pages and sets which actions are usable on them. Most database steps run inside
 * vedett, which shows a failure and tells the caller whether to go on.
 */
#include "registry/ui/statistics/IktStatisztika.h"

#include "ui_IktStatisztika.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramFolder.h"
#include "common/model/base/SessionToken.h"
#include "common/model/output/CellaLista.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/base/SaveFileDialog.h"
#include "common/ui/output/ExportM.h"
#include "common/ui/output/PrintDS.h"
#include "common/ui/base/Wait.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/TulvoEdit.h"
#include "registry/model/statistics/StatisztikaszamolSzal.h"
#include "registry/ui/archive/Irattarijelekbesorolasa.h"
#include "registry/ui/statistics/AgazatiBesorolas.h"
#include "registry/ui/statistics/Adatlapkarbantart.h"
#include "registry/ui/statistics/Ugyiratagazatifelbontasban.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMenu>
#include <QScrollBar>
#include <QToolTip>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace iktstat_ablak {

const QString BeallitasSzakasz = QStringLiteral("Settings");
const QString CsvPath = QStringLiteral("CsvStatisztikaPath");
const QString ParancsIdoNev = QStringLiteral("COMMANDTIMEOUT");
constexpr int LekerdezesiIdo = 50; // ms between two polls of the progress row

const QString &Tabla21Szoveg = StatTablaSzoveg::Tabla21;
const QString &Tabla22Szoveg = StatTablaSzoveg::Tabla22;

void felkover(QPushButton *b, bool on)
{
    QFont f = b->font();
    f.setBold(on);
    b->setFont(f);
}

// A database failure of a step, shown as the framework shows it.
template <class F>
bool vedett(TfrmBase *w, F &&munka)
{
    try {
        munka();
        return true;
    } catch (const DatasetError &e) {
        // A step may fail while the wait window is up, as in ellenorzes, so the window is taken
        // down before the message appears.
        StopWaiting();
        w->ShowErrorMessage(e.message());
    }
    return false;
}

// The "..." button of a grid's menu, kept at the current cell: dx pixels right of its left edge.
QToolButton *pontGomb(DBGrid *grid, QMenu *menu, const char *nev, int dx, QSize meret)
{
    // The viewport is the parent, so the button lives in the same coordinates that visualRect
    // returns and can be moved to a cell without conversion.
    auto *gomb = new QToolButton(grid->viewport());
    gomb->setObjectName(QString::fromLatin1(nev));
    gomb->setText(QStringLiteral("..."));
    gomb->setFixedSize(meret);
    gomb->setMenu(menu);
    gomb->setPopupMode(QToolButton::InstantPopup);
    // Without focus of its own the button leaves the keys with the grid, and the current cell, on
    // which the menu's commands act, stays as it is.
    gomb->setFocusPolicy(Qt::NoFocus);
    gomb->hide();
    // Puts the button at the current cell, or hides it when there is no current cell or it is
    // scrolled out of sight. The button is centred in height: in a row 30 pixels high a button of
    // 18 sits 6 below the row's top. A row lower than the button would give a negative offset,
    // which max turns into 0.
    const auto helyre = [grid, gomb, dx] {
        const QModelIndex i = grid->currentIndex();
        const QRect r = i.isValid() ? grid->visualRect(i) : QRect();
        if (!r.isValid() || !grid->viewport()->rect().intersects(r)) {
            gomb->hide();
            return;
        }
        gomb->move(r.left() + dx, r.top() + std::max(0, (r.height() - gomb->height()) / 2));
        gomb->show();
        gomb->raise();
    };
    // These connections hold for the selection model and the model the grid has at this call; a
    // setModel on the grid afterwards would leave the button deaf to the new ones.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, gomb, helyre);
    QObject::connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, gomb, helyre);
    QObject::connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, gomb, helyre);
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionResized, gomb, helyre);
    // During a reset the view has not yet laid out its new rows. The zero timer places the button
    // after the reset has been handled, and with gomb as its context the call is dropped if the
    // button has gone.
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, gomb,
                     [gomb, helyre] { QTimer::singleShot(0, gomb, helyre); });
    return gomb;
}

// The names follow the order of IktStatOszlopok, the same source ertekMezok makes the fields from,
// so each name has its field in the dataset.
QStringList ertekNevek(int tabla)
{
    QStringList out;
    for (const IktStatOszlop &o : IktStatOszlopok(tabla))
        out << o.nev;
    return out;
}

// Adds one field for each value column, named after its database column: Currency when the column
// has decimals, Integer otherwise. The grids' datasets and the CSV export both use it, which lets
// csvII find a grid's title by field name.
void ertekMezok(Dataset &ds, int tabla)
{
    for (const IktStatOszlop &o : IktStatOszlopok(tabla)) {
        Field &f = ds.addField(o.nev, o.tizedes ? FieldKind::Currency : FieldKind::Integer);
        f.setOrigin(o.nev);
    }
}

} // namespace iktstat_ablak

using namespace iktstat_ablak;

// Wires up the actions, datasets, grids and menus. The tables are opened later, in FormCreate,
// once the year has been preset and its books are known.
TfrmIktStatisztika::TfrmIktStatisztika(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmIktStatisztika"));
    Ui::TfrmIktStatisztika::setupUi(this);
    setProperty("HelpContext", HelpContext);
    // With the tab bar hidden the user changes pages through Tovabb and Vissza, so the check on
    // leaving the settings page cannot be skipped by a click on a tab.
    pgcLapok->tabBar()->hide();

    // The window edits no record: the dataset actions' keys stay free.
    for (QAction *a : {aInsertDS, aEditDS, aDeleteDS, aPostDS, aCancelDS, aRefreshDS})
        a->setShortcut(QKeySequence());
    // Ctrl+S saves the shown table as CSV here.
    FileSaveAs1->setShortcut(QKeySequence());

    ActionList1->addActions({ActTovabb, ActVissza, ActBezar, ActSegitseg, ActStatisztika, ActAdatlapok, ActCsvPath,
                             ActNyomtatas, ActExcel, ActCsv, ActCsvI, ActMentes});
    connect(ActTovabb, &QAction::triggered, this, [this] { Tovabb(); });
    connect(ActVissza, &QAction::triggered, this, [this] { Vissza(); });
    connect(ActBezar, &QAction::triggered, this, [this] { Close(); });
    connect(ActStatisztika, &QAction::triggered, this, [this] { StatisztikaKeszites(); });
    connect(ActAdatlapok, &QAction::triggered, this, [this] {
        if (AdatlapKarbantartas)
            AdatlapKarbantartas(Owner(), UserID(), Ev());
    });
    connect(ActCsvPath, &QAction::triggered, this, [this] {
        const QString mappa = QFileDialog::getExistingDirectory(
            this, QStringLiteral("Statisztikának a CSV pontosvesszővel tagolt (*.csv) fájl mentési helye:"),
            estatcsvpath->text());
        if (!mappa.isEmpty())
            estatcsvpath->setText(mappa);
    });
    btnTovabb->setDefaultAction(ActTovabb);
    btnVissza->setDefaultAction(ActVissza);
    btnBezar->setDefaultAction(ActBezar);
    // The suite has no help viewer: the button stays hidden, the window keeps its context.
    btnSegitseg->setDefaultAction(ActSegitseg);
    btnSegitseg->hide();
    btnCsvPath->setDefaultAction(ActCsvPath);
    connect(btnStatisztika, &QPushButton::clicked, ActStatisztika, &QAction::trigger);
    connect(btnAdatlapok, &QPushButton::clicked, ActAdatlapok, &QAction::trigger);
    // The hook has to be set before the window is made: whether the button shows is decided once
    // here, though the handler above asks for the hook again at each click.
    btnAdatlapok->setVisible(bool(AdatlapKarbantartas));

    connect(btnFoszamBesorolas, &QPushButton::clicked, this, [this] { ShowFoszambesorolasaDlg(this, UserID(), Ev()); });
    connect(btnGyujtoBesorolas, &QPushButton::clicked, this, [this] { ShowGyujtokbesorolasaDlg(this, UserID(), Ev()); });
    connect(btnIrattariJelek, &QPushButton::clicked, this, [this] {
        int ev = Ev();
        ShowIrattarijelekbesorolasaDlg(this, UserID(), ev);
    });
    // The enabled state is more than looks: Parameterek passes a book on when the box is ticked
    // and the combo is enabled, so this handler is part of the choice.
    connect(cbxIktatokonyvenkent, &QCheckBox::toggled, this, [this](bool on) {
        dblcIktatokonyv->setEnabled(on);
        lbIktatokonyv->setEnabled(on);
    });
    connect(rbCsv, &QRadioButton::toggled, this, [this](bool on) { plCsv->setVisible(on); });

    using T = StatisztikaTablakService;
    quTabla1 = OldalLista(this, "quTabla1", T::TablaSql(T::TablaI));
    quTabla21 = OldalLista(this, "quTabla21", T::TablaSql(T::TablaII1));
    quTabla22 = OldalLista(this, "quTabla22", T::TablaSql(T::TablaII2));
    for (Dataset *ds : {quTabla1, quTabla21, quTabla22}) {
        ListaMezo(*ds, "AGbetu", FieldKind::String, "AGbetu", "AGbetu", 1);
        ListaMezo(*ds, "AGSzam", FieldKind::Integer, "AGSzam", "AGSzam");
        ListaMezo(*ds, "AGAgazat", FieldKind::String, "Ágazat jele", "AGAgazat", 2);
        ListaMezo(*ds, "AGNev", FieldKind::String, "Ágazat megnevezése", "AGNev", 200);
        ListaMezo(*ds, "IktAgazatID", FieldKind::Integer, "IktAgazatID", "IktAgazatID");
        if (ds == quTabla1) {
            ListaMezo(*ds, "SASorszamra", FieldKind::Integer, "Sorszámra iktatva", "SASorszamra");
            ListaMezo(*ds, "SAGyujtore", FieldKind::Integer, "Gyűjtőre iktatva", "SAGyujtore");
            ListaMezo(*ds, "SAAlszamra", FieldKind::Integer, "Alszámra iktatva", "SAAlszamra");
        } else {
            ertekMezok(*ds, ds == quTabla21 ? T::TablaII1 : T::TablaII2);
        }
        ListaMezo(*ds, "Row", FieldKind::Integer, "Row", "row");
    }
    const struct {
        Dataset *ds;
        DBGrid *grid;
    } racsok[] = {{quTabla1, dbgTabla1}, {quTabla21, dbgTabla21}, {quTabla22, dbgTabla22}};
    for (const auto &r : racsok) {
        // The branch identifies a row in each of the tables; ujranyitas uses the same field to
        // find the row again after a reopen.
        r.ds->setKeyFields({QStringLiteral("IktAgazatID")});
        auto *forras = new DataSource(r.ds, r.grid);
        // Neither the source nor the grid starts an edit by itself. A value of tables II is
        // changed through CellaIras in the database and then read back.
        forras->setAutoEdit(false);
        r.grid->setDataSource(forras);
        r.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        r.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    dbgTabla1->setShownFields({QStringLiteral("AGAgazat"), QStringLiteral("AGNev"), QStringLiteral("SASorszamra"),
                               QStringLiteral("SAGyujtore"), QStringLiteral("SAAlszamra")});
    // Tables II: the branch on the left, the values on the right, over one record.
    const struct {
        DBGrid *agazat, *ertek;
        int tabla;
    } kettos[] = {{dbgAgazat21, dbgTabla21, T::TablaII1}, {dbgAgazat22, dbgTabla22, T::TablaII2}};
    for (const auto &k : kettos) {
        k.agazat->setDataSource(k.ertek->dataSource());
        k.agazat->setEditTriggers(QAbstractItemView::NoEditTriggers);
        k.agazat->setSelectionBehavior(QAbstractItemView::SelectRows);
        k.agazat->setShownFields({QStringLiteral("AGAgazat"), QStringLiteral("AGNev")});
        // Qt sends mouse and tooltip events to a grid's viewport and key events to the grid
        // itself. The branch grid needs its tooltip alone, so its viewport is enough; the value
        // grid is watched at both places. eventFilter tells them apart by the watched object.
        k.agazat->viewport()->installEventFilter(this);
        k.ertek->setShownFields(ertekNevek(k.tabla));
        // The commands of a value grid act on one cell, so single cells are selected here, unlike
        // the whole rows of the branch grid.
        k.ertek->setSelectionBehavior(QAbstractItemView::SelectItems);
        k.ertek->installEventFilter(this);
        k.ertek->viewport()->installEventFilter(this);
        k.ertek->viewport()->setMouseTracking(true);
        // Titles of up to two lines.
        k.ertek->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
        // With a font 16 pixels high this gives 2 * 16 + 8 = 40. The branch grid gets the same
        // minimum, so that the rows of the two grids start at the same height.
        k.ertek->horizontalHeader()->setMinimumHeight(2 * fontMetrics().height() + 8);
        k.agazat->horizontalHeader()->setMinimumHeight(2 * fontMetrics().height() + 8);
        QLabel *lab = k.tabla == T::TablaII1 ? lbLab21 : lbLab22;
        // The footer: the data-sheet rows the current column counts.
        connect(k.ertek->selectionModel(), &QItemSelectionModel::currentChanged, lab,
                [this, lab, grid = k.ertek](const QModelIndex &i) {
                    const Field *f = grid->columnField(i.column());
                    // A column without a definition empties the footer, because value() returns a
                    // default entry for an unknown key. The key is lower case, as tablaLapok
                    // stores it.
                    lab->setText(f ? m_definiciok.value(f->fieldName().toLower()).adatlapsora : QString());
                });
    }
    // One editor serves the whole of table II/2: a child of the viewport, hidden until
    // CellaSzerkesztes lays it over the current cell.
    edtCella22 = new TTulvoEdit(dbgTabla22->viewport());
    edtCella22->setObjectName(QStringLiteral("edtCella22"));
    edtCella22->setMaxLength(20);
    edtCella22->hide();
    edtCella22->installEventFilter(this);

    // The commands of the table pages.
    connect(ActNyomtatas, &QAction::triggered, this, [this] { Nyomtatas(); });
    connect(ActExcel, &QAction::triggered, this, [this] { ExcelMentes(); });
    connect(ActCsv, &QAction::triggered, this, [this] { CsvMentes(); });
    connect(ActCsvI, &QAction::triggered, this, [this] { CsvTablaI(); });
    // The save button and the menu item run what "Statisztika mentése" chose.
    connect(ActMentes, &QAction::triggered, this, [this] {
        // The radio button is read at the moment of saving, so the action needs no rewiring when
        // the choice changes.
        if (rbCsv->isChecked())
            CsvMentes();
        else
            ExcelMentes();
    });
    btnMentes->setDefaultAction(ActMentes);
    pmTablak = new QMenu(this);
    pmTablak->setObjectName(QStringLiteral("pmTablak"));
    pmTablak->addAction(ActMentes);
    pmTablak->addAction(ActNyomtatas);
    for (DBGrid *g : {dbgTabla1, dbgTabla21, dbgTabla22, dbgAgazat21, dbgAgazat22}) {
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, this,
                [this, g](const QPoint &p) { pmTablak->popup(g->viewport()->mapToGlobal(p)); });
    }
    connect(rbCsv, &QRadioButton::toggled, this, [this] { mentesKotes(); });

    // Makes a menu action, names it and connects it with the window as context, so the command is
    // cut off when the window is destroyed.
    const auto menupont = [this](QMenu *menu, const char *name, const QString &caption, auto execute) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, execute);
        return a;
    };
    pmTabla1 = new QMenu(this);
    pmTabla1->setObjectName(QStringLiteral("pmTabla1"));
    ActAgazatUgyiratai = menupont(pmTabla1, "ActAgazatUgyiratai", QStringLiteral("Ágazathoz tartozó ügyiratok"),
                                  [this] { TablaIUgyiratok(AgazatUgyiratai); });
    ActSzereplo = menupont(pmTabla1, "ActSzereplo", StatTablaSzoveg::Szereplo, [this] { TablaIUgyiratok(Szereplo); });
    ActNemSzereplo = menupont(pmTabla1, "ActNemSzereplo", StatTablaSzoveg::NemSzereplo,
                              [this] { TablaIUgyiratok(NemSzereplo); });
    btnPont1 = pontGomb(dbgTabla1, pmTabla1, "btnPont1", 40, QSize(22, 18));
    // Both tables II get the same three commands and a button. The table number is captured by
    // value, since the commands run long after this loop has ended.
    for (const int tabla : {int(T::TablaII1), int(T::TablaII2)}) {
        const bool allami = tabla == T::TablaII1;
        QMenu *m = new QMenu(this);
        m->setObjectName(allami ? QStringLiteral("pmTabla21") : QStringLiteral("pmTabla22"));
        QAction *figyelembe = menupont(m, allami ? "ActFigyelembe21" : "ActFigyelembe22",
                                       QStringLiteral("Statisztikában figyelembe vett \"A\" adatlapok"),
                                       [this, tabla] { CellaUjraszamolas(tabla, JellegCella); });
        QAction *agazati = menupont(m, allami ? "ActAgazatAdatlapok21" : "ActAgazatAdatlapok22",
                                    QStringLiteral("Ágazathoz tartozó \"A\" adatlapok"),
                                    [this, tabla] { CellaUjraszamolas(tabla, JellegAgazat); });
        QAction *nullazas = menupont(m, allami ? "ActNullazas21" : "ActNullazas22", QStringLiteral("Adat nullázása"),
                                     [this, tabla] { CellaNullazas(tabla); });
        if (allami) {
            pmTabla21 = m;
            ActFigyelembe21 = figyelembe;
            ActAgazatAdatlapok21 = agazati;
            ActNullazas21 = nullazas;
            btnPont21 = pontGomb(dbgTabla21, m, "btnPont21", 2, QSize(22, 22));
        } else {
            pmTabla22 = m;
            ActFigyelembe22 = figyelembe;
            ActAgazatAdatlapok22 = agazati;
            ActNullazas22 = nullazas;
            btnPont22 = pontGomb(dbgTabla22, m, "btnPont22", 2, QSize(22, 22));
        }
    }
}

TfrmIktStatisztika::~TfrmIktStatisztika()
{
    // A window is never freed during a run; should it be, the worker ends first.
    if (m_szal) {
        m_szal->wait();
        delete m_szal;
    }
}

// Fills the settings in an order that keeps the handlers quiet: the years go in with the box's
// signals blocked, and evValtas is connected once the books are loaded, so presetting the year
// starts no second reload. When the years cannot be read, or the books cannot be read or are none,
// m_nincsKonyv is set and the rest is skipped; ShowIktStatisztikaFrm then frees the window.
void TfrmIktStatisztika::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    // MaiNap, when set, takes the place of the system date, here and in ShowIktStatisztikaFrm, so
    // both arrive at the same preset year.
    const QDate ma = MaiNap ? MaiNap() : QDate::currentDate();
    const auto [ev, idoszak] = IktStatisztikaService::Alapertelmezes(ma);
    const bool ok = vedett(this, [&] {
        // The preset year is listed even if the service does not return it, otherwise findData
        // would find nothing and Ev would be 0. With 2023 and 2024 read and 2025 preset, the box
        // shows 2025, 2024, 2023.
        QList<int> evek = service().Evek();
        if (!evek.contains(ev))
            evek.prepend(ev);
        std::sort(evek.begin(), evek.end(), std::greater<int>());
        QSignalBlocker blokk(edtTargyev);
        for (int e : evek)
            edtTargyev->addItem(QString::number(e), e);
        edtTargyev->setCurrentIndex(edtTargyev->findData(ev));
    });
    switch (idoszak) {
    case IktStatIdoszak::Teljes: rbTeljes->setChecked(true); break;
    case IktStatIdoszak::Elso: rbElsoFelev->setChecked(true); break;
    case IktStatIdoszak::Masodik: rbMasodikFelev->setChecked(true); break;
    }
    rbOsszesTabla->setChecked(true);
    rbExcel->setChecked(true);
    plCsv->hide();
    cbxIktatokonyvenkent->setChecked(false);
    dblcIktatokonyv->setEnabled(false);
    lbIktatokonyv->setEnabled(false);
    ProgressBar1->hide();
    lbAgazat->hide();
    // A failed read of the years has already been shown by vedett, so konyvek is not asked then
    // and no second message follows.
    if (!ok || !konyvek(true)) {
        m_nincsKonyv = true;
        return;
    }
    connect(edtTargyev, &QComboBox::currentIndexChanged, this, [this] { evValtas(); });
    vedett(this, [this] { tablaLapok(); });
    lapra(LapBeallitas);
    vedett(this, [this] { tablakMegnyitasa(); });
    cimKeszites();
    mentesKotes();
    OpenRegIniFile(true);
}

StatisztikaTablakService TfrmIktStatisztika::tablak() const
{
    // A service is made for each call, so it works on the connection DataModule1 gives at that
    // moment and nothing has to be kept or freed.
    return StatisztikaTablakService(DataModule1->adbOmnira());
}

// Titles, Required and footers of the tables II from the definitions of the year preset now; a
// later change of the year keeps them.
void TfrmIktStatisztika::tablaLapok()
{
    m_definiciok.clear();
    for (const int tabla : {int(StatisztikaTablakService::TablaII1), int(StatisztikaTablakService::TablaII2)}) {
        Dataset *ds = tablaAdatok(tabla);
        // Both tables share one map keyed by the lower-case column name. The first definition of a
        // name wins, so one read for II/1 is not replaced by a later one for II/2.
        for (const auto &d : tablak().Definiciok(Ev(), tabla))
            if (!m_definiciok.contains(d.mezo.toLower()))
                m_definiciok.insert(d.mezo.toLower(), d);
        for (Field *f : ds->fields()) {
            // A name without "oszlop" belongs to a branch or helper field, which keeps the title
            // the constructor gave it.
            if (!f->fieldName().contains(QLatin1String("oszlop"), Qt::CaseInsensitive))
                continue;
            const auto it = m_definiciok.constFind(f->fieldName().toLower());
            // The field's own name stands in when the year has no definition for the column or its
            // title is empty, so no column is left without a heading.
            f->setDisplayLabel(it == m_definiciok.constEnd() || it->cim.isEmpty() ? f->fieldName() : it->cim);
            f->setRequired(it != m_definiciok.constEnd() && it->required);
        }
    }
}

// The save button and the tables' menu item follow the choice of "Statisztika mentése".
void TfrmIktStatisztika::mentesKotes()
{
    // Just the caption changes here. ActMentes reads rbCsv again when it is triggered, so caption
    // and command follow the same radio button.
    const QAction *kotott = rbCsv->isChecked() ? ActCsv : ActExcel;
    ActMentes->setText(kotott->text());
}

// A number other than TablaI and TablaII1 ends at table II/2, so the 0 that LapTabla gives outside
// the table pages must be ruled out before the call.
Dataset *TfrmIktStatisztika::tablaAdatok(int tabla) const
{
    return tabla == StatisztikaTablakService::TablaI     ? quTabla1
           : tabla == StatisztikaTablakService::TablaII1 ? quTabla21
                                                         : quTabla22;
}

DBGrid *TfrmIktStatisztika::ertekRacs(int tabla) const
{
    return tabla == StatisztikaTablakService::TablaI     ? dbgTabla1
           : tabla == StatisztikaTablakService::TablaII1 ? dbgTabla21
                                                         : dbgTabla22;
}

// Gives 0 on the settings and query pages; the save commands take that as "no table shown" and do
// nothing.
int TfrmIktStatisztika::LapTabla() const
{
    switch (Lap()) {
    case LapTabla1: return StatisztikaTablakService::TablaI;
    case LapTabla21: return StatisztikaTablakService::TablaII1;
    case LapTabla22: return StatisztikaTablakService::TablaII2;
    default: return 0;
    }
}

// Opens the data-sheet window on a filter made for the current cell and writes the number it hands
// back into that cell. CsakCella filters by the cell's own condition, JellegCella joins the
// table's JellegFeltetel to it, and any other mod joins JellegFeltetel to the branch alone. A
// dialog ended with anything but IDOK leaves the cell as it was, and so does a column that
// ErtekOszlop refuses.
void TfrmIktStatisztika::CellaUjraszamolas(int tabla, int mod)
{
    // A command belongs to one table; while another page is shown, or a run is on, it has no cell
    // to act on.
    if (LapTabla() != tabla || Fut())
        return;
    Dataset *ds = tablaAdatok(tabla);
    DBGrid *racs = ertekRacs(tabla);
    const QModelIndex index = racs->currentIndex();
    const Field *f = index.isValid() ? racs->columnField(index.column()) : nullptr;
    if (!ds->isActive() || ds->isEmpty() || !f || !StatisztikaTablakService::ErtekOszlop(tabla, f->fieldName()))
        return;
    const QString mezo = f->fieldName();
    const QVariant agazatID = ds->fieldByName(QStringLiteral("IktAgazatID"))->value();
    const QVariant agAgazat = ds->fieldByName(QStringLiteral("AGAgazat"))->value();
    UgyiratFeltetel feltetel;
    if (!vedett(this, [&] {
            const StatisztikaTablakService s = tablak();
            switch (mod) {
            case CsakCella: feltetel = s.CellaFeltetel(agAgazat, mezo, Ev()); break;
            case JellegCella: feltetel = s.Es(s.JellegFeltetel(tabla), s.CellaFeltetel(agAgazat, mezo, Ev())); break;
            default: feltetel = s.Es(s.JellegFeltetel(tabla), StatisztikaTablakService::AgazatFeltetel(agAgazat)); break;
            }
        }))
        return;
    int darab = 0;
    if (ShowAdatlapkarbantartDlg(this, UserID(), Ev(), darab, feltetel, mezo) != IDOK)
        return;
    cellaIras(tabla, darab);
}

// Sends 0 down the same path as a recount, so the table is reopened here as well.
void TfrmIktStatisztika::CellaNullazas(int tabla)
{
    if (LapTabla() != tabla || Fut())
        return;
    cellaIras(tabla, 0);
}

// The value into the current cell, then the table reopened on the same row and column.
void TfrmIktStatisztika::cellaIras(int tabla, qint64 ertek)
{
    Dataset *ds = tablaAdatok(tabla);
    DBGrid *racs = ertekRacs(tabla);
    const QModelIndex index = racs->currentIndex();
    const Field *f = index.isValid() ? racs->columnField(index.column()) : nullptr;
    if (!ds->isActive() || ds->isEmpty() || !f)
        return;
    // Branch and column are noted before the write, since the reopening in ujranyitas takes the
    // dataset off its record.
    const QVariant agazatID = ds->fieldByName(QStringLiteral("IktAgazatID"))->value();
    const QString mezo = f->fieldName();
    vedett(this, [&] { tablak().CellaIras(tabla, mezo, agazatID, ertek); });
    // Runs after a failed write too, so the grid shows what the database really holds.
    ujranyitas(tabla, agazatID, index.column());
}

// Reads the table anew and returns to the same place: locate finds the branch again, and its
// record number with the old column gives the cell, so record 7 and column 3 become index(7, 3). A
// negative record number or column leaves the current cell as the reopening set it. The focus goes
// back to the grid, so the keys work on after a dialog or the editor.
void TfrmIktStatisztika::ujranyitas(int tabla, const QVariant &agazatID, int oszlop)
{
    Dataset *ds = tablaAdatok(tabla);
    DBGrid *racs = ertekRacs(tabla);
    vedett(this, [&] {
        ds->close();
        ds->open();
        ds->locate(QStringLiteral("IktAgazatID"), agazatID);
    });
    if (ds->recNo() >= 0 && oszlop >= 0)
        racs->setCurrentIndex(racs->model()->index(ds->recNo(), oszlop));
    racs->setFocus();
}

void TfrmIktStatisztika::TablaIUgyiratok(int mod)
{
    if (Lap() != LapTabla1 || !quTabla1->isActive() || quTabla1->isEmpty())
        return;
    using U = UgyiratagazatifelbontasbanService;
    UgyiratFeltetel feltetel;
    QString cim;
    if (mod == AgazatUgyiratai) {
        feltetel = U::AgazatFeltetel(quTabla1->fieldByName(QStringLiteral("IktAgazatID"))->value());
        cim = quTabla1->fieldByName(QStringLiteral("AGNev"))->value().toString() + StatTablaSzoveg::AgazatUgyiratai;
    } else {
        QString lista;
        if (!vedett(this, [&] { lista = U(DataModule1->adbOmnira()).StatisztikaiAgazatLista(Ev()); }))
            return;
        feltetel = U::AgazatListaFeltetel(quTabla1->dialect(), lista, mod == Szereplo);
        cim = mod == Szereplo ? StatTablaSzoveg::Szereplo : StatTablaSzoveg::NemSzereplo;
    }
    // An unticked box gives 0 whatever the combo shows, and so does a combo without a book, since
    // an invalid value converts to 0.
    const qint64 konyv = cbxIktatokonyvenkent->isChecked() ? dblcIktatokonyv->currentData().toLongLong() : 0;
    QVariant kulcs = 0;
    ShowUgyiratagazatifelbontasbanDlg(this, UserID(), kulcs, cim, feltetel, konyv, U::Statisztika, Ev());
}

void TfrmIktStatisztika::Nyomtatas()
{
    if (Lap() != LapTabla1 || !quTabla1->isActive())
        return;
    TPrintFieldList mezok;
    // The columns are walked in visual order, so the printout follows the places the user has
    // dragged them to and leaves the hidden ones out.
    const QHeaderView *fejlec = dbgTabla1->horizontalHeader();
    for (int v = 0; v < fejlec->count(); ++v) {
        const int c = fejlec->logicalIndex(v);
        const Field *f = dbgTabla1->columnField(c);
        if (!f || dbgTabla1->isColumnHidden(c))
            continue;
        // The size is read before the append, so 700 goes to the second printed column and 0 to
        // the others. In the grid's own order AGAgazat gets 0, AGNev 700 and SASorszamra 0.
        mezok << TPrintField{f->fieldName(), mezok.size() == 1 ? 700 : 0};
    }
    PrintDatasetFix(this, mezok, quTabla1, m_cim, false, QPageLayout::Landscape);
}

void TfrmIktStatisztika::ExcelMentes()
{
    if (LapTabla() == 0 || Fut())
        return;
    cellaLista(LapTabla());
}

void TfrmIktStatisztika::CsvMentes()
{
    if (LapTabla() == 0 || Fut())
        return;
    if (LapTabla() == StatisztikaTablakService::TablaI)
        CsvTablaI();
    else
        csvII(LapTabla());
}

// The filler's cell list of the table ("out.txt" in the user's data folder, made anew), then the
// filler on it, the workbook to fill in "Statisztika" beside it and the template.
void TfrmIktStatisztika::cellaLista(int tabla)
{
    Dataset *ds = tablaAdatok(tabla);
    const QString mappa = CellaListaFolder();
    const QString lista = mappa + QStringLiteral("out.txt");
    // The old list goes first, so the exists check further down cannot be satisfied by a file from
    // an earlier save.
    QFile::remove(lista);
    TCellaLista cellak;
    if (!vedett(this, [&] {
            // A reopening that failed earlier may have left the table closed; it is opened here so
            // that the list is built from rows.
            if (!ds->isActive())
                ds->open();
            cellak = tabla == StatisztikaTablakService::TablaI
                ? StatisztikaTablakService::CellaListaI(*ds)
                : StatisztikaTablakService::CellaListaII(*ds, tablak().Definiciok(Ev(), tabla));
        }))
        return;
    QString hiba;
    if (!cellak.Save(lista, CellaListaKodolas::CP1250, &hiba)) {
        ShowErrorMessage(lista + QStringLiteral(": ") + hiba);
        return;
    }
    if (!QFile::exists(lista))
        return;
    // The template and the filled workbook bear the same name and differ in folder: the one lies
    // in IratmintaFolder, the other in "Statisztika", which mkpath makes when needed and accepts
    // when it is already there.
    const QString munkafuzet = StatisztikaTablakService::Munkafuzet(tabla);
    const QString celMappa = mappa + QStringLiteral("Statisztika");
    QDir().mkpath(celMappa);
    if (!StartTabrino(lista, QDir(celMappa).filePath(munkafuzet), IratmintaFolder() + munkafuzet, false, &hiba))
        ShowErrorMessage(hiba);
}

void TfrmIktStatisztika::CsvTablaI()
{
    if (Fut())
        return;
    int szuro = 1;
    const QString fajl = ChooseSaveFileIn(this, m_cim, DialogFilters(StatTablaSzoveg::CsvSzuro), &szuro,
                                          estatcsvpath->text());
    if (fajl.isEmpty())
        return;
    Dataset *ds = OldalLista(this, "quCsvI", StatisztikaTablakService::CsvISql());
    ListaMezo(*ds, "AGAgazat", FieldKind::String, "Ágazat jele", "AGAgazat", 2);
    ListaMezo(*ds, "AGNev", FieldKind::String, "Ágazat megnevezése", "AGNev", 200);
    ListaMezo(*ds, "SASorszamra", FieldKind::Integer, "Sorszámra iktatva", "SASorszamra");
    ListaMezo(*ds, "SAGyujtore", FieldKind::Integer, "Gyűjtőre iktatva", "SAGyujtore");
    ListaMezo(*ds, "SAAlszamra", FieldKind::Integer, "Alszámra iktatva", "SAAlszamra");
    // The result starts as a failure, so when the dataset cannot be opened the error branch below
    // is taken without any export having run.
    int eredmeny = EXPORT_FILE_ERROR;
    if (vedett(this, [&] { ds->open(); }))
        eredmeny = ExportM::Export_csv(this, *ds, fajl, QLatin1Char(';'));
    ds->close();
    // The dataset is made anew for each export; without this they would pile up while the window
    // is open.
    ds->deleteLater();
    if (eredmeny == EXPORT_OK)
        ShowInformationMessage(StatTablaSzoveg::CsvKesz.arg(m_cim));
    else
        ShowErrorMessage(StatTablaSzoveg::CsvHiba.arg(m_cim));
}

// Takes the same course as CsvTablaI with the query and the value columns of the given table. The
// titles are copied from the grid's dataset, so they are the ones tablaLapok set for the year
// preset at opening.
void TfrmIktStatisztika::csvII(int tabla)
{
    const QString cim = tabla == StatisztikaTablakService::TablaII1 ? Tabla21Szoveg : Tabla22Szoveg;
    int szuro = 1;
    const QString fajl = ChooseSaveFileIn(this, cim, DialogFilters(StatTablaSzoveg::CsvSzuro), &szuro,
                                          estatcsvpath->text());
    if (fajl.isEmpty())
        return;
    Dataset *ds = OldalLista(this, "quCsvII", StatisztikaTablakService::CsvIISql(tabla));
    ListaMezo(*ds, "AGbetu", FieldKind::String, "AGbetu", "AGbetu", 1);
    ListaMezo(*ds, "AGAgazat", FieldKind::String, "Ágazat jele", "AGAgazat", 2);
    ListaMezo(*ds, "AGNev", FieldKind::String, "Ágazat megnevezése", "AGNev", 200);
    ertekMezok(*ds, tabla);
    // The value columns under the grid's titles.
    for (Field *f : ds->fields())
        if (const Field *racsban = tablaAdatok(tabla)->findField(f->fieldName()))
            if (f->fieldName().contains(QLatin1String("oszlop"), Qt::CaseInsensitive))
                f->setDisplayLabel(racsban->displayLabel());
    int eredmeny = EXPORT_FILE_ERROR;
    if (vedett(this, [&] { ds->open(); }))
        eredmeny = ExportM::Export_csv(this, *ds, fajl, QLatin1Char(';'));
    ds->close();
    ds->deleteLater();
    if (eredmeny == EXPORT_OK)
        ShowInformationMessage(StatTablaSzoveg::CsvIIKesz);
    else
        ShowErrorMessage(StatTablaSzoveg::CsvIIHiba);
}

// Joins the table's fixed text and the data-sheet rows the column counts. A column without a
// definition gives the fixed text alone, and no column at all gives an empty tip, which
// eventFilter takes as a reason to hide it.
QString TfrmIktStatisztika::CellaTipp(int tabla, const QModelIndex &index) const
{
    const Field *f = index.isValid() ? ertekRacs(tabla)->columnField(index.column()) : nullptr;
    if (!f)
        return {};
    return (tabla == StatisztikaTablakService::TablaII1 ? StatTablaSzoveg::Tipp21 : StatTablaSzoveg::Tipp22)
        + m_definiciok.value(f->fieldName().toLower()).adatlapsora;
}

// Lays the editor over the current cell of table II/2. A null kezdet, sent for F2, keeps the
// value: a cell of 12 opens with "12". A typed character replaces it: pressing 5 opens with "5".
// An editor already open is left alone, so a second start cannot change the cell it writes to.
void TfrmIktStatisztika::CellaSzerkesztes(const QString &kezdet)
{
    if (LapTabla() != StatisztikaTablakService::TablaII2 || Fut() || edtCella22->isVisible())
        return;
    const QModelIndex index = dbgTabla22->currentIndex();
    const Field *f = index.isValid() ? dbgTabla22->columnField(index.column()) : nullptr;
    if (!quTabla22->isActive() || quTabla22->isEmpty() || !f
        || !StatisztikaTablakService::ErtekOszlop(StatisztikaTablakService::TablaII2, f->fieldName()))
        return;
    // The cell edited stays the one written, wherever the keys move the grid meanwhile.
    m_szerkMezo = f->fieldName();
    m_szerkOszlop = index.column();
    m_szerkAgazat = quTabla22->fieldByName(QStringLiteral("IktAgazatID"))->value();
    edtCella22->setGeometry(dbgTabla22->visualRect(index));
    edtCella22->setText(kezdet.isNull() ? f->asString() : kezdet);
    edtCella22->show();
    edtCella22->setFocus();
    // The cursor goes behind the text with nothing selected, so after an opening "5" the next key
    // 2 makes "52" instead of replacing it.
    edtCella22->end(false);
}

// Ends the edit for Enter, Escape and a loss of focus. Hiding the editor and focusing the grid
// takes the focus from it, which brings eventFilter back here through FocusOut; the visibility
// check stops that second pass, so a value is written once and Escape stays a cancel.
void TfrmIktStatisztika::szerkesztesVege(bool ment)
{
    if (!edtCella22->isVisible())
        return;
    const Currency ertek = edtCella22->AsCurrency();
    // Blank text passes as a number, so a cleared editor writes what AsCurrency gives for it and
    // shows no error.
    const bool szam = TTulvoEdit::IsNumber(edtCella22->text().trimmed()) || edtCella22->text().trimmed().isEmpty();
    edtCella22->hide();
    dbgTabla22->setFocus();
    if (!ment)
        return;
    if (!szam) {
        // Nothing is written and the editor stays closed; the cell keeps its former value.
        ShowErrorMessage(QStringLiteral("Hibás szám: %1").arg(edtCella22->text()));
        return;
    }
    vedett(this, [&] { tablak().CellaIras(StatisztikaTablakService::TablaII2, m_szerkMezo, m_szerkAgazat, ertek); });
    ujranyitas(StatisztikaTablakService::TablaII2, m_szerkAgazat, m_szerkOszlop);
}

// Serves three things: the keys and focus of the cell editor, the typing that opens it, and the
// keys, double clicks and tooltips of the grids of tables II. An event handled here returns true
// and goes no further; the others are passed to TfrmDBBase.
bool TfrmIktStatisztika::eventFilter(QObject *watched, QEvent *event)
{
    using T = StatisztikaTablakService;
    if (watched == edtCella22) {
        // Qt sends ShortcutOverride before it tries the shortcuts. Accepting it keeps Escape and
        // Enter from setting off an action of the window, so they arrive as the KeyPress handled
        // below.
        if (event->type() == QEvent::ShortcutOverride) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
                event->accept();
                return true;
            }
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
                szerkesztesVege(key != Qt::Key_Escape);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the editor, for instance by a click elsewhere, saves like Enter. After Enter
            // or Escape the editor is already hidden and this call does nothing.
            szerkesztesVege(true);
        }
        return TfrmDBBase::eventFilter(watched, event);
    }
    if (watched == dbgTabla22 && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        const QString t = ke->text();
        if (ke->key() == Qt::Key_F2) {
            CellaSzerkesztes(QString());
            return true;
        }
        // A digit, sign or comma starts the edit with that character. Combinations with Ctrl or
        // Alt are let through, so shortcuts keep working on the grid.
        if (t.size() == 1 && (t.at(0).isDigit() || t.at(0) == u'-' || t.at(0) == u'+' || t.at(0) == u',')
            && !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            CellaSzerkesztes(t);
            return true;
        }
    }
    for (const int tabla : {int(T::TablaII1), int(T::TablaII2)}) {
        DBGrid *racs = ertekRacs(tabla);
        DBGrid *agazat = tabla == T::TablaII1 ? dbgAgazat21 : dbgAgazat22;
        if (watched == racs && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter recounts by the cell's own condition in both tables II; the two wider
                // filters are reached from the menu.
                CellaUjraszamolas(tabla, CsakCella);
                return true;
            }
        }
        // A double click on a table II/2 value recounts it (the grids share their record, so
        // the view's own signal may not outlive the click's selection).
        if (tabla == T::TablaII2 && watched == racs->viewport() && event->type() == QEvent::MouseButtonDblClick) {
            const auto *me = static_cast<QMouseEvent *>(event);
            const QModelIndex i = racs->indexAt(me->position().toPoint());
            if (me->button() == Qt::LeftButton && i.isValid()) {
                // CellaUjraszamolas works on the current cell, not on the one clicked, so the
                // clicked cell has to become current first.
                racs->setCurrentIndex(i);
                CellaUjraszamolas(tabla, CsakCella);
                return true;
            }
        }
        if ((watched == racs->viewport() || watched == agazat->viewport()) && event->type() == QEvent::ToolTip) {
            auto *he = static_cast<QHelpEvent *>(event);
            DBGrid *g = watched == racs->viewport() ? racs : agazat;
            const QModelIndex i = g->indexAt(he->pos());
            QString tipp;
            if (i.isValid() && g == racs)
                tipp = CellaTipp(tabla, i);
            else if (i.isValid()) {
                // The branch grid answers with the full name from the AGNev column of the row
                // under the mouse, whichever of its columns the mouse is on.
                const int c = g->datasetModel()->columnOf(tablaAdatok(tabla)->findField(QStringLiteral("AGNev")));
                tipp = g->model()->index(i.row(), c).data().toString();
            }
            if (tipp.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(he->globalPos(), tipp, g->viewport());
            return true;
        }
    }
    return TfrmDBBase::eventFilter(watched, event);
}

IktStatisztikaService TfrmIktStatisztika::service() const
{
    return IktStatisztikaService(DataModule1->adbOmnira());
}

int TfrmIktStatisztika::Lap() const
{
    return pgcLapok->currentIndex();
}

// An empty box gives 0, since an invalid QVariant converts to 0.
int TfrmIktStatisztika::Ev() const
{
    return edtTargyev->currentData().toInt();
}

// Gathers the settings into one value. futas reads it once at the start, so a control changed
// later does not reach a run already going. With neither half-year ticked the period is the whole
// year.
IktStatParameterek TfrmIktStatisztika::Parameterek() const
{
    IktStatParameterek p;
    p.ev = Ev();
    const IktStatIdoszak idoszak = rbElsoFelev->isChecked()   ? IktStatIdoszak::Elso
                                   : rbMasodikFelev->isChecked() ? IktStatIdoszak::Masodik
                                                                 : IktStatIdoszak::Teljes;
    const auto [tol, ig] = IktStatisztikaService::Honapok(idoszak);
    p.honaptol = tol;
    p.honapig = ig;
    // The run starts from another page, where the combo is out of sight: its being enabled counts.
    p.iktatokonyv = cbxIktatokonyvenkent->isChecked() && dblcIktatokonyv->isEnabled()
        ? dblcIktatokonyv->currentData().toLongLong()
        : 0;
    // 1, 2 and 3 stand for the tables I, II/1 and II/2 alone; with none of the three ticked, as
    // when rbOsszesTabla is, the value is 0.
    p.tablazat = rbTabla1->isChecked() ? 1 : rbTabla21->isChecked() ? 2 : rbTabla22->isChecked() ? 3 : 0;
    return p;
}

// Reloads the book box for the chosen year; false means the read failed or the year has no book.
// The read comes before the clear, so a failure keeps the old list, while a year without books
// empties it. letrehozas picks the message: one for opening the window, one for a change of year.
bool TfrmIktStatisztika::konyvek(bool letrehozas)
{
    QList<QPair<qint64, QString>> lista;
    if (!vedett(this, [&] { lista = service().Konyvek(Ev()); }))
        return false;
    dblcIktatokonyv->clear();
    for (const auto &[id, nev] : lista)
        dblcIktatokonyv->addItem(nev, id);
    if (lista.isEmpty()) {
        ShowErrorMessage(letrehozas ? IktStatSzoveg::NincsKonyv : IktStatSzoveg::NincsKonyvEvValtas);
        return false;
    }
    return true;
}

void TfrmIktStatisztika::evValtas()
{
    // The answer is not needed here: konyvek has shown its message, and the window stays open so
    // that another year can be chosen.
    konyvek(false);
}

// Shows a page and sets the actions for it. Both step actions are switched on first and then
// limited page by page, so no state is carried over from the page before.
void TfrmIktStatisztika::lapra(int lap)
{
    pgcLapok->setCurrentIndex(lap);
    ActTovabb->setEnabled(true);
    ActVissza->setEnabled(true);
    // The comparison relies on the table pages coming after the settings and query pages.
    btnMentes->setVisible(lap >= LapTabla1);
    ActNyomtatas->setVisible(lap == LapTabla1);
    switch (lap) {
    case LapBeallitas:
        ActVissza->setEnabled(false);
        lbStatusz->setText(QStringLiteral("Beállítások"));
        break;
    case LapLekeres: {
        lbStatusz->setText(QStringLiteral("Statisztikai adatok lekérése az adatbázisból"));
        // Going on from the query page needs a stored result. If the question itself fails, van
        // stays false and the way forward stays shut.
        bool van = false;
        vedett(this, [&] { van = service().VanEredmeny(); });
        ActTovabb->setEnabled(van);
        // futas switches the data-sheet button off at its end; entering the page again brings it
        // back.
        btnAdatlapok->setEnabled(true);
        ActAdatlapok->setEnabled(true);
        btnStatisztika->setEnabled(true);
        ActStatisztika->setEnabled(true);
        break;
    }
    case LapTabla1:
        lbStatusz->setText(QStringLiteral("I. tábla"));
        lbCim1->setText(m_cim);
        // The rows are read again on entering the page, so changes made in the database since the
        // last visit show up.
        vedett(this, [this] { tabla(quTabla1); });
        break;
    case LapTabla21:
        lbStatusz->setText(QStringLiteral("II/1. tábla"));
        lbCim21->setText(Tabla21Szoveg);
        break;
    case LapTabla22:
        lbStatusz->setText(QStringLiteral("II/2. tábla"));
        lbCim22->setText(Tabla22Szoveg);
        vedett(this, [this] { tabla(quTabla22); });
        // The last page has no next one; Tovabb checks this state too.
        ActTovabb->setEnabled(false);
        break;
    default: break;
    }
    fokusz();
}

// The page's first control takes the keys, as after a click on its tab.
void TfrmIktStatisztika::fokusz()
{
    // The position in the array is the page number: page 2 gives dbgTabla1. A new page needs its
    // control at the same place. When that control is disabled the page itself takes the focus.
    QWidget *const elso[] = {edtTargyev, btnStatisztika, dbgTabla1, dbgTabla21, dbgTabla22};
    const int lap = Lap();
    if (lap >= 0 && lap < int(std::size(elso)) && elso[lap]->isEnabled())
        elso[lap]->setFocus();
    else
        pgcLapok->currentWidget()->setFocus();
}

void TfrmIktStatisztika::tabla(Dataset *ds)
{
    if (ds->isActive())
        ds->refresh();
    else
        ds->open();
}

// A failure is not caught here: it leaves the loop for the caller's vedett, and the tables after
// the failing one are not reached.
void TfrmIktStatisztika::tablakMegnyitasa()
{
    for (Dataset *ds : {quTabla1, quTabla21, quTabla22}) {
        ds->close();
        ds->open();
    }
}

// Called at opening and after each run, so the title keeps its year when the box is changed in
// between: after a run for 2024, choosing 2025 still leaves 2024 in m_cim until the next run.
void TfrmIktStatisztika::cimKeszites()
{
    m_cim = QStringLiteral("Az iktatott ügyiratok száma %1. évben").arg(Ev());
}

// Checks the action's state itself, so a direct call obeys the same limits as the button. Leaving
// the settings page runs ellenorzes first, and a refusal there keeps the page.
void TfrmIktStatisztika::Tovabb()
{
    if (!ActTovabb->isEnabled() || Fut())
        return;
    const int lap = Lap();
    if (lap == LapBeallitas && !ellenorzes())
        return;
    if (lap < LapTabla22)
        lapra(lap + 1);
}

void TfrmIktStatisztika::Vissza()
{
    if (!ActVissza->isEnabled() || Fut())
        return;
    if (Lap() > LapBeallitas)
        lapra(Lap() - 1);
}

// Prepares the year's data and then looks for three kinds of gaps, one after the other. Each count
// above 0 is shown with the question whether to go on, and a refusal or a failed read ends the
// check with false. A later count is not taken until the earlier question has been answered.
bool TfrmIktStatisztika::ellenorzes()
{
    const int ev = Ev();
    const IktStatisztikaService s = service();
    int gyujto = 0, tetel = 0, foszam = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool rendben = vedett(this, [&] {
        // Rendberakas and AgazatFrissites run before the first count, so the gaps are counted in
        // the data as these two leave it.
        ShowWaitFrm(this, IktStatSzoveg::Ellenorzes);
        s.Rendberakas(ev);
        StopWaiting();
        s.AgazatFrissites(ev);
        gyujto = s.GyujtoHiany(ev);
    });
    // vedett catches the DatasetError, so this line is reached after a failed step as well, and
    // the wait cursor set above does not stay behind.
    QApplication::restoreOverrideCursor();
    if (!rendben)
        return false;
    const auto kerdes = [this](int n, const QString &szoveg) {
        ShowInformationMessage(QString::number(n) + szoveg);
        return ShowConfirmationMessage(IktStatSzoveg::Folytatja) == IDYES;
    };
    // The button is bold while the count is above 0 and turns normal at the next check that finds
    // none. It is set before the question, so it stays marked when the user declines to go on.
    felkover(btnGyujtoBesorolas, gyujto > 0);
    if (gyujto > 0 && !kerdes(gyujto, IktStatSzoveg::GyujtoHiany))
        return false;
    if (!vedett(this, [&] { tetel = s.TetelHiany(ev); }))
        return false;
    felkover(btnIrattariJelek, tetel > 0);
    if (tetel > 0 && !kerdes(tetel, IktStatSzoveg::TetelHiany))
        return false;
    if (!vedett(this, [&] { foszam = s.FoszamHiany(ev); }))
        return false;
    if (foszam > 0 && !kerdes(foszam, IktStatSzoveg::FoszamHiany))
        return false;
    return true;
}

// futas runs an event loop of its own, so clicks still arrive during a run; these checks keep a
// second run from starting inside the first.
void TfrmIktStatisztika::StatisztikaKeszites()
{
    if (Fut() || Lap() != LapLekeres || !ActStatisztika->isEnabled())
        return;
    futas();
}

// Carries one run from the lock to the reread tables. It reserves the run, starts the worker,
// follows the progress in a local event loop until Kesz, collects the worker's messages, frees the
// worker and gives the lock back. The lock is released after the worker has ended, so another run
// cannot begin while this one is still counting.
void TfrmIktStatisztika::futas()
{
    const IktStatParameterek p = Parameterek();
    QSqlDatabase db = DataModule1->adbOmnira();
    qint64 kulcs = 0;
    QString foglalo;
    if (!vedett(this, [&] {
            kulcs = newWindowHandle();
            foglalo = IktStatFutasZar::Foglalas(db, kulcs);
        }))
        return;
    // A non-empty foglalo means the lock was not gained. Its text goes into the message, and since
    // nothing was reserved, Elengedes is not called.
    if (!foglalo.isEmpty()) {
        ShowErrorMessage(IktStatSzoveg::Folyamatban.arg(foglalo));
        return;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShowWaitFrm(this, IktStatSzoveg::Keszites);
    ActStatisztika->setEnabled(false);
    btnStatisztika->setEnabled(false);
    m_lekerdezesek = 0;
    // The worker gets the connection string and not db, because a Qt SQL connection may be used
    // only in the thread that opened it.
    m_szal = new TstatisztikaszamolSzal(DataModule1->ConnectionString(), p, m_parancsIdo);
    m_szal->start();

    QList<qint64> agazatok;
    // A failure here costs just the progress steps: the list stays empty and the worker, already
    // started, goes on.
    vedett(this, [&] { agazatok = service().HaladasAgazatok(p.ev); });
    // At least 1, since a QProgressBar with both limits 0 shows a busy animation instead of a
    // value.
    ProgressBar1->setMaximum(std::max<int>(int(agazatok.size()), 1));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    lbAgazat->show();
    qint64 utolso = 0;

    // Polling: the window keeps painting and answering while the worker counts.
    QEventLoop varakozas;
    QTimer ora;
    ora.setInterval(LekerdezesiIdo);
    connect(&ora, &QTimer::timeout, &varakozas, [&] {
        // Asked before the progress row is read, so the tick that finds the worker finished ends
        // the loop without another query.
        if (m_szal->Kesz()) {
            varakozas.quit();
            return;
        }
        IktStatHaladas h;
        try {
            h = service().Haladas();
        } catch (const DatasetError &) {
            // The worker's transaction may hold the row a moment: the next poll reads it.
            return;
        }
        ++m_lekerdezesek;
        if (h.agazatID > 0) {
            Waiting(h.agNev + IktStatSzoveg::AgazatKeszul);
            lbAgazat->setText(h.agNev);
        }
        // The bar moves when the reported branch changes to another one of the list; utolso keeps
        // repeated reports from counting twice. With branches 4, 7 and 9 the reports 4, 4, 7 give
        // 2 of 3. A branch that comes and goes between two polls is not counted.
        for (qint64 id : agazatok)
            if (id == h.agazatID && id != utolso && id > 0) {
                utolso = id;
                ProgressBar1->setValue(ProgressBar1->value() + 1);
            }
        // A full bar starts over: with three branches the third step sets 3, and this line turns
        // it to 0 at once.
        if (ProgressBar1->value() >= ProgressBar1->maximum())
            ProgressBar1->setValue(0);
    });
    ora.start();
    // A worker that is already finished needs no waiting, so the loop is not entered.
    if (!m_szal->Kesz())
        varakozas.exec();
    ora.stop();
    // The thread has to be over before its texts and result are read and the object is deleted
    // below.
    m_szal->wait();

    const QStringList szovegek = m_szal->Szovegek();
    const int eredmeny = m_szal->Eredmeny();
    delete m_szal;
    // The destructor waits for and deletes an m_szal that is still set, so the pointer is cleared
    // together with the delete.
    m_szal = nullptr;
    // Reached whether or not the worker reported errors, so a failed count does not keep the lock.
    vedett(this, [&] { IktStatFutasZar::Elengedes(db, kulcs); });
    QApplication::restoreOverrideCursor();

    if (!szovegek.isEmpty()) {
        // The worker's errors are shown here, in the window's thread, one message for each text;
        // the wait window is taken down before the first of them.
        StopWaiting();
        for (const QString &s : szovegek)
            ShowErrorMessage(s);
        if (eredmeny != 0)
            ShowErrorMessage(IktStatSzoveg::HibasMuvelet.arg(eredmeny));
    }
    ProgressBar1->hide();
    lbAgazat->hide();
    // After error messages the wait window has already been ended, so the text is set only if one
    // is still up.
    if (frmWait)
        Waiting(IktStatSzoveg::Beolvasas);
    // The tables are read again after a run with errors too, so the pages show what is in the
    // database now.
    vedett(this, [this] { tablakMegnyitasa(); });
    // The data-sheet button stays off after a run until lapra shows the query page again.
    btnAdatlapok->setEnabled(false);
    ActAdatlapok->setEnabled(false);
    ActStatisztika->setEnabled(true);
    btnStatisztika->setEnabled(true);
    cimKeszites();
    StopWaiting();
    ShowInformationMessage(IktStatSzoveg::Kesz);
    ActTovabb->setEnabled(true);
    activateWindow();
    fokusz();
}

void TfrmIktStatisztika::FormCloseQuery(QObject *Sender, bool &CanClose)
{
    // The worker must end before the window goes.
    if (Fut()) {
        // The local event loop in futas lets a close request in while the worker and that loop are
        // still in use, so it is refused; the user can close the window after the run.
        CanClose = false;
        return;
    }
    TfrmDBBase::FormCloseQuery(Sender, CanClose);
}

void TfrmIktStatisztika::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmDBBase::SerializeRegIniFile(riName, bRead);
    if (bRead) {
        const QString mappa = riName.readString(BeallitasSzakasz, CsvPath);
        // Without a stored folder the box starts with the program's folder, so the save dialogs
        // have a place to open in.
        estatcsvpath->setText(mappa.isEmpty() ? MainProgramFolder() : mappa);
        m_beallitottIdo = riName.readInteger(BeallitasSzakasz, ParancsIdoNev, 3000);
        // The stored number goes through ParancsIdo, and its answer is what futas gives the
        // worker. If that call fails, m_parancsIdo keeps its former value.
        vedett(this, [this] { m_parancsIdo = service().ParancsIdo(m_beallitottIdo); });
    } else {
        // Just the CSV folder is written back here; COMMANDTIMEOUT is read above but not stored by
        // this window.
        riName.writeString(BeallitasSzakasz, CsvPath, estatcsvpath->text());
    }
}

// Returns the window, or nullptr when there is no book or the database fails; the message has been
// shown by then, but the caller must still test for null.
TfrmIktStatisztika *ShowIktStatisztikaFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    // Not openRegister: a new window may be refused (no book) before and after it is made.
    if (bOneFrm) {
        if (auto *nyitott = FindMDIChild<TfrmIktStatisztika>()) {
            nyitott->BringToFront();
            return nyitott;
        }
    }
    // No book for the preset year: the message before any frame is made.
    const int ev = IktStatisztikaService::Alapertelmezes(TfrmIktStatisztika::MaiNap ? TfrmIktStatisztika::MaiNap()
                                                                                    : QDate::currentDate())
                       .first;
    try {
        if (IktStatisztikaService(DataModule1->adbOmnira()).Konyvek(ev).isEmpty()) {
            ShowErrorMessage(IktStatSzoveg::NincsKonyv);
            return nullptr;
        }
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
        return nullptr;
    }
    auto *form = CreateForm<TfrmIktStatisztika>(pOwner, nUser, 0, FormStyleMDIChild);
    // Reading the years or books inside the window can fail although the check above passed. The
    // form is freed before Show, so the user sees the message and no half-filled window.
    if (form->NincsKonyv()) {
        form->Free();
        return nullptr;
    }
    form->Show();
    return form;
}
