#include "programs/tavrin/MainTavrin.h"

#include <QIcon>

TfrmMainTavrin::TfrmMainTavrin(QObject *AOwner)
    : TfrmMainBase(AOwner)
{
    setObjectName(QStringLiteral("frmMainTavrin"));
    setWindowTitle(QStringLiteral("Iktatás"));
    Q_INIT_RESOURCE(tavrin);
    setWindowIcon(QIcon(QStringLiteral(":/kalvora/programs/tavrin.svg")));
}
