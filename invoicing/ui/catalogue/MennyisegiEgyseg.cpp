/*
 * Describes the list of quantity units as data and leaves loading, editing and picking to the
 * shared register form. The constructor passes the description to the base, builds the edit area
 * and adds the active or inactive choice, which RegisterCreate then connects to the list's query.
 * The functions at the end open the form as a window or as a modal picker.
 */
#include "invoicing/ui/catalogue/MennyisegiEgyseg.h"

#include "common/ui/lists/AktivValasztas.h"
#include "platform/ui/DBControls.h"
#include "ui_MennyisegiEgyseg.h"

#include <QComboBox>

const RegisterDescription &TfrmMennyisegiEgyseg::Description()
{
    // Built once, on the first call, and then shared by reference, so nothing that depends on a
    // window or a user belongs here. The designated initializers must follow the order in which
    // RegisterDescription declares its members, or the code does not compile.
    static const RegisterDescription s{
        .caption = QStringLiteral("Mennyiségi egység"),
        .right = 5001,
        .helpContext = 5001,
        .table = QStringLiteral("MennyisegiEgyseg"),
        .key = QStringLiteral("MEgysegID"),
        .listSql = QStringLiteral("SELECT M.MEgysegID, M.MEgyseg, M.MEgysegNev, M.Aktiv\nFROM MennyisegiEgyseg M\n"
                                  "WHERE M.Aktiv=:A"),
        .columns = {{.name = "MEgysegNev",
                     .size = 50,
                     .label = QStringLiteral("Mennyiségi egység"),
                     .origin = QStringLiteral("M.MEgysegNev"),
                     .required = true},
                    {.name = "MEgyseg",
                     .size = 10,
                     .label = QStringLiteral("Rövidítés"),
                     .origin = QStringLiteral("M.MEgyseg"),
                     .required = true},
                    {.name = "Aktiv",
                     .kind = FieldKind::Boolean,
                     .label = QStringLiteral("Aktív"),
                     .origin = QStringLiteral("M.Aktiv"),
                     .visible = false},
                    {.name = "MEgysegID",
                     .kind = FieldKind::Integer,
                     .origin = QStringLiteral("M.MEgysegID"),
                     .visible = false,
                     .autoIncrement = true}},
        .deleteSql = QStringLiteral("DELETE FROM MennyisegiEgyseg WHERE MEgysegID=:MEGYSEGID"),
        .sortColumn = 1,
        .newRow = {{"Aktiv", true}},
        .unique = {QStringLiteral("MEgysegNev"), QStringLiteral("MEgyseg")},
        .deleting = RegisterDeleting::WithInsert,
    };
    return s;
}

TfrmMennyisegiEgyseg::TfrmMennyisegiEgyseg(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    setupEditArea<Ui::TfrmMennyisegiEgyseg>(*this);
    cbListazas = addListazas(*this, QStringLiteral("Listázás"), {QStringLiteral("Aktív"), QStringLiteral("Inaktív")});
}

void TfrmMennyisegiEgyseg::RegisterCreate()
{
    // The list's WHERE clause needs a value for :A, and it comes from this choice. The constructor
    // has to have created the box by now.
    setAktivParam(*this, cbListazas);
}

// ---------------------------------------------------------------------------

TfrmMennyisegiEgyseg *ShowMennyisegiEgysegFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmMennyisegiEgyseg>(pOwner, nUser, bOneFrm);
}

int ShowMennyisegiEgysegDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value)
{
    // Value goes before the column name here, while pickIntoField below takes the column name
    // first.
    return pickFromRegister<TfrmMennyisegiEgyseg>(pOwner, nUser, Value, szTableID);
}

int ShowMennyisegiEgysegDlgField(QObject *pOwner, int nUser, const QString &szTableID, Field *Field)
{
    return pickIntoField<TfrmMennyisegiEgyseg>(pOwner, nUser, szTableID, Field);
}
