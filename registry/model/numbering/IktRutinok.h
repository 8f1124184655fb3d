#pragma once
// The registry's other server-side routines (registered by registerIktSzamozasRoutines):
//
//   IktJogorvoslatMent            @IktAlszamID, the eleven remedy values, @RogzitoID: the
//                                 document's remedies row inserted or updated, values <= 0 NULL
//   IktkapjaktempCreate           @AlszamID, @mode (1 load, 2 save), @RogzitoID, @maxsorszam and
//                                 @maxKapjakID in/out, @TablaNev (the window's "#Iktkapjaktmp")
//   Iktselejtagoktemp             @SZTABLE, @IktselejtID, @NSTATE (1 load, 2 replace, 3 empty)
//   IktLeveltaritagoktemp         @SZTABLE, @IktLeveltarID, @NSTATE
//   Iktaktualiskozpontiiratarijel @Ev: the central items' current code (aktiratarijel)
//   IktIratarijelgeneral          @Ev, @UserID, @Mod, @regiev, @retval in/out: the local plan of
//                                 @Ev from the chosen central items; @retval the items made
//   IktKozpontiIratarijelatforgatasa @Ev, @regiev: the central plan of @regiev copied into @Ev
//   IktFoszamkarbantartirattarijel the items' years from their codes, the cases' item codes
//   IktIrattariTervTorles         @Ev, @Megtart: the local plan of @Ev deleted; with @Megtart 1
//                                 the items cases use stay, without a branch
//   Insert_IKTkselejtido          @ID, @kod, @Megnevezes, @ev, @honap, @nap, @Aktiv, @Sajat,
//                                 @Visszavonas: one disposal code inserted or updated by ID
//   insert__IktStatisztikamezok, insert__IktStatisztikaExcelparameter: the statistics'
//                                 definitions and parameters (StatisztikaimezokService.h)

#include "database/Routines.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// Results besides 0 and the engine's error numbers.
namespace IktRutinHiba {
constexpr int HibasTabla = 1; // a temporary table name that is not this connection's own
constexpr int NincsSor = 2; // the document, book or year the call names does not exist
constexpr int HibasMod = 3; // an unknown mode or state
constexpr int KorabbiEv = 4; // a year whose plan may not be deleted
} // namespace IktRutinHiba

namespace IktIrattariTerv {
// The first year whose local plan may be deleted.
constexpr int ElsoTorolhetoEv = 2010;
} // namespace IktIrattariTerv

// The routines above for C++ callers; the same bodies the names run. Each runs in one
// transaction (a savepoint in the caller's open one).
namespace IktRutinok {
enum class Tagok { Selejtezes, Leveltar }; // a disposal or an archive-transfer book's committee

// The eleven remedy values by their IAJog… column names; values <= 0 are stored NULL.
RoutineResult jogorvoslatMent(const QSqlDatabase &db, qint64 alszamID, const QVariantMap &ertekek, int rogzitoID);
// IktkapjaktempCreate; the row handed back holds maxsorszam and maxKapjakID.
RoutineResult kapjakTemp(const QSqlDatabase &db, const QString &tabla, qint64 alszamID, int mode, int rogzitoID);
// Iktselejtagoktemp / IktLeveltaritagoktemp.
RoutineResult tagokMozgatasa(const QSqlDatabase &db, Tagok fajta, const QString &tabla, const QVariant &konyvID,
                             int allapot);
// Iktaktualiskozpontiiratarijel.
RoutineResult aktualisKodok(const QSqlDatabase &db, int ev);
// IktIratarijelgeneral; the row handed back holds retval.
RoutineResult tervGeneralas(const QSqlDatabase &db, int ev, int regiev, int userID);
// IktKozpontiIratarijelatforgatasa.
RoutineResult kozpontiTervAtforgatas(const QSqlDatabase &db, int ev, int regiev);
// IktFoszamkarbantartirattarijel.
RoutineResult tetelekKarbantartasa(const QSqlDatabase &db);
// IktIrattariTervTorles.
RoutineResult tervTorles(const QSqlDatabase &db, int ev, bool megtart);
} // namespace IktRutinok

void registerIktRutinok();
