/*
 * Builds the page's widgets; the destructor is defined here, where the form type is complete.
 */
#include "registry/ui/registration/FoszamUgyesziLap.h"

#include "ui_FoszamUgyesziLap.h"

FoszamUgyesziLap::FoszamUgyesziLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamUgyesziLap>())
{
    m_ui->setupUi(this);
}

FoszamUgyesziLap::~FoszamUgyesziLap() = default;
