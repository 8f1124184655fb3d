/*
 * Puts the group run window, the dialogs and one statistics callback into hooks that other
 * libraries call, and empties those hooks again. The two functions mirror each other line for
 * line, so a registration added to one needs its counterpart in the other, or a later start in the
 * same process meets a hook left over from the earlier one.
 */
#include "programs/tavrin/TavrinStart.h"

#include "registry/ui/datasheet/EloadoiIv.h"
#include "registry/ui/datasheet/IktAdatlap2007.h"
#include "registry/ui/letters/SzovegSzerkIktDM.h"
#include "registry/ui/post/Belsolevelezes.h"
#include "registry/ui/post/ElektronikusFeladojegyzek.h"
#include "registry/ui/post/IktPostazas.h"
#include "registry/ui/registration/Csoportosiktatas.h"
#include "registry/ui/statistics/Adatlapkarbantart.h"
#include "registry/ui/statistics/IktStatisztika.h"

void registerTavrinStart()
{
    RegisterCsoportosFuttato(CsoportosFuttatoAblak());
    RegisterIktAdatlap();
    RegisterEloadoiIv();
    RegisterSzovegSzerkIkt();
    RegisterIktPostazas();
    RegisterBelsolevelezes();
    RegisterElektronikusFeladojegyzek();

    // The statistics' query page opens the "A" sheets' code list of its year.
    TfrmIktStatisztika::AdatlapKarbantartas = [](QObject *owner, int user, int ev) {
        // The lambda captures nothing: owner, user and year arrive with each call, so the hook
        // keeps no window alive.
        ShowAdatlapkarbantartFrm(owner, user, ev, true);
    };
}

void unregisterTavrinStart()
{
    RegisterCsoportosFuttato(nullptr);
    RegisterIktAdatlap(false);
    RegisterEloadoiIv(false);
    RegisterSzovegSzerkIkt(false);
    RegisterIktPostazas(false);
    RegisterBelsolevelezes(false);
    RegisterElektronikusFeladojegyzek(false);
    TfrmIktStatisztika::AdatlapKarbantartas = {};
}
