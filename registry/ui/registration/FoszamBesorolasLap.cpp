#include "registry/ui/registration/FoszamBesorolasLap.h"

#include "ui_FoszamBesorolasLap.h"

FoszamBesorolasLap::FoszamBesorolasLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamBesorolasLap>())
{
    m_ui->setupUi(this);
}

FoszamBesorolasLap::~FoszamBesorolasLap() = default;
