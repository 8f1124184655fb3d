/*
 * Builds the note page from its generated form and, once kotes is given a data source, ties the
 * note control to the field IFMegjegyzes.
 */
#include "registry/ui/registration/FoszamMegjegyzesLap.h"
#include "registry/ui/registration/FoszamLapKotes.h"

#include "ui_FoszamMegjegyzesLap.h"

FoszamMegjegyzesLap::FoszamMegjegyzesLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamMegjegyzesLap>())
{
    m_ui->setupUi(this);
}

FoszamMegjegyzesLap::~FoszamMegjegyzesLap() = default;

void FoszamMegjegyzesLap::kotes(DataSource *ds)
{
    foszamMezoKotes(m_ui->DBMMegjegyzes, ds, "IFMegjegyzes");
}
