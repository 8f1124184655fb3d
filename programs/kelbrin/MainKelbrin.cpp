#include "programs/kelbrin/MainKelbrin.h"

#include <QIcon>

TfrmMainKelbrin::TfrmMainKelbrin(QObject *AOwner)
    : TfrmMainBase(AOwner)
{
    setObjectName(QStringLiteral("frmMainKelbrin"));
    setWindowTitle(QStringLiteral("Gyermekvédelem"));
    Q_INIT_RESOURCE(kelbrin);
    setWindowIcon(QIcon(QStringLiteral(":/kalvora/programs/kelbrin.svg")));
}
