#include "welfare/ui/catalogue/Intezkedes.h"

#include "welfare/model/catalogue/KodlistaService.h"
#include "platform/ui/DBControls.h"
#include "ui_Intezkedes.h"

#include <QTabWidget>

namespace {

constexpr int JogIntezkedes = 12003;

} // namespace

TfrmIntezkedes::TfrmIntezkedes(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setWindowTitle(QStringLiteral("Egyéb intézkedés karbantartása"));
    SetTag(JogIntezkedes);
    quMaster->setSql(KodlistaService::IntezkedesListSql());
    quMaster->setUpdateTable(QStringLiteral("EllIntezkedes"), {QStringLiteral("EgyebIntezkedesID")});
    quMaster->addField(QStringLiteral("EgyebIntezkedesID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Azonosító"))
        .setOrigin(QStringLiteral("I.EgyebIntezkedesID"))
        .setAutoIncrement(true);
    quMaster->addField(QStringLiteral("EgyebIntezkedes"), FieldKind::String, 400)
        .setDisplayLabel(QStringLiteral("Intézkedés"))
        .setRequired(true)
        .setOrigin(QStringLiteral("I.EgyebIntezkedes"));
    quMaster->addField(QStringLiteral("Aktiv"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Aktív"))
        .setOrigin(QStringLiteral("I.Aktiv"));
    quMasterDelete->setSql(QStringLiteral("DELETE FROM EllIntezkedes WHERE EgyebIntezkedesID=:EGYEBINTEZKEDESID"));

    Ui::TfrmIntezkedes ui;
    ui.setupUi(pageMaster);
    TSAdatok = ui.TSAdatok;
    edEgyebIntezkedes = ui.edEgyebIntezkedes;
    cbAktiv = ui.cbAktiv;
    edEgyebIntezkedes->setDataSource(dsMaster);
    edEgyebIntezkedes->setDataField(QStringLiteral("EgyebIntezkedes"));
    cbAktiv->setDataSource(dsMaster);
    cbAktiv->setDataField(QStringLiteral("Aktiv"));
    plMasterClient->setVisible(true);
}

void TfrmIntezkedes::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetCanDelete(CanInsert());
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    RefreshMaster();
}

void TfrmIntezkedes::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
}

void TfrmIntezkedes::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterBeforePost(DataSet);
    if (HasDuplicateValue(QStringLiteral("EllIntezkedes"), {quMaster->fieldByName(QStringLiteral("EgyebIntezkedes"))},
                          quMaster->fieldByName(QStringLiteral("EgyebIntezkedesID")), false))
        Abort();
}

// ---------------------------------------------------------------------------

TfrmIntezkedes *ShowIntezkedesFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    if (bOneFrm) {
        if (auto *open = FindMDIChild<TfrmIntezkedes>()) {
            open->BringToFront();
            return open;
        }
    }
    auto *form = CreateForm<TfrmIntezkedes>(pOwner, nUser, 0, FormStyleMDIChild);
    form->Show();
    return form;
}

int ShowIntezkedesDlg(QObject *pOwner, int nUser, QVariant &Value)
{
    FormPtr<TfrmIntezkedes> form(
        CreateExModal<TfrmIntezkedes>(pOwner, nUser, QStringLiteral("EgyebIntezkedesID"), Value));
    const int result = form->ShowModal();
    if (result == IDOK)
        Value = form->GetSelectedFieldValue();
    return result;
}
