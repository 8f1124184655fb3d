// The registration window's save questions are asked before the save's transaction: while one
// is on the screen another workstation writes to the shared SQLite file at once.

#include "FoszamosAblakTestSupport.h"

#include <QScopeGuard>
#include <QSqlError>

namespace {

class FoszamKerdesAblakTest : public foszamostest::FoszamosAblakTest { };

TEST_P(FoszamKerdesAblakTest, AnotherWorkstationWritesAtOnceWhileASaveQuestionIsShown)
{
    // A suspended case whose document's suspension is open: its handling ends the suspension,
    // and the save asks whether the whole case goes on.
    const qint64 u = ugy(7, 4);
    const qint64 dok = irat(u, 1, false);
    exec(str("UPDATE IktAlszam SET IAfelfuggesztesidotol = '2026-03-05', IktAlszamAllapotID = 2 "
             "WHERE IktAlszamID = ?"),
         {dok});
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(all(u));
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, str("IktAlszamID"), dok));
    ASSERT_TRUE(futtat(w->IratLista().ActElintezes).isEmpty());
    ASSERT_EQ(w->quDetail->state(), DatasetState::Edit);

    // The other workstation on a connection of its own that never waits for a lock.
    const QString nev = str("foszam_kerdes_masik");
    ASSERT_TRUE(db->open(nev));
    const auto bezar = qScopeGuard([&] {
        QSqlDatabase::database(nev, false).close();
        QSqlDatabase::removeDatabase(nev);
    });
    {
        QSqlDatabase masik = QSqlDatabase::database(nev, false);
        runTestSql(masik, str("PRAGMA busy_timeout = 0"));
        QStringList kerdesek;
        QString masikHiba = str("not run");
        const MessageBoxHandler elozo = setMessageBoxHandler([&](const MessageBoxRequest &r) {
            kerdesek << r.text;
            QSqlQuery q(masik);
            masikHiba = q.exec(str("UPDATE IktFoszam SET IFTargy = 'Másik munkaállomás' WHERE IktFoszamID = %1")
                                   .arg(u))
                ? QString()
                : q.lastError().text();
            return IDYES;
        });
        const auto visszaallit = qScopeGuard([&] { setMessageBoxHandler(elozo); });
        w->Kapuzas();
        w->aPostDetailDS->trigger();
        EXPECT_EQ(kerdesek, QStringList{str("Szeretné a teljes ügyet folytatni ?")});
        EXPECT_TRUE(masikHiba.isEmpty()) << masikHiba.toStdString();
    }
    // The handling saved with the answer; the other workstation's write stays.
    EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);
    EXPECT_EQ(iratAllapot(dok), 3);
    EXPECT_EQ(allapot(u), 2);
    EXPECT_EQ(one(str("SELECT IFTargy FROM IktFoszam WHERE IktFoszamID = ?"), {u}).toString(),
              str("Másik munkaállomás"));
}

} // namespace

KALVORA_WINDOW_TEST_SUITE(FoszamKerdesAblakTest);
