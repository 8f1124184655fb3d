#include "common/ui/clients/UgyfelKepviseloLap.h"

#include "platform/data/DataSource.h"
#include "platform/ui/DBControls.h"
#include "ui_UgyfelKepviseloLap.h"

UgyfelKepviseloLap::UgyfelKepviseloLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::UgyfelKepviseloLap>())
{
    m_ui->setupUi(this);
}

UgyfelKepviseloLap::~UgyfelKepviseloLap() = default;

void UgyfelKepviseloLap::bind(Dataset *ugyfel, Dataset *szemelyek)
{
    m_ugyfel = ugyfel;
    m_szemelyek = szemelyek;
    m_ui->lucbKepviselo->bindLookup(DataSource::of(szemelyek), QStringLiteral("UgyfelID"), QStringLiteral("UgyfelNev"),
                                    DataSource::of(ugyfel), QStringLiteral("KepviseloID"));
}

void UgyfelKepviseloLap::adatok()
{
    QString szul, cim;
    const QVariant id = m_ugyfel->isActive() && !m_ugyfel->isEmpty()
        ? m_ugyfel->fieldByName(QStringLiteral("KepviseloID"))->value()
        : QVariant();
    if (!id.isNull() && id.toInt() != 0 && m_szemelyek->isActive()) {
        const int row = m_szemelyek->findRow(QStringLiteral("UgyfelID"), id);
        if (row >= 0) {
            szul = m_szemelyek->fieldByName(QStringLiteral("szulidoeshely"))->valueAt(row).toString();
            cim = m_szemelyek->fieldByName(QStringLiteral("Cim"))->valueAt(row).toString();
        }
    }
    m_ui->lKepviseloSzulIdoHelyErtek->setText(szul);
    m_ui->lKepviseloCimErtek->setText(cim);
}
