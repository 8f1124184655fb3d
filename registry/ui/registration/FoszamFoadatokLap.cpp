#include "registry/ui/registration/FoszamFoadatokLap.h"

#include "ui_FoszamFoadatokLap.h"

FoszamFoadatokLap::FoszamFoadatokLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamFoadatokLap>())
{
    m_ui->setupUi(this);
}

FoszamFoadatokLap::~FoszamFoadatokLap() = default;
