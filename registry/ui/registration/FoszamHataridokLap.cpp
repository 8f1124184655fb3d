/*
 * Sets up the page and ties four date boxes to columns of the case list; the constructor creates
 * the boxes, so kotes can be called at once on a finished page.
 */
#include "registry/ui/registration/FoszamHataridokLap.h"
#include "registry/ui/registration/FoszamLapKotes.h"

#include "ui_FoszamHataridokLap.h"

FoszamHataridokLap::FoszamHataridokLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamHataridokLap>())
{
    m_ui->setupUi(this);
}

FoszamHataridokLap::~FoszamHataridokLap() = default;

void FoszamHataridokLap::kotes(DataSource *ds)
{
    foszamMezoKotes(m_ui->DBEHataridobe, ds, "IFhataridobe");
    foszamMezoKotes(m_ui->DBEIrattariDatum, ds, "IFirataridatum");
    foszamMezoKotes(m_ui->DBESelejtezesDatuma, ds, "IFSelejtezesdatuma");
    foszamMezoKotes(m_ui->DBELevertarDatuma, ds, "IFLevertardatuma");
}
