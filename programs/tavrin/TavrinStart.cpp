#include "programs/tavrin/TavrinStart.h"

#include "registry/ui/datasheet/EloadoiIv.h"
#include "registry/ui/datasheet/IktAdatlap2007.h"
#include "registry/ui/letters/SzovegSzerkIktDM.h"
#include "registry/ui/post/Belsolevelezes.h"
#include "registry/ui/post/ElektronikusFeladojegyzek.h"
#include "registry/ui/post/IktPostazas.h"
#include "registry/ui/registration/Csoportosiktatas.h"

void registerTavrinStart()
{
    RegisterCsoportosFuttato(CsoportosFuttatoAblak());
    RegisterIktAdatlap();
    RegisterEloadoiIv();
    RegisterSzovegSzerkIkt();
    RegisterIktPostazas();
    RegisterBelsolevelezes();
    RegisterElektronikusFeladojegyzek();
}
