#pragma once
// The members of an archive-transfer committee: TframeSelejtezotagok's twin over
// IktLeveltarozotagok, with the caption "Levéltározók:" and no required fields.

#include "registry/ui/archive/FrameSelejtezotagok.h"

class TframeLeveltarzok : public TframeKonyvTagok {
    Q_OBJECT
public:
    explicit TframeLeveltarzok(QWidget *parent = nullptr)
        : TframeKonyvTagok(parent, SelejtezesService::Allapotok::Leveltar)
    {
    }
};
