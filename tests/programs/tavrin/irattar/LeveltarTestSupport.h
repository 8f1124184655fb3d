#pragma once
// The archive-transfer fixture: the disposal fixture's unit, register book and staff, the
// transfer states 1 (open, may be closed) and 2 (closed), the cases' state 9, cases due for
// transfer in a year and transfer books.

#include "tests/programs/tavrin/irattar/SelejtezesTestSupport.h"

namespace leveltartest {

using namespace selejtezestest;

class LeveltarTest : public SelejtezesTest {
protected:
    void SetUp() override
    {
        SelejtezesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("DELETE FROM IktLeveltarozasallapot"));
        exec(str("INSERT INTO IktLeveltarozasallapot (IktLeveltarallapotID, Megnevezes, CanModify, CanDelete, "
                 "CanInsert, CanInsertDetail, CanModifyDetail, CanDeleteDetail, CanClose) VALUES "
                 "(1, 'Nyitott', 1, 1, 1, 1, 1, 1, 1), (2, 'Átadva', 0, 0, 1, 0, 0, 0, 0)"));
        exec(str("INSERT INTO IKTFoszamallapot (IktAllapotID, Megnevezes) SELECT 9, 'Levéltárba adott' WHERE NOT "
                 "EXISTS (SELECT 1 FROM IKTFoszamallapot WHERE IktAllapotID = 9)"));
    }

    // A case of 2020 whose archive-transfer date is leveltar.
    qint64 atadando(int foszam, QDate leveltar, bool aktiv = true, int allapot = 2, QVariant eloirat = {},
                    QVariant utoirat = {})
    {
        const qint64 f = eset(foszam, QDate(2099, 1, 1), aktiv, allapot, eloirat, utoirat);
        exec(str("UPDATE IktFoszam SET IFSelejtezesdatuma = NULL, IFLevertardatuma = ? WHERE IktFoszamID = ?"),
             {leveltar, f});
        return f;
    }

    // A transfer book of the year in the state.
    qint64 atadasiKonyv(int ev, int allapot = 1)
    {
        exec(str("INSERT INTO Iktleveltarikonyv (IKtLeveltarozasseve, Iktmunkakezdet, IktLeveltarallapotID) "
                 "VALUES (?, ?, ?)"),
             {ev, QDateTime(QDate(2026, 1, 5), QTime(0, 0)), allapot});
        return lastID("IktLeveltarID", "Iktleveltarikonyv");
    }

    // The cases the book holds, in key order.
    QList<qint64> atadasiTetelek(qint64 k) { return konyvTetelek("IktLeveltaritetelek", "IktLeveltarID", k); }

    QVariant konyvMezo(qint64 k, const char *oszlop)
    {
        return value(str("SELECT %1 FROM Iktleveltarikonyv WHERE IktLeveltarID = ?").arg(str(oszlop)), {k});
    }
};

} // namespace leveltartest
