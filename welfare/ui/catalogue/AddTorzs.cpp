/*
 * Shows the add-on kinds by describing the list as data and leaving its handling to TfrmRegister;
 * the class itself adds just the edit area.
 */
#include "welfare/ui/catalogue/AddTorzs.h"

#include "welfare/model/catalogue/AddonsService.h"
#include "ui_AddTorzs.h"

#include <QTabWidget>

const RegisterDescription &TfrmAddTorzs::Description()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for each window. The key and Control are loaded as hidden columns.
    static const RegisterDescription s{
        .name = "frmAddTorzs",
        .caption = QStringLiteral("Kiegészítő adat fajták"),
        .right = 13001,
        .table = QStringLiteral("EllAddTorzs"),
        .key = QStringLiteral("AddTorzsID"),
        .listSql = AddonsService::AddTorzsListSql(),
        .columns = {{.name = "TorzsNev", .size = 50, .label = QStringLiteral("Megnevezés")},
                    {.name = "ControlNev", .size = 20, .label = QStringLiteral("Típus"), .readOnly = true},
                    {.name = "AddTorzsID", .kind = FieldKind::Integer, .visible = false},
                    {.name = "Control", .kind = FieldKind::Integer, .visible = false}},
        .autoSort = false,
        .sortColumn = 1,
        // The kinds are the program's: nothing is added, changed or removed here.
        .readOnly = true,
    };
    return s;
}

// Description is static because the base constructor needs it before this object's own part
// exists.
TfrmAddTorzs::TfrmAddTorzs(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    setupEditArea<Ui::TfrmAddTorzs>(*this);
}

TfrmAddTorzs *ShowAddTorzsFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmAddTorzs>(pOwner, nUser, bOneFrm);
}
