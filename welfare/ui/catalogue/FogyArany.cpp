/*
 * Modal register of the consumption-unit ratios that guards its delivered row. The description is
 * assembled from one table of field names and labels, so the SELECT and the columns cannot drift
 * apart. RegisterCreate hides the OK action, which leaves a window for upkeep and not for picking.
 * ElsoTetel tests the First flag of the current row: the edit and delete hooks stop on it before
 * the base class acts, and the post hook clears it on each row saved.
 */
#include "welfare/ui/catalogue/FogyArany.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "ui_FogyArany.h"

#include <QTabWidget>

namespace {

// Pairs of a column name in EllFogyArany and its label. A pair added here reaches both the SELECT
// and the column list, so the table must have a column of exactly that name.
const char *const Aranyok[][2] = {
    {"Nagyk1st", "A háztartás első nagykorú tagjának arányszáma"},
    {"Nagyk2nd", "A háztartás második nagykorú tagjának arányszáma"},
    {"NagykMore", "A háztartás minden további nagykorú tagjának arányszáma"},
    {"Kisk1st", "A háztartás első kiskorú tagjának arányszáma"},
    {"Kisk2nd", "A háztartás második kiskorú tagjának arányszáma"},
    {"KiskMore", "A háztartás minden további kiskorú tagjának arányszáma"},
    {"NagykEmelt", "Emelt arányszám nagykorúak esetén"},
    {"KiskEmelt", "Emelt arányszám kiskorúak esetén"},
};

RegisterDescription fogyAranyLeiras()
{
    RegisterDescription s{
        .caption = QStringLiteral("Fogyasztási egység arányszámai"),
        .table = QStringLiteral("EllFogyArany"),
        .columns = {{.name = "ID",
                     .kind = FieldKind::Integer,
                     .origin = QStringLiteral("A.ID"),
                     .visible = false,
                     .autoIncrement = true},
                    {.name = "Ervenyes",
                     .kind = FieldKind::Date,
                     .label = QStringLiteral("Érvényesség"),
                     .origin = QStringLiteral("A.Ervenyes"),
                     .required = true}},
        .autoSort = false,
        .deleting = RegisterDeleting::Never,
    };
    QString columns;
    // The first pass appends ", A.Nagyk1st" to the SELECT and adds a column with the origin
    // "A.Nagyk1st". The leading comma fits because the text is placed right after "A.Ervenyes".
    for (const auto &[name, label] : Aranyok) {
        columns += QStringLiteral(", A.") + QString::fromLatin1(name);
        s.columns << RegisterColumn{.name = name,
                                    .kind = FieldKind::Currency,
                                    .label = QString::fromUtf8(label),
                                    .origin = QStringLiteral("A.") + QString::fromLatin1(name),
                                    .required = true,
                                    .displayFormat = QStringLiteral("0.0000")};
    }
    // Hidden but still selected: ElsoTetel reads this field and quMasterBeforePost writes it.
    s.columns << RegisterColumn{.name = "First",
                                .kind = FieldKind::Boolean,
                                .origin = QStringLiteral("A.First"),
                                .visible = false};
    s.listSql = QStringLiteral("SELECT A.ID, A.Ervenyes") + columns + QStringLiteral(", A.First\nFROM EllFogyArany A");
    return s;
}

} // namespace

const RegisterDescription &TFrmFogyArany::Description()
{
    static const RegisterDescription s = fogyAranyLeiras();
    return s;
}

TFrmFogyArany::TFrmFogyArany(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    addEditPage(static_cast<Ui::TFrmFogyArany &>(*this), QStringLiteral("Arányszámok"));
}

QString TFrmFogyArany::TetelNemModosithato()
{
    return QStringLiteral("Ez a tétel nem módosítható, vegyen fel új tételt az új gomb lenyomásával!");
}

void TFrmFogyArany::RegisterCreate()
{
    setFixedSize(920, 450);
    plMasterTop->setVisible(false);
    actOK->setVisible(false);
    actOK->setEnabled(false);
    actMegsem->setText(QStringLiteral("Bezárás"));
    // The delivered row first, then the newest.
    SetMasterSort(0);
    // First DESC keeps the flagged row on top even if its date is the oldest; among the others a
    // row valid from 2024 stands before one from 2023.
    OrderString = QStringLiteral(" ORDER BY A.First DESC, A.Ervenyes DESC");
}

bool TFrmFogyArany::ElsoTetel() const
{
    Field *first = quMaster->fieldByName(QStringLiteral("First"));
    // A missing field or a NULL counts as an ordinary row.
    return first && !first->isNull() && first->asBoolean();
}

void TFrmFogyArany::ListBeforeEdit(ListPane &pane)
{
    // The test stands before the base call, and Abort() has to leave the method, or the base
    // handler would go on to edit the delivered row.
    if (&pane == m_master && ElsoTetel()) {
        ShowWarningMessage(TetelNemModosithato());
        Abort();
    }
    TfrmRegister::ListBeforeEdit(pane);
}

void TFrmFogyArany::quMasterBeforePost(Dataset &DataSet)
{
    TfrmRegister::quMasterBeforePost(DataSet);
    // Clearing the flag on every save keeps a row entered here from gaining the protection and the
    // top place of the delivered one.
    quMaster->fieldByName(QStringLiteral("First"))->setValue(false);
}

void TFrmFogyArany::quMasterBeforeDelete(Dataset &DataSet)
{
    // A second barrier beside RegisterDeleting::Never in the description, for a delete that
    // reaches the dataset in another way.
    if (ElsoTetel()) {
        ShowWarningMessage(TetelNemModosithato());
        Abort();
    }
    TfrmRegister::quMasterBeforeDelete(DataSet);
}

int ShowFogyAranyDlg(QObject *pOwner, int nUser)
{
    FormPtr<TFrmFogyArany> form(new TFrmFogyArany(pOwner, nUser, 0, FormStyleModal));
    form->AfterConstruction();
    return form->ShowModal();
}
