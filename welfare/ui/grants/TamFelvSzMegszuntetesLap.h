#pragma once
// TamFelvSzMegszuntetesLap: the "Megszüntetés" page of the welfare grant window: the buttons
// above the terminating decision, its reason, its grounds and its per-capita income.

#include "welfare/ui/grants/MegszuntetesLap.h"

#include <memory>

namespace Ui {
class TamFelvSzMegszuntetesLap;
}

class TamFelvSzMegszuntetesLap : public MegszuntetesLap {
    Q_OBJECT
public:
    explicit TamFelvSzMegszuntetesLap(QWidget *parent = nullptr);
    ~TamFelvSzMegszuntetesLap() override;

    void bind(DataSource *felvetel, Dataset *okok, Dataset *penznemek) override;

private:
    std::unique_ptr<Ui::TamFelvSzMegszuntetesLap> m_ui;
};
