#pragma once
// The program's own registrations at start, after the routines: the runs that windows of other
// libraries open (the group registration's run, which shows the "… kötegelt iktatás" entries).
void registerTavrinStart();
