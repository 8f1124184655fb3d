#include "welfare/ui/catalogue/UtalasTipus.h"

#include "common/model/base/DBCommFunc.h"
#include "common/ui/codetables/PTELLParosit.h"
#include "common/model/lib/tsCheck.h"
#include "welfare/model/catalogue/KodlistaService.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "ui_UtalasTipus.h"

#include <QTabWidget>
#include <QToolButton>

namespace {

const QString KifizetesSzotar = QStringLiteral("KIFIZETES_TIPUSA");
constexpr int JogUtalasTipus = 14004;

} // namespace

TfrmUtalasTipus::TfrmUtalasTipus(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setWindowTitle(QStringLiteral("Utalás típusok"));
    SetTag(JogUtalasTipus);
    quMaster->setSql(KodlistaService::UtalasTipusListSql());
    quMaster->setUpdateTable(QStringLiteral("PugyUtalasTipus"), {QStringLiteral("PugyUtalasTipusID")});
    auto column = [this](const char *name, FieldKind kind, const char *label, int size = 0) -> Field & {
        return quMaster->addField(QString::fromLatin1(name), kind, size)
            .setDisplayLabel(QString::fromUtf8(label))
            .setOrigin(QStringLiteral("U.") + QString::fromLatin1(name));
    };
    column("PugyUtalasTipus", FieldKind::String, "Utalás típus", 50).setRequired(true);
    column("Szamlaszam", FieldKind::String, "Számlaszám", 26);
    column("UtaloNeve", FieldKind::String, "Utaló neve", 100);
    column("OTPAzonosito", FieldKind::String, "OTP", 13);
    column("ElectraAzonosito", FieldKind::String, "Electra", 8);
    quMaster->addField(QStringLiteral("PTellParositva"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Ptellel párosítva"))
        .setOrigin(QStringLiteral("CASE WHEN U.PTellKodID IS NULL THEN 0 ELSE 1 END"))
        .setReadOnly(true);
    column("PugyUtalasTipusID", FieldKind::Integer, "Azonosító").setAutoIncrement(true).setVisible(false);
    column("Aktiv", FieldKind::Boolean, "Aktív").setVisible(false);
    column("DBTipus", FieldKind::Integer, "DBTipus").setVisible(false);
    column("PTellKodID", FieldKind::Integer, "Ptell utalás típus").setVisible(false);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM PugyUtalasTipus WHERE PugyUtalasTipusID=:PUGYUTALASTIPUSID"));

    qPTell = new Dataset(this);
    qPTell->setObjectName(QStringLiteral("qPTell"));

    Ui::TfrmUtalasTipus ui;
    ui.setupUi(pageMaster);
    TSAdatok = ui.TSAdatok;
    TSOTP = ui.TSOTP;
    TSElectra = ui.TSElectra;
    edPugyUtalasTipus = ui.edPugyUtalasTipus;
    edSzamlaszam = ui.edSzamlaszam;
    edUtaloNeve = ui.edUtaloNeve;
    cbAktiv = ui.cbAktiv;
    cbPTellKod = ui.cbPTellKod;
    btnPTellKod = ui.btnPTellKod;
    edOTPAzonosito = ui.edOTPAzonosito;
    edElectraAzonosito = ui.edElectraAzonosito;
    const auto bind = [this](auto *control, const char *field) {
        control->setDataSource(dsMaster);
        control->setDataField(QString::fromLatin1(field));
    };
    bind(edPugyUtalasTipus, "PugyUtalasTipus");
    bind(edSzamlaszam, "Szamlaszam");
    bind(edUtaloNeve, "UtaloNeve");
    bind(cbAktiv, "Aktiv");
    bind(edOTPAzonosito, "OTPAzonosito");
    bind(edElectraAzonosito, "ElectraAzonosito");
    pageMaster->setCurrentWidget(TSAdatok);

    aPTellKod = ActionList1->addAction(QStringLiteral("aPTellKod"), QStringLiteral("..."));
    btnPTellKod->setDefaultAction(aPTellKod);
    ConnectPTELLParositAction(this, aPTellKod, [] { return KifizetesSzotar; });
    plMasterClient->setVisible(true);
}

void TfrmUtalasTipus::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetCanDelete(CanInsert());
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    FillPTELLCombo(cbPTellKod, qPTell, KifizetesSzotar);
    cbPTellKod->setDataSource(dsMaster);
    cbPTellKod->setDataField(QStringLiteral("PTellKodID"));
    RefreshMaster();
}

void TfrmUtalasTipus::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("DBTipus"))->setValue(0);
    quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
}

void TfrmUtalasTipus::quMasterBeforePost(Dataset &DataSet)
{
    // The account first, then the base's checks, then the name.
    if (CHECK_SZLASZ(quMaster->fieldByName(QStringLiteral("Szamlaszam"))->asString(), true) != 0) {
        FocusField(quMaster->fieldByName(QStringLiteral("Szamlaszam")));
        Abort();
    }
    TfrmBaseZimra::quMasterBeforePost(DataSet);
    if (HasDuplicateValue(QStringLiteral("PugyUtalasTipus"), {quMaster->fieldByName(QStringLiteral("PugyUtalasTipus"))},
                          quMaster->fieldByName(QStringLiteral("PugyUtalasTipusID")), false))
        Abort();
}

// ---------------------------------------------------------------------------

TfrmUtalasTipus *ShowUtalasTipusFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    if (bOneFrm) {
        if (auto *open = FindMDIChild<TfrmUtalasTipus>()) {
            open->BringToFront();
            return open;
        }
    }
    auto *form = CreateForm<TfrmUtalasTipus>(pOwner, nUser, 0, FormStyleMDIChild);
    form->Show();
    return form;
}
