#include "welfare/ui/catalogue/KKFelhCel.h"

#include "welfare/ui/catalogue/KKJovSavok.h"
#include "platform/ui/DBControls.h"
#include "ui_KKFelhCel.h"

#include <QPushButton>
#include <QTabWidget>

TFrmKKFelhCel::TFrmKKFelhCel(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("FrmKKFelhCel"));
    setWindowTitle(QStringLiteral("Felhasználási célok"));
    quMaster->setSql(QStringLiteral("SELECT C.ID, C.Nev, C.MaxOsszeg, C.HonapSzamMod, C.Ours FROM EllKKFelhCel C"));
    quMaster->setUpdateTable(QStringLiteral("EllKKFelhCel"), {QStringLiteral("ID")});
    quMaster->addField(QStringLiteral("Nev"), FieldKind::String, 100)
        .setDisplayLabel(QStringLiteral("Felhasználási cél"))
        .setRequired(true)
        .setOrigin(QStringLiteral("C.Nev"));
    quMaster->addField(QStringLiteral("ID"), FieldKind::Integer).setAutoIncrement(true).setVisible(false);
    quMaster->addField(QStringLiteral("MaxOsszeg"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Maximálisan adható (Ft)"))
        .setDisplayFormat(QStringLiteral("### ### ##0"))
        .setVisible(false);
    quMaster->addField(QStringLiteral("HonapSzamMod"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Futamidő hónap számolás"))
        .setVisible(false);
    quMaster->addField(QStringLiteral("Ours"), FieldKind::Boolean).setVisible(false);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM EllKKFelhCel WHERE ID=:ID"));

    Ui::TFrmKKFelhCel ui;
    ui.setupUi(pageMaster);
    TSAdatok = ui.TSAdatok;
    edNev = ui.edNev;
    edMaxOsszeg = ui.edMaxOsszeg;
    cbHonapSzamMod = ui.cbHonapSzamMod;
    btnJovSavok = ui.btnJovSavok;
    edNev->setDataSource(dsMaster);
    edNev->setDataField(QStringLiteral("Nev"));
    edMaxOsszeg->setDataSource(dsMaster);
    edMaxOsszeg->setDataField(QStringLiteral("MaxOsszeg"));
    cbHonapSzamMod->addItem(QStringLiteral("Egy főre jutó jövedelem alapján"), 0);
    cbHonapSzamMod->addItem(QStringLiteral("A kamatmentes kölcsön összege alapján"), 1);
    cbHonapSzamMod->setDataSource(dsMaster);
    cbHonapSzamMod->setDataField(QStringLiteral("HonapSzamMod"));
    connect(btnJovSavok, &QPushButton::clicked, this, [this] { JovSavokExecute(); });
    plMasterClient->setVisible(true);
}

void TFrmKKFelhCel::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetCanDelete(true);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    RefreshMaster();
}

bool TFrmKKFelhCel::kkKozponti() const
{
    return quMaster->isActive() && !quMaster->isEmpty() && quMaster->fieldByName(QStringLiteral("Ours"))->asBoolean();
}

void TFrmKKFelhCel::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("Ours"))->setAsBoolean(false);
}

void TFrmKKFelhCel::quMasterBeforeDelete(Dataset &DataSet)
{
    if (kkKozponti()) {
        ShowWarningMessage(QStringLiteral("Ez a tétel nem törölhető, központi adat."));
        Abort();
    }
    TfrmBaseZimra::quMasterBeforeDelete(DataSet);
}

void TFrmKKFelhCel::quMasterStateChange(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterStateChange(DataSet);
    // A central row's name stays as delivered.
    edNev->setReadOnly(quMaster->state() == DatasetState::Edit && kkKozponti());
}

void TFrmKKFelhCel::JovSavokExecute()
{
    if (!quMaster->isActive() || quMaster->isEmpty() || quMaster->isEditing())
        return;
    ShowKKJovSavokDlg(this, quMaster->fieldByName(QStringLiteral("ID"))->asInteger(), UserID());
}

// ---------------------------------------------------------------------------

TFrmKKFelhCel *ShowKKFelhCelFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TFrmKKFelhCel>(pOwner, nUser, bOneFrm);
}

int ShowKKFelhCelDlg(QObject *pOwner, int nUser, QVariant &Value)
{
    FormPtr<TFrmKKFelhCel> form(new TFrmKKFelhCel(pOwner, nUser, 0, FormStyleModal));
    form->SetTableIDName(QStringLiteral("ID"));
    form->AfterConstruction();
    form->SetSelectedFieldValue(Value);
    const int result = form->ShowModal();
    if (result == IDOK)
        Value = form->GetSelectedFieldValue();
    return result;
}
