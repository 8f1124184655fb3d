#include "programs/tavrin/TavrinStart.h"

#include "programs/tavrin/iktatas/Csoportosiktatas.h"

void registerTavrinStart()
{
    RegisterCsoportosFuttato(CsoportosFuttatoAblak());
}
