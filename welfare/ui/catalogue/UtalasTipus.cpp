/*
 * The transfer types in PugyUtalasTipus are maintained through the generic register window, driven
 * by one description of columns, defaults and checks. The constructor passes that description to
 * the base, then builds the edit area and ties the pairing action to its button. RegisterCreate
 * fills the pairing combo without regard to the running program. A save must first pass the
 * account number check made here; only then do the base's own checks run.
 */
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

// Used by both the pairing action and the combo; with different names the two would work on
// different lists.
const QString KifizetesSzotar = QStringLiteral("KIFIZETES_TIPUSA");
constexpr int JogUtalasTipus = 14004;

} // namespace

const RegisterDescription &TfrmUtalasTipus::Description()
{
    // One static instance serves every window of this type, so it holds only what is the same for
    // them. The origins refer to the list query by its alias U, so a change of alias in that query
    // has to be followed here. PTellParositva is not a stored column: it is worked out as 1 when
    // PTellKodID has a value and 0 when it is null, hence read-only. DBTipus and Aktiv are hidden
    // from the list and get their starting values from newRow.
    static const RegisterDescription s{
        .caption = QStringLiteral("Utalás típusok"),
        .right = JogUtalasTipus,
        .table = QStringLiteral("PugyUtalasTipus"),
        .key = QStringLiteral("PugyUtalasTipusID"),
        .listSql = KodlistaService::UtalasTipusListSql().join(QLatin1Char('\n')),
        .columns = {{.name = "PugyUtalasTipus",
                     .size = 50,
                     .label = QStringLiteral("Utalás típus"),
                     .origin = QStringLiteral("U.PugyUtalasTipus"),
                     .required = true},
                    {.name = "Szamlaszam",
                     .size = 26,
                     .label = QStringLiteral("Számlaszám"),
                     .origin = QStringLiteral("U.Szamlaszam")},
                    {.name = "UtaloNeve",
                     .size = 100,
                     .label = QStringLiteral("Utaló neve"),
                     .origin = QStringLiteral("U.UtaloNeve")},
                    {.name = "OTPAzonosito",
                     .size = 13,
                     .label = QStringLiteral("OTP"),
                     .origin = QStringLiteral("U.OTPAzonosito")},
                    {.name = "ElectraAzonosito",
                     .size = 8,
                     .label = QStringLiteral("Electra"),
                     .origin = QStringLiteral("U.ElectraAzonosito")},
                    {.name = "PTellParositva",
                     .kind = FieldKind::Boolean,
                     .label = QStringLiteral("Ptellel párosítva"),
                     .origin = QStringLiteral("CASE WHEN U.PTellKodID IS NULL THEN 0 ELSE 1 END"),
                     .readOnly = true},
                    {.name = "PugyUtalasTipusID",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("Azonosító"),
                     .origin = QStringLiteral("U.PugyUtalasTipusID"),
                     .visible = false,
                     .autoIncrement = true},
                    {.name = "Aktiv",
                     .kind = FieldKind::Boolean,
                     .label = QStringLiteral("Aktív"),
                     .origin = QStringLiteral("U.Aktiv"),
                     .visible = false},
                    {.name = "DBTipus",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("DBTipus"),
                     .origin = QStringLiteral("U.DBTipus"),
                     .visible = false},
                    {.name = "PTellKodID",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("Ptell utalás típus"),
                     .origin = QStringLiteral("U.PTellKodID"),
                     .visible = false}},
        .deleteSql = QStringLiteral("DELETE FROM PugyUtalasTipus WHERE PugyUtalasTipusID=:PUGYUTALASTIPUSID"),
        .sortColumn = 1,
        .newRow = {{"DBTipus", 0}, {"Aktiv", true}},
        .unique = {QStringLiteral("PugyUtalasTipus")},
        .deleting = RegisterDeleting::WithInsert,
    };
    return s;
}

TfrmUtalasTipus::TfrmUtalasTipus(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    // Created before the edit area is set up, so the dataset is there when RegisterCreate hands it
    // to the combo.
    qPTell = new Dataset(this);
    qPTell->setObjectName(QStringLiteral("qPTell"));

    setupEditArea<Ui::TfrmUtalasTipus>(*this);
    // Brings the data page to the front whichever page the design was saved with.
    pageMaster->setCurrentWidget(TSAdatok);

    // The action and the button exist only once setupEditArea has run, so the wiring follows it.
    ActionList1->addActions({aPTellKod});
    btnPTellKod->setDefaultAction(aPTellKod);
    ConnectPTELLParositAction(this, aPTellKod, [] { return KifizetesSzotar; });
}

void TfrmUtalasTipus::RegisterCreate()
{
    // The combo is bound to the master record through dsMaster and takes its choices from qPTell.
    FillPTELLCombo(cbPTellKod, qPTell, KifizetesSzotar, dsMaster);
}

void TfrmUtalasTipus::quMasterBeforePost(Dataset &DataSet)
{
    // The account first, then the base's checks, then the name.
    if (CHECK_SZLASZ(quMaster->fieldByName(QStringLiteral("Szamlaszam"))->asString(), true) != 0) {
        // The focus is set before Abort(), because Abort() leaves the method and nothing after it
        // would run. The user lands on the account number with the record still unsaved.
        FocusField(quMaster->fieldByName(QStringLiteral("Szamlaszam")));
        Abort();
    }
    // Reached only with an accepted account number. If both the account and the name are wrong,
    // the account is reported first and the name comes up at the next attempt.
    TfrmRegister::quMasterBeforePost(DataSet);
}

// ---------------------------------------------------------------------------

TfrmUtalasTipus *ShowUtalasTipusFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmUtalasTipus>(pOwner, nUser, bOneFrm);
}
