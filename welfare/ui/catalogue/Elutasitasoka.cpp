#include "welfare/ui/catalogue/Elutasitasoka.h"

#include "common/model/base/ProgramIdentity.h"
#include "welfare/model/catalogue/KodlistaService.h"
#include "platform/ui/DBControls.h"
#include "ui_Elutasitasoka.h"

#include <QTabWidget>

namespace {

const QString ElutasitasSzotar = QStringLiteral("ELUTASITAS_OKA");
constexpr int JogElutasitasOka = 12022;

} // namespace

TfrmElutasitasoka::TfrmElutasitasoka(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmEllOkaZimra(AOwner, nUser, nType, nFormStyle,
                      {QStringLiteral("Elutasítás okok"), JogElutasitasOka, KodlistaService::ElutasitasOkaListSql(),
                       QStringLiteral("EllElutasitasOka"), QStringLiteral("ID"), QStringLiteral("elok"),
                       KodlistaService::ElutasitasOkaFormaSql(), ElutasitasSzotar, false})
{
    quMaster->addField(QStringLiteral("NEV"), FieldKind::String, 200)
        .setDisplayLabel(QStringLiteral("Elutasítás oka"))
        .setOrigin(QStringLiteral("elok.NEV"));
    PTellParositvaMezo();
    quMaster->addField(QStringLiteral("Aktivkoruellatas"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Aktívkorú ellátás"))
        .setOrigin(QStringLiteral("F.Aktivkoruellatas"))
        .setReadOnly(true)
        .setVisible(false);
    RejtettMezo("ID", FieldKind::Integer, "Azonosító").setAutoIncrement(true);
    RejtettMezo("EllFormaID", FieldKind::Integer, "Ellátás neve");
    RejtettMezo("Aktiv", FieldKind::Boolean, "Aktív");
    RejtettMezo("Modul", FieldKind::Integer, "Modul");
    RejtettMezo("PTellKodID", FieldKind::Integer, "Ptell elutasítás oka");
    RejtettMezo("details", FieldKind::String, "Leírás", 8000);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM EllElutasitasOka WHERE ID=:ID"));
    quMaster->setParam(QStringLiteral("MODUL1"), 0);

    Ui::TfrmElutasitasoka ui;
    ui.setupUi(pageMaster);
    TSAdatok = ui.TSAdatok;
    edNEV = ui.edNEV;
    medetails = ui.medetails;
    edNEV->setDataSource(dsMaster);
    edNEV->setDataField(QStringLiteral("NEV"));
    medetails->setDataSource(dsMaster);
    medetails->setDataField(QStringLiteral("details"));
    Kotes(ui.luEllForma, ui.cbPTellKod, ui.btnPTellKod);
}

void TfrmElutasitasoka::SetEllForma(const QVariant &ellFormaID)
{
    m_ellFormaID = ellFormaID;
}

void TfrmElutasitasoka::FormaNyitasElott()
{
    const int type = programIdentity().ProgramType;
    m_modul = KodlistaService(quMaster->database()).AdmTipusModul(type);
    qEllForma->setParam(QStringLiteral("MODULID"), type);
}

void TfrmElutasitasoka::RefreshMaster()
{
    quMaster->setParam(QStringLiteral("MODUL1"), m_modul);
    quMaster->setParam(QStringLiteral("vanellatas"), m_ellFormaID.isNull() ? 0 : 1);
    TfrmEllOkaZimra::RefreshMaster();
}

void TfrmElutasitasoka::quMasterNewRecord(Dataset &DataSet)
{
    TfrmEllOkaZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
    quMaster->fieldByName(QStringLiteral("Modul"))->setValue(m_modul);
}

// ---------------------------------------------------------------------------

TfrmElutasitasoka *ShowElutasitasOkaFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmElutasitasoka>(pOwner, nUser, bOneFrm);
}

int ShowElutasitasOkaDlg(QObject *pOwner, int nUser, const QVariant &n_EllFormaID, QVariant &Value)
{
    FormPtr<TfrmElutasitasoka> form(new TfrmElutasitasoka(pOwner, nUser, 0, FormStyleModal));
    form->SetEllForma(n_EllFormaID);
    return form->Valasztas(Value);
}
