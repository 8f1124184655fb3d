#include "welfare/ui/catalogue/MegszuntetesOka.h"

#include "common/model/base/ProgramIdentity.h"
#include "welfare/model/catalogue/KodlistaService.h"
#include "platform/ui/DBControls.h"
#include "ui_MegszuntetesOka.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

namespace {

const QString MegszuntetesSzotar = QStringLiteral("MEGSZUNTETES_OKAI");
constexpr int JogMegszuntetesOka = 12002;

} // namespace

TfrmMegszuntetesOka::TfrmMegszuntetesOka(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmEllOkaZimra(AOwner, nUser, nType, nFormStyle,
                      {QStringLiteral("Támogatás megszüntetésének oka"), JogMegszuntetesOka,
                       KodlistaService::MegszuntetesOkaListSql(), QStringLiteral("EllMegszuntetesOka"),
                       QStringLiteral("MegszOkaID"), QStringLiteral("ok"), KodlistaService::MegszuntetesOkaFormaSql(),
                       MegszuntetesSzotar, true})
{
    quMaster->addField(QStringLiteral("MegszuntetesOka"), FieldKind::String, 200)
        .setDisplayLabel(QStringLiteral("Megszüntetés oka"))
        .setRequired(true)
        .setOrigin(QStringLiteral("ok.MegszuntetesOka"));
    quMaster->addField(QStringLiteral("Aktiv"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Aktív"))
        .setOrigin(QStringLiteral("ok.Aktiv"));
    PTellParositvaMezo();
    RejtettMezo("MegszOkaID", FieldKind::Integer, "Azonosító").setAutoIncrement(true);
    RejtettMezo("EllFormaID", FieldKind::Integer, "Ellátás neve");
    RejtettMezo("Modul", FieldKind::Integer, "Modul");
    RejtettMezo("PTellKodID", FieldKind::Integer, "Ptell megszüntetés oka");
    RejtettMezo("Details", FieldKind::String, "Leírás", 8000);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM EllMegszuntetesOka WHERE MegszOkaID=:MEGSZOKAID"));
    quMaster->setParam(QStringLiteral("AKTIV"), 1);

    Ui::TfrmMegszuntetesOka ui;
    ui.setupUi(pageMaster);
    TSAdatok = ui.TSAdatok;
    edMegszuntetesOka = ui.edMegszuntetesOka;
    cbAktiv = ui.cbAktiv;
    lPTellKod = ui.lPTellKod;
    meDetails = ui.meDetails;
    edMegszuntetesOka->setDataSource(dsMaster);
    edMegszuntetesOka->setDataField(QStringLiteral("MegszuntetesOka"));
    cbAktiv->setDataSource(dsMaster);
    cbAktiv->setDataField(QStringLiteral("Aktiv"));
    meDetails->setDataSource(dsMaster);
    meDetails->setDataField(QStringLiteral("Details"));

    chbCsakAktiv = ui.chbCsakAktiv;
    connect(chbCsakAktiv, &QCheckBox::clicked, this, [this] { RefreshMaster(); });
    Kotes(ui.luEllForma, ui.cbPTellKod, ui.btnPTellKod);
}

void TfrmMegszuntetesOka::SetEllForma(bool vanEllatas, const QVariant &ellFormaID)
{
    m_vanEllatas = vanEllatas;
    m_ellFormaID = ellFormaID;
}

void TfrmMegszuntetesOka::RefreshMaster()
{
    quMaster->setParam(QStringLiteral("AKTIV"), chbCsakAktiv && !chbCsakAktiv->isChecked() ? 0 : 1);
    quMaster->setParam(QStringLiteral("vanellatas"), m_vanEllatas ? 1 : 0);
    TfrmEllOkaZimra::RefreshMaster();
}

void TfrmMegszuntetesOka::quMasterNewRecord(Dataset &DataSet)
{
    TfrmEllOkaZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
    quMaster->fieldByName(QStringLiteral("Modul"))->setValue(KodlistaService::ModulBit(programIdentity().ProgramType));
}

// ---------------------------------------------------------------------------

TfrmMegszuntetesOka *ShowMegszuntetesOkaFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmMegszuntetesOka>(pOwner, nUser, bOneFrm);
}

int ShowMegszuntetesOkaDlg(QObject *pOwner, int nUser, const QVariant &n_EllFormaID, QVariant &Value)
{
    FormPtr<TfrmMegszuntetesOka> form(new TfrmMegszuntetesOka(pOwner, nUser, 0, FormStyleModal));
    form->SetEllForma(true, n_EllFormaID);
    return form->Valasztas(Value);
}
