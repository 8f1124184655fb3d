#pragma once
// TfrmSzolgaltataskapcsolat: the services that may go with a special or extra service
// (Iktegyuteshasznalat), on the link windows' layout. A service is never its own companion: its
// item stays disabled and "Mindet kijelöl" passes it by.

#include "registry/ui/post/SzolgaltasKapcsolatAlap.h"

class TfrmSzolgaltataskapcsolat : public TfrmSzolgaltasKapcsolatAlap {
    Q_OBJECT
public:
    static constexpr int Jog = 11025;
    TfrmSzolgaltataskapcsolat(QObject *AOwner, int nUser, int nType, int nFormStyle);

protected:
    std::optional<qint64> SajatSzolgaltatas() const override;
};

TfrmSzolgaltataskapcsolat *ShowSzolgaltataskapcsolatFrm(QObject *pOwner, int nUser, bool bOneFrm);
