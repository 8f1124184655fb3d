#pragma once
// The server-side routines of common/base, registered once at program start.

void registerBaseRoutines();
