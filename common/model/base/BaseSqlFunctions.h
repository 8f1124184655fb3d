#pragma once
// The shared machinery's functions inside SQL text (PostgreSQL: the grants schema defines the
// same one):
//   GETEsemenyNTYPEneve(nType): the name of an event type of the run event log (NULL for an
//     unknown type).

// Adds them to the SQL functions, once at program start, before the first connection opens
// (RegisterCommonRoutines and the tests' fixtures call it).
void registerBaseSqlFunctions();
