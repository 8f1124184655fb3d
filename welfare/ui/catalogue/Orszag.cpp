#include "welfare/ui/catalogue/Orszag.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/ui/codetables/PTELLParosit.h"
#include "welfare/model/catalogue/KodlistaService.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "ui_Orszag.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

namespace {

const QString OrszagSzotar = QStringLiteral("ORSZAG");
constexpr int JogOrszag = 10;

bool orszagParosithato()
{
    return programIdentity().ServesWelfareClients();
}

} // namespace

TfrmOrszag::TfrmOrszag(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setWindowTitle(QStringLiteral("Országfelvitel"));
    SetTag(JogOrszag);
    quMaster->setSql(KodlistaService::OrszagListSql());
    quMaster->setUpdateTable(QStringLiteral("CimOrszag"), {QStringLiteral("OrszagID")});
    quMaster->addField(QStringLiteral("OrszagNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Országnév"))
        .setRequired(true)
        .setOrigin(QStringLiteral("QEURY.OrszagNev"));
    quMaster->addField(QStringLiteral("OrszagKod"), FieldKind::String, 3)
        .setDisplayLabel(QStringLiteral("Országkód"))
        .setOrigin(QStringLiteral("QEURY.OrszagKod"));
    quMaster->addField(QStringLiteral("PTellParositva"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("PTELLEL párosítva"))
        .setOrigin(QStringLiteral("QEURY.PTellParositva"))
        .setReadOnly(true)
        .setVisible(orszagParosithato());
    quMaster->addField(QStringLiteral("OrszagID"), FieldKind::Integer)
        .setOrigin(QStringLiteral("QEURY.OrszagID"))
        .setAutoIncrement(true)
        .setVisible(false);
    quMaster->addField(QStringLiteral("Aktiv"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Aktív"))
        .setOrigin(QStringLiteral("QEURY.Aktiv"))
        .setVisible(false);
    quMaster->addField(QStringLiteral("PTellKodID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Ptell Ország"))
        .setOrigin(QStringLiteral("QEURY.PTellKodID"))
        .setVisible(false);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM CimOrszag WHERE OrszagID=:ORSZAGID"));

    qPTell = new Dataset(this);
    qPTell->setObjectName(QStringLiteral("qPTell"));

    Ui::TfrmOrszag ui;
    ui.setupUi(pageMaster);
    TSAdatok = ui.TSAdatok;
    edOrszagNev = ui.edOrszagNev;
    edOrszagKod = ui.edOrszagKod;
    lPTellKod = ui.lPTellKod;
    cbPTellKod = ui.cbPTellKod;
    btnPTellKod = ui.btnPTellKod;
    edOrszagNev->setDataSource(dsMaster);
    edOrszagNev->setDataField(QStringLiteral("OrszagNev"));
    edOrszagKod->setDataSource(dsMaster);
    edOrszagKod->setDataField(QStringLiteral("OrszagKod"));

    aPTellKod = ActionList1->addAction(QStringLiteral("aPTellKod"), QStringLiteral("..."));
    btnPTellKod->setDefaultAction(aPTellKod);
    ConnectPTELLParositAction(this, aPTellKod, [] { return OrszagSzotar; });
    const bool parosit = orszagParosithato();
    lPTellKod->setVisible(parosit);
    cbPTellKod->setVisible(parosit);
    btnPTellKod->setVisible(parosit);
    plMasterClient->setVisible(true);
}

void TfrmOrszag::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetCanDelete(CanInsert());
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    if (orszagParosithato()) {
        FillPTELLCombo(cbPTellKod, qPTell, OrszagSzotar);
        cbPTellKod->setDataSource(dsMaster);
        cbPTellKod->setDataField(QStringLiteral("PTellKodID"));
    }
    RefreshMaster();
}

void TfrmOrszag::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
}

void TfrmOrszag::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterBeforePost(DataSet);
    // Another country of the same name, or of the same code: either one refuses.
    QList<Field *> egyezo{quMaster->fieldByName(QStringLiteral("OrszagNev"))};
    Field *kod = quMaster->fieldByName(QStringLiteral("OrszagKod"));
    if (!kod->isNull() && !kod->asString().isEmpty())
        egyezo << kod;
    if (HasDuplicateValue(QStringLiteral("CimOrszag"), egyezo, quMaster->fieldByName(QStringLiteral("OrszagID")), true))
        Abort();
}

// ---------------------------------------------------------------------------

TfrmOrszag *ShowOrszagFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    if (bOneFrm) {
        if (auto *open = FindMDIChild<TfrmOrszag>()) {
            open->BringToFront();
            return open;
        }
    }
    auto *form = CreateForm<TfrmOrszag>(pOwner, nUser, 0, FormStyleMDIChild);
    form->Show();
    return form;
}
