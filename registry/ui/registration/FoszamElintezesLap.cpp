/*
 * Builds the handling page from its form and, when kotes is called, ties its DBEElintezve widget
 * to the IAElintezve field.
 */
#include "registry/ui/registration/FoszamElintezesLap.h"
#include "registry/ui/registration/FoszamLapKotes.h"

#include "ui_FoszamElintezesLap.h"

FoszamElintezesLap::FoszamElintezesLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamElintezesLap>())
{
    m_ui->setupUi(this);
}

FoszamElintezesLap::~FoszamElintezesLap() = default;

void FoszamElintezesLap::kotes(DataSource *ds)
{
    foszamMezoKotes(m_ui->DBEElintezve, ds, "IAElintezve");
}
