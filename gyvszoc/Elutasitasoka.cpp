/*
 * Maintains the list of rejection reasons in the table EllElutasitasOka, either as a browsing
 * window or as a modal picker that hands back the selected value. The constructor describes the
 * fields and binds most editing controls; FormCreate then finds the module of the running program,
 * fills the lookups and loads the list through RefreshMaster. m_modul and m_ellFormaID are the
 * shared state: RefreshMaster passes both to the query, and new records get the same module.
 */
#include "gyvszoc/Elutasitasoka.h"

#include "common/base/DataModule.h"
#include "common/base/ProgramIdentity.h"
#include "common/kodtablak/PTELLParosit.h"
#include "gyvszoc/KodlistaService.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "ui_Elutasitasoka.h"

#include <QTabWidget>
#include <QToolButton>

namespace {

const QString ElutasitasSzotar = QStringLiteral("ELUTASITAS_OKA");
constexpr int JogElutasitasOka = 12022;

} // namespace

TfrmElutasitasoka::TfrmElutasitasoka(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setWindowTitle(QStringLiteral("Elutasítás okok"));
    SetTag(JogElutasitasOka);
    // The field origins below use the aliases elok and F, so this SQL and the origins must be
    // changed together.
    quMaster->setSql(KodlistaService::ElutasitasOkaListSql());
    quMaster->setUpdateTable(QStringLiteral("EllElutasitasOka"), {QStringLiteral("ID")});
    quMaster->addField(QStringLiteral("EllFormaTeljesNev"), FieldKind::String, 143)
        .setDisplayLabel(QStringLiteral("Ellátás neve"))
        .setOrigin(QStringLiteral("COALESCE(F.EllFormaTeljesNev, '')"))
        .setReadOnly(true);
    quMaster->addField(QStringLiteral("NEV"), FieldKind::String, 200)
        .setDisplayLabel(QStringLiteral("Elutasítás oka"))
        .setOrigin(QStringLiteral("elok.NEV"));
    // Computed from PTellKodID: 0 when that is null, otherwise 1. It is read-only because there is
    // no such column to write to.
    quMaster->addField(QStringLiteral("PTellParositva"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Ptell párosítás"))
        .setOrigin(QStringLiteral("CASE WHEN elok.PTellKodID IS NULL THEN 0 ELSE 1 END"))
        .setReadOnly(true);
    quMaster->addField(QStringLiteral("Aktivkoruellatas"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Aktívkorú ellátás"))
        .setOrigin(QStringLiteral("F.Aktivkoruellatas"))
        .setReadOnly(true)
        .setVisible(false);
    // Adds a field that is loaded but not visible; the name serves both as field name and as
    // column of elok. Returning the Field lets the ID line go on to mark it auto-increment.
    auto hidden = [this](const char *name, FieldKind kind, const char *label, int size = 0) -> Field & {
        return quMaster->addField(QString::fromLatin1(name), kind, size)
            .setDisplayLabel(QString::fromUtf8(label))
            .setOrigin(QStringLiteral("elok.") + QString::fromLatin1(name))
            .setVisible(false);
    };
    hidden("ID", FieldKind::Integer, "Azonosító").setAutoIncrement(true);
    hidden("EllFormaID", FieldKind::Integer, "Ellátás neve");
    hidden("Aktiv", FieldKind::Boolean, "Aktív");
    hidden("Modul", FieldKind::Integer, "Modul");
    hidden("PTellKodID", FieldKind::Integer, "Ptell elutasítás oka");
    hidden("details", FieldKind::String, "Leírás", 8000);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM EllElutasitasOka WHERE ID=:ID"));
    quMaster->setParam(QStringLiteral("MODUL1"), 0);
    quMaster->setParam(QStringLiteral("EllFormaID"), 0);
    quMaster->setParam(QStringLiteral("vanellatas"), 0);

    qEllForma = new Dataset(this);
    qEllForma->setObjectName(QStringLiteral("qEllForma"));
    qEllForma->setConnectionName(TDataModule1::adbOmniraName);
    qEllForma->setSql(KodlistaService::ElutasitasOkaFormaSql());
    auto *dsEllForma = new DataSource(qEllForma, this);
    qPTell = new Dataset(this);
    qPTell->setObjectName(QStringLiteral("qPTell"));

    // The Ui object is only a local: the widgets it creates belong to pageMaster and outlive it,
    // so the pointers needed later are copied into members.
    Ui::TfrmElutasitasoka ui;
    ui.setupUi(pageMaster);
    TSAdatok = ui.TSAdatok;
    luEllForma = ui.luEllForma;
    edNEV = ui.edNEV;
    cbPTellKod = ui.cbPTellKod;
    btnPTellKod = ui.btnPTellKod;
    medetails = ui.medetails;
    luEllForma->setListSource(dsEllForma);
    luEllForma->setKeyField(QStringLiteral("EllFormaID"));
    luEllForma->setListField(QStringLiteral("EllFormaTeljesNev"));
    luEllForma->setDataSource(dsMaster);
    luEllForma->setDataField(QStringLiteral("EllFormaID"));
    edNEV->setDataSource(dsMaster);
    edNEV->setDataField(QStringLiteral("NEV"));
    medetails->setDataSource(dsMaster);
    medetails->setDataField(QStringLiteral("details"));

    aPTellKod = ActionList1->addAction(QStringLiteral("aPTellKod"), QStringLiteral("..."));
    btnPTellKod->setDefaultAction(aPTellKod);
    // The pairing action and the combo box filled in FormCreate must use the same dictionary,
    // hence the shared constant.
    ConnectPTELLParositAction(this, aPTellKod, [] { return ElutasitasSzotar; });
    plMasterClient->setVisible(true);
}

// Only stores the value; it reaches the list at the next RefreshMaster.
void TfrmElutasitasoka::SetEllForma(const QVariant &ellFormaID)
{
    m_ellFormaID = ellFormaID;
}

void TfrmElutasitasoka::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetCanDelete(GetFormStyle() != FormStyleModal);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    const int type = programIdentity().ProgramType;
    try {
        // m_modul has to be set before the RefreshMaster call at the end, which passes it to the
        // query.
        m_modul = KodlistaService(quMaster->database()).AdmTipusModul(type);
        qEllForma->setParam(QStringLiteral("MODULID"), type);
        qEllForma->open();
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    // The combo box gets its items before it is bound, so a PTellKodID value has entries to match.
    FillPTELLCombo(cbPTellKod, qPTell, ElutasitasSzotar);
    cbPTellKod->setDataSource(dsMaster);
    cbPTellKod->setDataField(QStringLiteral("PTellKodID"));
    RefreshMaster();
}

// vanellatas tells "no EllFormaID given" from a real one: null is sent as 0 with flag 0, while 7
// is sent as 7 with flag 1.
void TfrmElutasitasoka::RefreshMaster()
{
    quMaster->setParam(QStringLiteral("MODUL1"), m_modul);
    quMaster->setParam(QStringLiteral("EllFormaID"), m_ellFormaID.isNull() ? 0 : m_ellFormaID.toInt());
    quMaster->setParam(QStringLiteral("vanellatas"), m_ellFormaID.isNull() ? 0 : 1);
    TfrmBaseZimra::RefreshMaster();
}

// The base handler runs first, so the values set here stand. Modul is the same m_modul that
// RefreshMaster passes as MODUL1.
void TfrmElutasitasoka::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
    quMaster->fieldByName(QStringLiteral("Modul"))->setValue(m_modul);
}

// ---------------------------------------------------------------------------

TfrmElutasitasoka *ShowElutasitasOkaFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    // A window already open is brought forward as it is, and nUser is not applied to it.
    if (bOneFrm) {
        if (auto *open = FindMDIChild<TfrmElutasitasoka>()) {
            open->BringToFront();
            return open;
        }
    }
    auto *form = CreateForm<TfrmElutasitasoka>(pOwner, nUser, 0, FormStyleMDIChild);
    form->Show();
    return form;
}

// Value is both input and output: it gives the initial selection and is overwritten only on IDOK,
// so after a cancel the caller keeps the old value.
int ShowElutasitasOkaDlg(QObject *pOwner, int nUser, const QVariant &n_EllFormaID, QVariant &Value)
{
    FormPtr<TfrmElutasitasoka> form(new TfrmElutasitasoka(pOwner, nUser, 0, FormStyleModal));
    // The EllFormaID and the key field name go in before AfterConstruction, so they are in place
    // during that call; the value to select is given after it.
    form->SetEllForma(n_EllFormaID);
    form->SetTableIDName(QStringLiteral("ID"));
    form->AfterConstruction();
    form->SetSelectedFieldValue(Value);
    const int result = form->ShowModal();
    if (result == IDOK)
        Value = form->GetSelectedFieldValue();
    return result;
}
