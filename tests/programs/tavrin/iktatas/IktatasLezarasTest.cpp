// Closing and reopening a case on both engines: the refusals outside an institutional registry,
// deleted documents not counting, the states of the case and of its live documents, and the
// audit lines in order.

#include "IktatasTestSupport.h"

// Closes and reopens cases through foszamLezarasa and foszamMegnyitasa, then compares states,
// messages and audit lines with the database. foszamLezarasAkadalya answers beforehand whether a
// case may be closed, and its answer has to agree with the real attempt. The checks follow the
// state codes: a case goes from 2 to 5 and back, its live documents to 4 and then to 3. The audit
// log grows during a test, so its row count must be taken before the step under examination.
class IktatasLezarasTest : public IktatasDbTest {
protected:
    // The window name passed here reappears in the audit lines, so the expected texts below depend
    // on it.
    IktatasEredmeny lezar(qint64 ugy, bool intezmenyi = false)
    {
        return foszamLezarasa(conn, str("Főszámos iktatás"), -1000, programIdentity().ProgramType, ugy, intezmenyi);
    }
    // Returns the lines written since elotte was counted, oldest first. With 4 rows before and 6
    // now it reads offsets 4 and 5; if nothing was added, the list is empty.
    QStringList naploUtan(int elotte)
    {
        QStringList sorok;
        const int n = naploSorok();
        for (int i = elotte; i < n; ++i)
            sorok << one(str("SELECT EventStr FROM AdmLog ORDER BY LogID LIMIT 1 OFFSET %1").arg(i)).toString();
        return sorok;
    }
};

TEST_P(IktatasLezarasTest, AnOpenLiveDocumentOrNoArchiveItemKeepsTheCaseOpenOutsideAnInstitution)
{
    const qint64 ugy = ugyMentve();
    iratMentve(ugy, {{str("IAElintezve"), QDate(2026, 3, 5)}});
    const qint64 nyitott = iratMentve(ugy);
    const qint64 tetelNelkul = ugyMentve();
    // The case is saved normally and loses its archive item afterwards. Its one document is
    // resolved, so the missing item is the sole obstacle.
    runTestSql(conn, str("UPDATE IktFoszam SET IFIrattariJel = NULL WHERE IktFoszamID = ?"), {tetelNelkul});
    iratMentve(tetelNelkul, {{str("IAElintezve"), QDate(2026, 3, 5)}});

    struct Eset {
        const char *nev;
        qint64 ugy;
        bool intezmenyi;
        const char *uzenet; // empty: closes
        IktatasAkadaly akadaly;
        const char *mezo;
    } const esetek[] = {
        {"live open document", ugy, false, "Az ügyet nem lehet lezárni, nincs az összes alszám elintézve !",
         IktatasAkadaly::NyitottAlszam, ""},
        {"no archive item", tetelNelkul, false, "Az ügyet nem lehet lezárni, nincs megadva az irattári tételszám !",
         IktatasAkadaly::LezarasTetelNelkul, "IFIrattariJel"},
        {"institutional: neither counts", tetelNelkul, true, "", IktatasAkadaly::Nincs, ""},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        const int allapot = ugyErtek(e.ugy, str("IktAllapotID")).toInt();
        // Asked before the attempt, because a successful closing changes the state that the
        // question is about.
        const IktatasEredmeny elotte = foszamLezarasAkadalya(conn, e.ugy, e.intezmenyi);
        const IktatasEredmeny r = lezar(e.ugy, e.intezmenyi);
        // An empty expected message stands for success; the comparison looks at its first
        // character.
        EXPECT_EQ(elotte.ok, *e.uzenet == 0);
        EXPECT_EQ(r.ok, *e.uzenet == 0);
        EXPECT_EQ(r.uzenet, str(e.uzenet));
        EXPECT_EQ(elotte.uzenet, str(e.uzenet));
        EXPECT_EQ(elotte.akadaly, e.akadaly);
        EXPECT_EQ(elotte.mezo, str(e.mezo));
        EXPECT_EQ(r.akadaly, e.akadaly);
        if (!r.ok) {
            EXPECT_EQ(r.fajta, IktatasEredmeny::Fajta::Informacio);
            EXPECT_EQ(ugyErtek(e.ugy, str("IktAllapotID")).toInt(), allapot);
        }
    }
    EXPECT_EQ(ugyErtek(tetelNelkul, str("IktAllapotID")).toInt(), 5);

    // The open document deleted: it no longer counts, and keeps its deleted state.
    ASSERT_TRUE(service().torolAlszam(nyitott).ok);
    EXPECT_TRUE(foszamLezarasAkadalya(conn, ugy, false).ok);
    ASSERT_TRUE(lezar(ugy).ok);
    EXPECT_EQ(iratErtek(nyitott, str("IktAlszamAllapotID")).toInt(), 7);
}

TEST_P(IktatasLezarasTest, ClosingAndReopeningMoveTheCaseAndItsLiveDocumentsWithTheirAuditLines)
{
    const qint64 ugy = ugyMentve();
    const qint64 a1 = iratMentve(ugy, {{str("IAElintezve"), QDate(2026, 3, 5)}});
    const qint64 a2 = iratMentve(ugy, {{str("IAElintezve"), QDate(2026, 3, 6)}});
    // The logging flags are set to 0 first, so the 1 found later must come from the closing. State
    // 2 is fixed as the starting point that the first audit line names.
    runTestSql(conn, str("UPDATE IktFoszam SET IktAllapotID = 2, IFLogolas = 0 WHERE IktFoszamID = ?"), {ugy});
    runTestSql(conn, str("UPDATE IktAlszam SET IALogolas = 0"));

    int elotte = naploSorok();
    const IktatasEredmeny lezart = lezar(ugy);
    ASSERT_TRUE(lezart.ok) << lezart.uzenet.toStdString();
    EXPECT_EQ(ugyErtek(ugy, str("IktAllapotID")).toInt(), 5);
    EXPECT_EQ(ugyErtek(ugy, str("IFLogolas")).toInt(), 1);
    for (qint64 a : {a1, a2}) {
        EXPECT_EQ(iratErtek(a, str("IktAlszamAllapotID")).toInt(), 4);
        EXPECT_EQ(iratErtek(a, str("IALogolas")).toInt(), 1);
    }
    const QString valtas = str("A(z) Főszámos iktatás nevű ablakon  251 főszámnak az állapota meg változott %1-ról %2-ra .");
    const auto nev = [&](int id) {
        // State names are read from the table, so the expected lines follow its wording instead of
        // repeating it.
        return one(str("SELECT Megnevezes FROM IKTFoszamallapot WHERE IktAllapotID = ?"), {id}).toString();
    };
    // Comparing the whole list checks the order and also that no further line was written: the
    // change of state comes first, then the closing.
    EXPECT_EQ(naploUtan(elotte), (QStringList{valtas.arg(nev(2), nev(5)),
                                              str("A(z) Főszámos iktatás nevű ablakon  251 főszám lezárásra került.")}));

    // Counted anew, so the two lines of the closing don't show up among those of the reopening.
    elotte = naploSorok();
    const IktatasEredmeny nyitva = foszamMegnyitasa(conn, str("Főszámos iktatás"), -1000, programIdentity().ProgramType,
                                                    ugy);
    ASSERT_TRUE(nyitva.ok) << nyitva.uzenet.toStdString();
    EXPECT_EQ(ugyErtek(ugy, str("IktAllapotID")).toInt(), 2);
    for (qint64 a : {a1, a2})
        EXPECT_EQ(iratErtek(a, str("IktAlszamAllapotID")).toInt(), 3);
    EXPECT_EQ(naploUtan(elotte), (QStringList{valtas.arg(nev(5), nev(2)),
                                              str("A(z) Főszámos iktatás nevű ablakon  251 főszám megnyitásra került.")}));
}

KALVORA_DB_TEST_SUITE(IktatasLezarasTest);
