/*
 * Lists the organisation forms and controls how they may be changed: the description names the
 * right, the table and the key, and TfrmRegister does the shared work. The dataset event overrides
 * call the base version first and then add a number for a new row, a name check before the post,
 * and the Delete switch. m_deleteRight keeps the right found at creation, so that a temporary
 * switch-off can be undone at the next scroll.
 */
#include "common/ui/codetables/TarsasagiFormak.h"

#include "common/model/codetables/TarsasagiFormakService.h"
#include "platform/ui/DBControls.h"
#include "ui_TarsasagiFormak.h"

#include <QTabWidget>

const RegisterDescription &TfrmTarsasagiFormak::Description()
{
    // The key column is not called ID here, so .key names it; the dialogs below pass the same name
    // to find their starting row.
    static const RegisterDescription s{
        .caption = QStringLiteral("Szervezeti formák"),
        .right = 4011,
        .table = QStringLiteral("TarsasagiForma"),
        .key = QStringLiteral("TarsasagiFormaID"),
        .listSql = QStringLiteral(
            "SELECT T.TarsasagiFormaID, T.TFSzam, T.Nev, T.RovidNev, T.Aktiv\nFROM TarsasagiForma T"),
        .columns
        = {{.name = "TFSzam", .size = 10, .label = QStringLiteral("Szám"), .origin = QStringLiteral("T.TFSzam")},
           {.name = "Nev",
            .size = 50,
            .label = QStringLiteral("Név"),
            .origin = QStringLiteral("T.Nev"),
            .required = true},
           {.name = "RovidNev",
            .size = 10,
            .label = QStringLiteral("Rövidnév"),
            .origin = QStringLiteral("T.RovidNev")},
           {.name = "Aktiv",
            .kind = FieldKind::Boolean,
            .label = QStringLiteral("Aktív"),
            .origin = QStringLiteral("T.Aktiv"),
            .required = true},
           {.name = "TarsasagiFormaID",
            .kind = FieldKind::Integer,
            .origin = QStringLiteral("T.TarsasagiFormaID"),
            .visible = false}},
        .deleteSql = QStringLiteral("DELETE FROM TarsasagiForma WHERE TarsasagiFormaID=:TARSASAGIFORMAID"),
        .sortColumn = 1,
        .newRow = {{"Aktiv", true}},
    };
    return s;
}

TfrmTarsasagiFormak::TfrmTarsasagiFormak(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    setupEditArea<Ui::TfrmTarsasagiFormak>(*this);
}

void TfrmTarsasagiFormak::RegisterCreate()
{
    // UpdateJog has applied right 4011 to inserting and modifying; deleting follows it.
    m_deleteRight = CanInsert();
    SetCanDelete(m_deleteRight);
}

// Leaves m_deleteRight alone, so quMasterAfterScroll can bring the right back; for a user without
// the right that scroll sets false again.
void TfrmTarsasagiFormak::SetDeleteOffUntilScroll()
{
    SetCanDelete(false);
}

void TfrmTarsasagiFormak::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmRegister::quMasterAfterScroll(DataSet);
    SetCanDelete(m_deleteRight);
}

void TfrmTarsasagiFormak::quMasterNewRecord(Dataset &DataSet)
{
    TfrmRegister::quMasterNewRecord(DataSet);
    // Set after the base handler, so this number stands even if that one fills the field. It is
    // fetched when the row is begun, not when it is posted.
    quMaster->fieldByName(QStringLiteral("TFSzam"))->setValue(NextTFSzam(quMaster->database()));
}

void TfrmTarsasagiFormak::quMasterBeforePost(Dataset &DataSet)
{
    TfrmRegister::quMasterBeforePost(DataSet);
    // The state is tested first, so the duplicate query does not run for an edited row.
    if (quMaster->state() == DatasetState::Insert
        && HasDuplicateValue(QStringLiteral("TarsasagiForma"), {quMaster->fieldByName(QStringLiteral("Nev"))},
                             quMaster->fieldByName(QStringLiteral("TarsasagiFormaID")), false))
        Abort();
}

// ---------------------------------------------------------------------------

TfrmTarsasagiFormak *ShowTarsasagiFormakFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmTarsasagiFormak>(pOwner, nUser, bOneFrm);
}

int ShowTarsasagiFormakDlg(QObject *pOwner, int nUser, Field *fdKeyField)
{
    // Without a field the dialog gets an empty QVariant as its key.
    FormPtr<TfrmTarsasagiFormak> form(CreateExModal<TfrmTarsasagiFormak>(
        pOwner, nUser, QStringLiteral("TarsasagiFormaID"), fdKeyField ? fdKeyField->value() : QVariant()));
    return form->ShowModal();
}

int ShowTarsasagiFormakDlg(QObject *pOwner, int nUser, QVariant &Value)
{
    FormPtr<TfrmTarsasagiFormak> form(
        CreateExModal<TfrmTarsasagiFormak>(pOwner, nUser, QStringLiteral("TarsasagiFormaID"), Value));
    // Has to follow the creation: a scroll during it would run quMasterAfterScroll and restore the
    // deletion right.
    form->SetDeleteOffUntilScroll();
    return form->PickModal(Value);
}
