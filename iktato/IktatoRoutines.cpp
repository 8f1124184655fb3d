#include "iktato/IktatoRoutines.h"

#include "database/Routines.h"

void registerIktatoRoutines()
{
}
