/*
 * Only builds the widgets of its generated form and binds no data itself.
 */
#include "registry/ui/registration/FoszamBiroiLap.h"

#include "ui_FoszamBiroiLap.h"

FoszamBiroiLap::FoszamBiroiLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamBiroiLap>())
{
    m_ui->setupUi(this);
}

FoszamBiroiLap::~FoszamBiroiLap() = default;
