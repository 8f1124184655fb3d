/*
 * Fills the page from its form and destroys that form here, where its type is complete.
 */
#include "registry/ui/registration/FoszamVegrehajtasLap.h"

#include "ui_FoszamVegrehajtasLap.h"

FoszamVegrehajtasLap::FoszamVegrehajtasLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamVegrehajtasLap>())
{
    m_ui->setupUi(this);
}

FoszamVegrehajtasLap::~FoszamVegrehajtasLap() = default;
