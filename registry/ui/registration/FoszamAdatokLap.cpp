/*
 * Builds the page from its generated form and ties four look-up combos to columns of the case
 * dataset. The constructor runs setupUi, so the combos exist before kotes reaches for them.
 */
#include "registry/ui/registration/FoszamAdatokLap.h"
#include "registry/ui/registration/FoszamLapKotes.h"

#include "ui_FoszamAdatokLap.h"

FoszamAdatokLap::FoszamAdatokLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamAdatokLap>())
{
    m_ui->setupUi(this);
}

// Defaulted here, since unique_ptr can delete the form only where its type is complete.
FoszamAdatokLap::~FoszamAdatokLap() = default;

void FoszamAdatokLap::kotes(DataSource *ds, const FoszamKeresoListak &k)
{
    foszamKeresoKotes(m_ui->DBLCBUgyTipus, k.ugytipus, "ID", "Megnevezes", ds, "IFUgyTipus");
    foszamKeresoKotes(m_ui->DBLCBUgyiratHelye, k.ugyirathelye, "ID", "Megnevezes", ds, "IFUgyiratHelye");
    foszamKeresoKotes(m_ui->DBLCBEljarasJellege, k.eljarasjellege, "ID", "kodmegnevezes", ds, "IFEljarasJellege");
    foszamKeresoKotes(m_ui->DBLCBIrattariJel, k.irattarijel, "ID", "KodMegnev", ds, "IFIrattariJel");
}
