/*
 * Defines the register of main number states: Description gives the caption, the right, the SQL
 * and the flags, and the constructor hands it to the shared base, which works from it. The table,
 * key column, SQL and new keys all come from AllapotService for the same Tabla::Foszam, so they
 * must be changed together.
 */
#include "registry/ui/registers/Foszamallapotai.h"

#include "platform/ui/DBControls.h"
#include "registry/model/registers/AllapotService.h"
#include "ui_Foszamallapotai.h"

#include <QGroupBox>
#include <QTabWidget>

namespace {

constexpr int JogFoszamallapot = 11043;

} // namespace

// The description is built at the first call and then shared by every window, so the returned
// reference stays valid for the whole run.
const RegisterDescription &Tfrmfoszamallapot::Description()
{
    using namespace AllapotService;
    static const RegisterDescription s = Leiras(
        {.caption = QStringLiteral("Főszám állapotai"),
         .right = JogFoszamallapot,
         .table = TablaNev(Tabla::Foszam),
         .key = KulcsOszlop(Tabla::Foszam),
         .listSql = ListSql(Tabla::Foszam),
         .deleteSql = DeleteSql(Tabla::Foszam)},
        QStringLiteral("Állapot megnevezés"), true,
        // In the order of the group box.
        {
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
    return s;
}

Tfrmfoszamallapot::Tfrmfoszamallapot(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmAllapotZimraIkt(AOwner, nUser, nType, nFormStyle, Description(), [](const QSqlDatabase &db) {
          // The base gets the key source as a function, so the key is asked for on the connection
          // it passes in.
          return AllapotService::UjKulcs(db, AllapotService::Tabla::Foszam);
      })
{
    // Runs in the body, when the base part already exists to receive the edit controls.
    setupEditArea<Ui::Tfrmfoszamallapot>(*this);
}

// ---------------------------------------------------------------------------

Tfrmfoszamallapot *ShowFoszamallapotFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<Tfrmfoszamallapot>(pOwner, nUser, bOneFrm);
}
