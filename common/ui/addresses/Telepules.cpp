/*
 * Edits the settlements of CimTelepules in a register window and offers the same window as a modal
 * picker. Two things shape it: the place-of-birth mode, which hides the postal code, and whether
 * the program pairs settlements with the register's codes. The constructor builds controls and
 * bindings, then RegisterCreate adapts them to the mode, which therefore has to be set in between.
 * The country of the last posted row is kept in m_nOrszag, offered for the next new row and stored
 * in the settings.
 */
#include "common/ui/addresses/Telepules.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/ui/addresses/CimLookups.h"
#include "common/model/addresses/CimService.h"
#include "common/ui/codetables/PTELLParosit.h"
#include "common/ui/lists/ListWindowSupport.h"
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

const RegisterDescription &TfrmTelepules::Description()
{
    // The columns without an origin neither filter nor sort, as the list gives them.
    const auto rejtett = [](const char *name, FieldKind kind, const char *label = "", bool required = false) {
        // The label arrives as a plain char pointer, so fromUtf8 is needed to keep accents such as
        // those in "Országnév". OrszagID is the one hidden column passed as required: a row needs
        // a country though the grid shows just its name.
        return RegisterColumn{.name = name,
                              .kind = kind,
                              .label = QString::fromUtf8(label),
                              .visible = false,
                              .required = required,
                              .computed = true};
    };
    static const RegisterDescription s{
        .caption = QStringLiteral("Település karbantartás"),
        .right = 11,
        .table = QStringLiteral("CimTelepules"),
        .key = QStringLiteral("TelepulesID"),
        .listSql = CimService::telepulesListSql().join(QLatin1Char('\n')),
        .columns = {{.name = "IrSzam",
                     .size = 10,
                     .label = QStringLiteral("Irányítószám"),
                     .origin = QStringLiteral("T.IrSzam"),
                     .required = true},
                    {.name = "TelepulesNev",
                     .size = 50,
                     .label = QStringLiteral("Településnév"),
                     .origin = QStringLiteral("T.TelepulesNev"),
                     .required = true,
                     .width = 200},
                    {.name = "PTellTelepules",
                     .kind = FieldKind::Boolean,
                     .label = QStringLiteral("Ptell település"),
                     .readOnly = true,
                     .computed = true},
                    {.name = "PTellIrszam",
                     .kind = FieldKind::Boolean,
                     .label = QStringLiteral("Ptell ir.szám"),
                     .readOnly = true,
                     .computed = true},
                    {.name = "OrszagNev",
                     .size = 50,
                     .label = QStringLiteral("Országnév"),
                     .origin = QStringLiteral("O.OrszagNev"),
                     .visible = false,
                     .readOnly = true},
                    rejtett("TelepulesID", FieldKind::Integer),
                    rejtett("OrszagID", FieldKind::Integer, "Országnév", true),
                    rejtett("FSZH_ID", FieldKind::LargeInt),
                    rejtett("FSZH_TELEPULESID", FieldKind::LargeInt),
                    rejtett("PTellKodID", FieldKind::Integer),
                    rejtett("PTellIrszamKodID", FieldKind::Integer),
                    rejtett("Aktiv", FieldKind::Boolean)},
        .deleteSql = QStringLiteral("DELETE FROM CimTelepules WHERE TelepulesID=:TELEPULESID"),
        .newRow = {{"Aktiv", true}},
        .unique = {QStringLiteral("TelepulesNev"), QStringLiteral("OrszagID"), QStringLiteral("IrSzam")},
    };
    return s;
}

TfrmTelepules::TfrmTelepules(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    quOrszag = newCimList(this, "quOrszag");
    quPTellTelepules = newCimList(this, "quPTellTelepules");
    quPTellIrszam = newCimList(this, "quPTellIrszam");

    // The page widget has to exist before setupUi fills it, and setupUi creates the edits, combos
    // and actions used below.
    tsTelepules = new QWidget(pageMaster);
    Ui::tsTelepules::setupUi(tsTelepules);
    addPage(tsTelepules, QStringLiteral("Település"));

    edTelepulesNev->installEventFilter(this);
    // Only the binding is made here; the country list gets its SQL and rows in RegisterCreate.
    bindCimLookup(lucbOrszag, quOrszag, QStringLiteral("OrszagID"), QStringLiteral("OrszagNev"), dsMaster,
                  QStringLiteral("OrszagID"));

    ActionList1->addActions({aPTellTelepules, aPTellIrszam});
    btnPTellTelepules->setDefaultAction(aPTellTelepules);
    btnPTellIrszam->setDefaultAction(aPTellIrszam);
    ConnectPTELLParositAction(this, aPTellTelepules, [] { return PTellTelepulesTipus; });
    // The postal code has its own code column, so it is named here; otherwise both buttons would
    // work with the same default column.
    ConnectPTELLParositAction(
        this, aPTellIrszam, [] { return PTellIrszamTipus; }, QStringLiteral("PTellIrszamKodID"));
}

void TfrmTelepules::RegisterCreate()
{
    // New and Modify always; Delete only in the window of the main menu.
    SetCanInsert(true);
    SetCanModify(true);
    // The pickers below are created with FormStyleModal and so cannot delete.
    SetCanDelete(GetFormStyle() == FormStyleMDIChild);
    // The place-of-birth mode: each name once, no postal code.
    Field *irSzam = quMaster->fieldByName(QStringLiteral("IrSzam"));
    // The requirement is dropped together with the edit box, since a user could not fill in a
    // hidden field. quMasterBeforePost supplies the value for new rows instead.
    irSzam->setRequired(!m_bSzulHely);
    irSzam->setVisible(!m_bSzulHely);
    lIrSzam->setVisible(!m_bSzulHely);
    edIrSzam->setVisible(!m_bSzulHely);
    // The list's SQL takes the mode as a parameter: 1 for places of birth, 0 for the full list.
    quMaster->setParam(QStringLiteral("SzulHely"), m_bSzulHely ? 1 : 0);
    SetMasterSort(m_bSzulHely ? 1 : 2);
    // The pairing with the register's codes in the programs that report to it.
    const bool ptell = PairsWithPTell();
    // One flag governs labels, combos, buttons and the two grid columns, so that none of them
    // remains alone.
    for (QWidget *w : std::initializer_list<QWidget *>{lPTellTelepules, lucbPTellTelepules, btnPTellTelepules,
                                                       lPTellIrszam, lucbPTellIrszam, btnPTellIrszam})
        w->setVisible(ptell);
    quMaster->fieldByName(QStringLiteral("PTellTelepules"))->setVisible(ptell);
    quMaster->fieldByName(QStringLiteral("PTellIrszam"))->setVisible(ptell);
    openCimList(this, quOrszag, {QStringLiteral("SELECT OrszagID, OrszagNev FROM CimOrszag ORDER BY OrszagNev")});
    // The combo was bound while the list was still closed, so it has to take over the rows now.
    lucbOrszag->refreshList();
    // Where the combos are hidden, their lists are not queried at all.
    if (ptell) {
        FillPTELLCombo(lucbPTellTelepules, quPTellTelepules, PTellTelepulesTipus);
        FillPTELLCombo(lucbPTellIrszam, quPTellIrszam, PTellIrszamTipus);
    }
}

void TfrmTelepules::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmRegister::SerializeRegIniFile(riName, bRead);
    // With nothing stored yet the country is 0, which quMasterNewRecord then looks up like any
    // other ID.
    if (bRead)
        m_nOrszag = riName.readInteger(GetRegSectionName(), OrszagValue, 0);
    else
        riName.writeInteger(GetRegSectionName(), OrszagValue, m_nOrszag);
}

void TfrmTelepules::quMasterNewRecord(Dataset &DataSet)
{
    TfrmRegister::quMasterNewRecord(DataSet);
    TryDatabase([&] {
        // The remembered ID comes from the settings and may no longer match a country, so it is
        // looked up before use. A null answer leaves the field as the base class set it, and the
        // user has to choose.
        const QVariant orszag = CimService(quMaster->database()).existingOrszag(m_nOrszag);
        if (!orszag.isNull())
            quMaster->fieldByName(QStringLiteral("OrszagID"))->setValue(orszag);
    });
}

void TfrmTelepules::quMasterBeforePost(Dataset &DataSet)
{
    // Set before the base handler, so that it already sees the final value; IrSzam is part of the
    // unique key. A new place of birth is thus stored as name, country and "-". Changing an
    // existing row keeps its real postal code.
    if (m_bSzulHely && DataSet.state() == DatasetState::Insert)
        quMaster->fieldByName(QStringLiteral("IrSzam"))->setValue(QStringLiteral("-"));
    TfrmRegister::quMasterBeforePost(DataSet);
}

void TfrmTelepules::MasterPostInTransaction()
{
    TfrmRegister::MasterPostInTransaction();
    // Runs after the base class's part, so an exception there leaves both the remembered country
    // and the changed flag as they were.
    m_nOrszag = quMaster->fieldByName(QStringLiteral("OrszagID"))->asInteger();
    m_bChanged = true;
}

bool TfrmTelepules::eventFilter(QObject *watched, QEvent *event)
{
    // True stops the original key, because CapitalizeKey has already sent the capital in its
    // place. The false argument asks for a capital at the first letter, not at each word.
    if (watched == edTelepulesNev && CapitalizeKey(edTelepulesNev, event, false))
        return true;
    return TfrmRegister::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

TfrmTelepules *ShowTelepulesFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmTelepules>(pOwner, nUser, bOneFrm);
}

namespace {

// Creates a picker that is ready to show; the returned FormPtr owns the window. The column name
// and the mode are set before AfterConstruction, because RegisterCreate reads the mode to set up
// fields and controls.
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
    // This overload serves callers that need no news of edits: the flag is dropped and the full
    // list is shown.
    bool changed = false;
    return ShowTelepulesDlg(pOwner, nUser, szTableID, Value, changed, false);
}

int ShowTelepulesDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value, bool &Changed,
                     bool mySzulHelyBool)
{
    auto form = telepulesPicker(pOwner, nUser, szTableID, mySzulHelyBool);
    form->SetSelectedFieldValue(Value);
    const int result = form->ShowModal();
    // Reported whatever the result. If the user posts a new settlement and then cancels, Changed
    // is true while Value keeps what the caller passed, so the caller can still reload its own
    // list.
    Changed = form->Changed();
    if (result == IDOK)
        Value = form->GetSelectedFieldValue();
    return result;
}

int ShowTelepulesDlg(QObject *pOwner, int nUser, const QString &szTableID, Field *Field)
{
    // The choice goes through the caller's Field here, and edits made in the window are not
    // reported back.
    auto form = telepulesPicker(pOwner, nUser, szTableID, false);
    return MezoValasztas(*form, Field);
}
