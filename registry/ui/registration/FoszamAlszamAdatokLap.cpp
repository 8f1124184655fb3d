/*
 * Builds the page from its generated form and ties one plain field and two look-up combos to
 * columns of the document dataset. The destructor is defaulted here because the generated form's
 * type is complete only in this file.
 */
#include "registry/ui/registration/FoszamAlszamAdatokLap.h"
#include "registry/ui/registration/FoszamLapKotes.h"

#include "ui_FoszamAlszamAdatokLap.h"

FoszamAlszamAdatokLap::FoszamAlszamAdatokLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamAlszamAdatokLap>())
{
    m_ui->setupUi(this);
}

FoszamAlszamAdatokLap::~FoszamAlszamAdatokLap() = default;

void FoszamAlszamAdatokLap::kotes(DataSource *ds, const FoszamKeresoListak &k)
{
    foszamMezoKotes(m_ui->DBEAlszamSelejtezes, ds, "IASelejtezesdatuma");
    foszamKeresoKotes(m_ui->DBLCBAlszamEljarasJellege, k.eljarasjellege, "ID", "kodmegnevezes", ds, "IAGyujtoEljarasJellege");
    foszamKeresoKotes(m_ui->DBLCBAlszamUgyiratHelye, k.ugyirathelye, "ID", "Megnevezes", ds, "IAGyujtoUgyiratHelye");
}
