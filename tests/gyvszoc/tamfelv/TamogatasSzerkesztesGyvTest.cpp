// The child-protection grant window asks each of its save questions with no transaction open:
// while a question shows, another workstation writes at once, and the answer decides the save.

#include "tests/gyvszoc/tamfelv/MasikIro.h"
#include "tests/gyvszoc/tamfelv/TamFelvGyvTestSupport.h"

#include "welfare/model/grants/TamFelvGyvSzabalyok.h"
#include "welfare/ui/grants/TamFelv.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"

#include <functional>

// Runs one table of cases through the real window: each case prepares grants with SQL, opens the
// window, edits an existing grant or types a new one, then posts it while a second connection
// stands by to answer the questions. What the case expects is checked three times over: the
// question was shown, the other connection met no open transaction and no write error, and the
// database holds the new data just when the answer lets the save go on. The cases share one
// database, so the loop first ends the grants still running.
class TamogatasSzerkesztesGyvTest : public TamFelvGyvAblakTest {
protected:
    QVariant col(int felv, const char *nev)
    {
        // The column name is put into the text because SQL cannot bind an identifier; the grant's
        // id is bound.
        return value(QStringLiteral("SELECT %1 FROM EllFelvetel WHERE FelvetelID = ?").arg(QString::fromLatin1(nev)),
                     {felv});
    }
    void tetel(int felv, const QDate &esedekes, const char *fizetve)
    {
        // MIN without GROUP BY gives exactly one row, so one payment item is inserted whatever the
        // number of currencies.
        exec(QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasPenznemID,"
                            " PugyUtalasTipusID) SELECT ?, ?, ?, ?, MIN(PenznemID), ? FROM Penznem"),
             {felv, when(esedekes), d().currencyToSql(Currency::fromInt(5000)), QString::fromLatin1(fizetve), m_postai});
    }
};

TEST_P(TamogatasSzerkesztesGyvTest, AnotherWorkstationWritesWhileTheWindowAsks)
{
    const int masik = ugyfel(QStringLiteral("Más Író"));
    exec(QStringLiteral("INSERT INTO EllMegszuntetesOka (MegszuntetesOka, Aktiv) VALUES ('Lejárt', 1)"));
    const QVariant ok = value(QStringLiteral("SELECT MAX(MegszOkaID) FROM EllMegszuntetesOka"));
    const int etkezes = addTitle(5013, QStringLiteral("Szünidei étkeztetés"), QStringLiteral("R"));
    const int rgyvk = addTitle(1101, QStringLiteral("Rendszeres pénzbeli"), QStringLiteral("R"));
    mindenForma(m_admin);
    // A case is prepared by its function and judged by its last two fields. The question is
    // matched by its whole text, so a changed wording fails the case.
    struct Eset {
        const char *nev;
        std::function<int()> elokeszit; // the grant asking (0: a new one, typed)
        QString kerdes;
        int valasz;
        bool mentve;
    };
    const QList<Eset> esetek{
        {"a second running regular grant of the kind",
         [&] {
             // Both grants are made with the same defaults and left running; the second one is
             // edited, so the first is the one it collides with.
             gyv({});
             return gyv({});
         },
         TamFelvGyvSzabalyok::FelvehetoKerdes, IDYES, true},
        {"a terminating review without the termination",
         [&] {
             // The review row carries decision 'M' while the grant stays running. The question
             // offers to break off the save, hence IDNO is the answer that saves.
             const int f = gyv({});
             exec(QStringLiteral("INSERT INTO EllFelulvizsgalat (FelvetelID, Datum, VegezteDolgozoID, DONTES_TIPUSA)"
                                 " VALUES (?, ?, ?, 'M')"),
                  {f, when(QDate(2026, 5, 1)), m_dolgozo});
             return f;
         },
         QStringLiteral("A megszüntető felülvizsgálathoz hiányzik a megszüntetés, Megszakítsuk a mentést?"), IDNO, true},
        {"a payment after the termination",
         [&] {
             // The grant ended on 2026-05-31 and its item falls due on 2026-06-05, five days
             // later. That is one payment past the end, which is why the expected text is built
             // with 1.
             const int f = gyv({.vege = QDate(2026, 5, 31), .megszunt = true});
             exec(QStringLiteral("UPDATE EllFelvetel SET MegszOkaID = ?, MegszUgyiratszam = 'M-1' WHERE FelvetelID = ?"),
                  {ok, f});
             tetel(f, QDate(2026, 6, 5), "F");
             return f;
         },
         TamFelvGyvSzabalyok::KifizetesKerdes(1), IDYES, true},
        {"holiday meals beside a running regular allowance",
         [&] {
             // The allowance runs from 2026-01-01, before the meals typed below for 2026-06-20 to
             // 2026-08-31. Returning 0 sends the loop to the insert branch, and IDNO stops the
             // save here.
             gyv({.jogcim = rgyvk, .forma = 1101, .kezdete = QDate(2026, 1, 1)});
             return 0;
         },
         TamFelvGyvSzabalyok::RgyvkKerdes, IDNO, false},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // Grants left running by an earlier case would raise questions of their own, so they are
        // ended before the next case adds its rows.
        exec(QStringLiteral("UPDATE EllFelvetel SET Megszunt = 1, MegszunesDatuma = ? WHERE Megszunt = 0"),
             {when(QDate(2020, 1, 1))});
        // The rows must exist before the window opens, since the grant to edit is looked up in its
        // grid.
        const int f = e.elokeszit();
        auto w = nyit();
        if (f) {
            ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
            trigger(w.get(), w->aEditDS);
            ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
            // The remark gives the post something to write and later shows whether it reached the
            // database.
            ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("Megjegyzes"), QStringLiteral("új")));
        } else {
            trigger(w.get(), w->aInsertDS);
            ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
            for (const auto &[nev, ertek] :
                 {std::pair<const char *, QVariant>{"EllFormaID", 5013}, {"JogcimID", etkezes}, {"UgyfelID", m_ugyfel},
                  {"FelvUgyiratszam", QStringLiteral("SZ-1")},
                  {"FolyositasDatum", QDateTime(QDate(2026, 6, 20), QTime(0, 0))},
                  {"MegszunesDatuma", QDateTime(QDate(2026, 8, 31), QTime(0, 0))}})
                ASSERT_TRUE(enterField(w->quMaster, QString::fromLatin1(nev), ertek)) << nev;
        }
        // Counted after the preparation, so the running allowance is already included and a
        // stopped insert must leave the number as it is.
        const int elotte = count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel"));
        {
            // The inner block ends the second connection's helper before the results are read and
            // the edit is cancelled. Questions other than the case's own get IDYES, so they must
            // be ones that IDYES lets pass.
            MasikIro iro(db->connectionString(), w->quMaster->database(), masik, f,
                         [&](const QString &szoveg) { return szoveg == e.kerdes ? e.valasz : IDYES; });
            trigger(w.get(), w->aPostDS);
            EXPECT_TRUE(iro.szovegek.contains(e.kerdes)) << iro.szovegek.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(iro.nyitott, 0);
            EXPECT_EQ(iro.irasHibak, QStringList());
        }
        EXPECT_EQ(w->quMaster->state() == DatasetState::Browse, e.mentve);
        // An edited grant shows the outcome in its remark. A new one has no id to look up, so the
        // row count stands in; that comparison fits a stopped save, and a new-grant case that
        // saves would need a different one.
        if (f)
            EXPECT_EQ(col(f, "Megjegyzes").toString(), e.mentve ? QStringLiteral("új") : QString());
        else
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel")), elotte);
        // A stopped save leaves the dataset in Edit or Insert; the change is dropped before the
        // window goes away.
        if (w->quMaster->state() != DatasetState::Browse)
            trigger(w.get(), w->aCancelDS);
    }
}

KALVORA_DB_TEST_SUITE(TamogatasSzerkesztesGyvTest);
