#include "registry/ui/registration/FoszamSzerelesLap.h"

#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "registry/model/registration/SzerelesService.h"
#include "ui_FoszamSzerelesLap.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>

namespace {

// The Delete key of the further predecessors grid.
class SzerelesLapTorlesBillentyu : public QObject {
public:
    SzerelesLapTorlesBillentyu(QObject *parent, std::function<void()> torles)
        : QObject(parent),
          m_torles(std::move(torles))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
            m_torles();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_torles;
};

constexpr int SzerelesLapSorMagassag = 17;

} // namespace

FoszamSzerelesLap::FoszamSzerelesLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamSzerelesLap>())
{
    m_ui->setupUi(this);
    QTableWidget *sg = m_ui->sgEgyebEloirat;
    sg->setColumnCount(1);
    sg->horizontalHeader()->setVisible(false);
    sg->verticalHeader()->setVisible(false);
    sg->horizontalHeader()->setStretchLastSection(true);
    sg->verticalHeader()->setDefaultSectionSize(SzerelesLapSorMagassag);
    sg->setSelectionBehavior(QAbstractItemView::SelectRows);
    sg->setSelectionMode(QAbstractItemView::SingleSelection);
    sg->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

FoszamSzerelesLap::~FoszamSzerelesLap() = default;

void FoszamSzerelesLap::bind(DataSource *ugy, std::function<void(int row)> torles)
{
    m_ugy = ugy;
    QTableWidget *sg = m_ui->sgEgyebEloirat;
    sg->installEventFilter(new SzerelesLapTorlesBillentyu(sg, [sg, torles] { torles(sg->currentRow()); }));
    connect(ugy, &DataSource::dataChanged, this, [this](Field *f) {
        if (!f || f->fieldName().compare(QLatin1String("IFEgyebEloirat"), Qt::CaseInsensitive) == 0)
            frissites();
    });
    connect(ugy, &DataSource::scrolled, this, [this] { frissites(); });
    connect(ugy, &DataSource::stateChanged, this, [this] { frissites(); });
    frissites();
}

void FoszamSzerelesLap::evSzerint(bool evNyitott)
{
    m_ui->DBEEloirat->setEnabled(evNyitott);
    m_ui->DBEUtoirat->setEnabled(!evNyitott);
    m_ui->sgEgyebEloirat->setEnabled(evNyitott);
}

void FoszamSzerelesLap::frissites()
{
    const Dataset *ugy = m_ugy ? m_ugy->dataset() : nullptr;
    const Field *f = ugy && ugy->isActive() ? ugy->findField(QStringLiteral("IFEgyebEloirat")) : nullptr;
    const QStringList sorok = EgyebEloirat::sorok(f ? f->value().toString() : QString());
    QTableWidget *sg = m_ui->sgEgyebEloirat;
    sg->setRowCount(int(sorok.size()));
    for (int i = 0; i < sorok.size(); ++i)
        sg->setItem(i, 0, new QTableWidgetItem(sorok.at(i)));
}
