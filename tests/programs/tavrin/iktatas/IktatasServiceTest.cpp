// The registration service on both engines: numbers taken only by a save, the checks, states
// and their audit lines, the pushes of the retention dates, soft deletion and restoring.

#include "IktatasTestSupport.h"

#include "platform/data/ConnectionString.h"
#include "platform/data/Savepoint.h"

#include <QSqlError>
#include <thread>

// Runs the registration service's saves, give-backs, deletions and restores against a database,
// then reads the stored rows back with plain SQL, so what a call returns and what it leaves behind
// are checked separately. Cases are made first and documents are hung on their ids; numbers, state
// ids, dates, change flags and the newest audit line are then compared. The exact numbers rely on
// a band whose next free number is 251 and on tables without earlier cases. Steps within a test
// build on one another, so moving one shifts the numbers and states expected after it. Where a
// second session is needed, it gets a named connection of its own that is closed and removed
// again.
class IktatasServiceTest : public IktatasDbTest { };

TEST_P(IktatasServiceTest, ANewCaseTakesItsNumberOnlyWhenSaved)
{
    // Starting a case and giving it up touches nothing.
    EXPECT_EQ(kovetkezo(), 251);

    // A save refused by a check or failing in its date computation takes no number.
    struct Eset {
        const char *name;
        // Fields laid over a complete case from ujUgy(), so each row spoils just one thing and the
        // refusal can be traced to it.
        QVariantMap mezok;
        bool ismeretlen;
        IktatasEredmeny::Fajta fajta;
        const char *uzenet;
    } esetek[] = {
        {"no archive item",
         {{str("IFIrattariJel"), 0}},
         false,
         IktatasEredmeny::Fajta::Figyelmeztetes,
         "Az 'irattári tétel' mező kitöltése kötelező!"},
        {"no party",
         {{str("kozosID"), 0}},
         false,
         IktatasEredmeny::Fajta::Informacio,
         "Ügyfelet vagy Jogi személyt kötelező kiválasztani !"},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.name);
        QVariantMap m = ujUgy();
        // insert() replaces a value already under the key, so the 0 in the row wins over the valid
        // value from ujUgy().
        for (auto it = e.mezok.cbegin(); it != e.mezok.cend(); ++it)
            m.insert(it.key(), it.value());
        FoszamMentes f = foszam(m);
        f.ismeretlenUgyfel = e.ismeretlen;
        const IktatasEredmeny r = service().mentFoszam(f);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.fajta, e.fajta);
        EXPECT_EQ(r.uzenet, str(e.uzenet));
    }
    // With the table renamed, the date computation cannot read it and the save fails inside the
    // service instead of at a check. The name has to be put back before the successful saves
    // further down.
    runTestSql(conn, str("ALTER TABLE IKTkLevido RENAME TO IKTkLevidoRegi"));
    // The placement date is what brings the save to the date computation; a case without one would
    // not reach the missing table.
    const IktatasEredmeny hibas = service().mentFoszam(foszam([&] {
        QVariantMap m = ujUgy();
        m.insert(str("IFirataridatum"), QDate(2026, 3, 2));
        return m;
    }()));
    runTestSql(conn, str("ALTER TABLE IKTkLevidoRegi RENAME TO IKTkLevido"));
    EXPECT_FALSE(hibas.ok);
    EXPECT_EQ(hibas.fajta, IktatasEredmeny::Fajta::Hiba);
    // Two refusals and one failure later the band still stands at 251, and no case row was left
    // behind either.
    EXPECT_EQ(kovetkezo(), 251);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam")).toInt(), 0);

    // Saved: 251 in state 1, unflagged, its party and the item's code; the next one 252.
    const IktatasEredmeny e = service().mentFoszam(foszam(ujUgy()));
    // Stops the test here on failure, because the reads below need a valid e.id.
    ASSERT_TRUE(e.ok) << e.uzenet.toStdString();
    EXPECT_EQ(e.szam, 251);
    EXPECT_EQ(ugyErtek(e.id, str("IFFoszam")).toInt(), 251);
    EXPECT_EQ(ugyErtek(e.id, str("IktAllapotID")).toInt(), 1);
    EXPECT_EQ(ugyErtek(e.id, str("IFLogolas")).toInt(), 0);
    EXPECT_EQ(ugyErtek(e.id, str("IFUgyfelID")).toInt(), ugyfel);
    EXPECT_TRUE(ugyErtek(e.id, str("IFJogiSzemelyID")).isNull());
    EXPECT_EQ(ugyErtek(e.id, str("IFIrattariJelKod")).toString(), str("T1"));
    EXPECT_EQ(service().mentFoszam(foszam(ujUgy())).szam, 252);
}

TEST_P(IktatasServiceTest, ThePartyComesFromTheCommonIdOrIsTheAcceptedUnknownClient)
{
    // The common id carries the kind of party in its sign: a legal person with id 7 is passed as
    // -7 and stored as 7 in IFJogiSzemelyID, while a positive id goes to IFUgyfelID. The column of
    // the other kind stays NULL.
    runTestSql(conn, str("INSERT INTO JogiSzemely (Nev) VALUES ('Vízmű Zrt.')"));
    const int jogi = lastId(str("JogiSzemely"), str("JogiSzemelyID"));
    const qint64 jogiUgy = ugyMentve({{str("kozosID"), -jogi}});
    EXPECT_EQ(ugyErtek(jogiUgy, str("IFJogiSzemelyID")).toInt(), jogi);
    EXPECT_TRUE(ugyErtek(jogiUgy, str("IFUgyfelID")).isNull());

    FoszamMentes f = foszam(ujUgy());
    f.mezok.insert(str("kozosID"), 0);
    // The same 0 is refused as a missing party when this flag is off. With it on, the case is
    // saved with -1 as its client.
    f.ismeretlenUgyfel = true;
    const IktatasEredmeny e = service().mentFoszam(f);
    ASSERT_TRUE(e.ok) << e.uzenet.toStdString();
    EXPECT_EQ(ugyErtek(e.id, str("IFUgyfelID")).toInt(), -1);
    EXPECT_TRUE(ugyErtek(e.id, str("IFJogiSzemelyID")).isNull());
}

TEST_P(IktatasServiceTest, AFullBandAClosedYearOrBookGiveTheirMessages)
{
    // An upper limit of 252 leaves room for exactly two cases, 251 and 252, so the third save
    // finds the band full.
    runTestSql(conn, str("UPDATE IktSavok SET SavFelsohatar = 252 WHERE SavID = ?"), {sav});
    ugyMentve();
    ugyMentve();
    IktatasEredmeny e = service().mentFoszam(foszam(ujUgy()));
    EXPECT_FALSE(e.ok);
    // Set for a full band, so the caller knows to read its bands again; a closed year or book
    // leaves it false, as checked below.
    EXPECT_TRUE(e.savokUjraolvasasa);
    EXPECT_EQ(e.uzenet, str("A kiválasztott főszám sávban nincs több szabad főszám!"));
    // Raised so that the next refusals can only come from the closing, not from the full band.
    runTestSql(conn, str("UPDATE IktSavok SET SavFelsohatar = 260 WHERE SavID = ?"), {sav});

    // Each statement closes one thing, the year or the book. Both are undone at the end of the
    // round, so the second round does not pass merely because the first closing is still in force.
    for (const char *lezaras :
         {"INSERT INTO IktEvzaras (IktLezartEv) VALUES (2026)", "UPDATE IktIktatoKonyv SET Lezart = 1"}) {
        SCOPED_TRACE(lezaras);
        runTestSql(conn, str(lezaras));
        e = service().mentFoszam(foszam(ujUgy()));
        EXPECT_FALSE(e.ok);
        EXPECT_FALSE(e.savokUjraolvasasa);
        EXPECT_EQ(e.uzenet, str("A választott évre vagy iktatókönyvbe nem lehet iktatni!"));
        runTestSql(conn, str("DELETE FROM IktEvzaras"));
        runTestSql(conn, str("UPDATE IktIktatoKonyv SET Lezart = 0"));
    }
    // Two saved cases took 251 and 252; the three refused saves moved nothing.
    EXPECT_EQ(kovetkezo(), 253);
}

TEST_P(IktatasServiceTest, OnlyTheBandsLastNumberIsGivenBack)
{
    const qint64 elso = ugyMentve();
    const qint64 masodik = ugyMentve();
    // 252 has already been taken, so giving back 251 would leave a gap and is refused. The refusal
    // is of the information kind although its text begins with an error word, and the first case
    // keeps its number.
    IktatasEredmeny e = service().visszaadFoszam(2026, sav, 251);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.fajta, IktatasEredmeny::Fajta::Informacio);
    EXPECT_EQ(e.uzenet, str("Hiba! Nem sikerült visszagörgetni a főszámot!"));
    EXPECT_EQ(ugyErtek(elso, str("IFFoszam")).toInt(), 251);

    e = service().visszaadFoszam(2026, sav, 252);
    EXPECT_TRUE(e.ok) << e.uzenet.toStdString();
    EXPECT_TRUE(ugyErtek(masodik, str("IFFoszam")).isNull());
    // The number given back is handed out again: the next case gets 252, not 253.
    EXPECT_EQ(service().mentFoszam(foszam(ujUgy())).szam, 252);
}

TEST_P(IktatasServiceTest, DeletedDocumentsCountAndConcurrentDocumentsGetNumbersOfTheirOwn)
{
    const qint64 ugy = ugyMentve();
    // Asking for the provisional number reserves nothing. The same holds further down, where two
    // questions answer 6 and the next saved document still gets 6.
    EXPECT_EQ(service().ideiglenesAlszam(ugy), 1);
    qint64 iratok[5];
    for (qint64 &id : iratok)
        id = iratMentve(ugy);
    EXPECT_EQ(iratErtek(iratok[0], str("IktAlszamAllapotID")).toInt(), 1);
    EXPECT_EQ(iratErtek(iratok[0], str("IALogolas")).toInt(), 1);
    EXPECT_EQ(iratErtek(iratok[0], str("Aktiv")).toInt(), 1);
    // The second document put the case in progress.
    EXPECT_EQ(ugyErtek(ugy, str("IktAllapotID")).toInt(), 2);
    ASSERT_TRUE(service().torolAlszam(iratok[1]).ok);
    // The fifth document holds the highest number. Counting only live documents would offer 5
    // again; the answer stays 6 because deleted rows keep their numbers.
    ASSERT_TRUE(service().torolAlszam(iratok[4]).ok);
    EXPECT_EQ(service().ideiglenesAlszam(ugy), 6);
    EXPECT_EQ(service().ujAlszam(ugy, QDate(2026, 3, 2)).value(str("IAAlszam")).toInt(), 6);

    // Two workstations at once: the first holds its document 6 uncommitted while the second
    // saves; the second gets 7.
    ASSERT_TRUE(dialect().beginTransaction(conn, true));
    // Saved inside the open transaction, so number 6 is taken but not yet visible to the other
    // connection.
    const IktatasEredmeny hatodik = service().mentAlszam(irat(ugy));
    // Built before the thread starts, so the thread only reads a finished value and does not call
    // this fixture helper.
    const AlszamMentes masikIrat = irat(ugy);
    IktatasEredmeny hetedik;
    QString hiba;
    // A Qt database connection may only be used in the thread that opened it, so the second
    // workstation opens its own by name.
    std::thread masik([&] {
        const QString nev = str("iktatas_masik");
        {
            if (!ConnectionString::parse(db->connectionString()).open(nev, &hiba))
                return;
            // The handle lives in the inner block so that it is gone before removeDatabase(),
            // which must not run while a handle to the connection exists.
            QSqlDatabase b = QSqlDatabase::database(nev, false);
            hetedik = service(b).mentAlszam(masikIrat);
            b.close();
        }
        QSqlDatabase::removeDatabase(nev);
    });
    // Commits while the other save may be waiting or may not have begun. In both orders it must
    // see document 6 and take 7.
    conn.commit();
    // hetedik and hiba are plain variables written by the thread, so they may be read only after
    // the join.
    masik.join();
    EXPECT_TRUE(hiba.isEmpty()) << hiba.toStdString();
    EXPECT_EQ(hatodik.szam, 6);
    EXPECT_TRUE(hetedik.ok) << hetedik.uzenet.toStdString();
    EXPECT_EQ(hetedik.szam, 7);
}

TEST_P(IktatasServiceTest, SavingACaseMovesItsStateWithAnAuditLineAndWorksOutItsChangeFlag)
{
    const qint64 ugy = ugyMentve();
    // A new case is saved with its change flag clear, unless its caller marks it changed.
    EXPECT_EQ(ugyErtek(ugy, str("IFLogolas")).toInt(), 0);
    // A second case, kept apart so that the flag it is saved with does not affect the checks on
    // the first one.
    FoszamMentes jelolt = foszam(ujUgy());
    jelolt.ujLogolva = true;
    const IktatasEredmeny je = service().mentFoszam(jelolt);
    ASSERT_TRUE(je.ok) << je.uzenet.toStdString();
    EXPECT_EQ(ugyErtek(je.id, str("IFLogolas")).toInt(), 1);
    iratMentve(ugy);
    EXPECT_EQ(ugyErtek(ugy, str("IktAllapotID")).toInt(), 1); // document 1 leaves it registered

    // Saved again: 1 -> 2 (it has a document), logged; the state is a data column.
    const int sorok = naploSorok();
    // An id with no fields is an edit that changes nothing itself; the state still moves because
    // the service looks at the case's documents on every such save.
    IktatasEredmeny e = service().mentFoszam(foszam({}, ugy));
    ASSERT_TRUE(e.ok) << e.uzenet.toStdString();
    EXPECT_EQ(ugyErtek(ugy, str("IktAllapotID")).toInt(), 2);
    EXPECT_EQ(ugyErtek(ugy, str("IFLogolas")).toInt(), 1);
    EXPECT_EQ(naploSorok(), sorok + 1);
    EXPECT_EQ(utolsoNaplo(),
              str("A(z) Főszámos iktatás nevű ablakon  251 főszámnak az állapota meg változott "
                  "Iktatott-ról Folyamatban-ra ."));

    // A note changed without typing does not count; typed, it does; a subject always.
    struct Eset {
        const char *name;
        QVariantMap mezok;
        bool gepelve;
        int logolas;
    } esetek[] = {
        {"nothing changed", {}, false, 0},
        {"note set by a program", {{str("IFMegjegyzes"), str("x")}}, false, 0},
        {"note typed", {{str("IFMegjegyzes"), str("y")}}, true, 1},
        {"subject", {{str("IFTargy"), str("Új tárgy")}}, false, 1},
        {"same subject", {{str("IFTargy"), str("Új tárgy")}}, false, 0},
    };
    // The rows run in order on one case, and each save works the flag out afresh: it falls from 1
    // to 0 in the first row. The typed note uses another text than the row before, so it is a real
    // change, and the last row relies on the subject stored just before it.
    for (const Eset &c : esetek) {
        SCOPED_TRACE(c.name);
        FoszamMentes f = foszam(c.mezok, ugy);
        f.megjegyzesGepelve = c.gepelve;
        ASSERT_TRUE(service().mentFoszam(f).ok);
        EXPECT_EQ(ugyErtek(ugy, str("IFLogolas")).toInt(), c.logolas);
    }

    // In progress with a placement date: 2 -> 3 in the same save, the documents take the date.
    e = service().mentFoszam(foszam({{str("IFirataridatum"), QDate(2025, 1, 2)}}, ugy));
    ASSERT_TRUE(e.ok) << e.uzenet.toStdString();
    EXPECT_EQ(ugyErtek(ugy, str("IktAllapotID")).toInt(), 3);
    EXPECT_EQ(utolsoNaplo(),
              str("A(z) Főszámos iktatás nevű ablakon  251 főszámnak az állapota meg változott "
                  "Folyamatban-ról Irattárba helyezett-ra ."));
    // Worked out from the placement date in the same save: 2 January 2025 gives 3 February 2025
    // with the archive item of ujUgy().
    EXPECT_EQ(ugyDatum(ugy, str("IFLevertardatuma")), QDate(2025, 2, 3));
    // The smallest id is the first case's document, the only one saved in this test.
    EXPECT_EQ(iratDatum(one(str("SELECT MIN(IktAlszamID) FROM IktAlszam")).toLongLong(), str("IAirataridatum")),
              QDate(2025, 1, 2));
}

TEST_P(IktatasServiceTest, DatesReachPredecessorsAndDocumentsOnlyAsTheyAreSet)
{
    const qint64 elozo = ugyMentve();
    const QDate regiSelejt(2030, 1, 1), regiLevertar(2040, 1, 1);
    const qint64 ugy = ugyMentve();
    const qint64 dok = iratMentve(ugy);
    // Written directly, past the service, so the predecessor starts with dates of its own that no
    // computation here would produce. The link sits on the earlier case and names the later one.
    runTestSql(conn,
               str("UPDATE IktFoszam SET IFUtoiratID = ?, IFSelejtezesdatuma = ?, IFLevertardatuma = ? "
                   "WHERE IktFoszamID = ?"),
               {ugy, dialect().dateToSql(regiSelejt), dialect().dateToSql(regiLevertar), elozo});

    // Both dates empty: the predecessor keeps its own.
    ASSERT_TRUE(service().mentFoszam(foszam({{str("IFTargy"), str("Más")}}, ugy)).ok);
    EXPECT_EQ(ugyDatum(elozo, str("IFSelejtezesdatuma")), regiSelejt);
    EXPECT_EQ(ugyDatum(elozo, str("IFLevertardatuma")), regiLevertar);

    // A local item with disposal years sets only the disposal date, and only that is pushed.
    const int helyi = addTetel(5, 0, false, 0, 0);
    ASSERT_TRUE(
        service()
            .mentFoszam(foszam({{str("IFIrattariJel"), helyi}, {str("IFirataridatum"), QDate(2024, 2, 29)}}, ugy))
            .ok);
    // Five years from 29 February 2024 falls on a day 2029 does not have, so it becomes 28
    // February 2029. The same date is pushed to the predecessor.
    EXPECT_EQ(ugyDatum(ugy, str("IFSelejtezesdatuma")), QDate(2029, 2, 28));
    EXPECT_EQ(ugyDatum(elozo, str("IFSelejtezesdatuma")), QDate(2029, 2, 28));
    // The item yields no archive date, and an empty date must not wipe the one the predecessor
    // already has.
    EXPECT_EQ(ugyDatum(elozo, str("IFLevertardatuma")), regiLevertar);
    EXPECT_EQ(iratDatum(dok, str("IAirataridatum")), QDate(2024, 2, 29));

    // A central item: its disposal date reaches the documents; an emptied placement date
    // reaches them as NULL.
    const int kozponti = addTetel(3, 0, true, 0, 0);
    // Clears the flag left by earlier saves, so the 1 read below can only come from this push.
    runTestSql(conn, str("UPDATE IktAlszam SET IALogolas = 0"));
    // Only the item is passed; the placement date already stored is used for the computation.
    // Three years from 29 February 2024 gives 28 February 2027.
    ASSERT_TRUE(service().mentFoszam(foszam({{str("IFIrattariJel"), kozponti}}, ugy)).ok);
    EXPECT_EQ(iratDatum(dok, str("IASelejtezesdatuma")), QDate(2027, 2, 28));
    EXPECT_EQ(iratErtek(dok, str("IALogolas")).toInt(), 1);
    // An invalid QDate in the fields means the date is being emptied, which differs from leaving
    // the key out: it is carried on to the documents as NULL.
    ASSERT_TRUE(service().mentFoszam(foszam({{str("IFirataridatum"), QDate()}}, ugy)).ok);
    EXPECT_TRUE(iratErtek(dok, str("IAirataridatum")).isNull());
    EXPECT_EQ(ugyDatum(ugy, str("IFSelejtezesdatuma")), QDate(2027, 2, 28)); // nothing recomputed without a date
}

TEST_P(IktatasServiceTest, DeletingTheOnlyLiveDocumentDeletesTheCaseAndRestoringBringsBothBack)
{
    const qint64 ugy = ugyMentve();
    const qint64 elintezett = iratMentve(ugy, {{str("IAElintezve"), QDate(2026, 3, 5)}});
    EXPECT_EQ(iratErtek(elintezett, str("IktAlszamAllapotID")).toInt(), 3);
    const qint64 elo = iratMentve(ugy);
    // One live document remains, so the case stays active and only this document goes to state 7.
    ASSERT_TRUE(service().torolAlszam(elintezett).ok);
    EXPECT_EQ(ugyErtek(ugy, str("Aktiv")).toInt(), 1);
    EXPECT_EQ(iratErtek(elintezett, str("IktAlszamAllapotID")).toInt(), 7);

    IktatasEredmeny e = service().torolAlszam(elo);
    ASSERT_TRUE(e.ok) << e.uzenet.toStdString();
    // With no live document left, the case itself becomes deleted, state 10 and inactive, in the
    // same call.
    EXPECT_EQ(ugyErtek(ugy, str("IktAllapotID")).toInt(), 10);
    EXPECT_EQ(ugyErtek(ugy, str("Aktiv")).toInt(), 0);
    EXPECT_EQ(
        one(str("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ? AND Aktiv = 0 AND IktAlszamAllapotID = 7"), {ugy})
            .toInt(),
        2);
    EXPECT_EQ(utolsoNaplo(), str("A(z)  Főszámos iktatás nevű ablakon 251/2 alszám  törlésre került."));

    // Restoring the handled one: the case 2, the document 1 and then handled again, 3.
    e = service().visszaallitAlszam(elo);
    ASSERT_TRUE(e.ok) << e.uzenet.toStdString();
    EXPECT_EQ(ugyErtek(ugy, str("IktAllapotID")).toInt(), 2);
    EXPECT_EQ(ugyErtek(ugy, str("Aktiv")).toInt(), 1);
    EXPECT_EQ(iratErtek(elo, str("IktAlszamAllapotID")).toInt(), 1);
    // Restoring one document revives the case but not its other deleted documents; each has to be
    // restored by itself.
    EXPECT_EQ(iratErtek(elintezett, str("IktAlszamAllapotID")).toInt(), 7);
    ASSERT_TRUE(service().visszaallitAlszam(elintezett).ok);
    // Comes back as 3 and not 1, because the document has a handling date.
    EXPECT_EQ(iratErtek(elintezett, str("IktAlszamAllapotID")).toInt(), 3);
    EXPECT_EQ(utolsoNaplo(), str("A(z)  Főszámos iktatás nevű ablakon 251/1 alszám visszaállításra került."));

    // The case as a whole: its documents go with it; restored with them, handled ones are 3.
    e = service().torolFoszam(ugy);
    EXPECT_EQ(e.uzenet, str("A(z) 251 föszám összes alszáma törölt alszám lett."));
    EXPECT_EQ(one(str("SELECT EventTypeID FROM AdmLog ORDER BY LogID DESC")).toInt(), 4);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktAlszam WHERE Aktiv = 1")).toInt(), 0);
    // With false only the case returns, and its documents stay deleted. The second call with true
    // runs on a case that is already live and still brings the documents back.
    ASSERT_TRUE(service().visszaallitFoszam(ugy, false).ok);
    EXPECT_EQ(ugyErtek(ugy, str("IktAllapotID")).toInt(), 2);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktAlszam WHERE Aktiv = 1")).toInt(), 0);
    ASSERT_TRUE(service().visszaallitFoszam(ugy, true).ok);
    EXPECT_EQ(iratErtek(elintezett, str("IktAlszamAllapotID")).toInt(), 3);
    EXPECT_EQ(iratErtek(elo, str("IktAlszamAllapotID")).toInt(), 1);
    EXPECT_EQ(utolsoNaplo(), str("A(z)  Főszámos iktatás nevű ablakon 251 főszám visszaállításra került."));
    EXPECT_EQ(IktatasKerdes::alszamTorles(str("251/2")), str("A(z) 251/2 alszámot töröltként jelöli meg?"));
}

TEST_P(IktatasServiceTest, ADocumentsChecksSuspensionAndDeadline)
{
    const qint64 ugy = ugyMentve();
    struct Eset {
        const char *name;
        QVariantMap mezok;
        const char *uzenet;
    } hibak[] = {
        {"handled before arrival",
         {{str("IAElintezve"), QDate(2026, 3, 1)}},
         "Az ügyirat elintézésének a dátuma nem lehet kisebb az beérkezés dátumánál!"},
        {"suspension ends after handling",
         {{str("IAElintezve"), QDate(2026, 3, 3)}, {str("IAfelfuggesztesidoig"), QDate(2026, 3, 4)}},
         "A felfüggesztés végének a dátuma nem lehet nagyobb mint az elintézés dátuma"},
        {"suspension ends before it starts",
         {{str("IAfelfuggesztesidotol"), QDate(2026, 3, 4)}, {str("IAfelfuggesztesidoig"), QDate(2026, 3, 3)}},
         "A felfüggesztés végének a dátuma nem lehet kisebb mint a felfüggesztés kezdete"},
    };
    for (const Eset &h : hibak) {
        SCOPED_TRACE(h.name);
        // The arrival date comes from irat() and is 2 March 2026, so handling on 1 March is
        // refused, while handling on 2 March passes further down.
        const IktatasEredmeny e = service().mentAlszam(irat(ugy, h.mezok));
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.uzenet, str(h.uzenet));
    }
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktAlszam")).toInt(), 0);
    // Handled on its arrival day passes.
    const qint64 dok = iratMentve(ugy, {{str("IAElintezve"), QDate(2026, 3, 2)}});
    EXPECT_EQ(iratErtek(dok, str("IktAlszamAllapotID")).toInt(), 3);
    EXPECT_EQ(ugyErtek(ugy, str("IktAllapotID")).toInt(), 2); // a handled document puts the case in progress

    // A suspension started: the document 2 (logged), the whole case 4 on yes.
    const qint64 masik = iratMentve(ugy);
    // Passing the document's id makes this an edit of 251/2 rather than a new document.
    AlszamMentes a = irat(ugy, {{str("IAfelfuggesztesidotol"), QDate(2026, 3, 5)}}, masik);
    // Carries the user's yes to suspending the whole case; the matching flag below does the same
    // for continuing it.
    a.teljesUgyFelfuggesztese = true;
    ASSERT_TRUE(service().mentAlszam(a).ok);
    EXPECT_EQ(iratErtek(masik, str("IktAlszamAllapotID")).toInt(), 2);
    EXPECT_EQ(ugyErtek(ugy, str("IktAllapotID")).toInt(), 4);
    EXPECT_EQ(utolsoNaplo(),
              str("A(z) Főszámos iktatás nevű ablakon 251/2 alszámnak az állapota meg változott "
                  "Iktatott-ról Felfüggesztett-ra ."));
    // A suspension that has started and has no end gives 0 days left, a real value and not the
    // null of a handled document.
    EXPECT_EQ(service().hatraVanNap({{str("IAfelfuggesztesidotol"), QDate(2026, 3, 5)}, {str("IAElintIdo"), elint}},
                                    QDate(2026, 3, 10)),
              QVariant(0));
    // Its end: the document 1, the case 2 on yes.
    a = irat(ugy, {{str("IAfelfuggesztesidoig"), QDate(2026, 3, 9)}}, masik);
    a.teljesUgyFolytatasa = true;
    ASSERT_TRUE(service().mentAlszam(a).ok);
    EXPECT_EQ(iratErtek(masik, str("IktAlszamAllapotID")).toInt(), 1);
    EXPECT_EQ(ugyErtek(ugy, str("IktAllapotID")).toInt(), 2);

    // Deadlines: the processing time's days from arrival; days left, an individual one counted
    // from the arrival, none for a handled document.
    EXPECT_EQ(service().hatarido(elint, QDate(2026, 3, 2)), QDate(2026, 4, 1));
    const QVariantMap nyitott{{str("IAElintIdo"), elint},
                              {str("IABeerkezesideje"), QDate(2026, 3, 2)},
                              {str("ElintezesHatarido"), QDate(2026, 4, 1)}};
    // From 22 March to the deadline of 1 April is 10 days.
    EXPECT_EQ(service().hatraVanNap(nyitott, QDate(2026, 3, 22)).toInt(), 10);
    QVariantMap egyedi = nyitott;
    egyedi.insert(str("IAElintIdo"), addElintIdo(0, 0, true));
    egyedi.insert(str("ElintezesHatarido"), QDate(2026, 3, 20));
    // Here the deadline entered by hand counts: from 12 March to 20 March is 8 days.
    EXPECT_EQ(service().hatraVanNap(egyedi, QDate(2026, 3, 12)).toInt(), 8);
    QVariantMap kesz = nyitott;
    kesz.insert(str("IAElintezve"), QDate(2026, 3, 3));
    EXPECT_TRUE(service().hatraVanNap(kesz, QDate(2026, 3, 22)).isNull());

    // A new document's values: the case's officer, the default processing time and its deadline.
    const QVariantMap uj = service().ujAlszam(ugy, QDate(2026, 3, 2));
    // The case already has documents 1 and 2, so the new one is offered 3.
    EXPECT_EQ(uj.value(str("IAAlszam")).toInt(), 3);
    EXPECT_EQ(uj.value(str("IAElintIdo")).toInt(), elint);
    EXPECT_EQ(uj.value(str("ElintezesHatarido")).toDate(), QDate(2026, 4, 1));
    EXPECT_EQ(uj.value(str("IranyID")), one(str("SELECT ID FROM IratIranya WHERE Megnevezes = 'Bejövő külső'")));
}

TEST_P(IktatasServiceTest, RemediesAreSavedWithTheDocument)
{
    const qint64 ugy = ugyMentve();
    runTestSql(conn, str("INSERT INTO IktJogFellebbezes (Megnevezes) VALUES ('Helybenhagyva')"));
    const int fellebbezes = lastId(str("IktJogFellebbezes"), str("ID"));
    AlszamMentes a = irat(ugy);
    // One remedy names an existing row and the other is 0, which stands for no choice and is
    // stored as NULL, not as 0.
    a.jogorvoslat = {{str("IAJogFellebbezes"), fellebbezes}, {str("IAJogBiroi"), 0}};
    const IktatasEredmeny e = service().mentAlszam(a);
    ASSERT_TRUE(e.ok) << e.uzenet.toStdString();
    EXPECT_EQ(one(str("SELECT IAJogFellebbezes FROM IktAlszamJogorvoslat WHERE IktAlszamID = ?"), {e.id}).toInt(),
              fellebbezes);
    EXPECT_TRUE(one(str("SELECT IAJogBiroi FROM IktAlszamJogorvoslat WHERE IktAlszamID = ?"), {e.id}).isNull());
}

TEST_P(IktatasServiceTest, ARefusedOrFailedSaveInsideTheCallersTransactionLeavesTheRestOfIt)
{
    // The transaction belongs to the test, so the service may undo only its own part of it. A full
    // rollback after a refusal would also take away the case saved next.
    ASSERT_TRUE(dialect().beginTransaction(conn, true));
    const IktatasEredmeny ugy = service().mentFoszam(foszam(ujUgy()));
    ASSERT_TRUE(ugy.ok) << ugy.uzenet.toStdString();
    // Refused by their checks, and one failing after its document was written (its remedy
    // names a row that does not exist).
    QVariantMap ugyfelNelkul = ujUgy();
    ugyfelNelkul.insert(str("kozosID"), 0);
    EXPECT_FALSE(service().mentFoszam(foszam(ugyfelNelkul)).ok);
    EXPECT_FALSE(service().mentAlszam(irat(ugy.id, {{str("IAElintezve"), QDate(2026, 3, 1)}})).ok);
    AlszamMentes hibasJog = irat(ugy.id);
    hibasJog.jogorvoslat = {{str("IAJogFellebbezes"), 987654}};
    // In PostgreSQL a failed statement blocks the rest of the transaction until a rollback to a
    // savepoint, so the save that follows can succeed only if this one was undone on its own.
    const IktatasEredmeny jog = service().mentAlszam(hibasJog);
    EXPECT_FALSE(jog.ok);
    EXPECT_EQ(jog.fajta, IktatasEredmeny::Fajta::Hiba);
    // The transaction goes on: the next document is number 1, and it all commits.
    const IktatasEredmeny elso = service().mentAlszam(irat(ugy.id));
    ASSERT_TRUE(elso.ok) << elso.uzenet.toStdString();
    // The failed save had already written a document; getting 1 here shows that its row and number
    // went with it.
    EXPECT_EQ(elso.szam, 1);
    ASSERT_TRUE(conn.commit()) << conn.lastError().text().toStdString();
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam")).toInt(), 1);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktAlszam")).toInt(), 1);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktAlszamJogorvoslat")).toInt(), 0);
    EXPECT_EQ(kovetkezo(), 252);
}

// One service saving a case's documents one after another in the caller's transaction reads
// and locks the case once; whatever ran on the connection in between makes it read the case
// again: after a savepoint's rollback the state as the rollback left it, after a commit or a
// rollback with a new lock (PostgreSQL; SQLite's write transaction locks the whole file).
TEST_P(IktatasServiceTest, ACaseIsReadAgainOnceAnythingRanOnTheConnectionBetweenItsDocuments)
{
    // One object is kept for the whole test on purpose: what it remembers of the case between
    // calls is what is being tested, and a new service() for each call would hide it.
    const IktatasService s = service();
    ASSERT_TRUE(dialect().beginTransaction(conn, true));
    const IktatasEredmeny ugy = s.mentFoszam(foszam(ujUgy()));
    ASSERT_TRUE(ugy.ok) << ugy.uzenet.toStdString();
    const AlszamMentes a = irat(ugy.id);
    RepeatedSavepoint sp(conn, str("iktatas_teszt"));
    ASSERT_TRUE(sp.set());
    // The second document puts the case in progress; the rollback takes both back.
    ASSERT_TRUE(s.mentAlszam(a).ok);
    ASSERT_TRUE(s.mentAlszam(a).ok);
    ASSERT_TRUE(sp.rollback());
    // Rolling back to a savepoint leaves the savepoint in place, so it is released separately
    // before the work goes on.
    ASSERT_TRUE(sp.release());
    const IktatasEredmeny elso = s.mentAlszam(a);
    const IktatasEredmeny masodik = s.mentAlszam(a);
    ASSERT_TRUE(conn.commit()) << conn.lastError().text().toStdString();
    EXPECT_EQ(elso.szam, 1);
    EXPECT_EQ(masodik.szam, 2);
    // Had the service gone on believing the case was in progress, as it was before the rollback,
    // it would have skipped the change and left the stored state at 1.
    EXPECT_EQ(ugyErtek(ugy.id, str("IktAllapotID")).toInt(), 2);

    const bool postgres = dialect().kind() == Dialect::Kind::PostgreSQL;
    const QString nev = str("iktatas_zar");
    QString hiba;
    ASSERT_TRUE(ConnectionString::parse(db->connectionString()).open(nev, &hiba)) << hiba.toStdString();
    // The lock the case's read takes, not the one its documents' key check holds.
    const auto zarolva = [&] {
        QSqlQuery q(QSqlDatabase::database(nev, false));
        // Tried from the second connection. NOWAIT turns a held lock into an error at once instead
        // of a wait, and this lock strength does not collide with the weaker one a foreign key
        // check takes. Any failure of the query counts as locked.
        return !q.exec(str("SELECT IktFoszamID FROM IktFoszam WHERE IktFoszamID = %1 FOR NO KEY UPDATE NOWAIT")
                           .arg(ugy.id));
    };
    struct Vege {
        const char *name;
        bool commit;
    } vegek[] = {{"commit", true}, {"rollback", false}};
    // Documents 1 and 2 are committed, so 3 is next. In the commit round 3 is kept and the
    // following save gets 4, making 5 the next; in the rollback round 5 is taken back and given
    // out again.
    qint64 vart = 3;
    for (const Vege &v : vegek) {
        SCOPED_TRACE(v.name);
        ASSERT_TRUE(dialect().beginTransaction(conn, true));
        ASSERT_TRUE(s.mentAlszam(a).ok);
        ASSERT_TRUE(v.commit ? conn.commit() : conn.rollback());
        // The earlier lock ended with the previous transaction, so the service has to read and
        // lock the case anew in this one.
        ASSERT_TRUE(dialect().beginTransaction(conn, true));
        const IktatasEredmeny e = s.mentAlszam(a);
        EXPECT_TRUE(e.ok) << e.uzenet.toStdString();
        EXPECT_EQ(e.szam, v.commit ? vart + 1 : vart);
        if (postgres) {
            // Probed before the commit below, while the lock must still be held. Other engines are
            // left out, as the probe uses PostgreSQL's locking clause.
            EXPECT_TRUE(zarolva());
        }
        ASSERT_TRUE(conn.commit());
        vart = e.szam + 1;
    }
    QSqlDatabase::database(nev, false).close();
    QSqlDatabase::removeDatabase(nev);
}

KALVORA_DB_TEST_SUITE(IktatasServiceTest);
