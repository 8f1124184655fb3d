#pragma once
// FelvetelKovetes: how a frame over a temporary table follows the grant window's current grant.
// The grant's rows are loaded when another grant becomes current (while the list browses) and
// when an insert (an empty list) or an edit of the grant starts; a cancel loads them again; the
// save stores them inside its transaction, but only rows loaded for that grant (or for the new
// one), so a frame whose page was never shown leaves the stored rows alone.

#include "common/ui/lists/BaseFrame.h"
#include "welfare/ui/grants/TmpTablaFrame.h"
#include "welfare/model/grants/TamFelvFrame.h"

#include <QObject>
#include <QVariant>
#include <functional>

class FelvetelKovetes : public QObject {
    Q_OBJECT
public:
    // move builds the routine call for a grant (null: none).
    using MoveFn = std::function<TMoveProcedure(const QVariant &felvetelID)>;
    FelvetelKovetes(TframeBase *frame, MoveFn move);

    // What a frame does its own way; an empty one keeps the common behaviour.
    struct Horgok {
        // Runs the routine with the state for a grant (else the frame's RefreshTable with move).
        std::function<int(const QVariant &felvetelID, int nState, bool bOpen)> mozgat;
        // After every load and RefreshTable, also when the rows were loaded already.
        std::function<void()> betoltve;
        // A new grant starts (else an empty list is loaded); the hook calls SetBetoltott(0).
        std::function<void()> uj;
        // A cancel, before the grant's rows are loaded again.
        std::function<void()> elvetes;
        // After every state change of the master.
        std::function<void()> allapotUtan;
        // After a store that ran, whatever its result.
        std::function<void()> tarolasUtan;
        // The store opens the table again (the routine may load the rows again).
        bool tarolasUtanNyit = false;
    };
    void SetHorgok(Horgok horgok) { m_horgok = std::move(horgok); }

    // Follows the master's state changes from now on.
    void Kapcsol(Dataset *master);
    // The master's current grant; null while it inserts or is empty.
    QVariant Felvetel() const;
    // The move routine with the state for the current grant; state 1 records what is loaded.
    int RefreshTable(int nState, bool bOpen);
    // Loads the grant's rows (null: an empty list) unless they are loaded already; force: always.
    void Betolt(const QVariant &felvetelID, bool force);
    // The grant is current while the list browses: loads its rows when they are not loaded.
    void Reload();
    // Stores the rows as the grant's when they were loaded for it; the routine's result (0 when
    // nothing was to store). A failure is reported by the frame and stops the save (Abort), so
    // its transaction is rolled back.
    int Store(const QVariant &felvetelID);
    // The frame closes (after its table): the routine empties the table; its result.
    int Close();
    // Whether the rows follow the grant (a hidden page's frame loads and stores nothing).
    void SetAktiv(bool on) { m_aktiv = on; }
    bool Aktiv() const { return m_aktiv; }
    // The grant whose rows the table holds: 0 a new grant, -1 none.
    int Betoltott() const { return m_betoltott; }
    void SetBetoltott(int felvetel) { m_betoltott = felvetel; }

private:
    void allapotValtozas();
    int mozgat(const QVariant &felvetelID, int nState, bool bOpen);
    void betoltve();

    TframeBase *m_frame;
    MoveFn m_move;
    Horgok m_horgok;
    bool m_aktiv = true;
    int m_elozoAllapot = 0;
    int m_betoltott = -1;
    // The rows were stored in the running save; what they were loaded for before it.
    bool m_mentesben = false;
    int m_mentesElott = -1;
};

// A page frame of the grant window over a temporary table that follows the grant: the move
// routine with a state for the current grant, the reload, the store and the release on close.
class TamFelvTmpFrame : public TframeBase, public TamFelvFrame {
    Q_OBJECT
public:
    // The frame moves its rows by the routine's typed function or by move.
    TamFelvTmpFrame(QWidget *parent, const tmptablaframe::Mozgato &mozgato);
    TamFelvTmpFrame(QWidget *parent, FelvetelKovetes::MoveFn move);

    // The move routine for the current grant with the state.
    virtual int RefreshTable(int nState, bool bOpen);
    using TframeBase::RefreshTable;
    using TframeBase::Open;

    // TamFelvFrame
    void Reload() override;
    void Store(const QVariant &felvetelID) override;
    // Closes the table; the routine releases its rows (its result).
    void Close() override { Bezaras(); }

protected:
    // Every Open ends with this: the rows follow the master from now on.
    void Kovet(Dataset *master) { m_kovetes->Kapcsol(master); }
    int Bezaras();
    // A field of the frame's table.
    Field *mezo(const char *name) const { return tbFrTable->fieldByName(QString::fromLatin1(name)); }
    // Runs fn after what the table's event did so far (the base frame's handler first).
    static void Utana(Dataset::Event &event, const std::function<void(Dataset &)> &fn);

    FelvetelKovetes *m_kovetes = nullptr;
};
