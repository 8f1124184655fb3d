/*
 * Runs the window in which a kind of registry statement is picked, filtered, ordered, printed or
 * saved. Choosing a kind sets m_fajta, and that index decides the visible filter groups, the year
 * list and the dataset to be read. Szurok() turns the controls into plain values, the Kimutatas
 * builders make bound statements of them, Megnyit() runs these into quMain, quOsszeg or quSajat,
 * and the print and save actions read the result. The year m_ev, the book m_konyvID and the
 * snapshot key m_munkamenet are shared by nearly all steps. The snapshot has to be filled for the
 * year before the lists are queried, and it is deleted when the window goes.
 */
#include "registry/ui/listings/Kimutatasok.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/DatabaseErrorText.h"
#include "common/model/base/SessionToken.h"
#include "common/ui/base/SaveFileDialog.h"
#include "common/ui/base/Wait.h"
#include "common/ui/output/SaveXLS.h"
#include "common/ui/output/SzovegSzerkKornyezet.h"
#include "common/ui/templates/SelectIratminta.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "common/ui/output/Printerselect.h"
#include "platform/data/StatementTimeout.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/report/ReportPrinter.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "registry/model/base/IktFunc.h"
#include "registry/model/listings/KimutatasService.h"
#include "registry/model/numbering/IktSzervSzuro.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/ui/archive/Agazatoktree.h"
#include "registry/ui/archive/Irattarijelagazat.h"
#include "registry/ui/archive/IrattarijelRpt.h"
#include "registry/ui/letters/SzovegSzerkIktDM.h"
#include "registry/ui/listings/KimutatasRpt.h"
#include "registry/ui/lists/TreeLevels.h"
#include "registry/ui/registers/UgyfelIkt.h"
#include "ui_Kimutatasok.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QToolButton>

using Kimutatas::KimutatasService;

namespace {

// Literals with accented letters pass through here, so that their bytes are read as UTF-8.
QString str(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

// Creates the datasets, ties them to the boxes and connects the actions, but opens no dataset. The
// opening waits for FormCreate, when the settings have been read and Megnyitas can show errors and
// progress.
TfrmKimutatasok::TfrmKimutatasok(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    Ui::TfrmKimutatasok::setupUi(this);
    setObjectName(QStringLiteral("frmKimutatasok"));
    // Index i means the same point in chkPontok, cbPontok and KimutatasService::adatlapPontok().
    // The loops over adatlapPontok() index these lists directly, so the service may not name more
    // than the nine points that have controls here.
    chkPontok = {chkPont0, chkPont1, chkPont2, chkPont3, chkPont4, chkPont5, chkPont6, chkPont7, chkPont8};
    cbPontok = {cbPont0, cbPont1, cbPont2, cbPont3, cbPont4, cbPont5, cbPont6, cbPont7, cbPont8};
    // Qt only serves an action's shortcut while a widget holding the action is active, so they are
    // added to the window itself and not left to buttons or menus alone.
    for (QAction *a : {actNyomtatas, actNyomtatvanyok, actNyomtatoBeallitasa, actFajlba, actSugo, actBezar, actUgyfelek,
                       actJogiSzemelyek, actAgazatCsoport, actAgazat, actIrattariJel})
        addAction(a);

    // The row in lbFajtak is the index in fajtak(), and the click handler passes it on as the
    // kind. Sorting or filtering this list would make a row select the wrong kind.
    for (const Kimutatas::Fajta &f : Kimutatas::fajtak())
        lbFajtak->addItem(f.felirat);

    // The pick lists; the unit-limited ones take the user and the right's flag.
    quEvek = lista(QStringLiteral("quEvek"), KimutatasService::evekSql(), false);
    quSelejtEvek = lista(QStringLiteral("quSelejtEvek"), KimutatasService::selejtezesiEvekSql(), false);
    quLeveltarEvek = lista(QStringLiteral("quLeveltarEvek"), KimutatasService::leveltarozasiEvekSql(), false);
    quKonyvek = lista(QStringLiteral("quKonyvek"), KimutatasService::konyvekSql(), true);
    quSavok = lista(QStringLiteral("quSavok"), KimutatasService::savokSql(), true);
    quEloadok = lista(QStringLiteral("quEloadok"), KimutatasService::eloadokSql(), true);
    quSzervek = lista(QStringLiteral("quSzervek"), KimutatasService::szervekSql(), true);
    quUgyiratHelye = lista(QStringLiteral("quUgyiratHelye"), KimutatasService::ugyiratHelyeSql(), false);
    quUgyTipus = lista(QStringLiteral("quUgyTipus"), KimutatasService::ugyTipusSql(), false);
    // This statement depends on the database dialect, which is asked of the dataset itself. That
    // is why the dataset is made without a statement first and gets it in a second step; the three
    // lists below do the same.
    quUgyfelek = lista(QStringLiteral("quUgyfelek"), QString(), false);
    quUgyfelek->setSql(KimutatasService::ugyfelekSql(quUgyfelek->dialect()));
    quIrattariJel = lista(QStringLiteral("quIrattariJel"), QString(), false);
    quIrattariJel->setSql(KimutatasService::irattariTetelekSql(quIrattariJel->dialect()));
    quAgazatCsoport = lista(QStringLiteral("quAgazatCsoport"), QString(), false);
    quAgazatCsoport->setSql(KimutatasService::agazatCsoportokSql(quAgazatCsoport->dialect()));
    quAgazat = lista(QStringLiteral("quAgazat"), QString(), false);
    quAgazat->setSql(KimutatasService::agazatokSql(quAgazat->dialect()));
    kot(cbIrattariJel, quIrattariJel, QStringLiteral("ID"), QStringLiteral("KodMegnev"));
    kot(cbAgazatCsoport, quAgazatCsoport, QStringLiteral("AgazatCsoportID"), QStringLiteral("Nev"));
    kot(cbAgazat, quAgazat, QStringLiteral("IktAgazatID"), QStringLiteral("Nev"));
    kot(cbEv, quEvek, QStringLiteral("IKEv"), QStringLiteral("IKEv"));
    kot(cbIktatoKonyv, quKonyvek, QStringLiteral("IktatoKonyvID"), QStringLiteral("IKNev"));
    kot(cbSav, quSavok, QStringLiteral("SavID"), QStringLiteral("SavMegnev"));
    kot(cbEloado, quEloadok, QStringLiteral("DolgozoID"), QStringLiteral("DolgozoNev"));
    // Both unit boxes read the one quSzervek dataset, so it is opened once, but each box needs its
    // own refreshList().
    kot(cbSzervC, quSzervek, QStringLiteral("SzervID"), QStringLiteral("SzervNev"));
    kot(cbSzervE, quSzervek, QStringLiteral("SzervID"), QStringLiteral("SzervNev"));
    kot(cbUgyiratHelye, quUgyiratHelye, QStringLiteral("ID"), QStringLiteral("Megnevezes"));
    kot(cbUgyTipus, quUgyTipus, QStringLiteral("ID"), QStringLiteral("Megnevezes"));
    kot(cbUgyfel, quUgyfelek, QStringLiteral("KOZOSID"), QStringLiteral("NevTeljesCim"));
    const auto &pontok = KimutatasService::adatlapPontok();
    for (int i = 0; i < pontok.size(); ++i) {
        Dataset *kodok = lista(QStringLiteral("qu") + pontok[i].tabla, QString(), false);
        kodok->setSql(KimutatasService::adatlapKodSql(kodok->dialect(), pontok[i].tabla));
        kot(cbPontok[i], kodok, QStringLiteral("ID"), QStringLiteral("KodMegnevezes"));
        // A starting caption only; AdatlapFeliratok replaces it with the caption of the year when
        // a data-sheet kind is chosen.
        chkPontok[i]->setText(pontok[i].felirat);
    }

    // Every filter's controls only while its box is ticked; a date filter starts over from its
    // first choice whenever it is ticked or unticked.
    szuro(chkFoszam, {edFoszamTol, edFoszamIg});
    szuro(chkAlszam, {edAlszamTol, edAlszamIg});
    szuro(chkHatarido, {dtHatarido, cbHataridoMod}, cbHataridoMod);
    szuro(chkSzervC, {cbSzervC});
    szuro(chkElintezes, {cbElintezesMod}, cbElintezesMod);
    szuro(chkEloado, {cbEloado});
    szuro(chkUgyiratHelye, {cbUgyiratHelye});
    szuro(chkUgyTipus, {cbUgyTipus});
    szuro(chkAgazatCsoport, {cbAgazatCsoport, btnAgazatCsoport});
    szuro(chkAgazat, {cbAgazat, btnAgazat});
    szuro(chkIrattariJel, {cbIrattariJel, btnIrattariJel});
    btnAgazatCsoport->setDefaultAction(actAgazatCsoport);
    btnAgazat->setDefaultAction(actAgazat);
    btnIrattariJel->setDefaultAction(actIrattariJel);
    szuro(chkUgyfel, {cbUgyfel, btnUgyfel});
    szuro(chkBeerkezes, {dtBeerkezes, cbBeerkezesMod}, cbBeerkezesMod);
    szuro(chkIktatas, {dtIktatas, cbIktatasMod}, cbIktatasMod);
    szuro(chkSzervE, {cbSzervE});
    szuro(chkSav, {cbSav});
    for (int i = 0; i < chkPontok.size(); ++i)
        szuro(chkPontok[i], {cbPontok[i]});
    // The completion date depends on the tick and on the choice beside it, so it is left out of
    // the szuro() list above and follows both signals. The direct call afterwards sets the state
    // the window starts with.
    connect(chkElintezes, &QCheckBox::toggled, this, [this] { ElintezesAllapot(); });
    connect(cbElintezesMod, &QComboBox::currentIndexChanged, this, [this] { ElintezesAllapot(); });
    ElintezesAllapot();
    // The number ranges take digits only.
    for (QLineEdit *e : {edFoszamTol, edFoszamIg, edAlszamTol, edAlszamIg})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));

    auto *ugyfelMenu = new QMenu(btnUgyfel);
    ugyfelMenu->addAction(actUgyfelek);
    ugyfelMenu->addAction(actJogiSzemelyek);
    btnUgyfel->setMenu(ugyfelMenu);

    followAction(btnNyomtatas, actNyomtatas, [this] { Nyomtatas(); });
    followAction(btnNyomtatvanyok, actNyomtatvanyok, [this] { Nyomtatvanyok(); });
    followAction(btnNyomtatoBeallitasa, actNyomtatoBeallitasa, [this] { NyomtatoBeallitasa(); });
    followAction(btnFajlba, actFajlba, [this] { FajlbaMentes(); });
    followAction(btnSugo, actSugo);
    followAction(btnBezar, actBezar, [this] { Close(); });
    connect(actUgyfelek, &QAction::triggered, this, [this] { UgyfelekPicker(); });
    connect(actJogiSzemelyek, &QAction::triggered, this, [this] { JogiSzemelyekPicker(); });
    connect(actIrattariJel, &QAction::triggered, this, [this] { IrattariJelPicker(); });
    connect(actAgazatCsoport, &QAction::triggered, this, [this] { AgazatCsoportPicker(); });
    connect(actAgazat, &QAction::triggered, this, [this] { AgazatPicker(); });
    // The help topics are not here yet.
    actSugo->setVisible(false);
    // Shown again by FajtaValasztas for kind 11, where it takes the place of printing.
    actNyomtatvanyok->setVisible(false);
    actFajlba->setToolTip(str("Adatok exportálása fájlba"));

    // The result datasets start without a statement; Megnyit() gives them one at each run. quMain
    // holds the main list, quOsszeg its totals, and quSajat the rows of the kinds that have a
    // statement of their own.
    quMain = lista(QStringLiteral("quMain"), QString(), false);
    quOsszeg = lista(QStringLiteral("quOsszeg"), QString(), false);
    quSajat = lista(QStringLiteral("quSajat"), QString(), false);
    // Ordering items are ticked, and swapped by Ctrl+Up / Ctrl+Down or by dropping one on another.
    lbRendezes->installEventFilter(this);
    // Key presses reach the list widget, while drops reach its viewport, so the filter has to sit
    // on both.
    lbRendezes->viewport()->installEventFilter(this);
    lbRendezes->setDragEnabled(true);
    lbRendezes->setAcceptDrops(true);
    lbRendezes->setDragDropMode(QAbstractItemView::InternalMove);

    // itemClicked comes from the mouse and not from setCurrentRow(), so code that selects a row
    // must call FajtaValasztas itself, as Megnyitas does.
    connect(lbFajtak, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { FajtaValasztas(lbFajtak->row(item)); });
    // QComboBox sends activated for a choice made by the user, not for an index set by code. Year
    // and book can therefore be set while loading without starting another load from here.
    connect(cbEv, &QComboBox::activated, this, [this] { EvValtas(); });
    connect(cbIktatoKonyv, &QComboBox::activated, this, [this] { KonyvValasztas(); });
    connect(cbUgyfel, &DBLookupComboBox::keyValueChanged, this, [this] { UgyfelValasztas(); });
}

// The window owns the dataset. The szervSzuro property is the mark by which Megnyitas later finds,
// among the window's children, the lists to be limited by unit, so a list that needs the limit
// must be created with true.
Dataset *TfrmKimutatasok::lista(const QString &nev, const QString &sql, bool szervSzuro)
{
    auto *ds = new Dataset(this);
    ds->setObjectName(nev);
    ds->setConnectionName(TDataModule1::adbOmniraName);
    ds->setSql(sql);
    ds->setProperty("szervSzuro", szervSzuro);
    return ds;
}

// kulcs names the field that keyValue() gives back and that goes into the filters; mutat names the
// field the user sees.
void TfrmKimutatasok::kot(DBLookupComboBox *box, Dataset *ds, const QString &kulcs, const QString &mutat)
{
    box->setListSource(new DataSource(ds, this));
    box->setKeyField(kulcs);
    box->setListField(mutat);
}

// Ties the controls to their tick box. The lambda keeps its own copy of the list, because it runs
// long after the caller's braces are gone.
void TfrmKimutatasok::szuro(QCheckBox *box, const QList<QWidget *> &vezerlok, QComboBox *datumValasztas)
{
    const auto allit = [box, vezerlok] {
        for (QWidget *w : vezerlok)
            w->setEnabled(box->isChecked());
    };
    // The choice goes back to its first item before the controls are enabled or disabled. At start
    // only allit() runs, so the choice is left as the form has it.
    connect(box, &QCheckBox::toggled, this, [allit, datumValasztas] {
        if (datumValasztas)
            datumValasztas->setCurrentIndex(0);
        allit();
    });
    allit();
}

// The first choice works without a date. With the box ticked, index 0 leaves the date disabled and
// index 1 enables it; with the box unticked it is disabled whatever the index.
void TfrmKimutatasok::ElintezesAllapot()
{
    dtElintezes->setEnabled(chkElintezes->isChecked() && cbElintezesMod->currentIndex() != 0);
}

// The settings come before Megnyitas, which already puts m_alszamtargy into a caption.
void TfrmKimutatasok::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    OpenRegIniFile(true);
    Megnyitas();
}

// These values are only read here; on a write the method stops after the base class, so they are
// never saved from this window. m_iktatoA3 later selects the A3 report for kind 2, and m_kulso
// goes along when the word processor is started.
void TfrmKimutatasok::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmDBBase::SerializeRegIniFile(riName, bRead);
    if (!bRead)
        return;
    const QString s = QStringLiteral("Settings");
    m_iktatoA3 = riName.readBool(s, QStringLiteral("iktatoA3nyomtatas"), false);
    m_alszamtargy = riName.readString(s, QStringLiteral("Alszamtargy"), QStringLiteral("Tárgy"));
    m_kulso = riName.readBool(s, QStringLiteral("KulsoSzovegszerkeszto"), false);
    m_quMaster = riName.readInteger(s, QStringLiteral("quMaster"), 100);
}

// Loads everything in a fixed order: year, snapshot, unit limits, books, pick lists, then the
// first kind. A DatasetError at any step ends the loading, closes the wait window and shows the
// message; the lists after that step stay closed.
void TfrmKimutatasok::Megnyitas()
{
    const QDate datum = tavrinContext().GetIktatasDatuma();
    // While this is set, FajtaValasztas does not call EvBetoltes, so choosing kind 0 below does
    // not fill the snapshot a second time.
    m_betoltes = true;
    ShowWaitFrm(this, QStringLiteral("Inicializálás..."));
    try {
        // The key under which this window's snapshot rows are stored, so that several windows can
        // each have their own. Zero stands for no snapshot: Feltoltes and FormDestroy then do
        // nothing with it.
        m_munkamenet = newWindowHandle();
        // 1. The years, at the year of the processing date.
        Waiting(str("Adatok leválogatás .."));
        m_ev = datum.year();
        quEvek->open();
        cbEv->refreshList();
        cbEv->setKeyValue(m_ev);
        // 2. The snapshot of the year.
        Feltoltes();
        // 3. The own-units flag.
        m_jog11047 = IktSzervSzuro::Jog11047(
            DataModule1 && DataModule1->IsActiveFunction(UserID(), IktSzervSzuro::MindenEgysegJog));
        // Has to run before the four marked lists (books, bands, officers, units) are opened, as
        // it sets what they are limited by. The last argument is true when m_jog11047 is 0.
        for (Dataset *ds : findChildren<Dataset *>())
            if (ds->property("szervSzuro").toBool())
                IktSzervSzuro::Kot(*ds, UserID(), m_jog11047 == 0);
        // 4. The books of the year.
        Waiting(str("Iktatókönyvek leválogatás .."));
        // Needs m_ev and the unit limit from above, and leaves m_konyvID set for the bands opened
        // at the end.
        KonyvekMegnyitasa();
        // 5. The other pick lists.
        Waiting(str("Ügyfelek leválogatás .."));
        quUgyfelek->open();
        Waiting(str("Előadók leválogatás .."));
        quEloadok->open();
        quUgyiratHelye->open();
        Waiting(str("Ügytipus leválogatás .."));
        quUgyTipus->open();
        Waiting(str("Szervezeti egységek leválogatás .."));
        quSzervek->open();
        Waiting(str("Selejtezendők leválogatás .."));
        quSelejtEvek->open();
        Waiting(str("Levéltározandók leválogatás .."));
        {
            // The braces end the time limit right after this one open. The setting is multiplied
            // by 1000 for the scope, so 30 becomes 30000.
            const StatementTimeoutScope limit(quLeveltarEvek->database(), ListaIdotullepes() * 1000);
            quLeveltarEvek->open();
        }
        // The boxes are filled after their datasets are open; cbSzervC and cbSzervE both come from
        // quSzervek.
        for (DBLookupComboBox *b : {cbUgyfel, cbEloado, cbUgyiratHelye, cbUgyTipus, cbSzervC, cbSzervE})
            b->refreshList();
        // 6. The dates at the processing date; the officer's caption in institutional mode.
        for (QDateEdit *d : {dtHatarido, dtBeerkezes, dtIktatas, dtElintezes})
            d->setDate(datum);
        if (tavrinContext().IntezmenyiIktato())
            chkEloado->setText(QStringLiteral("Dolgozó"));
        lbAlszamTargy->setText(QStringLiteral("Alszám ") + m_alszamtargy + QLatin1Char(':'));
        // 7. Kind 0, the bands of the book and the data-sheet code lists.
        Waiting(str("adatlap adatok leválogatás .."));
        for (DBLookupComboBox *b : cbPontok) {
            // The code lists have no member of their own, so they are reached through the box they
            // were tied to in the constructor.
            b->listSource()->dataset()->open();
            b->refreshList();
        }
        lbFajtak->setCurrentRow(0);
        // Selecting the row does not raise itemClicked, so the kind is applied by hand. EvListak
        // follows because this call may change m_ev.
        FajtaValasztas(0);
        EvListak();
        // Uses the m_konyvID found by KonyvekMegnyitasa.
        SavokMegnyitasa();
    } catch (const DatasetError &e) {
        // The wait window is closed before the message, so that it does not stay up behind it.
        StopWaiting();
        m_betoltes = false;
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
        return;
    }
    StopWaiting();
    m_betoltes = false;
}

// Fills the snapshot of this window for m_ev; the lambda passes the service's progress texts to
// the wait window. Database errors are not caught here but go to the caller, which has to close
// that wait window.
void TfrmKimutatasok::Feltoltes()
{
    if (m_munkamenet == 0)
        return;
    Waiting(str("Beállítás .."));
    KimutatasService(quEvek->database()).Feltoltes(m_munkamenet, m_ev, [](const QString &s) { Waiting(s); });
}

// Reads the books of m_ev and settles on one. m_ev must be set before the call; afterwards
// m_konyvID is valid for the year, and SavokMegnyitasa should follow because the bands belong to
// the book.
void TfrmKimutatasok::KonyvekMegnyitasa()
{
    quKonyvek->close();
    quKonyvek->setParam(QStringLiteral("Ev"), m_ev);
    quKonyvek->open();
    cbIktatoKonyv->refreshList();
    QList<int> konyvek;
    for (quKonyvek->first(); !quKonyvek->eof(); quKonyvek->next())
        konyvek << quKonyvek->fieldByName(QStringLiteral("IktatoKonyvID"))->asInteger();
    m_egyKonyv = konyvek.size() == 1;
    m_konyvID = Kimutatas::konyvValasztas(konyvek, m_megjegyzettKonyv);
    // Only a year with several books changes the remembered one. Passing through a year with a
    // single book therefore does not lose the earlier choice, which is offered to konyvValasztas
    // again on return.
    if (konyvek.size() > 1)
        m_megjegyzettKonyv = m_konyvID;
    // An id of 0 means no book, and is shown as an empty box rather than as key 0.
    cbIktatoKonyv->setKeyValue(m_konyvID ? QVariant(m_konyvID) : QVariant());
    // With one book there is nothing to choose, so the box is hidden. FajtaValasztas applies the
    // same condition, and the two must be kept alike.
    const bool latszik = !m_egyKonyv && !Kimutatas::fajtak().value(m_fajta).konyvRejtve;
    lbIktatoKonyv->setVisible(latszik);
    cbIktatoKonyv->setVisible(latszik);
}

// Reads the bands of m_konyvID again; the dataset is closed first so that the new parameter takes
// effect at the open. Errors go to the caller.
void TfrmKimutatasok::SavokMegnyitasa()
{
    quSavok->close();
    quSavok->setParam(QStringLiteral("IktKonyvID"), m_konyvID);
    quSavok->open();
    cbSav->refreshList();
}

// Everything that depends on the year, in order: the snapshot, the year's lists, the books, and
// last the bands, which need the book just chosen. Callers set m_ev first and catch DatasetError.
void TfrmKimutatasok::EvBetoltes()
{
    Feltoltes();
    EvListak();
    KonyvekMegnyitasa();
    SavokMegnyitasa();
}

// Opens the archive items, branch groups and branches for m_ev. The limit is created anew in each
// turn of the loop, so the time-out of the archive items does not carry over to the other two.
// Errors go to the caller.
void TfrmKimutatasok::EvListak()
{
    for (Dataset *ds : {quIrattariJel, quAgazatCsoport, quAgazat}) {
        ds->close();
        ds->setParam(QStringLiteral("Ev"), m_ev);
        // The archive items are one of the list queries under the window's time-out.
        const StatementTimeoutScope limit(ds->database(), ds == quIrattariJel ? ListaIdotullepes() * 1000 : 0);
        ds->open();
    }
    for (DBLookupComboBox *b : {cbIrattariJel, cbAgazatCsoport, cbAgazat})
        b->refreshList();
}

// Reads a pick list again after a dialog, so that a row recorded in that dialog can be found when
// the caller then sets the key. An error is shown here, and the caller goes on with the list as it
// is.
void TfrmKimutatasok::ListaFrissites(Dataset *ds, DBLookupComboBox *box)
{
    try {
        ds->refresh();
        box->refreshList();
    } catch (const DatasetError &e) {
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
    }
}

// v carries the present key into the dialog and the chosen one out. Cancelling, or accepting
// without a choice, leaves the box as it was.
void TfrmKimutatasok::IrattariJelPicker()
{
    QVariant v = cbIrattariJel->keyValue();
    if (ShowIrattarijelagazatDlg(this, UserID(), v, m_ev) != IDOK || v.isNull())
        return;
    cbIrattariJel->setKeyValue(v);
}

void TfrmKimutatasok::AgazatCsoportPicker()
{
    m_konyvID = cbIktatoKonyv->keyValue().toInt();
    QVariant v = cbAgazatCsoport->keyValue();
    if (ShowAgazatCsoportFaDlg(this, UserID(), m_ev, v) != IDOK)
        return;
    // The list is read before the key is set, since the chosen group may have been recorded in the
    // dialog just now.
    ListaFrissites(quAgazatCsoport, cbAgazatCsoport);
    cbAgazatCsoport->setKeyValue(v);
}

void TfrmKimutatasok::AgazatPicker()
{
    // An empty box goes to the dialog as 0.
    qint64 v = cbAgazat->keyValue().toLongLong();
    if (ShowAgazatFaDlg(this, UserID(), m_ev, v) != IDOK)
        return;
    ListaFrissites(quAgazat, cbAgazat);
    cbAgazat->setKeyValue(v);
}

void TfrmKimutatasok::EvValtas()
{
    const QVariant v = cbEv->keyValue();
    // Here only m_ev changes: choosing 2019 under kind 12 sets it to 2019 and leaves the snapshot,
    // books and bands alone. FajtaValasztas makes up for this when the user goes back to another
    // kind.
    if (m_fajta == 12 || m_fajta == 13) {
        // The disposal and transfer kinds read their own views by the year chosen.
        m_ev = v.isNull() ? m_ev : v.toInt();
        return;
    }
    if (v.isNull()) {
        m_ev = tavrinContext().IktatasEve();
        cbEv->setKeyValue(m_ev);
        return;
    }
    m_ev = v.toInt();
    // The wait window opened here must be closed on both ways out, after success and before an
    // error message.
    ShowWaitFrm(this, str("Beállítás .."));
    try {
        EvBetoltes();
    } catch (const DatasetError &e) {
        StopWaiting();
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
        return;
    }
    StopWaiting();
}

// The user's own choice is also stored as the remembered book, which KonyvekMegnyitasa passes on
// when the year changes. The case type is cleared, and the bands are read for the new book.
void TfrmKimutatasok::KonyvValasztas()
{
    m_konyvID = cbIktatoKonyv->keyValue().toInt();
    m_megjegyzettKonyv = m_konyvID;
    cbUgyTipus->setKeyValue(QVariant());
    try {
        SavokMegnyitasa();
    } catch (const DatasetError &e) {
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
    }
}

// Points the year box at one of the three year lists and selects ev. The source is replaced only
// if the box reads another dataset at the moment; a null ev leaves no year selected.
void TfrmKimutatasok::EvLista(Dataset *evek, const QVariant &ev)
{
    if (!cbEv->listSource() || cbEv->listSource()->dataset() != evek)
        cbEv->setListSource(new DataSource(evek, this));
    cbEv->refreshList();
    cbEv->setKeyValue(ev);
}

// Applies a kind: first the captions and actions, then the year with its data, then the filter
// groups, and last the ordering list. An index outside fajtak() is ignored, which also covers the
// -1 of a missing row.
void TfrmKimutatasok::FajtaValasztas(int fajta)
{
    if (fajta < 0 || fajta >= Kimutatas::fajtak().size())
        return;
    const Kimutatas::Fajta &f = Kimutatas::fajtak().at(fajta);
    // Must be read before m_fajta is overwritten, because it tells whether the kind being left
    // used a year list of its own.
    const bool voltSajatEv = m_fajta == 12 || m_fajta == 13;
    m_fajta = fajta;
    chkFoszam->setText(f.gyujtoFelirat ? QStringLiteral("Gyűjtőre szűkítés") : QStringLiteral("Főszámra szűkítés"));
    chkFelfuggesztett->setChecked(false);
    chkOsszesito->setChecked(false);
    m_nyomtathato = true;
    actNyomtatoBeallitasa->setVisible(true);
    actNyomtatas->setVisible(fajta != 11);
    actNyomtatvanyok->setVisible(fajta == 11);
    actFajlba->setVisible(true);
    chkEgyszeru->setVisible(true);
    try {
        // The registration years at the processing year; the disposal and transfer kinds take
        // the latest year of their view.
        const int iktatasEve = tavrinContext().IktatasEve();
        // These two kinds have their own year list, read again at each choice. If it gives no
        // latest year, m_ev keeps its value and m_nyomtathato turns printing off until another
        // kind is chosen.
        if (f.forras == Kimutatas::Forras::Selejtezendok || f.forras == Kimutatas::Forras::Leveltarozandok) {
            const bool selejt = f.forras == Kimutatas::Forras::Selejtezendok;
            Dataset *evek = selejt ? quSelejtEvek : quLeveltarEvek;
            evek->refresh();
            KimutatasService svc(evek->database());
            const QVariant utolso = selejt ? svc.utolsoSelejtezesiEv() : svc.utolsoLeveltarozasiEv();
            EvLista(evek, utolso);
            if (!utolso.isNull())
                m_ev = utolso.toInt();
            m_nyomtathato = !utolso.isNull();
        } else {
            EvLista(quEvek, iktatasEve);
            // The year alone does not tell whether to reload. Going from kind 12 with m_ev 2024 to
            // kind 0 with processing year 2024, the years are equal, yet under kind 12 m_ev could
            // change without a reload; voltSajatEv forces EvBetoltes then.
            const bool evValtozott = m_ev != iktatasEve || voltSajatEv;
            m_ev = iktatasEve;
            if (evValtozott && !m_betoltes) {
                EvBetoltes();
            }
        }
    } catch (const DatasetError &e) {
        // After an error the method still goes on, so the groups and the ordering list match the
        // kind selected in the list.
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
    }

    actNyomtatas->setEnabled(m_nyomtathato);

    // The groups of the kind.
    const unsigned cs = f.csoportok;
    // csoportok is a set of bits, one for each panel. A kind with CsA | CsO shows pnA and pnO and
    // hides the other six.
    pnA->setVisible(cs & Kimutatas::CsA);
    pnB->setVisible(cs & Kimutatas::CsB);
    pnC->setVisible(cs & Kimutatas::CsC);
    pnD->setVisible(cs & Kimutatas::CsD);
    pnE->setVisible(cs & Kimutatas::CsE);
    pnF->setVisible(cs & Kimutatas::CsF);
    pnG->setVisible(cs & Kimutatas::CsG);
    pnO->setVisible(cs & Kimutatas::CsO);
    // Kinds with dCsakEloado keep just the officer filter of this panel. The others get all of it
    // back, so nothing stays hidden from the kind chosen before. Direct children suffice, since
    // parts inside a control follow their parent.
    for (QWidget *w : pnD->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w != chkEloado && w != cbEloado)
            w->setVisible(!f.dCsakEloado);
    // Overrides the visible state set near the top for kinds that have no simple form.
    chkEgyszeru->setVisible(f.e != Kimutatas::EValtozat::EgyszeruNelkul);
    for (QWidget *w : QList<QWidget *>{chkSzervE, cbSzervE, chkSav, cbSav})
        w->setVisible(f.e != Kimutatas::EValtozat::DatumokEsEgyszeru);
    const bool konyvLatszik = !m_egyKonyv && !f.konyvRejtve;
    lbIktatoKonyv->setVisible(konyvLatszik);
    cbIktatoKonyv->setVisible(konyvLatszik);
    // Has to come before RendezesLista, which takes the names of the data-sheet ordering items
    // from these captions.
    if (f.forras == Kimutatas::Forras::AdatlapLista)
        AdatlapFeliratok();
    RendezesLista();
}

// The captions of the data-sheet points can differ by year, so each is looked up for m_ev. If none
// is found, the built-in caption is used.
void TfrmKimutatasok::AdatlapFeliratok()
{
    const auto &pontok = KimutatasService::adatlapPontok();
    const QSqlDatabase db = quEvek->database();
    for (int i = 0; i < pontok.size(); ++i) {
        const QString cim = GetAdatlapSorMegnevezes(db, pontok[i].mezo, m_ev);
        chkPontok[i]->setText(cim.isEmpty() ? pontok[i].felirat : cim);
    }
}

// One key covers two kinds of client by its sign. Key 42 gives m_ugyfelID 42 and m_jogiSzemelyID
// 0; key -17 gives m_jogiSzemelyID 17 and m_ugyfelID 0. An empty box gives 0 for all three.
void TfrmKimutatasok::UgyfelValasztas()
{
    const QVariant kulcs = cbUgyfel->keyValue();
    cbUgyfel->setToolTip(cbUgyfel->displayText());
    m_kozosID = kulcs.toInt();
    m_ugyfelID = m_kozosID > 0 ? m_kozosID : 0;
    m_jogiSzemelyID = m_kozosID < 0 ? -m_kozosID : 0;
}

// Works only while the client filter is ticked. The dialog starts on the present client if there
// is one; a legal person in the box is not passed, as its number belongs to another table of ids.
void TfrmKimutatasok::UgyfelekPicker()
{
    if (!chkUgyfel->isChecked())
        return;
    QVariant v = m_ugyfelID ? QVariant(m_ugyfelID) : QVariant();
    if (ShowUgyfelIktDlg(this, UserID(), QStringLiteral("UgyfelID"), v, 0, 0, true) != IDOK || v.isNull())
        return;
    // Read again first, so that a client recorded in the dialog is in the list when its key is
    // set.
    ListaFrissites(quUgyfelek, cbUgyfel);
    cbUgyfel->setKeyValue(v.toInt());
    m_ugyfelID = v.toInt();
    m_jogiSzemelyID = 0;
    m_kozosID = m_ugyfelID;
}

// The counterpart of UgyfelekPicker for legal persons. The dialog works with the positive id,
// while the common list needs it negated: 17 is selected as -17.
void TfrmKimutatasok::JogiSzemelyekPicker()
{
    if (!chkUgyfel->isChecked())
        return;
    QVariant v = m_jogiSzemelyID ? QVariant(m_jogiSzemelyID) : QVariant();
    if (ShowJogiSzemelyekDlg(this, UserID(), v) != IDOK || v.isNull())
        return;
    ListaFrissites(quUgyfelek, cbUgyfel);
    cbUgyfel->setKeyValue(-v.toInt());
    m_jogiSzemelyID = v.toInt();
    m_ugyfelID = 0;
    m_kozosID = -m_jogiSzemelyID;
}

// Only the name is used afterwards; the index is there because the dialog asks for it. Cancelling
// or an empty name keeps the present printer.
void TfrmKimutatasok::NyomtatoBeallitasa()
{
    int index = 0;
    QString nev;
    if (ShowPrinterselectDlg(this, UserID(), index, &nev) == IDOK && !nev.isEmpty())
        setCurrentPrinterName(nev);
}

// The snapshot is deleted before the base class does its part, while quEvek can still give the
// connection. A failed delete does not keep the window from closing.
void TfrmKimutatasok::FormDestroy(QObject *Sender)
{
    // The window's snapshot goes with it; a program that is gone leaves its rows to the next start.
    if (m_munkamenet != 0) {
        try {
            KimutatasService(quEvek->database()).Torles(m_munkamenet);
        } catch (const DatasetError &) {
            // Left for the clean-up of the next start.
        }
    }
    TfrmDBBase::FormDestroy(Sender);
}

// ---------------------------------------------------------------------------------------
// Ordering

void TfrmKimutatasok::RendezesLista()
{
    // The data-sheet kind orders by its points, named by the present captions of their boxes; the
    // other kinds share one general list.
    const bool adatlap = Kimutatas::fajtak().value(m_fajta).forras == Kimutatas::Forras::AdatlapLista;
    QList<Kimutatas::RendezesElem> elemek;
    if (adatlap) {
        QStringList cimek;
        for (const QCheckBox *c : std::as_const(chkPontok))
            cimek << c->text();
        elemek = Kimutatas::AdatlapRendezes(cimek);
    } else {
        elemek = Kimutatas::AltalanosRendezes();
    }
    lbRendezes->clear();
    for (const Kimutatas::RendezesElem &e : elemek) {
        auto *item = new QListWidgetItem(e.felirat, lbRendezes);
        // The column travels with the item, unseen, and Szurok() reads it from here. The text is
        // only for display.
        item->setData(Qt::UserRole, e.oszlop);
        // Items can be dragged but are not drop targets for Qt's own handling; eventFilter deals
        // with the drop.
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled) & ~Qt::ItemIsDropEnabled);
        // The constructor has already put the item into the list, so a count of 1 means the first
        // one. The list thus starts with its first ordering ticked and the rest unticked.
        item->setCheckState(lbRendezes->count() == 1 ? Qt::Checked : Qt::Unchecked);
    }
    lbRendezes->setCurrentRow(0);
}

// Exchanges the contents of two items and leaves the items in place. Text, column and tick must
// move together, or a caption would stand for another column. Equal or invalid rows do nothing, so
// callers may pass -1.
void TfrmKimutatasok::RendezesCsere(int egyik, int masik)
{
    if (egyik == masik || egyik < 0 || masik < 0 || egyik >= lbRendezes->count() || masik >= lbRendezes->count())
        return;
    QListWidgetItem *a = lbRendezes->item(egyik);
    QListWidgetItem *b = lbRendezes->item(masik);
    const QString felirat = a->text();
    const QVariant oszlop = a->data(Qt::UserRole);
    const Qt::CheckState pipa = a->checkState();
    a->setText(b->text());
    a->setData(Qt::UserRole, b->data(Qt::UserRole));
    a->setCheckState(b->checkState());
    b->setText(felirat);
    b->setData(Qt::UserRole, oszlop);
    b->setCheckState(pipa);
}

bool TfrmKimutatasok::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lbRendezes && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (k->modifiers() == Qt::ControlModifier && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
            const int sor = lbRendezes->currentRow();
            // From row 2, Ctrl+Up gives 1 and Ctrl+Down gives 3. At the ends, such as row 0 with
            // Ctrl+Up, the target is -1 and nothing is swapped.
            const int hova = sor + (k->key() == Qt::Key_Up ? -1 : 1);
            if (sor >= 0 && hova >= 0 && hova < lbRendezes->count()) {
                RendezesCsere(sor, hova);
                lbRendezes->setCurrentRow(hova);
            }
            // The key is used up even when nothing was swapped, so that the list does not move its
            // current row by its own handling.
            return true;
        }
    }
    if (watched == lbRendezes->viewport() && event->type() == QEvent::Drop) {
        // Dropping an item on another swaps the two.
        auto *drop = static_cast<QDropEvent *>(event);
        // A drop on the empty area finds no item and gives -1; RendezesCsere then does nothing and
        // the current row stays.
        const int hova = lbRendezes->row(lbRendezes->itemAt(drop->position().toPoint()));
        RendezesCsere(lbRendezes->currentRow(), hova);
        if (hova >= 0)
            lbRendezes->setCurrentRow(hova);
        // With a move action the view would remove the dragged row once the drag ends. Reporting
        // IgnoreAction prevents that, and returning true keeps the view from inserting a row
        // itself.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    return TfrmDBBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// The list statements

Kimutatas::Szurok TfrmKimutatasok::Szurok() const
{
    // Takes a copy of all filter controls, so the builders need nothing from the window. The state
    // of a tick box goes along with its value, and a value is copied even if its box is unticked.
    Kimutatas::Szurok sz;
    const auto valaszto = [](const QCheckBox *box, const DBLookupComboBox *cb) {
        return Kimutatas::ValasztoSzuro{box->isChecked(), cb->keyValue()};
    };
    const auto datum = [](const QCheckBox *box, const QDateEdit *d, const QComboBox *mod) {
        // A combo box without a selection has index -1; qMax turns that into the first choice. The
        // same is done for the completion filter.
        return Kimutatas::DatumSzuro{box->isChecked(), d->date(), qMax(0, mod->currentIndex())};
    };
    sz.foszam = chkFoszam->isChecked();
    sz.foszamTol = edFoszamTol->text();
    sz.foszamIg = edFoszamIg->text();
    sz.alszam = chkAlszam->isChecked();
    sz.alszamTol = edAlszamTol->text();
    sz.alszamIg = edAlszamIg->text();
    sz.hatarido = datum(chkHatarido, dtHatarido, cbHataridoMod);
    sz.szervC = valaszto(chkSzervC, cbSzervC);
    sz.elintezes = chkElintezes->isChecked();
    sz.elintezesMod = qMax(0, cbElintezesMod->currentIndex());
    sz.elintezesDatum = dtElintezes->date();
    sz.felfuggesztett = chkFelfuggesztett->isChecked();
    sz.beerkezes = datum(chkBeerkezes, dtBeerkezes, cbBeerkezesMod);
    sz.iktatas = datum(chkIktatas, dtIktatas, cbIktatasMod);
    sz.szervE = valaszto(chkSzervE, cbSzervE);
    sz.sav = valaszto(chkSav, cbSav);
    sz.eloado = valaszto(chkEloado, cbEloado);
    sz.ugyiratHelye = valaszto(chkUgyiratHelye, cbUgyiratHelye);
    sz.irattariJel = valaszto(chkIrattariJel, cbIrattariJel);
    sz.ugyTipus = valaszto(chkUgyTipus, cbUgyTipus);
    // Uses the signed common id, not the box's key, so clients and legal persons go through one
    // filter: 42 is a client, -17 a legal person, and 0 becomes null.
    sz.ugyfel = {chkUgyfel->isChecked(), m_kozosID != 0 ? QVariant(m_kozosID) : QVariant()};
    sz.agazatCsoport = valaszto(chkAgazatCsoport, cbAgazatCsoport);
    sz.agazat = valaszto(chkAgazat, cbAgazat);
    sz.targy = edTargy->text();
    sz.alszamTargy = edAlszamTargy->text();
    sz.gyam = chkGyam->isChecked();
    for (int i = 0; i < chkPontok.size(); ++i)
        sz.pontok << valaszto(chkPontok[i], cbPontok[i]);
    // The order of the rows is the order of sorting, and unticked rows are left out. With A
    // ticked, B unticked and C ticked, the result is A, then C.
    for (int i = 0; i < lbRendezes->count(); ++i)
        if (lbRendezes->item(i)->checkState() == Qt::Checked)
            sz.rendezes << lbRendezes->item(i)->data(Qt::UserRole).toString();
    sz.novekvo = chkNovekvo->isChecked();
    return sz;
}

// Looks up the name of the chosen book in the open list. It moves the current row of quKonyvek
// although it is const. Without a book, with the list closed or with no match, the name is empty.
QString TfrmKimutatasok::KonyvNev() const
{
    if (m_konyvID == 0 || !quKonyvek->isActive())
        return QString();
    for (quKonyvek->first(); !quKonyvek->eof(); quKonyvek->next())
        if (quKonyvek->fieldByName(QStringLiteral("IktatoKonyvID"))->asInteger() == m_konyvID)
            return quKonyvek->fieldByName(QStringLiteral("IKNev"))->asString();
    return QString();
}

// Runs a built statement in a result dataset under the window's time limit. It returns false after
// an error, which ListaHiba has by then shown, so callers just stop. The old result is closed
// first, and the parameters can be set only after the statement that names them.
bool TfrmKimutatasok::Megnyit(Dataset *ds, const Kimutatas::KotottSql &k)
{
    ds->close();
    ds->setSql(k.sql);
    for (const auto &[nev, ertek] : k.ertekek)
        ds->setParam(nev, ertek);
    try {
        const StatementTimeoutScope limit(ds->database(), ListaIdotullepes() * 1000);
        ds->open();
    } catch (const DatasetError &e) {
        ListaHiba(e, k.sql);
        return false;
    }
    return true;
}

// Closes the wait window before any message, so a caller of Megnyit need not do so on failure. A
// time-out gets a second message built from the limit.
void TfrmKimutatasok::ListaHiba(const DatasetError &e, const QString &sql)
{
    StopWaiting();
    Kimutatas::KimutatasRiportService::HibasAdatlapSql(e.message(), sql);
    ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
    if (e.code() == DbError::Timeout)
        ShowErrorMessage(TreeTimeoutMessage(ListaIdotullepes()));
}

void TfrmKimutatasok::NincsAdat()
{
    StopWaiting();
    ShowInformationMessage(str("Nincs a beállított feltételeknek megfelelő adat!"));
}

// Runs the main list and its totals and tells whether there is something to print or save. On
// false the user has already been told why, by an error or by the no-data message.
bool TfrmKimutatasok::BuildListQuery()
{
    const Kimutatas::FoLista l = Kimutatas::BuildListQuery(quMain->dialect(), m_fajta, m_munkamenet, m_ev, m_konyvID,
                                                           KonyvNev(), Szurok());
    // Kept beyond this call, because Nyomtatas puts the title and range texts into the reports
    // later.
    m_feliratok = l.feliratok;
    ShowWaitFrm(this, str("Adatok leválogatása..."));
    // The totals are not queried if the list has failed, so no second error message appears.
    if (!Megnyit(quMain, l.lista) || !Megnyit(quOsszeg, l.osszeg))
        return false;
    Kimutatas::MezoFeliratok(*quMain);
    StopWaiting();
    if (quMain->isEmpty()) {
        NincsAdat();
        return false;
    }
    return true;
}

// Gets the data of the chosen kind ready; false means stop, with the message already shown.
// exportra matters because several reports run a statement of their own: for printing nothing is
// opened then, while saving needs the rows in quSajat.
bool TfrmKimutatasok::Elokeszites(bool exportra)
{
    const Kimutatas::Fajta &f = Kimutatas::fajtak().value(m_fajta);
    switch (f.forras) {
    case Kimutatas::Forras::FoLista: return BuildListQuery();
    case Kimutatas::Forras::AdatlapLista: {
        // For printing, Nyomtatas hands the unopened statement to the data-sheet report.
        if (!exportra)
            return true;
        Kimutatas::KotottSql k = Kimutatas::BuildAdatlapListQuery(quSajat->dialect(), Szurok());
        // The builder gets only the dialect and the filters, so the year and the book are added to
        // its bound values here.
        k.ertekek << qMakePair(str("IFEv"), QVariant(m_ev)) << qMakePair(str("IFIktatoKonyvID"), QVariant(m_konyvID));
        ShowWaitFrm(this, str("Adatok leválogatása..."));
        if (!Megnyit(quSajat, k))
            return false;
        StopWaiting();
        break;
    }
    case Kimutatas::Forras::HianyzoAdatlap:
    case Kimutatas::Forras::EloadoOsszesito:
        if (!Megnyit(quSajat, Kimutatas::SajatLekerdezes(quSajat->dialect(), m_fajta, m_munkamenet, m_ev, m_konyvID)))
            return false;
        // Only the officer totals stop on an empty result; the list of missing data sheets goes on
        // even without rows.
        if (f.forras == Kimutatas::Forras::EloadoOsszesito && quSajat->isEmpty()) {
            NincsAdat();
            return false;
        }
        break;
    default:
        // The archive items, the cases due and the main numbers with items print from their
        // reports' own statements.
        if (exportra
            && !Megnyit(quSajat,
                        Kimutatas::SajatLekerdezes(quSajat->dialect(), m_fajta, m_munkamenet, m_ev, m_konyvID)))
            return false;
        break;
    }
    // Done for saving only, since for some kinds printing leaves quSajat unopened.
    if (exportra)
        Kimutatas::MezoFeliratok(*quSajat);
    return true;
}

// Writes the start or the end of a query to the log. Its DatasetError must be caught here:
// Nyomtatas also calls it from a scope guard, and an exception leaving that destructor would end
// the program.
void TfrmKimutatasok::Naplo(bool vege)
{
    const QString szoveg = vege ? str("A(z) %1 nevű ablakon %2 lekérdezés befejeződött.")
                                : str("A(z) %1 nevű ablakon %2 lekérdezés elindult.");
    try {
        TDataModule1::SaveLogOn(quEvek->database(), UserID(), 14,
                                szoveg.arg(windowTitle(), Kimutatas::fajtak().value(m_fajta).felirat));
    } catch (const DatasetError &e) {
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
    }
}

// ---------------------------------------------------------------------------------------
// Actions

void TfrmKimutatasok::Nyomtatas()
{
    Naplo(false);
    actNyomtatas->setEnabled(false);
    actFajlba->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Runs on every way out, including the early return when there is no data, so each logged
    // start has its end. Printing is set back to m_nyomtathato and not to true, or a kind without
    // a year would become printable.
    const auto vege = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        actNyomtatas->setEnabled(m_nyomtathato);
        actFajlba->setEnabled(true);
        Naplo(true);
    });
    if (!Elokeszites(false))
        return;
    // Override cursors form a stack. The wait cursor is taken off and an arrow put on, so there is
    // exactly one left for the guard to remove, whether or not this point is reached.
    QApplication::restoreOverrideCursor();
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const QString cim = m_feliratok.cim;
    const QString fajtaNev = Kimutatas::fajtak().value(m_fajta).felirat;
    const bool egyszeru = chkEgyszeru->isChecked();
    // Reads the totals from quOsszeg, so it may be called only for kinds prepared by
    // BuildListQuery. It captures by reference and must not outlive this method.
    const auto teljes = [&] {
        PrintKimutatasReport(
            this, quMain, cim, chkOsszesito->isChecked(), quOsszeg->fieldByName(str("alszamdarab"))->asInteger(),
            quOsszeg->fieldByName(str("foszamdarab"))->asInteger(), false, str("Alszám ") + m_alszamtargy,
            m_feliratok.datumSzuro, m_feliratok.alszamTartomany, m_feliratok.foszamTartomany);
    };
    // The numbers are positions in fajtak(). Moving or inserting a kind there means changing these
    // cases and the tests for 11, 12 and 13 in the other methods as well.
    switch (m_fajta) {
    case 0:
    case 1:
    case 7:
        if (egyszeru)
            PrintKimutatasEgyszeruReport(this, quMain, cim, false);
        else
            teljes();
        break;
    case 2:
        // The A3 setting goes before the simple form, so with both on the A3 report is printed.
        if (m_iktatoA3)
            PrintKimutatasA3Report(this, quMain, cim, false, m_feliratok.datumSzuro, m_feliratok.alszamTartomany,
                                   m_feliratok.foszamTartomany);
        else if (egyszeru)
            PrintKimutatasEgyszeruReport(this, quMain, cim, false);
        else
            teljes();
        break;
    case 3:
    case 6:
        // Kind 3 shares this branch but has no simple form here, so the tick counts for kind 6
        // alone.
        if (m_fajta == 6 && egyszeru)
            PrintKimutatasGyujtoEgyszeruReport(this, quMain, cim, false);
        else
            PrintKimutatasGyujtosReport(this, quMain, cim, false, m_feliratok.datumSzuro, m_feliratok.alszamTartomany,
                                        m_feliratok.foszamTartomany);
        break;
    case 4: PrintTargyListaReport(this, quMain, cim, false); break;
    case 5: PrintHianyzoAdatlapReport(this, quSajat, fajtaNev, false); break;
    // Kinds 8 and 9 use the same report and differ in the name column passed to it.
    case 8: PrintEloadonkentOsszegReport(this, quSajat, str("DolgozoNev"), false, fajtaNev); break;
    case 9: PrintEloadonkentOsszegReport(this, quSajat, str("AlszamDolgozoNev"), false, fajtaNev); break;
    // This report takes just the year, as those of kinds 12, 13 and 15 do; the window's filters
    // are not passed to them.
    case 10: PrintIrattarijelReport(this, m_ev, false); break;
    case 12: PrintSelejtezendoReport(this, m_ev, false); break;
    case 13: PrintLeveltarozandoReport(this, m_ev, false); break;
    case 14:
        Print2007AAdatlapReport(this, Kimutatas::BuildAdatlapListQuery(quSajat->dialect(), Szurok()), KonyvNev(), false,
                                m_konyvID, m_ev);
        break;
    case 15: PrintFoszamIrattariTetelReport(this, m_ev, false); break;
    // Kind 11 ends up here; it is served by Nyomtatvanyok, and its print action is hidden.
    default: break;
    }
}

// Makes a document for kind 11 from a template. The steps depend on each other: check that there
// is data, choose the template, write the data, then start the word processor. A step that fails
// or is cancelled ends it, and the guard enables the actions again.
void TfrmKimutatasok::Nyomtatvanyok()
{
    actNyomtatas->setEnabled(false);
    actNyomtatvanyok->setEnabled(false);
    const auto vege = qScopeGuard([this] {
        actNyomtatas->setEnabled(m_nyomtathato);
        actNyomtatvanyok->setEnabled(true);
    });
    // The rows opened here are not passed on; the call makes sure that the filters find something
    // before a template is asked for. The writer gets its own condition, built below from the same
    // filters.
    if (!BuildListQuery())
        return;
    const Kimutatas::Szurok sz = Szurok();
    const Kimutatas::MunkanaploFeltetel m = Kimutatas::Munkanaplo(quMain->dialect(), m_ev, m_konyvID, sz);
    constexpr int MunkanaploCsoport = 15;
    const QVariant iratminta = IratmintaValasztas(this, UserID(), MunkanaploCsoport, IratmintaValaszto);
    if (iratminta.isNull())
        return;
    // The data must be written before the word processor starts, so a failure here keeps it from
    // opening.
    if (!WriteWPFileIktDMMunkanaplo(this, UserID(), Kimutatas::MunkanaploEloado(sz), {m.where, m.ertekek, m.rendezes}))
        return;
    SzovegSzerkesztoInditas(ProgramSzovegSzerkKornyezet(), UserID(), iratminta.toInt(), m_kulso);
}

// Saves the rows of the chosen kind to a file. The data is read before the file is chosen, so the
// user is not asked for a name when the query fails or the main list is empty.
void TfrmKimutatasok::FajlbaMentes()
{
    actNyomtatas->setEnabled(false);
    actFajlba->setEnabled(false);
    const auto vege = qScopeGuard([this] {
        actNyomtatas->setEnabled(m_nyomtathato);
        actFajlba->setEnabled(true);
    });
    if (!Elokeszites(true))
        return;
    // Must match Elokeszites, which fills quMain for the main-list kinds and quSajat for the
    // others.
    Dataset *ds = Kimutatas::fajtak().value(m_fajta).forras == Kimutatas::Forras::FoLista ? quMain : quSajat;
    // Counts from 1 in the order of the filter text below, and the dialog changes it to the user's
    // choice: 3 is csv, 5 is dbf. The first format and any unknown value fall to the XML default.
    int szuro = 1;
    const QString fajl = ChooseSaveFile(this, actFajlba->text(),
                                        str("XML Dokumentum (*.xml);;Advanced Data Tablegram Fájl (*.adt);;"
                                            "CSV pontosvesszővel tagolt (*.csv);;Excel file (*.xls);;"
                                            "Dbase file (*.dbf)"),
                                        &szuro, str("Fájl"));
    // An empty name means the dialog was cancelled.
    if (fajl.isEmpty())
        return;
    switch (szuro) {
    case 2: {
        // The datagram is not written here; the XML data set stands in for it.
        QString hiba;
        if (!WriteXMLDataSet(*ds, fajl, &hiba))
            ShowErrorMessage(hiba);
        break;
    }
    case 3: ShowSaveXLSDlg(this, UserID(), ds, fajl, false, str("csv"), true); break;
    case 4: ShowSaveXLSDlg(this, UserID(), ds, fajl, false, str("xls"), true); break;
    case 5: ShowSaveXLSDlg(this, UserID(), ds, fajl, false, str("dbf"), true); break;
    default: ShowSaveXMLDlg(this, UserID(), ds, fajl, false, str("xml"), true); break;
    }
}

TfrmKimutatasok *ShowKimutatasokFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmKimutatasok>(pOwner, nUser, bOneFrm);
}
