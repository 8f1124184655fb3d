#include "registry/model/numbering/IktatoRoutines.h"

#include "database/Routines.h"
#include "registry/model/numbering/IktSzamozas.h"
#include "registry/model/numbering/IktatoLogRoutines.h"

void registerIktatoRoutines()
{
    registerIktatoLogRoutines();
    registerIktSzamozasRoutines();
}
