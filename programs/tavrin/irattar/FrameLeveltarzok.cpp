#include "programs/tavrin/irattar/FrameLeveltarzok.h"
