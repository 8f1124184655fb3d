/*
 * Builds the page from its generated form and ties the band and unit combos to the case dataset's
 * IFSavID and IFSzervEgysegID, each storing the ID and showing the name.
 */
#include "registry/ui/registration/FoszamBesorolasLap.h"
#include "registry/ui/registration/FoszamLapKotes.h"

#include "ui_FoszamBesorolasLap.h"

FoszamBesorolasLap::FoszamBesorolasLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamBesorolasLap>())
{
    m_ui->setupUi(this);
}

FoszamBesorolasLap::~FoszamBesorolasLap() = default;

void FoszamBesorolasLap::kotes(DataSource *ds, const FoszamKeresoListak &k)
{
    foszamKeresoKotes(m_ui->DBLCBSav, k.savok, "SavID", "SavIktatoKonyvNev", ds, "IFSavID");
    foszamKeresoKotes(m_ui->DBLCBSzervEgyseg, k.szervEgyseg, "SzervID", "SzervNev", ds, "IFSzervEgysegID");
}
