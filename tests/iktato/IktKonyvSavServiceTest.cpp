// The rules of register books and bands without the window: the chain of bands over all of a
// book's bands, the checks of a band's save in order, the collective range below the first
// band, the lower limit frozen by a case, the deletions, and the years of the year combo.

#include "registry/model/numbering/IktKonyvSavService.h"
#include "registry/model/numbering/IktSzamozas.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"
#include "platform/data/SqlRun.h"
#include "tests/iktato/IktatoTestDb.h"

#include <latch>
#include <thread>
#include <vector>

// Runs the band and book service against a real test database and checks both its answers and the
// rows left behind. Most tests save through ment, which calls the service's checks, writes the row
// itself and then has the collective range recomputed, all in one transaction. An empty string
// means the save or deletion went through, any other text is the refusal. The tests then read the
// limits and next numbers back, and some first take numbers through IktSzamozas to see what a used
// band still allows.
class IktKonyvSavServiceTest : public IktatoDbTest {
protected:
    void SetUp() override
    {
        IktatoDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before the inserts use the connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        ado = beszur(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Adó')"), str("SzervID"));
        pm = beszur(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Polgármesteri', 2026, ?)"),
                    str("IktatoKonyvID"), {szerv});
    }

    IktKonyvSavService svc() { return IktKonyvSavService(conn); }

    // A null savID stands for a new band. The upper limit's tick follows from whether felso is
    // given, so a ticked band without an upper limit has to be built by hand.
    static IktSavAdat sav(qint64 konyvID, const QString &nev, const QVariant &also, const QVariant &felso = {},
                          const QVariant &savID = {})
    {
        IktSavAdat s;
        s.savID = savID;
        s.konyvID = konyvID;
        s.megnev = nev;
        s.alsoHatar = also;
        s.felsoHatar = felso;
        s.kellFelsoHatar = !felso.isNull();
        return s;
    }

    // A band's save as the window runs it: the checks under the lock, the row, the collective
    // range, in one transaction.
    QString ment(const IktSavAdat &s, qint64 *ujID = nullptr)
    {
        QString uzenet;
        runInTransaction(conn, [&] {
            const IktSavEllenorzes e = svc().SavEllenorzes(s);
            uzenet = e.uzenet;
            // Leaving the lambda here skips every write, so a refused save changes neither the
            // band nor the collective range.
            if (!e.rendben())
                return;
            if (s.savID.isNull()) {
                runStatement(
                    conn,
                    str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavFelsohatar, "
                        "SavKovetkezo, SavKellFelsohatar, SzervEgysegID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {s.megnev, s.konyvID, s.alsoHatar, s.felsoHatar, s.alsoHatar, s.kellFelsoHatar ? 1 : 0, szerv});
                // Reads the id back inside the same transaction as the insert, and counts on the
                // newest band having the highest SavID.
                if (ujID)
                    *ujID = runScalar(conn, str("SELECT MAX(SavID) FROM IktSavok")).toLongLong();
            } else {
                // The next number is left out of this update on purpose of the rule below: a used
                // band must go on from where it stands.
                runStatement(conn,
                             str("UPDATE IktSavok SET SavMegnev = ?, SavAlsohatar = ?, SavFelsohatar = ?, "
                                 "SavKellFelsohatar = ? WHERE SavID = ?"),
                             {s.megnev, s.alsoHatar, s.felsoHatar, s.kellFelsoHatar ? 1 : 0, s.savID});
                // Only when the checks ask for it does the next number follow the lower limit. An
                // unused band moved from 251 to 401 would otherwise still give out 251.
                if (e.kovetkezoAlsoHatarra)
                    runStatement(conn, str("UPDATE IktSavok SET SavKovetkezo = SavAlsohatar WHERE SavID = ?"),
                                 {s.savID});
            }
            // Has to come after the row is written, because the collective range ends just below
            // the lower limit of the book's first band.
            svc().GyujtoTartomany(s.konyvID);
        });
        return uzenet;
    }

    // Returns the upper limit of the book's collective range and the next collective number, in
    // that order.
    std::pair<qint64, qint64> gyujto(qint64 konyvID)
    {
        QSqlQuery q = runTestSql(
            conn, str("SELECT IKGyujtoFelsoHatar, IKGyujtoKovetkezo FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"),
            {konyvID});
        q.next();
        return {q.value(0).toLongLong(), q.value(1).toLongLong()};
    }

    // Ids made in SetUp: a second unit beside the fixture's szerv, and a 2026 book that starts
    // without bands.
    qint64 ado = 0;
    qint64 pm = 0;
};

TEST_P(IktKonyvSavServiceTest, TheFirstBandSetsTheCollectivesAndTheChainContinuesAfterItsUpperLimit)
{
    // Three answers are possible: 0 for a book without bands, where the first band may start
    // freely, the one number the next band must start at, or no value when the last band is open.
    EXPECT_EQ(svc().ElvartAlsoHatar(pm), 0);
    qint64 altalanos = 0;
    ASSERT_EQ(ment(sav(pm, str("Általános"), 251), &altalanos), QString());
    // The first band starts at 251, so collectives get 1 to 250 and begin at 1.
    EXPECT_EQ(gyujto(pm), (std::pair<qint64, qint64>{250, 1}));
    EXPECT_EQ(kovetkezo(altalanos), 251);

    // The last band has no upper limit: no next band.
    EXPECT_EQ(svc().ElvartAlsoHatar(pm), std::nullopt);
    EXPECT_EQ(ment(sav(pm, str("Második"), 4001, 5000)), IktKonyvSavService::NincsFelsoHatar);

    // Closing the band at 4000 reopens the chain, and the next band is then expected at 4000 + 1.
    ASSERT_EQ(ment(sav(pm, str("Általános"), 251, 4000, altalanos)), QString());
    EXPECT_EQ(svc().ElvartAlsoHatar(pm), 4001);
    // 4000 would overlap the first band, 4002 would leave a gap and 1 lies below the first band.
    // Only an exact 4001 continues the chain.
    for (int also : {4000, 4002, 1})
        EXPECT_EQ(ment(sav(pm, str("Második"), also)), IktKonyvSavService::NemABeallitottAlso) << also;
    ASSERT_EQ(ment(sav(pm, str("Második"), 4001)), QString());
    EXPECT_EQ(gyujto(pm), (std::pair<qint64, qint64>{250, 1})) << "the first band's, not the last saved";
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktSavok WHERE SavIktatoKonyv = ?"), {pm}).toInt(), 2);
}

TEST_P(IktKonyvSavServiceTest, ABandsChecksComeInOrderWithTheirMessages)
{
    qint64 altalanos = 0;
    ASSERT_EQ(ment(sav(pm, str("Általános"), 251, 4000), &altalanos), QString());
    ASSERT_EQ(ment(sav(pm, str("Felső"), 4001)), QString());
    const qint64 felso = one(str("SELECT SavID FROM IktSavok WHERE SavMegnev = 'Felső'")).toLongLong();
    struct Eset {
        const char *mi;
        IktSavAdat sav;
        QString uzenet;
    };
    // The bands in place are 251-4000 and an open one from 4001. Each entry breaks a rule against
    // these, and where two are broken, as with 0 and -5, the expected message shows which check
    // comes first.
    const Eset esetek[] = {
        {"lower limit 0", sav(pm, str("Új"), 0), IktKonyvSavService::AlsoKisebbEgynel},
        {"no lower limit", sav(pm, str("Új"), QVariant()), IktKonyvSavService::AlsoKisebbEgynel},
        {"lower 0 before a wrong upper", sav(pm, str("Új"), 0, -5), IktKonyvSavService::AlsoKisebbEgynel},
        {"300 to 120", sav(pm, str("Általános"), 300, 120, altalanos), IktKonyvSavService::HibasHatarok},
        {"lower equal to upper", sav(pm, str("Általános"), 251, 251, altalanos), IktKonyvSavService::HibasHatarok},
        {"ticked without upper",
         [&] {
             // sav() unticks the upper limit when none is given, so the tick is set afterwards.
             IktSavAdat s = sav(pm, str("Általános"), 251, {}, altalanos);
             s.kellFelsoHatar = true;
             return s;
         }(),
         IktKonyvSavService::HibasHatarok},
        {"same name in the book", sav(pm, str("Általános"), 4001, {}, felso), IktKonyvSavService::MarRogzitve},
        {"upper reaching into the next band", sav(pm, str("Általános"), 251, 4500, altalanos),
         IktKonyvSavService::HibasHatarok},
        {"no upper below another band", sav(pm, str("Általános"), 251, {}, altalanos),
         IktKonyvSavService::HibasHatarok},
        {"lower over the band below", sav(pm, str("Felső"), 3999, {}, felso), IktKonyvSavService::HibasHatarok},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.mi);
        EXPECT_EQ(ment(e.sav), e.uzenet);
        // Only the taken name is shown on the name field.
        EXPECT_EQ(svc().SavEllenorzes(e.sav).nevFoglalt, e.uzenet == IktKonyvSavService::MarRogzitve);
    }
    // Nothing was changed by a refused save.
    EXPECT_EQ(
        one(str("SELECT SavAlsohatar || '-' || SavFelsohatar FROM IktSavok WHERE SavID = ?"), {altalanos}).toString(),
        str("251-4000"));
    // The same name in another book is another band.
    const qint64 masik = beszur(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Másik', 2026, ?)"),
                                str("IktatoKonyvID"), {szerv});
    // The first band of an empty book may start at 1, the smallest lower limit the checks take.
    EXPECT_EQ(ment(sav(masik, str("Általános"), 1, 300)), QString());
}

TEST_P(IktKonyvSavServiceTest, TheChainCountsTheBandsOfEveryUnit)
{
    // A band of unit "Adó" the user may not see still holds its range.
    runTestSql(conn,
               str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavFelsohatar, SavKovetkezo, "
                   "SavKellFelsohatar, SzervEgysegID) VALUES ('Adóügyek', ?, 1000, 1999, 1000, 1, ?)"),
               {pm, ado});
    // The expected limit is 1999 + 1 even though the band belongs to another unit than the
    // fixture's.
    EXPECT_EQ(svc().ElvartAlsoHatar(pm), 2000);
    // 251 is free, but the chain only continues upwards from the last band and does not fill the
    // room below.
    EXPECT_EQ(ment(sav(pm, str("Általános"), 251)), IktKonyvSavService::NemABeallitottAlso);
    EXPECT_EQ(ment(sav(pm, str("Általános"), 2000)), QString());
}

TEST_P(IktKonyvSavServiceTest, ABandWithACaseKeepsItsLowerLimitAndNeitherItNorItsBookIsDeleted)
{
    qint64 altalanos = 0;
    ASSERT_EQ(ment(sav(pm, str("Általános"), 251, 4000), &altalanos), QString());
    EXPECT_TRUE(svc().AlsoHatarSzerkesztheto(altalanos));
    // The first case takes the band's lower limit, 251, and moves the next number to 252. From
    // then on the lower limit is frozen.
    const IktSzamozasEredmeny eset = IktSzamozas(conn).insertCase(2026, altalanos, ugy());
    ASSERT_TRUE(eset.ok()) << eset.message.toStdString();
    EXPECT_EQ(eset.number, 251);
    EXPECT_FALSE(svc().AlsoHatarSzerkesztheto(altalanos));

    const QString iktattak = str("Hiba! A \"Általános\" nevű főszámsávra történt már iktatás.");
    EXPECT_EQ(ment(sav(pm, str("Általános"), 260, 4000, altalanos)), iktattak);
    // The upper limit may move while it keeps the numbers taken.
    EXPECT_EQ(ment(sav(pm, str("Általános"), 251, 3000, altalanos)), QString());
    EXPECT_EQ(kovetkezo(altalanos), 252) << "the next number is not reset";

    EXPECT_EQ(svc().SavTorles(altalanos), iktattak);
    EXPECT_EQ(svc().KonyvTorles(pm), str("A \"Polgármesteri\" nevű iktatókönyvre történt már iktatás."));
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktSavok WHERE SavID = ?"), {altalanos}).toInt(), 1);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {pm}).toInt(), 1);
}

TEST_P(IktKonyvSavServiceTest, AnUpperLimitNeverFallsBelowTheLastNumberTaken)
{
    // Numbers taken up to 253 without case rows of their own (the next number moved).
    runTestSql(conn, str("UPDATE IktSavok SET SavKovetkezo = 354 WHERE SavID = ?"), {sav1});
    // A next number of 354 means 353 was the last one taken. That alone marks the band as used,
    // without a case being inserted by this test.
    EXPECT_FALSE(svc().AlsoHatarSzerkesztheto(sav1));
    // An upper limit of 352 would leave the taken 353 outside the band, while 353 itself is
    // accepted and leaves the band full.
    EXPECT_EQ(ment(sav(konyv, str("Első"), 301, 352, sav1)), IktKonyvSavService::HibasHatarok);
    EXPECT_EQ(ment(sav(konyv, str("Első"), 301, 353, sav1)), QString());
    EXPECT_EQ(kovetkezo(sav1), 354);
}

TEST_P(IktKonyvSavServiceTest, AnUnusedBandAndABookWithoutBandsAreDeleted)
{
    qint64 altalanos = 0;
    ASSERT_EQ(ment(sav(pm, str("Általános"), 251, 4000), &altalanos), QString());
    // No case was registered here: having a band is enough for the book to be refused. The band
    // has to be deleted first, then the book.
    EXPECT_EQ(svc().KonyvTorles(pm), str("A \"Polgármesteri\" nevű iktatókönyvre történt már iktatás."));
    EXPECT_EQ(svc().SavTorles(altalanos), QString());
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktSavok WHERE SavIktatoKonyv = ?"), {pm}).toInt(), 0);
    EXPECT_EQ(svc().KonyvTorles(pm), QString());
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {pm}).toInt(), 0);
}

TEST_P(IktKonyvSavServiceTest, TheFirstBandMovesOnlyAboveTheCollectivesGivenOut)
{
    qint64 altalanos = 0;
    ASSERT_EQ(ment(sav(pm, str("Általános"), 251, 4000), &altalanos), QString());
    // Takes collectives 1 to 40, which leaves 41 as the next one.
    for (int i = 1; i <= 40; ++i) {
        const IktSzamozasEredmeny g = IktSzamozas(conn).insertCollective(2026, pm, ugy(str("Gyűjtő")));
        ASSERT_TRUE(g.ok()) << g.message.toStdString();
    }
    // A first band from 31 would end the collective range at 30, and one from 40 would end it at
    // 39. Both would cut off numbers already given out.
    EXPECT_EQ(ment(sav(pm, str("Általános"), 31, 4000, altalanos)), IktKonyvSavService::GyujtoszamAlatt);
    EXPECT_EQ(ment(sav(pm, str("Általános"), 40, 4000, altalanos)), IktKonyvSavService::GyujtoszamAlatt);
    EXPECT_EQ(gyujto(pm).first, 250);
    // The band has no case, so its lower limit may still move. The collective range grows to 401 -
    // 1 = 400.
    ASSERT_EQ(ment(sav(pm, str("Általános"), 401, 4000, altalanos)), QString());
    EXPECT_EQ(gyujto(pm), (std::pair<qint64, qint64>{400, 41})) << "the next collective is not reset";
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam WHERE IFIktatoKonyvID = ? AND IFFoGyujto BETWEEN 1 AND 40"), {pm})
                  .toInt(),
              40);
    EXPECT_EQ(IktSzamozas(conn).insertCollective(2026, pm, ugy(str("Gyűjtő"))).number, 41);
}

// Workstations adding the book's next band at the same moment: the lock lets one through, the
// others then see its band and get the service's refusal, never an engine error.
TEST_P(IktKonyvSavServiceTest, BandsSavedAtOnceByWorkstationsNeverCross)
{
    ASSERT_EQ(ment(sav(pm, str("Általános"), 251, 4000)), QString());
    constexpr int workstations = 4;
    // Holds each thread until all four have a connection, so that their transactions start close
    // together.
    std::latch start(workstations);
    // Sized before the threads start. Each thread writes only its own index, and the results are
    // read after the joins, so no mutex is needed.
    std::vector<QString> uzenetek(workstations), hibak(workstations);
    std::vector<std::thread> threads;
    const QString cs = db->connectionString();
    for (int i = 0; i < workstations; ++i) {
        threads.emplace_back([&, i]() {
            const QString name = str("konyvsav%1").arg(i);
            {
                // A Qt connection may only be used in the thread that opened it, hence one per
                // worker under its own name. A worker that fails to open must still count down, or
                // the others would wait forever.
                if (!ConnectionString::parse(cs).open(name, &hibak[i])) {
                    start.count_down();
                    return;
                }
                // The handle lives in the inner block so that it is gone before removeDatabase,
                // which Qt requires to be called with no handle left.
                QSqlDatabase own = QSqlDatabase::database(name, false);
                start.arrive_and_wait();
                try {
                    // The same steps as ment, which cannot be used here because it works on the
                    // fixture's connection.
                    runInTransaction(own, [&] {
                        const IktKonyvSavService s(own);
                        const IktSavEllenorzes e = s.SavEllenorzes(sav(pm, str("Sáv %1").arg(i), 4001));
                        uzenetek[i] = e.uzenet;
                        if (!e.rendben())
                            return;
                        // The band is saved without an upper limit, so it ends the chain. That is
                        // why the later workstations get NincsFelsoHatar and not the message for a
                        // wrong lower limit.
                        runStatement(own,
                                     str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, "
                                         "SavKovetkezo, SzervEgysegID) VALUES (?, ?, 4001, 4001, ?)"),
                                     {str("Sáv %1").arg(i), pm, szerv});
                        s.GyujtoTartomany(pm);
                    });
                } catch (const DatasetError &e) {
                    // An exception leaving a thread would end the whole test program, so the text
                    // is kept and checked on the main thread.
                    hibak[i] = e.message();
                }
                own.close();
            }
            QSqlDatabase::removeDatabase(name);
        });
    }
    for (std::thread &t : threads)
        t.join();
    int mentve = 0;
    for (int i = 0; i < workstations; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hibak[i], QString());
        if (uzenetek[i].isEmpty())
            ++mentve;
        else
            EXPECT_EQ(uzenetek[i], IktKonyvSavService::NincsFelsoHatar);
    }
    EXPECT_EQ(mentve, 1);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktSavok WHERE SavIktatoKonyv = ?"), {pm}).toInt(), 2);
}

TEST_P(IktKonyvSavServiceTest, TheYearsRunDownToTheEarliestActiveBookAndTypedYearsAreKeptInRange)
{
    EXPECT_EQ(svc().Evek(2026), QList<int>({2026}));
    runTestSql(conn, str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID, Aktiv) VALUES ('Régi', 2019, ?, 0)"),
               {szerv});
    EXPECT_EQ(svc().Evek(2026), QList<int>({2026})) << "an inactive book does not count";
    runTestSql(conn, str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Régi', 2023, ?)"), {szerv});
    // The list has no gaps: 2024 and 2025 are in it although neither got a book here.
    EXPECT_EQ(svc().Evek(2026), QList<int>({2026, 2025, 2024, 2023}));
    runTestSql(conn, str("UPDATE IktIktatoKonyv SET Aktiv = 0"));
    const QList<int> evek = svc().Evek(2026);
    // Without an active book the list runs down to 2005, and 2026 to 2005 with both ends is 22
    // years.
    EXPECT_EQ(evek.size(), 22);
    EXPECT_EQ(evek.last(), 2005);

    struct Eset {
        const char *szoveg;
        int ev;
    };
    // Empty text gives the upper year, and four-digit years outside the range are pulled to its
    // nearer end. The three-digit 198 comes back unchanged, though it lies below 2005.
    for (const Eset &e : {Eset{"", 2026}, Eset{"2031", 2026}, Eset{"1987", 2005}, Eset{"2024", 2024},
                          Eset{"2026", 2026}, Eset{"198", 198}}) {
        SCOPED_TRACE(e.szoveg);
        EXPECT_EQ(IktKonyvSavService::EvSzovegbol(str(e.szoveg), 2026, 2005), e.ev);
    }

    // A year counts as closed only through its own row in IktEvzaras, so closing 2025 leaves 2026
    // open.
    EXPECT_FALSE(svc().EvLezart(2025));
    runTestSql(conn, str("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2025)"));
    EXPECT_TRUE(svc().EvLezart(2025));
    EXPECT_FALSE(svc().EvLezart(2026));
}

KALVORA_DB_TEST_SUITE(IktKonyvSavServiceTest);
