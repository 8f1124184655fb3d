/*
 * Shows the benefit kinds as a read-only master list and, below it, the additional data assigned
 * to the current kind, which can be added and deleted here. The constructor sets up both datasets
 * and the picker; FormCreate supplies the program type and loads the data. The list hooks then
 * carry an assignment through its life: a new row takes the master's kind, a duplicate is refused
 * before posting, and a deletion is done by AddonsService instead of the standard delete. The
 * picker is switched again whenever the detail row or its state changes.
 */
#include "welfare/ui/catalogue/EllKieg.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/DBCommFunc.h"
#include "welfare/model/catalogue/AddonsService.h"
#include "platform/ui/DBControls.h"
#include "ui_EllKieg.h"
#include "common/model/base/NamedDataset.h"

#include <QLabel>
#include <QTabWidget>

namespace {

constexpr int JogEllKieg = 13003;

} // namespace

TfrmEllKieg::TfrmEllKieg(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimra(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmEllKieg"));
    setWindowTitle(QStringLiteral("Kiegészítő adatok hozzárendelése támogatásokhoz"));
    SetTag(JogEllKieg);

    // --- the benefit kinds ---
    quMaster->setSql(AddonsService::EllKiegMasterSql());
    quMaster->setKeyFields({QStringLiteral("EllFormaID")});
    quMaster->addField(QStringLiteral("EllForma"), FieldKind::String, 128)
        .setDisplayLabel(QStringLiteral("Ellátás"))
        .setOrigin(QStringLiteral("EllForma"));
    quMaster->addField(QStringLiteral("FizetesNev"), FieldKind::String, 20)
        .setDisplayLabel(QStringLiteral("Fizetés"))
        .setOrigin(QStringLiteral("FizetesNev"));
    quMaster->addField(QStringLiteral("EllFormaID"), FieldKind::Integer).setVisible(false);
    quMaster->addField(QStringLiteral("FolyositasDisplay"), FieldKind::Boolean).setVisible(false);
    quMaster->addField(QStringLiteral("Fizetes"), FieldKind::String, 1).setVisible(false);

    // --- the assigned kinds ---
    quDetail->setSql(AddonsService::EllKiegDetailSql());
    // Changes are written to EllAddonsMov only; TorzsNev comes from another table and is therefore
    // read-only.
    quDetail->setUpdateTable(QStringLiteral("EllAddonsMov"), {QStringLiteral("AddonsMovID")});
    quDetail->addField(QStringLiteral("TorzsNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Kiegészítő adat"))
        .setOrigin(QStringLiteral("T.TorzsNev"))
        .setReadOnly(true);
    quDetail->addField(QStringLiteral("AddonsMovID"), FieldKind::Integer).setAutoIncrement(true).setVisible(false);
    // Hidden but required: the user can't enter it, so ListNewRecord has to fill it.
    quDetail->addField(QStringLiteral("EllFormaID"), FieldKind::Integer).setVisible(false).setRequired(true);
    quDetail->addField(QStringLiteral("AddTorzsID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Kiegészítő adat"))
        .setVisible(false)
        .setRequired(true);
    quDetail->addField(QStringLiteral("Deleted"), FieldKind::Boolean).setVisible(false);
    quDetailDelete->setSql(QStringLiteral("DELETE FROM EllAddonsMov \nWHERE AddonsMovID=:ADDONSMOVID"));

    qAddTorzs = NewNamedDataset(this, TDataModule1::adbOmniraName, "qAddTorzs", AddonsService::TorzsValasztoSql());
    auto *dsAddTorzs = new DataSource(qAddTorzs, this);

    // Creates the picker on the detail page, so the lines that bind luAddTorzs have to come after
    // it.
    Ui::TfrmEllKieg::setupUi(pageDetail);
    luAddTorzs->setListSource(dsAddTorzs);
    luAddTorzs->setKeyField(QStringLiteral("AddTorzsID"));
    luAddTorzs->setListField(QStringLiteral("TorzsNev"));
    luAddTorzs->setDataSource(dsDetail);
    luAddTorzs->setDataField(QStringLiteral("AddTorzsID"));
    plDetailClient->setVisible(true);
}

// The base class goes first, then the rights and sorting, then the data. The picker is set last,
// because its state depends on the detail row that the refresh has loaded.
void TfrmEllKieg::FormCreate(QObject *Sender)
{
    TfrmBaseMasterDetailZimra::FormCreate(Sender);
    // The benefit kinds are kept elsewhere.
    SetMasterReadOnly();
    // Assignments are deleted by the window's right (after the warning).
    SetCanDeleteDetail(CanInsertDetail());
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    // The master query is limited by this parameter, so it must be set before
    // RefreshMasterAndDetail.
    quMaster->setParam(QStringLiteral("MODULID"), programIdentity().ProgramType);
    TryDatabase([&] { qAddTorzs->open(); });
    // The combo is refilled once its query has been opened.
    luAddTorzs->refreshList();
    RefreshMasterAndDetail();
    valasztoEngedelyezes();
}

// Answers 0 when the master is closed, empty or has no kind, so callers need no null check.
int TfrmEllKieg::ellForma() const
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return 0;
    const Field *f = quMaster->findField(QStringLiteral("EllFormaID"));
    return f && !f->isNull() ? f->asInteger() : 0;
}

// The picker is usable only on a row whose Deleted is true. The insert state is tested as well, so
// that the first assignment of a kind, entered while the list is still empty, can be filled in. A
// closed detail, or one without the field, disables it.
void TfrmEllKieg::valasztoEngedelyezes()
{
    const Field *deleted = quDetail->isActive() ? quDetail->findField(QStringLiteral("Deleted")) : nullptr;
    const bool on = deleted && (quDetail->state() == DatasetState::Insert || !quDetail->isEmpty())
        && deleted->asBoolean();
    lbAddTorzs->setEnabled(on);
    luAddTorzs->setEnabled(on);
}

void TfrmEllKieg::ListNewRecord(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListNewRecord(pane);
    if (&pane != detailPane())
        return;
    quDetail->fieldByName(QStringLiteral("EllFormaID"))->setValue(ellForma());
    // In this window true is what unlocks the picker, so without this line no additional data
    // could be chosen for the new row.
    quDetail->fieldByName(QStringLiteral("Deleted"))->setValue(true);
}

// Refuses a second assignment of the same additional data to the same kind.
void TfrmEllKieg::ListBeforePost(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListBeforePost(pane);
    if (&pane != detailPane())
        return;
    // A row being inserted has no AddonsMovID yet, so its key is passed as null; an edited row
    // passes its own, which tells the check which assignment is being changed.
    const QVariant kulcs = quDetail->state() == DatasetState::Insert
        ? QVariant()
        : quDetail->fieldByName(QStringLiteral("AddonsMovID"))->value();
    Field *fajta = quDetail->fieldByName(QStringLiteral("AddTorzsID"));
    if (AddonsService(quDetail->database())
            .HozzarendelesLetezik(kulcs, quDetail->fieldByName(QStringLiteral("EllFormaID"))->asInteger(),
                                  fajta->asInteger())) {
        ShowWarningMessage(QStringLiteral("A megadott adat már rögzítve lett!"));
        // The cursor goes to the picker and Abort stops the post, so the user can choose something
        // else in the same row.
        FocusField(fajta);
        Abort();
    }
}

// Does the whole deletion of an assignment itself; the master and an empty detail are left to the
// base class. Answering anything but yes ends it before the database is touched.
void TfrmEllKieg::ListBeforeDelete(ListPane &pane)
{
    if (&pane != detailPane() || quDetail->isEmpty()) {
        TfrmBaseMasterDetailZimra::ListBeforeDelete(pane);
        return;
    }
    const QString nev = quDetail->fieldByName(QStringLiteral("TorzsNev"))->asString();
    if (ShowConfirmationMessage(QStringLiteral("Ha törli a kiegészítő adatot, akkor az összes segélynél rögzített ")
                                    + nev + QStringLiteral(" törlődni fog!") + QStringLiteral("\r\n")
                                    + QStringLiteral("Biztosan folytatja?"),
                                MB_YESNO)
        != IDYES)
        Abort();
    // If the service fails, Abort leaves before the list is told of a deletion.
    if (!TryDatabaseLogged([&] {
            // The assignment and every grant's value of it go together.
            AddonsService(quDetail->database())
                .HozzarendelesTorlese(quDetail->fieldByName(QStringLiteral("AddonsMovID"))->asInteger());
        }))
        Abort();
    // The row is already gone from the database, so the list is told first, and the Abort after it
    // keeps the standard delete from running on the same row.
    ListRecordDeleted(pane);
    Abort();
}

// Deleted can differ from row to row, so the picker is set again after a move in the detail; moves
// in the master list are passed to the base only.
void TfrmEllKieg::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterScroll(pane);
    if (&pane == detailPane())
        valasztoEngedelyezes();
}

// Starting or cancelling an insert changes the state that the picker's rule tests, so scrolling
// alone wouldn't be enough to keep it right.
void TfrmEllKieg::ListStateChange(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListStateChange(pane);
    if (&pane == detailPane())
        valasztoEngedelyezes();
}

TfrmEllKieg *ShowEllKiegFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmEllKieg>(pOwner, nUser, bOneFrm);
}
