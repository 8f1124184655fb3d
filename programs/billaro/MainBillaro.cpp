#include "programs/billaro/MainBillaro.h"

#include <QIcon>

TfrmMainBillaro::TfrmMainBillaro(QObject *AOwner)
    : TfrmMainBase(AOwner)
{
    setObjectName(QStringLiteral("frmMainBillaro"));
    setWindowTitle(QStringLiteral("Számlázás"));
    Q_INIT_RESOURCE(billaro);
    setWindowIcon(QIcon(QStringLiteral(":/kalvora/programs/billaro.svg")));
}
