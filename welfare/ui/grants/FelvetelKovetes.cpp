/*
 * Keeps a frame's temporary table in step with the master's current grant. The follower reacts to
 * the master's state changes and runs the move routine with state 1 to load, 2 to store and 3 to
 * release. What it does depends on m_betoltott, the grant whose rows are held, and on m_mentesben,
 * which remembers a store that may yet be rolled back. TamFelvTmpFrame owns a follower and
 * forwards its calls to it; Kapcsol has to be called before state changes are followed.
 */
#include "welfare/ui/grants/FelvetelKovetes.h"

#include "common/model/base/DataModule.h"
#include "database/Routines.h"
#include "welfare/ui/grants/TmpTablaFrame.h"
#include "platform/data/Dialect.h"

FelvetelKovetes::FelvetelKovetes(TframeBase *frame, MoveFn move)
    : QObject(frame)
    , m_frame(frame)
    , m_move(std::move(move))
{
}

void FelvetelKovetes::Kapcsol(Dataset *master)
{
    if (!master)
        return;
    // Taken before connecting, so that the first change is compared with the real previous state.
    // Nothing is loaded here.
    m_elozoAllapot = int(master->state());
    connect(master, &Dataset::stateChanged, this, [this] { allapotValtozas(); });
}

// During an insert the result is null. During an edit the grant still counts as current.
QVariant FelvetelKovetes::Felvetel() const
{
    Dataset *m = m_frame->MasterDataSet();
    if (!m || !m->isActive() || m->state() == DatasetState::Insert || m->isEmpty())
        return QVariant();
    const Field *f = m->findField(QStringLiteral("FelvetelID"));
    return f ? f->value() : QVariant();
}

int FelvetelKovetes::mozgat(const QVariant &felvetelID, int nState, bool bOpen)
{
    if (m_horgok.mozgat)
        return m_horgok.mozgat(felvetelID, nState, bOpen);
    TMoveProcedure sp = m_move(felvetelID);
    return m_frame->RefreshTable(sp, nState, bOpen);
}

void FelvetelKovetes::betoltve()
{
    if (m_horgok.betoltve)
        m_horgok.betoltve();
}

int FelvetelKovetes::RefreshTable(int nState, bool bOpen)
{
    const QVariant felvetel = Felvetel();
    const int code = mozgat(felvetel, nState, bOpen);
    // Storing and releasing do not change whose rows are held, so only a load is recorded.
    if (nState == 1)
        m_betoltott = tmptablaframe::FelvetelSzam(felvetel);
    betoltve();
    return code;
}

void FelvetelKovetes::Betolt(const QVariant &felvetelID, bool force)
{
    const int kell = tmptablaframe::FelvetelSzam(felvetelID);
    // Returning from a failed save: the rows stay as typed.
    if (TamFelvFrame::Megtartva(m_frame->MasterDataSet()))
        return;
    // With the rows of 41 held, moving to 42 loads; asking for 42 again skips the routine, but
    // betoltve still runs.
    if (force || kell != m_betoltott) {
        mozgat(felvetelID, 1, true);
        m_betoltott = kell;
    }
    betoltve();
}

void FelvetelKovetes::Reload()
{
    Dataset *m = m_frame->MasterDataSet();
    if (m_aktiv && m && m->state() == DatasetState::Browse)
        Betolt(Felvetel(), false);
}

void FelvetelKovetes::allapotValtozas()
{
    Dataset *m = m_frame->MasterDataSet();
    if (!m)
        return;
    const DatasetState st = m->state();
    const auto elozo = DatasetState(m_elozoAllapot);
    // Recorded before any return, so an inactive frame also knows the previous state once it is
    // switched on.
    m_elozoAllapot = int(st);
    if (TamFelvFrame::Megtartva(m)) {
        // The failed save's row is back in its edit: the rows are again those of the row
        // (a new grant's rolled-back key is forgotten).
        if (m_mentesben && (st == DatasetState::Insert || st == DatasetState::Edit)) {
            // Example: a new grant (0) was stored under key 57, so m_betoltott became 57, and then
            // the save was rolled back. Going back to 0 lets the next attempt store under 58; with
            // 57 kept, Store would skip the rows.
            m_betoltott = m_mentesElott;
            m_mentesben = false;
        }
        if (m_aktiv && m_horgok.allapotUtan)
            m_horgok.allapotUtan();
        return;
    }
    // A fresh edit starts, so the last save is over and its remembered value must not be restored
    // later.
    if (elozo == DatasetState::Browse && (st == DatasetState::Insert || st == DatasetState::Edit))
        m_mentesben = false;
    if (!m_aktiv)
        return;
    if (st == DatasetState::Insert && elozo == DatasetState::Browse) {
        if (m_horgok.uj)
            m_horgok.uj();
        else
            Betolt(QVariant(), true);
    } else if (st == DatasetState::Edit && elozo == DatasetState::Browse) {
        Betolt(Felvetel(), false);
    } else if (st == DatasetState::Browse && (elozo == DatasetState::Insert || elozo == DatasetState::Edit)) {
        // Inside a save the rows are stored next; a cancel throws the edits away.
        const QSqlDatabase db = m->database();
        // Browse follows both a post and a cancel, and an open transaction tells them apart. After
        // a cancel the load is forced, because m_betoltott already names this grant although its
        // rows were changed.
        if (!Dialect::of(db).inTransaction(db)) {
            if (m_horgok.elvetes)
                m_horgok.elvetes();
            Betolt(Felvetel(), true);
        }
    }
    if (m_horgok.allapotUtan)
        m_horgok.allapotUtan();
}

int FelvetelKovetes::Store(const QVariant &felvetelID)
{
    if (!m_aktiv || felvetelID.isNull())
        return 0;
    const int id = tmptablaframe::FelvetelSzam(felvetelID);
    // 0 fits whatever key the new grant received. With -1 or another grant's number nothing is
    // stored, so the rows in the database stay as they are.
    if (m_betoltott != 0 && m_betoltott != id)
        return 0;
    Dataset *t = m_frame->tbFrTable;
    // A row still being typed has to reach the temporary table before the routine copies it. Its
    // checks can stop the save here.
    if (t->isActive() && t->isEditing())
        t->post();
    const int code = mozgat(felvetelID, 2, m_horgok.tarolasUtanNyit);
    // The failure was shown; the grant's save stops and is undone as a whole.
    if (code != 0)
        Abort();
    // Only the first store of a save notes the earlier value; a second one would otherwise
    // overwrite it with the new key.
    if (!m_mentesben) {
        m_mentesben = true;
        m_mentesElott = m_betoltott;
    }
    m_betoltott = id;
    if (m_horgok.tarolasUtan)
        m_horgok.tarolasUtan();
    return code;
}

// Calls the routine directly, past the mozgat hook. Without a table name or an open connection
// there is nothing to release.
int FelvetelKovetes::Close()
{
    m_betoltott = -1;
    if (m_frame->TableName().isEmpty() || !DataModule1 || !DataModule1->adbOmnira().isOpen())
        return 0;
    return m_move(QVariant()).Run(DataModule1->adbOmnira(), 3).code;
}

// ---------------------------------------------------------------------------

TamFelvTmpFrame::TamFelvTmpFrame(QWidget *parent, const tmptablaframe::Mozgato &mozgato)
    : TamFelvTmpFrame(parent, FelvetelKovetes::MoveFn())
{
    // The table's name is read at each call, since a derived frame sets it only in Open.
    m_kovetes = new FelvetelKovetes(this, [this, mozgato](const QVariant &felvetelID) {
        return tmptablaframe::Mozgatas(mozgato, TableName(), felvetelID);
    });
}

TamFelvTmpFrame::TamFelvTmpFrame(QWidget *parent, FelvetelKovetes::MoveFn move)
    : TframeBase(parent)
{
    // With an empty move no follower is made; the derived frame then has to set m_kovetes before
    // any forwarding method is called.
    if (move)
        m_kovetes = new FelvetelKovetes(this, std::move(move));
}

int TamFelvTmpFrame::RefreshTable(int nState, bool bOpen)
{
    return m_kovetes->RefreshTable(nState, bOpen);
}

void TamFelvTmpFrame::Reload()
{
    m_kovetes->Reload();
}

void TamFelvTmpFrame::Store(const QVariant &felvetelID)
{
    m_kovetes->Store(felvetelID);
}

int TamFelvTmpFrame::Bezaras()
{
    TframeBase::Close();
    return m_kovetes->Close();
}

void TamFelvTmpFrame::Utana(Dataset::Event &event, const std::function<void(Dataset &)> &fn)
{
    // The earlier handler is copied, because the event is overwritten next; a reference would make
    // the new handler call itself.
    const Dataset::Event elotte = event;
    event = [elotte, fn](Dataset &ds) {
        if (elotte)
            elotte(ds);
        fn(ds);
    };
}
