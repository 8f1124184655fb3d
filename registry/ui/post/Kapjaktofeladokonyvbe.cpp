/*
 * Leads the user through writing selected waiting recipients into a dispatch book, as a wizard
 * whose pages are turned by actions. Ticks on the first page are written to the database through
 * the service at once, while the settings of the later pages stay in the widgets until the fill
 * gathers them into one record. The fill passes the ticked rows and that record to the service,
 * and after a complete run it locks itself and the way back. The member m_eredmeny carries the
 * dialog result from the fill to the closing, and gombok() derives the enabled state of the main
 * actions from the page, the fill flag and the immediate-posting box.
 */
#include "registry/ui/post/Kapjaktofeladokonyvbe.h"

#include "ui_Kapjaktofeladokonyvbe.h"

#include "common/model/base/DatabaseErrorText.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/TulvoEdit.h"
#include "registry/model/post/PostaiSzolgaltatasSzabalyok.h"
#include "registry/ui/base/ListFilterPanel.h"
#include "registry/ui/lists/IktToggleColumns.h"
#include "registry/ui/post/KuldemenyTipus.h"
#include "registry/ui/post/Orszagviszonylag.h"
#include "registry/ui/post/Postaifeladojegyzek.h"
#include "registry/ui/post/SzolgKodTablak.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>

namespace kapjakfeladokonyvbe {

// The selection column's name, used both to find the field and to recognise its cells when
// painting; it must match the first entry of Oszlopok.
const QString Kijelol = QStringLiteral("IKPkijelol");

// Indexed by the page number in lapra(), so the order and count must follow the pages of pgcLapok.
// Three pages share step 2/4 because they all set up the same consignments.
const char *const Lepesek[] = {
    " [A feladókönyvbe beírandó küldemények] (1/4)",
    " [Küldemények feladási módja] (2/4)",
    " [Küldemények egyéb adatai] (2/4)",
    " [Küldemények elektronikus értesítésének a beállítása] (2/4)",
    " [Feladókönyvbe történő beírás ] (3/4)",
    " [Feladókönyv elkészítése] (4/4)",
};
const char *const Letrehozas = " [A feladókönyvbe beírandó küldemények listája] (1/3)";

// One field of the recipient list: meret is the field's size, szelesseg its width in the grid.
// Both are 0 where the fixed kinds or hidden columns need none.
struct Oszlop {
    const char *mezo;
    FieldKind fajta;
    const char *felirat;
    const char *eredet; // empty: calculated, neither filtered nor sorted
    int meret;
    int szelesseg;
    bool lathato;
};
// The hidden columns are not spare: kijeloltCimzettek() reads them by name to build what the fill
// needs, so dropping one breaks the fill and not the grid.
const Oszlop Oszlopok[] = {
    {"IKPkijelol", FieldKind::Boolean, "Kijelölés", "K.IKPkijelol", 0, 8, true},
    {"ugyiratszam", FieldKind::String, "Ügyiratszám", "", 30, 14, true},
    {"Nev", FieldKind::String, "Név", "K.Nev", 100, 26, true},
    {"TelepulesNev", FieldKind::String, "Település", "K.TelepulesNev", 50, 18, true},
    {"UtcaNev", FieldKind::String, "Utca neve", "K.UtcaNev", 50, 20, true},
    {"CHazSzam", FieldKind::String, "Házszám", "K.CHazSzam", 20, 8, true},
    {"Irszam", FieldKind::String, "Irányítószám", "K.Irszam", 6, 8, false},
    {"IKPev", FieldKind::Integer, "", "K.IKPev", 0, 0, false},
    {"IktKapjaID", FieldKind::Integer, "", "K.IktKapjaID", 0, 0, false},
    {"IktAlszamID", FieldKind::Integer, "", "K.IktAlszamID", 0, 0, false},
    {"Kuldo", FieldKind::String, "", "D.DolgozoNev", 50, 0, false},
};

// The selection drawn as a centred check box.
class KijelolesDelegate : public QStyledItemDelegate {
public:
    explicit KijelolesDelegate(DBGrid *grid)
        : QStyledItemDelegate(grid),
          m_grid(grid)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The column is looked up through the grid's field and not by a fixed index, so the check
        // box stays with its field if columns are moved.
        const Field *f = m_grid->columnField(index.column());
        if (f && f->fieldName() == Kijelol) {
            // The option is const, so a copy is filled with the cell's state before it is handed
            // to the toggle painter.
            QStyleOptionViewItem cell = option;
            initStyleOption(&cell, index);
            PaintIktToggleCell(painter, cell, f->valueAt(index.row()).toInt() != 0);
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    // Not owned. The grid is the delegate's parent, so it outlives this pointer's use.
    DBGrid *m_grid;
};

// Refills a combo box and restores the choice by id, not by position, because the rows may have
// changed.
void comboFeltolt(QComboBox *box, const QList<QPair<QVariant, QString>> &sorok, const QVariant &valasztott)
{
    box->clear();
    // The first line chooses nothing.
    box->addItem(QString(), QVariant());
    for (const auto &[id, nev] : sorok)
        box->addItem(nev, id);
    // Null selects the blank line, and so does an id no longer in the list, where findData gives
    // -1. With ids 3 and 7 and 7 chosen, the index is 2, as the blank line takes 0.
    const int i = valasztott.isNull() ? 0 : box->findData(valasztott);
    box->setCurrentIndex(i < 0 ? 0 : i);
}

} // namespace kapjakfeladokonyvbe

// The result starts as IDCANCEL, so closing the wizard before any fill reports that nothing was
// written.
TfrmKapjaktofeladokonyvbe::TfrmKapjaktofeladokonyvbe(QObject *AOwner, int nUser, qint64 feladokonyvID)
    : TfrmDBBase(AOwner, nUser, 0, 1),
      m_konyvID(feladokonyvID),
      m_eredmeny(IDCANCEL)
{
    using namespace kapjakfeladokonyvbe;
    setObjectName(QStringLiteral("frmKapjaktofeladokonyvbe"));
    SetTag(KapjakFeladokonyvbeSzoveg::Jog);
    Ui::TfrmKapjaktofeladokonyvbe::setupUi(this);
    setFixedSize(720, 373);
    // Without the tab bar the user can turn pages only through the actions, which keep the order
    // and the skipping of the notification page.
    pgcLapok->tabBar()->hide();
    setWindowTitle(KapjakFeladokonyvbeSzoveg::Cim + QString::fromUtf8(Letrehozas));

    // The frame's parts on their pages: the lists stay on page 2 with the cash-on-delivery and
    // value panels, the fees go to page 3, the notification panels to page 4.
    vlKiegeszitok->addWidget(frameKuldemenyTipus->pnlKiegeszitok);
    vlBermentesites->addWidget(frameKuldemenyTipus->pnlBermentesites);
    vlErtesitesPanelek->addWidget(frameKuldemenyTipus->tsErtesites);
    connect(frameKuldemenyTipus, &TframeKuldemenyTipus::ertesitesLapValtozott, this, [this] { gombok(); });

    // The wizard edits no record: the dataset actions' keys belong to the wizard.
    for (QAction *a : {aInsertDS, aEditDS, aDeleteDS, aPostDS})
        a->setShortcut(QKeySequence());

    ActionList1->addActions({ActTovabb, ActVissza, ActBezar, ActMindetKijelol, ActMindetTorol, ActFrissit, ActFeltoltes,
                             ActPostara, ActOrszag, ActLevelmeret});
    connect(ActTovabb, &QAction::triggered, this, [this] { Tovabb(); });
    connect(ActVissza, &QAction::triggered, this, [this] { Vissza(); });
    // The result is read when the action fires, not when it is connected, so closing after a
    // successful fill gives what the fill decided.
    connect(ActBezar, &QAction::triggered, this, [this] { FinishDialog(m_eredmeny); });
    connect(ActMindetKijelol, &QAction::triggered, this, [this] { MindetKijelol(true); });
    connect(ActMindetTorol, &QAction::triggered, this, [this] { MindetKijelol(false); });
    connect(ActFrissit, &QAction::triggered, this, [this] { Frissit(); });
    connect(ActFeltoltes, &QAction::triggered, this, [this] { FillDispatchBookFromRecipients(); });
    connect(ActPostara, &QAction::triggered, this, [this] { PostaraAdas(); });
    connect(ActOrszag, &QAction::triggered, this, [this] { orszagValasztas(); });
    connect(ActLevelmeret, &QAction::triggered, this, [this] { levelmeretValasztas(); });
    // The buttons take their text and enabled state from the actions, so gombok() has to switch
    // only the actions.
    btnTovabb->setDefaultAction(ActTovabb);
    btnVissza->setDefaultAction(ActVissza);
    btnBezar->setDefaultAction(ActBezar);
    btnFeltoltes->setDefaultAction(ActFeltoltes);
    btnPostara->setDefaultAction(ActPostara);
    btnOrszag->setDefaultAction(ActOrszag);
    btnLevelmeret->setDefaultAction(ActLevelmeret);
    connect(cbAzonnal, &QCheckBox::toggled, this, [this] { gombok(); });

    // The waiting recipients.
    quCimzettek = OldalLista(this, "quCimzettek", KapjakFeladokonyvbeService::listaSablon());
    // The key identifies a recipient row; the selection toggle uses the same field.
    quCimzettek->setKeyFields({QStringLiteral("IktKapjaID")});
    for (const Oszlop &o : Oszlopok)
        ListaMezo(*quCimzettek, o.mezo, o.fajta, o.felirat, o.eredet, o.meret)
            .setDisplayWidth(o.szelesseg)
            .setVisible(o.lathato);
    quCimzettek->fieldByName(Kijelol)->setDisplayValues(QStringLiteral("Igen;Nem"));
    dbgCimzettek->setDataSource(new DataSource(quCimzettek, dbgCimzettek));
    dbgCimzettek->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgCimzettek->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgCimzettek->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgCimzettek->setItemDelegate(new KijelolesDelegate(dbgCimzettek));
    // A double-click is a click first: its first half flips the row.
    connect(dbgCimzettek, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        // The clicked row is made current first, because KijelolesValtas() takes the recipient's
        // id from the current record.
        if (index.isValid() && quCimzettek->moveTo(index.row()))
            KijelolesValtas();
    });
    // Created last: it is given the dataset with its fields and the grid already attached to it.
    m_lista = new SzurtLista(this, quCimzettek, dbgCimzettek, plSzures, plFelso,
                             KapjakFeladokonyvbeService::alapRendezes());
}

void TfrmKapjaktofeladokonyvbe::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    dtpKuldesiido->setDate(QDate::currentDate());
    // A failed read of the lookup lists is reported but does not stop the window from opening; the
    // recipients are still read below.
    try {
        frameKuldemenyTipus->Inicializal(PostaiSzolgaltatasSzabalyok::Mod::Varazslo, UserID());
        orszagok(QVariant());
        levelmeretek(QVariant());
    } catch (const DatasetError &e) {
        LogSQLError(e.message());
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
    }
    // The page is set directly and not through lapra(), so the title given in the constructor
    // stays until the first page turn.
    pgcLapok->setCurrentIndex(LapCimzettek);
    Frissit();
    gombok();
    dbgCimzettek->setFocus();
}

// Made anew for each call, so it carries the window title of the moment. It holds no wizard state
// between calls.
KapjakFeladokonyvbeService TfrmKapjaktofeladokonyvbe::service() const
{
    return KapjakFeladokonyvbeService(quCimzettek->database(), windowTitle(), UserID(), programIdentity().ProgramType);
}

int TfrmKapjaktofeladokonyvbe::Lap() const
{
    return pgcLapok->currentIndex();
}

QDate TfrmKapjaktofeladokonyvbe::KuldesiIdo() const
{
    return dtpKuldesiido->date();
}

// Turns to a page and brings title, actions and focus in line with it. It does no range check: the
// callers make sure that lap is a valid index into Lepesek.
void TfrmKapjaktofeladokonyvbe::lapra(int lap)
{
    using namespace kapjakfeladokonyvbe;
    pgcLapok->setCurrentIndex(lap);
    setWindowTitle(KapjakFeladokonyvbeSzoveg::Cim + QString::fromUtf8(Lepesek[lap]));
    gombok();
    if (lap == LapCimzettek)
        dbgCimzettek->setFocus();
    else if (lap == LapDijak)
        frameKuldemenyTipus->edDij[TframeKuldemenyTipus::Sulydij]->setFocus();
}

void TfrmKapjaktofeladokonyvbe::gombok()
{
    const int lap = Lap();
    // After a complete fill there is no way back, since changed settings could no longer affect
    // the records already made.
    ActVissza->setEnabled(lap != LapCimzettek && !m_feltoltve);
    // From the writing page the posting page opens only when immediate posting is ticked; the last
    // page has nothing after it.
    ActTovabb->setEnabled(lap == LapBeiras ? cbAzonnal->isChecked() : lap != LapKeszites);
    ActFeltoltes->setEnabled(!m_feltoltve);
    for (QAction *a : {ActMindetKijelol, ActMindetTorol, ActFrissit})
        a->setEnabled(lap == LapCimzettek);
}

void TfrmKapjaktofeladokonyvbe::Tovabb()
{
    // The enabled state is the one rule for moving on, so a direct call obeys it just as the
    // button does.
    if (!ActTovabb->isEnabled())
        return;
    int lap = Lap() + 1;
    // Without a notification service the notification page is passed by.
    if (lap == LapErtesites && !frameKuldemenyTipus->ErtesitesLapLathato())
        ++lap;
    if (lap <= LapKeszites)
        lapra(lap);
}

void TfrmKapjaktofeladokonyvbe::Vissza()
{
    if (!ActVissza->isEnabled())
        return;
    // Mirrors Tovabb(): without a notification page, going back from index 4 first gives 3 and
    // then lands on 2, the same page the forward step left.
    int lap = Lap() - 1;
    if (lap == LapErtesites && !frameKuldemenyTipus->ErtesitesLapLathato())
        --lap;
    if (lap >= LapCimzettek)
        lapra(lap);
}

void TfrmKapjaktofeladokonyvbe::Frissit()
{
    try {
        m_lista->frissit();
    } catch (const DatasetError &e) {
        LogSQLError(e.message());
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
    }
}

void TfrmKapjaktofeladokonyvbe::KijelolesValtas()
{
    // A click can come while the list is closed or has no rows, and then there is no current
    // recipient to flip.
    if (!quCimzettek->isActive() || quCimzettek->isEmpty())
        return;
    try {
        // The tick lives in the database, not in the grid. If the write fails the method returns
        // before the list is read again, so the old mark stays on view.
        service().kijelolesValtas(quCimzettek->fieldByName(QStringLiteral("IktKapjaID"))->asLargeInt());
    } catch (const DatasetError &e) {
        LogSQLError(e.message());
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
        return;
    }
    m_lista->kesleltetett();
}

void TfrmKapjaktofeladokonyvbe::MindetKijelol(bool kijelol)
{
    if (Lap() != LapCimzettek)
        return;
    try {
        // The list's own filter goes with the call, so ticking or clearing all concerns the rows
        // the filter lets through and not every waiting recipient.
        service().mindet(kijelol, m_lista->szuro());
    } catch (const DatasetError &e) {
        LogSQLError(e.message());
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
        return;
    }
    Frissit();
}

void TfrmKapjaktofeladokonyvbe::orszagok(const QVariant &valasztott)
{
    kapjakfeladokonyvbe::comboFeltolt(cbOrszag, service().orszagok(), valasztott);
}

void TfrmKapjaktofeladokonyvbe::levelmeretek(const QVariant &valasztott)
{
    kapjakfeladokonyvbe::comboFeltolt(cbLevelmeret, service().levelmeretek(), valasztott);
}

void TfrmKapjaktofeladokonyvbe::orszagValasztas()
{
    // The variable goes in as the current choice and comes back as the picked id. After OK the
    // combo is filled again, so that a row the list did not yet hold can be found and selected.
    QVariant valasztott = cbOrszag->currentData();
    if (ShowOrszagviszonylagDlg(this, valasztott, UserID(), QStringLiteral("IKtOrszagID")) != IDOK)
        return;
    try {
        orszagok(valasztott);
    } catch (const DatasetError &e) {
        LogSQLError(e.message());
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
    }
}

void TfrmKapjaktofeladokonyvbe::levelmeretValasztas()
{
    QVariant valasztott = cbLevelmeret->currentData();
    // The same exchange as with the country, but the general code table window is told which table
    // and key field to use.
    if (ShowSzolgKodTablakDlg(this, QStringLiteral("IKTLevelmeret"), UserID(), QStringLiteral("ID"), valasztott)
        != IDOK)
        return;
    try {
        levelmeretek(valasztott);
    } catch (const DatasetError &e) {
        LogSQLError(e.message());
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
    }
}

// Gathers the settings of all pages into one value. It can be called from any page, because it
// reads the widgets and not what is on screen.
FeladokonyvBeiras TfrmKapjaktofeladokonyvbe::beiras() const
{
    const TframeKuldemenyTipus &f = *frameKuldemenyTipus;
    FeladokonyvBeiras b;
    b.konyvID = m_konyvID;
    b.kuldesiIdo = KuldesiIdo();
    // Stays a null variant when the blank first line is chosen, here and for the country below.
    b.levelID = cbLevelmeret->currentData();
    b.orszagID = cbOrszag->currentData();
    b.suly = edSuly->AsInteger();
    b.vakok = cbVakok->isChecked();
    b.utanvetelBizazon = f.edUtanvetelBizazon->text();
    b.utanvetelOsszeg = f.edUtanvetelOsszeg->AsCurrency();
    b.ertekOsszeg = f.edErtekNyilvantartasosszeg->AsCurrency();
    b.sulydij = f.DijErtek(TframeKuldemenyTipus::Sulydij);
    b.kulonszolgdij = f.DijErtek(TframeKuldemenyTipus::Kulonszolgdij);
    b.uvKuldottdij = f.DijErtek(TframeKuldemenyTipus::UvKuldottdij);
    b.egyebdij = f.DijErtek(TframeKuldemenyTipus::Egyebdij);
    // A channel only for a panel that shows.
    b.cimzettErtesites = !f.pnlCimzettErtesites->isHidden();
    // isHidden() tells whether the panel itself was hidden. isVisible() would be false for both
    // panels during the fill, as their page is not the current one then.
    b.feladoErtesites = !f.pnlFeladoErtesites->isHidden();
    b.cimzettCsatorna = f.Csatorna(TframeKuldemenyTipus::Cimzett);
    b.cimzettCim = f.Cim(TframeKuldemenyTipus::Cimzett);
    b.feladoCsatorna = f.Csatorna(TframeKuldemenyTipus::Felado);
    b.feladoCim = f.Cim(TframeKuldemenyTipus::Felado);
    PostaiSzolgaltatasSzabalyok &sz = frameKuldemenyTipus->szabalyok();
    // The kind is derived by the rules object and not read from a widget, and below only the
    // ticked elements of its two lists are passed on by their IDs.
    b.faja = sz.szarmaztatott(false, QVariant(), 0).FLfaja;
    for (const PostaiSzolgaltatasSzabalyok::Elem &e : sz.fajtak())
        if (e.bejelolt)
            b.fajtak << e.obj.ID;
    for (const PostaiSzolgaltatasSzabalyok::Elem &e : sz.szolgaltatasok())
        if (e.bejelolt)
            b.szolgaltatasok << e.obj.ID;
    return b;
}

// Collects the ticked rows in list order from what the list holds, so a ticked recipient filtered
// out of it is not included. A closed list gives an empty result.
QList<VarakozoCimzett> TfrmKapjaktofeladokonyvbe::kijeloltCimzettek()
{
    QList<VarakozoCimzett> out;
    if (!quCimzettek->isActive())
        return out;
    // All rows must be loaded before counting, or ticked rows further down that were not fetched
    // yet would be left out silently.
    quCimzettek->fetchAll();
    const auto mezo = [this](const char *nev) { return quCimzettek->fieldByName(QString::fromLatin1(nev)); };
    const int sorok = quCimzettek->recordCount();
    for (int i = 0; i < sorok; ++i) {
        // Values are read by row number, so the current record does not move while the loop runs.
        if (mezo("IKPkijelol")->valueAt(i).toInt() == 0)
            continue;
        VarakozoCimzett c;
        c.kapjaID = mezo("IktKapjaID")->valueAt(i).toLongLong();
        c.alszamID = mezo("IktAlszamID")->valueAt(i).toLongLong();
        // The year and the sender are kept as variants, so a null stays distinct from 0 or an
        // empty text.
        c.ev = mezo("IKPev")->valueAt(i);
        c.nev = mezo("Nev")->valueAt(i).toString();
        c.irszam = mezo("Irszam")->valueAt(i).toString();
        c.telepules = mezo("TelepulesNev")->valueAt(i).toString();
        c.utca = mezo("UtcaNev")->valueAt(i).toString();
        c.hazszam = mezo("CHazSzam")->valueAt(i).toString();
        c.ugyiratszam = mezo("ugyiratszam")->valueAt(i).toString();
        c.kuldo = mezo("Kuldo")->valueAt(i);
        out << c;
    }
    return out;
}

// Writes the ticked recipients into the book. A complete run can happen once per window; a stopped
// one may be repeated.
void TfrmKapjaktofeladokonyvbe::FillDispatchBookFromRecipients()
{
    if (m_feltoltve)
        return;
    QList<VarakozoCimzett> cimzettek;
    FeladokonyvBeiras b;
    try {
        // Rows and settings are both read before anything is written, so a read error ends the
        // attempt with no record made.
        cimzettek = kijeloltCimzettek();
        b = beiras();
    } catch (const DatasetError &e) {
        LogSQLError(e.message());
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
        return;
    }
    const bool azonnal = cbAzonnal->isChecked();
    pbFolyamat->setRange(0, int(cimzettek.size()));
    pbFolyamat->setValue(0);
    // The service reports progress from inside its loop, before control returns to the event loop,
    // so the bar is repainted at once instead of waiting for a paint event.
    const KapjakFeladokonyvbeService::Eredmeny e = service().Feltoltes(cimzettek, b, [this](int kesz) {
        pbFolyamat->setValue(kesz);
        pbFolyamat->repaint();
    });
    // Decided before the error check, so a partial run counts too: with five recipients and a stop
    // after two, the caller still gets IDOK, provided immediate posting is not ticked.
    if (e.keszult > 0 && !azonnal)
        m_eredmeny = IDOK;
    // The fill flag is left unset here, which keeps the fill action usable, and the list is read
    // again so that a repeat starts from the recipients still waiting.
    if (e.hibas) {
        // The run stopped: what was made stays, the rest still waits and can be filled again.
        LogSQLError(e.hiba);
        ShowErrorMessage(DatabaseErrorText(e.hibaKod, e.hiba));
        Frissit();
        return;
    }
    m_feltoltve = true;
    // With immediate posting the fill alone is not the end: the result stays IDCANCEL until
    // PostaraAdas() closes the wizard with IDOK.
    m_eredmeny = azonnal ? IDCANCEL : IDOK;
    // Now that the flag is set, this disables filling and going back.
    gombok();
    QString uzenet = KapjakFeladokonyvbeSzoveg::Kesz;
    if (e.kimaradt > 0)
        uzenet += QLatin1Char('\n') + KapjakFeladokonyvbeSzoveg::kimaradt(e.kimaradt);
    ShowInformationMessage(uzenet);
}

void TfrmKapjaktofeladokonyvbe::PostaraAdas()
{
    // The posting list gets the same book and sending date as the fill. If it is cancelled the
    // wizard stays open, and posting can be tried again.
    if (ShowPostaifeladojegyzekDlg(this, UserID(), m_konyvID, KuldesiIdo()) == IDOK)
        FinishDialog(IDOK);
}

int ShowKapjaktofeladokonyvbeDlg(QObject *pOwner, int nUser, qint64 feladokonyvID)
{
    // The window is held until the function returns, because its result is still read after the
    // modal loop has ended.
    FormPtr<TfrmKapjaktofeladokonyvbe> w(CreateForm<TfrmKapjaktofeladokonyvbe>(pOwner, nUser, feladokonyvID));
    const int eredmeny = w->ShowModal();
    // Closed another way than "Bezár" after a fill that decided 1.
    return eredmeny == IDOK || w->Eredmeny() == IDOK ? IDOK : IDCANCEL;
}
