#include "programs/tavrin/MainTavrin.h"

TfrmMainTavrin::TfrmMainTavrin(QObject *AOwner)
    : TfrmMainBase(AOwner)
{
    setObjectName(QStringLiteral("frmMainTavrin"));
    setWindowTitle(QStringLiteral("Iktatás"));
}
