#pragma once
// The message box the programs show: a QMessageBox with the kind's caption and icon, the
// button sets OK (0), OK + Cancel (1) and Yes + No (4) labelled in Hungarian, and the
// system's beep. Results: 1 OK, 2 Cancel, 6 Yes, 7 No.

#include "common/model/lib/CommFunc.h"

// Shows one box modally and returns the result of the button pressed. Escape or closing the
// box answers Cancel for OK + Cancel, No for Yes + No and OK for OK; any other button set
// shows OK alone.
int showMessageBoxDialog(const MessageBoxRequest &request);

// Makes every message box of the library show as a real box; programs call it at start.
void installMessageBoxes();
