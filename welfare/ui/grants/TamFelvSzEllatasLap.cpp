#include "welfare/ui/grants/TamFelvSzEllatasLap.h"

#include "welfare/model/grants/TamFelvService.h"
#include "platform/data/DataSource.h"
#include "platform/ui/DBControls.h"
#include "ui_TamFelvSzEllatasLap.h"

TamFelvSzEllatasLap::TamFelvSzEllatasLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::TamFelvSzEllatasLap>())
{
    m_ui->setupUi(this);
}

TamFelvSzEllatasLap::~TamFelvSzEllatasLap() = default;

void TamFelvSzEllatasLap::bind(DataSource *felvetel, Dataset *palyazatok)
{
    m_ui->luPalyazat->bindLookup(new DataSource(palyazatok, this), QStringLiteral("ID"), QStringLiteral("Iktatoszam"),
                                 felvetel, QStringLiteral("PalyazatID"));
    m_ui->dtJogosultsagVege->setDataSource(felvetel);
    m_ui->dtJogosultsagVege->setDataField(QStringLiteral("JogosultsagVege"));
    m_ui->dtKovetkezoEllenorzes->setDataSource(felvetel);
    m_ui->dtKovetkezoEllenorzes->setDataField(QStringLiteral("KovetkezoEllenorzes"));
}

void TamFelvSzEllatasLap::lapokSzerint(const TamFelvService::Lapok &l)
{
    const Ui::TamFelvSzEllatasLap &u = *m_ui;
    for (QWidget *w :
         std::initializer_list<QWidget *>{u.lbPFelvUgyfel, u.luPFelvUgyfel, u.btnPFelvUgyfel, u.lbPFelvJogiSzemely,
                                          u.luPFelvJogiSzemely, u.btnPFelvJogiSzemely})
        w->setVisible(l.jogosultMezok);
    u.lbMegszunesDatuma->setVisible(l.folyositasVege);
    u.dtMegszunesDatuma->setVisible(l.folyositasVege);
    u.plKerelem->setVisible(!l.palyazat);
    u.plPalyazat->setVisible(l.palyazat);
}

void TamFelvSzEllatasLap::jogosultsagVegeLathato(bool on)
{
    m_ui->lbJogosultsagVege->setVisible(on);
    m_ui->dtJogosultsagVege->setVisible(on);
}

QString TamFelvSzEllatasLap::jovedelemSzerint(int jovSzamolas)
{
    const bool egyFore = jovSzamolas == 0;
    m_ui->lbFelvEgyFoJov->setText(TamFelvService::JovedelemFelirat(egyFore ? 0 : 1));
    m_ui->btnFelvEgyFoJov->setVisible(egyFore);
    return m_ui->lbFelvEgyFoJov->text();
}
