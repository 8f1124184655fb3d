#include "welfare/ui/grants/TamFelvMegszuntetesLap.h"

#include "platform/ui/DBControls.h"
#include "ui_TamFelvMegszuntetesLap.h"

TamFelvMegszuntetesLap::TamFelvMegszuntetesLap(QWidget *parent)
    : MegszuntetesLap(parent),
      m_ui(std::make_unique<Ui::TamFelvMegszuntetesLap>())
{
    m_ui->setupUi(this);
    vezerlok(*m_ui);
    // The currency stays whatever the reason.
    m_jovedelem = {m_ui->lbMegszEgyFoJov, m_ui->edMegszEgyFoJov, m_ui->btnMegszEgyFoJov};
}

TamFelvMegszuntetesLap::~TamFelvMegszuntetesLap() = default;
