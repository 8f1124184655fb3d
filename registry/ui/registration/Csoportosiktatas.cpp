/*
 * Drives a paged dialog that registers documents in groups: templates, target main numbers,
 * clients and parameters are chosen page by page, and the last page runs the registration. Tovabb
 * and Vissza pick the next page, and lapra with lapBeallit sets it up; mode 1 starts a page
 * earlier than the other modes and skips LapUgyiratok. Four lists share the Lista helpers, where a
 * change starts a timer and szur rebuilds the query. FormCreate has the service create its tables
 * before the lists open, and FormDestroy closes the lists before they are dropped. The run takes a
 * snapshot from Beallitas to the registered CsoportosFuttato; AblakFuttato passes it to
 * CsoportosFuttatasService.
 */
#include "registry/ui/registration/Csoportosiktatas.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/Wait.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "common/ui/lists/ListPane.h"
#include "common/ui/lists/ListRoutines.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatasetModel.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/model/base/IktFunc.h"
#include "registry/model/registration/CsoportosFuttatasService.h"
#include "registry/ui/registration/CsoportosImport.h"
#include "registry/ui/registration/FoszamosIktatas.h"
#include "registry/ui/registration/GyujtoszamosIktatas.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/ui/registers/UgyfelIkt.h"
#include "ui_Csoportosiktatas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int JogCsoportos = 11050;
// FormCreate checks this right; without it the book, band and unit queries get Jog11047 = 1.
constexpr int JogMindenEgyseg = 11047;

// The header text of a page and the state its two buttons get on entry. Lapok is indexed with the
// page number, so its entries must stay in the order of the tabs.
struct LapLeiras {
    const char *prompt;
    bool vissza;
    bool tovabb;
};

// The prompt and the buttons of each page (page 1's "Vissza" and page 0's and 6's "Tovább"
// follow their own rules).
const LapLeiras Lapok[TfrmCsoportosiktatas::LapokSzama] = {
    {"Állítsa be melyik főszám sablont szeretné használni !", false, false},
    {"Állítsa be melyik Alszám sablont szeretné használni !", true, true},
    {"Állítsa be melyik Ügyiratokhoz szeretne iktatni !", true, true},
    {"Külső rendszerből töltse be az ügyfeleket és párosítsa a rendszerben lévő Ügyfelekkel  !", true, true},
    {"Állítsa be azokat az ügyfeleket akiknek történik az iktatás !", true, true},
    {"Állítsa be az iktatás paramétereit !", true, true},
    {"Nézze át a beállításokat és ha rendben találja akkor nyomja meg a tovább gombot !", true, false},
    {"Az Kötegelt iktatás elindítása !", false, false},
};

// Boolean cells as a 14 by 14 check box with a tick; main templates of another year in red;
// the client list's position 0 shown as 0.
class CsoportosDelegate : public QStyledItemDelegate {
public:
    // An empty piros means that no row is drawn in red. The grid is both the parent and the source
    // of the column's field.
    CsoportosDelegate(DBGrid *grid, std::function<bool(int row)> piros)
        : QStyledItemDelegate(grid),
          m_grid(grid),
          m_piros(std::move(piros))
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        if (m_piros && m_piros(index.row())) {
            // A selected row is painted in the highlight colours, so the red has to go there; on
            // other rows the text colour is enough.
            if (cell.state & QStyle::State_Selected) {
                cell.palette.setColor(QPalette::Highlight, Qt::red);
                cell.palette.setColor(QPalette::HighlightedText, QColor(0x00, 0xFF, 0x7F));
            } else {
                cell.palette.setColor(QPalette::Text, Qt::red);
            }
        }
        // The field tells the kind of the column; what is not Boolean is drawn the usual way, with
        // the red already set in the palette.
        const Field *f = m_grid->columnField(index.column());
        if (!f || f->kind() != FieldKind::Boolean) {
            QStyledItemDelegate::paint(painter, cell, index);
            return;
        }
        // With the text removed the style draws only the background and the selection, and the box
        // is painted over them.
        cell.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &cell, painter);
        const QPoint c = option.rect.center();
        // Centred on the cell: for a centre at (50, 10) the box starts at (43, 3), and the tick
        // runs from (47, 10) over (49, 13) to (53, 7).
        const QRect keret(c.x() - 7, c.y() - 7, 14, 14);
        painter->save();
        painter->setPen(QPen(Qt::black, 1));
        painter->setBrush(Qt::white);
        painter->drawRect(keret);
        // Reads the value by row number, so painting does not move the dataset's current record.
        if (f->valueAt(index.row()).toInt() != 0) {
            painter->setPen(QPen(Qt::black, 2));
            painter->drawLine(c.x() - 3, c.y(), c.x() - 1, c.y() + 3);
            painter->drawLine(c.x() - 1, c.y() + 3, c.x() + 3, c.y() - 3);
        }
        painter->restore();
    }

private:
    DBGrid *m_grid;
    std::function<bool(int)> m_piros;
};

// Adds a visible field and returns it so that calls can be chained. The origin is the column's SQL
// name: with an empty one szuroEpit makes only a read-only cell and rendez ignores clicks on the
// header.
Field &mezo(Dataset *ds, const char *name, FieldKind kind, const QString &label, const QString &origin)
{
    return ds->addField(QString::fromLatin1(name), kind).setDisplayLabel(label).setOrigin(origin);
}

// For fields that the code or a detail box needs without showing a column.
void rejtett(Dataset *ds, const char *name, FieldKind kind)
{
    ds->addField(QString::fromLatin1(name), kind).setVisible(false);
}

// Reads a field of the current record without any precondition. A missing, closed or empty dataset
// or an unknown field gives an invalid value, which the callers turn into 0 or an empty text.
QVariant ertek(Dataset *ds, const char *name)
{
    if (!ds || !ds->isActive() || ds->isEmpty())
        return {};
    const Field *f = ds->findField(QString::fromLatin1(name));
    return f ? f->value() : QVariant();
}

} // namespace

// Builds the pages, actions and lists but opens no query; that waits for FormCreate, which sets
// the parameters first.
TfrmCsoportosiktatas::TfrmCsoportosiktatas(QObject *AOwner, int nUser, qint64 iktFoszamID, int mod, int ev,
                                           qint64 iktatoKonyvID)
    : TfrmDBBase(AOwner, nUser, 0, 1),
      m_iktFoszamID(iktFoszamID),
      m_mod(mod),
      m_ev(ev),
      m_iktatoKonyvID(iktatoKonyvID)
{
    setObjectName(QStringLiteral("frmCsoportosiktatas"));
    SetTag(JogCsoportos);
    Ui::TfrmCsoportosiktatas::setupUi(this);
    setWindowTitle(CsoportosSzoveg::Cim);
    // Without a tab bar the user changes pages only through the buttons, so the rules in Tovabb
    // and Vissza hold.
    pgcLapok->tabBar()->hide();
    for (QProgressBar *pb : {pbFoszam, pbFutas}) {
        QPalette p = pb->palette();
        p.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
        pb->setPalette(p);
    }
    Import = new CsoportosImport(plImport);
    Import->setObjectName(QStringLiteral("CsoportosImport"));
    plImport->layout()->addWidget(Import);
    // These two hooks are tested for emptiness where they are called. The first one reaches into
    // the page's service, so it may be called only after FormCreate has run Import->beallit.
    ImportKijelolt = [this] { return Import->service().kijeloltek(); };
    ImportTovabb = [this] { return Import->TovabbMehet(); };
    // The import page writes to the table behind the client list, so that list is re-queried.
    connect(Import, &CsoportosImport::ugyfelekValtoztak, this, [this] { szur(m_lUgyfelek); });
    connect(Import, &CsoportosImport::hiba, this, [this](const QString &uzenet) { ShowErrorMessage(uzenet); });

    // --- the actions ---
    ActionList1->addActions(
        {ActTovabb, ActVissza, ActBezar, ActSugo, ActMindet, ActEgyiksem, ActKijeloles, ActTermeszetes, ActJogi});
    connect(ActTovabb, &QAction::triggered, this, [this] { Tovabb(); });
    connect(ActVissza, &QAction::triggered, this, [this] { Vissza(); });
    connect(ActBezar, &QAction::triggered, this, [this] { FinishDialog(IDCANCEL); });
    connect(ActMindet, &QAction::triggered, this, [this] { Mindet(); });
    connect(ActEgyiksem, &QAction::triggered, this, [this] { Egyiksem(); });
    connect(ActKijeloles, &QAction::triggered, this, [this] { UgyfelValt(); });
    connect(ActTermeszetes, &QAction::triggered, this, [this] { UgyfelPicker(false); });
    connect(ActJogi, &QAction::triggered, this, [this] { UgyfelPicker(true); });
    btnTovabb->setDefaultAction(ActTovabb);
    btnVissza->setDefaultAction(ActVissza);
    btnBezar->setDefaultAction(ActBezar);
    // No help reader: "- F1" stays hidden.
    btnSugo->setDefaultAction(ActSugo);
    btnSugo->hide();
    btnMindet->setDefaultAction(ActMindet);
    btnEgyiksem->setDefaultAction(ActEgyiksem);
    popupUgyfel = new QMenu(this);
    popupUgyfel->setObjectName(QStringLiteral("popupUgyfel"));
    popupUgyfel->addActions({ActTermeszetes, ActJogi});
    btnUgyfelMenu->setMenu(popupUgyfel);
    btnUgyfelMenu->setPopupMode(QToolButton::InstantPopup);
    dbgUgyfelek->setContextMenuPolicy(Qt::ActionsContextMenu);
    dbgUgyfelek->addAction(ActKijeloles);

    // --- the lists ---
    m_service = std::make_unique<CsoportosiktatasService>(TDataModule1::programConnection());
    const auto lista = [this](const char *name, const QString &sql) { return OldalLista(this, name, sql); };
    // The SQL texts of all the lists come from the service, which is why it is made before them.
    CsoportosiktatasService &s = *m_service;
    quFoszamsablon = lista("quFoszamsablon", s.FoszamSablonSql());
    // szur uses the first key field to find the current row again after a re-query.
    quFoszamsablon->setKeyFields({QStringLiteral("IktSablonFoszamID")});
    mezo(quFoszamsablon, "IktSablonFoszamNev", FieldKind::String, QStringLiteral("Sablon neve"),
         QStringLiteral("S.IktSablonFoszamNev"))
        .setDisplayWidth(30);
    mezo(quFoszamsablon, "IFTargy", FieldKind::String, QStringLiteral("Tárgy"), QStringLiteral("S.IFTargy"))
        .setDisplayWidth(40);
    // Among these, IFUgyTipus goes to the import page and IrattariJelEv decides whether a template
    // can be used.
    for (const char *n : {"IktSablonFoszamID", "IFUgyTipus", "IFIrattariJel", "IFSzervEgysegID", "IFUgyiratHelye",
                          "IFEloado", "IFEljarastInditotta", "IFEljarasJellege", "IrattariJelEv"})
        rejtett(quFoszamsablon, n, FieldKind::Integer);
    for (const char *n : {"UgytipusNev", "IrattariJelNev", "SzervEgysegNev", "UgyiratHelyeNev", "EloadoNev",
                          "EljarastInditottaNev", "EljarasJellegeNev"})
        rejtett(quFoszamsablon, n, FieldKind::String);

    quAlszamsablon = lista("quAlszamsablon", s.AlszamSablonSql());
    quAlszamsablon->setKeyFields({QStringLiteral("IktSablonAlszamID")});
    mezo(quAlszamsablon, "IktSablonAlszamNev", FieldKind::String, QStringLiteral("Sablon neve"),
         QStringLiteral("S.IktSablonAlszamNev"))
        .setDisplayWidth(30);
    mezo(quAlszamsablon, "IATargy", FieldKind::String, QStringLiteral("Tárgy"), QStringLiteral("S.IATargy"))
        .setDisplayWidth(40);
    rejtett(quAlszamsablon, "IktSablonAlszamID", FieldKind::Integer);
    rejtett(quAlszamsablon, "IAElintIdo", FieldKind::Integer);

    // The text for a marked row, then the one for an unmarked row; szuroEpit splits it at the
    // semicolon for the filter's choices.
    const QString jelolve = QStringLiteral("Jelölve;Nincs jelölve");
    qufoszammegjelen = lista("qufoszammegjelen", s.Foszamok().listaSql());
    qufoszammegjelen->setKeyFields({QStringLiteral("IktFoszamID")});
    mezo(qufoszammegjelen, "sorszam", FieldKind::Integer, QStringLiteral("Sorszám"), QStringLiteral("A.sorszam"))
        .setDisplayWidth(6);
    mezo(qufoszammegjelen, "kijelol", FieldKind::Boolean, QStringLiteral("Kijelöl"), QStringLiteral("A.kijelol"))
        .setDisplayValues(jelolve)
        .setDisplayWidth(8);
    mezo(qufoszammegjelen, "IFFoszam", FieldKind::Integer, QStringLiteral("Főszám"), QStringLiteral("F.IFFoszam"))
        .setDisplayWidth(8);
    mezo(qufoszammegjelen, "UgyfelNev", FieldKind::String, QStringLiteral("Ügyfél"), QStringLiteral("C.NevTeljesCim"))
        .setDisplayWidth(30);
    mezo(qufoszammegjelen, "IFTargy", FieldKind::String, QStringLiteral("Tárgy"), QStringLiteral("F.IFTargy"))
        .setDisplayWidth(30);
    rejtett(qufoszammegjelen, "IktFoszamID", FieldKind::Integer);

    quUgyfelek = lista("quUgyfelek", s.Ugyfelek().listaSql());
    quUgyfelek->setKeyFields({QStringLiteral("KozosID")});
    mezo(quUgyfelek, "sorszam", FieldKind::Integer, QStringLiteral("Sorszám"), QStringLiteral("A.sorszam"))
        .setDisplayWidth(6);
    mezo(quUgyfelek, "kijelol", FieldKind::Boolean, QStringLiteral("Kijelölés"), QStringLiteral("A.kijelol"))
        .setDisplayValues(jelolve)
        .setDisplayWidth(8);
    mezo(quUgyfelek, "Neve", FieldKind::String, QStringLiteral("Ügyfelek neve"), QStringLiteral("C.Nev"))
        .setDisplayWidth(30);
    // The empty origin means that this column can be neither filtered nor sorted.
    mezo(quUgyfelek, "NevTeljesCim", FieldKind::String, QStringLiteral("Ügyfelek címe"), QString())
        .setDisplayWidth(40);
    rejtett(quUgyfelek, "KozosID", FieldKind::Integer);

    quIktatoKonyv = lista("quIktatoKonyv", s.IktatoKonyvSql());
    quSavok = lista("quSavok", s.SavokSql());
    quSzervEgyseg = lista("quSzervEgyseg", s.SzervEgysegSql());
    quIrattariJel = lista("quIrattariJel", s.IrattariJelSql());

    // listaKeszit stores the dataset's SQL as the unfiltered query, so it has to follow the
    // creation of the lists. The last argument asks for a button that clears the filters; the main
    // number list goes without it.
    listaKeszit(m_lFoszamSablon, quFoszamsablon, dbgFoszamsablon, plFoszamSablonSzures, lbFoszamSablonSzukites, true);
    listaKeszit(m_lAlszamSablon, quAlszamsablon, dbgAlszamsablon, plAlszamSablonSzures, lbAlszamSablonSzukites, true);
    listaKeszit(m_lFoszam, qufoszammegjelen, dbgFoszam, plFoszamSzures, lbFoszamSzukites, false);
    listaKeszit(m_lUgyfelek, quUgyfelek, dbgUgyfelek, plUgyfelekSzures, lbUgyfelekSzukites, true);
    // Only the main templates have the rule for red rows; the two lists with check boxes get an
    // empty one.
    dbgFoszamsablon->setItemDelegate(
        new CsoportosDelegate(dbgFoszamsablon, [this](int row) { return FoszamSablonMasEvu(row); }));
    for (DBGrid *g : {dbgFoszam, dbgUgyfelek})
        g->setItemDelegate(new CsoportosDelegate(g, {}));

    // The read-only detail tabs.
    const auto kot = [](DBEdit *e, Dataset *ds, const char *field) {
        // The data source is a child of its edit and is deleted together with it.
        e->setDataSource(new DataSource(ds, e));
        e->setDataField(QString::fromLatin1(field));
        e->setReadOnly(true);
    };
    kot(DBEFSNev, quFoszamsablon, "IktSablonFoszamNev");
    kot(DBEFSTargy, quFoszamsablon, "IFTargy");
    kot(DBEFSIrattariJel, quFoszamsablon, "IrattariJelNev");
    kot(DBEFSEloado, quFoszamsablon, "EloadoNev");
    kot(DBEFSUgytipus, quFoszamsablon, "UgytipusNev");
    kot(DBEFSEljarastInditotta, quFoszamsablon, "EljarastInditottaNev");
    kot(DBEFSSzervEgyseg, quFoszamsablon, "SzervEgysegNev");
    kot(DBEFSUgyiratHelye, quFoszamsablon, "UgyiratHelyeNev");
    kot(DBEFSEljarasJellege, quFoszamsablon, "EljarasJellegeNev");
    kot(DBEASNev, quAlszamsablon, "IktSablonAlszamNev");
    kot(DBEASTargy, quAlszamsablon, "IATargy");
    kot(DBEASElintIdo, quAlszamsablon, "ElintIdoNev");
    kot(DBEASHataridoOka, quAlszamsablon, "HataridoOkaNev");
    kot(DBEASUgyiratJellege, quAlszamsablon, "UgyiratJellegeNev");
    kot(DBEASBekuldo, quAlszamsablon, "BekuldoNev");
    kot(DBEASCimzett, quAlszamsablon, "CimzettNev");
    kot(DBEASHivatkozasiSzam, quAlszamsablon, "IAHivatkozasiSzam");
    kot(DBEASEloado, quAlszamsablon, "EloadoNev");
    kot(DBEASEljarasJellege, quAlszamsablon, "EljarasJellegeNev");
    kot(DBEASHatarozatTipusa, quAlszamsablon, "HatarozatTipusaNev");
    kot(DBEASHatFormaja, quAlszamsablon, "HatFormajaNev");
    kot(DBEASHatHozoSzerv, quAlszamsablon, "HatHozoSzervNev");
    kot(DBEASHatTartalma, quAlszamsablon, "HatTartalmaNev");
    kot(DBEASRegTevekenyseg, quAlszamsablon, "RegTevekenysegNev");
    kot(DBEFFoszam, qufoszammegjelen, "IFFoszam");
    kot(DBEFUgyfel, qufoszammegjelen, "UgyfelNev");
    kot(DBEFTargy, qufoszammegjelen, "IFTargy");
    kot(DBEFEloado, qufoszammegjelen, "EloadoNev");
    kot(DBEFEljarastInditotta, qufoszammegjelen, "EljarastInditottaNev");
    kot(DBEFUgyiratHelye, qufoszammegjelen, "UgyiratHelyeNev");
    kot(DBEFIrattariJel, qufoszammegjelen, "IrattariJelNev");
    kot(DBEFUgytipus, qufoszammegjelen, "UgytipusNev");
    kot(DBEFEljarasJellege, qufoszammegjelen, "EljarasJellegeNev");

    // Toggling by double click, Enter and Space.
    for (DBGrid *g : {dbgUgyfelek, dbgFoszam}) {
        g->installEventFilter(this);
        connect(g, &QAbstractItemView::doubleClicked, this, [this, g] { g == dbgUgyfelek ? UgyfelValt() : FoszamValt(); });
    }
    // Whether "Tovább" is allowed depends on the template under the cursor, so each move checks it
    // again.
    quFoszamsablon->afterScroll = [this](Dataset &) { foszamSablonTovabb(); };
    // The date matters only for a settled case: Beallitas leaves it empty while the box is not
    // checked.
    connect(cbElintezve, &QCheckBox::toggled, this, [this](bool on) {
        dtpElintezes->setVisible(on);
        lbElintezesDatuma->setVisible(on);
    });
    dtpElintezes->setVisible(false);
    lbElintezesDatuma->setVisible(false);
    connect(cbSavok, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Keeps quSavok on the band chosen in the box. Beallitas later reads the book from the
        // dataset's current record and the band's ID from the box, so the two must agree.
        if (i >= 0 && quSavok->isActive())
            quSavok->locate(QStringLiteral("SavID"), cbSavok->itemData(i));
        edIktatoKonyv->setText(ertek(quSavok, "IKNev").toString());
    });
    connect(cbSzervEgyseg, &QComboBox::currentIndexChanged, this, [this] {
        // The unit is one of the conditions of "Tovább" on the summary page; on the other pages
        // the check can wait until the summary is entered.
        if (Lap() == LapOsszegzes)
            osszegzes();
    });
}

// Adds three program settings to what the base class handles. They are only read here, so a
// writing call ends after the base class.
void TfrmCsoportosiktatas::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmDBBase::SerializeRegIniFile(riName, bRead);
    if (!bRead)
        return;
    m_egyIktatoKonyvLatszodik =
        riName.readBool(ProgramSettingsSection, QStringLiteral("EgyIktatoKonyvLatszodik"), false);
    m_ujFoszamUjalszam = riName.readBool(ProgramSettingsSection, QStringLiteral("UjFoszamUjalszam"), false);
    // The stored place counts only while its own switch is on; otherwise the value is 0.
    m_ujalszamUgyiratHelye =
        riName.readBool(ProgramSettingsSection, QStringLiteral("UjalszamUgyiratHelyeChecked"), false)
        ? riName.readInteger(ProgramSettingsSection, QStringLiteral("UjalszamUgyiratHelyeKey"), 0)
        : 0;
}

// Prepares the dialog in a fixed order: rights and parameters, the service's tables, the lists,
// the combo boxes, and last the first page, whose button state depends on the opened lists.
void TfrmCsoportosiktatas::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    ShowWaitFrm(this, QStringLiteral("Inicializálás..."), QStringLiteral("MS Sans Serif"));
    const WaitingScope varakozasVege;
    OpenRegIniFile(true);

    const QDate iktatasDatuma = tavrinContext().GetIktatasDatuma();
    // The year of the registration date is kept apart from m_ev: it is compared with the
    // templates' IrattariJelEv and picks the captions, while m_ev is a parameter of the queries.
    m_iktatasEve = iktatasDatuma.year();
    dtpElintezes->setDate(iktatasDatuma);
    cbUjFoszamUjalszam->setChecked(m_ujFoszamUjalszam);

    Waiting(QStringLiteral("Felhasználói jogok  ...."));
    // Without a data module to ask, the user counts as restricted.
    m_korlatozott = !(DataModule1 && DataModule1->IsActiveFunction(UserID(), JogMindenEgyseg));
    for (Dataset *ds : {quIktatoKonyv, quSavok, quSzervEgyseg}) {
        ds->setParam(QStringLiteral("UserID"), UserID());
        ds->setParam(QStringLiteral("Jog11047"), m_korlatozott ? 1 : 0);
    }

    Waiting(QStringLiteral("Ügyfelek beállítása ... "));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Runs before the first szur below, as its counterpart Torol runs after the lists are
        // closed.
        m_service->Letrehoz(m_iktatoKonyvID, m_ev);
    } catch (...) {
        // Override cursors are stacked in Qt, so the wait cursor would stay if this path did not
        // restore it before passing the exception on.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // Wraps the same table that the client list shows, so what the import page changes in it
    // appears there. The member owns it, because the import page keeps only a raw pointer.
    m_importUgyfelek = std::make_shared<CsoportosUgyfelTabla>(TDataModule1::programConnection(),
                                                              m_service->Ugyfelek().nev);
    Import->beallit(TDataModule1::adbOmniraName, UserID(), m_mod, m_importUgyfelek.get());
    // Kept in a member for the same reason: the import page stores the pointer for its column
    // chooser.
    m_importBeallitas = std::make_unique<SettingsKey>(SettingsKey::program(Application_Titles));
    Import->setBeallitasok(m_importBeallitas.get(), GetRegSectionName());
    // These parameters must be set before szur opens the main number list further down.
    qufoszammegjelen->setParam(QStringLiteral("Ev"), m_ev);
    qufoszammegjelen->setParam(QStringLiteral("IktatoKonyvID"), m_iktatoKonyvID);
    // The first szur call on a list opens its dataset and builds its filter row.
    szur(m_lUgyfelek);

    Waiting(QStringLiteral("Főszám sablon megnyitása ... "));
    szur(m_lFoszamSablon);
    Waiting(QStringLiteral("Alszám sablon megnyitása ... "));
    szur(m_lAlszamSablon);
    Waiting(QStringLiteral("Iktatott könyv .."));
    quIktatoKonyv->setParam(QStringLiteral("Ev"), m_ev);
    quIktatoKonyv->setParam(QStringLiteral("IktatoKonyvID"), m_iktatoKonyvID);
    quIktatoKonyv->open();
    szur(m_lFoszam);
    Waiting(QStringLiteral("Szervezeti egységek leválogatása ..."));
    quSzervEgyseg->open();
    cbSzervEgyseg->clear();
    // Each item carries the unit's ID as its data; szervEgysegBeallit finds the item by it and
    // Beallitas reads it back.
    for (quSzervEgyseg->first(); !quSzervEgyseg->eof(); quSzervEgyseg->next())
        cbSzervEgyseg->addItem(ertek(quSzervEgyseg, "SzervNev").toString(), ertek(quSzervEgyseg, "SzervID"));
    Waiting(QStringLiteral("Sávok leválogatása .."));
    quSavok->setParam(QStringLiteral("Ev"), m_ev);
    const bool egyKonyv = m_egyIktatoKonyvLatszodik;
    // When only one book is shown, the bands are limited to the book in quIktatoKonyv, which is
    // therefore opened earlier. Otherwise both parameters are 0.
    quSavok->setParam(QStringLiteral("IktKonyvID"), egyKonyv ? ertek(quIktatoKonyv, "IktatoKonyvID").toLongLong() : 0);
    quSavok->setParam(QStringLiteral("KellIktKonyvID"), egyKonyv ? 1 : 0);
    quSavok->open();
    {
        // Adding the first item changes the current index, and the handler would then call locate
        // on quSavok in the middle of this loop.
        const QSignalBlocker tiltas(cbSavok);
        cbSavok->clear();
        for (quSavok->first(); !quSavok->eof(); quSavok->next())
            cbSavok->addItem(ertek(quSavok, "SavNev").toString(), ertek(quSavok, "SavID"));
        // Puts the dataset back on the first band, so that it agrees with index 0 of the box.
        quSavok->first();
        cbSavok->setCurrentIndex(cbSavok->count() > 0 ? 0 : -1);
    }
    // The handler that fills this edit was blocked above, so the first band's book is written
    // here.
    edIktatoKonyv->setText(ertek(quSavok, "IKNev").toString());
    quIrattariJel->setParam(QStringLiteral("Ev"), m_ev);
    quIrattariJel->open();

    // Mode 1 begins with the main number template; the other modes begin with the sub-number
    // template and hide the template's name and the book and band panel.
    const bool elso = m_mod == 1;
    lbOFoszamSablon->setVisible(elso);
    lbOFoszamSablonNev->setVisible(elso);
    plKonyvSav->setVisible(elso);
    pgcLapok->setCurrentIndex(elso ? LapFoszamSablon : LapAlszamSablon);
    lapBeallit();

    // Needs quSavok on its first band and the unit box filled, so it comes after both.
    szervEgysegBeallit();

    const auto felirat = [this](QLabel *label, const char *mezo) {
        const QString szoveg = GetAdatlapSorMegnevezes(TDataModule1::programConnection(), QString::fromLatin1(mezo),
                                                       m_iktatasEve);
        // Without a configured caption for that year the label keeps its designed text.
        if (!szoveg.isEmpty())
            label->setText(szoveg);
    };
    felirat(lbASHatTartalma, "IAHatTartalma");
    felirat(lbASHatHozoSzerv, "IAHatHozoSzerv");
    felirat(lbFSEljarasJellege, "EljarasJellege");
    felirat(lbASEljarasJellege, "EljarasJellege");
}

// Chooses the unit of the band, or the book's when the band has none: with 0 at the band and 12 at
// the book, 12 is selected. A unit missing from the box gives index -1, so nothing is selected and
// the summary counts it as 0.
void TfrmCsoportosiktatas::szervEgysegBeallit()
{
    qint64 szerv = ertek(quSavok, "SzervEgysegID").toLongLong();
    if (szerv < 1)
        szerv = ertek(quIktatoKonyv, "SzervID").toLongLong();
    cbSzervEgyseg->setCurrentIndex(cbSzervEgyseg->findData(szerv));
}

void TfrmCsoportosiktatas::FormClose(QObject *Sender, TCloseAction &Action)
{
    TfrmDBBase::FormClose(Sender, Action);
}

// Undoes FormCreate in reverse dependency: the lists are closed before Torol, and the import list
// before eldob.
void TfrmCsoportosiktatas::FormDestroy(QObject *Sender)
{
    for (Dataset *ds : {quUgyfelek, qufoszammegjelen, quAlszamsablon, quFoszamsablon})
        if (ds)
            ds->close();
    if (m_service)
        m_service->Torol();
    if (Import && Import->quImport)
        Import->quImport->close();
    // m_importUgyfelek is set just before Import->beallit, so it tells that the import page has
    // been given a service to call.
    if (m_importUgyfelek)
        Import->service().eldob();
    TfrmDBBase::FormDestroy(Sender);
}

int TfrmCsoportosiktatas::Lap() const
{
    return pgcLapok->currentIndex();
}

// ---------------------------------------------------------------------------
// Pages

void TfrmCsoportosiktatas::Tovabb()
{
    // The action's state is the page's permission; testing it here makes a direct call obey the
    // same rule as the button.
    if (!ActTovabb->isEnabled())
        return;
    // The import page can hold the wizard back while its rows are not ready.
    if (Lap() == LapImport && ImportTovabb && !ImportTovabb())
        return;
    int lap = Lap() + 1;
    // Mode 1 has no existing main numbers to choose, so page 1 leads to page 3 instead of 2.
    if (m_mod == 1 && lap == LapUgyiratok)
        ++lap;
    if (lap >= LapokSzama)
        return;
    lapra(lap);
}

void TfrmCsoportosiktatas::Vissza()
{
    if (!ActVissza->isEnabled())
        return;
    int lap = Lap() - 1;
    // The same skip backwards: in mode 1 page 3 returns to page 1.
    if (m_mod == 1 && lap == LapUgyiratok)
        --lap;
    if (lap < 0)
        return;
    lapra(lap);
}

// Changes the page and sets it up. The two marking actions are hidden on leaving the client list,
// because lapBeallit does not touch their visibility on the pages after it; going back to the list
// shows them again.
void TfrmCsoportosiktatas::lapra(int lap)
{
    if (Lap() == LapUgyfelek) {
        ActMindet->setVisible(false);
        ActEgyiksem->setVisible(false);
    }
    pgcLapok->setCurrentIndex(lap);
    lapBeallit();
}

// Brings the title, the prompt and the buttons in line with the current page. It must run after
// every page change, as lapra and FormCreate do.
void TfrmCsoportosiktatas::lapBeallit()
{
    const int lap = Lap();
    const LapLeiras &l = Lapok[lap];
    // The pages count from 1 in the title, so index 2 of the eight pages reads "(3/8)".
    setWindowTitle(QStringLiteral("%1 (%2/%3)").arg(CsoportosSzoveg::Cim).arg(lap + 1).arg(int(LapokSzama)));
    lbFelso->setText(QString::fromUtf8(l.prompt));
    bool vissza = l.vissza;
    // In the other modes this is the first page, so there is nothing to go back to.
    if (lap == LapAlszamSablon)
        vissza = m_mod == 1;
    ActVissza->setEnabled(vissza);
    ActTovabb->setEnabled(l.tovabb);
    if (lap <= LapAlszamSablon) {
        ActMindet->setVisible(false);
        ActEgyiksem->setVisible(false);
    } else if (lap <= LapUgyfelek) {
        ActMindet->setVisible(true);
        ActEgyiksem->setVisible(true);
    }
    ActMindet->setEnabled(ActMindet->isVisible());
    ActEgyiksem->setEnabled(ActEgyiksem->isVisible());
    // These steps come last because the first page and the summary replace the "Tovább" state set
    // from the table above.
    switch (lap) {
    case LapFoszamSablon: foszamSablonTovabb(); break;
    case LapImport:
        // Passed on at every entry, since the user may have gone back and picked another template.
        // Outside mode 1 there is no main number template, so the value is empty.
        Import->setSablonUgytipus(m_mod == 1 ? ertek(quFoszamsablon, "IFUgyTipus") : QVariant());
        break;
    case LapOsszegzes: osszegzes(); break;
    // Starts from the event loop, after the page change has been completed, so that the question
    // does not open in the middle of it.
    case LapFolyamat: QTimer::singleShot(0, this, [this] { futtatas(); }); break;
    default: break;
    }
}

// Allows "Tovább" only for a template whose IrattariJelEv is the registration year: with a date in
// 2024 a template of 2023 blocks it, as does an empty list. The page test is needed because
// scrolling and szur call this on other pages too.
void TfrmCsoportosiktatas::foszamSablonTovabb()
{
    if (Lap() != LapFoszamSablon)
        return;
    const bool van = quFoszamsablon->isActive() && !quFoszamsablon->isEmpty();
    ActTovabb->setEnabled(van && ertek(quFoszamsablon, "IrattariJelEv").toInt() == m_iktatasEve);
}

// The same year rule for any row, used while painting. It reads by row number and leaves the
// current record alone; an empty year counts as 0 and so as another year.
bool TfrmCsoportosiktatas::FoszamSablonMasEvu(int row) const
{
    const Field *f = quFoszamsablon->findField(QStringLiteral("IrattariJelEv"));
    return f && f->valueAt(row).toInt() != m_iktatasEve;
}

// Fills the summary and decides whether the run may start. It is called on entering the page and
// on each change of the unit there, so the counts are asked from the service afresh.
void TfrmCsoportosiktatas::osszegzes()
{
    const int szemelyi = m_service->KijeloltUgyfelek(false);
    const int jogi = m_service->KijeloltUgyfelek(true);
    lbOFoszamSablonNev->setText(ertek(quFoszamsablon, "IktSablonFoszamNev").toString());
    lbOAlszamSablonNev->setText(ertek(quAlszamsablon, "IktSablonAlszamNev").toString());
    lbOSzemelyiDb->setText(CsoportosSzoveg::KijeloltDb(szemelyi));
    lbOJogiDb->setText(CsoportosSzoveg::KijeloltDb(jogi));
    const int import = ImportKijelolt ? ImportKijelolt() : 0;
    // No selected unit is passed on as 0.
    const qint64 szerv = cbSzervEgyseg->currentIndex() >= 0 ? cbSzervEgyseg->currentData().toLongLong() : 0;
    ActTovabb->setEnabled(CsoportosiktatasService::OsszegzesTovabb(
        m_mod, m_service->KijeloltCimViewban(), import, szerv, m_service->Kijelolt(m_service->Foszamok())));
}

// Collects the choices into one value for the run, so the runner does not read the controls. What
// does not belong to the mode stays neutral: the band, the main template and the new sub-number
// option count only in mode 1, the chosen main numbers only in the others.
CsoportosBeallitas TfrmCsoportosiktatas::Beallitas() const
{
    CsoportosBeallitas b;
    b.mod = m_mod;
    b.ev = m_ev;
    b.iktFoszamID = m_iktFoszamID;
    // In mode 1 the book follows from the band, read from the current record of quSavok; otherwise
    // it is the one given to the constructor.
    b.iktatoKonyvID = m_mod == 1 ? ertek(quSavok, "SavIktatoKonyv").toLongLong() : m_iktatoKonyvID;
    b.savID = m_mod == 1 && cbSavok->currentIndex() >= 0 ? cbSavok->currentData().toLongLong() : 0;
    b.szervEgysegID = cbSzervEgyseg->currentIndex() >= 0 ? cbSzervEgyseg->currentData().toLongLong() : 0;
    b.elintezve = cbElintezve->isChecked();
    b.elintezesDatuma = b.elintezve ? dtpElintezes->date() : QDate();
    b.ujFoszamUjalszam = m_mod == 1 && cbUjFoszamUjalszam->isChecked();
    // Comes from the program settings read at the start, not from a control of the dialog.
    b.ugyiratHelye = m_ujalszamUgyiratHelye;
    b.foszamSablonID = m_mod == 1 ? ertek(quFoszamsablon, "IktSablonFoszamID").toLongLong() : 0;
    b.alszamSablonID = ertek(quAlszamsablon, "IktSablonAlszamID").toLongLong();
    b.kozosIDk = m_service->KijeloltKulcsok(m_service->Ugyfelek());
    if (m_mod != 1)
        b.foszamIDk = m_service->KijeloltKulcsok(m_service->Foszamok());
    return b;
}

// Asks for confirmation, runs the registration and closes the dialog with its result. The call is
// delayed by a timer, so the page and m_futott are tested first: one dialog starts at most one
// run.
void TfrmCsoportosiktatas::futtatas()
{
    if (Lap() != LapFolyamat || m_futott)
        return;
    // Both directions are closed before the question, as there is no way back once the run has
    // begun.
    ActTovabb->setEnabled(false);
    ActVissza->setEnabled(false);
    if (ShowConfirmationMessage(CsoportosSzoveg::FutasKerdes) != IDYES) {
        FinishDialog(IDCANCEL);
        return;
    }
    m_futott = true;
    CsoportosFuttato *futtato = GetCsoportosFuttato();
    // A missing runner and a failed run both end in IDCANCEL. The runner defined below shows its
    // own error text, so no message is added here.
    if (!futtato || !futtato->Futtat(this, UserID(), Beallitas())) {
        FinishDialog(IDCANCEL);
        return;
    }
    ShowInformationMessage(CsoportosSzoveg::Kesz);
    FinishDialog(IDOK);
}

// ---------------------------------------------------------------------------
// Choosing

void TfrmCsoportosiktatas::UgyfelValt()
{
    valt(m_lUgyfelek, quUgyfelek, "KozosID");
}

void TfrmCsoportosiktatas::FoszamValt()
{
    valt(m_lFoszam, qufoszammegjelen, "IktFoszamID");
}

// Flips the mark of the current row in the service's table. The list is not re-queried at once:
// the timer restarts with each toggle, so several quick ones cost a single query. An empty list
// gives a null key and nothing happens.
void TfrmCsoportosiktatas::valt(Lista &l, Dataset *ds, const char *kulcsMezo)
{
    const QVariant kulcs = ertek(ds, kulcsMezo);
    if (kulcs.isNull())
        return;
    m_service->Valt(tabla(l), kulcs.toLongLong());
    l.timer->start();
}

// The list whose rows can be marked on this page, or null on pages without one.
TfrmCsoportosiktatas::Lista *TfrmCsoportosiktatas::lapLista()
{
    return Lap() == LapUgyfelek ? &m_lUgyfelek : Lap() == LapUgyiratok ? &m_lFoszam : nullptr;
}

// Tells the lists apart by address, and whatever is not the client list answers with the main
// number table. It must therefore be called only with those two lists, as lapLista and valt's
// callers ensure.
const CsoportosTabla &TfrmCsoportosiktatas::tabla(const Lista &l) const
{
    return &l == &m_lUgyfelek ? m_service->Ugyfelek() : m_service->Foszamok();
}

// Marks the rows of the page's list. The service gets the current filter condition and sort order,
// so the marking can follow what the user sees.
void TfrmCsoportosiktatas::Mindet()
{
    if (Lap() == LapImport) {
        Import->MindetKijelol();
        return;
    }
    Lista *l = lapLista();
    if (!l)
        return;
    const CsoportosTabla &t = tabla(*l);
    m_service->Mindet(t, l->filter.BuildFilterCondition(l->panel), rendTag(*l));
    // The main numbers get a separate numbering step after the marking.
    if (l == &m_lFoszam)
        m_service->Szamoz(t);
    szur(*l);
}

// The counterpart of Mindet under the same filter condition; clearing marks needs no sort order.
void TfrmCsoportosiktatas::Egyiksem()
{
    if (Lap() == LapImport) {
        Import->EgyiketSem();
        return;
    }
    Lista *l = lapLista();
    if (!l)
        return;
    const CsoportosTabla &t = tabla(*l);
    m_service->Egyiksem(t, l->filter.BuildFilterCondition(l->panel));
    szur(*l);
}

// Opens the picker for natural or legal persons. The picked key itself is not used: after an IDOK
// the service is asked for new persons and the list is re-queried.
void TfrmCsoportosiktatas::UgyfelPicker(bool jogi)
{
    int eredmeny = IDCANCEL;
    if (jogi) {
        QVariant id;
        eredmeny = JogiSzemelyValaszto ? JogiSzemelyValaszto(this, UserID(), id)
                                       : ShowJogiSzemelyekDlg(this, UserID(), id);
    } else {
        const qint64 kozos = ertek(quUgyfelek, "KozosID").toLongLong();
        // Only a positive key is offered as the starting choice, otherwise the picker opens
        // without one.
        QVariant id = kozos > 0 ? QVariant(kozos) : QVariant();
        eredmeny = UgyfelValaszto
            ? UgyfelValaszto(this, UserID(), id)
            : ShowUgyfelIktDlg(this, UserID(), QStringLiteral("UgyfelID"), id, 0, 0, true);
    }
    if (eredmeny != IDOK)
        return;
    m_service->UjSzemelyek();
    szur(m_lUgyfelek);
}

// Runs the waiting filters at once instead of after the 200 ms delay; a list whose timer is not
// running is left alone.
void TfrmCsoportosiktatas::SzuresMost()
{
    for (Lista *l : {&m_lFoszamSablon, &m_lAlszamSablon, &m_lFoszam, &m_lUgyfelek})
        if (l->timer->isActive()) {
            l->timer->stop();
            szur(*l);
        }
}

// ---------------------------------------------------------------------------
// Lists: filter row, sorting, hints

void TfrmCsoportosiktatas::listaKeszit(Lista &l, Dataset *ds, DBGrid *grid, QWidget *panel, QLabel *label, bool torlo)
{
    // Ties a dataset, its grid and its filter panel together for the helpers below. The lambdas
    // keep a reference to l, so l must live as long as the dialog, as its own members do.
    l.ds = ds;
    l.grid = grid;
    l.panel = panel;
    l.label = label;
    l.torlo = torlo;
    // Every later query is built from this text, so filters do not pile up on one another.
    l.filter.UnfilteredSQL = ds->sql();
    // The sort column counts from 1 and its sign gives the direction: 1 is the first column
    // ascending, -1 the same descending, 0 no sorting.
    l.filter.SortColumn = 1;
    l.filter.SortingEnabled = true;
    l.timer = new QTimer(this);
    l.timer->setSingleShot(true);
    // Each keystroke restarts the timer, so the query runs when the typing has paused for 200 ms.
    l.timer->setInterval(200);
    connect(l.timer, &QTimer::timeout, this, [this, &l] { szur(l); });
    grid->setDataSource(new DataSource(ds, grid));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setSectionsClickable(true);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, &l](int oszlop) { rendez(l, oszlop); });
}

// Builds one filter cell per visible column, above the grid. It does its work once, as existing
// cells end it, and it needs the grid's columns, so szur calls it right after opening the dataset.
void TfrmCsoportosiktatas::szuroEpit(Lista &l)
{
    if (!FilterCells(l.panel).isEmpty() || !l.grid->datasetModel())
        return;
    auto *sor = qobject_cast<QHBoxLayout *>(l.panel->layout());
    const int oszlopok = l.grid->datasetModel()->columnCount();
    for (int i = 0; i < oszlopok; ++i) {
        Field *f = l.grid->columnField(i);
        if (!f || l.grid->isColumnHidden(i))
            continue;
        // Label and control are the panel's own children: the filter routines find them there.
        auto *vl = new QVBoxLayout;
        vl->setSpacing(0);
        auto *felirat = new QLabel(l.panel);
        QWidget *vezerlo = nullptr;
        // The name is put together from the grid and the field, for example "fcdbgUgyfelekNeve",
        // so it stays unique in the dialog.
        const QString nev = QStringLiteral("fc") + l.grid->objectName() + f->fieldName();
        // A column that cannot be filtered still gets a cell, so that the following cells stay
        // above their columns.
        if (f->origin().isEmpty() || !f->isDataField()) {
            auto *e = new QLineEdit(l.panel);
            SetFilterCellReadOnly(e);
            vezerlo = e;
        } else if (f->kind() == FieldKind::Boolean) {
            auto *cb = new QComboBox(l.panel);
            const QStringList szovegek = f->displayValues().split(QLatin1Char(';'));
            // The blank entry comes first and stands for no filter, followed by the texts for true
            // and false, such as "Jelölve" and "Nincs jelölve".
            cb->addItems({QStringLiteral(" "), szovegek.value(0, QStringLiteral("Igen")),
                          szovegek.value(1, QStringLiteral("Nem"))});
            // The overload without an argument is picked on purpose; otherwise the new index would
            // be taken as the timer's interval.
            connect(cb, &QComboBox::currentIndexChanged, l.timer, qOverload<>(&QTimer::start));
            vezerlo = cb;
        } else {
            auto *e = new QLineEdit(l.panel);
            const bool szam = f->kind() == FieldKind::Integer || f->kind() == FieldKind::Float
                || f->kind() == FieldKind::Currency;
            // Number cells get no length limit, since a comparison sign may stand before the
            // digits, as the "<=>" in the label shows.
            if (!szam && f->size() > 0)
                e->setMaxLength(f->size());
            connect(e, &QLineEdit::textChanged, l.timer, qOverload<>(&QTimer::start));
            vezerlo = e;
        }
        vezerlo->setObjectName(nev);
        const bool szam = f->kind() == FieldKind::Integer || f->kind() == FieldKind::Float;
        const int szelesseg = l.grid->columnWidth(i);
        // The label and the control take the column's width at the time of building, so they line
        // up with the grid.
        felirat->setFixedWidth(szelesseg);
        vezerlo->setFixedWidth(szelesseg);
        SetLabelTextFit(felirat, szelesseg, f->displayLabel() + (szam ? QStringLiteral(" <=>") : QString()));
        vl->addWidget(felirat);
        vl->addWidget(vezerlo);
        AddFilterCell(l.panel, vezerlo, *f, felirat);
        sor->addLayout(vl);
    }
    if (l.torlo) {
        auto *torol = new QToolButton(l.panel);
        torol->setObjectName(QStringLiteral("btn") + l.grid->objectName() + QStringLiteral("Torol"));
        torol->setText(QStringLiteral("-"));
        torol->setFixedSize(15, 21);
        connect(torol, &QToolButton::clicked, this, [this, &l] {
            l.filter.ClearingFilters = true;
            ClearFilterControls(l.panel);
            l.filter.ClearingFilters = false;
            // Emptying the controls can start the timer through their change signals; szur stops
            // it first, so a single query follows.
            szur(l);
        });
        sor->addWidget(torol, 0, Qt::AlignBottom);
    }
    // Takes up the free space on the right, so the cells keep their widths.
    sor->addStretch(1);
}

// Builds the sort term from the signed column number: 3 means index 2 with " ASC", -3 the same
// index with " DESC". No sorting, or a column without a term, gives an empty text.
QString TfrmCsoportosiktatas::rendTag(Lista &l) const
{
    const int sort = l.filter.SortColumn;
    if (sort == 0)
        return {};
    const QString tag = GetOrderByTerm(l.grid, sort < 0 ? -sort - 1 : sort - 1);
    return tag.isEmpty() ? QString() : tag + (sort < 0 ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
}

// Re-queries a list with its current filters and sort order; filter changes, header clicks and
// toggles all end here. The current row's key is remembered first and looked up again in the new
// result, so the user keeps the place while the row still matches.
void TfrmCsoportosiktatas::szur(Lista &l)
{
    // This call already covers a waiting change, which would otherwise run the same query again.
    l.timer->stop();
    QVariant kulcs;
    if (l.ds->isActive() && !l.ds->isEmpty() && !l.ds->keyFields().isEmpty())
        kulcs = ertek(l.ds, l.ds->keyFields().constFirst().toLatin1().constData());
    if (!l.ds->isActive()) {
        // On the first call the columns exist only after opening, so the filter row is built here
        // and not in listaKeszit.
        l.ds->open();
        szuroEpit(l);
    }
    l.filter.AssembleWhereOrderBy(*l.ds, l.filter.UnfilteredSQL, l.grid, l.label, l.panel);
    if (kulcs.isValid() && !kulcs.isNull() && !l.ds->isEmpty())
        l.ds->locate(l.ds->keyFields().constFirst(), kulcs);
    const int sort = l.filter.SortColumn;
    ShowSortMarker(l.grid->horizontalHeader(), sort, true);
    l.grid->setToolTip(GetRecordNumStr(l.ds));
    // The new result may have another current template or none, so "Tovább" is checked again.
    if (l.ds == quFoszamsablon)
        foszamSablonTovabb();
}

// Sorts by the clicked column. NextSort works out the new signed number from the old one and the
// column; columns without an origin have no SQL name to sort by.
void TfrmCsoportosiktatas::rendez(Lista &l, int oszlop)
{
    const Field *f = l.grid->columnField(oszlop);
    if (!f || f->origin().isEmpty())
        return;
    l.filter.SortColumn = NextSort(l.filter.SortColumn, oszlop);
    szur(l);
}

// ---------------------------------------------------------------------------
// Keys

void TfrmCsoportosiktatas::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the dialog as cancelled from any page, before the base class sees the key.
    if (event->key() == Qt::Key_Escape) {
        FinishDialog(IDCANCEL);
        return;
    }
    TfrmDBBase::keyPressEvent(event);
}

bool TfrmCsoportosiktatas::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == dbgUgyfelek || watched == dbgFoszam)) {
        const auto *k = static_cast<QKeyEvent *>(event);
        // Only the plain keys toggle a row; combinations such as Ctrl+Space go on to the usual
        // handling. A handled key is consumed, so the grid does not act on it as well.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space)
            && k->modifiers() == Qt::NoModifier) {
            watched == dbgUgyfelek ? UgyfelValt() : FoszamValt();
            return true;
        }
    }
    return TfrmDBBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

int ShowCsoportosiktatasDlg(QObject *pOwner, int nUser, qint64 nIktFoszamID, int nMod, int nEv, qint64 nIktatoKonyvID)
{
    // Shows the dialog modally; futtatas ends it with IDOK once the run has succeeded.
    FormPtr<TfrmCsoportosiktatas> w(
        CreateForm<TfrmCsoportosiktatas>(pOwner, nUser, nIktFoszamID, nMod, nEv, nIktatoKonyvID));
    return w->ShowModal();
}

// Sets the runner and, along with it, the hooks through which the two registration windows open
// this dialog. A null runner removes both hooks, so the windows do not offer a dialog that could
// not run.
void RegisterCsoportosFuttato(std::shared_ptr<CsoportosFuttato> futtato)
{
    // Taken before the move, because a moved-from shared_ptr is empty.
    const bool van = futtato != nullptr;
    SetCsoportosFuttato(std::move(futtato));
    if (!van) {
        TfrmFoszamosIktatas::KotegeltIktatas = nullptr;
        TfrmGyujtoszamosIktatas::KotegeltIktatas = nullptr;
        return;
    }
    // The hook and the dialog order their arguments differently: mode, main number, book, year
    // here, but main number, mode, year, book there.
    const auto nyit = [](QWidget *owner, int user, int mod, qint64 foszamID, qint64 konyvID, int ev) {
        return ShowCsoportosiktatasDlg(owner, user, foszamID, mod, ev, konyvID) == IDOK;
    };
    TfrmFoszamosIktatas::KotegeltIktatas = nyit;
    TfrmGyujtoszamosIktatas::KotegeltIktatas = nyit;
}

// ---------------------------------------------------------------------------
// The run

namespace {

// The "Folyamat" page as the run's log and gauges; painted as the run goes.
class FolyamatKijelzo : public CsoportosFuttatasKijelzo {
public:
    // Holds only a reference, so the dialog has to outlive it; AblakFuttato keeps it on the stack
    // for the length of one run.
    explicit FolyamatKijelzo(TfrmCsoportosiktatas &w)
        : m_w(w)
    {
    }
    void torol() override
    {
        m_w.memoFolyamat->clear();
        m_w.pbFutas->setValue(0);
        m_w.pbFoszam->setValue(0);
        frissit();
    }
    void sor(const QString &szoveg) override
    {
        m_w.memoFolyamat->appendPlainText(szoveg);
        frissit();
    }
    void futas(int pozicio, int maximum) override
    {
        // The maximum is at least 1, since a progress bar with the range 0 to 0 shows a busy
        // state. The position is kept within the range: 7 of 5 is shown as 5.
        m_w.pbFutas->setRange(0, qMax(maximum, 1));
        m_w.pbFutas->setValue(qBound(0, pozicio, qMax(maximum, 1)));
        frissit();
    }
    void foszam(int pozicio, int maximum) override
    {
        // This gauge may be hidden until the run first reports a main number.
        m_w.pbFoszam->setVisible(true);
        m_w.pbFoszam->setRange(0, qMax(maximum, 1));
        m_w.pbFoszam->setValue(qBound(0, pozicio, qMax(maximum, 1)));
        frissit();
    }

private:
    // The page repaints between registrations; the user's input waits for the run's end.
    static void frissit() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

    TfrmCsoportosiktatas &m_w;
};

// Runs the registration in the dialog that asked for it. It has no state of its own, so one
// registered instance can serve each dialog in turn.
class AblakFuttato : public CsoportosFuttato {
public:
    bool Futtat(QObject *owner, int user, const CsoportosBeallitas &b) override
    {
        // The log and the import page belong to this dialog, so any other owner is refused.
        auto *w = qobject_cast<TfrmCsoportosiktatas *>(owner);
        if (!w)
            return false;
        const QSqlDatabase db = TDataModule1::programConnection();
        // The choices are copied field by field; ujFoszamUjalszam travels on as elsoAlszam.
        CsoportosFuttatas f;
        f.mod = b.mod;
        f.ev = b.ev;
        f.iktatoKonyvID = b.iktatoKonyvID;
        f.savID = b.savID;
        f.szervEgysegID = b.szervEgysegID;
        f.ugyiratHelye = b.ugyiratHelye;
        f.elintezve = b.elintezve;
        f.elintezesDatuma = b.elintezesDatuma;
        f.elsoAlszam = b.ujFoszamUjalszam;
        f.iktatasDatuma = tavrinContext().GetIktatasDatuma();
        // A template ID of 0 means that none was chosen, and the field then keeps its default.
        if (b.foszamSablonID > 0)
            f.foszamSablon = b.foszamSablonID;
        if (b.alszamSablonID > 0)
            f.alszamSablon = b.alszamSablonID;
        f.ugyfelek = b.kozosIDk;
        f.foszamok = b.foszamIDk;
        // The imported rows are not part of the snapshot; they are read from the database just
        // before the run.
        f.importSorok = CsoportosFuttatasService::importSorok(db);
        f.dbf = w->Import->service().visszairas();
        FolyamatKijelzo k(*w);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            CsoportosFuttatasService s(db, user, programIdentity().ProgramType);
            if (f.mod == 1)
                s.CreateGroupMainNumbers(f, k);
            else
                s.CreateGroupSubNumbers(f, k);
        } catch (const std::exception &e) {
            // The wait cursor is taken away before the message box opens. The error goes to the
            // log as well as to the box, and false makes futtatas close the dialog as cancelled.
            QApplication::restoreOverrideCursor();
            k.sor(QString::fromUtf8(e.what()));
            w->ShowErrorMessage(QString::fromUtf8(e.what()));
            return false;
        }
        QApplication::restoreOverrideCursor();
        // With this value set the import list is re-queried after the run, so it shows the rows as
        // they are now.
        if (f.dbf)
            w->Import->Frissit();
        return true;
    }
};

} // namespace

// Makes the runner to hand to RegisterCsoportosFuttato; the class itself stays private to this
// file.
std::shared_ptr<CsoportosFuttato> CsoportosFuttatoAblak()
{
    return std::make_shared<AblakFuttato>();
}
