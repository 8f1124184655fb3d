/*
 * Edits the handling times in a register window whose saving has two extra steps. Before the post
 * the two day counts are checked and the individual deadline may be marked; within the save's
 * transaction the two flags are then passed on, so that they stay unique among the rows. The same
 * window serves as an editor and as a modal picker.
 */
#include "registry/ui/archive/Elintezesiido.h"

#include "common/model/base/DBCommFunc.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "registry/model/archive/ElintezesiidoService.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "ui_Elintezesiido.h"

#include <QTabWidget>

// One static description serves every window and the picker. Egyedi is hidden in the list and
// starts as false, so the value it gets in this code comes from quMasterBeforePost. A new row
// starts with 0 in both day counts, so neither count is null when the check reads an untouched new
// row.
const RegisterDescription &TfrmElintezesiido::Description()
{
    using S = ElintezesiidoService;
    static const RegisterDescription s{
        .name = "frmElintezesiido",
        .caption = S::Cim,
        .right = S::Jog,
        .table = QStringLiteral("IktElintezesiIdo"),
        .listSql = S::ListSql(),
        .columns = {{.name = "ID", .kind = FieldKind::Integer, .visible = false, .autoIncrement = true},
                    {.name = "Megnevezes", .size = 50, .label = QStringLiteral("Megnevezés"), .required = true},
                    {.name = "NapokSzama", .kind = FieldKind::Integer, .label = S::NaptariNapok},
                    {.name = "Munkanapokszama", .kind = FieldKind::Integer, .label = S::Munkanapok},
                    {.name = "Alapertelmezett",
                     .kind = FieldKind::Boolean,
                     .label = QStringLiteral("Alapértelmezett"),
                     .displayValues = QStringLiteral("Igen;Nem")},
                    {.name = "Egyedi",
                     .kind = FieldKind::Boolean,
                     .label = QStringLiteral("Egyedi határidő"),
                     .visible = false}},
        .sortColumn = 1,
        .newRow = {{"NapokSzama", 0}, {"Munkanapokszama", 0}, {"Alapertelmezett", false}, {"Egyedi", false}},
    };
    return s;
}

TfrmElintezesiido::TfrmElintezesiido(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    setupEditArea<Ui::TfrmElintezesiido>(*this);
}

void TfrmElintezesiido::quMasterBeforePost(Dataset &DataSet)
{
    // The service judges both counts together and returns two separate results: egyedi, whether
    // the row is the individual deadline, and hiba, a message that is empty when the row may be
    // saved.
    const ElintezesiidoService::Ellenorzes e = ElintezesiidoService::Ellenoriz(
        quMaster->fieldByName(QStringLiteral("NapokSzama"))->value(),
        quMaster->fieldByName(QStringLiteral("Munkanapokszama"))->value());
    // The window marks the individual deadline, it never takes the mark away.
    if (e.egyedi)
        quMaster->fieldByName(QStringLiteral("Egyedi"))->setValue(true);
    if (!e.hiba.isEmpty()) {
        ShowErrorMessage(e.hiba);
        // Abort ends the save at this point, so the base class's own checks run only for a row the
        // service accepted.
        Abort();
    }
    TfrmRegister::quMasterBeforePost(DataSet);
}

void TfrmElintezesiido::MasterPostInTransaction()
{
    // The service works on quMaster's own connection, so its changes belong to the same
    // transaction as the saved row and are kept or rolled back with it. The row's ID tells it
    // which row the flags were set on.
    ElintezesiidoService(quMaster->database())
        .EgyetlenJelzok(quMaster->fieldByName(QStringLiteral("ID"))->value(),
                        quMaster->fieldByName(QStringLiteral("Alapertelmezett"))->asBoolean(),
                        quMaster->fieldByName(QStringLiteral("Egyedi"))->asBoolean());
}

TfrmElintezesiido *ShowElintezesiidoFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmElintezesiido>(pOwner, nUser, bOneFrm);
}

int ShowElintezesiidoDlg(QObject *pOwner, int nUser, QVariant &id)
{
    return pickFromRegister<TfrmElintezesiido>(pOwner, nUser, id);
}
