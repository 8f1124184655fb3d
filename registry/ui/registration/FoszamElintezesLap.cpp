#include "registry/ui/registration/FoszamElintezesLap.h"

#include "ui_FoszamElintezesLap.h"

FoszamElintezesLap::FoszamElintezesLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamElintezesLap>())
{
    m_ui->setupUi(this);
}

FoszamElintezesLap::~FoszamElintezesLap() = default;
