#include "welfare/ui/grants/TamFelvSzMegszuntetesLap.h"

#include "platform/data/DataSource.h"
#include "platform/ui/DBControls.h"
#include "ui_TamFelvSzMegszuntetesLap.h"

TamFelvSzMegszuntetesLap::TamFelvSzMegszuntetesLap(QWidget *parent)
    : MegszuntetesLap(parent),
      m_ui(std::make_unique<Ui::TamFelvSzMegszuntetesLap>())
{
    m_ui->setupUi(this);
    vezerlok(*m_ui);
    m_jovedelem = {m_ui->lbMegszEgyFoJov, m_ui->edMegszEgyFoJov, m_ui->luMegszPenznem, m_ui->btnMegszEgyFoJov};
}

TamFelvSzMegszuntetesLap::~TamFelvSzMegszuntetesLap() = default;

void TamFelvSzMegszuntetesLap::bind(DataSource *felvetel, Dataset *okok, Dataset *penznemek)
{
    MegszuntetesLap::bind(felvetel, okok, penznemek);
    m_ui->cbMegszFellebbezett->setDataSource(felvetel);
    m_ui->cbMegszFellebbezett->setDataField(QStringLiteral("Megsz_Fellebbezett"));
    m_ui->edMegsz_Indok->setDataSource(felvetel);
    m_ui->edMegsz_Indok->setDataField(QStringLiteral("Megsz_Indok"));
}
