#include "registry/ui/archive/FrameLeveltarzok.h"
