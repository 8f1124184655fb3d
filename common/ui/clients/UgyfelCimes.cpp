#include "common/ui/clients/UgyfelCimes.h"

#include "common/ui/clients/UgyfelCim.h"
#include "platform/data/Dataset.h"

#include <QLayout>
#include <QSignalBlocker>
#include <QTabWidget>

TfrmUgyfelCimes::TfrmUgyfelCimes(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmUgyfelAlap(AOwner, nUser, nType, nFormStyle)
{
}

TfrmUgyfelCimes::~TfrmUgyfelCimes() = default;

void TfrmUgyfelCimes::cimLapKeszites(const QString &moveRoutine)
{
    m_cim = new TframeUgyfelCim(tsCim);
    if (!moveRoutine.isEmpty())
        m_cim->SetMoveRoutine(moveRoutine);
    tsCim->layout()->setContentsMargins(0, 0, 0, 0);
    tsCim->layout()->addWidget(m_cim);
    connect(m_cim, &TframeUgyfelCim::showPageRequested, this, [this] { pageMaster->setCurrentWidget(tsCim); });
    connect(m_cim, &TframeUgyfelCim::editingChanged, this, [this](bool editing) { CimSzerkesztes(editing); });
    connect(pageMaster, &QTabWidget::currentChanged, this, [this](int index) {
        const int cim = pageMaster->indexOf(tsCim);
        if (m_lap == cim && index != cim && m_cim->IsEditing()) {
            const QSignalBlocker block(pageMaster);
            pageMaster->setCurrentIndex(cim);
            return;
        }
        m_lap = index;
        if (index == cim && !quMaster->isEditing())
            loadCim();
    });
    m_lap = pageMaster->currentIndex();
}

void TfrmUgyfelCimes::cimMegnyitas()
{
    try {
        m_cim->Open(UserID(), quMaster, RegIniFile(), GetRegSectionName(),
                    TempTablaNev(QStringLiteral("#SzeUgyfelCim")));
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmUgyfelCimes::loadCim()
{
    if (m_saving)
        return; // a failed save keeps what was typed
    const bool van = quMaster->isActive() && !quMaster->isEmpty() && quMaster->state() != DatasetState::Insert;
    const QVariant id = van ? quMaster->fieldByName(QStringLiteral("UgyfelID"))->value() : QVariant();
    m_cim->RefreshCim(id);
}

void TfrmUgyfelCimes::cimEllenorzes()
{
    if (!m_cim->CheckBeforeClientPost())
        Abort();
}

void TfrmUgyfelCimes::FormDestroy(QObject *Sender)
{
    for (Dataset *ds : findChildren<Dataset *>())
        ds->close();
    m_cim->Close();
    TfrmUgyfelAlap::FormDestroy(Sender);
}

void TfrmUgyfelCimes::showEvent(QShowEvent *event)
{
    TfrmUgyfelAlap::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // The second filter cell (the family name) gets the focus.
    const QList<QWidget *> cells = plMasterFilter->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QList<QWidget *> edits;
    for (QWidget *w : cells)
        if (w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(this))
            edits << w;
    if (edits.size() > 1)
        edits.at(1)->setFocus();
    elsoMegjelenes();
    tabSorrend(m_cim->findChild<QWidget *>(QStringLiteral("plCim")));
}

void TfrmUgyfelCimes::ListAfterOpen(ListPane &pane)
{
    TfrmUgyfelAlap::ListAfterOpen(pane);
    // The list may stand on another client now: the address page follows it.
    if (&pane == m_master && !quMaster->isEditing() && pageMaster->currentWidget() == tsCim)
        loadCim();
}

void TfrmUgyfelCimes::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmUgyfelAlap::quMasterAfterScroll(DataSet);
    if (!quMaster->isEditing() && !InRefreshMaster() && pageMaster->currentWidget() == tsCim)
        loadCim();
}

void TfrmUgyfelCimes::quMasterNewRecord(Dataset &DataSet)
{
    TfrmUgyfelAlap::quMasterNewRecord(DataSet);
    if (!m_saving)
        m_cim->RefreshCim(QVariant());
}

void TfrmUgyfelCimes::quMasterAfterCancel(Dataset &DataSet)
{
    TfrmUgyfelAlap::quMasterAfterCancel(DataSet);
    // Every address edit goes with the cancel.
    loadCim();
}

void TfrmUgyfelCimes::quMasterStateChange(Dataset &DataSet)
{
    TfrmUgyfelAlap::quMasterStateChange(DataSet);
    if (quMaster->state() == DatasetState::Edit)
        loadCim();
}

void TfrmUgyfelCimes::MasterPostInTransaction()
{
    // The client row is written; its addresses in the same transaction.
    m_cim->WriteBack(quMaster->fieldByName(QStringLiteral("UgyfelID"))->value());
}

bool TfrmUgyfelCimes::cimSzerkesztesben() const
{
    return m_cim && m_cim->IsEditing();
}

bool TfrmUgyfelCimes::cimFuggoMentese()
{
    return m_cim->PostPendingCim();
}

void TfrmUgyfelCimes::cimKotelezoSzinez(bool red)
{
    if (m_cim)
        m_cim->SzinezKotelezo(red);
}
