/*
 * Registers the search field routines and the event table routines.
 */
#include "common/base/BaseRoutines.h"

#include "common/base/EventTable.h"
#include "common/base/SearchFieldsService.h"

void registerBaseRoutines()
{
    registerBaseSearchFieldsRoutines();
    registerEventTableRoutines();
}
