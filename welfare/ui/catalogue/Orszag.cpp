/*
 * A column and SQL description of the CimOrszag table drives the generic register window, and the
 * class adds the pairing with the national register and a duplicate check. Description() goes to
 * the base constructor, which sets up quMaster; the constructor then builds the edit area and
 * wires the pairing action. One predicate on the running program decides both whether the pairing
 * controls show and whether RegisterCreate fills their combo. On saving, the base's checks run
 * before the comparison of name and code.
 */
#include "welfare/ui/catalogue/Orszag.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/ui/codetables/PTELLParosit.h"
#include "welfare/model/catalogue/KodlistaService.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "ui_Orszag.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The pairing action and the combo both get this dictionary name, so they work on the same list of
// codes.
const QString OrszagSzotar = QStringLiteral("ORSZAG");
constexpr int JogOrszag = 10;

// The one switch for pairing: the list column, the label, the combo, the button and the filling of
// the combo all depend on it, so they appear or stay away together.
bool orszagParosithato()
{
    return programIdentity().ServesWelfareClients();
}

} // namespace

const RegisterDescription &TfrmOrszag::Description()
{
    // Built on the first call and shared by later windows, so nothing that depends on the running
    // program is decided here. That is why PTellParositva is visible in the description and the
    // constructor sets its visibility on the field.
    static const RegisterDescription s{
        .caption = QStringLiteral("Országfelvitel"),
        .right = JogOrszag,
        .table = QStringLiteral("CimOrszag"),
        .key = QStringLiteral("OrszagID"),
        .listSql = KodlistaService::OrszagListSql().join(QLatin1Char('\n')),
        .columns = {{.name = "OrszagNev",
                     .size = 50,
                     .label = QStringLiteral("Országnév"),
                     .origin = QStringLiteral("QEURY.OrszagNev"),
                     .required = true},
                    {.name = "OrszagKod",
                     .size = 3,
                     .label = QStringLiteral("Országkód"),
                     .origin = QStringLiteral("QEURY.OrszagKod")},
                    // Shown where countries are paired with the national register's.
                    {.name = "PTellParositva",
                     .kind = FieldKind::Boolean,
                     .label = QStringLiteral("PTELLEL párosítva"),
                     .origin = QStringLiteral("QEURY.PTellParositva"),
                     .readOnly = true},
                    {.name = "OrszagID",
                     .kind = FieldKind::Integer,
                     .origin = QStringLiteral("QEURY.OrszagID"),
                     .visible = false,
                     .autoIncrement = true},
                    {.name = "Aktiv",
                     .kind = FieldKind::Boolean,
                     .label = QStringLiteral("Aktív"),
                     .origin = QStringLiteral("QEURY.Aktiv"),
                     .visible = false},
                    {.name = "PTellKodID",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("Ptell Ország"),
                     .origin = QStringLiteral("QEURY.PTellKodID"),
                     .visible = false}},
        .deleteSql = QStringLiteral("DELETE FROM CimOrszag WHERE OrszagID=:ORSZAGID"),
        .sortColumn = 1,
        .newRow = {{"Aktiv", true}},
        .deleting = RegisterDeleting::WithInsert,
    };
    return s;
}

TfrmOrszag::TfrmOrszag(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    quMaster->fieldByName(QStringLiteral("PTellParositva"))->setVisible(orszagParosithato());
    qPTell = new Dataset(this);
    qPTell->setObjectName(QStringLiteral("qPTell"));

    setupEditArea<Ui::TfrmOrszag>(*this);

    // The action, button and combo come from the edit area, so this part has to stay after
    // setupEditArea.
    ActionList1->addActions({aPTellKod});
    btnPTellKod->setDefaultAction(aPTellKod);
    ConnectPTELLParositAction(this, aPTellKod, [] { return OrszagSzotar; });
    const bool parosit = orszagParosithato();
    lPTellKod->setVisible(parosit);
    cbPTellKod->setVisible(parosit);
    btnPTellKod->setVisible(parosit);
}

void TfrmOrszag::RegisterCreate()
{
    // Where pairing is hidden the combo is not filled, which spares the query behind it.
    if (orszagParosithato())
        FillPTELLCombo(cbPTellKod, qPTell, OrszagSzotar, dsMaster);
}

void TfrmOrszag::quMasterBeforePost(Dataset &DataSet)
{
    // The base's checks come first. The description names no unique columns for this table, so the
    // name and code are compared in the lines that follow.
    TfrmRegister::quMasterBeforePost(DataSet);
    // Another country of the same name, or of the same code: either one refuses.
    QList<Field *> egyezo{quMaster->fieldByName(QStringLiteral("OrszagNev"))};
    Field *kod = quMaster->fieldByName(QStringLiteral("OrszagKod"));
    // An empty code is left out of the comparison, so several countries may have no code. A second
    // country with the code "HU" is refused, while two with a blank code pass as long as their
    // names differ.
    if (!kod->isNull() && !kod->asString().isEmpty())
        egyezo << kod;
    if (HasDuplicateValue(QStringLiteral("CimOrszag"), egyezo, quMaster->fieldByName(QStringLiteral("OrszagID")), true))
        Abort();
}

// ---------------------------------------------------------------------------

TfrmOrszag *ShowOrszagFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmOrszag>(pOwner, nUser, bOneFrm);
}
