/*
 * The reason picker's list and its link to the grant are set separately: okok gives it the list,
 * while okKotes and okKotesNelkul attach and detach the grant's field as the page comes and goes.
 */
#include "welfare/ui/grants/TamFelvSzAdossagLap.h"

#include "platform/data/DataSource.h"
#include "platform/ui/DBControls.h"
#include "ui_TamFelvSzAdossagLap.h"

TamFelvSzAdossagLap::TamFelvSzAdossagLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::TamFelvSzAdossagLap>())
{
    m_ui->setupUi(this);
}

TamFelvSzAdossagLap::~TamFelvSzAdossagLap() = default;

void TamFelvSzAdossagLap::okok(Dataset *lista)
{
    DBLookupComboBox *ok = m_ui->luJogosultsagVegeOka;
    ok->setListSource(new DataSource(lista, this));
    ok->setKeyField(QStringLiteral("MegszOkaID"));
    ok->setListField(QStringLiteral("MegszuntetesOka"));
}

void TamFelvSzAdossagLap::okKotes(DataSource *felvetel)
{
    m_ui->luJogosultsagVegeOka->setDataSource(felvetel);
    m_ui->luJogosultsagVegeOka->setDataField(QStringLiteral("MegszOkaID"));
}

void TamFelvSzAdossagLap::okValaszthato(bool on)
{
    m_ui->luJogosultsagVegeOka->setEnabled(on);
}

void TamFelvSzAdossagLap::okKotesNelkul()
{
    // Only the field name is cleared and the data source stays, so the list remains usable and
    // okKotes can bind again.
    m_ui->luJogosultsagVegeOka->setDataField(QString());
}
