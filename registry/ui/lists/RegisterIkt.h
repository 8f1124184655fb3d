#pragma once
// TfrmRegisterIkt: a simple register of the registry on its list window (TfrmBaseZimraIkt), driven
// by its RegisterDescription the way TfrmRegister drives one on the shared list window: toggle
// columns and "Mentés fájlba" come from the registry's window, the rest from the description.

#include "common/ui/lists/Register.h"
#include "registry/ui/lists/BaseZimraIkt.h"

class TfrmRegisterIkt : public RegisterOn<TfrmBaseZimraIkt> {
    Q_OBJECT
public:
    TfrmRegisterIkt(QObject *AOwner, int nUser, int nType, int nFormStyle, const RegisterDescription &description)
        : RegisterOn(AOwner, nUser, nType, nFormStyle, description)
    {
    }
};
