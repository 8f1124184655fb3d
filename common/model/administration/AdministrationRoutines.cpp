/*
 * Gathers the registration of administration routines behind one call.
 */
#include "common/model/administration/AdministrationRoutines.h"

#include "common/model/administration/OfficeService.h"

void registerAdministrationRoutines()
{
    registerIntezmenyRoutines();
}
