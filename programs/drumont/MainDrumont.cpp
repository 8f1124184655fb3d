#include "programs/drumont/MainDrumont.h"

#include <QIcon>

TfrmMainDrumont::TfrmMainDrumont(QObject *AOwner)
    : TfrmMainBase(AOwner)
{
    setObjectName(QStringLiteral("frmMainDrumont"));
    setWindowTitle(QStringLiteral("Pénzügy"));
    Q_INIT_RESOURCE(drumont);
    setWindowIcon(QIcon(QStringLiteral(":/kalvora/programs/drumont.svg")));
}
