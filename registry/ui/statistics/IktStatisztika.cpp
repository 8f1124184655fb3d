#include "registry/ui/statistics/IktStatisztika.h"

#include "ui_IktStatisztika.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramFolder.h"
#include "common/model/base/SessionToken.h"
#include "common/ui/base/Wait.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "registry/model/statistics/StatisztikaszamolSzal.h"
#include "registry/ui/archive/Irattarijelekbesorolasa.h"
#include "registry/ui/statistics/AgazatiBesorolas.h"

#include <QApplication>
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

const QString Tabla21Szoveg = QStringLiteral("Az önkormányzat államigazgatási hatósági ügyekben hozott elsőfokú "
                                             "határozatainak összefoglaló adatai (2004. évi CXL. törvény)");
const QString Tabla22Szoveg = QStringLiteral("Az önkormányzat önkormányzati hatósági ügyekben hozott elsőfokú "
                                             "határozatainak összefoglaló adatai (2004. évi CXL. törvény)");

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
        StopWaiting();
        w->ShowErrorMessage(e.message());
    }
    return false;
}

} // namespace iktstat_ablak

using namespace iktstat_ablak;

TfrmIktStatisztika::TfrmIktStatisztika(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmIktStatisztika"));
    Ui::TfrmIktStatisztika ui;
    ui.setupUi(this);
    setProperty("HelpContext", HelpContext);
    pgcLapok = ui.pgcLapok;
    pgcLapok->tabBar()->hide();
    lbStatusz = ui.lbStatusz;
    lbIktatokonyv = ui.lbIktatokonyv;
    lbAgazat = ui.lbAgazat;
    lbCim1 = ui.lbCim1;
    lbCim21 = ui.lbCim21;
    lbCim22 = ui.lbCim22;
    edtTargyev = ui.edtTargyev;
    dblcIktatokonyv = ui.dblcIktatokonyv;
    cbxIktatokonyvenkent = ui.cbxIktatokonyvenkent;
    rbFelev = ui.rbFelev;
    RGrp_tablazat = ui.RGrp_tablazat;
    RGp_save = ui.RGp_save;
    rbTeljes = ui.rbTeljes;
    rbElsoFelev = ui.rbElsoFelev;
    rbMasodikFelev = ui.rbMasodikFelev;
    rbOsszesTabla = ui.rbOsszesTabla;
    rbTabla1 = ui.rbTabla1;
    rbTabla21 = ui.rbTabla21;
    rbTabla22 = ui.rbTabla22;
    rbExcel = ui.rbExcel;
    rbCsv = ui.rbCsv;
    plCsv = ui.plCsv;
    estatcsvpath = ui.estatcsvpath;
    btnCsvPath = ui.btnCsvPath;
    btnFoszamBesorolas = ui.btnFoszamBesorolas;
    btnGyujtoBesorolas = ui.btnGyujtoBesorolas;
    btnIrattariJelek = ui.btnIrattariJelek;
    btnAdatlapok = ui.btnAdatlapok;
    btnStatisztika = ui.btnStatisztika;
    btnVissza = ui.btnVissza;
    btnTovabb = ui.btnTovabb;
    btnBezar = ui.btnBezar;
    btnSegitseg = ui.btnSegitseg;
    ProgressBar1 = ui.ProgressBar1;
    dbgTabla1 = ui.dbgTabla1;
    dbgTabla21 = ui.dbgTabla21;
    dbgTabla22 = ui.dbgTabla22;

    // The window edits no record: the dataset actions' keys stay free.
    for (QAction *a : {aInsertDS, aEditDS, aDeleteDS, aPostDS, aCancelDS, aRefreshDS})
        a->setShortcut(QKeySequence());

    const auto akcio = [this](const char *name, const QString &caption, const QKeySequence &key, auto execute) {
        QAction *a = ActionList1->addAction(QString::fromLatin1(name), caption, key, QStringLiteral("Statisztika"));
        connect(a, &QAction::triggered, this, execute);
        return a;
    };
    ActTovabb = akcio("ActTovabb", QStringLiteral("Tovább - F12   >>"), QKeySequence(Qt::Key_F12), [this] { Tovabb(); });
    ActVissza = akcio("ActVissza", QStringLiteral("<<   Vissza - F11"), QKeySequence(Qt::Key_F11), [this] { Vissza(); });
    ActBezar = akcio("ActBezar", QStringLiteral("Bezár - Esc"), QKeySequence(Qt::Key_Escape), [this] { Close(); });
    // The suite has no help viewer: the button stays hidden, the window keeps its context.
    ActSegitseg = akcio("ActSegitseg", QStringLiteral("Segítség - F1"), QKeySequence(), [] {});
    ActStatisztika = akcio("ActStatisztika", QStringLiteral("Statisztika elkészítése - Shift+F9"),
                           QKeySequence(Qt::SHIFT | Qt::Key_F9), [this] { StatisztikaKeszites(); });
    ActAdatlapok = akcio("ActAdatlapok", QStringLiteral("Az \"A\" Adatlapok karbantartása"), QKeySequence(), [this] {
        if (AdatlapKarbantartas)
            AdatlapKarbantartas(Owner(), UserID(), Ev());
    });
    ActCsvPath = akcio("ActCsvPath", QStringLiteral("..."), QKeySequence(), [this] {
        const QString mappa = QFileDialog::getExistingDirectory(
            this, QStringLiteral("Statisztikának a CSV pontosvesszővel tagolt (*.csv) fájl mentési helye:"),
            estatcsvpath->text());
        if (!mappa.isEmpty())
            estatcsvpath->setText(mappa);
    });
    btnTovabb->setDefaultAction(ActTovabb);
    btnVissza->setDefaultAction(ActVissza);
    btnBezar->setDefaultAction(ActBezar);
    btnSegitseg->setDefaultAction(ActSegitseg);
    btnSegitseg->hide();
    btnCsvPath->setDefaultAction(ActCsvPath);
    connect(btnStatisztika, &QPushButton::clicked, ActStatisztika, &QAction::trigger);
    connect(btnAdatlapok, &QPushButton::clicked, ActAdatlapok, &QAction::trigger);
    btnAdatlapok->setVisible(bool(AdatlapKarbantartas));

    connect(btnFoszamBesorolas, &QPushButton::clicked, this, [this] { ShowFoszambesorolasaDlg(this, UserID(), Ev()); });
    connect(btnGyujtoBesorolas, &QPushButton::clicked, this, [this] { ShowGyujtokbesorolasaDlg(this, UserID(), Ev()); });
    connect(btnIrattariJelek, &QPushButton::clicked, this, [this] {
        int ev = Ev();
        ShowIrattarijelekbesorolasaDlg(this, UserID(), ev);
    });
    connect(cbxIktatokonyvenkent, &QCheckBox::toggled, this, [this](bool on) {
        dblcIktatokonyv->setEnabled(on);
        lbIktatokonyv->setEnabled(on);
    });
    connect(rbCsv, &QRadioButton::toggled, this, [this](bool on) { plCsv->setVisible(on); });

    quTabla1 = OldalLista(this, "quTabla1", IktStatisztikaService::Tabla1Sql());
    quTabla21 = OldalLista(this, "quTabla21", IktStatisztikaService::Tabla21Sql());
    quTabla22 = OldalLista(this, "quTabla22", IktStatisztikaService::Tabla22Sql());
    ListaMezo(*quTabla1, "AGAgazat", FieldKind::String, "Ágazat jele", "AGAgazat", 2);
    ListaMezo(*quTabla1, "AGNev", FieldKind::String, "Ágazat megnevezése", "AGNev", 200);
    ListaMezo(*quTabla1, "SASorszamra", FieldKind::Integer, "Sorszámra iktatva", "SASorszamra");
    ListaMezo(*quTabla1, "SAGyujtore", FieldKind::Integer, "Gyűjtőre iktatva", "SAGyujtore");
    ListaMezo(*quTabla1, "SAAlszamra", FieldKind::Integer, "Alszámra iktatva", "SAAlszamra");
    for (Dataset *ds : {quTabla21, quTabla22}) {
        ListaMezo(*ds, "AGAgazat", FieldKind::String, "Ágazat jele", "AGAgazat", 2);
        ListaMezo(*ds, "AGNev", FieldKind::String, "Ágazat megnevezése", "AGNev", 200);
    }
    const struct {
        Dataset *ds;
        DBGrid *grid;
    } racsok[] = {{quTabla1, dbgTabla1}, {quTabla21, dbgTabla21}, {quTabla22, dbgTabla22}};
    for (const auto &r : racsok) {
        r.ds->setKeyFields({QStringLiteral("IktAgazatID")});
        auto *forras = new DataSource(r.ds, r.grid);
        forras->setAutoEdit(false);
        r.grid->setDataSource(forras);
        r.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        r.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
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

void TfrmIktStatisztika::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    const QDate ma = MaiNap ? MaiNap() : QDate::currentDate();
    const auto [ev, idoszak] = IktStatisztikaService::Alapertelmezes(ma);
    const bool ok = vedett(this, [&] {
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
    if (!ok || !konyvek(true)) {
        m_nincsKonyv = true;
        return;
    }
    connect(edtTargyev, &QComboBox::currentIndexChanged, this, [this] { evValtas(); });
    lapra(LapBeallitas);
    vedett(this, [this] { tablakMegnyitasa(); });
    cimKeszites();
    OpenRegIniFile(true);
}

IktStatisztikaService TfrmIktStatisztika::service() const
{
    return IktStatisztikaService(DataModule1->adbOmnira());
}

int TfrmIktStatisztika::Lap() const
{
    return pgcLapok->currentIndex();
}

int TfrmIktStatisztika::Ev() const
{
    return edtTargyev->currentData().toInt();
}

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
    p.tablazat = rbTabla1->isChecked() ? 1 : rbTabla21->isChecked() ? 2 : rbTabla22->isChecked() ? 3 : 0;
    return p;
}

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
    konyvek(false);
}

void TfrmIktStatisztika::lapra(int lap)
{
    pgcLapok->setCurrentIndex(lap);
    ActTovabb->setEnabled(true);
    ActVissza->setEnabled(true);
    switch (lap) {
    case LapBeallitas:
        ActVissza->setEnabled(false);
        lbStatusz->setText(QStringLiteral("Beállítások"));
        break;
    case LapLekeres: {
        lbStatusz->setText(QStringLiteral("Statisztikai adatok lekérése az adatbázisból"));
        bool van = false;
        vedett(this, [&] { van = service().VanEredmeny(); });
        ActTovabb->setEnabled(van);
        btnAdatlapok->setEnabled(true);
        ActAdatlapok->setEnabled(true);
        btnStatisztika->setEnabled(true);
        ActStatisztika->setEnabled(true);
        break;
    }
    case LapTabla1:
        lbStatusz->setText(QStringLiteral("I. tábla"));
        lbCim1->setText(m_cim);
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
        ActTovabb->setEnabled(false);
        break;
    default: break;
    }
    fokusz();
}

// The page's first control takes the keys, as after a click on its tab.
void TfrmIktStatisztika::fokusz()
{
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

void TfrmIktStatisztika::tablakMegnyitasa()
{
    for (Dataset *ds : {quTabla1, quTabla21, quTabla22}) {
        ds->close();
        ds->open();
    }
}

void TfrmIktStatisztika::cimKeszites()
{
    m_cim = QStringLiteral("Az iktatott ügyiratok száma %1. évben").arg(Ev());
}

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

bool TfrmIktStatisztika::ellenorzes()
{
    const int ev = Ev();
    const IktStatisztikaService s = service();
    int gyujto = 0, tetel = 0, foszam = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool rendben = vedett(this, [&] {
        ShowWaitFrm(this, IktStatSzoveg::Ellenorzes);
        s.Rendberakas(ev);
        StopWaiting();
        s.AgazatFrissites(ev);
        gyujto = s.GyujtoHiany(ev);
    });
    QApplication::restoreOverrideCursor();
    if (!rendben)
        return false;
    const auto kerdes = [this](int n, const QString &szoveg) {
        ShowInformationMessage(QString::number(n) + szoveg);
        return ShowConfirmationMessage(IktStatSzoveg::Folytatja) == IDYES;
    };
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

void TfrmIktStatisztika::StatisztikaKeszites()
{
    if (Fut() || Lap() != LapLekeres || !ActStatisztika->isEnabled())
        return;
    futas();
}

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
    if (!foglalo.isEmpty()) {
        ShowErrorMessage(IktStatSzoveg::Folyamatban.arg(foglalo));
        return;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShowWaitFrm(this, IktStatSzoveg::Keszites);
    ActStatisztika->setEnabled(false);
    btnStatisztika->setEnabled(false);
    m_lekerdezesek = 0;
    m_szal = new TstatisztikaszamolSzal(DataModule1->ConnectionString(), p, m_parancsIdo);
    m_szal->start();

    QList<qint64> agazatok;
    vedett(this, [&] { agazatok = service().HaladasAgazatok(p.ev); });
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
        for (qint64 id : agazatok)
            if (id == h.agazatID && id != utolso && id > 0) {
                utolso = id;
                ProgressBar1->setValue(ProgressBar1->value() + 1);
            }
        if (ProgressBar1->value() >= ProgressBar1->maximum())
            ProgressBar1->setValue(0);
    });
    ora.start();
    if (!m_szal->Kesz())
        varakozas.exec();
    ora.stop();
    m_szal->wait();

    const QStringList szovegek = m_szal->Szovegek();
    const int eredmeny = m_szal->Eredmeny();
    delete m_szal;
    m_szal = nullptr;
    vedett(this, [&] { IktStatFutasZar::Elengedes(db, kulcs); });
    QApplication::restoreOverrideCursor();

    if (!szovegek.isEmpty()) {
        StopWaiting();
        for (const QString &s : szovegek)
            ShowErrorMessage(s);
        if (eredmeny != 0)
            ShowErrorMessage(IktStatSzoveg::HibasMuvelet.arg(eredmeny));
    }
    ProgressBar1->hide();
    lbAgazat->hide();
    if (frmWait)
        Waiting(IktStatSzoveg::Beolvasas);
    vedett(this, [this] { tablakMegnyitasa(); });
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
        estatcsvpath->setText(mappa.isEmpty() ? MainProgramFolder() : mappa);
        m_beallitottIdo = riName.readInteger(BeallitasSzakasz, ParancsIdoNev, 3000);
        vedett(this, [this] { m_parancsIdo = service().ParancsIdo(m_beallitottIdo); });
    } else {
        riName.writeString(BeallitasSzakasz, CsvPath, estatcsvpath->text());
    }
}

TfrmIktStatisztika *ShowIktStatisztikaFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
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
    if (form->NincsKonyv()) {
        form->Free();
        return nullptr;
    }
    form->Show();
    return form;
}
