#pragma once
// The program's own registrations at start, after the routines: the runs and dialogs that windows
// of other libraries open (the group registration's run, which shows the "… kötegelt iktatás"
// entries; the data-sheet dialog and the case officer sheets of the registration windows).
void registerTavrinStart();
// Gives back what registerTavrinStart registered (a test process starts the program many times).
void unregisterTavrinStart();
