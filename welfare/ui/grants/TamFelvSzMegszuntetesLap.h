#pragma once
// TamFelvSzMegszuntetesLap: the "Megszüntetés" page of the welfare grant window: the buttons
// above the terminating decision, its reason, its grounds and its per-capita income, working on
// the window's grant row.

#include "welfare/ui/grants/MegszuntetesLap.h"

#include <memory>

class TfrmTamFelvSz;

namespace Ui {
class TamFelvSzMegszuntetesLap;
}

class TamFelvSzMegszuntetesLap : public MegszuntetesLap {
    Q_OBJECT
public:
    explicit TamFelvSzMegszuntetesLap(QWidget *parent = nullptr);
    ~TamFelvSzMegszuntetesLap() override;

    void bind(DataSource *felvetel, Dataset *okok, Dataset *penznemek) override;
    // The window whose grant the buttons change: "Megszüntetés/megszűnés", "Visszavonás" and the
    // reason's pick.
    void kapcsol(TfrmTamFelvSz &ablak);
    // The panel, its required fields and the two buttons by the grant as it stands.
    void panel();
    // "Megszüntetés/megszűnés": ends the grant today unless it has an end, copies the decision
    // number, shows the panel and drops the unpaid items after the end.
    void megszuntetes();
    // "Visszavonás": clears the terminating decision number, reason, income and currency.
    void visszavonas();

private:
    void okValasztas();

    TfrmTamFelvSz *m_w = nullptr;
    std::unique_ptr<Ui::TamFelvSzMegszuntetesLap> m_ui;
};
