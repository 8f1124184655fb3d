#pragma once
// The four change-log frames: the main-number, sub-number, recipient and archive-item logs,
// each TframeLogSelect over its settings (LogSelectService.h).

#include "registry/ui/log/LogSelect.h"

class TframeFoszamllogSelect : public TframeLogSelect {
    Q_OBJECT
public:
    explicit TframeFoszamllogSelect(QWidget *parent = nullptr);
};

class TframeAlszamllogSelect : public TframeLogSelect {
    Q_OBJECT
public:
    explicit TframeAlszamllogSelect(QWidget *parent = nullptr);
};

class TframeKapjakLogSelect : public TframeLogSelect {
    Q_OBJECT
public:
    explicit TframeKapjakLogSelect(QWidget *parent = nullptr);
};

class TframeIrattarijelLogSelect : public TframeLogSelect {
    Q_OBJECT
public:
    explicit TframeIrattarijelLogSelect(QWidget *parent = nullptr);
};
