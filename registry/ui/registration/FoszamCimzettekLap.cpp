#include "registry/ui/registration/FoszamCimzettekLap.h"

#include "ui_FoszamCimzettekLap.h"

FoszamCimzettekLap::FoszamCimzettekLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamCimzettekLap>())
{
    m_ui->setupUi(this);
}

FoszamCimzettekLap::~FoszamCimzettekLap() = default;
