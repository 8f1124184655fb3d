#include "common/ui/codetables/PenzNem.h"

#include "platform/ui/DBControls.h"
#include "ui_PenzNem.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QTabWidget>

namespace {

// The picker of the currencies in the tool dialog's frame.
TfrmPenzNem *createPenzNemPicker(QObject *pOwner, int nUser, const QString &keyField, const QVariant &value)
{
    auto *form = CreateExModal<TfrmPenzNem>(pOwner, nUser, keyField, value);
    form->SetBorderStyle(bsSizeToolWin);
    return form;
}

} // namespace

TfrmPenzNem::TfrmPenzNem(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setWindowTitle(QStringLiteral("Pénznem"));
    SetTag(5002);
    setProperty("HelpContext", 5002);
    quMaster->setSql(QStringList{QStringLiteral("SELECT P.PenzNemID, P.PenzNemNev, P.RovidNev, P.Precizio, P.Aktiv"),
                                 QStringLiteral("FROM Penznem P"), QStringLiteral("WHERE P.Aktiv=:A")});
    quMaster->setUpdateTable(QStringLiteral("Penznem"), {QStringLiteral("PenzNemID")});
    quMaster->addField(QStringLiteral("PenzNemNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Pénznem"))
        .setRequired(true)
        .setOrigin(QStringLiteral("P.PenzNemNev"));
    quMaster->addField(QStringLiteral("RovidNev"), FieldKind::String, 6)
        .setDisplayLabel(QStringLiteral("Rövid név"))
        .setRequired(true)
        .setOrigin(QStringLiteral("P.RovidNev"));
    quMaster->addField(QStringLiteral("Precizio"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Tizedesjegyek száma"))
        .setOrigin(QStringLiteral("P.Precizio"));
    quMaster->addField(QStringLiteral("Aktiv"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Aktív"))
        .setOrigin(QStringLiteral("P.Aktiv"));
    quMaster->addField(QStringLiteral("PenzNemID"), FieldKind::Integer)
        .setOrigin(QStringLiteral("P.PenzNemID"))
        .setVisible(false);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM Penznem WHERE PenzNemID=:PENZNEMID"));

    Ui::TfrmPenzNem ui;
    ui.setupUi(pageMaster);
    TSAdatok = ui.TSAdatok;
    edPenzNemNev = ui.edPenzNemNev;
    edRovidNev = ui.edRovidNev;
    edPrecizio = ui.edPrecizio;
    cbAktiv = ui.cbAktiv;
    const auto bind = [this](auto *control, const char *field) {
        control->setDataSource(dsMaster);
        control->setDataField(QString::fromLatin1(field));
    };
    bind(edPenzNemNev, "PenzNemNev");
    bind(edRovidNev, "RovidNev");
    bind(edPrecizio, "Precizio");
    bind(cbAktiv, "Aktiv");
    // At most three digits are typed.
    edPrecizio->setMaxLength(3);
    edPrecizio->setValidator(new QIntValidator(0, 999, edPrecizio));

    // "Listázás" above the list.
    auto *listazas = new QWidget(plMasterTop);
    listazas->setObjectName(QStringLiteral("plListazas"));
    auto *row = new QHBoxLayout(listazas);
    row->setContentsMargins(0, 0, 0, 0);
    lbListazas = new QLabel(QStringLiteral("Listázás"), listazas);
    lbListazas->setObjectName(QStringLiteral("lbListazas"));
    cbListazas = new QComboBox(listazas);
    cbListazas->setObjectName(QStringLiteral("cbListazas"));
    cbListazas->addItems({QStringLiteral("Aktív"), QStringLiteral("Inaktív")});
    lbListazas->setBuddy(cbListazas);
    row->addWidget(lbListazas);
    row->addWidget(cbListazas);
    row->addStretch();
    if (auto *box = qobject_cast<QBoxLayout *>(plMasterTop->layout()))
        box->insertWidget(0, listazas);
    plMasterClient->setVisible(true);
    connect(cbListazas, &QComboBox::currentIndexChanged, this, [this] { listazasChange(); });
}

void TfrmPenzNem::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetCanDelete(CanInsert());
    SetColumnsAutoSort(true);
    quMaster->setParam(QStringLiteral("A"), cbListazas->currentIndex() == 0 ? 1 : 0);
    RefreshMaster();
}

void TfrmPenzNem::listazasChange()
{
    if (!IsCreated() || quMaster->isEditing())
        return;
    quMaster->setParam(QStringLiteral("A"), cbListazas->currentIndex() == 0 ? 1 : 0);
    RefreshMaster();
}

void TfrmPenzNem::quMasterStateChange(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterStateChange(DataSet);
    // The list is not switched under a record being edited.
    cbListazas->setEnabled(!quMaster->isEditing());
}

void TfrmPenzNem::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
}

void TfrmPenzNem::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterBeforePost(DataSet);
    if (HasDuplicateValue(
            QStringLiteral("Penznem"),
            {quMaster->fieldByName(QStringLiteral("PenzNemNev")), quMaster->fieldByName(QStringLiteral("RovidNev"))},
            quMaster->fieldByName(QStringLiteral("PenzNemID")), false))
        Abort();
}

// ---------------------------------------------------------------------------

int ShowPenzNemDlg(QObject *pOwner, int nUser, QVariant &Value)
{
    FormPtr<TfrmPenzNem> form(createPenzNemPicker(pOwner, nUser, QStringLiteral("PenznemID"), Value));
    const int result = form->ShowModal();
    if (result == IDOK)
        Value = form->GetSelectedFieldValue();
    return result;
}

TfrmPenzNem *ShowPenzNemFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    if (bOneFrm) {
        if (auto *open = FindMDIChild<TfrmPenzNem>()) {
            open->BringToFront();
            return open;
        }
    }
    auto *form = CreateForm<TfrmPenzNem>(pOwner, nUser, 0, FormStyleMDIChild);
    form->Show();
    return form;
}

int ShowPenzNemRovidNevDlg(QObject *pOwner, int nUser, QVariant &Value)
{
    FormPtr<TfrmPenzNem> form(createPenzNemPicker(pOwner, nUser, QStringLiteral("RovidNev"), Value));
    const int result = form->ShowModal();
    if (result == IDOK)
        Value = form->GetSelectedFieldValue();
    return result;
}

int ShowPenzNemDlg(QObject *pOwner, int nUser, Field *fdKeyField)
{
    if (fdKeyField) {
        if (Dataset *ds = fdKeyField->dataset(); ds && !ds->isEditing())
            ds->edit();
    }
    FormPtr<TfrmPenzNem> form(createPenzNemPicker(pOwner, nUser, QStringLiteral("PenznemID"), QVariant()));
    form->SetSelectedField(fdKeyField);
    const int result = form->ShowModal();
    if (result == IDOK && fdKeyField)
        form->GetSelectedField();
    return result;
}
