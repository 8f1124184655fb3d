#pragma once

// Registers the registry's server-side routines, once at program start (the registry program's
// start and the tests' fixtures call it).
void registerIktatoRoutines();
