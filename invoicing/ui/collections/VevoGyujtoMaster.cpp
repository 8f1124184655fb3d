/*
 * Describes the list of buyer collections to the register base, which does the listing and
 * editing, and offers it as a child window or as a modal chooser. The chooser hands the picked key
 * back through its reference argument.
 */
#include "invoicing/ui/collections/VevoGyujtoMaster.h"

#include "platform/ui/DBControls.h"
#include "ui_VevoGyujtoMaster.h"

const RegisterDescription &TfrmVevoGyujtoMaster::Description()
{
    // Each origin carries the alias M of the query above and has to change together with it. The
    // key and the recording data are fetched but hidden, so a name is all the user sees in the
    // list.
    static const RegisterDescription s{
        .caption = QStringLiteral("Vevő gyűjtők"),
        .right = TfrmVevoGyujtoMaster::Jog,
        .table = QStringLiteral("SzlaVevoGyujtoMaster"),
        .key = QStringLiteral("GyujtoMasterID"),
        .listSql = QStringLiteral("SELECT M.GyujtoMasterID, M.GyujtoMasterNev, M.RogzitoID, M.RogzitesDatuma\n"
                                  "FROM SzlaVevoGyujtoMaster M"),
        .columns
        = {{.name = "GyujtoMasterNev",
            .size = 50,
            .label = QStringLiteral("Név"),
            .origin = QStringLiteral("M.GyujtoMasterNev"),
            .required = true},
           {.name = "RogzitesDatuma",
            .kind = FieldKind::DateTime,
            .label = QStringLiteral("Felvétel"),
            .origin = QStringLiteral("M.RogzitesDatuma"),
            .visible = false},
           {.name = "RogzitoID", .kind = FieldKind::Integer, .origin = QStringLiteral("M.RogzitoID"), .visible = false},
           {.name = "GyujtoMasterID",
            .kind = FieldKind::Integer,
            .origin = QStringLiteral("M.GyujtoMasterID"),
            .visible = false,
            .autoIncrement = true}},
        .deleteSql = QStringLiteral("DELETE FROM SzlaVevoGyujtoMaster WHERE GyujtoMasterID=:GyujtoMasterID"),
        .sortColumn = 1,
        .unique = {QStringLiteral("GyujtoMasterNev")},
        .deleting = RegisterDeleting::Never,
    };
    return s;
}

TfrmVevoGyujtoMaster::TfrmVevoGyujtoMaster(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    setupEditArea<Ui::TfrmVevoGyujtoMaster>(*this);
}

TfrmVevoGyujtoMaster *ShowVevoGyujtoMasterFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmVevoGyujtoMaster>(pOwner, nUser, bOneFrm);
}

// The id goes in as the row to stand on and is overwritten only after an OK with a real key. On a
// cancel or an empty choice it keeps its value and the result is false, so the caller can go on
// using it.
bool ShowVevoGyujtoMasterDlg(QObject *pOwner, int nUser, int &gyujtoMasterID)
{
    QVariant value = gyujtoMasterID;
    if (pickFromRegister<TfrmVevoGyujtoMaster>(pOwner, nUser, value, QStringLiteral("GyujtoMasterID")) != IDOK ||
        value.isNull())
        return false;
    gyujtoMasterID = value.toInt();
    return true;
}
