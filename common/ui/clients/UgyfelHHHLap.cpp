/*
 * Hosts the period frame on a client page and decides when it is emptied, loaded or left alone.
 * bind() has to come before betolt(), which needs the client dataset and the error callback. When
 * the program's settings switch the page off, betolt() leaves the frame untouched and
 * szerkesztes() answers false.
 */
#include "common/ui/clients/UgyfelHHHLap.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/clients/UgyfelService.h"
#include "common/ui/clients/Frame2H3H.h"
#include "platform/data/Dataset.h"
#include "ui_UgyfelHHHLap.h"

UgyfelHHHLap::UgyfelHHHLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::UgyfelHHHLap>())
{
    m_ui->setupUi(this);
    Frame2H3H = m_ui->Frame2H3H;
}

UgyfelHHHLap::~UgyfelHHHLap() = default;

void UgyfelHHHLap::bind(Dataset *ugyfel, std::function<void(const DatasetError &)> hiba)
{
    m_ugyfel = ugyfel;
    m_hiba = std::move(hiba);
}

void UgyfelHHHLap::init(QObject *owner, int user, const QString &caption, DataSource *ugyfel)
{
    Frame2H3H->Init(owner, user, caption, ugyfel);
}

bool UgyfelHHHLap::hasznalt() const
{
    return UgyfelService::programBeallitas(programIdentity().ProgramType).hhhLap;
}

bool UgyfelHHHLap::tipusSzerint(const QString &tipus)
{
    return tipus.isEmpty() || tipus == QLatin1String("L") || tipus == QLatin1String("J");
}

void UgyfelHHHLap::betolt(bool csakHaMas)
{
    if (!hasznalt())
        return;
    // A client still being inserted counts as no client: the frame is emptied instead of loaded by
    // an id.
    const bool van = m_ugyfel->isActive() && !m_ugyfel->isEmpty() && m_ugyfel->state() != DatasetState::Insert;
    if (!van) {
        Frame2H3H->New();
        return;
    }
    const int id = m_ugyfel->fieldByName(QStringLiteral("UgyfelID"))->asInteger();
    if (csakHaMas && !Frame2H3H->needRefresh(id))
        return;
    try {
        Frame2H3H->Refresh(id);
    } catch (const DatasetError &e) {
        // A database failure goes to the window's callback, while EAbort ends the load without a
        // message.
        m_hiba(e);
    } catch (const EAbort &) {
    }
}

bool UgyfelHHHLap::szerkesztes() const
{
    return hasznalt() && Frame2H3H->CDSDetail->isEditing();
}

void UgyfelHHHLap::elvet()
{
    if (Frame2H3H->CDSDetail->isEditing())
        Frame2H3H->CDSDetail->cancel();
}
