/*
 * Runs a chain of four lists: representatives (quMaster), the children of the chosen one
 * (frGyerList), the chosen child's grants (quDetail) and the payments of the chosen grant
 * (frPenzmozg). Opening or scrolling the first list leads to gyermekekFrissitese, which reloads
 * the children and then the grants; an event on the grants leads to felvetelFrissites, which
 * passes the grant on to the payments. m_framekNyitva keeps this chain still until both frames are
 * open. Commands that change data note the current keys first, reload from the top with
 * RefreshMaster and find their way back with visszaall.
 */
#include "childprotection/ui/representatives/KepvTam.h"

#include "childprotection/model/representatives/KepvTamGyvService.h"
#include "childprotection/ui/representatives/GyerListFrame.h"
#include "childprotection/ui/representatives/TamFelv2.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramFolder.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/GridFunc.h"
#include "common/ui/clients/Ugyfel.h"
#include "common/ui/lists/ListPane.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "common/ui/lists/Register.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/RgbColor.h"
#include "welfare/model/grants/TamFelvTorles.h"
#include "welfare/ui/grants/PenzmozgFrame.h"
#include "welfare/ui/grants/TamFelvNyomtatas.h"
#include "welfare/ui/nationalregister/PTELLInfoRecs.h"
#include "welfare/ui/nationalregister/PTRinfo.h"
#include "ui_KepvTam.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

using namespace KepvTamGyvService;

TfrmKepvTam::TfrmKepvTam(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmFelvetelekAblak(AOwner, nUser, nType, nFormStyle)
{
    createDesign();
}

void TfrmKepvTam::createDesign()
{
    setObjectName(QStringLiteral("frmKepvTam"));
    setWindowTitle(QStringLiteral("Támogatások ügyfelenként"));
    setMinimumSize(990, 640);
    SetTag(KepvTamGyvJog);
    const Dialect &d = Dialect::of(TDataModule1::adbOmniraName);

    // --- the representatives; the first column (hidden) is the record date the row limit orders by ---
    quMaster->setSql(KepviseloListaSql(d, {}));
    quMaster->setKeyFields({QStringLiteral("UgyfelID")});
    ListaMezo(*quMaster, "RogzitesDatuma", FieldKind::DateTime, "Rögzítés dátuma", "U.RogzitesDatuma");
    ListaMezo(*quMaster, "UgyfelNev", FieldKind::String, "Képviselő", "U.UgyfelNev", 100);
    ListaMezo(*quMaster, "SzulIdo", FieldKind::DateTime, "Születési idő", "U.szulido")
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    ListaMezo(*quMaster, "SzulHely", FieldKind::String, "Születési hely", "S.TelepulesNev", 50);
    ListaMezo(*quMaster, "AnyjaNeve", FieldKind::String, "Anyja neve", "U.anyjaneve", 50);
    ListaMezo(*quMaster, "TajSzam", FieldKind::String, "TAJ szám", "U.tajszam", 11);
    ListaMezo(*quMaster, "Irszam", FieldKind::String, "Ir. szám", "T.IrSzam", 6);
    ListaMezo(*quMaster, "TelepulesNev", FieldKind::String, "Település", "T.TelepulesNev", 50);
    ListaMezo(*quMaster, "Utca", FieldKind::String, "Közterület", nullptr, 100);
    quMaster->addField(QStringLiteral("UgyfelID"), FieldKind::Integer).setVisible(false);
    quMaster->addField(QStringLiteral("aktiv"), FieldKind::Boolean).setVisible(false);
    for (const auto &[mezo, szelesseg] :
         {std::pair{"UgyfelNev", 160}, std::pair{"SzulHely", 120}, std::pair{"AnyjaNeve", 140},
          std::pair{"TajSzam", 80}, std::pair{"TelepulesNev", 120}, std::pair{"Utca", 180}})
        SetMasterColumnWidth(QString::fromLatin1(mezo), szelesseg);

    // --- the children between the lists ---
    frGyerList = new TframeGyerList(plMasterGrid);
    // The children's frame is added to the layout that already holds the representatives' grid, so
    // the two share one panel.
    frGyerList->setObjectName(QStringLiteral("frGyerList"));
    if (plMasterGrid->layout())
        plMasterGrid->layout()->addWidget(frGyerList);
    frGyerList->SetRowDrawing(this);

    // --- the chosen child's grants ---
    quDetail->setSql(FelvetelListaSql(d));
    quDetail->setKeyFields({QStringLiteral("FelvetelID")});
    // The grants follow the child, not the representative.
    quDetail->setMasterSource(frGyerList->dsSelect);
    ListaMezo(*quDetail, "FelvUgyiratszam", FieldKind::String, "Határozatszám", "F.FelvUgyiratszam", 30);
    ListaMezo(*quDetail, "EllFormaTeljesNev", FieldKind::String, "Támogatás neve/", "E.EllFormaTeljesNev", 65);
    ListaMezo(*quDetail, "Jogcim", FieldKind::String, "Jogcím megnevezése", nullptr, 80);
    ListaMezo(*quDetail, "FolyositasDatum", FieldKind::DateTime, "Folyósítás kezdete", "F.FolyositasDatum")
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    ListaMezo(*quDetail, "MegszunesDatuma", FieldKind::DateTime, "Folyósítás vége", "F.MegszunesDatuma")
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    // Hidden in the grid but read by this window: Megszunt, Folyositas and KepviseloID for the row
    // colours, KepviseloNev for the label, FelvetelID as the key for payments and repositioning.
    for (const auto &[mezo, fajta] :
         {std::pair{"FelvetelID", FieldKind::Integer}, std::pair{"UgyfelID", FieldKind::Integer},
          std::pair{"EllFormaID", FieldKind::Integer}, std::pair{"EllForma", FieldKind::String},
          std::pair{"Folyositas", FieldKind::String}, std::pair{"Megszunt", FieldKind::Boolean},
          std::pair{"Fizetes", FieldKind::String}, std::pair{"KepviseloID", FieldKind::Integer},
          std::pair{"KepviseloNev", FieldKind::String}, std::pair{"KerelemID", FieldKind::Integer}})
        quDetail->addField(QString::fromLatin1(mezo), fajta).setVisible(false);
    quDetailDelete->setSql(QStringLiteral("DELETE FROM EllFelvetel WHERE FelvetelID=:FELVETELID"));
    dbgDetail->setToolTip(QStringLiteral("P:Pénzben , T:Természetben"));
    for (const auto &[mezo, szelesseg] :
         {std::pair{"FelvUgyiratszam", 91}, std::pair{"EllFormaTeljesNev", 260}, std::pair{"Jogcim", 220},
          std::pair{"FolyositasDatum", 92}, std::pair{"MegszunesDatuma", 92}})
        detailPane()->setColumnWidth(QString::fromLatin1(mezo), szelesseg);
    // The delegate only gathers the facts of the row; FelvetelCella decides colours and strike-out
    // from them. Two facts come from outside the row, the chosen representative and the chosen
    // child, so the grid must be repainted when these change (see kepviseloCimke).
    dbgDetail->setItemDelegate(new SorSzinRacsDelegate(
        dbgDetail, this, [this](const SorSzinRacsDelegate::Mezo &mezo, QStyleOptionViewItem &opt) {
            FelvetelSor sor;
            sor.megszunt = mezo("Megszunt").toBool();
            sor.folyositas = mezo("Folyositas").toString();
            sor.masKepviselo = MasKepviselo(mezo("KepviseloID"), kepviselo());
            // The grid can be painted while the children are closed or their list is empty, so the
            // field is looked up only on an active dataset with rows.
            const Field *aktiv = frGyerList->qSelect->isActive() && !frGyerList->qSelect->isEmpty()
                ? frGyerList->qSelect->findField(QStringLiteral("Aktiv"))
                : nullptr;
            // Without a child or with a null flag the child counts as active, the same reading as
            // in the children's own grid.
            sor.aktivGyermek = !aktiv || aktiv->value().isNull() || aktiv->value().toBool();
            const Cella c = FelvetelCella(sor, opt.index.column());
            opt.font.setStrikeOut(c.athuzott);
            return RacsSorSzin{toQColor(c.szoveg), toQColor(c.hatter)};
        }));

    // The payment items of the chosen grant beside the grants, with their colour legend.
    frPenzmozg = new TframePenzmozg(plDetailGrid);
    frPenzmozg->setObjectName(QStringLiteral("frPenzmozg"));
    frPenzmozg->BesideGrid(dbgDetail);

    // The representative's label, the "Aktív" box above the grants and the legend's panel.
    auto *tarto = new QWidget(this);
    Ui::TfrmKepvTam ui;
    ui.setupUi(tarto);
    // ui is a local set of pointers that ends with this method, so the widgets needed later are
    // copied into members.
    lbKepviselo = ui.lbKepviselo;
    lbKepviseloNev = ui.lbKepviseloNev;
    cbAktivEllatas = ui.cbAktivEllatas;
    plSzinek = ui.plSzinek;
    if (auto *oszlop = qobject_cast<QBoxLayout *>(plDetailGrid->layout()))
        oszlop->insertWidget(0, ui.plKepviselo);
    frPenzmozg->SetLegend(plSzinek);
    // tarto is just a temporary parent. Deleting it deletes the widgets still under it, so
    // whatever stays in use must have moved to another parent by then, as plKepviselo does through
    // insertWidget.
    tarto->deleteLater();

    // The search runs once the keys pause.
    tmGyermekSearch = new QTimer(this);
    tmGyermekSearch->setObjectName(QStringLiteral("tmGyermekSearch"));
    tmGyermekSearch->setSingleShot(true);
    tmGyermekSearch->setInterval(KeresesKesleltetes);
    connect(tmGyermekSearch, &QTimer::timeout, this, [this] { GyermekKereses(); });
    // start() on a running timer begins the wait again. Three letters typed faster than the
    // interval therefore cause one search, after the third.
    for (QLineEdit *ed : {frGyerList->edGyermekNev, frGyerList->edGyermekSzul})
        connect(ed, &QLineEdit::textChanged, this, [this] { tmGyermekSearch->start(); });

    // --- actions ---
    felvetelAkciok();
    aUgyfel = ujAkcio("aUgyfel", "Ügyfél...", "Ügyfél adatainak karbantartása", QKeySequence());
    aNyilvantartoLap = ujAkcio("aNyilvantartoLap", "Nyilvántartó lap...", "Nyilvántartó lap nyomtatása",
                               QKeySequence());
    A_AktivEllatas = ujAkcio("A_AktivEllatas", "Aktív", nullptr, QKeySequence());
    aPTellInfoRecs = ujAkcio("aPTellInfoRecs", "PTell információ - F6", nullptr, QKeySequence(Qt::Key_F6));
    aPTellHiba = ujAkcio("aPTellHiba", "PTell hibák", nullptr, QKeySequence());
    A_AktivEllatas->setCheckable(true);
    connect(aUgyfel, &QAction::triggered, this, [this] { UgyfelAdatok(); });
    connect(aNyilvantartoLap, &QAction::triggered, this, [this] { Nyilvantartolap(); });
    connect(A_AktivEllatas, &QAction::triggered, this, [this] { AktivValtas(); });
    connect(aPTellInfoRecs, &QAction::triggered, this, [this] { PTellInformacio(); });
    connect(aPTellHiba, &QAction::triggered, this, [this] { PTellHibak(); });
    // The box is the switch's: a click toggles the action.
    connect(cbAktivEllatas, &QCheckBox::clicked, this, [this](bool on) {
        // clicked and triggered answer to the user, while setChecked emits neither. The box and
        // the action can thus set each other here, in AktivValtas and when the settings are read,
        // without running in a circle.
        A_AktivEllatas->setChecked(on);
        AktivValtas();
    });
    // The sheet needs a chosen grant and also follows the state of the list's own print action.
    ActionList1->setOnUpdate(aNyilvantartoLap,
                             [this](QAction *act) { act->setEnabled(vanFelvetel() && actListaNyomtat->isEnabled()); });
    // These stay available on empty lists too: a new grant can be started without a child, in
    // which case UjMegallapitas passes -1.
    for (QAction *a : {aNew, aUgyfel, A_AktivEllatas})
        ActionList1->setOnUpdate(a, [](QAction *act) { act->setEnabled(true); });
    // The details window shows the children's row while their grid has the focus.
    disconnect(aReszletek, &QAction::triggered, this, nullptr);
    // The disconnect above removes the connections this window already had on the action; with
    // them in place one trigger would run the earlier handler as well as this one.
    connect(aReszletek, &QAction::triggered, this, [this] { Reszletek(); });

    // The four grant buttons, to the left of the grants' bar.
    felvetelGombok({aNew, aModify, aDelete, aIratminta});
    popupMaster->addSeparator();
    popupMaster->addAction(aUgyfel);
    popupDetail->addSeparator();
    for (QAction *a : {aDelete, aNyilvantartoLap, A_AktivEllatas, aPTellInfoRecs, aPTellHiba})
        popupDetail->addAction(a);
    popupGyermek = new QMenu(this);
    popupGyermek->setObjectName(QStringLiteral("popupGyermek"));
    popupGyermek->addAction(aUgyfel);
    popupGyermek->addAction(aReszletek);
    frGyerList->dbgSelGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(frGyerList->dbgSelGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The enabled states are refreshed before the menu appears, so they match the row that is
        // current now.
        UpdateActions();
        popupGyermek->popup(frGyerList->dbgSelGrid1->viewport()->mapToGlobal(p));
    });
    // The grants follow the chosen child and their payments the chosen grant.
    frGyerList->qSelect->afterScroll = [this, prev = frGyerList->qSelect->afterScroll](Dataset &ds) {
        // The handler found on the dataset was copied into the lambda and still runs first;
        // without this call the assignment would silently replace it.
        if (prev)
            prev(ds);
        kepviseloCimke();
    };
}

void TfrmKepvTam::FormCreate(QObject *Sender)
{
    TfrmFelvetelekAblak::FormCreate(Sender);
    SetCanSelectTopN(true);
    SetTopNumber(KepviseloSorok);
    // Columns count from 1 and a negative number means descending. The list starts in order of the
    // second column, the representative's name, and not of the hidden record date.
    SetMasterSort(2);
    SetDetailSort(1);
    SetColumnsAutoSort(true);
    // All editing goes through the grant dialog; a grant is deleted by the window's own action,
    // with its rights check and its dependent rows.
    SetListsReadOnly();
    const Dialect &d = quMaster->dialect();
    // Representatives and children receive the same values, here those of an empty search and of
    // today. They have to be set before frGyerList->Open and RefreshMaster run the statements that
    // use them.
    for (const auto &[nev, ertek] : KeresesParameterek(d, {}) + GyermekParameterek(d, ma())) {
        quMaster->setParam(nev, ertek);
        frGyerList->qSelect->setParam(nev, ertek);
    }
    frGyerList->Open(UserID());
    frPenzmozg->Open(UserID());
    frPenzmozg->SetSortIndex(1);
    frPenzmozg->plSzinmagyarazat->setVisible(true);
    // Must come after both frames are open and before RefreshMaster. While the flag is false
    // gyermekekFrissitese returns at once, and the first representative would be shown without
    // children.
    m_framekNyitva = true;
    RefreshMaster();
    plDetailTop->setVisible(false);
    cbAktivEllatas->setChecked(A_AktivEllatas->isChecked());
}

void TfrmKepvTam::FormDestroy(QObject *Sender)
{
    TfrmFelvetelekAblak::FormDestroy(Sender);
    // The frames are closed only if FormCreate got as far as opening them.
    if (m_framekNyitva) {
        frPenzmozg->Close();
        frGyerList->Close();
    }
    // List events arriving from now on no longer reach the closed frames.
    m_framekNyitva = false;
}

void TfrmKepvTam::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    // Only the window's own settings are written; of the base's only the program's are read
    // (the window's section holds none of them).
    const QString section = GetRegSectionName() + QStringLiteral("/Settings");
    if (bRead) {
        TfrmFelvetelekAblak::SerializeRegIniFile(riName, true);
        QString mappa = riName.readString(ProgramSettingsSection, QStringLiteral("IratmintaPath"),
                                          QDir(MainProgramFolder()).filePath(QStringLiteral("Iratminta")));
        // The folder is kept with a separator at its end, whichever of the two forms the setting
        // used, so that a file name can follow directly.
        if (!mappa.endsWith(QLatin1Char('/')) && !mappa.endsWith(QLatin1Char('\\')))
            mappa += QDir::separator();
        m_iratmintaPath = mappa;
        m_rendszeresNapig = riName.readInteger(section, QStringLiteral("AktivRendszeresNapig"), 30);
        m_egyszeriNapig = riName.readInteger(section, QStringLiteral("AktivEgyszeriNapig"), 30);
        A_AktivEllatas->setChecked(riName.readBool(section, QStringLiteral("GyVAktivElozm"), false));
        // The box is brought in line by hand, since setChecked on the action does not reach it.
        if (cbAktivEllatas)
            cbAktivEllatas->setChecked(A_AktivEllatas->isChecked());
    } else {
        riName.writeBool(section, QStringLiteral("GyVAktivElozm"), A_AktivEllatas->isChecked());
    }
}

// ---------------------------------------------------------------------------
// The lists

void TfrmKepvTam::RefreshDetail()
{
    // The switch and the day are taken anew at each refresh, so callers never have to set the
    // grants' parameters themselves.
    for (const auto &[nev, ertek] : FelvetelParameterek(quDetail->dialect(), A_AktivEllatas->isChecked(), ma()))
        quDetail->setParam(nev, ertek);
    TfrmFelvetelekAblak::RefreshDetail();
}

// Only the representatives' pane is treated specially. Its opening calls TfrmBaseZimra directly
// and passes over TfrmFelvetelekAblak, because here the children stand between the representatives
// and the grants.
void TfrmKepvTam::ListAfterOpen(ListPane &pane)
{
    if (&pane != masterPane()) {
        TfrmFelvetelekAblak::ListAfterOpen(pane);
        if (&pane == detailPane())
            felvetelFrissites();
        return;
    }
    // The list's own work (it returns to the row it stood on), then the children of that
    // representative and their grants.
    TfrmBaseZimra::ListAfterOpen(pane);
    // The record date orders the limited list but is not shown.
    dbgMaster->setColumnHidden(0, true);
    // The next call refreshes the grants at once, so a start still pending on this timer is
    // cancelled.
    timDetail->stop();
    // Forced, because a reopened list often stands on the same representative. The parameter would
    // look unchanged although the children in the database may have changed.
    gyermekekFrissitese(true);
}

void TfrmKepvTam::ListAfterScroll(ListPane &pane)
{
    TfrmFelvetelekAblak::ListAfterScroll(pane);
    // Scrolling caused by a refresh of the list is ignored; ListAfterOpen loads the children once
    // the list is open.
    if (&pane == masterPane() && !pane.inRefresh)
        gyermekekFrissitese(false);
    else if (&pane == detailPane())
        felvetelFrissites();
}

// Loads the children of the current representative, then their grants. With mindig false it does
// nothing if the children already belong to that representative, which lets several callers ask
// for it without repeated queries.
void TfrmKepvTam::gyermekekFrissitese(bool mindig)
{
    if (!m_framekNyitva)
        return;
    // No representative becomes 0 and a key becomes an integer, so the comparison below is between
    // values of the same kind.
    const QVariant kepv = kepviselo().isNull() ? QVariant(0) : QVariant(kepviselo().toInt());
    Dataset *gy = frGyerList->qSelect;
    if (!mindig && gy->isActive() && gy->param(QStringLiteral("UGYFELID")) == kepv)
        return;
    // Moving from representative 12 to 15 changes the parameter and reopens the list; a second
    // event on 15 has already ended at the check above.
    gy->setParam(QStringLiteral("UGYFELID"), kepv);
    TryDatabase([&] { frGyerList->Ujranyitas(); });
    // Reopening the children closed the grants that follow them.
    RefreshDetail();
}

void TfrmKepvTam::felvetelFrissites()
{
    kepviseloCimke();
    if (!m_framekNyitva)
        return;
    // Without a grant the payments are asked for key 0 instead of being left on those of the
    // previous grant.
    TryDatabase([&] { frPenzmozg->SetFelvetel(vanFelvetel() ? felvetelMezo("FelvetelID") : QVariant(0)); });
}

// Shows who represents the child in the chosen grant. If that is not the representative chosen
// above, the name turns bold and its caption yellow; otherwise both go back to normal, since the
// label is reused from grant to grant.
void TfrmKepvTam::kepviseloCimke()
{
    const QVariant kepv = felvetelMezo("KepviseloID");
    const bool mas = vanFelvetel() && MasKepviselo(kepv, kepviselo());
    lbKepviseloNev->setText(vanFelvetel() ? felvetelMezo("KepviseloNev").toString() : QString());
    QFont f = lbKepviseloNev->font();
    f.setBold(mas);
    lbKepviseloNev->setFont(f);
    QPalette p = lbKepviselo->palette();
    p.setColor(QPalette::Window, mas ? QColor(Qt::yellow) : palette().color(QPalette::Window));
    lbKepviselo->setPalette(p);
    lbKepviselo->setProperty("masKepviselo", mas);
    // The row colours depend on the chosen representative and child, which the grants' own data
    // does not report, so a repaint is requested here.
    dbgDetail->viewport()->update();
}

// Gives a null value when the list is closed or empty, which callers test with isNull before using
// the key.
QVariant TfrmKepvTam::kepviselo() const
{
    const Field *f = quMaster->isActive() && !quMaster->isEmpty() ? quMaster->findField(QStringLiteral("UgyfelID"))
                                                                  : nullptr;
    return f ? f->value() : QVariant();
}

// Serves both the menu action and the box. The child is noted before the grants are reloaded and
// looked up again afterwards, so the switch does not move the user to another child.
void TfrmKepvTam::AktivValtas()
{
    cbAktivEllatas->setChecked(A_AktivEllatas->isChecked());
    const QVariant gyermek = frGyerList->Gyermek();
    RefreshDetail();
    frGyerList->LocateGyermek(gyermek);
}

void TfrmKepvTam::GyermekKereses()
{
    // Stops a wait still running, so a direct call is not followed by a second search from the
    // timer.
    tmGyermekSearch->stop();
    const Kereses k{frGyerList->edGyermekNev->text(), frGyerList->edGyermekSzul->text()};
    // The representatives' statement holds the parts of the search in use.
    quMaster->setSql(KepviseloListaSql(quMaster->dialect(), k));
    // The pane holds its own copy of the statement, which has to be replaced together with the
    // dataset's.
    masterPane()->sqlTemplate = quMaster->sql();
    // The values are set after the statement, because the parts of the search in use decide which
    // parameters it contains. The children's statement stays as it is and just receives the same
    // values.
    for (const auto &[nev, ertek] : KeresesParameterek(quMaster->dialect(), k)) {
        quMaster->setParam(nev, ertek);
        frGyerList->qSelect->setParam(nev, ertek);
    }
    const QVariant kepv = kepviselo();
    RefreshMaster();
    if (!kepv.isNull())
        quMaster->locate(QStringLiteral("UgyfelID"), kepv);
}

// ---------------------------------------------------------------------------
// The actions

int TfrmKepvTam::dialogus(int mod, const QVariant &felvetel, int gyermek, int &kepv, int &felv)
{
    // Carries the request in and the result out through one parameter object: after the dialog
    // closes, the representative and the saved grant are read back from it into kepv and felv.
    TFelvParams p(this, UserID(), 0, FormStyleModal);
    p.m_dsState = mod;
    p.m_vValue = felvetel;
    p.UgyfelID = gyermek;
    QVariant kulcs;
    const int eredmeny = ShowTamFelv2GYVDlg(&p, kulcs);
    kepv = p.KepviseloID;
    felv = p.PostFelvetelID;
    // The meaning of the result depends on the mode: for a new grant it is the child's key, which
    // the caller needs for repositioning, otherwise the dialog's own result.
    return mod == TfrmTamFelv2::Uj ? p.UgyfelID : eredmeny;
}

// Goes back down the chain in its order, since each list has content only once the one above it
// stands on the right row. It stops at the first key not found, for instance when the
// representative no longer fits the row limit or the search.
void TfrmKepvTam::visszaall(const QVariant &kepv, const QVariant &gyermek, const QVariant &felvetel)
{
    if (!quMaster->locate(QStringLiteral("UgyfelID"), kepv))
        return;
    // Needed if the locate above did not bring the children along; if it did, the call returns
    // without a query.
    gyermekekFrissitese(false);
    if (!frGyerList->LocateGyermek(gyermek))
        return;
    // A null key means that no particular grant is wanted.
    if (!felvetel.isNull())
        quDetail->locate(QStringLiteral("FelvetelID"), felvetel);
}

void TfrmKepvTam::UjMegallapitas()
{
    const QVariant gyermek = frGyerList->Gyermek();
    int kepv = 0, felv = 0;
    // The dialog gets -1 as the child unless both a representative and a child are chosen.
    const int vissza = dialogus(TfrmTamFelv2::Uj, 0, kepviselo().isNull() || gyermek.isNull() ? -1 : gyermek.toInt(),
                                kepv, felv);
    // The representative the dialog stamped comes first while the row limit is on.
    if (IsTopNSelect())
        SetMasterSort(-1);
    RefreshMaster();
    // The position is taken from what the dialog returned and not from the earlier row, as the new
    // grant may belong to another representative or child.
    if (vissza > 0)
        visszaall(kepv, vissza, felv);
}

void TfrmKepvTam::Modositas()
{
    if (!modosithatoFelvetel())
        return;
    // The three keys are read before the dialog and the reload, because RefreshMaster reopens the
    // lists they come from.
    const QVariant kepv = kepviselo();
    const QVariant gyermek = frGyerList->Gyermek();
    const QVariant felvetel = felvetelMezo("FelvetelID");
    // The grid is not repainted while the lists pass through intermediate rows. Painting must be
    // switched on again on both ways out; after an exception the grid would otherwise stay frozen,
    // hence the catch that rethrows.
    dbgDetail->setUpdatesEnabled(false);
    try {
        int ujKepv = 0, felv = 0;
        // The grant's key alone names the record, so the child is passed as 0. The representative
        // returned in ujKepv is not used: the window goes back to the one chosen before.
        dialogus(TfrmTamFelv2::Modositas, felvetel, 0, ujKepv, felv);
        if (IsTopNSelect())
            SetMasterSort(-1);
        RefreshMaster();
        visszaall(kepv, gyermek, felvetel);
    } catch (...) {
        dbgDetail->setUpdatesEnabled(true);
        throw;
    }
    dbgDetail->setUpdatesEnabled(true);
}

void TfrmKepvTam::Torles()
{
    const QVariant kepv = kepviselo();
    const QVariant gyermek = frGyerList->Gyermek();
    // If nothing was deleted the lists stay as they are, without a reload.
    if (!felvetelTorlese())
        return;
    RefreshMaster();
    // The deleted grant cannot be found again, so just the representative and the child are
    // restored.
    visszaall(kepv, gyermek, QVariant());
}

void TfrmKepvTam::UgyfelAdatok()
{
    // The focus decides whose data opens, the child's or the representative's. It is read before
    // the dialog, which takes the focus away.
    const bool gyermekRacs = frGyerList->dbgSelGrid1->hasFocus();
    QVariant u = gyermekRacs ? frGyerList->Gyermek() : kepviselo();
    const QVariant kepv = kepviselo();
    const QVariant gyermek = frGyerList->Gyermek();
    ShowUgyfelDlg(this, UserID(), QStringLiteral("UgyfelID"), u, 0, 0, false);
    // A changed name or address can show up in the upper lists, so the reload starts from the
    // representatives.
    RefreshMaster();
    visszaall(kepv, gyermek, QVariant());
}

void TfrmKepvTam::Reszletek()
{
    // Follows the focused grid; when neither the children nor the grants have the focus, the
    // representatives' row is shown.
    if (frGyerList->dbgSelGrid1->hasFocus())
        ShowDetailValue(frGyerList->dbgSelGrid1, false);
    else
        ShowDetailValue(dbgDetail->hasFocus() ? dbgDetail : dbgMaster, false);
}

TfrmKepvTam *ShowKepvTamGYVFrm(QObject *pOwner, int nUser, bool bOneWindow)
{
    return openRegister<TfrmKepvTam>(pOwner, nUser, bOneWindow, 0);
}
