/*
 * Sets up the register from one static description, which the constructor hands to the base class,
 * and joins it to the designer's edit area. The overridden dataset hooks protect rows whose Ours
 * field is true: the flag is tested before the base delete handler runs and again on each state
 * change. A button leads from the current row to its income bands, and the two functions at the
 * end open the same class as a window or as a picker.
 */
#include "welfare/ui/catalogue/KKFelhCel.h"

#include "welfare/ui/catalogue/KKJovSavok.h"
#include "platform/ui/DBControls.h"
#include "ui_KKFelhCel.h"

#include <QPushButton>
#include <QTabWidget>

const RegisterDescription &TFrmKKFelhCel::Description()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid. Ours
    // is hidden but must stay in the query because kkKozponti reads it. New rows start with Ours
    // false, which keeps them deletable and their names editable.
    static const RegisterDescription s{
        .name = "FrmKKFelhCel",
        .caption = QStringLiteral("Felhasználási célok"),
        .table = QStringLiteral("EllKKFelhCel"),
        .listSql = QStringLiteral("SELECT C.ID, C.Nev, C.MaxOsszeg, C.HonapSzamMod, C.Ours FROM EllKKFelhCel C"),
        .columns = {{.name = "Nev",
                     .size = 100,
                     .label = QStringLiteral("Felhasználási cél"),
                     .origin = QStringLiteral("C.Nev"),
                     .required = true},
                    {.name = "ID",
                     .kind = FieldKind::Integer,
                     .origin = QStringLiteral("C.ID"),
                     .visible = false,
                     .autoIncrement = true},
                    {.name = "MaxOsszeg",
                     .kind = FieldKind::Currency,
                     .label = QStringLiteral("Maximálisan adható (Ft)"),
                     .origin = QStringLiteral("C.MaxOsszeg"),
                     .visible = false,
                     .displayFormat = QStringLiteral("### ### ##0")},
                    {.name = "HonapSzamMod",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("Futamidő hónap számolás"),
                     .origin = QStringLiteral("C.HonapSzamMod"),
                     .visible = false},
                    {.name = "Ours", .kind = FieldKind::Boolean, .origin = QStringLiteral("C.Ours"), .visible = false}},
        .deleteSql = QStringLiteral("DELETE FROM EllKKFelhCel WHERE ID=:ID"),
        .sortColumn = 1,
        .newRow = {{"Ours", false}},
        .deleting = RegisterDeleting::Always,
    };
    return s;
}

TFrmKKFelhCel::TFrmKKFelhCel(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    setupEditArea<Ui::TFrmKKFelhCel>(*this);
    // The numbers 0 and 1 are the items' data, separate from their position, so a reordered list
    // still pairs each text with its number.
    cbHonapSzamMod->addItem(QStringLiteral("Egy főre jutó jövedelem alapján"), 0);
    cbHonapSzamMod->addItem(QStringLiteral("A kamatmentes kölcsön összege alapján"), 1);
    connect(btnJovSavok, &QPushButton::clicked, this, [this] { JovSavokExecute(); });
}

bool TFrmKKFelhCel::kkKozponti() const
{
    // The order of the tests matters: the field is read only when the dataset is open and has a
    // row. With no row the answer is false, so callers treat it as not central.
    return quMaster->isActive() && !quMaster->isEmpty() && quMaster->fieldByName(QStringLiteral("Ours"))->asBoolean();
}

void TFrmKKFelhCel::quMasterBeforeDelete(Dataset &DataSet)
{
    if (kkKozponti()) {
        ShowWarningMessage(QStringLiteral("Ez a tétel nem törölhető, központi adat."));
        Abort();
    }
    TfrmRegister::quMasterBeforeDelete(DataSet);
}

void TFrmKKFelhCel::quMasterStateChange(Dataset &DataSet)
{
    // The base handler goes first, so the lock below has the last word on the name editor. It is
    // worked out anew at each change: editing a central row locks the name, while inserting or
    // browsing unlocks it.
    TfrmRegister::quMasterStateChange(DataSet);
    // A central row's name stays as delivered.
    edNev->setReadOnly(quMaster->state() == DatasetState::Edit && kkKozponti());
}

void TFrmKKFelhCel::JovSavokExecute()
{
    // The dialog is tied to the row's ID, so the button does nothing without a row or while one is
    // being edited or inserted; a row not yet posted may have no ID for its bands to refer to.
    if (!quMaster->isActive() || quMaster->isEmpty() || quMaster->isEditing())
        return;
    ShowKKJovSavokDlg(this, quMaster->fieldByName(QStringLiteral("ID"))->asInteger(), UserID());
}

// ---------------------------------------------------------------------------

TFrmKKFelhCel *ShowKKFelhCelFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TFrmKKFelhCel>(pOwner, nUser, bOneFrm);
}

int ShowKKFelhCelDlg(QObject *pOwner, int nUser, QVariant &Value)
{
    return pickFromRegister<TFrmKKFelhCel>(pOwner, nUser, Value, QStringLiteral("ID"));
}
