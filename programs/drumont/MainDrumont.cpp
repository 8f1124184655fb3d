#include "programs/drumont/MainDrumont.h"

TfrmMainDrumont::TfrmMainDrumont(QObject *AOwner)
    : TfrmMainBase(AOwner)
{
    setObjectName(QStringLiteral("frmMainDrumont"));
    setWindowTitle(QStringLiteral("Pénzügy"));
}
