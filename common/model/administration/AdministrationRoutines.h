#pragma once
// The server-side routines of common/administration, registered once at program start.

void registerAdministrationRoutines();
