#pragma once
// What the welfare program registers before its start sequence: the routines of its subsystems
// on the connections and the pages and prints it adds to shared windows.

// What the welfare and the child-protection programs both register.
void RegisterWelfareParts();
void RegisterSomarinParts();
