#include "programs/drumont/DrumontStart.h"

#include "programs/somarin/SomarinStart.h"

void RegisterDrumontParts()
{
    RegisterWelfareParts();
}
