#pragma once
// The main window of the program: the main base window with the program's own caption. Its
// menus grow as the program's windows are built.

#include "common/ui/administration/MainBase.h"

class TfrmMainDrumont : public TfrmMainBase {
    Q_OBJECT
public:
    explicit TfrmMainDrumont(QObject *AOwner = nullptr);
};
