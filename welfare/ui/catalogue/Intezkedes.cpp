/*
 * Register of other measures that is described almost wholly as data, with the behaviour left to
 * TfrmRegister. The constructor hands over the description and sets up the edit area; the two
 * functions at the end open the window as a child form or as a picker that works on the caller's
 * Value.
 */
#include "welfare/ui/catalogue/Intezkedes.h"

#include "welfare/model/catalogue/KodlistaService.h"
#include "platform/ui/DBControls.h"
#include "ui_Intezkedes.h"

#include <QTabWidget>

namespace {

constexpr int JogIntezkedes = 12003;

} // namespace

const RegisterDescription &TfrmIntezkedes::Description()
{
    // The rules for a measure are entries here and not code: the text is required and unique, and
    // a new row starts as active. The origins use the alias I, which has to match the alias in the
    // list SQL of KodlistaService; a change there must be followed here.
    static const RegisterDescription s{
        .caption = QStringLiteral("Egyéb intézkedés karbantartása"),
        .right = JogIntezkedes,
        .table = QStringLiteral("EllIntezkedes"),
        .key = QStringLiteral("EgyebIntezkedesID"),
        .listSql = KodlistaService::IntezkedesListSql().join(QLatin1Char('\n')),
        .columns = {{.name = "EgyebIntezkedesID",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("Azonosító"),
                     .origin = QStringLiteral("I.EgyebIntezkedesID"),
                     .autoIncrement = true},
                    {.name = "EgyebIntezkedes",
                     .size = 400,
                     .label = QStringLiteral("Intézkedés"),
                     .origin = QStringLiteral("I.EgyebIntezkedes"),
                     .required = true},
                    {.name = "Aktiv",
                     .kind = FieldKind::Boolean,
                     .label = QStringLiteral("Aktív"),
                     .origin = QStringLiteral("I.Aktiv")}},
        .deleteSql = QStringLiteral("DELETE FROM EllIntezkedes WHERE EgyebIntezkedesID=:EGYEBINTEZKEDESID"),
        .sortColumn = 1,
        .newRow = {{"Aktiv", true}},
        .unique = {QStringLiteral("EgyebIntezkedes")},
        .deleting = RegisterDeleting::WithInsert,
    };
    return s;
}

TfrmIntezkedes::TfrmIntezkedes(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    // The form itself is passed as the Ui object, so the designed controls are its own members and
    // need no copying.
    setupEditArea<Ui::TfrmIntezkedes>(*this);
}

// ---------------------------------------------------------------------------

TfrmIntezkedes *ShowIntezkedesFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmIntezkedes>(pOwner, nUser, bOneFrm);
}

int ShowIntezkedesDlg(QObject *pOwner, int nUser, QVariant &Value)
{
    return pickFromRegister<TfrmIntezkedes>(pOwner, nUser, Value);
}
