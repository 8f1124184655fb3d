#include "iktato/IktatoRoutines.h"

#include "database/Routines.h"
#include "iktato/IktSzamozas.h"

void registerIktatoRoutines()
{
    registerIktSzamozasRoutines();
}
