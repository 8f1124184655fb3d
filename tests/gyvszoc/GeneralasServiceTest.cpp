// The monthly generation on both engines: which grants a month counts, the run's items, kept
// paid months, replaced individual amounts with their warning, payee-less grants, one-off titles,
// the rollback of a failed run; the payment items register's list and its group amount change.

#include "tests/gyvszoc/GeneralasTestSupport.h"

#include "welfare/model/payments/GeneralasService.h"
#include "welfare/model/payments/KifizetesService.h"
#include "welfare/model/grants/EloirasRoutines.h"
#include "platform/data/ConnectionString.h"
#include <QMutex>
#include <QSet>
#include <QThread>
#include <latch>
#include <thread>
#include "tests/support/TestText.h"

#include <QMutex>
#include <QSet>
#include <QThread>
#include <latch>
#include <thread>

// Exercises the monthly generation and the payment items register against a real database,
// comparing the rows left in PugyPenzugy with hand-worked amounts. A test builds titles, grants,
// prescriptions and items through the base fixture, calls the service with a filter of month,
// kind, title and module, and reads the outcome back through tetelek or plain SQL. Tests that look
// at the run's messages must create the event table first, read it through esemenyek and drop it
// last. The failure and concurrency tests steer a run from inside through the shared hook
// Generalas::BeszurasElott, which has to be reset before another run starts.
class GeneralasServiceTest : public GeneralasDbTest {
protected:
    // A 0 for kind or title means no restriction: oktober() counts grants of whatever kind,
    // oktober(2103) those of one kind. The module has no such wildcard here and defaults to 14,
    // which is also the module addGrant gives a grant.
    Generalas::Feltetel oktober(int forma = 0, int jogcim = 0, int modul = 14) const
    {
        return {QDate(2025, 10, 1), forma, jogcim, modul};
    }
    // Returns the run's events as "type text" in ID order, so first() and last() can be tested as
    // the opening and closing lines. The event table has to exist when this is called.
    QStringList esemenyek()
    {
        QStringList out;
        for (const QVariantList &r : runRows(conn(), QStringLiteral("SELECT nType, Esemeny FROM %1 ORDER BY ID")
                                                         .arg(EsemenyTablaNev())))
            out << r.at(0).toString() + u' ' + r.at(1).toString();
        return out;
    }
};

TEST_P(GeneralasServiceTest, CountsTheGrantsRunningInTheMonth)
{
    const int r = addJogcim(2103, str("Rendszeres"));
    // DBTipus 2 keeps this title out of the count even when the filter names it, although its
    // grant runs through October. The 5013 grant is put in module 13, so it cannot add to the
    // module 14 counts.
    const int tiltott = addJogcim(2103, str("Kettes"), 2);
    const int gyv = addJogcim(5013, str("Gyermek"));
    addGrant(r, str("Közepén kezd"), QDate(2025, 10, 18));
    addGrant(r, str("Közepén végez"), QDate(2025, 1, 1), QDate(2025, 10, 5));
    addGrant(r, str("Novemberben kezd"), QDate(2025, 11, 2));
    addGrant(r, str("Szeptemberben végez"), QDate(2025, 1, 1), QDate(2025, 9, 30));
    addGrant(tiltott, str("Kettes jogcím"), QDate(2025, 1, 1));
    addGrant(gyv, str("Gyermek"), QDate(2025, 1, 1), {}, 13);
    // A grant counts when its period touches the month at all, whichever day the filter carries.
    // October finds the one starting on the 18th and the one ending on the 5th. November 30 finds
    // the October and November starters, while September 15 finds the two that began in January
    // and end on October 5 and September 30.
    struct Case {
        Generalas::Feltetel f;
        int count;
    } cases[] = {
        {oktober(), 2},           {oktober(2103), 2}, {oktober(2103, r), 2}, {oktober(2103, tiltott), 0},
        {oktober(5001), 0},       {oktober(0, 0, 13), 1}, // the chosen module, not the program's
        {{QDate(2025, 11, 30), 0, 0, 14}, 2},         {{QDate(2025, 9, 15), 0, 0, 14}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.f.Honap.toString(Qt::ISODate).toStdString() + " " + std::to_string(c.f.EllFormaID));
        EXPECT_EQ(Generalas::EllatasokSzama(conn(), c.f), c.count);
    }
}

TEST_P(GeneralasServiceTest, ListsOfTheDialogByModule)
{
    EXPECT_EQ(Generalas::Modulok(14).size(), 1);
    // The size is asserted, not just expected, because the at() calls below would run past the end
    // of a shorter list.
    ASSERT_EQ(Generalas::Modulok(15).size(), 2);
    EXPECT_EQ(Generalas::Modulok(15).at(0).NEV, str("Szociálpolitika"));
    EXPECT_EQ(Generalas::Modulok(15).at(1).NEV, str("Gyermekvédelem"));
    EXPECT_EQ(Generalas::Modulok(13).at(0).ID, 13);
    const QList<Generalas::Elem> gyv = Generalas::Ellatasok(conn(), 13);
    ASSERT_GE(gyv.size(), 2);
    EXPECT_EQ(gyv.at(0).ID, 0);
    // The first entry has ID 0, the same value the filter reads as no restriction, so choosing it
    // needs no special case.
    EXPECT_EQ(gyv.at(0).Szoveg, str("<Minden tétel>"));
    for (const Generalas::Elem &e : gyv.mid(1))
        EXPECT_EQ(value(str("SELECT ModulID FROM EllForma WHERE EllFormaID = ?"), {e.ID}).toInt(), 13);
    // Three titles for three rules of the list: a 75 character name that must be cut, a DBTipus 2
    // title that is listed although its grants are not counted for generation, and a DBTipus 1
    // title that must not appear.
    addJogcim(2103, QString(75, u'x'), 0, str("E"));
    addJogcim(2103, str("Kettes"), 2, str("R"));
    addJogcim(2103, str("Egyes"), 1, str("R"));
    const QList<Generalas::Elem> jogcimek = Generalas::Jogcimek(conn(), 2103);
    QStringList szovegek;
    for (const Generalas::Elem &e : jogcimek)
        szovegek << e.Szoveg;
    // The name is cut to 70 characters before the payment form is appended, so " / Egyszeri" stays
    // whole. The expected order differs from the order of insertion: "Kettes" was added after the
    // long name but comes before it.
    EXPECT_EQ(szovegek, (QStringList{str("<Minden tétel>"), str("Kettes / Rendszeres"),
                                     QString(70, u'x') + str(" / Egyszeri")}));
}

TEST_P(GeneralasServiceTest, RunWritesKeepsReplacesAndWarns)
{
    // Five grants, one for each outcome of a run: a paid item kept, an individual amount replaced,
    // a new item written, a grant without payee left out and a grant that ended in September
    // ignored.
    const int r = addJogcim(2103, str("Rendszeres"));
    const int fizetett = addGrant(r, str("Fizetett Ferenc"), QDate(2025, 1, 1));
    const int egyedi = addGrant(r, str("Egyedi Edit"), QDate(2025, 1, 1));
    const int uj = addGrant(r, str("Új Ubul"), QDate(2025, 10, 18));
    const int nincs = addGrant(r, str("Címzett nélkül"), QDate(2025, 1, 1), {}, 14, false);
    const int vege = addGrant(r, str("Véget ért"), QDate(2025, 1, 1), QDate(2025, 9, 30));
    for (int f : {fizetett, egyedi, uj, nincs, vege})
        addEloiras(f, QDate(2025, 1, 1), 20000);
    // Dated later than the January prescription and still within reach of October, so the computed
    // amount for this grant is 22,000 and not 20,000. That makes it distinct from both the old
    // prescription and the individual 25,000.
    addEloiras(egyedi, QDate(2025, 10, 1), 22000);
    // An open supplement from October 1 raises the monthly amount: 20,000 + 1,500 gives the 21,500
    // expected below.
    exec(str("INSERT INTO EllKiegeszites (FelvetelID, KiegeszitesKezdete, PenzOsszeg, PenznemID) VALUES (?, ?, ?, 1)"),
         {uj, dateTime(QDate(2025, 10, 1)), money(1500)});
    addTetel(fizetett, QDate(2025, 10, 1), 20000, str("F"));
    addTetel(egyedi, QDate(2025, 10, 1), 25000, str("N"), true);
    addTetel(egyedi, QDate(2025, 9, 1), 25000, str("N"), true); // another month: untouched
    addTetel(nincs, QDate(2025, 10, 1), 19000);

    // Created before the run so that its messages can be read afterwards.
    CreateEventTable(conn());
    const RoutineResult res = Generalas::Futtatas(conn(), m_admin, oktober());
    ASSERT_TRUE(res.ok()) << res.message.toStdString();
    // Written items are counted, not grants looked at: the replaced one and the new one make 2.
    // The paid, payee-less and ended grants add nothing.
    EXPECT_EQ(res.rows.value(0, str("Felvitt")).toInt(), 2);
    EXPECT_EQ(tetelek(fizetett), QStringList{str("2025-10-01 20 000,00 F 0")});
    // The October item loses its individual mark together with its amount, since the last figure
    // goes from 1 to 0. The September item keeps both, because the deletion is limited to the
    // month of the run.
    EXPECT_EQ(tetelek(egyedi), (QStringList{str("2025-09-01 25 000,00 N 1"), str("2025-10-01 22 000,00 N 0")}));
    EXPECT_EQ(tetelek(uj), QStringList{str("2025-10-01 21 500,00 N 0")});
    EXPECT_EQ(tetelek(nincs), QStringList{str("2025-10-01 19 000,00 N 0")}); // left out, not deleted
    EXPECT_TRUE(tetelek(vege).isEmpty());
    EXPECT_EQ(value(str("SELECT Kiegeszitesosszege FROM PugyPenzugy WHERE FelvetelID = ?"), {uj}).isNull(), false);
    // The payee is copied from the grant to the item, so the two columns must agree.
    EXPECT_EQ(value(str("SELECT CimzettUgyfelID FROM PugyPenzugy WHERE FelvetelID = ?"), {uj}),
              value(str("SELECT PFelvUgyfelID FROM EllFelvetel WHERE FelvetelID = ?"), {uj}));

    // Read while the table still exists. The leading digit is nType: 1 on the opening line, 2 on
    // the replaced amount and the missing payee, 0 on the plain information lines.
    const QStringList e = esemenyek();
    ASSERT_GE(e.size(), 4);
    EXPECT_EQ(e.first(), str("1 Összegek csoportos felvitele: 2025. 10."));
    EXPECT_TRUE(e.contains(str("2 Egyedi Edit (H-Egyedi Edit): az egyedileg megadott összeg (25 000,00) helyére a"
                               " számított összeg került.")));
    EXPECT_TRUE(e.contains(str("0 Fizetett Ferenc (H-Fizetett Ferenc): a hónap tétele már ki van fizetve, nem"
                               " változik.")));
    EXPECT_TRUE(std::any_of(e.cbegin(), e.cend(),
                            [](const QString &s) { return s.startsWith(str("2 Címzett nélkül (H-Címzett nélkül):")); }));
    EXPECT_TRUE(e.last().startsWith(str("0 Felvitt tételek száma: 2")));
    DropEventTable(conn());

    // A second run changes nothing more: the replaced item is replaced by the same amount.
    ASSERT_TRUE(Generalas::Futtatas(conn(), m_admin, oktober()).ok());
    EXPECT_EQ(tetelek(egyedi).last(), str("2025-10-01 22 000,00 N 0"));
    // The total catches duplicates that a look at last() would miss: one item for the paid grant,
    // two for the individual one, one for the new one and one for the payee-less one make 5.
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM PugyPenzugy")), 5);
}

// Every written item carries the monthly amount the grant windows show (EllGetHaviOsszeg):
// the prescription dated latest before the next month, the supplements covering the month, the
// supplement mark and sum; no item where that amount is not above 0.
TEST_P(GeneralasServiceTest, ItemsCarryTheMonthlyAmountOfTheGrant)
{
    // One grant with its prescriptions and supplements, and the item it should get. The amounts
    // are whole units, so 20000 is shown as 20 000,00.
    struct Eset {
        const char *nev;
        QList<std::tuple<QDate, qint64, qint64>> eloirasok; // date, amount, own supplement (0: none)
        QList<std::tuple<QDate, QDate, qint64>> kiegeszitesek; // start, end (invalid: open), amount
        QString tetel; // the expected item as "amount Kiegeszites Kiegeszitesosszege"; empty: none
    };
    // The prescription's own supplement is already inside its amount and appears in the mark and
    // the sum alone, while separate supplements raise both. In "Kiegészítések" the ones of 1,000
    // and 200 touch October by a single day, so the amount is 20,000 + 1,000 + 200 = 21,200 and
    // the sum 300 + 1,000 + 200 = 1,500. The 7,000 ended in September and the 9,000 starts in
    // November. A prescription of 0 gives no item unless a supplement lifts it above 0, as the 800
    // does.
    const QList<Eset> esetek{
        {"Későbbi előírás", {{QDate(2025, 1, 1), 20000, 0}, {QDate(2025, 11, 1), 30000, 0}}, {}, str("20 000,00  ")},
        {"A hónapban", {{QDate(2025, 1, 1), 20000, 0}, {QDate(2025, 10, 20), 24000, 0}}, {}, str("24 000,00  ")},
        {"Saját kiegészítés", {{QDate(2025, 1, 1), 20000, 500}}, {}, str("20 000,00 1 500,00")},
        {"Kiegészítések",
         {{QDate(2025, 1, 1), 20000, 300}},
         {{QDate(2025, 1, 1), QDate(2025, 9, 30), 7000},
          {QDate(2025, 10, 31), {}, 1000},
          {QDate(2025, 9, 1), QDate(2025, 10, 1), 200},
          {QDate(2025, 11, 1), {}, 9000}},
         str("21 200,00 1 1 500,00")},
        {"Csak később", {{QDate(2025, 11, 1), 30000, 0}}, {}, QString()},
        {"Nulla", {{QDate(2025, 1, 1), 0, 0}}, {}, QString()},
        {"Nulla kiegészítéssel", {{QDate(2025, 1, 1), 0, 0}}, {{QDate(2025, 10, 1), {}, 800}}, str("800,00 1 800,00")},
    };
    const int r = addJogcim(2103, str("Rendszeres"));
    QList<int> felvetelek;
    for (const Eset &e : esetek) {
        const int f = addGrant(r, str(e.nev), QDate(2025, 1, 1));
        // An own supplement of 0 is stored as NULL, so these cases cover a prescription with none
        // and not one with a zero amount.
        for (const auto &[datum, osszeg, kieg] : e.eloirasok)
            exec(str("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID, kiegeszites)"
                     " VALUES (?, ?, ?, 1, ?)"),
                 {f, dateTime(datum), money(osszeg), kieg != 0 ? money(kieg) : none()});
        for (const auto &[kezdete, vege, osszeg] : e.kiegeszitesek)
            exec(str("INSERT INTO EllKiegeszites (FelvetelID, KiegeszitesKezdete, KiegeszitesVege, PenzOsszeg,"
                     " PenznemID) VALUES (?, ?, ?, ?, 1)"),
                 {f, dateTime(kezdete), vege.isValid() ? dateTime(vege) : none(), money(osszeg)});
        felvetelek << f;
    }
    const RoutineResult res = Generalas::Futtatas(conn(), m_admin, oktober());
    ASSERT_TRUE(res.ok()) << res.message.toStdString();
    // Five of the seven cases have an amount above 0. "Csak később" and "Nulla" must leave no item
    // and are not counted.
    EXPECT_EQ(res.rows.value(0, str("Felvitt")).toInt(), 5);
    for (int i = 0; i < esetek.size(); ++i) {
        const QList<QVariantList> sorok =
            runRows(conn(),
                    str("SELECT UtalasOsszeg, Kiegeszites, Kiegeszitesosszege, UtalasPenznemID, EsedekesDatum"
                        " FROM PugyPenzugy WHERE FelvetelID = ?"),
                    {felvetelek[i]});
        QString tetel;
        if (!sorok.isEmpty()) {
            const QVariantList &s = sorok.first();
            // NULL columns become empty strings but keep their separators, which is why an item
            // without supplement ends in two spaces. A NULL mark can thus be told from a stored 0.
            tetel = QStringList{d().currencyFromSql(s.at(0)).format(), s.at(1).isNull() ? QString() : s.at(1).toString(),
                                s.at(2).isNull() ? QString() : d().currencyFromSql(s.at(2)).format()}
                        .join(u' ');
            EXPECT_EQ(d().dateFromSql(s.at(4)), QDate(2025, 10, 1)) << esetek[i].nev;
            // The second check asks EllGetHaviOsszeg itself for the same grant and month, so the
            // item is held to the amount the rest of the program computes as well as to the table
            // above.
            HaviOsszegKeres k;
            k.FelvetelID = felvetelek[i];
            k.Datum = QDate(2025, 10, 1);
            k.FolyositasDatum = QDate(2025, 1, 1);
            const HaviOsszeg h = EllGetHaviOsszeg(conn(), k);
            EXPECT_EQ(d().currencyFromSql(s.at(0)), h.PenzOsszeg) << esetek[i].nev;
            EXPECT_EQ(s.at(3).toInt(), h.PenznemID.toInt()) << esetek[i].nev;
        }
        // Also reached when no row was found: tetel is then still empty and matches the cases that
        // expect no item.
        EXPECT_EQ(tetel, esetek[i].tetel) << esetek[i].nev;
    }
}

TEST_P(GeneralasServiceTest, OneOffTitlesAreDueAtTheStartOnlyInThatMonth)
{
    // Payment form "E" is what makes this a one-off title; addJogcim would otherwise create a
    // regular one.
    const int e = addJogcim(2103, str("Egyszeri"), 0, str("E"));
    const int f = addGrant(e, str("Egyszeri Emma"), QDate(2025, 10, 14));
    addEloiras(f, QDate(2025, 10, 14), 30000);
    ASSERT_TRUE(Generalas::Futtatas(conn(), m_admin, oktober()).ok());
    // The grant is open, so a regular title would get a November item too. A one-off title gets
    // its single item in the month it starts, due on the 14th and not on the first, and this run
    // must add nothing.
    ASSERT_TRUE(Generalas::Futtatas(conn(), m_admin, {QDate(2025, 11, 1), 0, 0, 14}).ok());
    EXPECT_EQ(tetelek(f), QStringList{str("2025-10-14 30 000,00 N 0")});
}

TEST_P(GeneralasServiceTest, AFailedRunWritesNothing)
{
    const int r = addJogcim(2103, str("Rendszeres"));
    const int a = addGrant(r, str("Anna"), QDate(2025, 1, 1));
    const int b = addGrant(r, str("Béla"), QDate(2025, 1, 1));
    addEloiras(a, QDate(2025, 1, 1), 1000);
    addEloiras(b, QDate(2025, 1, 1), 1000);
    // An unpaid individual amount, which a successful run would delete and replace with 1,000.
    // Finding it unchanged at the end proves that the deletion was rolled back as well.
    addTetel(a, QDate(2025, 10, 1), 5000, str("N"), true);
    // The second grant's item fails: the first one's replacement and the deletion are undone.
    Generalas::BeszurasElott = [b](qint64 felvetel) {
        if (felvetel == b)
            throw RoutineError(77, str("próba"));
    };
    CreateEventTable(conn());
    const RoutineResult res = Generalas::Futtatas(conn(), m_admin, oktober());
    // The hook outlives this test, so it is cleared right after the run, before anything is
    // checked.
    Generalas::BeszurasElott = nullptr;
    EXPECT_EQ(res.code, 77);
    // The messages belong to the same transaction as the items and vanish with them. The table was
    // created before the run, so it survives the rollback and can still be queried.
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM %1").arg(EsemenyTablaNev())), 0);
    DropEventTable(conn());
    EXPECT_FALSE(res.ok());
    EXPECT_NE(res.code, 0);
    EXPECT_EQ(tetelek(a), QStringList{str("2025-10-01 5 000,00 N 1")});
}

// Eight workstations generate the same month at once. On SQLite the runs wait their turn and each
// one replaces the month's unpaid items; on PostgreSQL all eight have read the month before any
// writes, so the first to write wins and the others stop on its items: they change nothing and
// say, in the program's words alone, that another user has done it.
TEST_P(GeneralasServiceTest, EightWorkstationsGenerateTheSameMonth)
{
    // Also the count of the latch: a thread that never arrived would leave the others waiting for
    // good.
    constexpr int workstations = 8;
    const int r = addJogcim(2103, str("Rendszeres"));
    QList<int> grants;
    for (int i = 0; i < 5; ++i) {
        grants << addGrant(r, str("Ügyfél %1").arg(i), QDate(2025, 1, 1));
        addEloiras(grants.last(), QDate(2025, 1, 1), 1000 * (i + 1));
    }
    const bool server = d().engineName() != QLatin1String("sqlite");
    std::latch allRead(workstations);
    QMutex lock;
    QSet<Qt::HANDLE> arrived;
    // Counts a thread once, however many items it writes, and returns true on that first call
    // alone. Without the set, five items per run would take the latch below zero, which std::latch
    // does not allow. The mutex guards the set, since the hook runs in all the threads.
    const auto arrive = [&] {
        {
            QMutexLocker locker(&lock);
            if (arrived.contains(QThread::currentThreadId()))
                return false;
            arrived.insert(QThread::currentThreadId());
        }
        allRead.count_down();
        return true;
    };
    if (server) {
        // Holds a run at its first item until all eight have arrived, then lets its later items
        // through. The wait comes after arrive() has released the mutex; waiting under the lock
        // would stop the rest from arriving. SQLite gets no hook, because runs that take turns
        // could never meet here.
        Generalas::BeszurasElott = [&](qint64) {
            if (arrive())
                allRead.wait();
        };
    }
    // Sized before the threads start, so a thread writes its own element without a lock and
    // nothing is reallocated.
    std::vector<RoutineResult> results(workstations);
    const QString connection = db->connectionString();
    const int user = m_admin;
    std::vector<std::thread> threads;
    for (int n = 0; n < workstations; ++n) {
        threads.emplace_back([&, n] {
            // A Qt database connection may be used only in the thread that created it, so each
            // workstation opens its own under a name made from its number.
            const QString name = QStringLiteral("generalas_%1").arg(n);
            {
                // This block ends the life of the database handles before removeDatabase, which
                // must not be called while a handle to the connection is still in use.
                QString error;
                if (ConnectionString::parse(connection).open(name, &error)) {
                    results[n] = Generalas::Futtatas(QSqlDatabase::database(name, false), user, oktober());
                } else {
                    results[n].code = DbError::Other;
                    results[n].message = error;
                }
                // A run that never wrote does not hold up the others.
                if (server)
                    arrive();
                QSqlDatabase::database(name, false).close();
            }
            QSqlDatabase::removeDatabase(name);
        });
    }
    // The hook holds references to the latch, the mutex and the set of this function, so all the
    // threads must have ended before it is cleared and these go out of scope.
    for (std::thread &t : threads)
        t.join();
    Generalas::BeszurasElott = nullptr;

    int done = 0;
    for (const RoutineResult &res : std::as_const(results)) {
        if (res.ok()) {
            ++done;
            continue;
        }
        // The whole text is compared, so an engine's own error message added to it would fail the
        // test. The original message is printed to help find the cause.
        EXPECT_EQ(Generalas::HibaUzenet(res), str("Az összegek csoportos felvitele nem sikerült, semmi sem változott.\r"
                                                  "A hónap generálását egy másik felhasználó már elvégezte."))
            << res.message.toStdString();
    }
    // Both engines must end in the same state, but the number of successful runs differs: one
    // winner on PostgreSQL, eight runs in turn on SQLite.
    EXPECT_EQ(done, server ? 1 : workstations);
    for (int i = 0; i < grants.size(); ++i)
        EXPECT_EQ(tetelek(grants[i]), QStringList{str("2025-10-01 %1 000,00 N 0").arg(i + 1)});
}

TEST_P(GeneralasServiceTest, RegisterListsAndChangesOnlyWhatItShows)
{
    // Titles of DBTipus 0, 1 and 2 and one of another kind. The register hides DBTipus 1 but shows
    // DBTipus 2, unlike the count of the generation, which leaves 2 out.
    const int r = addJogcim(2103, str("Rendszeres"));
    const int egyes = addJogcim(2103, str("Egyes"), 1);
    const int kettes = addJogcim(2103, str("Kettes"), 2);
    const int mas = addJogcim(5001, str("Más"));
    const int nyitott = addGrant(r, str("Nyitott"), QDate(2025, 1, 1));
    const int reszben = addGrant(r, str("Részben"), QDate(2025, 1, 1));
    const int fizetve = addGrant(r, str("Fizetve"), QDate(2025, 1, 1));
    const int rejtett = addGrant(egyes, str("Rejtett"), QDate(2025, 1, 1));
    const int k2 = addGrant(kettes, str("Kettes"), QDate(2025, 1, 1));
    const int masik = addGrant(mas, str("Másik"), QDate(2025, 1, 1));
    addTetel(nyitott, QDate(2025, 10, 1), 20000);
    addTetel(nyitott, QDate(2025, 11, 1), 20000);
    addTetel(reszben, QDate(2025, 10, 1), 20000, str("R"));
    addTetel(fizetve, QDate(2025, 10, 1), 20000, str("F"));
    addTetel(rejtett, QDate(2025, 10, 1), 20000);
    addTetel(k2, QDate(2025, 10, 31), 20000);
    addTetel(masik, QDate(2025, 10, 1), 20000);

    // The fields are month, module, kind and title, in another order than in Generalas::Feltetel.
    const Kifizetes::Szuro forma{QDate(2025, 10, 1), 14, 2103, 0};
    Dataset q;
    q.setConnectionName(TDataModule1::adbOmniraName);
    Kifizetes::Lekerdezes(q, forma);
    q.open();
    // The four are the October items of nyitott, reszben, fizetve and k2. The one due on October
    // 31 shows that the month's last day belongs to it.
    EXPECT_EQ(q.recordCount(), 4); // not the DBTipus 1 title, not November, not the other kind
    // The same dataset takes a new query and has to be opened again. Without the kind, the item of
    // masik joins the four.
    Kifizetes::Lekerdezes(q, {QDate(2025, 10, 1), 14, 0, 0});
    q.open();
    EXPECT_EQ(q.recordCount(), 5);
    Kifizetes::Lekerdezes(q, {QDate(2025, 10, 1), 13, 0, 0});
    q.open();
    EXPECT_EQ(q.recordCount(), 0);

    // Fewer than the list shows: items in state R or F are listed but not changed, which leaves
    // nyitott and k2. The count and the change must agree, because the user is asked on the
    // strength of the count.
    EXPECT_EQ(Kifizetes::ModositandokSzama(conn(), forma), 2);
    EXPECT_EQ(Kifizetes::CsoportosModositas(conn(), forma, Currency::fromInt(27000)), 2);
    // A group change sets the individual mark, so the next generation can warn when it replaces
    // the amount. The November item is outside the filter and stays as it was.
    EXPECT_EQ(tetelek(nyitott), (QStringList{str("2025-10-01 27 000,00 N 1"), str("2025-11-01 20 000,00 N 0")}));
    EXPECT_EQ(tetelek(k2), QStringList{str("2025-10-31 27 000,00 N 1")});
    EXPECT_EQ(tetelek(reszben), QStringList{str("2025-10-01 20 000,00 R 0")});
    EXPECT_EQ(tetelek(fizetve), QStringList{str("2025-10-01 20 000,00 F 0")});
    EXPECT_EQ(tetelek(rejtett), QStringList{str("2025-10-01 20 000,00 N 0")});
    EXPECT_EQ(tetelek(masik), QStringList{str("2025-10-01 20 000,00 N 0")});
    // 0 is accepted.
    EXPECT_EQ(Kifizetes::CsoportosModositas(conn(), {QDate(2025, 10, 1), 14, 0, 0}, Currency()), 3);
    // With no kind given the change reaches masik too, making three with nyitott and k2. The item
    // of the hidden title is still left alone.
    EXPECT_EQ(tetelek(masik), QStringList{str("2025-10-01 0,00 N 1")});

    const QList<Generalas::Elem> kinds = Kifizetes::Ellatasok(conn(), 14);
    EXPECT_EQ(kinds.at(0).Szoveg, str("<Minden tétel>"));
    // Kind 4001 must not be offered in the register's chooser.
    EXPECT_TRUE(std::none_of(kinds.cbegin(), kinds.cend(), [](const Generalas::Elem &e) { return e.ID == 4001; }));
}

// TEST_P bodies do not run until their suite is instantiated, so the fixture has to be named here.
KALVORA_DB_TEST_SUITE(GeneralasServiceTest);
