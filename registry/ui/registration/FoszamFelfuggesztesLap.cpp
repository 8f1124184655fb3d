#include "registry/ui/registration/FoszamFelfuggesztesLap.h"

#include "ui_FoszamFelfuggesztesLap.h"

FoszamFelfuggesztesLap::FoszamFelfuggesztesLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamFelfuggesztesLap>())
{
    m_ui->setupUi(this);
}

FoszamFelfuggesztesLap::~FoszamFelfuggesztesLap() = default;
