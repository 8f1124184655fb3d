#include "common/ui/addresses/KozterJelleg.h"

#include "common/ui/addresses/CimLookups.h"
#include "common/model/addresses/CimService.h"
#include "common/ui/codetables/PTELLParosit.h"
#include "platform/ui/DBControls.h"
#include "ui_KozterJelleg.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

TfrmKozterJelleg::TfrmKozterJelleg(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    createKozterJellegDesign();
}

void TfrmKozterJelleg::createKozterJellegDesign()
{
    setWindowTitle(QStringLiteral("Közterület jellege"));

    quMaster->setSql(CimService::kozterJellegListSql());
    quMaster->setUpdateTable(QStringLiteral("CimKozterJellege"), {QStringLiteral("KozJellegID")});
    quMaster->addField(QStringLiteral("Megnevezes"), FieldKind::String, 30)
        .setDisplayLabel(QStringLiteral("Megnevezés"))
        .setRequired(true)
        .setOrigin(QStringLiteral("Megnevezes"))
        .setBase(QStringLiteral("CimKozterJellege"), QStringLiteral("Megnevezes"));
    quMaster->addField(QStringLiteral("FSZH_ID"), FieldKind::LargeInt)
        .setDisplayLabel(QStringLiteral("FSZH ID"))
        .setOrigin(QStringLiteral("FSZH_ID"))
        .setBase(QStringLiteral("CimKozterJellege"), QStringLiteral("FSZH_ID"));
    quMaster->addField(QStringLiteral("PTellKozterJelleg"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Ptell közter. jelleg"))
        .setReadOnly(true);
    quMaster->addField(QStringLiteral("KozJellegID"), FieldKind::Integer)
        .setVisible(false)
        .setBase(QStringLiteral("CimKozterJellege"), QStringLiteral("KozJellegID"))
        .setAutoIncrement(true);
    quMaster->addField(QStringLiteral("PTellKodID"), FieldKind::Integer)
        .setVisible(false)
        .setBase(QStringLiteral("CimKozterJellege"), QStringLiteral("PTellKodID"));
    SetMasterColumnWidth(QStringLiteral("Megnevezes"), 200);

    quPTellKozterJelleg = newCimList(this, "quPTellKozterJelleg");

    tsKozterJelleg = new QWidget(pageMaster);
    Ui::tsKozterJelleg ui;
    ui.setupUi(tsKozterJelleg);
    pageMaster->addTab(tsKozterJelleg, QStringLiteral("Közterület jellege"));
    edMegnevezes = ui.edMegnevezes;
    lPTellKozterJelleg = ui.lPTellKozterJelleg;
    lucbPTellKozterJelleg = ui.lucbPTellKozterJelleg;
    btnPTellKozterJelleg = ui.btnPTellKozterJelleg;
    plMasterClient->setVisible(true);

    edMegnevezes->setDataSource(dsMaster);
    edMegnevezes->setDataField(QStringLiteral("Megnevezes"));
    edMegnevezes->setReadOnly(true);
    lucbPTellKozterJelleg->setDataSource(dsMaster);
    lucbPTellKozterJelleg->setDataField(QStringLiteral("PTellKodID"));
    aPTellKozterJelleg = ActionList1->addAction(QStringLiteral("aPTellKozterJelleg"), QStringLiteral("..."));
    btnPTellKozterJelleg->setDefaultAction(aPTellKozterJelleg);
    ConnectPTELLParositAction(this, aPTellKozterJelleg, [] { return PTellKozterJellegTipus; });
}

void TfrmKozterJelleg::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetCanInsert(false);
    SetCanModify(true);
    SetCanDelete(false);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    FillPTELLCombo(lucbPTellKozterJelleg, quPTellKozterJelleg, PTellKozterJellegTipus);
    RefreshMaster();
}

void TfrmKozterJelleg::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterBeforePost(DataSet);
    if (HasDuplicateValue(QStringLiteral("CimKozterJellege"), {quMaster->fieldByName(QStringLiteral("Megnevezes"))},
                          quMaster->fieldByName(QStringLiteral("KozJellegID")), false))
        Abort();
}

int ShowKozterJellegDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value)
{
    FormPtr<TfrmKozterJelleg> form(CreateExModal<TfrmKozterJelleg>(pOwner, nUser, szTableID, Value));
    const int result = form->ShowModal();
    if (result == IDOK)
        Value = form->GetSelectedFieldValue();
    return result;
}
