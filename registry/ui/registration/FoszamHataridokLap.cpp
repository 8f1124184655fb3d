#include "registry/ui/registration/FoszamHataridokLap.h"

#include "ui_FoszamHataridokLap.h"

FoszamHataridokLap::FoszamHataridokLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamHataridokLap>())
{
    m_ui->setupUi(this);
}

FoszamHataridokLap::~FoszamHataridokLap() = default;
