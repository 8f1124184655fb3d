/*
 * Builds the four log frames, each just a TframeLogSelect with its own settings and object name; a
 * difference between the logs therefore belongs in the settings, not in these classes.
 */
#include "registry/ui/log/LogFrames.h"

TframeFoszamllogSelect::TframeFoszamllogSelect(QWidget *parent)
    : TframeLogSelect(FoszamLogBeallitas(), parent)
{
    setObjectName(QStringLiteral("frameFoszamllogSelect"));
}

TframeAlszamllogSelect::TframeAlszamllogSelect(QWidget *parent)
    : TframeLogSelect(AlszamLogBeallitas(), parent)
{
    setObjectName(QStringLiteral("frameAlszamllogSelect"));
}

TframeKapjakLogSelect::TframeKapjakLogSelect(QWidget *parent)
    : TframeLogSelect(KapjakLogBeallitas(), parent)
{
    setObjectName(QStringLiteral("frameKapjakLogSelect"));
}

TframeIrattarijelLogSelect::TframeIrattarijelLogSelect(QWidget *parent)
    : TframeLogSelect(IrattariJelLogBeallitas(), parent)
{
    setObjectName(QStringLiteral("frameIrattarijelLogSelect"));
}
