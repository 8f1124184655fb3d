#pragma once
// Tools of the welfare and child-protection main windows that rewrite many rows at once (the
// conversions of the "Speciális" menu, the review-date update): the confirmation of the entry,
// then the typed "IGEN", then the work in one transaction under the wait window, with an audit
// row written in the same transaction. A failure rolls everything back, closes the wait window
// and shows the error. Who may run a tool is the right number of its entry in the program's
// action table.

#include "common/model/base/KonverzioService.h"

class QObject;

// The whole tool on the program's connection: question, "IGEN", wait window, transaction,
// completion message. True when the work was saved.
bool RunKonverzio(QObject *pOwner, int nUser, const Konverzio &k);
