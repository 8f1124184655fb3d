#pragma once
// What the child-protection program registers before its start sequence: the routines of its
// subsystems on the connections and the pages and prints it adds to shared windows.

void RegisterKelbrinParts();
