/*
 * Binds the mortgage box to the grant's row and shows or hides the panel of the other measure; the
 * caller decides from the kind of grant when that panel is needed.
 */
#include "welfare/ui/grants/TamFelvSzEgyebAdatLap.h"

#include "platform/data/DataSource.h"
#include "platform/ui/DBControls.h"
#include "ui_TamFelvSzEgyebAdatLap.h"

TamFelvSzEgyebAdatLap::TamFelvSzEgyebAdatLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::TamFelvSzEgyebAdatLap>())
{
    m_ui->setupUi(this);
}

TamFelvSzEgyebAdatLap::~TamFelvSzEgyebAdatLap() = default;

void TamFelvSzEgyebAdatLap::bind(DataSource *felvetel)
{
    m_ui->cbJelzalog->setDataSource(felvetel);
    m_ui->cbJelzalog->setDataField(QStringLiteral("Jelzalog"));
}

void TamFelvSzEgyebAdatLap::intezkedesLathato(bool on)
{
    m_ui->plEgyebIntezkedes->setVisible(on);
}
