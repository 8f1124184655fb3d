/*
 * Registers the search field and event table routines in one call.
 */
#include "common/model/base/BaseRoutines.h"

#include "common/model/base/EventTable.h"
#include "common/model/base/SearchFieldsService.h"

void registerBaseRoutines()
{
    registerBaseSearchFieldsRoutines();
    registerEventTableRoutines();
}
