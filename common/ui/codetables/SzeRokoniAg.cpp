#include "common/ui/codetables/SzeRokoniAg.h"

#include "common/model/base/UserIds.h"
#include "common/ui/codetables/PTELLParosit.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "ui_SzeRokoniAg.h"

#include <QTabWidget>
#include <QToolButton>

namespace {

const QString SzerepkorSzotar = QStringLiteral("SZEREPKOR");
const QString ApdRokoniKapcsolatSzotar = QStringLiteral("APD_ROKONI_KAPCSOLAT");

} // namespace

const QStringList TfrmSzeRokoniAg::Roles{QStringLiteral("Egyéb"),
                                         QStringLiteral("Gyermek"),
                                         QStringLiteral("Gyermek házastársa/élettársa"),
                                         QStringLiteral("Házastárs/élettárs"),
                                         QStringLiteral("Házastárs/élettárs nagyszülője"),
                                         QStringLiteral("Házastárs/élettárs szülője"),
                                         QStringLiteral("Nagyszülő"),
                                         QStringLiteral("Szülő"),
                                         QStringLiteral("Testvér")};

TfrmSzeRokoniAg::TfrmSzeRokoniAg(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setWindowTitle(QStringLiteral("Rokoni ág"));
    QStringList quoted;
    for (const QString &role : Roles)
        quoted << QLatin1Char('\'') + role + QLatin1Char('\'');
    quMaster->setSql(QStringList{QStringLiteral("SELECT R.ID, R.MEGNEVEZES, R.nrszhmegnevezes, R.Sorrend, "
                                                "R.isInHaztartas, R.isInFamily,"),
                                 QStringLiteral(" CASE WHEN R.PTellKodID IS NULL THEN 0 ELSE 1 END AS "
                                                "PTellParositva,"),
                                 QStringLiteral(" CASE WHEN R.PTellKodIDAPD IS NULL THEN 0 ELSE 1 END AS "
                                                "PTellParositvaAPD,"),
                                 QStringLiteral(" R.isInApolasi, R.Kepviselo, R.Csaladfo, R.Hazastars, "
                                                "R.Elettars, R.Gyermek, R.MainId, R.Ours,"),
                                 QStringLiteral(" R.Aktiv, R.ModulID, R.PTellKodID, R.PTellKodIDAPD"),
                                 QStringLiteral("FROM SzeRokoniAg R"),
                                 QStringLiteral("WHERE R.MEGNEVEZES IN (%1)").arg(quoted.join(QStringLiteral(", ")))});
    quMaster->setUpdateTable(QStringLiteral("SzeRokoniAg"), {QStringLiteral("ID")});
    quMaster->addField(QStringLiteral("MEGNEVEZES"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Rokoni ág"))
        .setRequired(true)
        .setOrigin(QStringLiteral("R.MEGNEVEZES"));
    quMaster->addField(QStringLiteral("nrszhmegnevezes"), FieldKind::String, 100)
        .setDisplayLabel(QStringLiteral("PTR megnevezés"))
        .setOrigin(QStringLiteral("R.nrszhmegnevezes"));
    quMaster->addField(QStringLiteral("Sorrend"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Rendezési sorrend"))
        .setOrigin(QStringLiteral("R.Sorrend"));
    quMaster->addField(QStringLiteral("isInHaztartas"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Háztartáson belül értelmezhető"))
        .setOrigin(QStringLiteral("R.isInHaztartas"));
    quMaster->addField(QStringLiteral("isInFamily"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Családon belül értelmezhető"))
        .setOrigin(QStringLiteral("R.isInFamily"));
    quMaster->addField(QStringLiteral("PTellParositva"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Ptellel párosítva"))
        .setOrigin(QStringLiteral("CASE WHEN R.PTellKodID IS NULL THEN 0 ELSE 1 END"))
        .setReadOnly(true);
    quMaster->addField(QStringLiteral("PTellParositvaAPD"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Ptellel párosítva"))
        .setOrigin(QStringLiteral("CASE WHEN R.PTellKodIDAPD IS NULL THEN 0 ELSE 1 END"))
        .setReadOnly(true);
    auto hidden = [this](const char *name, FieldKind kind, const char *label = nullptr) -> Field & {
        Field &f = quMaster->addField(QString::fromLatin1(name), kind)
                       .setOrigin(QStringLiteral("R.") + QString::fromLatin1(name))
                       .setVisible(false);
        if (label)
            f.setDisplayLabel(QString::fromUtf8(label));
        return f;
    };
    hidden("ID", FieldKind::Integer);
    hidden("isInApolasi", FieldKind::Boolean, "Ápoló és Ápolt közt értelmezhető");
    hidden("Kepviselo", FieldKind::Boolean, "Képviselőként értelmezhető");
    hidden("Csaladfo", FieldKind::Boolean, "Családfőként értlemhető");
    hidden("Hazastars", FieldKind::Boolean, "Házastársként értelmezhető");
    hidden("Elettars", FieldKind::Boolean, "Élettársként értelmezhető");
    hidden("Gyermek", FieldKind::Boolean, "Gyermekként értelmezhető");
    hidden("MainId", FieldKind::Integer);
    hidden("Ours", FieldKind::Boolean);
    hidden("Aktiv", FieldKind::Boolean, "Aktív");
    hidden("ModulID", FieldKind::Integer);
    hidden("PTellKodID", FieldKind::Integer, "PTELL rokoni ág");
    hidden("PTellKodIDAPD", FieldKind::Integer, "PTEL Ápoló szem. rokoni ága");
    quMasterDelete->setSql(QStringLiteral("DELETE FROM SzeRokoniAg WHERE ID=:ID"));

    qPTell = new Dataset(this);
    qPTell->setObjectName(QStringLiteral("qPTell"));
    qPTellAPD = new Dataset(this);
    qPTellAPD->setObjectName(QStringLiteral("qPTellAPD"));

    Ui::TfrmSzeRokoniAg ui;
    ui.setupUi(pageMaster);
    TSAdatok = ui.TSAdatok;
    edMegnevezes = ui.edMegnevezes;
    ednrszhmegnevezes = ui.ednrszhmegnevezes;
    edSorrend = ui.edSorrend;
    cbPTellKod = ui.cbPTellKod;
    btnPTellKod = ui.btnPTellKod;
    cbPTellKodAPD = ui.cbPTellKodAPD;
    btnPTellKodAPD = ui.btnPTellKodAPD;
    TSBeallitasok = ui.TSBeallitasok;
    cbisInHaztartas = ui.cbisInHaztartas;
    cbisInFamily = ui.cbisInFamily;
    cbisInApolasi = ui.cbisInApolasi;
    cbKepviselo = ui.cbKepviselo;
    cbCsaladfo = ui.cbCsaladfo;
    cbHazastars = ui.cbHazastars;
    cbElettars = ui.cbElettars;
    cbGyermek = ui.cbGyermek;
    const auto bind = [this](auto *control, const char *field) {
        control->setDataSource(dsMaster);
        control->setDataField(QString::fromLatin1(field));
    };
    bind(edMegnevezes, "MEGNEVEZES");
    bind(ednrszhmegnevezes, "nrszhmegnevezes");
    bind(edSorrend, "Sorrend");
    bind(cbisInHaztartas, "isInHaztartas");
    bind(cbisInFamily, "isInFamily");
    bind(cbisInApolasi, "isInApolasi");
    bind(cbKepviselo, "Kepviselo");
    bind(cbCsaladfo, "Csaladfo");
    bind(cbHazastars, "Hazastars");
    bind(cbElettars, "Elettars");
    bind(cbGyermek, "Gyermek");

    aPTellKod = ActionList1->addAction(QStringLiteral("aPTellKod"), QStringLiteral("..."));
    aPTellKodAPD = ActionList1->addAction(QStringLiteral("aPTellKodAPD"), QStringLiteral("..."));
    btnPTellKod->setDefaultAction(aPTellKod);
    btnPTellKodAPD->setDefaultAction(aPTellKodAPD);
    ConnectPTELLParositAction(
        this, aPTellKod, [] { return SzerepkorSzotar; }, QStringLiteral("PTellKodID"));
    ConnectPTELLParositAction(
        this, aPTellKodAPD, [] { return ApdRokoniKapcsolatSzotar; }, QStringLiteral("PTellKodIDAPD"));
    plMasterClient->setVisible(true);
}

void TfrmSzeRokoniAg::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    // New and Modify for the service user only; no deletion for anybody.
    const bool service = UserID() == ServiceUserID;
    SetCanInsert(service);
    SetCanModify(service);
    SetCanDelete(false);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    FillPTELLCombo(cbPTellKod, qPTell, SzerepkorSzotar);
    cbPTellKod->setDataSource(dsMaster);
    cbPTellKod->setDataField(QStringLiteral("PTellKodID"));
    FillPTELLCombo(cbPTellKodAPD, qPTellAPD, ApdRokoniKapcsolatSzotar);
    cbPTellKodAPD->setDataSource(dsMaster);
    cbPTellKodAPD->setDataField(QStringLiteral("PTellKodIDAPD"));
    RefreshMaster();
}

void TfrmSzeRokoniAg::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
    quMaster->fieldByName(QStringLiteral("Ours"))->setValue(false);
}

// ---------------------------------------------------------------------------

TfrmSzeRokoniAg *ShowSzeRokoniAgFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    if (bOneFrm) {
        if (auto *open = FindMDIChild<TfrmSzeRokoniAg>()) {
            open->BringToFront();
            return open;
        }
    }
    auto *form = CreateForm<TfrmSzeRokoniAg>(pOwner, nUser, 0, FormStyleMDIChild);
    form->Show();
    return form;
}

int ShowSzeRokoniAgDlg(QObject *pOwner, int nUser, QVariant &Value)
{
    FormPtr<TfrmSzeRokoniAg> form(CreateExModal<TfrmSzeRokoniAg>(pOwner, nUser, QStringLiteral("ID"), Value));
    const int result = form->ShowModal();
    if (result == IDOK)
        Value = form->GetSelectedFieldValue();
    return result;
}
