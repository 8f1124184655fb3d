#pragma once
// The represented persons' rules and statements apart from their dialogs: the work tables of the
// selection and the copy dialogs (connection-private temporary tables, one per dialog), the
// representative's caption, and the routines that copy a client's disadvantaged (2H) and
// multiply disadvantaged (3H) status periods to another client, reporting into the event table
// (common/base/EventTable.h).

#include "database/Routines.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace KepviseltekService {

// "A %s ugyfél a következő ügyfelek képviselője:" with the representative's name; "Képviseltek"
// when there is no such client.
QString Felirat(QSqlDatabase db, int kepviseloId);

// A work table of one dialog: the clients whose representative is kepviseloId, the starting
// client excluded. The selection table has UgyfelID, UgyfelNev, szulido, AnyjaNeve and kell
// (ticked); the copy table HH and HHH (not ticked) and Kov2H3HFelulv instead of kell. The table
// is dropped with the object.
class KepviseltTabla {
public:
    enum class Fajta { Kivalasztas, Masolas };
    KepviseltTabla(QSqlDatabase db, Fajta fajta);
    ~KepviseltTabla();
    KepviseltTabla(const KepviseltTabla &) = delete;
    KepviseltTabla &operator=(const KepviseltTabla &) = delete;

    const QString &nev() const { return m_nev; }
    // Replaces the rows with the represented clients of the representative.
    void Feltolt(int kepviseloId, int ugyfelId);
    // Toggles a tick ("kell" of a selection table, "HH" or "HHH" of a copy table) of a client's
    // row; other names change nothing.
    void Valt(int ugyfelId, const QString &oszlop);
    // The ticked clients (kell 1) of a selection table, in list order.
    QList<int> Kijeloltek() const;

private:
    QSqlDatabase m_db;
    Fajta m_fajta;
    QString m_nev;
};

// "12,15,": each id followed by ",".
QString Azonositok(const QList<int> &ids);

// The event texts are cut to this length.
constexpr int EsemenyHossz = 100;

// The periods a copy carries: disadvantaged (2H) or multiply disadvantaged (3H).
enum class Idoszak { HH, HHH };
// SzeugyfelHHCopyUgyfel / SzeugyfelHHHCopyUgyfel for C++ callers: the source's periods of the
// kind that the destination lacks, with their events.
RoutineResult Masolas(const QSqlDatabase &db, Idoszak idoszak, int forrasUgyfelID, int celUgyfelID);
QString MasolasNev(Idoszak idoszak);

} // namespace KepviseltekService

// Registers SzeugyfelHHCopyUgyfel and SzeugyfelHHHCopyUgyfel (@SourceUGYFELID, @DestUGYFELID;
// 0). They need the connection's event table.
void registerKepviseltekRoutines();
