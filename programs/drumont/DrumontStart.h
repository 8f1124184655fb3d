#pragma once
// What the payments program registers before its start sequence: the routines of the welfare
// subsystems whose windows it opens (the generation, the repayment obligations) and the pages
// and prints it adds to shared windows, and the release of the claims of payouts whose program
// is gone.

void RegisterDrumontParts();
