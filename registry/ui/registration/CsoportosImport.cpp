/*
 * Runs an import list: a chosen file is loaded into the import table through
 * CsoportosImportService, its rows are matched, and the grid lets the user toggle a row or match
 * it by hand. Toggling and matching take the current row's ID from aktualis, let the service
 * change the table, and then call Frissit, because the grid's dataset reads that table with its
 * own SELECT. beallit has to run first: it makes the service, the table and the dataset's fields.
 * The persons table given there is borrowed and is handed to the service with each toggle or
 * match, after which ugyfelekValtoztak tells the owner to read it again.
 */
#include "registry/ui/registration/CsoportosImport.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/Selectgridvisible.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/data/SqlRun.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/registers/UgyfelIkt.h"

#include "ui_CsoportosImport.h"

#include <QAction>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSqlDatabase>
#include <QToolButton>
#include <QToolTip>

namespace csoportos_import_ablak {

// One grid column. beallit adds the fields in array order, so that order is also the order of the
// columns. The captions hold accented letters and are decoded as UTF-8, the field names as
// Latin-1.
struct RacsOszlop {
    const char *mezo;
    const char *felirat;
    bool latszik;
};

// The grid's columns in their order, then the hidden ones.
const RacsOszlop kRacsOszlopok[] = {
    {"sorszam", "Sorszám", true},
    {"kijelol", "Kijelülés", true},
    {"Nev", "Adózó neve", true},
    {"Adotargy", "Tárgy", true},
    {"Adozoazon", "Adózó azonosítója (mutató)", true},
    {"Ugytipus", "Adónem", true},
    {"Irsz", "Irányítószám", true},
    {"Utca", "utca, házszám", true},
    {"UgytipusID", "Ügytipus", true},
    {"Eloado", "Eloado", false},
    {"Naplo", "Kivetési irat sorszámon belüli naplósorszáma", false},
    {"Hatszam", "A kiválasztott iratminta sorszáma", false},
    {"KozosID", "Ügyfél neve", true},
    {"ID", "ID", false},
    {"Sorsz", "Kivetési irat sorszáma", false},
    {"Ugyiratsz", "Ugyiratsz", false},
    {"Iktatva", "iktatva", false},
};

} // namespace csoportos_import_ablak

using namespace csoportos_import_ablak;

CsoportosImport::CsoportosImport(QWidget *parent)
    : QWidget(parent)
{
    // Creates dbgImport and btnImport, which the rest of the constructor uses.
    Ui::CsoportosImport::setupUi(this);

    quImport = new Dataset(this);
    quImport->setObjectName(QStringLiteral("quImport"));
    dsImport = new DataSource(quImport, this);

    actImport = new QAction(QStringLiteral("Adatok importálása fájlból"), this);
    actImport->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    // Ctrl+O works only while the focus is in this page or its children; for that the action must
    // also be added to the widget.
    actImport->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actImport);
    connect(actImport, &QAction::triggered, this, &CsoportosImport::ImportExecute);
    connect(btnImport, &QPushButton::clicked, actImport, &QAction::trigger);

    actOszlopok = new QAction(QStringLiteral("Oszlopok megjelenítés"), this);
    dbgImport->addAction(actOszlopok);
    connect(actOszlopok, &QAction::triggered, this, &CsoportosImport::OszlopokMegjelenites);

    pmSzemely = new QMenu(this);
    actTermeszetes = pmSzemely->addAction(QStringLiteral("Természetes személy..."));
    actJogi = pmSzemely->addAction(QStringLiteral("Jogi személy..."));
    // The link of clients with the local-tax program has no action: it is not shown.
    actRevexa = pmSzemely->addAction(QStringLiteral("Ügyfelek összekapcsolása az adóprogrammal"));
    actRevexa->setEnabled(false);
    actRevexa->setVisible(false);
    connect(actTermeszetes, &QAction::triggered, this, &CsoportosImport::TermeszetesSzemely);
    connect(actJogi, &QAction::triggered, this, &CsoportosImport::JogiSzemely);
    // The button is a child of the viewport, so gombHelye can place it with visualRect's
    // coordinates unchanged.
    btnSzemely = new QToolButton(dbgImport->viewport());
    btnSzemely->setText(QStringLiteral("..."));
    btnSzemely->setMenu(pmSzemely);
    btnSzemely->setPopupMode(QToolButton::InstantPopup);
    btnSzemely->hide();

    // Two filters are needed: key presses arrive at the grid itself, tooltip and resize events at
    // its viewport.
    dbgImport->installEventFilter(this);
    dbgImport->viewport()->installEventFilter(this);
    connect(dbgImport, &QAbstractItemView::doubleClicked, this, [this] { Valt(); });
}

CsoportosImport::~CsoportosImport() = default;

// Ties the page to a connection and opens the list. It adds the fields and connects to the
// selection model, so it is meant to run once per page. The pointer ugyfelek is not owned and must
// stay valid while the page is in use.
void CsoportosImport::beallit(const QString &kapcsolat, int user, int mod, CsoportosUgyfelek *ugyfelek)
{
    m_user = user;
    m_mod = mod;
    m_ugyfelek = ugyfelek;
    m_service = std::make_unique<CsoportosImportService>(QSqlDatabase::database(kapcsolat, false), user,
                                                         programIdentity().ProgramType);
    // The import table has to exist before Frissit at the end opens the SELECT over it.
    m_service->letrehoz();
    quImport->setConnectionName(kapcsolat);
    quImport->setSql(QStringLiteral("SELECT sorszam, kijelol, Nev, Adotargy, Adozoazon, Ugytipus, Irsz, Utca, "
                                    "UgytipusID, Eloado, Naplo, Hatszam, KozosID, ID, Sorsz, Ugyiratsz, Iktatva "
                                    "FROM %1 ORDER BY ID")
                         .arg(CsoportosImportService::tabla()));
    for (const RacsOszlop &o : kRacsOszlopok) {
        Field &f = quImport->addField(QString::fromLatin1(o.mezo));
        f.setDisplayLabel(QString::fromUtf8(o.felirat)).setVisible(o.latszik);
        const QString mezo = QString::fromLatin1(o.mezo);
        // These four columns store keys or a flag, so their text is worked out in megjelenites;
        // the other fields keep their own text. The lambda holds mezo by value because it outlives
        // the loop.
        if (mezo == QLatin1String("KozosID") || mezo == QLatin1String("UgytipusID")
            || mezo == QLatin1String("Ugytipus") || mezo == QLatin1String("kijelol"))
            f.setOnGetText([this, mezo](const Field &, const QVariant &v) { return megjelenites(mezo, v); });
    }
    dbgImport->setDataSource(dsImport);
    // Qt gives a view a new selection model with each new model, so this connection is made after
    // the data source is set.
    connect(dbgImport->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { gombHelye(); });
    Frissit();
}

// Keeps the pointer for the column chooser, which may be opened much later; the key must live as
// long as the page.
void CsoportosImport::setBeallitasok(SettingsKey *kulcs, const QString &szakasz)
{
    m_kulcs = kulcs;
    m_szakasz = szakasz;
}

// Turns a stored key into readable text, with one query per call for the case type, the tax kind
// and the client. A null gives an empty text except for the case type.
QString CsoportosImport::megjelenites(const QString &mezo, const QVariant &ertek) const
{
    const QSqlDatabase db = QSqlDatabase::database(quImport->connectionName(), false);
    if (mezo == QLatin1String("kijelol"))
        return QString(); // drawn as a check box
    // Stands before the general null test, since a missing case type has a text of its own.
    if (mezo == QLatin1String("UgytipusID")) {
        const QString nev = ertek.isNull()
            ? QString()
            : runScalar(db, QStringLiteral("SELECT Megnevezes FROM IktUgyTipus WHERE ID = ?"), {ertek}).toString();
        return ertek.isNull() ? QStringLiteral("Nincs beállítva") : nev;
    }
    if (ertek.isNull())
        return QString();
    // A code whose row is not active finds no name here.
    if (mezo == QLatin1String("Ugytipus"))
        return runScalar(db, QStringLiteral("SELECT ADONEV FROM Iktadonem WHERE AN_KOD = ? AND Aktiv = 1"), {ertek})
            .toString();
    if (mezo == QLatin1String("KozosID"))
        return runScalar(db, QStringLiteral("SELECT NevTeljesCim FROM IktCimView WHERE kozosID = ?"), {ertek})
            .toString();
    return ertek.toString();
}

// Closes and reopens the query to show what the service wrote, then returns to the row that was
// current. The button is placed again at the end, because the row may have moved or gone.
void CsoportosImport::Frissit()
{
    const qint64 id = aktualis();
    if (quImport->isActive())
        quImport->close();
    quImport->open();
    if (id > 0)
        quImport->locate(QStringLiteral("ID"), id);
    gombHelye();
}

// 0 stands for "no row", so the callers test for it before they use the service. A non-zero ID
// also means that quImport is open, and therefore that beallit has made the service.
qint64 CsoportosImport::aktualis() const
{
    if (!quImport->isActive() || quImport->isEmpty())
        return 0;
    return quImport->fieldByName(QStringLiteral("ID"))->value().toLongLong();
}

// The filter number is cast straight to Fajta, so the enum's values must follow the order of the
// filter list, from 1 to 5. The result tells only whether the load succeeded; a matching error is
// shown but does not change it.
bool CsoportosImport::Importal(const QString &fajl, int szuro)
{
    if (!m_service || szuro < 1 || szuro > 5)
        return false;
    const CsoportosImportService::Eredmeny e
        = m_service->betolt(static_cast<CsoportosImportService::Fajta>(szuro), fajl);
    if (!e.ok)
        ShowWarningMessage(e.uzenet);
    // Runs even after a failed load. A DatasetError is caught here so that the list is still
    // re-queried below.
    try {
        m_service->parosit(m_mod, m_sablonUgytipus);
    } catch (const DatasetError &x) {
        ShowErrorMessage(x.message());
    }
    Frissit();
    return e.ok;
}

void CsoportosImport::ImportExecute()
{
    int szuro = 2;
    QString fajl;
    if (FajlValaszto) {
        fajl = FajlValaszto(this, &szuro);
    } else {
        const QStringList szurok = CsoportosImportService::szurok();
        // The second entry is preselected, in line with the starting value 2. The dialog writes
        // the chosen entry back: the third one has index 2 and gives 3. An unknown text gives 0,
        // which Importal refuses.
        QString valasztott = szurok.at(1);
        fajl = QFileDialog::getOpenFileName(this, QString(), QString(), szurok.join(QStringLiteral(";;")), &valasztott);
        szuro = int(szurok.indexOf(valasztott)) + 1;
    }
    if (!fajl.isEmpty())
        Importal(fajl, szuro);
}

// Toggles through the service, which gets the persons table too. When it answers false, the list
// stays as it is and no signal goes out.
void CsoportosImport::Valt()
{
    const qint64 id = aktualis();
    if (id == 0 || !m_ugyfelek)
        return;
    if (m_service->valt(id, *m_ugyfelek)) {
        Frissit();
        Q_EMIT ugyfelekValtoztak();
    }
}

// Passes the current row's ID along with the request; the list is re-queried only when the service
// answers true.
bool CsoportosImport::MindetKijelol()
{
    if (!m_service || !m_service->mindet(aktualis()))
        return false;
    Frissit();
    return true;
}

bool CsoportosImport::EgyiketSem()
{
    if (!m_service || !m_service->egyiketSem(aktualis()))
        return false;
    Frissit();
    return true;
}

// Without a service or without imported rows nothing holds the wizard back; otherwise the service
// decides.
bool CsoportosImport::TovabbMehet() const
{
    return !m_service || m_service->rowCount() == 0 || m_service->tovabbMehet();
}

void CsoportosImport::TermeszetesSzemely()
{
    const qint64 id = aktualis();
    if (id == 0 || !m_ugyfelek)
        return;
    const qint64 most = m_service->kozosID(id);
    qint64 uj = 0;
    if (UgyfelValaszto) {
        uj = UgyfelValaszto(this, m_user, most);
    } else {
        // Only a positive key is offered as the starting choice. A legal person's key is negative
        // (see JogiSzemely), so the picker then opens without one.
        QVariant ertek = most > 0 ? QVariant(most) : QVariant();
        if (ShowUgyfelIktDlg(this, m_user, QStringLiteral("UgyfelID"), ertek, 0, 0, true) == IDOK)
            uj = ertek.toLongLong();
    }
    // A cancelled picker leaves uj at 0, and choosing the same person again changes nothing.
    if (uj > 0 && uj != most) {
        m_service->kezziParositas(id, uj, *m_ugyfelek);
        Frissit();
        Q_EMIT ugyfelekValtoztak();
    }
}

void CsoportosImport::JogiSzemely()
{
    const qint64 id = aktualis();
    if (id == 0 || !m_ugyfelek)
        return;
    qint64 uj = 0;
    if (JogiValaszto) {
        uj = JogiValaszto(this, m_user);
    } else {
        QVariant ertek;
        if (ShowJogiSzemelyekDlg(this, m_user, ertek) == IDOK)
            uj = ertek.toLongLong();
    }
    if (uj != 0) {
        // Legal persons are stored under negative keys: a picked 25 becomes -25, and a key that is
        // already negative stays.
        m_service->kezziParositas(id, uj > 0 ? -uj : uj, *m_ugyfelek);
        Frissit();
        Q_EMIT ugyfelekValtoztak();
    }
}

void CsoportosImport::OszlopokMegjelenites()
{
    ShowSelectgridvisibleDlg(this, m_user, m_kulcs, window(), dbgImport, m_szakasz);
    // The chooser may change the columns, so the re-query also puts the "..." button back over its
    // cell.
    Frissit();
}

// Puts a square button at the right end of the current row's KozosID cell. With a cell 20 high
// whose right edge is 299, it starts at 299 - 20 + 1 = 280 and ends at 299.
void CsoportosImport::gombHelye()
{
    const QModelIndex i = dbgImport->currentIndex();
    if (!quImport->isActive() || quImport->isEmpty() || !i.isValid()) {
        btnSzemely->hide();
        return;
    }
    const int oszlop = dbgImport->datasetModel()->columnOf(quImport->findField(QStringLiteral("KozosID")));
    const QRect r = dbgImport->visualRect(dbgImport->model()->index(i.row(), qMax(0, oszlop)));
    btnSzemely->setGeometry(r.right() - r.height() + 1, r.top(), r.height(), r.height());
    btnSzemely->show();
}

bool CsoportosImport::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dbgImport && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            Valt();
            // The key is consumed so that the grid does not also act on it.
            return true;
        }
    }
    if (watched == dbgImport->viewport() && event->type() == QEvent::ToolTip) {
        auto *he = static_cast<QHelpEvent *>(event);
        const QModelIndex i = dbgImport->indexAt(he->pos());
        if (i.isValid()) {
            // The tooltip repeats the cell's display text, which helps where the column is too
            // narrow for it.
            const QString szoveg = dbgImport->model()->data(i, Qt::DisplayRole).toString();
            if (!szoveg.isEmpty())
                QToolTip::showText(he->globalPos(), szoveg, dbgImport);
            else
                QToolTip::hideText();
        }
        return true;
    }
    // The event is passed on after this, since the view needs it for its own layout.
    if (watched == dbgImport->viewport() && event->type() == QEvent::Resize)
        gombHelye();
    return QWidget::eventFilter(watched, event);
}
