#include "common/base/BaseRoutines.h"

#include "common/base/EventTable.h"
#include "common/base/SearchFieldsNews.h"

void registerBaseRoutines()
{
    registerBaseSearchFieldsRoutines();
    registerEventTableRoutines();
}
