#include "welfare/ui/catalogue/AddTorzs.h"

#include "welfare/model/catalogue/AddonsService.h"
#include "platform/ui/DBControls.h"
#include "ui_AddTorzs.h"

#include <QTabWidget>

namespace {

constexpr int JogAddTorzs = 13001;

} // namespace

TfrmAddTorzs::TfrmAddTorzs(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmAddTorzs"));
    setWindowTitle(QStringLiteral("Kiegészítő adat fajták"));
    SetTag(JogAddTorzs);
    quMaster->setSql(AddonsService::AddTorzsListSql());
    quMaster->setKeyFields({QStringLiteral("AddTorzsID")});
    quMaster->addField(QStringLiteral("TorzsNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Megnevezés"))
        .setOrigin(QStringLiteral("TorzsNev"));
    quMaster->addField(QStringLiteral("ControlNev"), FieldKind::String, 20)
        .setDisplayLabel(QStringLiteral("Típus"))
        .setOrigin(QStringLiteral("ControlNev"))
        .setReadOnly(true);
    quMaster->addField(QStringLiteral("AddTorzsID"), FieldKind::Integer).setVisible(false);
    quMaster->addField(QStringLiteral("Control"), FieldKind::Integer).setVisible(false);

    Ui::TfrmAddTorzs ui;
    ui.setupUi(pageMaster);
    TSAdatok = ui.TSAdatok;
    edTorzsNev = ui.edTorzsNev;
    edControl = ui.edControl;
    edTorzsNev->setDataSource(dsMaster);
    edTorzsNev->setDataField(QStringLiteral("TorzsNev"));
    edControl->setDataSource(dsMaster);
    edControl->setDataField(QStringLiteral("ControlNev"));
    pageMaster->setCurrentWidget(TSAdatok);
    plMasterClient->setVisible(true);
}

void TfrmAddTorzs::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    // The kinds are the program's: nothing is added, changed or removed here.
    SetCanInsert(false);
    SetCanModify(false);
    SetCanDelete(false);
    SetMasterSort(1);
    RefreshMaster();
}

TfrmAddTorzs *ShowAddTorzsFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmAddTorzs>(pOwner, nUser, bOneFrm);
}
