/*
 * Describes the table CimKozterJellege to the generic register window and adds an edit page with a
 * combo and a button for the pairing code. The constructor builds the list, the page and the
 * action; RegisterCreate runs later, sets the rights and fills the combo, so it relies on all
 * three.
 */
#include "common/ui/addresses/KozterJelleg.h"

#include "common/ui/addresses/CimLookups.h"
#include "common/model/addresses/CimService.h"
#include "common/ui/codetables/PTELLParosit.h"
#include "platform/ui/DBControls.h"
#include "ui_KozterJelleg.h"

#include <QToolButton>

const RegisterDescription &TfrmKozterJelleg::Description()
{
    // Built at the first call and then shared by every window of this type. Being static, it
    // exists before the base constructor takes it, when this object's own members do not yet.
    static const RegisterDescription s{
        .caption = QStringLiteral("Közterület jellege"),
        .table = QStringLiteral("CimKozterJellege"),
        .key = QStringLiteral("KozJellegID"),
        .listSql = CimService::kozterJellegListSql().join(QLatin1Char('\n')),
        .columns
        = {{.name = "Megnevezes",
            .size = 30,
            .label = QStringLiteral("Megnevezés"),
            .required = true,
            .width = 200,
            .base = true},
           {.name = "FSZH_ID", .kind = FieldKind::LargeInt, .label = QStringLiteral("FSZH ID"), .base = true},
           {.name = "PTellKozterJelleg",
            .kind = FieldKind::Boolean,
            .label = QStringLiteral("Ptell közter. jelleg"),
            .readOnly = true,
            .computed = true},
           {.name = "KozJellegID",
            .kind = FieldKind::Integer,
            .visible = false,
            .autoIncrement = true,
            .base = true,
            .computed = true},
           {.name = "PTellKodID", .kind = FieldKind::Integer, .visible = false, .base = true, .computed = true}},
        .sortColumn = 1,
        .unique = {QStringLiteral("Megnevezes")},
    };
    return s;
}

TfrmKozterJelleg::TfrmKozterJelleg(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    quPTellKozterJelleg = newCimList(this, "quPTellKozterJelleg");
    // Creates the page's controls and actions, so the lines that use aPTellKozterJelleg and its
    // button must follow it.
    addEditPage(static_cast<Ui::tsKozterJelleg &>(*this), QStringLiteral("Közterület jellege"));
    ActionList1->addActions({aPTellKozterJelleg});
    btnPTellKozterJelleg->setDefaultAction(aPTellKozterJelleg);
    ConnectPTELLParositAction(this, aPTellKozterJelleg, [] { return PTellKozterJellegTipus; });
}

void TfrmKozterJelleg::RegisterCreate()
{
    SetCanInsert(false);
    SetCanModify(true);
    SetCanDelete(false);
    // Filled here without asking PairsWithPTell, unlike the settlement window's combos.
    FillPTELLCombo(lucbPTellKozterJelleg, quPTellKozterJelleg, PTellKozterJellegTipus);
}

int ShowKozterJellegDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value)
{
    return pickFromRegister<TfrmKozterJelleg>(pOwner, nUser, Value, szTableID);
}
