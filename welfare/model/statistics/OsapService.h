#pragma once
// The yearly state statistics 1206: the cells of the data sheet live in `osap` (one row per
// cell; code = Tipus + Oszlop: the table in characters 1-4, "_" padding a three-character
// name, the row in 5-6, the column b-h in 7). The computation runs per table row on the server:
//
//   stat_progress(@TABLA)          the number of distinct row numbers of the table's cells
//   Statisztika2016(@TABLA, @SOR)  writes the Ertek of every cell of the table's @SOR-th row
//                                  (rows in code order) from the cell's measure and group; a
//                                  row past the last returns 1; row 0 closes the table and
//                                  fails with "A(z) %d. tábla cellái nincsenek megadva." when
//                                  the table has no cells. A cell without a measure stops the
//                                  call with a message naming it. Year: OsapStatEv.
//
// The window's checks (unclassified titles, groups without titles), the clean-ups before a run
// and the run itself (OsapService::Szamitas) are here too, without widgets.

#include "database/Routines.h"
#include "platform/core/Currency.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

inline constexpr int OsapStatEv = 2016;
inline constexpr int OsapTablakSzama = 10;

namespace Osap {
// The chooser's texts, table 1 to 10.
QStringList TablaNevek();
// The first four characters of the codes of table 1-10 ("A.1_", "A.3a", ...).
QString TablaKod(int tabla);
// Table, row and column of a seven-character cell code: "A.1_03c" gives "A.1", "03", "c".
struct CellaKod {
    QString Tabla;
    QString Sor;
    QString Oszlop;
};
CellaKod Bont(const QString &kod);
} // namespace Osap

// Measures of a cell (osap.Mertek).
enum class OsapMertek {
    EvBenEllatott = 1, // clients with a grant of the group in force during the year
    Dec31Jogosult = 2, // clients entitled on 31 December
    Megallapitott = 3, // grants decided in the year
    Kifizetett = 4, // amount of the paid items transferred in the year
    Kerelem = 5, // applications submitted in the year
    Ugyintezo = 6, // active case officers of the job class (BesorolasID)
};

// The outcome of a run: tables whose rows stopped at a non-zero return.
struct OsapFutas {
    QList<int> Megszakadt;
    int Maximum = 0;
};

// Statisztika2016 and stat_progress for C++ callers.
RoutineResult Statisztika2016(const QSqlDatabase &db, int tabla, int sor);
RoutineResult StatProgressRutin(const QSqlDatabase &db, int tabla);

class OsapService {
public:
    explicit OsapService(QSqlDatabase db);

    // The row computation a run calls (Statisztika2016 when empty); tests replace it.
    static inline std::function<RoutineResult(const QSqlDatabase &db, int tabla, int sor)> SorSzamitas;

    // Deletes the groups' automatic classifications (groups with kell = 1).
    void AutomatikusBesorolasTorles() const;
    // Clears every Ertek.
    void ErtekekTorlese() const;
    // "  - <kind> - <title>\r\n" lines of the active titles of active kinds used in the year
    // (a grant in force in it or an application submitted in it) that belong to no group the
    // user classifies (kell 0, dbtipus 0 or null); ordered by the text.
    QString BesorolatlanJogcimek() const;
    // "  - <name>\r\n" lines of the user-classified groups without any title; ordered by name.
    QString UresBesorolasok() const;

    int StatProgress(int tabla) const;

    // Runs the checked tables (1-10, in the chooser's order): rows 1..n then 0 per table, the
    // rest of a table skipped after a non-zero return. progress gets the maximum once (the sum
    // of rows + 1 over the tables, 0 without any) and then the position after each call.
    // The run is one transaction (inside the caller's when one is open): a call that fails with
    // a message undoes the whole run and raises DatasetError; a non-zero return undoes only that
    // call.
    OsapFutas Szamitas(const QList<int> &tablak, const std::function<void(int max, int pos)> &progress = {}) const;

private:
    OsapFutas szamitasFut(const QList<int> &tablak, const std::function<void(int max, int pos)> &progress) const;

    QSqlDatabase m_db;
};

void registerOsapRoutines();
