/*
 * Gathers the separate registration functions of the numbering and post routines into one call, so
 * a new group of routines has to be added here.
 */
#include "registry/model/numbering/IktatoRoutines.h"

#include "database/Routines.h"
#include "registry/model/numbering/IktSzamozas.h"
#include "registry/model/numbering/IktatoLogRoutines.h"
#include "registry/model/post/ElektronikusFeladojegyzekService.h"
#include "registry/model/post/IktPostaSzamozas.h"

void registerIktatoRoutines()
{
    registerIktatoLogRoutines();
    registerIktSzamozasRoutines();
    registerIktPostaRoutines();
    registerElektronikusFeladojegyzekRoutines();
}
