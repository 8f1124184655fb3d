#include "registry/ui/registers/Foszamallapotai.h"

#include "platform/ui/DBControls.h"
#include "registry/model/registers/AllapotService.h"
#include "ui_Foszamallapotai.h"

#include <QGroupBox>
#include <QTabWidget>

namespace {

constexpr int JogFoszamallapot = 11043;

} // namespace

Tfrmfoszamallapot::Tfrmfoszamallapot(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmAllapotZimraIkt(AOwner, nUser, nType, nFormStyle, QStringLiteral("IktAllapotID"), [](const QSqlDatabase &db) {
          return AllapotService::UjKulcs(db, AllapotService::Tabla::Foszam);
      })
{
    using AllapotService::Tabla;
    setWindowTitle(QStringLiteral("Főszám állapotai"));
    SetTag(JogFoszamallapot);
    quMaster->setSql(AllapotService::ListSql(Tabla::Foszam));
    quMaster->setUpdateTable(AllapotService::TablaNev(Tabla::Foszam), {QStringLiteral("IktAllapotID")});
    AlapMezok(QStringLiteral("Állapot megnevezés"), true);
    // In the order of the group box.
    JelzoMezok({
        {QStringLiteral("CanModify"), QStringLiteral("Módosítható")},
        {QStringLiteral("CanDelete"), QStringLiteral("Törölhető")},
        {QStringLiteral("CanClose"), QStringLiteral("Főszám lezárható")},
        {QStringLiteral("CanLookUp"), QStringLiteral("Főszám megnézhető")},
        {QStringLiteral("CanOpen"), QStringLiteral("Főszám megnyitható")},
        {QStringLiteral("CanRent"), QStringLiteral("Főszám kölcsönözhető")},
        {QStringLiteral("CanRentDetail"), QStringLiteral("Alszám kölcsönözhető")},
        {QStringLiteral("CanIratminta"), QStringLiteral("Irat készíthető")},
        {QStringLiteral("CanModifyDetail"), QStringLiteral("Alszám módosítható")},
    });
    quMasterDelete->setSql(AllapotService::DeleteSql(Tabla::Foszam));

    Ui::Tfrmfoszamallapot ui;
    ui.setupUi(pageMaster);
    TSBeallitasok = ui.TSBeallitasok;
    edMegnevezes = ui.edMegnevezes;
    gbAllapot = ui.gbAllapot;
    cbCanModify = ui.cbCanModify;
    cbCanDelete = ui.cbCanDelete;
    cbCanClose = ui.cbCanClose;
    cbCanLookUp = ui.cbCanLookUp;
    cbCanOpen = ui.cbCanOpen;
    cbCanRent = ui.cbCanRent;
    cbCanRentDetail = ui.cbCanRentDetail;
    cbCanIratminta = ui.cbCanIratminta;
    cbCanModifyDetail = ui.cbCanModifyDetail;
    Kotes(edMegnevezes);
}

// ---------------------------------------------------------------------------

Tfrmfoszamallapot *ShowFoszamallapotFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<Tfrmfoszamallapot>(pOwner, nUser, bOneFrm);
}
