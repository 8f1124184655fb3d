/*
 * Creates the window's look-up datasets, fills them, and fits menus, captions and tabs to the
 * user's settings. The constructor only creates the datasets; megnyitas reads books, look-ups and
 * counts, and beallitasok then shapes the window. The remedies menu must exist before beallitasok,
 * because both the remedy pages and the institutional set-up use it. The window's year and right
 * 11047 steer most of the queries: without that right, books, bands, officers and units are read
 * by user. The datasets and counts are kept in the window itself, where other helpers reach them.
 */
#include "registry/ui/registration/FoszamListak.h"
#include "ui_FoszamFoadatokLap.h"
#include "ui_FoszamElintezesLap.h"
#include "ui_FoszamAlszamLap.h"
#include "ui_FoszamAdatokLap.h"
#include "registry/ui/registration/FoszamFoadatokLap.h"
#include "registry/ui/registration/FoszamElintezesLap.h"
#include "registry/ui/registration/FoszamAlszamLap.h"
#include "registry/ui/registration/FoszamAdatokLap.h"

#include "registry/ui/registration/FoszamosIktatas.h"
#include "registry/ui/registration/FoszamosMezok.h"
#include "registry/ui/registration/FoszamMuveletek.h"

#include "common/model/base/DBCommFunc.h"
#include "common/ui/base/Wait.h"
#include "platform/data/Dataset.h"
#include "registry/model/base/IktFunc.h"
#include "registry/model/shell/TavrinContext.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <tuple>

// The datasets are children of the window, which frees them, and share the case list's connection.
// Bands, books, officers and units get no SQL here, since theirs depends on right 11047 and, for
// the bands, on the chosen book; it is set when they are read.
FoszamListak::FoszamListak(TfrmFoszamosIktatas &w)
    : m_w(w)
{
    const auto lista = [&w](const char *name, const QString &sql = QString()) {
        auto *ds = new Dataset(&w);
        ds->setObjectName(QString::fromLatin1(name));
        ds->setConnectionName(w.quMaster->connectionName());
        if (!sql.isEmpty())
            ds->setSql(sql);
        return ds;
    };
    const Dialect &d = w.quMaster->dialect();
    w.quSavok = lista("quSavok");
    w.quIktatoKonyv = lista("quIktatoKonyv");
    w.quEloado = lista("quEloado");
    w.quSzervEgyseg = lista("quSzervEgyseg");
    w.quUgytipus = lista("quUgytipus", FoszamosService::UgytipusSql());
    w.quUgyirathelye = lista("quUgyirathelye", FoszamosService::UgyiratHelyeSql());
    w.quEljarasjellege = lista("quEljarasjellege", FoszamosService::EljarasJellegeSql(d));
    w.quEljarastinditotta = lista("quEljarastinditotta", FoszamosService::EljarastInditottaSql());
    w.quIrattarijel = lista("quIrattarijel", FoszamosService::IrattariJelSql(d));
    w.qsFoszamallapot = lista("qsFoszamallapot", FoszamosService::FoszamAllapotSql());
    w.quAlszamallapot = lista("quAlszamallapot", FoszamosService::AlszamAllapotSql());
}

// The bands are not read here: their query depends on the chosen book and the current case, so
// readBands stands apart and can be repeated when either changes.
void FoszamListak::megnyitas()
{
    TfrmFoszamosIktatas &w = m_w;
    Waiting(QStringLiteral("Iktatókönyv .."));
    w.lbIktatoKonyv->setVisible(w.m_beall.EgyIktatoKonyvLatszodik);
    w.cbIktatoKonyv->setVisible(w.m_beall.EgyIktatoKonyvLatszodik);
    readBooks();
    openLookups();
    w.cbMindenEv->setChecked(w.m_beall.MindenEv);
    Waiting(QStringLiteral("Sablonok  ..."));
    readCounts();
    Waiting(QStringLiteral("Leválogatás  ..........."));
}

void FoszamListak::beallitasok()
{
    createColumnMenus();
    Waiting(QStringLiteral("Beállítások  ......"));
    applyYearCaptions();
    remedyPages();
    applyInstitutional();
    static_cast<FoszamAlszamLap *>(m_w.TSAlszamFoadatai)->ui().lbAlszamTargy->setText(m_w.m_beall.Alszamtargy);
}

// The same flag picks the form of the SQL and decides whether UserID is set, and the two must stay
// in step: with right 11047 the query gets only Ev, without it Ev and UserID.
void FoszamListak::readBooks()
{
    TfrmFoszamosIktatas &w = m_w;
    Dataset *konyvek = w.quIktatoKonyv;
    konyvek->close();
    konyvek->setSql(FoszamosService::IktatoKonyvSql(w.quMaster->dialect(), !w.m_jog11047));
    konyvek->setParam(QStringLiteral("Ev"), w.m_ev);
    if (!w.m_jog11047)
        konyvek->setParam(QStringLiteral("UserID"), w.UserID());
    konyvek->open();
    w.cbIktatoKonyv->clear();
    const int n = konyvek->recordCount();
    // valueAt reads by row number without moving the dataset's cursor. Each entry carries the
    // book's ID as its data, so a book is identified by that and not by its position.
    const Field *id = konyvek->fieldByName(QStringLiteral("IktatoKonyvID"));
    const Field *nev = konyvek->fieldByName(QStringLiteral("kodmegnevezes"));
    for (int row = 0; row < n; ++row)
        w.cbIktatoKonyv->addItem(nev->valueAt(row).toString(), id->valueAt(row));
    // The first book is preselected; with no books the index is -1 and nothing is chosen.
    w.cbIktatoKonyv->setCurrentIndex(n > 0 ? 0 : -1);
}

// The statement has four forms, by chosen book and by right 11047, and the parameters must match
// the form. With book 7 and no right 11047, Ev, Sav, IktKonyvID and UserID are set; with no book
// (0) and the right, only Ev and Sav.
void FoszamListak::readBands()
{
    TfrmFoszamosIktatas &w = m_w;
    const qint64 konyv = w.SzukitoKonyv();
    const bool sajat = !w.m_jog11047;
    Dataset *savok = w.quSavok;
    savok->close();
    savok->setSql(FoszamosService::SavokSql(konyv != 0, sajat));
    savok->setParam(QStringLiteral("Ev"), w.m_ev);
    // A null band on the case turns into 0.
    savok->setParam(QStringLiteral("Sav"), foszamosErtek(w.quMaster, "IFSavID").toLongLong());
    if (konyv != 0)
        savok->setParam(QStringLiteral("IktKonyvID"), konyv);
    if (sajat)
        savok->setParam(QStringLiteral("UserID"), w.UserID());
    savok->open();
}

// Reads the list again unconditionally, for the window's year; tetelekEve is the variant that can
// move it to another year.
void FoszamListak::readArchiveItems()
{
    Dataset *tetelek = m_w.quIrattarijel;
    tetelek->close();
    tetelek->setParam(QStringLiteral("IFEv"), m_w.m_ev);
    tetelek->open();
}

void FoszamListak::tetelekEve(int ev)
{
    Dataset *tetelek = m_w.quIrattarijel;
    // With the list open for 2022, a call with 2022 returns at once and leaves the bound combo
    // undisturbed, while 2021 closes and reopens it.
    if (tetelek->isActive() && tetelek->param(QStringLiteral("IFEv")).toInt() == ev)
        return;
    tetelek->close();
    tetelek->setParam(QStringLiteral("IFEv"), ev);
    tetelek->open();
}

void FoszamListak::openLookups()
{
    TfrmFoszamosIktatas &w = m_w;
    const bool sajat = !w.m_jog11047;
    Waiting(QStringLiteral("irattári tételszámok leválogatása  ..."));
    readArchiveItems();
    // These two statements must be set before the loop, which only fills in the user and opens the
    // lists.
    w.quEloado->setSql(FoszamosService::EloadoSql(sajat));
    w.quSzervEgyseg->setSql(FoszamosService::SzervEgysegSql(sajat));
    // The lists in their order; the officers and units only of the user's units without 11047.
    const std::tuple<Dataset *, const char *, bool> listak[] = {
        {w.quUgytipus, "Ügytipusok leválogatása  ....", false},
        {w.quUgyirathelye, "Ügyiratok helyének a leválogatása  ....", false},
        {w.quEloado, "Előadók leválogatása  .....", sajat},
        {w.quEljarasjellege, "Eljárások leválogatás  ......", false},
        {w.quEljarastinditotta, "Eljárás indítások leválogatása  .......", false},
        {w.quSzervEgyseg, "Szervezeti egységek leválogatása ........", sajat},
    };
    for (const auto &[lista, szoveg, felhasznalo] : listak) {
        // The messages are plain char literals with accented letters, so they are decoded as
        // UTF-8; fromLatin1, used for the ASCII names elsewhere, would garble them.
        Waiting(QString::fromUtf8(szoveg));
        lista->close();
        if (felhasznalo)
            lista->setParam(QStringLiteral("UserID"), w.UserID());
        lista->open();
    }
    Waiting(QStringLiteral("Állapotok  ..."));
}

// The post is counted for the registration year, not for the window's year. The counts decide
// which ways of "Új" the menu offers; FoszamKapuzas reads m_ujMenu when it applies the gating, so
// new counts show only after that runs again.
void FoszamListak::readCounts()
{
    TfrmFoszamosIktatas &w = m_w;
    const FoszamosService s(w.quMaster->database());
    const int foszamSablon = s.foszamSablonDb();
    w.m_alszamSablon = s.alszamSablonDb();
    Waiting(QStringLiteral("Postai adatok  .."));
    w.m_posta = s.varakozoPostaDb(tavrinContext().IktatasEve());
    w.m_ujMenu = foszamosUjMenu(foszamSablon, w.m_alszamSablon, w.m_posta);
}

void FoszamListak::createColumnMenus()
{
    TfrmFoszamosIktatas &w = m_w;
    const auto menu = [&w](QMenu *popup, ListPane *pane, const QList<FoszamosOszlop> &oszlopok) {
        popup->addSeparator();
        for (const FoszamosOszlop &o : oszlopok) {
            // A column the query does not return gets no menu entry.
            Field *f = pane->query->findField(QString::fromLatin1(o.mezo));
            if (!f)
                continue;
            QAction *a = popup->addAction(f->displayLabel() + QStringLiteral(" oszlop megjelenítése"));
            a->setObjectName(QStringLiteral("oszlop_") + f->fieldName());
            a->setCheckable(true);
            // Set before the signal is connected, so the initial tick does not start a list
            // refresh.
            a->setChecked(f->isVisible());
            // The handler keeps the field's name and looks the field up at each toggle, so it does
            // not depend on this Field object still existing by then.
            QObject::connect(a, &QAction::toggled, &w, [&w, pane, name = f->fieldName()](bool on) {
                Field *mezo = pane->query->findField(name);
                if (!mezo)
                    return;
                mezo->setVisible(on);
                if (on)
                    pane->setColumnWidth(name, FoszamosOszlopSzelesseg);
                // The filter row has to follow the changed set of columns, so it is marked for
                // rebuilding before the refresh.
                pane->rebuildFilterRow = true;
                w.ListRefresh(*pane);
            });
        }
    };
    menu(w.popupMaster, w.masterPane(), FoszamosService::MasterOszlopok());
    menu(w.popupDetail, w.detailPane(), FoszamosService::DetailOszlopok());
}

// The entries take their texts from the tabs. Their order must stay the same as that of the pages
// in remedyPages, which pairs the two by index.
void FoszamListak::createRemedyMenu()
{
    TfrmFoszamosIktatas &w = m_w;
    w.mTovabbiAdatok = new QMenu(QStringLiteral("További adatok jelenjenek meg"), &w);
    w.mTovabbiAdatok->setObjectName(QStringLiteral("mTovabbiAdatok"));
    w.popupDetail->addMenu(w.mTovabbiAdatok);
    const std::pair<QWidget *, bool FoszamosBeallitasok::*> lapok[] = {
        {w.TSFellebbezes, &FoszamosBeallitasok::tsFellebezes},
        {w.TSBiroi, &FoszamosBeallitasok::tsbiroiszint},
        {w.TSFelugyeleti, &FoszamosBeallitasok::tsfelugyeletiszin},
        {w.TSUgyeszi, &FoszamosBeallitasok::tsugyesziszint},
        {w.TSVegrehajtas, &FoszamosBeallitasok::tsJogorvVegrehajtszint},
    };
    for (const auto &[lap, jelzo] : lapok) {
        QAction *a = w.mTovabbiAdatok->addAction(w.pageDetail->tabText(w.pageDetail->indexOf(lap)));
        a->setCheckable(true);
        QObject::connect(a, &QAction::toggled, &w, [this, jelzo = jelzo](bool on) {
            // The pointer to member lets one handler serve all five settings: it stores the tick
            // in its own flag, then has the tabs redrawn from the flags.
            m_w.m_beall.*jelzo = on;
            remedyPages();
        });
    }
}

// The captions are looked up for the window's year, so another year needs another call. The
// setting EljarasJellege feeds two labels, the case's and the document's. An empty text or a label
// not found leaves the designed caption in place.
void FoszamListak::applyYearCaptions()
{
    TfrmFoszamosIktatas &w = m_w;
    const std::pair<const char *, const char *> feliratok[] = {
        {"lbHatTartalma", "IAHatTartalma"},
        {"lbHatHozoSzerv", "IAHatHozoSzerv"},
        {"lbEljarasJellege", "EljarasJellege"},
        {"lbAlszamEljarasJellege", "EljarasJellege"},
    };
    for (const auto &[label, mezo] : feliratok) {
        const QString szoveg = GetAdatlapSorMegnevezes(w.quMaster->database(), QString::fromLatin1(mezo), w.m_ev);
        if (auto *l = w.findChild<QLabel *>(QString::fromLatin1(label)); l && !szoveg.isEmpty())
            l->setText(szoveg);
    }
}

// A tab shows when its setting is on and the mode is not institutional. The tick follows the
// setting alone: with tsbiroiszint on in institutional mode, TSBiroi is hidden but its entry stays
// ticked.
void FoszamListak::remedyPages()
{
    TfrmFoszamosIktatas &w = m_w;
    const bool intezmenyi = tavrinContext().IntezmenyiIktato();
    const std::pair<QWidget *, bool> lapok[] = {
        {w.TSFellebbezes, w.m_beall.tsFellebezes},           {w.TSBiroi, w.m_beall.tsbiroiszint},
        {w.TSFelugyeleti, w.m_beall.tsfelugyeletiszin},      {w.TSUgyeszi, w.m_beall.tsugyesziszint},
        {w.TSVegrehajtas, w.m_beall.tsJogorvVegrehajtszint},
    };
    const QList<QAction *> pontok = w.mTovabbiAdatok->actions();
    for (int i = 0; i < int(std::size(lapok)); ++i) {
        w.pageDetail->setTabVisible(w.pageDetail->indexOf(lapok[i].first), lapok[i].second && !intezmenyi);
        if (i < pontok.size()) {
            // Without the blocker setChecked would fire toggled, whose handler writes the setting
            // and calls this method again.
            const QSignalBlocker block(pontok[i]);
            pontok[i]->setChecked(lapok[i].second);
        }
    }
}

// The archive item's required flag is set in both modes; everything after the return applies to
// institutional mode only and is not undone here, so this belongs to the window's set-up and not
// to a switch at run time.
void FoszamListak::applyInstitutional()
{
    TfrmFoszamosIktatas &w = m_w;
    const bool intezmenyi = tavrinContext().IntezmenyiIktato();
    w.quMaster->fieldByName(QStringLiteral("IFIrattariJel"))->setRequired(!intezmenyi);
    if (!intezmenyi)
        return;
    const QString dolgozo = QStringLiteral("Dolgozó");
    static_cast<FoszamFoadatokLap *>(w.TSFofoadatai)->ui().lbEloado->setText(dolgozo);
    static_cast<FoszamAlszamLap *>(w.TSAlszamFoadatai)->ui().lbAlszamEloado->setText(dolgozo);
    w.quMaster->fieldByName(QStringLiteral("EloadoNev"))->setDisplayLabel(dolgozo);
    w.m_muveletek->ActAdatlap->setVisible(false);
    w.m_muveletek->ActAlszamAdatlap->setVisible(false);
    static_cast<FoszamAdatokLap *>(w.TSFoadatai)->ui().btnAdatlap->setVisible(false);
    static_cast<FoszamElintezesLap *>(w.TSElintezes)->ui().btnAlszamAdatlap->setVisible(false);
    // remedyPages does not handle the suspension tab, so it is hidden here.
    w.pageDetail->setTabVisible(w.pageDetail->indexOf(w.TSFelfuggesztes), false);
    // A label and the control it names are hidden together.
    for (const char *label :
         {"lbLevertarDatuma", "lbCimzett", "lbEljarasJellege", "lbAlszamEljarasJellege", "lbEgyebEloirat", "lbHatTipus",
          "lbHatHozoSzerv", "lbHatFormaja", "lbHatTartalma", "lbRegTevekenyseg"})
        if (auto *l = w.findChild<QLabel *>(QString::fromLatin1(label))) {
            l->setVisible(false);
            if (l->buddy())
                l->buddy()->setVisible(false);
        }
    // A submenu's entry in its parent menu is its menuAction; hiding the QMenu itself would leave
    // the entry in place.
    w.mTovabbiAdatok->menuAction()->setVisible(false);
}
