/*
 * Maintains deduction titles under their groups and offers the same window as a register, a modal
 * dialog and a picker. The constructor defines datasets, bindings and actions; FormCreate then
 * fills the lookup lists and loads the rows. From there the list events drive everything:
 * scrolling and state changes recompute which controls are open, a new title gets its defaults,
 * and a post is stopped on a duplicate name. The two "Alkalmaz" actions work from the saved title
 * under the cursor and leave the database work to the service. The Show functions at the end set
 * the selection before the modal loop and read it back afterwards.
 */
#include "welfare/ui/catalogue/LevonasJogcim.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "common/model/base/DataModule.h"
#include "common/ui/controls/InputDatum.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "common/ui/codetables/PTELLParosit.h"
#include "welfare/model/catalogue/LevonasJogcimService.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "ui_LevonasJogcim.h"
#include "ui_LevonasJogcimJogcim.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>

namespace {

const QString LevonasPenzugy = QStringLiteral("Pénzügy");
const QString LevonasFigyelmeztetes = QStringLiteral("Figyelmeztetés");

// datum is both the suggested date and the answer. It passes through a QDateTime at midnight
// because the dialog works on one, and it is written back even when the dialog is cancelled, so
// the caller must go by the return value.
bool levonasDatumPrompt(QObject *owner, int user, QDate &datum)
{
    QDateTime value(datum, QTime(0, 0));
    const int result = InputDatumF(owner, user, QStringLiteral("Érvénybelépés ideje"),
                                   QStringLiteral("Érvénybelépésének ideje"), value);
    datum = value.date();
    return result == IDOK;
}

} // namespace

void LevonasMertekLezar(DBEdit *edit, bool off, Dataset *ds, const char *field)
{
    if (off) {
        // The field can be cleared only while its record is being edited or inserted. When merely
        // browsing, this function leaves the stored value alone and changes the box only. The null
        // test avoids touching a record that has nothing to clear.
        if (ds->isEditing()) {
            Field *f = ds->fieldByName(QString::fromLatin1(field));
            if (!f->isNull())
                f->clear();
        }
        // In the titles window this fires textChanged and so re-enters MertekChanged. The nested
        // call finds the box already empty and sets no text, which ends the recursion after one
        // round.
        if (!edit->text().isEmpty())
            edit->setText(QString());
    }
    edit->setEnabled(!off);
    QPalette p = edit->palette();
    // The colour comes from the application palette, not from the box's own, because the box's
    // Base may already be the grey set by an earlier call. That is how reopening gets the normal
    // window colour back.
    p.setColor(QPalette::Base, QApplication::palette().color(off ? QPalette::Button : QPalette::Base));
    edit->setPalette(p);
}

TfrmLevonasJogcim::TfrmLevonasJogcim(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimra(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmLevonasJogcim"));
    setWindowTitle(QStringLiteral("Levonás jogcímek"));
    SetTag(14000);
    SetTableIDName(QStringLiteral("LevonasCsoportID"));

    // --- groups ---
    quMaster->setSql(LevonasJogcimService::MasterSql());
    quMaster->setUpdateTable(QStringLiteral("LevonasCsoport"), {QStringLiteral("LevonasCsoportID")});
    quMaster->setKeyFields({QStringLiteral("LevonasCsoportID")});
    quMaster->addField(QStringLiteral("LevonasCsoportID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Azonosító"))
        .setReadOnly(true)
        .setOrigin(QStringLiteral("C.LevonasCsoportID"));
    quMaster->addField(QStringLiteral("LevonasCsoport"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Levonás csoport"))
        .setReadOnly(true)
        .setOrigin(QStringLiteral("C.LevonasCsoport"));
    quMaster->addField(QStringLiteral("Aktiv"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Aktív"))
        .setDisplayValues(QStringLiteral("Igen;Nem"))
        .setOrigin(QStringLiteral("C.Aktiv"));

    // --- titles ---
    quDetail->setSql(LevonasJogcimService::DetailSql());
    quDetail->setUpdateTable(QStringLiteral("LevonasJogcim"), {QStringLiteral("LevonasJogcimID")});
    quDetail->setKeyFields({QStringLiteral("LevonasJogcimID")});
    quDetail->addField(QStringLiteral("LevonasJogcim"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Levonás jogcíme"))
        .setRequired(true)
        .setOrigin(QStringLiteral("L.LevonasJogcim"));
    quDetail->addField(QStringLiteral("Osszeg"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Mértéke"))
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"))
        .setOrigin(QStringLiteral("L.Osszeg"));
    quDetail->addField(QStringLiteral("Szazalek"), FieldKind::Float)
        .setDisplayLabel(QStringLiteral("Mértéke (%)"))
        .setOrigin(QStringLiteral("L.Szazalek"));
    quDetail->addField(QStringLiteral("Aktiv"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Aktív"))
        .setDisplayValues(QStringLiteral("Igen;Nem"))
        .setOrigin(QStringLiteral("L.Aktiv"));
    // A computed column: its origin is an expression over PTellKodID, hence read-only. A title
    // with no code gives 0 and shows "Nem"; one with a code gives 1 and shows "Igen".
    quDetail->addField(QStringLiteral("PTellParositva"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("PTELLEL párosítva"))
        .setDisplayValues(QStringLiteral("Igen;Nem"))
        .setReadOnly(true)
        .setOrigin(QStringLiteral("CASE WHEN L.PTellKodID IS NULL THEN 0 ELSE 1 END"));
    // Hidden fields stay out of the grid but must exist in the dataset: the lookup boxes bind to
    // them, and the new-record, duplicate-check and "Alkalmaz" code reads or writes them by name.
    const auto hiddenDetail = [this](const char *name, FieldKind kind, int size = 0) -> Field & {
        return quDetail->addField(QString::fromLatin1(name), kind, size).setVisible(false);
    };
    hiddenDetail("LevonasJogcimID", FieldKind::Integer);
    hiddenDetail("CelJogiSzemelyID", FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Alapértelmezett jogi személy"));
    hiddenDetail("Kifizetes", FieldKind::String, 1);
    hiddenDetail("LevonasCsoportID", FieldKind::Integer);
    hiddenDetail("Visszafizetes", FieldKind::Boolean);
    hiddenDetail("DBTipus", FieldKind::Integer);
    hiddenDetail("KshStatID", FieldKind::Integer).setDisplayLabel(QStringLiteral("KSH 1206 statisztikai besorolása"));
    hiddenDetail("PTellKodID", FieldKind::Integer).setDisplayLabel(QStringLiteral("Ptell levonás jogcíme"));
    quDetailDelete->setSql(QStringLiteral("DELETE FROM LevonasJogcim WHERE LevonasJogcimID=:LevonasJogcimID"));

    // --- lists ---
    const auto list = [this](const char *name) { return OldalLista(this, name, QString()); };
    qJogiSzemely = list("qJogiSzemely");
    qJogiSzemely->setSql(LevonasJogcimService::JogiSzemelySql(Dialect::of(TDataModule1::adbOmniraName)));
    // These two lists get no SQL here. FormCreate builds qKshStat in memory from the service's
    // fixed rows and passes qPTellKod to FillPTELLCombo.
    qKshStat = list("qKshStat");
    qPTellKod = list("qPTellKod");
    auto *dsJogiSzemely = new DataSource(qJogiSzemely, this);
    auto *dsKshStat = new DataSource(qKshStat, this);

    // The Ui object only holds pointers and dies with the constructor, while the widgets live on
    // under the page. Each control needed later is therefore copied to a member; the same goes for
    // the detail page below.
    Ui::TfrmLevonasJogcim master;
    master.setupUi(pageMaster);
    TSCsoport = master.TSCsoport;
    edLevonasCsoport = master.edLevonasCsoport;
    cbAktiv = master.cbAktiv;
    bindControl(edLevonasCsoport, dsMaster, "LevonasCsoport");
    bindControl(cbAktiv, dsMaster, "Aktiv");
    plMasterClient->setVisible(true);

    Ui::TfrmLevonasJogcimJogcim detail;
    detail.setupUi(pageDetail);
    TSLevonasJogcim = detail.TSLevonasJogcim;
    lbKshStat = detail.lbKshStat;
    edLevonasJogcim = detail.edLevonasJogcim;
    edSzazalek = detail.edSzazalek;
    edOsszeg = detail.edOsszeg;
    lucbCelJogiSzemely = detail.lucbCelJogiSzemely;
    lucbKshStat = detail.lucbKshStat;
    lucbPTellKod = detail.lucbPTellKod;
    cbJogcimAktiv = detail.cbJogcimAktiv;
    btnJogiSzemely = detail.btnJogiSzemely;
    btnPTellKod = detail.btnPTellKod;
    btnAlkalmaz = detail.btnAlkalmaz;
    bindControl(edLevonasJogcim, dsDetail, "LevonasJogcim");
    bindControl(edSzazalek, dsDetail, "Szazalek");
    bindControl(edOsszeg, dsDetail, "Osszeg");
    bindControl(cbJogcimAktiv, dsDetail, "Aktiv");
    lucbCelJogiSzemely->bindLookup(dsJogiSzemely, QStringLiteral("JogiSzemelyID"), QStringLiteral("NevCim"), dsDetail,
                                   QStringLiteral("CelJogiSzemelyID"));
    lucbKshStat->bindLookup(dsKshStat, QStringLiteral("ID"), QStringLiteral("NEV"), dsDetail,
                            QStringLiteral("KshStatID"));
    plDetailClient->setVisible(true);
    // Both boxes report each change of text, so the other one closes while the user is still
    // typing, not only when the record is saved.
    connect(edSzazalek, &QLineEdit::textChanged, this, [this] { MertekChanged(); });
    connect(edOsszeg, &QLineEdit::textChanged, this, [this] { MertekChanged(); });

    // --- actions ---
    aSzazalekAlkalmaz = ActionList1->addAction(QStringLiteral("aSzazalekAlkalmaz"), QStringLiteral("Alkalmaz"));
    aSzazalekAlkalmaz->setToolTip(QStringLiteral("Levonási szabály alkalmazása a meglévő levonásokra"));
    popupDetail->addAction(aSzazalekAlkalmaz);
    connect(aSzazalekAlkalmaz, &QAction::triggered, this, [this] { SzazalekAlkalmazExecute(); });
    // The percentage is pushed from the saved record, so the action is open only in browse state
    // on a title that already has a key. During an edit or insert, or with no titles, it is
    // disabled.
    ActionList1->setOnUpdate(aSzazalekAlkalmaz, [this](QAction *a) {
        a->setEnabled(quDetail->state() == DatasetState::Browse && !currentJogcim().isNull());
    });
    aJogiSzemelyAlkalmaz = ActionList1->addAction(QStringLiteral("aJogiSzemelyAlkalmaz"), QStringLiteral("Alkalmaz"));
    aJogiSzemelyAlkalmaz->setToolTip(
        QStringLiteral("Alapértelmezett jogiszemély alkalmazása a már meglévő levonásokra."));
    connect(btnAlkalmaz, &QPushButton::clicked, aJogiSzemelyAlkalmaz, &QAction::trigger);
    connect(aJogiSzemelyAlkalmaz, &QAction::triggered, this, [this] { JogiSzemelyAlkalmazExecute(); });
    // btnAlkalmaz is a plain push button that merely triggers the action, so it doesn't follow the
    // action's enabled state by itself. The handler copies the state over; the tool buttons get
    // theirs through setDefaultAction.
    ActionList1->setOnUpdate(aJogiSzemelyAlkalmaz, [this](QAction *a) {
        a->setEnabled(quDetail->state() == DatasetState::Browse && !currentJogcim().isNull());
        btnAlkalmaz->setEnabled(a->isEnabled());
    });
    aJogiSzemely = ActionList1->addAction(QStringLiteral("aJogiSzemely"), QStringLiteral("..."));
    aJogiSzemely->setToolTip(QStringLiteral("Jogi személyek karbantartása"));
    btnJogiSzemely->setDefaultAction(aJogiSzemely);
    connect(aJogiSzemely, &QAction::triggered, this, [this] { JogiSzemelyExecute(); });
    aPTellKod = ActionList1->addAction(QStringLiteral("aPTellKod"), QStringLiteral("..."));
    btnPTellKod->setDefaultAction(aPTellKod);
    connect(aPTellKod, &QAction::triggered, this, [this] { PTellKodExecute(); });
    // Both dialogs are given a field of the current title to fill, so they are offered only while
    // that record is being edited or inserted.
    for (QAction *a : {aJogiSzemely, aPTellKod})
        ActionList1->setOnUpdate(a, [this](QAction *act) { act->setEnabled(quDetail->isEditing()); });
}

void TfrmLevonasJogcim::FormCreate(QObject *Sender)
{
    TfrmBaseMasterDetailZimra::FormCreate(Sender);
    // The base clears the detail's key on creation.
    SetDetailTableIDName(QStringLiteral("LevonasJogcimID"));
    // Groups are kept in the code-table editor: here only "Aktív" changes.
    SetCanInsert(false);
    SetCanDelete(false);
    // Deleting titles has no right of its own here: whoever may modify them may delete them.
    SetCanDeleteDetail(CanModifyDetail());
    SetColumnsAutoSort(true);
    SetMasterSort(2);
    SetDetailSort(1);
    // The columns must be declared before createDataSet builds the in-memory table, and the rows
    // can go in only after it. refreshList then lets the combo pick up the filled list.
    qKshStat->addField(QStringLiteral("ID"), FieldKind::Integer);
    qKshStat->addField(QStringLiteral("NEV"), FieldKind::String, 60);
    qKshStat->createDataSet();
    for (const auto &[id, nev] : LevonasJogcimService::KshStatSorok())
        TDataModule1::InsClientDataSet(*qKshStat, {id, nev});
    qKshStat->first();
    lucbKshStat->refreshList();
    FillPTELLCombo(lucbPTellKod, qPTellKod, QStringLiteral("TAMOGATAS_JOGCIME"), dsDetail);
    refreshJogiSzemely();
    // The rows are loaded after the lookup lists, so the bound combos already have their entries
    // when the first title arrives. The two calls that follow set the controls for the starting
    // rows.
    RefreshMasterAndDetail();
    groupBecameCurrent();
    MertekChanged();
}

void TfrmLevonasJogcim::openList(Dataset *list)
{
    ListaUjraolvasas(*this, list);
}

void TfrmLevonasJogcim::refreshJogiSzemely()
{
    openList(qJogiSzemely);
    lucbCelJogiSzemely->refreshList();
}

// Returns 0 for a closed or empty group list and for a null key, so callers can compare or store
// the result without checking the dataset first.
int TfrmLevonasJogcim::currentCsoport() const
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return 0;
    const Field *f = quMaster->findField(QStringLiteral("LevonasCsoportID"));
    return f && !f->isNull() ? f->asInteger() : 0;
}

// A title being inserted counts as having no key yet, the same as a closed or empty list. The
// result is then an invalid QVariant, whose isNull() is true, so callers need only that one test.
QVariant TfrmLevonasJogcim::currentJogcim() const
{
    if (!quDetail->isActive() || quDetail->isEmpty() || quDetail->state() == DatasetState::Insert)
        return {};
    const Field *f = quDetail->findField(QStringLiteral("LevonasJogcimID"));
    return f && !f->isNull() ? f->value() : QVariant();
}

// In the group RogzitettJogiSzemelyCsoport the default creditor can't be chosen: the combo is
// disabled and its button hidden. In other groups both come back, so this must run again whenever
// the current group may have changed.
void TfrmLevonasJogcim::groupBecameCurrent()
{
    const bool rogzitett = currentCsoport() == LevonasJogcimService::RogzitettJogiSzemelyCsoport;
    lucbCelJogiSzemely->setEnabled(!rogzitett);
    btnJogiSzemely->setVisible(!rogzitett);
}

void TfrmLevonasJogcim::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterScroll(pane);
    // Only a move in the group list can change the group. The percentage and amount boxes depend
    // on the title, so they are rechecked for either pane.
    if (&pane == masterPane())
        groupBecameCurrent();
    MertekChanged();
}

void TfrmLevonasJogcim::ListStateChange(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListStateChange(pane);
    groupBecameCurrent();
    MertekChanged();
}

// The percentage wins. With 10 as percentage and 5000 as amount, szazalek is true and osszeg is
// forced to false, so the amount box is emptied and disabled while the percentage stays open. With
// only 5000 given the percentage box closes, and with neither given both are open. Because osszeg
// is tested only when szazalek is false, the two boxes can't both be locked.
void TfrmLevonasJogcim::MertekChanged()
{
    const bool szazalek = LevonasJogcimService::Megadott(edSzazalek->text());
    const bool osszeg = !szazalek && LevonasJogcimService::Megadott(edOsszeg->text());
    LevonasMertekLezar(edOsszeg, szazalek, quDetail, "Osszeg");
    LevonasMertekLezar(edSzazalek, osszeg, quDetail, "Szazalek");
}

void TfrmLevonasJogcim::ListNewRecord(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListNewRecord(pane);
    if (&pane != detailPane())
        return;
    // A new title belongs to the group under the cursor. The other values give the hidden fields
    // and the active flag a definite start, since the user has no control for DBTipus or
    // Visszafizetes on this page.
    quDetail->fieldByName(QStringLiteral("LevonasCsoportID"))->setValue(currentCsoport());
    quDetail->fieldByName(QStringLiteral("DBTipus"))->setValue(0);
    quDetail->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
    quDetail->fieldByName(QStringLiteral("Visszafizetes"))->setValue(false);
}

void TfrmLevonasJogcim::ListBeforePost(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListBeforePost(pane);
    if (&pane != detailPane())
        return;
    const int csoport = currentCsoport();
    // The group is written again at saving, so the stored key matches the group that the duplicate
    // check below uses.
    quDetail->fieldByName(QStringLiteral("LevonasCsoportID"))->setValue(csoport);
    // An inserted title has no key, so a null is passed. An existing one passes its own key, which
    // lets the check tell the record being saved from another title of the same name in the group.
    const QVariant key = quDetail->state() == DatasetState::Insert
        ? QVariant()
        : quDetail->fieldByName(QStringLiteral("LevonasJogcimID"))->value();
    if (LevonasJogcimService(quDetail->database())
            .Exists(key, csoport, quDetail->fieldByName(QStringLiteral("LevonasJogcim"))->asString())) {
        ShowWarningMessage(QStringLiteral("A megadott adat már rögzítve lett!"));
        // Abort stops the post after the warning, so the duplicate isn't written.
        Abort();
    }
}

void TfrmLevonasJogcim::JogiSzemelyExecute()
{
    if (!quDetail->isEditing())
        return;
    ShowJogiSzemelyekDlg(this, UserID(), quDetail->fieldByName(QStringLiteral("CelJogiSzemelyID")), 0);
    // The list is reloaded whatever the dialog returned, since legal persons may have been changed
    // in it even if none was picked.
    refreshJogiSzemely();
}

void TfrmLevonasJogcim::PTellKodExecute()
{
    ShowPTELLParositDlg(this, UserID(), QStringLiteral("TAMOGATAS_JOGCIME"),
                        quDetail->fieldByName(QStringLiteral("PTellKodID")));
}

// The checks run from cheap to final: a saved title, a percentage above zero, the user's consent,
// then the date. Any of them can end the method before the database is touched. A title with an
// amount only, or with 0 percent, stops at the message.
void TfrmLevonasJogcim::SzazalekAlkalmazExecute()
{
    const QVariant jogcim = currentJogcim();
    if (jogcim.isNull())
        return;
    const Field *szazalek = quDetail->fieldByName(QStringLiteral("Szazalek"));
    if (szazalek->isNull() || szazalek->asFloat() <= 0) {
        ShowMessageBox(QStringLiteral("A csak százalékos levonásra alkalmazható!"), LevonasPenzugy, MB_ICONHAND, MB_OK);
        return;
    }
    if (ShowMessageBox(QStringLiteral("Valóban alkalmazni akarja a levonási szabályt a meglévő levonásokra?"),
                       LevonasPenzugy, MB_ICONQUESTION, MB_YESNO)
        != IDYES)
        return;
    // The suggested date is the first day of the current month: on 17 May the prompt opens with 1
    // May. The user can change it before the update runs.
    const QDate ma = QDate::currentDate();
    QDate datum(ma.year(), ma.month(), 1);
    const DatumPromptFn prompt = DatumPrompt ? DatumPrompt : levonasDatumPrompt;
    if (!prompt(this, UserID(), datum))
        return;
    // A failed update returns here, so the message about the completed refresh appears only after
    // success.
    if (!TryDatabase([&] {
            LevonasJogcimService(quDetail->database()).SzazalekAlkalmaz(jogcim.toInt(), datum, szazalek->asFloat());
        }))
        return;
    ShowMessageBox(QStringLiteral("A frissítés megtörtént"), LevonasPenzugy, MB_ICONASTERISK, MB_OK);
}

void TfrmLevonasJogcim::JogiSzemelyAlkalmazExecute()
{
    const QVariant jogcim = currentJogcim();
    // The creditor is read from the current record, so an unsaved edit is refused; otherwise a
    // value that might still be cancelled would reach the recorded deductions.
    if (jogcim.isNull() || quDetail->isEditing())
        return;
    if (ShowConfirmationMessage(QStringLiteral("Figyelem! Mindenhol megváltozik a jogi személy, \r\nahol az aktuálisan "
                                               "kiválasztott levonás jogcím szerepel.\r\nBiztosan folytatja?"))
        != IDYES)
        return;
    using R = LevonasJogcimService::JogiSzemelyAlkalmazas;
    // The starting value is only a placeholder: result is looked at only after TryDatabase has
    // succeeded, and by then the service's answer has replaced it.
    R result = R::Kesz;
    if (!TryDatabase([&] {
            result = LevonasJogcimService(quDetail->database())
                         .JogiSzemelyAlkalmaz(jogcim.toInt(),
                                              quDetail->fieldByName(QStringLiteral("CelJogiSzemelyID"))->value());
        }))
        return;
    switch (result) {
    case R::NincsJogiSzemely:
        ShowMessageBox(QStringLiteral("Nincs beállítva alapértelmezett jogiszemély"), LevonasFigyelmeztetes,
                       MB_ICONEXCLAMATION, MB_OK);
        break;
    case R::NincsUtalasTipus:
        ShowMessageBox(QStringLiteral("Nincs beállítva Alapértelmezett Utalás típus a kiválasztott Jogiszemélynél"),
                       LevonasFigyelmeztetes, MB_ICONEXCLAMATION, MB_OK);
        break;
    case R::Kesz:
        ShowMessageBox(QStringLiteral("A beállítás alkalmazása sikeresen lefutott.\r\nA változások érvényesítéséhez "
                                      "futtassa újra az összegek csoportos felvitelét."),
                       QStringLiteral("Információ"), MB_ICONASTERISK, MB_OK);
        break;
    }
}

namespace {

FormPtr<TfrmLevonasJogcim> createDlg(QObject *pOwner, int nUser)
{
    return FormPtr<TfrmLevonasJogcim>(CreateForm<TfrmLevonasJogcim>(pOwner, nUser, 0, FormStyleModal));
}

} // namespace

TfrmLevonasJogcim *ShowLevonasJogcimFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmLevonasJogcim>(pOwner, nUser, bOneFrm);
}

int ShowLevonasJogcimDlg(QObject *pOwner, int nUser)
{
    FormPtr<TfrmLevonasJogcim> form = createDlg(pOwner, nUser);
    QFont bold = form->lbKshStat->font();
    bold.setBold(true);
    form->lbKshStat->setFont(bold);
    // If the lookup fails, the error is shown and kozuzemi stays invalid, but the dialog still
    // opens.
    QVariant kozuzemi;
    TryShowingError([&] { kozuzemi = LevonasJogcimService(form->quMaster->database()).KozuzemiCsoport(); });
    form->SetSelectedFieldValue(kozuzemi);
    return form->ShowModal();
}

int ShowLevonasJogcimDlg(QObject *pOwner, int nUser, QVariant &LevonasCsoportID, QVariant &LevonasJogcimID)
{
    FormPtr<TfrmLevonasJogcim> form = createDlg(pOwner, nUser);
    QVariant csoport = LevonasCsoportID.isValid() && !LevonasCsoportID.isNull() ? LevonasCsoportID : QVariant();
    const QVariant jogcim = LevonasJogcimID.isValid() && !LevonasJogcimID.isNull() ? LevonasJogcimID : QVariant();
    // A title given without its group gets the group looked up first. With an empty group and
    // title 12, CsoportOf(12) supplies the group; when both are given, the caller's group is used
    // unchecked against the title.
    if (csoport.isNull() && !jogcim.isNull()) {
        TryShowingError([&] { csoport = LevonasJogcimService(form->quMaster->database()).CsoportOf(jogcim); });
    }
    // The group is set before the title because the title is a detail row beneath it. Both must be
    // set before ShowModal, which returns only after the user has finished.
    form->SetSelectedFieldValue(csoport);
    form->SetSelectedDetailFieldValue(jogcim);
    const int result = form->ShowModal();
    // On any result other than IDOK both references keep what the caller passed in.
    if (result == IDOK) {
        LevonasCsoportID = form->GetSelectedFieldValue();
        LevonasJogcimID = form->GetSelectedDetailFieldValue();
    }
    return result;
}

int ShowLevonasJogcimFieldDlg(QObject *pOwner, int nUser, const QVariant &LevonasCsoportID, Field *target)
{
    // Working on copies keeps the caller's group unchanged, whatever is chosen. A null target is
    // allowed: the picker then opens without a title and the choice isn't stored anywhere.
    QVariant csoport = LevonasCsoportID;
    QVariant jogcim = target ? target->value() : QVariant();
    const int result = ShowLevonasJogcimDlg(pOwner, nUser, csoport, jogcim);
    if (result == IDOK && target) {
        Dataset *ds = target->dataset();
        if (!ds->isEditing())
            ds->edit();
        target->setValue(jogcim);
    }
    return result;
}
