/*
 * Builds the suspension page from its form and, when kotes is called, ties the start and end
 * widgets to their fields in the data source.
 */
#include "registry/ui/registration/FoszamFelfuggesztesLap.h"
#include "registry/ui/registration/FoszamLapKotes.h"

#include "ui_FoszamFelfuggesztesLap.h"

FoszamFelfuggesztesLap::FoszamFelfuggesztesLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamFelfuggesztesLap>())
{
    m_ui->setupUi(this);
}

FoszamFelfuggesztesLap::~FoszamFelfuggesztesLap() = default;

void FoszamFelfuggesztesLap::kotes(DataSource *ds)
{
    foszamMezoKotes(m_ui->DBEFelfTol, ds, "IAfelfuggesztesidotol");
    foszamMezoKotes(m_ui->DBEFelfIg, ds, "IAfelfuggesztesidoig");
}
