// Repayment obligations entered by the office: the debt-settlement schedule proposal, the save's
// time-limit checks, the late-payment interest, the store with its schedule and incomes, and the
// obligations list with its balance and delete rule.

#include "tests/gyvszoc/TartozasTestSupport.h"

#include "database/Routines.h"
#include "welfare/model/repayments/TartozasService.h"
#include "platform/data/Dataset.h"
#include "platform/data/SqlRun.h"

using namespace TartozasService;

TEST(TartozasSchedule, MonthsAreCountedOnTheCalendar)
{
    // honapok is the number of whole months expected between the two dates. The proposal divides
    // the amount by one more than that, because the first and the last month both carry an
    // instalment: 72000 over 5 + 1 months gives 12000.
    struct Eset {
        QDate kezdete, vege;
        qint64 osszeg;
        int honapok;
        qint64 havi; // 0: no row proposed
    };
    // The amounts come in pairs that do and do not divide evenly: 73000 / 6 and 100000 / 12 leave
    // a fraction, so no row is proposed. From 31 January to 28 February counts as a whole month,
    // since the month's end stands in for the missing day, while 15 January to 14 March is a day
    // short of two and counts as one. The last row gives the dates in reverse and expects the same
    // count and instalment.
    const QList<Eset> esetek{
        // February does not shorten the span: six instalments for six months.
        {QDate(2025, 2, 1), QDate(2025, 7, 1), 72000, 5, 12000},
        {QDate(2025, 2, 1), QDate(2025, 7, 1), 73000, 5, 0},
        {QDate(2016, 1, 1), QDate(2016, 12, 1), 120000, 11, 10000},
        {QDate(2016, 1, 1), QDate(2016, 12, 1), 100000, 11, 0},
        {QDate(2025, 1, 31), QDate(2025, 2, 28), 20000, 1, 10000},
        {QDate(2025, 1, 15), QDate(2025, 3, 14), 20000, 1, 10000},
        {QDate(2025, 7, 1), QDate(2025, 2, 1), 72000, 5, 12000},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.kezdete.toString(Qt::ISODate).toStdString() + " " + e.vege.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(EgeszHonapok(e.kezdete, e.vege), e.honapok);
        const UtemJavaslat j = Utemezes(Currency::fromInt(e.osszeg), e.kezdete, e.vege);
        EXPECT_EQ(j.Van, e.havi != 0);
        // Havi and Kezdete are compared just where a row was proposed; with Van false they are not
        // looked at.
        if (j.Van) {
            EXPECT_EQ(j.Havi, Currency::fromInt(e.havi));
            // The proposed start is the first day of the month of the start as given: 31 January
            // becomes 1 January, and the reversed row keeps 1 July although its other date is
            // earlier.
            EXPECT_EQ(j.Kezdete, QDate(e.kezdete.year(), e.kezdete.month(), 1));
        }
    }
}

using TartozasServiceTest = TartozasDbTest;

TEST_P(TartozasServiceTest, TheLatestDebtSettlementRowGivesDebtLessOwnShare)
{
    const int f = addFelvetel(5033, addTitle(5033, QStringLiteral("Adósság"), QStringLiteral("E")), QDate(2025, 1, 10));
    // This older row differs in both amount and dates, so reading it by mistake would give 50000
    // instead of 90000 - 18000 = 72000.
    adosRend(f, 50000, 0, QDate(2024, 1, 1), QDate(2024, 2, 1));
    adosRend(f, 90000, 18000, QDate(2025, 2, 1), QDate(2025, 7, 1));
    const AdosRend r = LegutolsoAdosRend(conn(), f);
    ASSERT_TRUE(r.Van);
    EXPECT_EQ(r.Fizetendo, Currency::fromInt(72000));
    EXPECT_EQ(r.ReszlFizKezdet, QDate(2025, 2, 1));
    EXPECT_EQ(r.ReszlFizVege, QDate(2025, 7, 1));
    // An ID without any settlement row comes back with Van false rather than as an error, so
    // callers have to look at Van before they use the amounts.
    EXPECT_FALSE(LegutolsoAdosRend(conn(), f + 100).Van);
}

TEST_P(TartozasServiceTest, TheSaveChecksRunInOrderWithTheirMessages)
{
    // Three grants for the time limits: a one-off one dated 2024-06-12, a recurring one that ended
    // on 2024-11-30, and a recurring one without an end. The one-year limit runs from the grant's
    // date for the first and from its end for the second; the third has no end to count from.
    const int egyszeri = addFelvetel(2116, addTitle(2116, QStringLiteral("Egyszeri"), QStringLiteral("E")),
                                     QDate(2024, 6, 12));
    const int rendszeres = addFelvetel(2116, addTitle(2116, QStringLiteral("Rendszeres"), QStringLiteral("R")),
                                       QDate(2023, 1, 1), QDate(2024, 11, 30), true);
    const int fut = addFelvetel(2116, addTitle(2116, QStringLiteral("Futó"), QStringLiteral("R")), QDate(2010, 1, 1));
    const QString egyszeriUzenet = QStringLiteral(
        "Az igénybevételtől számított 1 éven túlmegy a tudomás szerzés időpontja.");
    const QString megszunUzenet = QStringLiteral(
        "A támogatás megszűnésétől számított 1 éven túlmegy a tudomás szerzés időpontja.");
    const QString harom = QStringLiteral(
        "A visszafizetés keltének a tudomásra jutástól számított 3 hónapon belül kell lennie.");
    // Each case starts from a valid obligation and changes just what it names. An empty uzenet
    // means that the save is allowed, otherwise the text must match exactly.
    struct Eset {
        const char *nev;
        std::function<void(UjTartozas &)> valtoztat;
        QString uzenet;
    };
    const QList<Eset> esetek{
        {"complete", [](UjTartozas &) {}, QString()},
        {"no knowledge date", [](UjTartozas &t) { t.TudomasSzerzes = QDate(); },
         QStringLiteral("Nincs kitöltve a tudomásra jutás időpontja.")},
        {"no client", [](UjTartozas &t) { t.UgyfelID = QVariant(); }, QStringLiteral("Nincs kitöltve az ügyfél.")},
        {"blank amount", [](UjTartozas &t) { t.Osszeg = QStringLiteral(" \t"); },
         QStringLiteral("Nincs kitöltve az összeg.")},
        {"blank number", [](UjTartozas &t) { t.IktSzam = QStringLiteral("  "); },
         QStringLiteral("Nincs kitöltve a határozatszám.")},
        {"one-off within a year",
         [&](UjTartozas &t) {
             // The anniversary itself still counts as within the year: 2024-06-12 to 2025-06-12
             // passes, and the next case, one day later, is refused.
             t.FelvetelID = egyszeri;
             t.TudomasSzerzes = QDate(2025, 6, 12);
             // With the decision dated on the knowledge date, the three-month rule has nothing to
             // object to, so the result depends on the one-year limit.
             t.Kelte = QDate(2025, 6, 12);
         },
         QString()},
        {"one-off a day late",
         [&](UjTartozas &t) {
             t.FelvetelID = egyszeri;
             t.TudomasSzerzes = QDate(2025, 6, 13);
             t.Kelte = QDate(2025, 6, 13);
         },
         egyszeriUzenet},
        {"ended a year ago",
         [&](UjTartozas &t) {
             t.FelvetelID = rendszeres;
             // The year is counted from the end of the grant, 2024-11-30, and not from its start
             // in 2023, which would have refused this date.
             t.TudomasSzerzes = QDate(2025, 11, 30);
             t.Kelte = QDate(2025, 11, 30);
         },
         QString()},
        {"ended more than a year ago",
         [&](UjTartozas &t) {
             t.FelvetelID = rendszeres;
             t.TudomasSzerzes = QDate(2025, 12, 1);
             t.Kelte = QDate(2025, 12, 1);
         },
         megszunUzenet},
        {"running grant",
         [&](UjTartozas &t) {
             t.FelvetelID = fut;
             // Twenty years after the start of the grant the date is still accepted, because a
             // grant without an end has no termination to count the year from.
             t.TudomasSzerzes = QDate(2030, 1, 1);
             t.Kelte = QDate(2030, 1, 1);
         },
         QString()},
        {"decision on the third month's day",
         [](UjTartozas &t) {
             // Three months after 30 November would be 30 February, so the limit falls back to 28
             // February 2026. That day is accepted, and 1 March in the next case is refused.
             t.TudomasSzerzes = QDate(2025, 11, 30);
             t.Kelte = QDate(2026, 2, 28);
         },
         QString()},
        {"decision after three months",
         [](UjTartozas &t) {
             t.TudomasSzerzes = QDate(2025, 11, 30);
             t.Kelte = QDate(2026, 3, 1);
         },
         harom},
        {"decision before the knowledge date", [](UjTartozas &t) { t.Kelte = QDate(2024, 1, 1); }, QString()},
        {"other rhythm without text",
         [](UjTartozas &t) {
             // The code X requires its own text, and a text of blanks counts as missing, as it
             // does for the amount and the decision number above.
             t.Rendszeresseg = QStringLiteral("X");
             t.RendszEgyeb = QStringLiteral(" ");
         },
         QStringLiteral("Ha a rendszeresség értéke egyéb, akkor kötelező kitölteni az értékét.")},
        {"other rhythm with text",
         [](UjTartozas &t) {
             t.Rendszeresseg = QStringLiteral("X");
             t.RendszEgyeb = QStringLiteral("évente");
         },
         QString()},
        {"amount with a fraction", [](UjTartozas &t) { t.Osszeg = QStringLiteral("12.5"); },
         QStringLiteral("'12.5' nem érvényes egész szám.")},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // A fresh obligation for each case, so that no change is carried over into the next one.
        UjTartozas t = alap();
        e.valtoztat(t);
        EXPECT_EQ(Ellenorzes(conn(), t), e.uzenet);
    }
}

TEST_P(TartozasServiceTest, InterestSumsTheDailyRatesAndStopsAtADayWithoutOne)
{
    // With no rate stored the calculation fails and names the first day it could not price. That
    // day is 2 January, which shows that the start date itself bears no interest.
    const KamatEredmeny nincs = Kamat(conn(), Currency::fromInt(100000), QDate(2025, 1, 1), QDate(2025, 12, 31));
    EXPECT_FALSE(nincs.Ok);
    EXPECT_EQ(nincs.Hiba, QStringLiteral("Nincs megadva késedelmi pótlék mérték erre a napra: 2025.01.02"));

    rate(QDate(2024, 9, 25), QStringLiteral("6.5"));
    // 364 days are charged, from 2 January to 31 December. The daily amount is 100000 * 2 * 6.5 /
    // 100 / 365 = 35.616, twice the stored rate over a 365-day year, and 364 of them come to
    // 12964.38, given as 12964. Without a termination date KamatVege() returns its first date.
    const KamatEredmeny k = Kamat(conn(), Currency::fromInt(100000), QDate(2025, 1, 1),
                                  KamatVege(QDate(2025, 12, 31), {}));
    ASSERT_TRUE(k.Ok) << k.Hiba.toStdString();
    EXPECT_EQ(k.Kamat, Currency::fromInt(12964));
    // When start and end are the same day no day is charged, so the interest is zero and not one
    // day's worth.
    EXPECT_EQ(Kamat(conn(), Currency::fromInt(100000), QDate(2025, 3, 1), QDate(2025, 3, 1)).Kamat, Currency());

    // A new rate applies from its first day on: 10 days at 6.5 %, 5 at 13 %.
    rate(QDate(2025, 6, 11), QStringLiteral("13"));
    // The charged days run from 1 to 15 June. On 365000 a day costs 130 at 6.5 and 260 at 13, so 1
    // to 10 June give 1300 and 11 to 15 June another 1300.
    const KamatEredmeny ket = Kamat(conn(), Currency::fromInt(365000), QDate(2025, 5, 31), QDate(2025, 6, 15));
    EXPECT_EQ(ket.Kamat, Currency::fromInt(10 * 130 + 5 * 260));
    // Interest ends at the termination when it comes first.
    EXPECT_EQ(KamatVege(QDate(2025, 12, 31), QDate(2025, 6, 30)), QDate(2025, 6, 30));
    EXPECT_EQ(KamatVege(QDate(2025, 12, 31), QDate(2026, 6, 30)), QDate(2025, 12, 31));
}

TEST_P(TartozasServiceTest, ASaveStoresTheObligationItsScheduleAndIncomesTogether)
{
    const int f = addFelvetel(5033, addTitle(5033, QStringLiteral("Adósság"), QStringLiteral("E")), QDate(2025, 1, 10));
    // The value is beyond the signed 32-bit range, so the handle has to stay 64 bits wide on its
    // whole way to the database and back.
    const qint64 handle = 4200000017;
    // The income starts as the grant's own row, with JoinType 1 and no handle. JovedelemAtemel()
    // makes a JoinType 5 copy under the handle, which stands in until the obligation has an ID.
    jovedelem(f, 1, 0, 150000);
    JovedelemAtemel(conn(), f, handle);
    EXPECT_EQ(
        value(QStringLiteral("SELECT count(*) FROM SzeUgyfelJov WHERE JoinType = 5 AND Handle = ?"), {handle}).toInt(),
        1);
    JovedelemAtemel(conn(), f, handle); // copied once
    // Counted without the handle, so a second copy stored under any other handle would show up as
    // well.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM SzeUgyfelJov WHERE JoinType = 5")).toInt(), 1);

    const QString tabla = reszletTabla({{QDate(2025, 2, 1), QDate(2025, 7, 1), 12000}});
    UjTartozas t = alap();
    t.FelvetelID = f;
    t.UgyfelID = QVariant();
    t.UgyfelID = m_ugyfel;
    t.Osszeg = QStringLiteral("72000");
    // The original amount may contain a grouping space: "72 000" is stored as 72000, as the line
    // read back below shows.
    t.EredetiOsszeg = QStringLiteral("72 000");
    t.TudomasSzerzes = QDate(2025, 3, 14);
    const MentesEredmeny e = Ment(conn(), t, m_admin, tabla, handle, true);
    ASSERT_TRUE(e.Hiba.isEmpty()) << e.Hiba.toStdString();
    ASSERT_FALSE(e.NewID.isNull());
    EXPECT_EQ(obligation(e.NewID.toInt()), QStringLiteral("E|2025|3|72000|72000|H-9|%1|%2").arg(f).arg(m_ugyfel));
    EXPECT_EQ(
        value(QStringLiteral("SELECT count(*) FROM EllVisszafizetendoReszletek WHERE VisszafizetendoID = ?"), {e.NewID})
            .toInt(),
        1);
    // Saving ties the copied income to the new obligation and clears its handle, so the row is no
    // longer found by the temporary key.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM SzeUgyfelJov WHERE JoinType = 5 AND VisszafizetendoID = ?"
                                   " AND Handle IS NULL"),
                    {e.NewID})
                  .toInt(),
              1);

    // Without a grant the chosen client is kept with the obligation.
    UjTartozas sajat = alap();
    const MentesEredmeny s = Ment(conn(), sajat, m_admin, reszletTabla({}), handle, false);
    ASSERT_TRUE(s.Hiba.isEmpty()) << s.Hiba.toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT UgyfelID FROM ELL_Visszafizetendo WHERE VisszafizetendoID = ?"), {s.NewID})
                  .toInt(),
              m_ugyfel);
    // With no grant to take a client from, the lookup for repayments returns the client stored on
    // the obligation.
    EXPECT_EQ(TorlesztesUgyfel(conn(), s.NewID).toInt(), m_ugyfel);
}

TEST_P(TartozasServiceTest, AFailedStepStoresNothing)
{
    const qint64 handle = 4200000018;
    // An income waiting under the handle, as JovedelemAtemel() leaves it. A successful save would
    // move it to the obligation, so it shows whether the failure left it alone.
    exec(QStringLiteral("INSERT INTO SzeUgyfelJov (UgyfelID, JoinType, Handle, Income) VALUES (?, 5, ?, 0)"),
         {m_ugyfel, handle});
    const int elotte = value(QStringLiteral("SELECT count(*) FROM ELL_Visszafizetendo")).toInt();
    // The schedule's table is gone: the obligation already inserted goes back too.
    const MentesEredmeny e = Ment(conn(), alap(), m_admin, QStringLiteral("temp_nincs_ilyen_9"), handle, true);
    EXPECT_FALSE(e.Hiba.isEmpty());
    // The ID must be null after a failure, or the caller would go on with an obligation that is no
    // longer there.
    EXPECT_TRUE(e.NewID.isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM ELL_Visszafizetendo")).toInt(), elotte);
    // The income still has its handle, so it can be attached by a later save.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM SzeUgyfelJov WHERE Handle = ?"), {handle}).toInt(), 1);
}

TEST_P(TartozasServiceTest, TheListFollowsTheBalanceAndRepaidObligationsStay)
{
    const int v = addObligation(60000);
    const int masik = addObligation(10000);
    repayment(v, 25000);
    repayment(v, 35000);
    // With mind nonzero every obligation is listed; with zero the condition of TartozokFeltetel()
    // is added, which keeps those with something left to pay.
    const auto lista = [&](int mind) {
        Dataset q;
        q.setConnectionName(TDataModule1::adbOmniraName);
        q.setSql(ListaSql() + (mind ? QString() : QStringLiteral(" WHERE ") + TartozokFeltetel())
                 + QStringLiteral(" ORDER BY V.VisszafizetendoID"));
        // The sum is declared as a Currency field before open(), and the loop reads it with
        // asCurrency().
        q.addField(QStringLiteral("Visszafizetve"), FieldKind::Currency);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1:%2")
                       .arg(q.fieldByName(QStringLiteral("VisszafizetendoID"))->asInteger())
                       .arg(q.fieldByName(QStringLiteral("Visszafizetve"))->asCurrency().truncated());
        return out;
    };
    // The first obligation has 25000 + 35000 = 60000 repaid, exactly its amount, so it appears in
    // the full list and drops out of the filtered one. The other has no repayment and must show 0,
    // not vanish from the list.
    EXPECT_EQ(lista(1), (QStringList{QStringLiteral("%1:60000").arg(v), QStringLiteral("%1:0").arg(masik)}));
    EXPECT_EQ(lista(0), (QStringList{QStringLiteral("%1:0").arg(masik)}));

    // An obligation with repayments is not deleted; without, its instalments go with it.
    addInstalment(masik);
    // The statement is a plain DELETE that does not pass through the service, so the refusal has
    // to come from the database's own rule.
    EXPECT_THROW(
        runStatement(conn(), QStringLiteral("DELETE FROM ELL_Visszafizetendo WHERE VisszafizetendoID = ?"), {v}),
        DatasetError);
    runStatement(conn(), QStringLiteral("DELETE FROM ELL_Visszafizetendo WHERE VisszafizetendoID = ?"), {masik});
    // The whole table can be counted, because the one instalment in this test belonged to the
    // deleted obligation.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM EllVisszafizetendoReszletek")).toInt(), 0);
}

KALVORA_DB_TEST_SUITE(TartozasServiceTest);
