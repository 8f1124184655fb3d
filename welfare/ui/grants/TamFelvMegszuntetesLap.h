#pragma once
// TamFelvMegszuntetesLap: the "Megszüntetés/Megszűnés" page of the child-protection grant
// window: the terminating decision, its reason and per-capita income above the buttons.

#include "welfare/ui/grants/MegszuntetesLap.h"

#include <memory>

namespace Ui {
class TamFelvMegszuntetesLap;
}

class TamFelvMegszuntetesLap : public MegszuntetesLap {
    Q_OBJECT
public:
    explicit TamFelvMegszuntetesLap(QWidget *parent = nullptr);
    ~TamFelvMegszuntetesLap() override;

private:
    std::unique_ptr<Ui::TamFelvMegszuntetesLap> m_ui;
};
