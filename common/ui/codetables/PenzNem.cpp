/*
 * Keeps the currencies and offers them for picking by key, by short name or straight into a field.
 * The list shows one activity state at a time: the statement filters on Aktiv=:A, and
 * RegisterCreate passes the selector above the list to the helper for that parameter. The
 * constructor makes the selector, so it must exist before RegisterCreate runs. Most entry points
 * use the shared register helpers, while the Field version creates the window itself so that it
 * can hand over the field.
 */
#include "common/ui/codetables/PenzNem.h"

#include "common/ui/lists/AktivValasztas.h"
#include "platform/ui/DBControls.h"
#include "ui_PenzNem.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QTabWidget>

const RegisterDescription &TfrmPenzNem::Description()
{
    // Name and short name are each listed as unique, so a currency should differ from the others
    // in both. New rows start with Aktiv true and so belong to the active list.
    static const RegisterDescription s{
        .caption = QStringLiteral("Pénznem"),
        .right = 5002,
        .helpContext = 5002,
        .table = QStringLiteral("Penznem"),
        .key = QStringLiteral("PenzNemID"),
        .listSql = QStringLiteral("SELECT P.PenzNemID, P.PenzNemNev, P.RovidNev, P.Precizio, P.Aktiv\nFROM Penznem P\n"
                                  "WHERE P.Aktiv=:A"),
        .columns = {{.name = "PenzNemNev",
                     .size = 50,
                     .label = QStringLiteral("Pénznem"),
                     .origin = QStringLiteral("P.PenzNemNev"),
                     .required = true},
                    {.name = "RovidNev",
                     .size = 6,
                     .label = QStringLiteral("Rövid név"),
                     .origin = QStringLiteral("P.RovidNev"),
                     .required = true},
                    {.name = "Precizio",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("Tizedesjegyek száma"),
                     .origin = QStringLiteral("P.Precizio")},
                    {.name = "Aktiv",
                     .kind = FieldKind::Boolean,
                     .label = QStringLiteral("Aktív"),
                     .origin = QStringLiteral("P.Aktiv")},
                    {.name = "PenzNemID",
                     .kind = FieldKind::Integer,
                     .origin = QStringLiteral("P.PenzNemID"),
                     .visible = false}},
        .deleteSql = QStringLiteral("DELETE FROM Penznem WHERE PenzNemID=:PENZNEMID"),
        .pickerKey = QStringLiteral("PenznemID"),
        .toolPicker = true,
        .newRow = {{"Aktiv", true}},
        .unique = {QStringLiteral("PenzNemNev"), QStringLiteral("RovidNev")},
        .deleting = RegisterDeleting::WithInsert,
    };
    return s;
}

TfrmPenzNem::TfrmPenzNem(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    setupEditArea<Ui::TfrmPenzNem>(*this);
    // At most three digits are typed.
    edPrecizio->setMaxLength(3);
    // The length limit alone would let letters or a sign through; the validator takes whole
    // numbers from 0 to 999, so -5 is refused. The edit box is its parent and deletes it.
    edPrecizio->setValidator(new QIntValidator(0, 999, edPrecizio));

    // "Listázás" above the list.
    cbListazas = addListazas(*this, QStringLiteral("Listázás"), {QStringLiteral("Aktív"), QStringLiteral("Inaktív")});
    // Found by name, so this has to follow addListazas; the pointer is null if the panel has no
    // such label.
    lbListazas = plMasterTop->findChild<QLabel *>(QStringLiteral("lbListazas"));
}

void TfrmPenzNem::RegisterCreate()
{
    setAktivParam(*this, cbListazas);
}

// ---------------------------------------------------------------------------

int ShowPenzNemDlg(QObject *pOwner, int nUser, QVariant &Value)
{
    return pickFromRegister<TfrmPenzNem>(pOwner, nUser, Value);
}

TfrmPenzNem *ShowPenzNemFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmPenzNem>(pOwner, nUser, bOneFrm);
}

int ShowPenzNemRovidNevDlg(QObject *pOwner, int nUser, QVariant &Value)
{
    // Value holds and receives the short name here instead of the numeric key, for example EUR.
    return pickFromRegister<TfrmPenzNem>(pOwner, nUser, Value, QStringLiteral("RovidNev"));
}

int ShowPenzNemDlg(QObject *pOwner, int nUser, Field *fdKeyField)
{
    if (fdKeyField) {
        // Edit state is entered before the dialog opens, so the dataset is in it after Cancel as
        // well.
        if (Dataset *ds = fdKeyField->dataset(); ds && !ds->isEditing())
            ds->edit();
    }
    FormPtr<TfrmPenzNem> form(CreateExModal<TfrmPenzNem>(pOwner, nUser, QStringLiteral("PenznemID"), QVariant()));
    form->SetSelectedField(fdKeyField);
    const int result = form->ShowModal();
    // Without a field the window still opens, but only the modal result comes back.
    if (result == IDOK && fdKeyField)
        form->GetSelectedField();
    return result;
}
