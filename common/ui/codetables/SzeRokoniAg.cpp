/*
 * Puts the list of kinship roles together from a static description (select text, columns,
 * defaults of a new row) that the constructor hands to TfrmRegister. The constructor then sets up
 * the designer's edit area and ties two buttons to the pairing actions, one for PTellKodID and one
 * for PTellKodIDAPD. RegisterCreate decides by user which changes are allowed and fills the two
 * combo boxes from the same two dictionaries the actions use. The functions at the end open the
 * register as a window or as a picker.
 */
#include "common/ui/codetables/SzeRokoniAg.h"

#include "common/model/base/UserIds.h"
#include "common/ui/codetables/PTELLParosit.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "ui_SzeRokoniAg.h"

#include <QTabWidget>
#include <QToolButton>

namespace {

// Each dictionary name is used twice, by a pairing action in the constructor and by a combo box in
// RegisterCreate, so that both work on the same code list. SZEREPKOR goes with PTellKodID and
// APD_ROKONI_KAPCSOLAT with PTellKodIDAPD; swapping them would pair a role with codes of the other
// list.
const QString SzerepkorSzotar = QStringLiteral("SZEREPKOR");
const QString ApdRokoniKapcsolatSzotar = QStringLiteral("APD_ROKONI_KAPCSOLAT");

} // namespace

// These texts are compared with MEGNEVEZES in the list's WHERE clause, so a spelling that differs
// from the stored one drops that role from the list. Their order here does not sort the list,
// since IN just filters. Description puts them between apostrophes without escaping, so a text
// added here must not contain an apostrophe.
const QStringList TfrmSzeRokoniAg::Roles{QStringLiteral("Egyéb"),
                                         QStringLiteral("Gyermek"),
                                         QStringLiteral("Gyermek házastársa/élettársa"),
                                         QStringLiteral("Házastárs/élettárs"),
                                         QStringLiteral("Házastárs/élettárs nagyszülője"),
                                         QStringLiteral("Házastárs/élettárs szülője"),
                                         QStringLiteral("Nagyszülő"),
                                         QStringLiteral("Szülő"),
                                         QStringLiteral("Testvér")};

const RegisterDescription &TfrmSzeRokoniAg::Description()
{
    // The lambda runs once, on the first call; later windows get a reference to the same object.
    // It reads Roles, which is filled during static initialisation, so the first call must not
    // come from the initialisation of a static object in another source file: Roles could still be
    // empty there and the clause would read IN ().
    static const RegisterDescription s = [] {
        QStringList quoted;
        // Gives 'Egyéb', 'Gyermek' and so on; the join in the WHERE line puts the commas between
        // them.
        for (const QString &role : TfrmSzeRokoniAg::Roles)
            quoted << QLatin1Char('\'') + role + QLatin1Char('\'');
        // The two pairing flags are computed: PTellParositva is 1 when PTellKodID holds a key and
        // 0 when it is Null. No table column stands behind them, so they are read only and their
        // .origin repeats the CASE expression; a change to the CASE has to be made in both places.
        // The raw keys are selected as hidden fields as well, because the combo boxes and pairing
        // actions work on them.
        return RegisterDescription{
            .caption = QStringLiteral("Rokoni ág"),
            .table = QStringLiteral("SzeRokoniAg"),
            .listSql = QStringList{QStringLiteral("SELECT R.ID, R.MEGNEVEZES, R.nrszhmegnevezes, R.Sorrend, "
                                                  "R.isInHaztartas, R.isInFamily,"),
                                   QStringLiteral(" CASE WHEN R.PTellKodID IS NULL THEN 0 ELSE 1 END AS "
                                                  "PTellParositva,"),
                                   QStringLiteral(" CASE WHEN R.PTellKodIDAPD IS NULL THEN 0 ELSE 1 END AS "
                                                  "PTellParositvaAPD,"),
                                   QStringLiteral(" R.isInApolasi, R.Kepviselo, R.Csaladfo, R.Hazastars, "
                                                  "R.Elettars, R.Gyermek, R.MainId, R.Ours,"),
                                   QStringLiteral(" R.Aktiv, R.ModulID, R.PTellKodID, R.PTellKodIDAPD"),
                                   QStringLiteral("FROM SzeRokoniAg R"),
                                   QStringLiteral("WHERE R.MEGNEVEZES IN (%1)").arg(quoted.join(QStringLiteral(", ")))}
                           .join(QLatin1Char('\n')),
            .columns
            = {{.name = "MEGNEVEZES",
                .size = 50,
                .label = QStringLiteral("Rokoni ág"),
                .origin = QStringLiteral("R.MEGNEVEZES"),
                .required = true},
               {.name = "nrszhmegnevezes",
                .size = 100,
                .label = QStringLiteral("PTR megnevezés"),
                .origin = QStringLiteral("R.nrszhmegnevezes")},
               {.name = "Sorrend",
                .kind = FieldKind::Integer,
                .label = QStringLiteral("Rendezési sorrend"),
                .origin = QStringLiteral("R.Sorrend")},
               {.name = "isInHaztartas",
                .kind = FieldKind::Boolean,
                .label = QStringLiteral("Háztartáson belül értelmezhető"),
                .origin = QStringLiteral("R.isInHaztartas")},
               {.name = "isInFamily",
                .kind = FieldKind::Boolean,
                .label = QStringLiteral("Családon belül értelmezhető"),
                .origin = QStringLiteral("R.isInFamily")},
               {.name = "PTellParositva",
                .kind = FieldKind::Boolean,
                .label = QStringLiteral("Ptellel párosítva"),
                .origin = QStringLiteral("CASE WHEN R.PTellKodID IS NULL THEN 0 ELSE 1 END"),
                .readOnly = true},
               {.name = "PTellParositvaAPD",
                .kind = FieldKind::Boolean,
                .label = QStringLiteral("Ptellel párosítva"),
                .origin = QStringLiteral("CASE WHEN R.PTellKodIDAPD IS NULL THEN 0 ELSE 1 END"),
                .readOnly = true},
               {.name = "ID", .kind = FieldKind::Integer, .origin = QStringLiteral("R.ID"), .visible = false},
               {.name = "isInApolasi",
                .kind = FieldKind::Boolean,
                .label = QStringLiteral("Ápoló és Ápolt közt értelmezhető"),
                .origin = QStringLiteral("R.isInApolasi"),
                .visible = false},
               {.name = "Kepviselo",
                .kind = FieldKind::Boolean,
                .label = QStringLiteral("Képviselőként értelmezhető"),
                .origin = QStringLiteral("R.Kepviselo"),
                .visible = false},
               {.name = "Csaladfo",
                .kind = FieldKind::Boolean,
                .label = QStringLiteral("Családfőként értlemhető"),
                .origin = QStringLiteral("R.Csaladfo"),
                .visible = false},
               {.name = "Hazastars",
                .kind = FieldKind::Boolean,
                .label = QStringLiteral("Házastársként értelmezhető"),
                .origin = QStringLiteral("R.Hazastars"),
                .visible = false},
               {.name = "Elettars",
                .kind = FieldKind::Boolean,
                .label = QStringLiteral("Élettársként értelmezhető"),
                .origin = QStringLiteral("R.Elettars"),
                .visible = false},
               {.name = "Gyermek",
                .kind = FieldKind::Boolean,
                .label = QStringLiteral("Gyermekként értelmezhető"),
                .origin = QStringLiteral("R.Gyermek"),
                .visible = false},
               {.name = "MainId", .kind = FieldKind::Integer, .origin = QStringLiteral("R.MainId"), .visible = false},
               {.name = "Ours", .kind = FieldKind::Boolean, .origin = QStringLiteral("R.Ours"), .visible = false},
               {.name = "Aktiv",
                .kind = FieldKind::Boolean,
                .label = QStringLiteral("Aktív"),
                .origin = QStringLiteral("R.Aktiv"),
                .visible = false},
               {.name = "ModulID", .kind = FieldKind::Integer, .origin = QStringLiteral("R.ModulID"), .visible = false},
               {.name = "PTellKodID",
                .kind = FieldKind::Integer,
                .label = QStringLiteral("PTELL rokoni ág"),
                .origin = QStringLiteral("R.PTellKodID"),
                .visible = false},
               {.name = "PTellKodIDAPD",
                .kind = FieldKind::Integer,
                .label = QStringLiteral("PTEL Ápoló szem. rokoni ága"),
                .origin = QStringLiteral("R.PTellKodIDAPD"),
                .visible = false}},
            .deleteSql = QStringLiteral("DELETE FROM SzeRokoniAg WHERE ID=:ID"),
            .sortColumn = 1,
            .newRow = {{"Aktiv", true}, {"Ours", false}},
        };
    }();
    return s;
}

TfrmSzeRokoniAg::TfrmSzeRokoniAg(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    // These datasets serve the two combo boxes; RegisterCreate hands them to FillPTELLCombo.
    qPTell = new Dataset(this);
    qPTell->setObjectName(QStringLiteral("qPTell"));
    qPTellAPD = new Dataset(this);
    qPTellAPD->setObjectName(QStringLiteral("qPTellAPD"));

    // Has to run before the lines below: the pairing actions and their buttons come from the
    // designer form and do not exist until it is set up.
    setupEditArea<Ui::TfrmSzeRokoniAg>(*this);

    ActionList1->addActions({aPTellKod, aPTellKodAPD});
    btnPTellKod->setDefaultAction(aPTellKod);
    btnPTellKodAPD->setDefaultAction(aPTellKodAPD);
    // Both actions are connected the same way and differ in the dictionary and in the field that
    // takes the key. The lambdas need no capture, since the dictionary names are constants of this
    // file and outlive the window.
    ConnectPTELLParositAction(
        this, aPTellKod, [] { return SzerepkorSzotar; }, QStringLiteral("PTellKodID"));
    ConnectPTELLParositAction(
        this, aPTellKodAPD, [] { return ApdRokoniKapcsolatSzotar; }, QStringLiteral("PTellKodIDAPD"));
}

void TfrmSzeRokoniAg::RegisterCreate()
{
    // New and Modify for the service user only; no deletion for anybody.
    const bool service = UserID() == ServiceUserID;
    // The description names no right number, so the user's identity alone decides here.
    SetCanInsert(service);
    SetCanModify(service);
    SetCanDelete(false);
    // The first call leaves out the field name and takes the default of FillPTELLCombo; the second
    // has to name PTellKodIDAPD to be bound to the other key.
    FillPTELLCombo(cbPTellKod, qPTell, SzerepkorSzotar, dsMaster);
    FillPTELLCombo(cbPTellKodAPD, qPTellAPD, ApdRokoniKapcsolatSzotar, dsMaster, QStringLiteral("PTellKodIDAPD"));
}

// ---------------------------------------------------------------------------

TfrmSzeRokoniAg *ShowSzeRokoniAgFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmSzeRokoniAg>(pOwner, nUser, bOneFrm);
}

// The picker needs no step of its own against deletion, because RegisterCreate switches it off for
// the whole class.
int ShowSzeRokoniAgDlg(QObject *pOwner, int nUser, QVariant &Value)
{
    return pickFromRegister<TfrmSzeRokoniAg>(pOwner, nUser, Value);
}
