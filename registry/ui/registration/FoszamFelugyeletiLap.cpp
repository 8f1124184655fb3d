/*
 * Sets up the generated form as a page; nothing here binds data, and ui() exposes the widgets.
 */
#include "registry/ui/registration/FoszamFelugyeletiLap.h"

#include "ui_FoszamFelugyeletiLap.h"

FoszamFelugyeletiLap::FoszamFelugyeletiLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamFelugyeletiLap>())
{
    m_ui->setupUi(this);
}

FoszamFelugyeletiLap::~FoszamFelugyeletiLap() = default;
