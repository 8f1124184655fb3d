#include "programs/billaro/MainBillaro.h"

TfrmMainBillaro::TfrmMainBillaro(QObject *AOwner)
    : TfrmMainBase(AOwner)
{
    setObjectName(QStringLiteral("frmMainBillaro"));
    setWindowTitle(QStringLiteral("Számlázás"));
}
