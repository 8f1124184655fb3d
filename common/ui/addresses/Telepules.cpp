#include "common/ui/addresses/Telepules.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/ui/addresses/CimLookups.h"
#include "common/model/addresses/CimService.h"
#include "common/ui/codetables/PTELLParosit.h"
#include "common/ui/lists/ControlRoutines.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_Telepules.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

namespace {

const QString OrszagValue = QStringLiteral("Ország");

} // namespace

TfrmTelepules::TfrmTelepules(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    createTelepulesDesign();
}

void TfrmTelepules::createTelepulesDesign()
{
    setWindowTitle(QStringLiteral("Település karbantartás"));
    SetTag(11);

    quMaster->setSql(CimService::telepulesListSql());
    quMaster->setUpdateTable(QStringLiteral("CimTelepules"), {QStringLiteral("TelepulesID")});
    quMaster->addField(QStringLiteral("IrSzam"), FieldKind::String, 10)
        .setDisplayLabel(QStringLiteral("Irányítószám"))
        .setRequired(true)
        .setOrigin(QStringLiteral("T.IrSzam"));
    quMaster->addField(QStringLiteral("TelepulesNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Településnév"))
        .setRequired(true)
        .setOrigin(QStringLiteral("T.TelepulesNev"));
    quMaster->addField(QStringLiteral("PTellTelepules"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Ptell település"))
        .setReadOnly(true);
    quMaster->addField(QStringLiteral("PTellIrszam"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Ptell ir.szám"))
        .setReadOnly(true);
    quMaster->addField(QStringLiteral("OrszagNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Országnév"))
        .setOrigin(QStringLiteral("O.OrszagNev"))
        .setReadOnly(true)
        .setVisible(false);
    auto hidden = [this](const char *name, FieldKind kind) -> Field & {
        return quMaster->addField(QString::fromLatin1(name), kind).setVisible(false);
    };
    hidden("TelepulesID", FieldKind::Integer);
    hidden("OrszagID", FieldKind::Integer).setDisplayLabel(QStringLiteral("Országnév")).setRequired(true);
    hidden("FSZH_ID", FieldKind::LargeInt);
    hidden("FSZH_TELEPULESID", FieldKind::LargeInt);
    hidden("PTellKodID", FieldKind::Integer);
    hidden("PTellIrszamKodID", FieldKind::Integer);
    hidden("Aktiv", FieldKind::Boolean);
    SetMasterColumnWidth(QStringLiteral("TelepulesNev"), 200);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM CimTelepules WHERE TelepulesID=:TELEPULESID"));

    quOrszag = newCimList(this, "quOrszag");
    quPTellTelepules = newCimList(this, "quPTellTelepules");
    quPTellIrszam = newCimList(this, "quPTellIrszam");

    tsTelepules = new QWidget(pageMaster);
    Ui::tsTelepules ui;
    ui.setupUi(tsTelepules);
    pageMaster->addTab(tsTelepules, QStringLiteral("Település"));
    lIrSzam = ui.lIrSzam;
    edIrSzam = ui.edIrSzam;
    lTelepulesNev = ui.lTelepulesNev;
    edTelepulesNev = ui.edTelepulesNev;
    lOrszag = ui.lOrszag;
    lucbOrszag = ui.lucbOrszag;
    lPTellTelepules = ui.lPTellTelepules;
    lucbPTellTelepules = ui.lucbPTellTelepules;
    btnPTellTelepules = ui.btnPTellTelepules;
    lPTellIrszam = ui.lPTellIrszam;
    lucbPTellIrszam = ui.lucbPTellIrszam;
    btnPTellIrszam = ui.btnPTellIrszam;
    plMasterClient->setVisible(true);

    edIrSzam->setDataSource(dsMaster);
    edIrSzam->setDataField(QStringLiteral("IrSzam"));
    edTelepulesNev->setDataSource(dsMaster);
    edTelepulesNev->setDataField(QStringLiteral("TelepulesNev"));
    edTelepulesNev->installEventFilter(this);
    bindCimLookup(lucbOrszag, quOrszag, QStringLiteral("OrszagID"), QStringLiteral("OrszagNev"), dsMaster,
                  QStringLiteral("OrszagID"));
    lucbPTellTelepules->setDataSource(dsMaster);
    lucbPTellTelepules->setDataField(QStringLiteral("PTellKodID"));
    lucbPTellIrszam->setDataSource(dsMaster);
    lucbPTellIrszam->setDataField(QStringLiteral("PTellIrszamKodID"));

    aPTellTelepules = ActionList1->addAction(QStringLiteral("aPTellTelepules"), QStringLiteral("..."));
    aPTellIrszam = ActionList1->addAction(QStringLiteral("aPTellIrszam"), QStringLiteral("..."));
    btnPTellTelepules->setDefaultAction(aPTellTelepules);
    btnPTellIrszam->setDefaultAction(aPTellIrszam);
    ConnectPTELLParositAction(this, aPTellTelepules, [] { return PTellTelepulesTipus; });
    ConnectPTELLParositAction(
        this, aPTellIrszam, [] { return PTellIrszamTipus; }, QStringLiteral("PTellIrszamKodID"));
}

void TfrmTelepules::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    // New and Modify always; Delete only in the window of the main menu.
    SetCanInsert(true);
    SetCanModify(true);
    SetCanDelete(GetFormStyle() == FormStyleMDIChild);
    SetColumnsAutoSort(true);
    // The place-of-birth mode: each name once, no postal code.
    Field *irSzam = quMaster->fieldByName(QStringLiteral("IrSzam"));
    irSzam->setRequired(!m_bSzulHely);
    irSzam->setVisible(!m_bSzulHely);
    lIrSzam->setVisible(!m_bSzulHely);
    edIrSzam->setVisible(!m_bSzulHely);
    quMaster->setParam(QStringLiteral("SzulHely"), m_bSzulHely ? 1 : 0);
    SetMasterSort(m_bSzulHely ? 1 : 2);
    // The pairing with the register's codes in the programs that report to it.
    const bool ptell = PairsWithPTell();
    for (QWidget *w : std::initializer_list<QWidget *>{lPTellTelepules, lucbPTellTelepules, btnPTellTelepules,
                                                       lPTellIrszam, lucbPTellIrszam, btnPTellIrszam})
        w->setVisible(ptell);
    quMaster->fieldByName(QStringLiteral("PTellTelepules"))->setVisible(ptell);
    quMaster->fieldByName(QStringLiteral("PTellIrszam"))->setVisible(ptell);
    openCimList(this, quOrszag, {QStringLiteral("SELECT OrszagID, OrszagNev FROM CimOrszag ORDER BY OrszagNev")});
    lucbOrszag->refreshList();
    if (ptell) {
        FillPTELLCombo(lucbPTellTelepules, quPTellTelepules, PTellTelepulesTipus);
        FillPTELLCombo(lucbPTellIrszam, quPTellIrszam, PTellIrszamTipus);
    }
    RefreshMaster();
}

void TfrmTelepules::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseZimra::SerializeRegIniFile(riName, bRead);
    if (bRead)
        m_nOrszag = riName.readInteger(GetRegSectionName(), OrszagValue, 0);
    else
        riName.writeInteger(GetRegSectionName(), OrszagValue, m_nOrszag);
}

void TfrmTelepules::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
    try {
        const QVariant orszag = CimService(quMaster->database()).existingOrszag(m_nOrszag);
        if (!orszag.isNull())
            quMaster->fieldByName(QStringLiteral("OrszagID"))->setValue(orszag);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmTelepules::quMasterBeforePost(Dataset &DataSet)
{
    if (m_bSzulHely && DataSet.state() == DatasetState::Insert)
        quMaster->fieldByName(QStringLiteral("IrSzam"))->setValue(QStringLiteral("-"));
    TfrmBaseZimra::quMasterBeforePost(DataSet);
    QList<Field *> fields;
    for (const char *name : {"TelepulesNev", "OrszagID", "IrSzam"})
        fields << quMaster->fieldByName(QString::fromLatin1(name));
    if (HasDuplicateValue(QStringLiteral("CimTelepules"), fields, quMaster->fieldByName(QStringLiteral("TelepulesID")),
                          false))
        Abort();
}

void TfrmTelepules::MasterPostInTransaction()
{
    TfrmBaseZimra::MasterPostInTransaction();
    m_nOrszag = quMaster->fieldByName(QStringLiteral("OrszagID"))->asInteger();
    m_bChanged = true;
}

bool TfrmTelepules::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edTelepulesNev && CapitalizeKey(edTelepulesNev, event, false))
        return true;
    return TfrmBaseZimra::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

TfrmTelepules *ShowTelepulesFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmTelepules>(pOwner, nUser, bOneFrm);
}

namespace {

FormPtr<TfrmTelepules> telepulesPicker(QObject *pOwner, int nUser, const QString &szTableID, bool szulHely)
{
    auto *created = new TfrmTelepules(pOwner, nUser, 0, FormStyleModal);
    created->SetTableIDName(szTableID);
    created->SetSzulHely(szulHely);
    created->AfterConstruction();
    return FormPtr<TfrmTelepules>(created);
}

} // namespace

int ShowTelepulesDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value)
{
    bool changed = false;
    return ShowTelepulesDlg(pOwner, nUser, szTableID, Value, changed, false);
}

int ShowTelepulesDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value, bool &Changed,
                     bool mySzulHelyBool)
{
    auto form = telepulesPicker(pOwner, nUser, szTableID, mySzulHelyBool);
    form->SetSelectedFieldValue(Value);
    const int result = form->ShowModal();
    Changed = form->Changed();
    if (result == IDOK)
        Value = form->GetSelectedFieldValue();
    return result;
}

int ShowTelepulesDlg(QObject *pOwner, int nUser, const QString &szTableID, Field *Field)
{
    auto form = telepulesPicker(pOwner, nUser, szTableID, false);
    form->SetSelectedField(Field);
    const int result = form->ShowModal();
    if (result == IDOK && Field) {
        if (Dataset *ds = Field->dataset(); ds && !ds->isEditing())
            ds->edit();
        form->GetSelectedField();
    }
    return result;
}
