#pragma once
// The "IGEN" question lives with the base windows, shared by the programs' conversion tools.

#include "common/ui/base/IgenKerdes.h"
