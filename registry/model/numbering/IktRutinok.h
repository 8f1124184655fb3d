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

void registerIktRutinok();
