/*
 * Builds and runs a window of two linked lists, clients above and the chosen client's grants
 * below, with a payment panel beside the grants. The filter state lives in m_szurok: the two menu
 * checks and the check box write it, and RefreshMaster and RefreshDetail turn it into query
 * parameters before the base class reloads. When the grant list opens or scrolls, the current
 * grant is passed to the payment panel, but only while m_frameNyitva is set, between FormCreate
 * and FormDestroy. Actions that change data run a dialog or a delete, reload the clients and then
 * look up the earlier rows by key.
 */
#include "welfare/ui/grants/KepvTamSz.h"
#include "platform/ui/RgbColor.h"

#include "common/model/base/DataModule.h"
#include "common/ui/lists/ListPane.h"
#include "common/ui/clients/Ugyfel.h"
#include "welfare/ui/nationalregister/PTELLInfoRecs.h"
#include "welfare/ui/nationalregister/PTRinfo.h"
#include "welfare/ui/grants/PenzmozgFrame.h"
#include "welfare/ui/grants/TamFelvNyomtatas.h"
#include "welfare/ui/grants/TamFelvSz2.h"
#include "welfare/model/grants/TamFelvTorles.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBGrid.h"
#include "ui_KepvTamSz.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>

using namespace KepvTamService;

TfrmKepvTamSz::TfrmKepvTamSz(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmFelvetelekAblak(AOwner, nUser, nType, nFormStyle)
{
    createDesign();
}

// Runs once, from the constructor, and only declares queries, fields, controls and actions. The
// filter parameters are set and the lists loaded later, when FormCreate calls RefreshMaster.
void TfrmKepvTamSz::createDesign()
{
    setObjectName(QStringLiteral("frmKepvTamSz"));
    setWindowTitle(QStringLiteral("Támogatás ügyfelenként"));
    setMinimumSize(990, 640);
    SetTag(KepvTamJog);
    const Dialect &d = Dialect::of(TDataModule1::adbOmniraName);

    // --- the clients ---
    quMaster->setSql(UgyfelListaSql(d));
    // The actions look a client up by this key after a reload, because row positions may have
    // shifted by then.
    quMaster->setKeyFields({QStringLiteral("UgyfelID")});
    ListaMezo(*quMaster, "UgyfelNev", FieldKind::String, "Ellátásra jogosult neve", "U.UgyfelNev", 50);
    ListaMezo(*quMaster, "SzulHely", FieldKind::String, "Születési hely", "SH.TelepulesNev", 50);
    ListaMezo(*quMaster, "SzulIdo", FieldKind::DateTime, "Születési idő", "U.szulido")
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    ListaMezo(*quMaster, "AnyjaNeve", FieldKind::String, "Anyja neve", "U.anyjaneve", 50);
    ListaMezo(*quMaster, "TajSzam", FieldKind::String, "TAJ szám", "U.tajszam", 11);
    ListaMezo(*quMaster, "Irszam", FieldKind::String, "Ir. szám", "T.IrSzam", 6);
    ListaMezo(*quMaster, "TelepulesNev", FieldKind::String, "Település neve", "T.TelepulesNev", 50);
    ListaMezo(*quMaster, "Utca", FieldKind::String, "Közterület neve", nullptr, 71);
    // Hidden from the grid but still needed: ugyfel() reads the chosen client's key from this
    // field.
    quMaster->addField(QStringLiteral("UgyfelID"), FieldKind::Integer).setVisible(false);
    quMaster->addField(QStringLiteral("aktiv"), FieldKind::Boolean).setVisible(false);
    quMaster->addField(QStringLiteral("RogzitesDatuma"), FieldKind::DateTime).setVisible(false);
    for (const auto &[mezo, szelesseg] :
         {std::pair{"UgyfelNev", 128}, std::pair{"SzulHely", 120}, std::pair{"AnyjaNeve", 120},
          std::pair{"TajSzam", 72}, std::pair{"TelepulesNev", 120}, std::pair{"Utca", 145}})
        SetMasterColumnWidth(QString::fromLatin1(mezo), szelesseg);

    // --- the client's grants ---
    quDetail->setSql(FelvetelListaSql(d));
    quDetail->setKeyFields({QStringLiteral("FelvetelID")});
    ListaMezo(*quDetail, "FelvUgyiratszam", FieldKind::String, "Határozatszám", "F.FelvUgyiratszam", 30);
    ListaMezo(*quDetail, "EllFormaTeljesNev", FieldKind::String, "Ellátás neve/kifizetés módja", "E.EllFormaTeljesNev",
              65);
    ListaMezo(*quDetail, "Fizetes", FieldKind::String, "Fizetés", "E.Fizetes", 1).setVisible(false);
    ListaMezo(*quDetail, "Jogcim", FieldKind::String, "Jogcím", "J.Jogcim", 50);
    ListaMezo(*quDetail, "FolyositasDatum", FieldKind::DateTime, "Folyósítás kezdete", "F.FolyositasDatum")
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    ListaMezo(*quDetail, "MegszunesDatuma", FieldKind::DateTime, "Folyósítás vége", "F.MegszunesDatuma")
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    // Hidden as well, yet it is the value handed to the payment panel and the key by which a grant
    // is found again after a change.
    quDetail->addField(QStringLiteral("FelvetelID"), FieldKind::Integer)
        .setVisible(false)
        .setDisplayLabel(QStringLiteral("Azonosító"));
    quDetail->addField(QStringLiteral("UgyfelID"), FieldKind::Integer).setVisible(false);
    quDetail->addField(QStringLiteral("EllFormaID"), FieldKind::Integer).setVisible(false);
    ListaMezo(*quDetail, "EllForma", FieldKind::String, "Ellátás neve", "E.EllForma", 50).setVisible(false);
    // Folyositas and Megszunt have no visible column, but the row colouring below reads both, so
    // they must stay in the field list.
    quDetail->addField(QStringLiteral("Folyositas"), FieldKind::String, 1).setVisible(false);
    quDetail->addField(QStringLiteral("Megszunt"), FieldKind::Boolean).setVisible(false);
    quDetail->addField(QStringLiteral("KerelemID"), FieldKind::Integer).setVisible(false);
    quDetail->addField(QStringLiteral("elhelyezkedett"), FieldKind::DateTime).setVisible(false);
    quDetailDelete->setSql(QStringLiteral("DELETE FROM EllFelvetel WHERE FelvetelID=:FELVETELID"));
    for (const auto &[mezo, szelesseg] :
         {std::pair{"FelvUgyiratszam", 91}, std::pair{"EllFormaTeljesNev", 325}, std::pair{"Jogcim", 248},
          std::pair{"FolyositasDatum", 92}, std::pair{"MegszunesDatuma", 80}})
        detailPane()->setColumnWidth(QString::fromLatin1(mezo), szelesseg);
    // Grants: navy, terminated red, one-off black on light grey.
    dbgDetail->setItemDelegate(
        new SorSzinRacsDelegate(dbgDetail, this, [](const SorSzinRacsDelegate::Mezo &mezo, QStyleOptionViewItem &) {
            // The colour is worked out per row from the terminated flag and the Folyositas code;
            // the model's own colour type is converted to QColor only here.
            const SorSzin szin = FelvetelSzine(mezo("Megszunt").toBool(), mezo("Folyositas").toString());
            return RacsSorSzin{toQColor(szin.szoveg), toQColor(szin.hatter)};
        }));

    // The payment items of the chosen grant beside the grants.
    frPenzmozg = new TframePenzmozg(plDetailGrid);
    frPenzmozg->setObjectName(QStringLiteral("frPenzmozg"));
    frPenzmozg->BesideGrid(dbgDetail);

    // The check box above the clients and the colour legend's panel.
    auto *tarto = new QWidget(this);
    // The form file is set up on a helper widget only to obtain its controls. The check box then
    // moves into the layout above the clients, and the legend panel is handed to the payment
    // frame.
    Ui::TfrmKepvTamSz ui;
    ui.setupUi(tarto);
    cbAktivElltip = ui.cbAktivElltip;
    plSzinek = ui.plSzinek;
    if (plMasterTop->layout())
        plMasterTop->layout()->addWidget(cbAktivElltip);
    frPenzmozg->SetLegend(plSzinek);
    // Whatever is still a child of the helper goes with it once control returns to the event loop.
    // Adding the check box to the layout above gave it a new parent, so that has to happen before
    // the deletion runs.
    tarto->deleteLater();
    lbSzinmagyarazat = frPenzmozg->lbSzinmagyarazat;
    // Only the user's click counts.
    connect(cbAktivElltip, &QCheckBox::clicked, this, [this](bool on) { AktivTipusokValtas(on); });

    // --- actions ---
    felvetelAkciok();
    aPTellHiba = ujAkcio("aPTellHiba", "PTell hibák", nullptr, QKeySequence());
    aPTellInfoRecs = ujAkcio("aPTellInfoRecs", "PTell információ - F6", nullptr, QKeySequence(Qt::Key_F6));
    aUgyfel = ujAkcio("aUgyfel", "Ügyfél...", "Ügyfél adatainak karbantartása", QKeySequence());
    aNyilvantartolap = ujAkcio("aNyilvantartolap", "Nyilvántartó lap...", "Nyilvántaró lap nyomtatása", QKeySequence());
    A_aktiv = ujAkcio("A_aktiv", "Aktív", nullptr, QKeySequence());
    aUtso5ev = ujAkcio("aUtso5ev", "5 évre szűkítés", nullptr, QKeySequence());
    // The check marks of these two actions are what is saved between sessions; m_szurok only
    // receives a copy of them.
    A_aktiv->setCheckable(true);
    aUtso5ev->setCheckable(true);
    connect(aPTellHiba, &QAction::triggered, this, [this] { PTellHibak(); });
    connect(aPTellInfoRecs, &QAction::triggered, this, [this] { PTellInformacio(); });
    connect(aUgyfel, &QAction::triggered, this, [this] { UgyfelAdatok(); });
    connect(aNyilvantartolap, &QAction::triggered, this, [this] { Nyilvantartolap(); });
    // The triggered signal does not fire on setChecked, so restoring the saved checks in
    // SerializeRegIniFile starts no reload.
    connect(A_aktiv, &QAction::triggered, this, [this] { AktivValtas(); });
    connect(aUtso5ev, &QAction::triggered, this, [this] { OtEvValtas(); });
    // These three work on the current grant, so they are greyed out while no grant is chosen.
    for (QAction *a : {aPTellHiba, aPTellInfoRecs, aNyilvantartolap})
        ActionList1->setOnUpdate(a, [this](QAction *act) { act->setEnabled(vanFelvetel()); });
    // A new grant needs an open client query but not a client row: with an empty list
    // UjMegallapitas passes -1 as the client. When no ZartAdatbazis function is set, the database
    // counts as open.
    ActionList1->setOnUpdate(
        aNew, [this](QAction *act) { act->setEnabled(!(ZartAdatbazis && ZartAdatbazis()) && quMaster->isActive()); });
    // Unlike a new grant, the client's data sheet needs an actual row to work on.
    ActionList1->setOnUpdate(aUgyfel,
                             [this](QAction *act) { act->setEnabled(quMaster->isActive() && !quMaster->isEmpty()); });
    // The buttons, to the left of the grants' bar.
    felvetelGombok({aNew, aModify, aDelete, aIratminta, aPTellHiba, aPTellInfoRecs});
    popupMaster->addSeparator();
    popupMaster->addAction(aUgyfel);
    popupDetail->addSeparator();
    for (QAction *a : {aModify, aNyilvantartolap, A_aktiv, aUtso5ev})
        popupDetail->addAction(a);
}

// The order matters: the module number and the filter must be in place before RefreshMaster, since
// both go into the query parameters, and the payment panel opens only after the clients are
// loaded.
void TfrmKepvTamSz::FormCreate(QObject *Sender)
{
    TfrmFelvetelekAblak::FormCreate(Sender);
    frPenzmozg->plSzinmagyarazat->setVisible(true);
    SetCanSelectTopN(true);
    SetTopNumber(UgyfelSorok);
    // Without a data module the number stays 0, and the queries receive that as their module.
    m_nModulID = DataModule1 ? DataModule1->GetDBAppType() : 0;
    SetMasterSort(2);
    SetDetailSort(1);
    SetColumnsAutoSort(true);
    // The window's own actions replace both lists' insert, modify and delete.
    SetListsReadOnly();
    // The first load must already follow the menu checks, so they are copied here; later changes
    // arrive through AktivValtas and OtEvValtas.
    m_szurok.otEv = aUtso5ev->isChecked();
    m_szurok.aktiv = A_aktiv->isChecked();
    RefreshMaster();
    frPenzmozg->Open(UserID());
    frPenzmozg->SetSortIndex(1);
    // List events raised during the load above were ignored because the panel was not open yet.
    // Setting the flag lets later ones through, and the direct call after it makes up for those
    // missed.
    m_frameNyitva = true;
    penzmozgFrissites();
}

// The flag ensures that the panel is closed only if FormCreate got as far as opening it. Clearing
// it afterwards keeps a late list event from reaching a closed panel.
void TfrmKepvTamSz::FormDestroy(QObject *Sender)
{
    TfrmFelvetelekAblak::FormDestroy(Sender);
    if (m_frameNyitva)
        frPenzmozg->Close();
    m_frameNyitva = false;
}

void TfrmKepvTamSz::showEvent(QShowEvent *event)
{
    TfrmFelvetelekAblak::showEvent(event);
    if (ZartAdatbazis && ZartAdatbazis()) {
        for (QAction *a : {aNew, aIratminta, aDelete, aModify})
            a->setVisible(false);
        // Hiding is not enough for this action: UjMegallapitas returns early only when aNew is
        // disabled and the database is closed.
        aNew->setEnabled(false);
    }
}

// Reading changes only the check marks, not m_szurok. A value never saved reads as false, so both
// filters start switched off. The key texts must match in the two branches, and renaming one loses
// the users' stored choice.
void TfrmKepvTamSz::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmFelvetelekAblak::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName() + QStringLiteral("/Settings");
    if (bRead) {
        A_aktiv->setChecked(riName.readBool(section, QStringLiteral("Aktiv elozmeny"), false));
        aUtso5ev->setChecked(riName.readBool(section, QStringLiteral("U5EV"), false));
    } else {
        riName.writeBool(section, QStringLiteral("Aktiv elozmeny"), A_aktiv->isChecked());
        riName.writeBool(section, QStringLiteral("U5EV"), aUtso5ev->isChecked());
    }
}

// ---------------------------------------------------------------------------
// The lists

void TfrmKepvTamSz::RefreshMaster()
{
    // Parameters are set again on each reload, so a change in m_szurok takes effect with the next
    // call and needs no other step.
    for (const auto &[nev, ertek] : UgyfelParameterek(m_nModulID, m_szurok))
        quMaster->setParam(nev, ertek);
    TfrmFelvetelekAblak::RefreshMaster();
}

void TfrmKepvTamSz::RefreshDetail()
{
    // The day is asked for on each reload, so a window left open past midnight filters by the new
    // day from its next refresh.
    for (const auto &[nev, ertek] : FelvetelParameterek(m_nModulID, m_szurok, ma()))
        quDetail->setParam(nev, ertek);
    TfrmFelvetelekAblak::RefreshDetail();
}

// A reloaded grant list may stand on another grant or on none, so the payment items are set again.
// Events of the client list are only passed to the base class.
void TfrmKepvTamSz::ListAfterOpen(ListPane &pane)
{
    TfrmFelvetelekAblak::ListAfterOpen(pane);
    if (&pane == detailPane())
        penzmozgFrissites();
}

// Covers moving between grants without a reload; as above, only the lower list matters to the
// payment panel.
void TfrmKepvTamSz::ListAfterScroll(ListPane &pane)
{
    TfrmFelvetelekAblak::ListAfterScroll(pane);
    if (&pane == detailPane())
        penzmozgFrissites();
}

// Hands the current FelvetelID to the payment panel, or 0 when no grant is chosen, so that the
// items of the previous grant are not left as the selection.
void TfrmKepvTamSz::penzmozgFrissites()
{
    if (!m_frameNyitva)
        return;
    TryDatabase([&] { frPenzmozg->SetFelvetel(vanFelvetel() ? felvetelMezo("FelvetelID") : QVariant(0)); });
}

// Gives a null value when the query is closed, has no rows or lacks the field. Callers have to
// test for that before using it as a key.
QVariant TfrmKepvTamSz::ugyfel() const
{
    const Field *f = quMaster->isActive() && !quMaster->isEmpty() ? quMaster->findField(QStringLiteral("UgyfelID"))
                                                                  : nullptr;
    return f ? f->value() : QVariant();
}

void TfrmKepvTamSz::AktivValtas()
{
    // The action flips its check when triggered.
    m_szurok.aktiv = A_aktiv->isChecked();
    RefreshDetail();
}

void TfrmKepvTamSz::OtEvValtas()
{
    m_szurok.otEv = aUtso5ev->isChecked();
    RefreshDetail();
}

// This filter goes into the parameters of both queries, so the clients and the grants are both
// reloaded, clients first.
void TfrmKepvTamSz::AktivTipusokValtas(bool csakAktiv)
{
    m_szurok.csakAktivTipusok = csakAktiv;
    RefreshMaster();
    RefreshDetail();
}

// ---------------------------------------------------------------------------
// The actions

int TfrmKepvTamSz::dialogus(TFelvParams &p)
{
    if (FelvetelDlg)
        return FelvetelDlg(p);
    // The key is not read after the call; a caller learns which grant was saved from
    // PostFelvetelID in the parameters.
    QVariant kulcs;
    return ShowTamFelv2Dlg(&p, kulcs);
}

// The dialog's result is not examined: the lists reload after a cancel too. The client searched
// for afterwards is the one in p, which the dialog can replace, and not necessarily the one chosen
// before.
void TfrmKepvTamSz::UjMegallapitas()
{
    if (!aNew->isEnabled() && ZartAdatbazis && ZartAdatbazis())
        return;
    TFelvParams p(this, UserID(), 0, FormStyleModal);
    p.m_vValue = 0;
    p.m_dsState = TfrmTamFelvSz2::Uj;
    const QVariant u = ugyfel();
    // -1 tells the dialog that no client is chosen, while 0 is the value that skips the search
    // after the reload.
    p.UgyfelID = u.isNull() ? -1 : u.toInt();
    dialogus(p);
    if (IsTopNSelect())
        SetMasterSort(-1);
    RefreshMaster();
    // The client can be absent from the reloaded list, for instance because of a filter. Then the
    // grants are not reloaded here and no grant is searched for.
    if (p.UgyfelID != 0 && quMaster->locate(QStringLiteral("UgyfelID"), p.UgyfelID)) {
        RefreshDetail();
        if (p.PostFelvetelID != 0)
            quDetail->locate(QStringLiteral("FelvetelID"), p.PostFelvetelID);
    }
}

void TfrmKepvTamSz::Modositas()
{
    if (!modosithatoFelvetel())
        return;
    // Both keys are taken before the dialog, because the reload afterwards can move the current
    // rows.
    const QVariant ugyf = ugyfel();
    const QVariant felvetel = felvetelMezo("FelvetelID");
    // Painting stays off through the dialog and the reloads, so the grid does not show the steps
    // in between. It must come back on both paths, which is why the handler switches it on before
    // passing the exception further.
    dbgDetail->setUpdatesEnabled(false);
    try {
        TFelvParams p(this, UserID(), 0, FormStyleModal);
        p.m_vValue = felvetel;
        p.m_dsState = TfrmTamFelvSz2::Modositas;
        dialogus(p);
        if (IsTopNSelect())
            SetMasterSort(-1);
        RefreshMaster();
        if (quMaster->locate(QStringLiteral("UgyfelID"), ugyf))
            RefreshDetail();
        quDetail->locate(QStringLiteral("FelvetelID"), felvetel);
    } catch (...) {
        dbgDetail->setUpdatesEnabled(true);
        throw;
    }
    dbgDetail->setUpdatesEnabled(true);
}

void TfrmKepvTamSz::Torles()
{
    // The key is read before the delete. If the deleted grant was the client's last one, the
    // client may be gone from the reloaded list; locate then fails and the grants are not reloaded
    // for it.
    const QVariant ugyf = ugyfel();
    if (!felvetelTorlese())
        return;
    RefreshMaster();
    if (quMaster->locate(QStringLiteral("UgyfelID"), ugyf))
        RefreshDetail();
}

void TfrmKepvTamSz::UgyfelAdatok()
{
    QVariant u = ugyfel();
    if (u.isNull())
        return;
    ShowUgyfelDlg(this, UserID(), QStringLiteral("UgyfelID"), u, 0, 0, false);
    // The key is read from the list again after the dialog, so returning to the row does not
    // depend on what the dialog did with u.
    const QVariant vissza = ugyfel();
    RefreshMaster();
    quMaster->locate(QStringLiteral("UgyfelID"), vissza);
}

TfrmKepvTamSz *ShowKepvTamFrm(QObject *pOwner, int nUser, bool bOneWindow)
{
    return openRegister<TfrmKepvTamSz>(pOwner, nUser, bOneWindow, 0);
}
