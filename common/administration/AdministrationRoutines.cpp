#include "common/administration/AdministrationRoutines.h"

#include "common/administration/IntezmenyTelephelyCimek.h"

void registerAdministrationRoutines()
{
    registerIntezmenyRoutines();
}
