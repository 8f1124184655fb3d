#include "common/ui/codetables/PTELLParosit.h"

#include "common/model/base/DataModule.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "ui_PTELLParosit.h"

#include <QTabWidget>

TfrmPTELLParosit::TfrmPTELLParosit(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setWindowTitle(QStringLiteral("Ptell párosítás"));
    quMaster->setSql(QStringList{QStringLiteral("SELECT P.ID, P.Ertek, P.SzotarTipus"),
                                 QStringLiteral("FROM PTell_Kodtabla P"),
                                 QStringLiteral("WHERE P.SzotarTipus = :SZOTARTIPUS")});
    quMaster->addField(QStringLiteral("ID"), FieldKind::Integer).setOrigin(QStringLiteral("P.ID")).setVisible(false);
    quMaster->addField(QStringLiteral("Ertek"), FieldKind::String, 255)
        .setDisplayLabel(QStringLiteral("Érték"))
        .setOrigin(QStringLiteral("P.Ertek"));
    quMaster->addField(QStringLiteral("SzotarTipus"), FieldKind::String, 100)
        .setOrigin(QStringLiteral("P.SzotarTipus"))
        .setVisible(false);
    SetMasterColumnWidth(QStringLiteral("Ertek"), 300);
    quMaster->setParam(QStringLiteral("SZOTARTIPUS"), QString());

    Ui::TfrmPTELLParosit ui;
    ui.setupUi(pageMaster);
    TSAdat = ui.TSAdat;
    edErtek = ui.edErtek;
    edErtek->setDataSource(dsMaster);
    edErtek->setDataField(QStringLiteral("Ertek"));
}

void TfrmPTELLParosit::SetSzotarTipus(const QString &szSzotarTipus)
{
    m_szSzotarTipus = szSzotarTipus;
    quMaster->setParam(QStringLiteral("SZOTARTIPUS"), szSzotarTipus);
}

void TfrmPTELLParosit::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    // The register's values are read only here.
    SetCanInsert(false);
    SetCanModify(false);
    SetCanDelete(false);
    SetCanHideInsert(true);
    SetCanHideModify(true);
    SetCanHideDelete(true);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    RefreshMaster();
}

int ShowPTELLParositDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value, QVariant &IDValue)
{
    Q_UNUSED(szTableID);
    auto *created = new TfrmPTELLParosit(pOwner, nUser, 0, FormStyleModal);
    created->SetTableIDName(QStringLiteral("ID"));
    created->SetSzotarTipus(Value.toString());
    created->AfterConstruction();
    FormPtr<TfrmPTELLParosit> form(created);
    form->SetSelectedFieldValue(IDValue);
    const int result = form->ShowModal();
    if (result == IDOK)
        IDValue = form->GetSelectedFieldValue();
    return result;
}

void FillPTELLCombo(DBLookupComboBox *combo, Dataset *list, const QString &szSzotarTipus)
{
    if (list->connectionName().isEmpty())
        list->setConnectionName(TDataModule1::adbOmniraName);
    const Dialect &d = list->dialect();
    list->setSql(QStringLiteral("SELECT ID, Ertek FROM PTell_Kodtabla WHERE SzotarTipus = :SZOTARTIPUS ORDER BY %1")
                     .arg(d.collateHu(QStringLiteral("Ertek"))));
    list->setParam(QStringLiteral("SZOTARTIPUS"), szSzotarTipus);
    try {
        list->close();
        list->open();
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
    }
    combo->setListSource(DataSource::of(list));
    combo->setKeyField(QStringLiteral("ID"));
    combo->setListField(QStringLiteral("Ertek"));
    combo->refreshList();
}

int ShowPTELLParositDlg(QObject *pOwner, int nUser, const QString &szSzotarTipus, Field *field)
{
    Dataset *ds = field ? field->dataset() : nullptr;
    if (!ds || !ds->isEditing())
        return 0;
    QVariant type = szSzotarTipus;
    QVariant id = field->value();
    const int result = ShowPTELLParositDlg(pOwner, nUser, QStringLiteral("ID"), type, id);
    if (result == IDOK && ds->isEditing())
        field->setValue(id);
    return result;
}

void ConnectPTELLParositAction(TfrmBaseZimra *form, QAction *action, std::function<QString()> szotarTipus,
                               const QString &fieldName)
{
    form->ActionList1->setOnUpdate(action, [form](QAction *a) { a->setEnabled(form->quMaster->isEditing()); });
    QObject::connect(action, &QAction::triggered, form, [form, szotarTipus, fieldName] {
        if (Field *f = form->quMaster->findField(fieldName))
            ShowPTELLParositDlg(form, form->UserID(), szotarTipus(), f);
    });
}
