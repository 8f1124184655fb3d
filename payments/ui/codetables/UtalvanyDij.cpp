/*
 * Edits the fee bands as a register whose caption, columns and SQL come from Description. A new
 * row gets its bounds from the service and its lower bound stays locked; the state handler keeps
 * the upper bound open only during an insert. A save passes two gates: the field checks before the
 * post, then the overlap test inside the transaction. Deletes are put to the service before the
 * base handler sees them.
 */
#include "payments/ui/codetables/UtalvanyDij.h"

#include "common/model/base/DBCommFunc.h"
#include "payments/model/codetables/PugyUtalvanyDijService.h"
#include "platform/data/Dialect.h"
#include "platform/ui/DBControls.h"
#include "ui_UtalvanyDij.h"

namespace {

constexpr int JogUtalvanyDij = 14003;

void csakOlvashato(DBEdit *edit, bool on)
{
    edit->setReadOnly(on);
    edit->setEnabled(!on);
}

} // namespace

const RegisterDescription &TfrmUtalvanyDij::Description()
{
    // Built on the first call and shared by every later window, so nothing in it may depend on a
    // user or a window.
    static const RegisterDescription s{
        .caption = QStringLiteral("Utalványdíjak"),
        .right = JogUtalvanyDij,
        .table = PugyUtalvanyDij::Table,
        .key = PugyUtalvanyDij::Key,
        .listSql = PugyUtalvanyDij::ListSql(),
        .columns = {{.name = "AlsoHatar", .kind = FieldKind::Currency, .label = QStringLiteral("Alsó határ")},
                    {.name = "FelsoHatar", .kind = FieldKind::Currency, .label = QStringLiteral("Felső határ")},
                    {.name = "UtalvanyDij", .kind = FieldKind::Currency, .label = QStringLiteral("Utalványdíj")},
                    {.name = "UtalvanyDijID", .kind = FieldKind::Integer, .visible = false, .autoIncrement = true}},
        .deleteSql = PugyUtalvanyDij::DeleteSql(),
        .autoSort = false,
        .sortColumn = 1,
        .deleting = RegisterDeleting::WithInsert,
    };
    return s;
}

TfrmUtalvanyDij::TfrmUtalvanyDij(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    setupEditArea<Ui::TfrmUtalvanyDij>(*this);
    csakOlvashato(edAlsoHatar, true);
    csakOlvashato(edFelsoHatar, true);
}

void TfrmUtalvanyDij::quMasterStateChange(Dataset &DataSet)
{
    TfrmRegister::quMasterStateChange(DataSet);
    // The state can change before the edit exists; there is nothing to lock then.
    if (!edFelsoHatar)
        return;
    // A saved band's bounds stay; only its fee changes.
    csakOlvashato(edFelsoHatar, quMaster->state() != DatasetState::Insert);
}

void TfrmUtalvanyDij::quMasterNewRecord(Dataset &DataSet)
{
    TfrmRegister::quMasterNewRecord(DataSet);
    // The service reads the bounds through this list's own connection. The lower one is fixed by
    // it; the upper one is a proposal the clerk may overwrite.
    const PugyUtalvanyDij::UjSav sav = PugyUtalvanyDij::UjSavHatarai(quMaster->database());
    quMaster->fieldByName(QStringLiteral("AlsoHatar"))->setValue(QVariant::fromValue(sav.alsoHatar));
    quMaster->fieldByName(QStringLiteral("FelsoHatar"))->setValue(QVariant::fromValue(sav.felsoHatar));
    quMaster->fieldByName(QStringLiteral("UtalvanyDij"))->setValue(QVariant::fromValue(Currency()));
    // Opened before the focus call, since a disabled edit cannot take the focus.
    csakOlvashato(edFelsoHatar, false);
    FocusField(quMaster->fieldByName(QStringLiteral("FelsoHatar")));
}

void TfrmUtalvanyDij::quMasterBeforePost(Dataset &DataSet)
{
    TfrmRegister::quMasterBeforePost(DataSet);
    Field *also = quMaster->fieldByName(QStringLiteral("AlsoHatar"));
    Field *felso = quMaster->fieldByName(QStringLiteral("FelsoHatar"));
    Field *dij = quMaster->fieldByName(QStringLiteral("UtalvanyDij"));
    // The tests run left to right and stop at the first failure. The upper bound's minimum is this
    // row's lower bound: with 10,001 below and 9,000 above, the second test fails and neither the
    // fee nor the duplicates are looked at.
    if (!IsValidMin(also, QVariant::fromValue(Currency())) || !IsValidMin(felso, *also)
        || !IsValidMin(dij, QVariant::fromValue(Currency()))
        || HasDuplicateValue(PugyUtalvanyDij::Table, {also, felso, dij}, quMaster->fieldByName(PugyUtalvanyDij::Key),
                             false))
        Abort();
}

void TfrmUtalvanyDij::MasterPostInTransaction()
{
    TfrmRegister::MasterPostInTransaction();
    // Asked after the base's own step, on the same connection. Throwing, unlike showing a message,
    // makes the post itself fail.
    if (const auto hiba = PugyUtalvanyDij::AtfedesHiba(quMaster->database()))
        throw DatasetError(*hiba);
}

void TfrmUtalvanyDij::quMasterBeforeDelete(Dataset &DataSet)
{
    // Asked first, so a refused delete never reaches the base handler.
    if (const auto hiba = PugyUtalvanyDij::TorlesHiba(quMaster->database(),
                                                      quMaster->fieldByName(PugyUtalvanyDij::Key)->value())) {
        ShowErrorMessage(*hiba);
        Abort();
    }
    TfrmRegister::quMasterBeforeDelete(DataSet);
}

// ---------------------------------------------------------------------------

TfrmUtalvanyDij *ShowUtalvanyDijFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmUtalvanyDij>(pOwner, nUser, bOneFrm);
}
