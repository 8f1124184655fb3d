#include "registry/ui/registration/FoszamAlszamLap.h"

#include "ui_FoszamAlszamLap.h"

FoszamAlszamLap::FoszamAlszamLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamAlszamLap>())
{
    m_ui->setupUi(this);
}

FoszamAlszamLap::~FoszamAlszamLap() = default;
