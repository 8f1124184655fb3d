#pragma once
// Tfrmfajtaszolgaltaskapcsolat: the special and extra services that may be ordered for each mail
// kind (IktFajtaszolgaltatas), on the link windows' layout.

#include "registry/ui/post/SzolgaltasKapcsolatAlap.h"

class Tfrmfajtaszolgaltaskapcsolat : public TfrmSzolgaltasKapcsolatAlap {
    Q_OBJECT
public:
    static constexpr int Jog = 11024;
    Tfrmfajtaszolgaltaskapcsolat(QObject *AOwner, int nUser, int nType, int nFormStyle);
};

Tfrmfajtaszolgaltaskapcsolat *ShowFajtaszolgaltaskapcsolatFrm(QObject *pOwner, int nUser, bool bOneFrm);
