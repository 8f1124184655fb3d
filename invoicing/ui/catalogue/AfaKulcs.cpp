/*
 * Keeps the VAT rates in a register that lists either the active or the inactive ones, and offers
 * the same window as a picker. Rows are not deleted here; the Aktiv flag splits them between the
 * two lists. Once a rate is saved its percentage is locked, which quMasterStateChange() enforces
 * as the dataset changes state.
 */
#include "invoicing/ui/catalogue/AfaKulcs.h"

#include "common/ui/lists/AktivValasztas.h"
#include "platform/ui/DBControls.h"
#include "ui_AfaKulcs.h"

#include <QComboBox>

const RegisterDescription &TfrmAfaKulcs::Description()
{
    // Built on the first call and then shared by all windows of this register, so it holds nothing
    // that depends on the user. The column origins use the alias A of the list statement and must
    // change with it. New rows start with Aktiv true, as that column is hidden in the list.
    static const RegisterDescription s{
        .caption = QStringLiteral("Áfakulcsok"),
        .right = 4012,
        .helpContext = 4012,
        .table = QStringLiteral("AfaKulcs"),
        .key = QStringLiteral("AfaKulcsID"),
        .listSql = QStringLiteral("SELECT A.AfaKulcsID, A.Megnevezes, A.Kulcs, A.RovidNev, A.Aktiv\nFROM AfaKulcs A\n"
                                  "WHERE A.Aktiv = :A"),
        .columns = {{.name = "Megnevezes",
                     .size = 50,
                     .label = QStringLiteral("Áfa"),
                     .origin = QStringLiteral("A.Megnevezes"),
                     .required = true},
                    {.name = "Kulcs",
                     .kind = FieldKind::Currency,
                     .label = QStringLiteral("Áfakulcs"),
                     .origin = QStringLiteral("A.Kulcs"),
                     .required = true},
                    {.name = "RovidNev",
                     .size = 5,
                     .label = QStringLiteral("Rövid név"),
                     .origin = QStringLiteral("A.RovidNev"),
                     .visible = false},
                    {.name = "Aktiv",
                     .kind = FieldKind::Boolean,
                     .label = QStringLiteral("Aktív"),
                     .origin = QStringLiteral("A.Aktiv"),
                     .visible = false},
                    {.name = "AfaKulcsID",
                     .kind = FieldKind::Integer,
                     .origin = QStringLiteral("A.AfaKulcsID"),
                     .visible = false,
                     .autoIncrement = true}},
        .pickerKey = QStringLiteral("AfakulcsID"),
        .sortColumn = 1,
        .newRow = {{"Aktiv", true}},
        .unique = {QStringLiteral("Megnevezes"), QStringLiteral("Kulcs")},
        .deleting = RegisterDeleting::Never,
    };
    return s;
}

TfrmAfaKulcs::TfrmAfaKulcs(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    setupEditArea<Ui::TfrmAfaKulcs>(*this);
    // RegisterCreate() reads this box, so it must exist before that hook runs.
    cbListazas = addListazas(*this, QStringLiteral("Listázandó"),
                             {QStringLiteral("Aktív tételek"), QStringLiteral("Inaktív tételek")});
}

void TfrmAfaKulcs::RegisterCreate()
{
    // Supplies :A of the list statement from the choice in the box.
    setAktivParam(*this, cbListazas);
}

void TfrmAfaKulcs::quMasterStateChange(Dataset &DataSet)
{
    TfrmRegister::quMasterStateChange(DataSet);
    // A saved rate's percentage is not changed.
    const bool modositas = quMaster->state() == DatasetState::Edit;
    // Recomputed at each state change, so the lock also comes off again: inserting a rate leaves
    // Kulcs open, editing a saved one closes it. The field and its editor are both locked, and the
    // editor is disabled too.
    quMaster->fieldByName(QStringLiteral("Kulcs"))->setReadOnly(modositas);
    edKulcs->setReadOnly(modositas);
    edKulcs->setEnabled(!modositas);
}

// ---------------------------------------------------------------------------

TfrmAfaKulcs *ShowAfaKulcsFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmAfaKulcs>(pOwner, nUser, bOneFrm);
}

int ShowAfaKulcsDlg(QObject *pOwner, int nUser, QVariant &Value)
{
    // Value is passed by reference so that the pick can hand back the chosen key. The key name
    // matches pickerKey in the description.
    return pickFromRegister<TfrmAfaKulcs>(pOwner, nUser, Value, QStringLiteral("AfakulcsID"));
}

int ShowAfaKulcsDlgField(QObject *pOwner, int nUser, Field *Field)
{
    // Inside this routine Field means the parameter, which hides the type of the same name.
    return pickIntoField<TfrmAfaKulcs>(pOwner, nUser, QStringLiteral("AfakulcsID"), Field);
}
