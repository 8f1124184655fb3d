/*
 * Registers the shared welfare parts, then the claims release; main() calls it before
 * RunProgram().
 */
#include "programs/drumont/DrumontStart.h"

#include "payments/model/runs/PugyRun.h"
#include "programs/somarin/SomarinStart.h"

void RegisterDrumontParts()
{
    RegisterWelfareParts();
    PugyRun::registerGoneClaimsRelease();
}
