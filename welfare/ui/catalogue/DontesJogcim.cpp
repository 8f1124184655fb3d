#include "welfare/ui/catalogue/DontesJogcim.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "common/model/base/DataModule.h"
#include "welfare/model/catalogue/KodlistaService.h"
#include "platform/ui/DBControls.h"
#include "ui_DontesJogcim.h"

#include <QTabWidget>

namespace {

constexpr int JogSzunetOka = 12002;

} // namespace

TfrmDontesJogcim::TfrmDontesJogcim(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setWindowTitle(QStringLiteral("Szüneteltetés okai"));
    SetTag(JogSzunetOka);

    // The statistical classes, in memory.
    cdsStatBesorolas = new Dataset(this);
    cdsStatBesorolas->setObjectName(QStringLiteral("cdsStatBesorolas"));
    cdsStatBesorolas->addField(QStringLiteral("Kod"), FieldKind::String, 1);
    cdsStatBesorolas->addField(QStringLiteral("Nev"), FieldKind::String, 100);
    cdsStatBesorolas->createDataSet();
    for (const auto &[kod, nev] : KodlistaService::StatBesorolasok())
        TDataModule1::InsClientDataSet(*cdsStatBesorolas, {kod, nev});
    cdsStatBesorolas->first();
    auto *dsStatBesorolas = new DataSource(cdsStatBesorolas, this);

    quMaster->setSql(KodlistaService::SzunetOkaListSql());
    quMaster->setUpdateTable(QStringLiteral("EllSzunetOka"), {QStringLiteral("SzunetOkaID")});
    quMaster->addField(QStringLiteral("Tamogatas"), FieldKind::String, 143)
        .setDisplayLabel(QStringLiteral("Ellátás neve"))
        .setOrigin(QStringLiteral("COALESCE(F.EllFormaTeljesNev, '')"))
        .setReadOnly(true);
    quMaster->addField(QStringLiteral("SzunetOka"), FieldKind::String, 200)
        .setDisplayLabel(QStringLiteral("Szünetés/felfüggesztés oka"))
        .setOrigin(QStringLiteral("O.SzunetOka"));
    quMaster
        ->addLookupField(QStringLiteral("StatBesorolasNev"), FieldKind::String, cdsStatBesorolas,
                         QStringLiteral("StatBesorolas"), QStringLiteral("Kod"), QStringLiteral("Nev"), 100)
        .setDisplayLabel(QStringLiteral("Statisztikai besorolása"));
    auto hidden = [this](const char *name, FieldKind kind, const char *label, int size = 0) -> Field & {
        return quMaster->addField(QString::fromLatin1(name), kind, size)
            .setDisplayLabel(QString::fromUtf8(label))
            .setOrigin(QStringLiteral("O.") + QString::fromLatin1(name))
            .setVisible(false);
    };
    hidden("SzunetOkaID", FieldKind::Integer, "Azonosító").setAutoIncrement(true);
    hidden("StatBesorolas", FieldKind::String, "Statisztikai besorolás", 1);
    hidden("EllFormaID", FieldKind::Integer, "Ellátás neve");
    hidden("Varhatovege", FieldKind::Integer, "Várható vége napokban");
    hidden("FSZH_ID", FieldKind::LargeInt, "FSZH azonosító");
    hidden("FSZH_KOD", FieldKind::String, "FSZH kód", 3);
    hidden("Modul", FieldKind::Integer, "Modul");
    hidden("Aktiv", FieldKind::Boolean, "Aktív");
    hidden("PTellKodID", FieldKind::Integer, "Ptell párosítás");
    hidden("details", FieldKind::String, "Leírás", 8000);
    quMaster->addField(QStringLiteral("Aktivkoruellatas"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Aktívkorú ellátás"))
        .setOrigin(QStringLiteral("F.Aktivkoruellatas"))
        .setReadOnly(true)
        .setVisible(false);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM EllSzunetOka WHERE SzunetOkaID=:SZUNETOKAID"));

    qEllForma = new Dataset(this);
    qEllForma->setObjectName(QStringLiteral("qEllForma"));
    qEllForma->setConnectionName(TDataModule1::adbOmniraName);
    qEllForma->setSql(KodlistaService::SzunetOkaFormaSql());
    auto *dsEllForma = new DataSource(qEllForma, this);

    Ui::TfrmDontesJogcim ui;
    ui.setupUi(pageMaster);
    TSAdatok = ui.TSAdatok;
    luEllForma = ui.luEllForma;
    edSzunetOka = ui.edSzunetOka;
    luStatBesorolas = ui.luStatBesorolas;
    cbAktiv = ui.cbAktiv;
    medetails = ui.medetails;
    luEllForma->setListSource(dsEllForma);
    luEllForma->setKeyField(QStringLiteral("EllFormaID"));
    luEllForma->setListField(QStringLiteral("Tamogatas"));
    luEllForma->setDataSource(dsMaster);
    luEllForma->setDataField(QStringLiteral("EllFormaID"));
    luStatBesorolas->setListSource(dsStatBesorolas);
    luStatBesorolas->setKeyField(QStringLiteral("Kod"));
    luStatBesorolas->setListField(QStringLiteral("Nev"));
    luStatBesorolas->setDataSource(dsMaster);
    luStatBesorolas->setDataField(QStringLiteral("StatBesorolas"));
    edSzunetOka->setDataSource(dsMaster);
    edSzunetOka->setDataField(QStringLiteral("SzunetOka"));
    cbAktiv->setDataSource(dsMaster);
    cbAktiv->setDataField(QStringLiteral("Aktiv"));
    medetails->setDataSource(dsMaster);
    medetails->setDataField(QStringLiteral("details"));
    plMasterClient->setVisible(true);
}

void TfrmDontesJogcim::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetCanDelete(CanInsert());
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    try {
        qEllForma->open();
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    RefreshMaster();
}

void TfrmDontesJogcim::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
}

// ---------------------------------------------------------------------------

TfrmDontesJogcim *ShowDontesJogcimFrm(QObject *pOwner, int nUser, int DontesID, bool bOneFrm)
{
    return openRegisterPrepared<TfrmDontesJogcim>([DontesID](TfrmDontesJogcim &form) { form.DontesID = DontesID; },
                                                  pOwner, nUser, bOneFrm, 0);
}
