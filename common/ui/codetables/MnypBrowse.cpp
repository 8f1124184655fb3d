/*
 * Lists the private pension funds and lets a caller pick one. Description() holds the statements
 * and columns, TfrmRegister works from them, and the class itself adds only its edit boxes.
 */
#include "common/ui/codetables/MnypBrowse.h"

#include "platform/ui/DBControls.h"
#include "ui_MnypBrowse.h"

const RegisterDescription &TfrmMnypBrowse::Description()
{
    // Built on the first call and then kept. Both visible columns are required, so a fund needs a
    // name as well as an identifier, the latter with a size of 4.
    static const RegisterDescription s{
        .caption = QStringLiteral("Magánnyugdíjpénztárak"),
        .table = QStringLiteral("SzeMaganNyugdijP"),
        .key = QStringLiteral("id"),
        .listSql = QStringLiteral("SELECT M.id, M.megnevezes, M.pt_kod\nFROM SzeMaganNyugdijP M"),
        .columns = {{.name = "megnevezes",
                     .size = 120,
                     .label = QStringLiteral("Megnevezés"),
                     .origin = QStringLiteral("M.megnevezes"),
                     .required = true},
                    {.name = "pt_kod",
                     .size = 4,
                     .label = QStringLiteral("Pénztárazonosító"),
                     .origin = QStringLiteral("M.pt_kod"),
                     .required = true},
                    {.name = "id", .kind = FieldKind::Integer, .origin = QStringLiteral("M.id"), .visible = false}},
        .deleteSql = QStringLiteral("DELETE FROM SzeMaganNyugdijP WHERE id=:ID"),
        .sortColumn = 1,
        .deleting = RegisterDeleting::Always,
    };
    return s;
}

TfrmMnypBrowse::TfrmMnypBrowse(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    setupEditArea<Ui::TfrmMnypBrowse>(*this);
}

int ShowMnypBrowseDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value)
{
    // The key column comes after Value in this call, the reverse of the order in the function's
    // own parameters.
    return pickFromRegister<TfrmMnypBrowse>(pOwner, nUser, Value, szTableID);
}
