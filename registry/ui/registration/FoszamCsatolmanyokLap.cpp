#include "registry/ui/registration/FoszamCsatolmanyokLap.h"

#include "ui_FoszamCsatolmanyokLap.h"

FoszamCsatolmanyokLap::FoszamCsatolmanyokLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamCsatolmanyokLap>())
{
    m_ui->setupUi(this);
}

FoszamCsatolmanyokLap::~FoszamCsatolmanyokLap() = default;
