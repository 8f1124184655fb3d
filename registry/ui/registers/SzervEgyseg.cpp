/*
 * Hands TfrmRegister a description of the unit list as data: its SQL, columns, sort column and
 * deletion. The form itself adds a column width and the edit area, and two functions open it as a
 * window or as a picker.
 */
#include "registry/ui/registers/SzervEgyseg.h"

#include "platform/ui/DBControls.h"
#include "registry/model/registers/SzervezetistrukturaService.h"
#include "ui_SzervEgyseg.h"

#include <QTabWidget>

const RegisterDescription &TfrmSzervEgyseg::Description()
{
    // A static local, built on the first call, because the reference returned has to outlive it.
    // Both key columns are hidden, so the user cannot set the parent; newRow gives it the value
    // GyokerSzulo.
    static const RegisterDescription s{
        .name = "frmSzervEgyseg",
        .caption = QStringLiteral("Szervezeti egységek"),
        .right = 11001,
        .table = QStringLiteral("IktSzervEgyseg"),
        .key = QStringLiteral("SzervID"),
        .listSql = QStringLiteral("SELECT SzervID, SzervprnID, SzervNev FROM IktSzervEgyseg"),
        .columns = {{.name = "SzervNev", .size = 50, .label = QStringLiteral("Megnevezés"), .required = true},
                    {.name = "SzervID", .kind = FieldKind::Integer, .visible = false},
                    {.name = "SzervprnID", .kind = FieldKind::Integer, .visible = false}},
        .deleteSql = QStringLiteral("DELETE FROM IktSzervEgyseg WHERE SzervID = :SzervID"),
        .sortColumn = 1,
        .newRow = {{"SzervprnID", SzervezetistrukturaService::GyokerSzulo}},
        .deleting = RegisterDeleting::Always,
    };
    return s;
}

TfrmSzervEgyseg::TfrmSzervEgyseg(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    SetMasterColumnWidth(QStringLiteral("SzervNev"), 478);
    setupEditArea<Ui::TfrmSzervEgyseg>(*this);
}

TfrmSzervEgyseg *ShowSzervEgysegFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmSzervEgyseg>(pOwner, nUser, bOneFrm);
}

int ShowSzervEgysegDlg(QObject *pOwner, int nUser, QVariant &SzervID)
{
    return pickFromRegister<TfrmSzervEgyseg>(pOwner, nUser, SzervID);
}
