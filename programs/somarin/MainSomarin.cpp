#include "programs/somarin/MainSomarin.h"

TfrmMainSomarin::TfrmMainSomarin(QObject *AOwner)
    : TfrmMainBase(AOwner)
{
    setObjectName(QStringLiteral("frmMainSomarin"));
    setWindowTitle(QStringLiteral("Szociálpolitika"));
}
