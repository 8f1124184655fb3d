#include "registry/ui/archive/Elintezesiido.h"

#include "common/model/base/DBCommFunc.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "registry/model/archive/ElintezesiidoService.h"
#include "registry/ui/archive/ListaAblak.h"
#include "ui_Elintezesiido.h"

#include <QTabWidget>

TfrmElintezesiido::TfrmElintezesiido(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    using S = ElintezesiidoService;
    listaablak::Alap(*this, "frmElintezesiido", S::Cim, S::Jog, S::ListSql(), "IktElintezesiIdo");
    listaablak::Mezo(quMaster, "Megnevezes", FieldKind::String, 50, "Megnevezés").setRequired(true);
    listaablak::Mezo(quMaster, "NapokSzama", FieldKind::Integer, 0, S::NaptariNapok);
    listaablak::Mezo(quMaster, "Munkanapokszama", FieldKind::Integer, 0, S::Munkanapok);
    listaablak::Mezo(quMaster, "Alapertelmezett", FieldKind::Boolean, 0, "Alapértelmezett")
        .setDisplayValues(QStringLiteral("Igen;Nem"));
    listaablak::Mezo(quMaster, "Egyedi", FieldKind::Boolean, 0, "Egyedi határidő").setVisible(false);

    Ui::TfrmElintezesiido ui;
    ui.setupUi(pageMaster);
    TSAdatok = ui.TSAdatok;
    DBEMegnevezes = ui.DBEMegnevezes;
    DBENapokSzama = ui.DBENapokSzama;
    DBEMunkanapokszama = ui.DBEMunkanapokszama;
    DBCBAlapertelmezett = ui.DBCBAlapertelmezett;
    listaablak::Kot(DBEMegnevezes, dsMaster, "Megnevezes");
    listaablak::Kot(DBENapokSzama, dsMaster, "NapokSzama");
    listaablak::Kot(DBEMunkanapokszama, dsMaster, "Munkanapokszama");
    listaablak::Kot(DBCBAlapertelmezett, dsMaster, "Alapertelmezett");
    plMasterClient->setVisible(true);
}

void TfrmElintezesiido::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    pageMaster->setCurrentWidget(TSAdatok);
    RefreshMaster();
}

void TfrmElintezesiido::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    for (const char *f : {"NapokSzama", "Munkanapokszama"})
        quMaster->fieldByName(QString::fromLatin1(f))->setValue(0);
    for (const char *f : {"Alapertelmezett", "Egyedi"})
        quMaster->fieldByName(QString::fromLatin1(f))->setValue(false);
}

void TfrmElintezesiido::quMasterBeforePost(Dataset &DataSet)
{
    const ElintezesiidoService::Ellenorzes e = ElintezesiidoService::Ellenoriz(
        quMaster->fieldByName(QStringLiteral("NapokSzama"))->value(),
        quMaster->fieldByName(QStringLiteral("Munkanapokszama"))->value());
    // The window marks the individual deadline, it never takes the mark away.
    if (e.egyedi)
        quMaster->fieldByName(QStringLiteral("Egyedi"))->setValue(true);
    if (!e.hiba.isEmpty()) {
        ShowErrorMessage(e.hiba);
        Abort();
    }
    TfrmBaseZimra::quMasterBeforePost(DataSet);
}

void TfrmElintezesiido::MasterPostInTransaction()
{
    ElintezesiidoService(quMaster->database())
        .EgyetlenJelzok(quMaster->fieldByName(QStringLiteral("ID"))->value(),
                        quMaster->fieldByName(QStringLiteral("Alapertelmezett"))->asBoolean(),
                        quMaster->fieldByName(QStringLiteral("Egyedi"))->asBoolean());
}

TfrmElintezesiido *ShowElintezesiidoFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return listaablak::MegnyitFrm<TfrmElintezesiido>(pOwner, nUser, bOneFrm);
}

int ShowElintezesiidoDlg(QObject *pOwner, int nUser, QVariant &id)
{
    return listaablak::ValasztDlg<TfrmElintezesiido>(pOwner, nUser, 0, id);
}
