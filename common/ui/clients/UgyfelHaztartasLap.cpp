/*
 * Passes the client id on to an installed household page; with none installed, both methods do
 * nothing beyond storing the pointer.
 */
#include "common/ui/clients/UgyfelHaztartasLap.h"

#include "common/ui/clients/UgyfelHaztartasOldal.h"
#include "ui_UgyfelHaztartasLap.h"

UgyfelHaztartasLap::UgyfelHaztartasLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::UgyfelHaztartasLap>())
{
    m_ui->setupUi(this);
}

UgyfelHaztartasLap::~UgyfelHaztartasLap() = default;

void UgyfelHaztartasLap::setOldal(UgyfelHaztartasOldal *oldal)
{
    m_oldal = oldal;
    if (!m_oldal || !m_oldal->widget())
        return;
    QGridLayout *layout = m_ui->glHaztartas;
    // The spacer holds the cell until a page arrives. takeAt() hands the item to the caller, hence
    // the delete; a widget already there is not removed.
    if (layout->count() > 0 && layout->itemAt(0)->spacerItem())
        delete layout->takeAt(0);
    layout->addWidget(m_oldal->widget(), 0, 0);
}

void UgyfelHaztartasLap::betolt(const QVariant &ugyfel)
{
    if (m_oldal)
        m_oldal->openUgyfel(ugyfel);
}
