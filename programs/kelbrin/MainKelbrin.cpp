#include "programs/kelbrin/MainKelbrin.h"

TfrmMainKelbrin::TfrmMainKelbrin(QObject *AOwner)
    : TfrmMainBase(AOwner)
{
    setObjectName(QStringLiteral("frmMainKelbrin"));
    setWindowTitle(QStringLiteral("Gyermekvédelem"));
}
