#include "registry/ui/registration/FoszamSzerelesLap.h"

#include "ui_FoszamSzerelesLap.h"

FoszamSzerelesLap::FoszamSzerelesLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamSzerelesLap>())
{
    m_ui->setupUi(this);
}

FoszamSzerelesLap::~FoszamSzerelesLap() = default;
