#include "welfare/ui/grants/TamFelvTamogatasLap.h"

#include "platform/data/DataSource.h"
#include "platform/ui/DBControls.h"
#include "ui_TamFelvTamogatasLap.h"

TamFelvTamogatasLap::TamFelvTamogatasLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::TamFelvTamogatasLap>())
{
    m_ui->setupUi(this);
}

TamFelvTamogatasLap::~TamFelvTamogatasLap() = default;

void TamFelvTamogatasLap::bind(DataSource *felvetel, Dataset *ugyfelek, Dataset *jogiSzemelyek)
{
    m_ui->luKepviselo->bindLookup(new DataSource(ugyfelek, this), QStringLiteral("UgyfelID"),
                                  QStringLiteral("UgyfelNev"), felvetel, QStringLiteral("KepviseloID"));
    m_ui->luJogiKepv->bindLookup(new DataSource(jogiSzemelyek, this), QStringLiteral("JogiSzemelyID"),
                                 QStringLiteral("Nev"), felvetel, QStringLiteral("JogiKepviseloID"));
    m_ui->edBeadasDatum->setDataSource(felvetel);
    m_ui->edBeadasDatum->setDataField(QStringLiteral("luBeadasDatum"));
}

void TamFelvTamogatasLap::kerelemValaszthato(bool on)
{
    const Ui::TamFelvTamogatasLap &u = *m_ui;
    for (QWidget *w :
         std::initializer_list<QWidget *>{u.luKerelem, u.btnKerelem, u.lbKerelem, u.lbBeadasDatum, u.edBeadasDatum})
        w->setEnabled(on);
}
