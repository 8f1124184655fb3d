/*
 * Single entry point that runs two registrars, the change-log routines first.
 */
#include "iktato/IktatoRoutines.h"

#include "database/Routines.h"
#include "iktato/IktSzamozas.h"
#include "iktato/IktatoLogRoutines.h"

void registerIktatoRoutines()
{
    registerIktatoLogRoutines();
    registerIktSzamozasRoutines();
}
