#pragma once
// The about box the programs show: the about window with the program's icon at the top.

#include "common/ui/base/About.h"

class TfrmAboutBox : public TfrmAbout {
    Q_OBJECT
public:
    explicit TfrmAboutBox(QObject *pOwner = nullptr);
};

// Shows the about box modally, frees it and returns the modal result (1 OK).
int ShowAboutDlg(QObject *pOwner);
