/*
 * Keeps the partial payments of one invoice in a modal register. Description() hands the list,
 * columns and delete statement to TfrmRegister, and the constructor binds the invoice's id to the
 * list query. quMasterNewRecord puts the same id on a new row, so the payment belongs to the
 * invoice the dialog was opened for.
 */
#include "invoicing/ui/receivables/ReszFizetes.h"

#include "invoicing/model/receivables/KintlevosegService.h"
#include "invoicing/model/settings/SzlaContext.h"
#include "platform/ui/DBControls.h"
#include "ui_ReszFizetes.h"

const RegisterDescription &TfrmReszFizetes::Description()
{
    // One shared description is enough, because it holds no invoice id; that arrives per dialog as
    // the parameter SZID.
    static const RegisterDescription s{
        .name = "frmReszFizetes",
        .caption = QStringLiteral("Rész fizetés"),
        .table = QStringLiteral("SzlaReszfizetes"),
        .key = QStringLiteral("SzlaReszfizetesID"),
        .listSql = KintlevosegService::ReszfizetesSql(),
        .columns = {{.name = "Datum",
                     .kind = FieldKind::DateTime,
                     .label = QStringLiteral("Dátum"),
                     .required = true,
                     .displayFormat = QStringLiteral("yyyy.mm.dd.")},
                    {.name = "Osszeg",
                     .kind = FieldKind::Currency,
                     .label = QStringLiteral("Összeg"),
                     .required = true,
                     .displayFormat = QStringLiteral("#,##0.00")},
                    {.name = "SzamlaID", .kind = FieldKind::Integer, .visible = false},
                    {.name = "SzlaReszfizetesID", .kind = FieldKind::Integer, .visible = false, .autoIncrement = true}},
        .deleteSql = QStringLiteral("DELETE FROM SzlaReszfizetes WHERE SzlaReszfizetesID=:SzlaReszfizetesID"),
        .sortColumn = 1,
    };
    return s;
}

TfrmReszFizetes::TfrmReszFizetes(QObject *AOwner, int nUser, int nType, int nFormStyle, const QVariant &szamlaID)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description()),
      m_szamlaID(szamlaID)
{
    setupEditArea<Ui::TfrmReszFizetes>(*this);
    // Bound here, ahead of AfterConstruction in ShowReszFizetesDlg, so the id is in place before
    // the later start-up steps run.
    quMaster->setParam(QStringLiteral("SZID"), m_szamlaID);
}

void TfrmReszFizetes::RegisterCreate()
{
    SetCanInsert(true);
    SetCanModify(true);
    SetCanDelete(true);
}

void TfrmReszFizetes::quMasterNewRecord(Dataset &DataSet)
{
    TfrmRegister::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("Datum"))->setValue(QDateTime(SzlaContext::Today(), QTime()));
    // SzamlaID is a hidden column the user can't fill in, so the link to the invoice has to be set
    // here.
    quMaster->fieldByName(QStringLiteral("SzamlaID"))->setValue(m_szamlaID);
}

void TfrmReszFizetes::RefreshOkBtn()
{
    // "OK" closes the dialog whatever row stands, once nothing is being edited.
    actOK->setEnabled(!quMaster->isEditing());
}

int ShowReszFizetesDlg(QObject *pOwner, int nUser, const QVariant &szamlaID)
{
    FormPtr<TfrmReszFizetes> form(new TfrmReszFizetes(pOwner, nUser, 0, FormStyleModal, szamlaID));
    form->AfterConstruction();
    return form->ShowModal();
}
