#pragma once
// The welfare main window's entries of the authority reports.

class QObject;

// "OEP Jelentés": while pension funds wait for their merge, the merge dialog first (the report
// opens only after its OK; a failing count lets it open); then the report window with its
// second data module, both freed once it closes.
void aOEPExecute(QObject *pOwner, int nUser);
// "APEH 07T1010 jelentés": the tax-authority export on the second data module's own connection.
void aAPEH07T1010Execute(QObject *pOwner, int nUser);
