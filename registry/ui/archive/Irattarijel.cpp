/*
 * Shows and maintains the filing-plan items of one year, and doubles as a picker that returns an
 * item's ID. The year in m_ev drives everything: it is copied into the list's Ev parameter, and
 * the buttons, counts and composed codes are worked out from it, so a year change has to set the
 * parameter before the list is refreshed. Items with Bmjel set are central: their protected fields
 * are locked again on each scroll, state change and reopening, and their code is not recomposed.
 * Before a post the code is composed and checked for duplicates, and the saved ID is kept to find
 * the row again.
 */
#include "registry/ui/archive/Irattarijel.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/archive/Agazatoktree.h"
#include "registry/ui/archive/IrattarijelLap.h"
#include "registry/ui/archive/Irattarijelekbesorolasa.h"
#include "registry/model/archive/MakroKiertekelo.h"
#include "registry/ui/archive/SelectKozosIratarijel.h"
#include "registry/ui/archive/Showtip.h"
#include "registry/ui/archive/UgyiratHelyeSzin.h"
#include "registry/ui/archive/Ugytipus.h"
#include "registry/model/shell/TavrinContext.h"
#include "ui_Irattarijel.h"
#include "ui_IrattarijelAlso.h"
#include "ui_IrattarijelFelso.h"
#include "platform/ui/BoxInsert.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHelpEvent>
#include <QComboBox>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>

namespace irattarijel {

// The five fields a central item keeps.
const char *const VedettMezok[5] = {"Kod", "Megnevezes", "IktAgazatID", "LtID", "selejtid"};

// Central rows in red.
QColor kozpontiSzin(const Dataset &ds, int row)
{
    // The colour is asked for per painted row, so the value comes from that row and not from the
    // current record. An invalid colour means the row has none of its own.
    const Field *bmjel = ds.findField(QStringLiteral("Bmjel"));
    return bmjel && bmjel->valueAt(row).toBool() ? QColor(Qt::red) : QColor();
}

} // namespace irattarijel

// The column helpers derive the SQL origin from the field name, so "Kod" becomes "J.Kod"; the list
// query must therefore use the alias J. Computed columns give their own origin: KozpontiNev yields
// 'Igen' for Bmjel 1 and 'Nem' for 0 or NULL.
const RegisterDescription &TfrmIrattarijel::Description()
{
    const auto mezo = [](const char *name, FieldKind kind, int size, const char *label, bool visible = true) {
        return RegisterColumn{.name = name,
                              .kind = kind,
                              .size = size,
                              .label = QString::fromUtf8(label),
                              .origin = QStringLiteral("J.") + QString::fromLatin1(name),
                              .visible = visible};
    };
    const auto rejtett = [&](const char *name, FieldKind kind, int size = 0, const char *label = "") {
        return mezo(name, kind, size, label, false);
    };
    RegisterColumn kod = mezo("Kod", FieldKind::String, 20, "Irattári tételszám");
    kod.required = true;
    RegisterColumn megnevezes = mezo("Megnevezes", FieldKind::String, 512, "Megnevezés");
    megnevezes.required = true;
    RegisterColumn id = rejtett("ID", FieldKind::Integer);
    id.autoIncrement = true;
    // Built on the first call only; later calls return the same object, so the reference stays
    // valid and the columns prepared above no longer influence it.
    static const RegisterDescription s{
        .name = "frmIrattarijel",
        .caption = IrattarijelService::Cim,
        .right = IrattarijelService::Jog,
        .table = QStringLiteral("IktIrattariJel"),
        .listSql = IrattarijelService::EvTetelSql(),
        .columns = {kod,
                    megnevezes,
                    {.name = "KozpontiNev",
                     .size = 4,
                     .label = QStringLiteral("Központi"),
                     .origin = QStringLiteral("CASE WHEN J.Bmjel = 1 THEN 'Igen' ELSE 'Nem' END")},
                    id,
                    rejtett("Ugykorszam", FieldKind::String, 20, "Ügykörszám"),
                    rejtett("ugytipusid", FieldKind::Integer),
                    rejtett("Aktiv", FieldKind::Boolean, 0, "Aktív"),
                    rejtett("ev", FieldKind::Integer),
                    rejtett("Bmjel", FieldKind::Boolean, 0, "Központi"),
                    rejtett("IktAgazatID", FieldKind::Integer),
                    rejtett("IFLogolas", FieldKind::Boolean),
                    rejtett("selejtid", FieldKind::Integer),
                    rejtett("LtID", FieldKind::Integer),
                    rejtett("ervenyeskod", FieldKind::String, 40),
                    rejtett("RogzitoID", FieldKind::Integer),
                    rejtett("RogzitesDatuma", FieldKind::DateTime),
                    rejtett("KozpontiAgazatID", FieldKind::Integer),
                    rejtett("IKtkozpontiID", FieldKind::Integer),
                    {.name = "AktivNev",
                     .size = 9,
                     .origin = QStringLiteral("CASE WHEN J.Aktiv = 1 THEN 'Aktív' ELSE 'Nem aktív' END"),
                     .visible = false}},
        .deleteSql = IrattarijelService::TorlesSql(),
        .sortColumn = 1,
    };
    return s;
}

// A year of zero or less falls back to the processing year. The constructor only builds and binds;
// the code lists are opened later by listak().
TfrmIrattarijel::TfrmIrattarijel(QObject *AOwner, int nUser, int nType, int nFormStyle, int ev)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description()),
      m_ev(ev > 0 ? ev : tavrinContext().IktatasEve())
{
    using namespace irattarijel;
    using namespace irattarijellap;
    quMaster->setParam(QStringLiteral("Ev"), m_ev);
    quMaster->fieldByName(QStringLiteral("Megnevezes"))->setDisplayWidth(60);
    dbgMaster->setItemDelegate(new KontrasztSorDelegate(dbgMaster, this, kozpontiSzin));

    const auto lista = [this](const char *name, const QString &sql, DataSource *&source) {
        return KodLista(this, quMaster, name, sql, source);
    };
    // These calls also fill the data source members, which the lookups below are bound to, so they
    // have to come first.
    quUgytipus = lista("quUgytipus", IrattarijelService::UgytipusSql(), dsUgytipus);
    quAgazat = lista("quAgazat", IrattarijelService::AgazatListaSql(), dsAgazat);
    quSelejtkod = lista("quSelejtkod", IrattarijelService::SelejtkodSql(), dsSelejtkod);
    quLevido = lista("quLevido", IrattarijelService::LevidoSql(), dsLevido);

    // "Év:" above the list.
    Ui::TfrmIrattarijelFelso felso;
    plFelso = new QWidget;
    felso.setupUi(plFelso);
    cbEv = felso.cbEv;
    insertIntoBox(plMaster, 0, plFelso);
    // activated fires only on the user's choice, so filling the combo box from code does not start
    // a year change.
    connect(cbEv, &QComboBox::activated, this, [this](int i) { EvValasztas(cbEv->itemData(i).toInt()); });

    setupEditArea<Ui::TfrmIrattarijel>(*this);
    DBMMegnevezes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    dblcAgazat->bindLookup(dsAgazat, QStringLiteral("IktAgazatID"), QStringLiteral("KodNev"), dsMaster,
                           QStringLiteral("IktAgazatID"));
    KodListakKotese(dsMaster, dblcUgytipus, dsUgytipus, dblcselejtid, dsSelejtkod, dblcLtID, dsLevido);

    ActionList1->addActions({ActAgazat, ActUgytipus, ActIrattariTerv, ActBesorolas});
    btnAgazat->setDefaultAction(ActAgazat);
    connect(ActAgazat, &QAction::triggered, this, [this] { AgazatExecute(); });
    // The branch is one of the protected fields, so its button stays off for central items. The
    // case type is not, and its button below needs only an item being edited.
    ActionList1->setOnUpdate(ActAgazat, [this](QAction *a) { a->setEnabled(quMaster->isEditing() && !Kozponti()); });
    btnUgytipus->setDefaultAction(ActUgytipus);
    connect(ActUgytipus, &QAction::triggered, this, [this] { UgytipusExecute(); });
    ActionList1->setOnUpdate(ActUgytipus, [this](QAction *a) { a->setEnabled(quMaster->isEditing()); });

    // The bottom panel.
    Ui::TfrmIrattarijelAlso also;
    plAlso = new QWidget;
    also.setupUi(plAlso);
    btnIrattariTerv = also.btnIrattariTerv;
    btnBesorolas = also.btnBesorolas;
    insertIntoBox(plMaster, -1, plAlso);
    btnIrattariTerv->setDefaultAction(ActIrattariTerv);
    connect(ActIrattariTerv, &QAction::triggered, this, [this] { IrattariTervExecute(); });
    // "Besorolás": the branch assignment while an active item of the year lacks a branch.
    btnBesorolas->setDefaultAction(ActBesorolas);
    connect(ActBesorolas, &QAction::triggered, this, [this] { BesorolasExecute(); });

    // The column switches go into the list's own popup menu; oszlopMenu() appends them.
    pmOszlopok = popupMaster;
}

bool TfrmIrattarijel::Kozponti() const
{
    // With a closed or empty list there is no record to read, and the answer is false, which
    // leaves the fields unlocked.
    return quMaster->isActive() && !quMaster->isEmpty() && quMaster->fieldByName(QStringLiteral("Bmjel"))->asBoolean();
}

// The order matters: the year has to be in the query parameter before the refresh, and gombok()
// has to run before nincsTetel(), whose message depends on whether the filing plan action is
// visible. In the picker the year given to the constructor stays.
void TfrmIrattarijel::RegisterCreate()
{
    // Outside the picker the window works on the processing year.
    if (!Valaszto())
        m_ev = tavrinContext().IktatasEve();
    // Deleting has no right of its own here: either inserting or modifying is enough.
    SetCanDelete(CanInsert() || CanModify());
    TryDatabase([&] {
        evekFeltoltese(false);
        gombok();
    });
    RefreshMaster();
    TryDatabase([&] { listak(); });
    oszlopMenu();
    nincsTetel();
    vedelem(Kozponti());
    torlesFelirat();
    pageMaster->setCurrentWidget(TSAdatok);
}

// With legutobbi set, the window moves to the first year of the list; an empty list leaves m_ev as
// it was. Only the parameter is set here, so the caller still has to refresh the list.
void TfrmIrattarijel::evekFeltoltese(bool legutobbi)
{
    const QList<int> evek = IrattarijelService(quMaster->database()).Evek();
    if (legutobbi && !evek.isEmpty())
        m_ev = evek.first();
    irattarijellap::EvekFeltoltese(cbEv, evek, m_ev);
    quMaster->setParam(QStringLiteral("Ev"), m_ev);
}

void TfrmIrattarijel::listak()
{
    // Closing and opening runs the query again, which picks up rows changed by other windows; the
    // same loop serves as the first opening.
    for (Dataset *ds : {quUgytipus, quAgazat, quSelejtkod, quLevido}) {
        ds->close();
        ds->open();
    }
}

// The bottom panel outside the picker; "Irattári terv" while the year has no central items.
void TfrmIrattarijel::gombok()
{
    plAlso->setVisible(!Valaszto());
    // Without a data module the right counts as missing.
    const bool jog = DataModule1 && DataModule1->IsActiveFunction(UserID(), IrattarijelService::JogIrattariTerv);
    // The central items are counted last, so the query is run only outside the picker and with the
    // right present.
    const bool terv = !Valaszto() && jog && IrattarijelService(quMaster->database()).KozpontiDb(m_ev) == 0;
    ActIrattariTerv->setVisible(terv);
    // A tool button does not follow the visibility of its default action, so both are set.
    btnIrattariTerv->setVisible(terv);
    besorolasGomb(IrattarijelekbesorolasaService(quMaster->database()).BesorolatlanDb(m_ev) > 0);
}

void TfrmIrattarijel::besorolasGomb(bool vanBesorolatlan)
{
    const bool jog = DataModule1 && DataModule1->IsActiveFunction(UserID(), IrattarijelekbesorolasaService::Jog);
    const bool lathato = !Valaszto() && jog && vanBesorolatlan;
    ActBesorolas->setVisible(lathato);
    btnBesorolas->setVisible(lathato);
}

// The assignment on the window's year; afterwards the lists again on the processing year (the
// assignment writes at once, whatever way its window closed).
void TfrmIrattarijel::BesorolasExecute()
{
    // A copy goes to the dialog, so m_ev cannot change through the call; it is set to the
    // processing year afterwards.
    int ev = m_ev;
    ShowIrattarijelekbesorolasaDlg(this, UserID(), ev);
    TryDatabase([&] {
        m_ev = tavrinContext().IktatasEve();
        evekFeltoltese(false);
        listak();
        gombok();
        // gombok() has just set this button from the count for m_ev; this later call has the last
        // word.
        besorolasGomb(IrattarijelekbesorolasaService(quMaster->database()).BesorolatlanDb() > 0);
    });
    RefreshMaster();
}

// Runs after the list is loaded. If the count fails, it ends without the message, because zero
// would then not be a real result.
void TfrmIrattarijel::nincsTetel()
{
    int db = 0;
    if (!TryDatabase([&] { db = IrattarijelService(quMaster->database()).AktivDb(m_ev); }))
        return;
    if (db > 0)
        return;
    // Shown before the year is switched, since EvValasztas() changes both the year and the
    // action's visibility that the text is built from.
    ShowInformationMessage(IrattarijelService::NincsTetel(m_ev, ActIrattariTerv->isVisible(), ActIrattariTerv->text()));
    TryDatabase([&] {
        const QList<int> evek = IrattarijelService(quMaster->database()).Evek();
        if (!evek.isEmpty())
            EvValasztas(evek.first());
    });
    // The tip follows even when there was no other year to switch to.
    ShowTipFrm(this, UserID(), IrattarijelService::TippFejlec, false, true, IrattarijelService::TippCim,
               IrattarijelService::TippSzakasz);
}

void TfrmIrattarijel::EvValasztas(int ev)
{
    // On false nothing is reread. Otherwise m_ev has to hold the new year by now, because gombok()
    // counts by it.
    if (!irattarijellap::EvBeallitas(cbEv, m_ev, ev))
        return;
    quMaster->setParam(QStringLiteral("Ev"), ev);
    TryDatabase([&] { gombok(); });
    RefreshMaster();
}

void TfrmIrattarijel::IrattariTervExecute()
{
    // The plan is chosen for the processing year, whatever year the list shows.
    int ev = tavrinContext().IktatasEve();
    if (ShowSelectKozosIratarijelDlg(this, UserID(), ev) == IDOK) {
        TryDatabase([&] {
            evekFeltoltese(true);
            listak();
        });
        RefreshMaster();
    }
    // Also runs after a cancel. Once the shown year has central items, KozpontiDb() is no longer 0
    // and the button disappears.
    TryDatabase([&] { gombok(); });
}

void TfrmIrattarijel::AgazatExecute()
{
    // Repeats the condition of the action's update handler, so that a direct call cannot change a
    // central item's branch either.
    if (!quMaster->isEditing() || Kozponti())
        return;
    qint64 agazat = quMaster->fieldByName(QStringLiteral("IktAgazatID"))->asLargeInt();
    // An OK without a chosen branch leaves 0 or less, and the field then keeps its value.
    if (ShowAgazatFaDlg(this, UserID(), m_ev, agazat) == IDOK && agazat > 0)
        quMaster->fieldByName(QStringLiteral("IktAgazatID"))->setValue(agazat);
}

void TfrmIrattarijel::UgytipusExecute()
{
    if (!quMaster->isEditing())
        return;
    Field *f = quMaster->fieldByName(QStringLiteral("ugytipusid"));
    QVariant id = f->value();
    if (ShowUgytipusDlg(this, UserID(), id) != IDOK)
        return;
    // The list is reread before the field is set, so that a type added in the dialog can already
    // be found by the lookup.
    TryDatabase([&] {
        quUgytipus->close();
        quUgytipus->open();
    });
    f->setValue(id);
}

void TfrmIrattarijel::oszlopMenu()
{
    pmOszlopok->addSeparator();
    for (Field *f : quMaster->fields()) {
        if (!f->isVisible())
            continue;
        QAction *a = pmOszlopok->addAction(f->displayLabel() + QStringLiteral(" oszlop megjelenítése"));
        a->setObjectName(QStringLiteral("Oszlop_") + f->fieldName());
        a->setCheckable(true);
        a->setChecked(true);
        const QString nev = f->fieldName();
        // The name is captured instead of the field pointer; OszlopValtas() looks the field up at
        // each click and does nothing if it is gone.
        connect(a, &QAction::triggered, this, [this, nev] { OszlopValtas(nev); });
    }
}

void TfrmIrattarijel::OszlopValtas(const QString &fieldName)
{
    Field *f = quMaster->findField(fieldName);
    if (!f)
        return;
    f->setVisible(!f->isVisible());
    // The check mark is set from the field, so the menu also agrees when the method is called from
    // elsewhere. setChecked does not emit triggered, so this does not call back.
    if (QAction *a = pmOszlopok->findChild<QAction *>(QStringLiteral("Oszlop_") + fieldName))
        a->setChecked(f->isVisible());
    // The refresh reopens the list, so the current ID is kept for ListAfterOpen() to return to;
    // with no record it is null.
    m_mentett = quMaster->isActive() && !quMaster->isEmpty() ? quMaster->fieldByName(QStringLiteral("ID"))->value()
                                                             : QVariant();
    masterPane()->rebuildFilterRow = true;
    RefreshMaster();
}

// Locks or frees the fields and their editors together. The two lists have to match: a field added
// to VedettMezok needs its editor added below. Locked editors take the button colour as
// background.
void TfrmIrattarijel::vedelem(bool zarolt)
{
    for (const char *nev : irattarijel::VedettMezok)
        quMaster->fieldByName(QString::fromLatin1(nev))->setReadOnly(zarolt);
    const QColor szin = QApplication::palette().color(zarolt ? QPalette::Button : QPalette::Base);
    for (QWidget *w :
         {static_cast<QWidget *>(DBEKod), static_cast<QWidget *>(DBMMegnevezes), static_cast<QWidget *>(dblcAgazat),
          static_cast<QWidget *>(dblcLtID), static_cast<QWidget *>(dblcselejtid)}) {
        w->setEnabled(!zarolt);
        QPalette p = w->palette();
        p.setColor(QPalette::Base, szin);
        w->setPalette(p);
    }
}

void TfrmIrattarijel::torlesFelirat()
{
    irattarijellap::TorlesFelirat(quMaster, aDeleteDS);
}

// Central items keep their code. For others it is rebuilt from Ugykorszam and the window's year,
// overwriting what Kod held.
void TfrmIrattarijel::KodOsszeallitas()
{
    if (!quMaster->isEditing() || Kozponti())
        return;
    TryDatabase([&] {
        const QString kod = irattarijellap::UjKod(
            quMaster, quMaster->fieldByName(QStringLiteral("Ugykorszam"))->asString(), m_ev);
        quMaster->fieldByName(QStringLiteral("Kod"))->setValue(kod);
    });
}

void TfrmIrattarijel::quMasterNewRecord(Dataset &DataSet)
{
    TfrmRegister::quMasterNewRecord(DataSet);
    irattarijellap::UjTetel(quMaster, m_ev);
}

void TfrmIrattarijel::dsMasterDataChange(Field *field)
{
    TfrmRegister::dsMasterDataChange(field);
    // A null field means the whole record changed, as on a scroll; only a change of a single field
    // during editing may recompose the code.
    if (!field || !quMaster->isEditing())
        return;
    // KodotErinti must not accept Kod itself, because KodOsszeallitas() sets that field and would
    // lead back here.
    if (irattarijellap::KodotErinti(field))
        KodOsszeallitas();
}

void TfrmIrattarijel::quMasterBeforePost(Dataset &DataSet)
{
    TfrmRegister::quMasterBeforePost(DataSet);
    // Lifts the lock before the code is written; the state change after the post sets it again for
    // the current row.
    vedelem(false);
    KodOsszeallitas();
    Field *kod = quMaster->fieldByName(QStringLiteral("Kod"));
    if (!kod->asString().trimmed().isEmpty()) {
        // A new item has no ID yet, so null is passed; an edited one passes its own ID so that it
        // can be told apart from a real duplicate.
        const QVariant id = quMaster->state() == DatasetState::Insert
            ? QVariant()
            : quMaster->fieldByName(QStringLiteral("ID"))->value();
        bool van = false;
        // If the check itself fails, the post is stopped as well, so no item is saved with an
        // unchecked code.
        if (!TryDatabase([&] {
                van = IrattarijelService(quMaster->database())
                          .VanKod(kod->asString(), quMaster->fieldByName(QStringLiteral("ev"))->value(), id);
            }))
            Abort();
        if (van) {
            ShowWarningMessage(IrattarijelService::MarRogzitve);
            FocusField(kod);
            Abort();
        }
    }
    // Comes last, so that the comparison already sees the composed code.
    quMaster->fieldByName(QStringLiteral("IFLogolas"))->setValue(irattarijellap::AdatValtozott(quMaster));
}

void TfrmIrattarijel::ListAfterPost(ListPane &pane)
{
    // Stored before the base class runs, because a reopening there would need the ID in
    // ListAfterOpen().
    if (&pane == masterPane())
        m_mentett = quMaster->fieldByName(QStringLiteral("ID"))->value();
    TfrmRegister::ListAfterPost(pane);
}

void TfrmIrattarijel::ListAfterOpen(ListPane &pane)
{
    TfrmRegister::ListAfterOpen(pane);
    if (&pane != masterPane())
        return;
    irattarijellap::MentettreAll(quMaster, m_mentett);
    // Outside browsing, quMasterStateChange() decides about the lock.
    if (quMaster->state() == DatasetState::Browse)
        vedelem(Kozponti());
    torlesFelirat();
}

void TfrmIrattarijel::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmRegister::quMasterAfterScroll(DataSet);
    if (DataSet.state() == DatasetState::Browse)
        vedelem(Kozponti());
    torlesFelirat();
}

void TfrmIrattarijel::quMasterStateChange(Dataset &DataSet)
{
    TfrmRegister::quMasterStateChange(DataSet);
    // The bottom panel only while the list is browsed.
    plAlso->setVisible(!Valaszto() && DataSet.state() == DatasetState::Browse);
    // Inserting is never locked, so the code and name of a new item can be filled in; editing a
    // central item is.
    vedelem(Kozponti() && DataSet.state() != DatasetState::Insert);
    torlesFelirat();
}

bool TfrmIrattarijel::eventFilter(QObject *watched, QEvent *event)
{
    // The base class sees each event first; its answer is replaced only when a tip was shown.
    const bool kesz = TfrmRegister::eventFilter(watched, event);
    if (watched == dbgMaster->viewport() && IrattarijelSorTipp(dbgMaster, quMaster, event))
        return true;
    return kesz;
}

bool IrattarijelSorTipp(DBGrid *grid, Dataset *ds, QEvent *event)
{
    if (event->type() != QEvent::ToolTip || !ds->isActive())
        return false;
    auto *help = static_cast<QHelpEvent *>(event);
    // The position is relative to the viewport, as indexAt expects, so the event has to come from
    // the viewport and not from the grid.
    const QModelIndex index = grid->indexAt(help->pos());
    const Field *nev = ds->findField(QStringLiteral("Megnevezes"));
    if (!index.isValid() || !nev)
        return false;
    // Takes the name from the row under the mouse, not from the current record. This relies on
    // grid rows and dataset rows having the same numbering.
    QToolTip::showText(help->globalPos(), nev->valueAt(index.row()).toString(), grid->viewport());
    return true;
}

int ShowIrattarijelDlg(QObject *pOwner, int nUser, QVariant &tetelID, int ev)
{
    // The picker form type makes RegisterCreate() keep the caller's year; with zero or less the
    // constructor takes the processing year.
    return pickFromRegister<TfrmIrattarijel>(pOwner, nUser, tetelID, QString(), TfrmIrattarijel::FormTypeValaszto, ev);
}
