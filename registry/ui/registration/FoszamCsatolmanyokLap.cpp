/*
 * Builds the attachments page from its form and, when kotes is called, ties the enclosures and
 * note widgets to their fields in the given data source.
 */
#include "registry/ui/registration/FoszamCsatolmanyokLap.h"
#include "registry/ui/registration/FoszamLapKotes.h"

#include "ui_FoszamCsatolmanyokLap.h"

FoszamCsatolmanyokLap::FoszamCsatolmanyokLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamCsatolmanyokLap>())
{
    m_ui->setupUi(this);
}

FoszamCsatolmanyokLap::~FoszamCsatolmanyokLap() = default;

void FoszamCsatolmanyokLap::kotes(DataSource *ds)
{
    foszamMezoKotes(m_ui->DBMMellekletek, ds, "IAMellekletek");
    foszamMezoKotes(m_ui->DBMAlszamMegjegyzes, ds, "IAMegjegyzes");
}
