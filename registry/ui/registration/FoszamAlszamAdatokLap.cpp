#include "registry/ui/registration/FoszamAlszamAdatokLap.h"

#include "ui_FoszamAlszamAdatokLap.h"

FoszamAlszamAdatokLap::FoszamAlszamAdatokLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamAlszamAdatokLap>())
{
    m_ui->setupUi(this);
}

FoszamAlszamAdatokLap::~FoszamAlszamAdatokLap() = default;
