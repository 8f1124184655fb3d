/*
 * Builds the page from its generated form and adds no behaviour; callers reach the widgets through
 * ui().
 */
#include "registry/ui/registration/FoszamFellebbezesLap.h"

#include "ui_FoszamFellebbezesLap.h"

FoszamFellebbezesLap::FoszamFellebbezesLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamFellebbezesLap>())
{
    m_ui->setupUi(this);
}

FoszamFellebbezesLap::~FoszamFellebbezesLap() = default;
