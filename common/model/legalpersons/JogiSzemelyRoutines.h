#pragma once
// The server-side routines of the legal persons register, registered at program start:
// JSzTelephelyMOVE and JSzBankSzamlaMOVE.

void registerJogiSzemelyRoutines();
