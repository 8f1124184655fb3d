#include "registry/ui/archive/AtmenetiIrattarKarb.h"

#include "common/model/base/DBCommFunc.h"
#include "platform/ui/DBControls.h"
#include "registry/model/archive/AtmenetiIrattarKarbService.h"
#include "registry/ui/archive/IrattarijelLap.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "ui_AtmenetiIrattarKarb.h"

#include <QTabWidget>

TFrmAtmenetiIrattarKarb::TFrmAtmenetiIrattarKarb(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    namespace S = AtmenetiIrattarKarbService;
    const QString kulcs = QStringLiteral("IktAtmenetiIrattarID");
    setObjectName(QStringLiteral("FrmAtmenetiIrattarKarb"));
    setWindowTitle(S::Cim);
    SetTableIDName(kulcs);
    quMaster->setSql(S::ListSql());
    quMaster->setUpdateTable(QStringLiteral("IktAtmenetiIrattar"), {kulcs});
    quMaster->setKeyFields({kulcs});
    quMaster->addField(kulcs, FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Sorsz."))
        .setOrigin(QStringLiteral("ai.IktAtmenetiIrattarID"))
        .setAutoIncrement(true)
        .setVisible(false);
    quMaster->addField(QStringLiteral("Megnevezes"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Megnevezés"))
        .setOrigin(QStringLiteral("ai.Megnevezes"))
        .setRequired(true);
    quMaster->addField(QStringLiteral("SzervID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Szervezeti egység"))
        .setOrigin(QStringLiteral("ai.SzervID"))
        .setVisible(false);
    quMaster->addField(QStringLiteral("TarolasiIdo"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Tárolási idő (év)"))
        .setOrigin(QStringLiteral("ai.TarolasiIdo"))
        .setVisible(false);
    quMaster->addField(QStringLiteral("SzervNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Szervezeti egység neve"))
        .setOrigin(QStringLiteral("sze.SzervNev"))
        .setReadOnly(true);
    SetMasterColumnWidth(QStringLiteral("Megnevezes"), 206);
    SetMasterColumnWidth(QStringLiteral("SzervNev"), 173);
    quMasterDelete->setSql(S::DeleteSql());
    quSzerv = irattarijellap::KodLista(this, quMaster, "quSzerv", S::SzervSql(), dsSzerv);

    Ui::TFrmAtmenetiIrattarKarb ui;
    ui.setupUi(pageMaster);
    TSAlapadatok = ui.TSAlapadatok;
    DBEMegnevezes = ui.DBEMegnevezes;
    dblcSzervID = ui.dblcSzervID;
    DBEMegnevezes->bindField(dsMaster, QStringLiteral("Megnevezes"));
    dblcSzervID->bindLookup(dsSzerv, QStringLiteral("SzervID"), QStringLiteral("SzervNev"), dsMaster,
                            QStringLiteral("SzervID"));
    plMasterClient->setVisible(true);
}

TFrmAtmenetiIrattarKarb::~TFrmAtmenetiIrattarKarb()
{
    quSzerv->close();
}

void TFrmAtmenetiIrattarKarb::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetCanDelete(true);
    SetMasterSort(1);
    SetColumnsAutoSort(true);
    pageMaster->setCurrentWidget(TSAlapadatok);
    RefreshMaster();
    try {
        quSzerv->open();
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TFrmAtmenetiIrattarKarb::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("TarolasiIdo"))->setValue(0);
}

TFrmAtmenetiIrattarKarb *ShowAtmenetiIrattarKarbFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TFrmAtmenetiIrattarKarb>(pOwner, nUser, bOneFrm);
}
