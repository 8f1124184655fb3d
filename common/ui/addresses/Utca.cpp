#include "common/ui/addresses/Utca.h"

#include "common/ui/addresses/CimLookups.h"
#include "common/model/addresses/CimService.h"
#include "common/ui/addresses/KozterJelleg.h"
#include "common/ui/codetables/KodTablak.h"
#include "platform/ui/DBControls.h"
#include "ui_Utca.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

TfrmUtca::TfrmUtca(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    createUtcaDesign();
}

void TfrmUtca::createUtcaDesign()
{
    setWindowTitle(QStringLiteral("Közterület felvitel"));
    SetTag(12);

    quMaster->setSql(CimService::utcaListSql());
    quMaster->setUpdateTable(QStringLiteral("CimUtca"), {QStringLiteral("UtcaID")});
    quMaster->addField(QStringLiteral("UtcaNev"), FieldKind::String, 81)
        .setDisplayLabel(QStringLiteral("Közterület neve"))
        .setOrigin(QStringLiteral("U.UtcaNev"));
    quMaster->addField(QStringLiteral("Aktiv"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Aktív"))
        .setOrigin(QStringLiteral("U.Aktiv"));
    quMaster->addField(QStringLiteral("Csoportnev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Közterület csoport"))
        .setOrigin(QStringLiteral("CN.Csoportnev"))
        .setReadOnly(true)
        .setVisible(false);
    quMaster->addField(QStringLiteral("UtcaID"), FieldKind::Integer).setVisible(false);
    quMaster->addField(QStringLiteral("KozteruletNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Közterület neve"))
        .setRequired(true)
        .setVisible(false);
    quMaster->addField(QStringLiteral("JellegID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Közterület jellege"))
        .setRequired(true)
        .setVisible(false);
    quMaster->addField(QStringLiteral("CsoportID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Közterület csoport"))
        .setVisible(false);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM CimUtca WHERE UtcaID=:UTCAID"));

    quJelleg = newCimList(this, "quJelleg");
    quCsoport = newCimList(this, "quCsoport");

    tsUtca = new QWidget(pageMaster);
    Ui::tsUtca ui;
    ui.setupUi(tsUtca);
    pageMaster->addTab(tsUtca, QStringLiteral("Közterület"));
    edKozteruletNev = ui.edKozteruletNev;
    lucbJelleg = ui.lucbJelleg;
    btnJelleg = ui.btnJelleg;
    cbAktiv = ui.cbAktiv;
    lCsoport = ui.lCsoport;
    lucbCsoport = ui.lucbCsoport;
    btnCsoport = ui.btnCsoport;
    lCsoportInfo = ui.lCsoportInfo;
    plMasterClient->setVisible(true);

    edKozteruletNev->setDataSource(dsMaster);
    edKozteruletNev->setDataField(QStringLiteral("KozteruletNev"));
    edKozteruletNev->installEventFilter(this);
    cbAktiv->setDataSource(dsMaster);
    cbAktiv->setDataField(QStringLiteral("Aktiv"));
    bindCimLookup(lucbJelleg, quJelleg, QStringLiteral("KozJellegID"), QStringLiteral("Megnevezes"), dsMaster,
                  QStringLiteral("JellegID"));
    bindCimLookup(lucbCsoport, quCsoport, QStringLiteral("ID"), QStringLiteral("Csoportnev"), dsMaster,
                  QStringLiteral("CsoportID"));

    aJelleg = ActionList1->addAction(QStringLiteral("aJelleg"), QStringLiteral("..."));
    aJelleg->setToolTip(QStringLiteral("Közterület jelleg karbantartás"));
    aJelleg->setStatusTip(aJelleg->toolTip());
    aCsoport = ActionList1->addAction(QStringLiteral("aCsoport"), QStringLiteral("..."));
    btnJelleg->setDefaultAction(aJelleg);
    btnCsoport->setDefaultAction(aCsoport);
    for (QAction *a : {aJelleg, aCsoport})
        ActionList1->setOnUpdate(a, [this](QAction *action) { action->setEnabled(quMaster->isEditing()); });
    connect(aJelleg, &QAction::triggered, this, [this] { jellegExecute(); });
    connect(aCsoport, &QAction::triggered, this, [this] { csoportExecute(); });
}

void TfrmUtca::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetCanInsert(true);
    SetCanModify(true);
    SetCanDelete(true);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    const bool csoport = PairsWithPTell();
    for (QWidget *w : std::initializer_list<QWidget *>{lCsoport, lucbCsoport, btnCsoport, lCsoportInfo})
        w->setVisible(csoport);
    reopenJelleg();
    reopenCsoport();
    RefreshMaster();
}

void TfrmUtca::reopenJelleg()
{
    openCimList(this, quJelleg, {QStringLiteral("select * from CimKozterJellege order by Megnevezes")});
    lucbJelleg->refreshList();
}

void TfrmUtca::reopenCsoport()
{
    openCimList(this, quCsoport, {QStringLiteral("select * from CimUtcaCsopNev order by Csoportnev")});
    lucbCsoport->refreshList();
}

void TfrmUtca::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
}

void TfrmUtca::quMasterBeforePost(Dataset &DataSet)
{
    Field *utcaNev = quMaster->fieldByName(QStringLiteral("UtcaNev"));
    const QString jelleg = CimService(quMaster->database())
                               .jellegNev(quMaster->fieldByName(QStringLiteral("JellegID"))->value());
    utcaNev->setValue(CimService::utcaNev(quMaster->fieldByName(QStringLiteral("KozteruletNev"))->asString(), jelleg));
    TfrmBaseZimra::quMasterBeforePost(DataSet);
    if (HasDuplicateValue(QStringLiteral("CimUtca"), {utcaNev}, quMaster->fieldByName(QStringLiteral("UtcaID")), false))
        Abort();
}

void TfrmUtca::jellegExecute()
{
    if (!quMaster->isEditing())
        return;
    Field *field = quMaster->fieldByName(QStringLiteral("JellegID"));
    QVariant value = field->value();
    const int result = ShowKozterJellegDlg(this, UserID(), QStringLiteral("KozJellegID"), value);
    reopenJelleg();
    if (result == IDOK && quMaster->isEditing())
        field->setValue(value);
}

void TfrmUtca::csoportExecute()
{
    if (!quMaster->isEditing())
        return;
    Field *field = quMaster->fieldByName(QStringLiteral("CsoportID"));
    QVariant value = field->value();
    const int result = ShowKodTablakDlg(this, 12, QStringLiteral("CimUtcaCsopNev"), value, UserID());
    reopenCsoport();
    if (result == IDOK && quMaster->isEditing())
        field->setValue(value);
}

bool TfrmUtca::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edKozteruletNev && CapitalizeKey(edKozteruletNev, event, true))
        return true;
    return TfrmBaseZimra::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

TfrmUtca *ShowUtcaFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmUtca>(pOwner, nUser, bOneFrm);
}

int ShowUtcaDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value)
{
    FormPtr<TfrmUtca> form(CreateExModal<TfrmUtca>(pOwner, nUser, szTableID, Value));
    const int result = form->ShowModal();
    if (result == IDOK)
        Value = form->GetSelectedFieldValue();
    return result;
}
