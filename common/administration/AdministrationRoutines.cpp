/*
 * Single entry point that passes on to the office routines' registration.
 */
#include "common/administration/AdministrationRoutines.h"

#include "common/administration/OfficeService.h"

void registerAdministrationRoutines()
{
    registerIntezmenyRoutines();
}
