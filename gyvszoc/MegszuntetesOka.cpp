/*
 * Maintains the list of reasons for ending a benefit, as a window of its own or as a modal picker
 * that returns a chosen key. The constructor defines the master dataset's fields, binds the edit
 * controls to them and prepares two lookup datasets. FormCreate sets up the lookups and then loads
 * the list through RefreshMaster, which turns the active-only box and the benefit given to
 * SetEllForma into query parameters. The picker has to set that benefit before it completes the
 * construction.
 */
#include "gyvszoc/MegszuntetesOka.h"

#include "common/base/DataModule.h"
#include "common/base/ProgramIdentity.h"
#include "common/kodtablak/PTELLParosit.h"
#include "gyvszoc/KodlistaService.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "ui_MegszuntetesOka.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Used for filling the combo and for the pairing action alike, so both work on the same
// dictionary.
const QString MegszuntetesSzotar = QStringLiteral("MEGSZUNTETES_OKAI");
constexpr int JogMegszuntetesOka = 12002;

} // namespace

TfrmMegszuntetesOka::TfrmMegszuntetesOka(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setWindowTitle(QStringLiteral("Támogatás megszüntetésének oka"));
    SetTag(JogMegszuntetesOka);
    quMaster->setSql(KodlistaService::MegszuntetesOkaListSql());
    quMaster->setUpdateTable(QStringLiteral("EllMegszuntetesOka"), {QStringLiteral("MegszOkaID")});
    // Comes from an expression on alias F and not from a column of the updated table, so it stays
    // read-only.
    quMaster->addField(QStringLiteral("EllFormaTeljesNev"), FieldKind::String, 143)
        .setDisplayLabel(QStringLiteral("Ellátás neve"))
        .setOrigin(QStringLiteral("COALESCE(F.EllFormaTeljesNev, '')"))
        .setReadOnly(true);
    quMaster->addField(QStringLiteral("MegszuntetesOka"), FieldKind::String, 200)
        .setDisplayLabel(QStringLiteral("Megszüntetés oka"))
        .setRequired(true)
        .setOrigin(QStringLiteral("ok.MegszuntetesOka"));
    quMaster->addField(QStringLiteral("Aktiv"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Aktív"))
        .setOrigin(QStringLiteral("ok.Aktiv"));
    // Derived from PTellKodID: NULL gives 0, a key such as 17 gives 1. Only the key behind it can
    // be edited.
    quMaster->addField(QStringLiteral("PTellParositva"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Ptell párosítás"))
        .setOrigin(QStringLiteral("CASE WHEN ok.PTellKodID IS NULL THEN 0 ELSE 1 END"))
        .setReadOnly(true);
    // These fields show no list column, but the key, the bound controls and the defaults of new
    // records need them. Labels are read as UTF-8 because of their accents.
    auto hidden = [this](const char *name, FieldKind kind, const char *label, int size = 0) -> Field & {
        return quMaster->addField(QString::fromLatin1(name), kind, size)
            .setDisplayLabel(QString::fromUtf8(label))
            .setOrigin(QStringLiteral("ok.") + QString::fromLatin1(name))
            .setVisible(false);
    };
    hidden("MegszOkaID", FieldKind::Integer, "Azonosító").setAutoIncrement(true);
    hidden("EllFormaID", FieldKind::Integer, "Ellátás neve");
    hidden("Modul", FieldKind::Integer, "Modul");
    hidden("PTellKodID", FieldKind::Integer, "Ptell megszüntetés oka");
    hidden("Details", FieldKind::String, "Leírás", 8000);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM EllMegszuntetesOka WHERE MegszOkaID=:MEGSZOKAID"));
    quMaster->setParam(QStringLiteral("AKTIV"), 1);
    quMaster->setParam(QStringLiteral("EllFormaID"), 0);
    quMaster->setParam(QStringLiteral("vanellatas"), 0);

    qEllForma = new Dataset(this);
    qEllForma->setObjectName(QStringLiteral("qEllForma"));
    qEllForma->setConnectionName(TDataModule1::adbOmniraName);
    qEllForma->setSql(KodlistaService::MegszuntetesOkaFormaSql());
    auto *dsEllForma = new DataSource(qEllForma, this);
    qPTell = new Dataset(this);
    qPTell->setObjectName(QStringLiteral("qPTell"));

    // The struct only holds pointers: setupUi creates the widgets under pageMaster, so the members
    // copied from it stay valid after ui is gone.
    Ui::TfrmMegszuntetesOka ui;
    ui.setupUi(pageMaster);
    TSAdatok = ui.TSAdatok;
    luEllForma = ui.luEllForma;
    edMegszuntetesOka = ui.edMegszuntetesOka;
    cbAktiv = ui.cbAktiv;
    lPTellKod = ui.lPTellKod;
    cbPTellKod = ui.cbPTellKod;
    btnPTellKod = ui.btnPTellKod;
    meDetails = ui.meDetails;
    luEllForma->setListSource(dsEllForma);
    luEllForma->setKeyField(QStringLiteral("EllFormaID"));
    luEllForma->setListField(QStringLiteral("EllFormaTeljesNev"));
    luEllForma->setDataSource(dsMaster);
    luEllForma->setDataField(QStringLiteral("EllFormaID"));
    edMegszuntetesOka->setDataSource(dsMaster);
    edMegszuntetesOka->setDataField(QStringLiteral("MegszuntetesOka"));
    cbAktiv->setDataSource(dsMaster);
    cbAktiv->setDataField(QStringLiteral("Aktiv"));
    meDetails->setDataSource(dsMaster);
    meDetails->setDataField(QStringLiteral("Details"));

    chbCsakAktiv = ui.chbCsakAktiv;
    // clicked follows a user's click but not setChecked, so code that sets the box has to call
    // RefreshMaster itself.
    connect(chbCsakAktiv, &QCheckBox::clicked, this, [this] { RefreshMaster(); });

    aPTellKod = ActionList1->addAction(QStringLiteral("aPTellKod"), QStringLiteral("..."));
    btnPTellKod->setDefaultAction(aPTellKod);
    ConnectPTELLParositAction(this, aPTellKod, [] { return MegszuntetesSzotar; });
    plMasterClient->setVisible(true);
}

// Only remembers the filter; it takes effect at the next RefreshMaster.
void TfrmMegszuntetesOka::SetEllForma(bool vanEllatas, const QVariant &ellFormaID)
{
    m_vanEllatas = vanEllatas;
    m_ellFormaID = ellFormaID;
}

void TfrmMegszuntetesOka::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    // Deleting goes with the right to insert, and is switched off in the modal picker even for
    // users who have that right.
    SetCanDelete(CanInsert() && GetFormStyle() != FormStyleModal);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    // The error is caught here so that, once the handler returns, the combo and the list below are
    // still loaded.
    try {
        qEllForma->open();
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    FillPTELLCombo(cbPTellKod, qPTell, MegszuntetesSzotar);
    cbPTellKod->setDataSource(dsMaster);
    cbPTellKod->setDataField(QStringLiteral("PTellKodID"));
    RefreshMaster();
}

void TfrmMegszuntetesOka::RefreshMaster()
{
    // Ticked gives 1 and unticked 0; a box that does not exist yet counts as ticked.
    quMaster->setParam(QStringLiteral("AKTIV"), chbCsakAktiv && !chbCsakAktiv->isChecked() ? 0 : 1);
    quMaster->setParam(QStringLiteral("EllFormaID"), m_ellFormaID.isNull() ? 0 : m_ellFormaID.toInt());
    quMaster->setParam(QStringLiteral("vanellatas"), m_vanEllatas ? 1 : 0);
    // Comes last because the parameters must be in place before the base class reloads.
    TfrmBaseZimra::RefreshMaster();
}

void TfrmMegszuntetesOka::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    // Set after the base class has run, so its defaults cannot overwrite these two.
    quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
    quMaster->fieldByName(QStringLiteral("Modul"))->setValue(KodlistaService::ModulBit(programIdentity().ProgramType));
}

// ---------------------------------------------------------------------------

TfrmMegszuntetesOka *ShowMegszuntetesOkaFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    // An open window is reused as it is, so nUser has no effect then.
    if (bOneFrm) {
        if (auto *open = FindMDIChild<TfrmMegszuntetesOka>()) {
            open->BringToFront();
            return open;
        }
    }
    auto *form = CreateForm<TfrmMegszuntetesOka>(pOwner, nUser, 0, FormStyleMDIChild);
    form->Show();
    return form;
}

int ShowMegszuntetesOkaDlg(QObject *pOwner, int nUser, const QVariant &n_EllFormaID, QVariant &Value)
{
    // Created with new and not CreateForm, so that the filter and the key name can be set before
    // AfterConstruction.
    FormPtr<TfrmMegszuntetesOka> form(new TfrmMegszuntetesOka(pOwner, nUser, 0, FormStyleModal));
    form->SetEllForma(true, n_EllFormaID);
    form->SetTableIDName(QStringLiteral("MegszOkaID"));
    form->AfterConstruction();
    form->SetSelectedFieldValue(Value);
    const int result = form->ShowModal();
    // Any other result leaves the caller's Value untouched.
    if (result == IDOK)
        Value = form->GetSelectedFieldValue();
    return result;
}
