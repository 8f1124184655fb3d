#pragma once
// "Levéltározás állapotai" (right 11046): the states of the archive-transfer books, the twin of
// the disposal states (Selejtezesallapotai.h).

#include "registry/ui/archive/Selejtezesallapotai.h"

class TfrmLeveltarallapotai : public TfrmKonyvAllapotok {
    Q_OBJECT
public:
    TfrmLeveltarallapotai(QObject *AOwner, int nUser, int nType, int nFormStyle)
        : TfrmKonyvAllapotok(AOwner, nUser, nType, nFormStyle, SelejtezesService::Allapotok::Leveltar)
    {
    }
};

TfrmLeveltarallapotai *ShowLeveltarallapotaiFrm(QObject *pOwner, int nUser, bool bOneFrm);
