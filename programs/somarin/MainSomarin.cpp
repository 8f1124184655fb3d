#include "programs/somarin/MainSomarin.h"

#include <QIcon>

TfrmMainSomarin::TfrmMainSomarin(QObject *AOwner)
    : TfrmMainBase(AOwner)
{
    setObjectName(QStringLiteral("frmMainSomarin"));
    setWindowTitle(QStringLiteral("Szociálpolitika"));
    Q_INIT_RESOURCE(somarin);
    setWindowIcon(QIcon(QStringLiteral(":/kalvora/programs/somarin.svg")));
}
