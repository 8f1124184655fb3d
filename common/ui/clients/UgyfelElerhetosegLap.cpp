/*
 * Only builds the widgets of the generated form; whoever holds the page reaches them through ui().
 */
#include "common/ui/clients/UgyfelElerhetosegLap.h"

#include "platform/ui/DBControls.h"
#include "ui_UgyfelElerhetosegLap.h"

UgyfelElerhetosegLap::UgyfelElerhetosegLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::UgyfelElerhetosegLap>())
{
    m_ui->setupUi(this);
}

UgyfelElerhetosegLap::~UgyfelElerhetosegLap() = default;
