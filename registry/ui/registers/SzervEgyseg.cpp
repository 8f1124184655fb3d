#include "registry/ui/registers/SzervEgyseg.h"

#include "platform/ui/DBControls.h"
#include "registry/model/registers/SzervezetistrukturaService.h"
#include "ui_SzervEgyseg.h"

#include <QTabWidget>

TfrmSzervEgyseg::TfrmSzervEgyseg(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmSzervEgyseg"));
    setWindowTitle(QStringLiteral("Szervezeti egységek"));
    SetTag(11001);
    quMaster->setSql(QStringLiteral("SELECT SzervID, SzervprnID, SzervNev FROM IktSzervEgyseg"));
    quMaster->setUpdateTable(QStringLiteral("IktSzervEgyseg"), {QStringLiteral("SzervID")});
    quMaster->setKeyFields({QStringLiteral("SzervID")});
    quMaster->addField(QStringLiteral("SzervNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Megnevezés"))
        .setRequired(true)
        .setOrigin(QStringLiteral("SzervNev"));
    quMaster->addField(QStringLiteral("SzervID"), FieldKind::Integer)
        .setOrigin(QStringLiteral("SzervID"))
        .setVisible(false);
    quMaster->addField(QStringLiteral("SzervprnID"), FieldKind::Integer)
        .setOrigin(QStringLiteral("SzervprnID"))
        .setVisible(false);
    SetMasterColumnWidth(QStringLiteral("SzervNev"), 478);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM IktSzervEgyseg WHERE SzervID = :SzervID"));

    Ui::TfrmSzervEgyseg ui;
    ui.setupUi(pageMaster);
    TSAdatok = ui.TSAdatok;
    edSzervNev = ui.edSzervNev;
    edSzervNev->setDataSource(dsMaster);
    edSzervNev->setDataField(QStringLiteral("SzervNev"));
    plMasterClient->setVisible(true);
}

void TfrmSzervEgyseg::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetCanDelete(true);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    RefreshMaster();
}

void TfrmSzervEgyseg::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("SzervprnID"))->setValue(SzervezetistrukturaService::GyokerSzulo);
}

TfrmSzervEgyseg *ShowSzervEgysegFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    if (bOneFrm) {
        if (auto *open = FindMDIChild<TfrmSzervEgyseg>()) {
            open->BringToFront();
            return open;
        }
    }
    auto *form = CreateForm<TfrmSzervEgyseg>(pOwner, nUser, 0, FormStyleMDIChild);
    form->Show();
    return form;
}

int ShowSzervEgysegDlg(QObject *pOwner, int nUser, QVariant &SzervID)
{
    FormPtr<TfrmSzervEgyseg> form(CreateExModal<TfrmSzervEgyseg>(pOwner, nUser, QStringLiteral("SzervID"), SzervID));
    const int result = form->ShowModal();
    if (result == IDOK)
        SzervID = form->GetSelectedFieldValue();
    return result;
}
