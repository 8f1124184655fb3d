/*
 * Shows the register values of one dictionary type and writes the chosen ID into a code row's
 * pairing field. ConnectPTELLParositAction ties a form's action to the Field overload of
 * ShowPTELLParositDlg, which checks the edit state and calls the QVariant overload, which opens
 * the window. The dictionary type travels along and ends up as the SZOTARTIPUS parameter of the
 * list. FillPTELLCombo uses a parameter of the same name on a separate dataset for the combo.
 */
#include "common/ui/codetables/PTELLParosit.h"

#include "common/model/base/DataModule.h"
#include "common/model/codetables/KodTablaService.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "ui_PTELLParosit.h"

#include <QTabWidget>

const RegisterDescription &TfrmPTELLParosit::Description()
{
    // No table, key or delete statement is given, since nothing is written from this list.
    static const RegisterDescription s{
        .caption = QStringLiteral("Ptell párosítás"),
        .listSql = KodTablaService::ptellParositasSql(),
        .columns = {{.name = "ID", .kind = FieldKind::Integer, .origin = QStringLiteral("P.ID"), .visible = false},
                    {.name = "Ertek",
                     .size = 255,
                     .label = QStringLiteral("Érték"),
                     .origin = QStringLiteral("P.Ertek"),
                     .width = 300},
                    {.name = "SzotarTipus", .size = 100, .origin = QStringLiteral("P.SzotarTipus"), .visible = false}},
        .sortColumn = 1,
        // The register's values are read only here.
        .readOnly = true,
    };
    return s;
}

TfrmPTELLParosit::TfrmPTELLParosit(QObject *AOwner, int nUser, int nType, int nFormStyle, const QString &szSzotarTipus)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    SetSzotarTipus(szSzotarTipus);
    setupEditArea<Ui::TfrmPTELLParosit>(*this);
}

void TfrmPTELLParosit::SetSzotarTipus(const QString &szSzotarTipus)
{
    m_szSzotarTipus = szSzotarTipus;
    quMaster->setParam(QStringLiteral("SZOTARTIPUS"), szSzotarTipus);
}

void TfrmPTELLParosit::RegisterCreate()
{
    // The register's values are read only here.
    SetMasterReadOnly();
    SetCanHideInsert(true);
    SetCanHideModify(true);
    SetCanHideDelete(true);
}

int ShowPTELLParositDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value, QVariant &IDValue)
{
    Q_UNUSED(szTableID);
    // The row key travels in IDValue, while Value is only read, as the dictionary type for the
    // window's constructor.
    return pickFromRegister<TfrmPTELLParosit>(pOwner, nUser, IDValue, QStringLiteral("ID"), 0, Value.toString());
}

void FillPTELLCombo(DBLookupComboBox *combo, Dataset *list, const QString &szSzotarTipus, DataSource *source,
                    const QString &dataField)
{
    // A connection chosen by the caller is kept; only an unnamed one is set, and that before
    // dialect() is asked for the sort expression.
    if (list->connectionName().isEmpty())
        list->setConnectionName(TDataModule1::adbOmniraName);
    const Dialect &d = list->dialect();
    list->setSql(QStringLiteral("SELECT ID, Ertek FROM PTell_Kodtabla WHERE SzotarTipus = :SZOTARTIPUS ORDER BY %1")
                     .arg(d.collateHu(QStringLiteral("Ertek"))));
    list->setParam(QStringLiteral("SZOTARTIPUS"), szSzotarTipus);
    TryShowingError([&] {
        // Closing first lets the same dataset be filled again with another type.
        list->close();
        list->open();
    });
    combo->setListSource(DataSource::of(list));
    combo->setKeyField(QStringLiteral("ID"));
    combo->setListField(QStringLiteral("Ertek"));
    combo->refreshList();
    if (source) {
        combo->setDataSource(source);
        combo->setDataField(dataField);
    }
}

int ShowPTELLParositDlg(QObject *pOwner, int nUser, const QString &szSzotarTipus, Field *field)
{
    Dataset *ds = field ? field->dataset() : nullptr;
    if (!ds || !ds->isEditing())
        return 0;
    // Local copies, since the other overload takes both by reference; the field itself changes
    // only after OK.
    QVariant type = szSzotarTipus;
    QVariant id = field->value();
    const int result = ShowPTELLParositDlg(pOwner, nUser, QStringLiteral("ID"), type, id);
    // Tested again because the edit may have ended while the dialog was open.
    if (result == IDOK && ds->isEditing())
        field->setValue(id);
    return result;
}

void ConnectPTELLParositAction(TfrmBaseZimra *form, QAction *action, std::function<QString()> szotarTipus,
                               const QString &fieldName)
{
    form->ActionList1->setOnUpdate(action, [form](QAction *a) { a->setEnabled(form->quMaster->isEditing()); });
    // The captures are copies because the lambda runs after this call has returned. With form as
    // the context object, the connection ends when the form is destroyed. If the master list has
    // no field called fieldName, the action does nothing.
    QObject::connect(action, &QAction::triggered, form, [form, szotarTipus, fieldName] {
        if (Field *f = form->quMaster->findField(fieldName))
            ShowPTELLParositDlg(form, form->UserID(), szotarTipus(), f);
    });
}
