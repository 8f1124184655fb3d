#include "registry/ui/registration/FoszamAdatokLap.h"

#include "ui_FoszamAdatokLap.h"

FoszamAdatokLap::FoszamAdatokLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamAdatokLap>())
{
    m_ui->setupUi(this);
}

FoszamAdatokLap::~FoszamAdatokLap() = default;
