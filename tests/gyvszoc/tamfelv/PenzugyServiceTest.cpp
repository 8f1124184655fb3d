// The payment items apart from the frame, on both engines: the move routine's load window and its
// store (only what the load brought, only unpaid items and their changed columns, a payment made
// meanwhile kept), the month look-ups of the frame's table, the removal after the end, the
// transaction lookup's message and the payments printout's rows and title.

#include "tests/gyvszoc/KeretTestSupport.h"

#include "database/Routines.h"
#include "welfare/model/payments/PenzugyRoutines.h"
#include "welfare/model/grants/PenzugyService.h"

using namespace PenzugyService;

// These rules need no database, hence a plain TEST. An account number is cut into groups of eight:
// 16 digits get one hyphen, 24 get two, and a number of another length such as "12345" comes back
// unchanged. The due day moves to the first of the month for "R" and stays for "E". The last year
// starts on the first of the same month a year earlier, so even 2025-01-31 gives 2024-01-01.
TEST(PenzugyRules, AccountNumberHyphensAndDueDayAndLastYearStart)
{
    EXPECT_EQ(SzamlaSzam(QStringLiteral("1177300112345678")), QStringLiteral("11773001-12345678"));
    EXPECT_EQ(SzamlaSzam(QStringLiteral("117730011234567800000000")), QStringLiteral("11773001-12345678-00000000"));
    EXPECT_EQ(SzamlaSzam(QStringLiteral("12345")), QStringLiteral("12345"));
    EXPECT_EQ(EsedekesNap(QDate(2025, 8, 19), QStringLiteral("R")), QDate(2025, 8, 1));
    EXPECT_EQ(EsedekesNap(QDate(2025, 8, 19), QStringLiteral("E")), QDate(2025, 8, 19));
    EXPECT_EQ(PenzugyMove::UtolsoEvKezdete(QDate(2025, 10, 10)), QDate(2024, 10, 1));
    EXPECT_EQ(PenzugyMove::UtolsoEvKezdete(QDate(2025, 1, 31)), QDate(2024, 1, 1));
    EXPECT_TRUE(CimesUtalas(QStringLiteral("Készpénz kifizetés")));
    EXPECT_TRUE(CimesUtalas(QStringLiteral("Postai Elszámoló központ / Electra")));
    EXPECT_FALSE(CimesUtalas(QStringLiteral("Banki átutalás")));
}

// Works on the move routine and the service functions without a window, using a temporary table in
// place of the frame's. The usual order is to seed stored items with tetel, create the table with
// tabla, load it with move in state 1, change it by SQL or sor as a user would, and store it with
// state 2. The load has to come before the store, since the store judges changes and deletions by
// what the load brought.
class PenzugyDbTest : public KeretDbTest {
protected:
    void SetUp() override
    {
        KeretDbTest::SetUp();
        // Without this, a skipped or failed base SetUp would be followed by inserts on a database
        // that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Puts the start of the last year at 2024-10-01, the limit that the seeded dates lie
        // around.
        PenzugyMove::Ma = [] { return QDate(2025, 10, 10); };
        m_jogcim = addTitle(2223, QStringLiteral("Rendszeres"), QStringLiteral("R"));
        m_felv = addFelvetel(2223, m_jogcim, QDate(2023, 1, 1));
    }
    void TearDown() override
    {
        // The day is a static of the routine, so it would otherwise stay fixed for the tests that
        // run later.
        PenzugyMove::Ma = nullptr;
        KeretDbTest::TearDown();
    }
    QVariant money(qint64 whole) const { return d().currencyToSql(Currency::fromInt(whole)); }
    // The frame's table with its columns.
    QString tabla()
    {
        // Each call takes a new number, so a test's table doesn't meet one left by another.
        const QString name = d().tempTableName(QStringLiteral("#PenzugyTmp"), Dialect::newTempNumber());
        const QString i = d().columnType(FieldKind::Integer), m = d().columnType(FieldKind::Currency),
                      t = d().columnType(FieldKind::DateTime), b = d().columnType(FieldKind::Boolean);
        // The types come from the dialect so that one definition serves each engine. PugyID may be
        // empty, and an empty one marks a row that has no stored item yet; TempID is the table's
        // own key and numbers such rows too.
        exec(d().createTempTable(
            name, QStringLiteral("TempID %1, PugyID %2, EsedekesDatum %3 NOT NULL, UtalasOsszeg %4 NOT NULL, "
                                 "Fizetve VARCHAR(1), CimzettUgyfelID %2, CimzettJogiSzemelyID %2, CimzettTelepulesID %2, "
                                 "CimzettUtcaID %2, CimzettSzamlaSzam VARCHAR(26), CimzettHazszam VARCHAR(20), FelvetelID %2, "
                                 "UtalasPenznemID %2 NOT NULL, PugyUtalasTipusID %2 NOT NULL, Kozlemeny1 VARCHAR(70), "
                                 "Kozlemeny2 VARCHAR(70), Kozlemeny3 VARCHAR(70), Megjegyzes VARCHAR(500), Torolve %5, "
                                 "EgyediOsszeg %5, visszafizetendo %2, Kiegeszites %2, Kiegeszitesosszege %4")
                      .arg(d().autoIncrementKey(), i, t, m, b)));
        return name;
    }
    // Adds a stored item to the fixture's grant. Unlike a payment made by the program, nothing
    // ties the payment date to Fizetve here: a test that wants both must pass both. The key is
    // read back as the highest PugyID, so it relies on no other insert in between.
    int tetel(const QDate &nap, qint64 osszeg, const char *fizetve = "N", const QDate &utalas = {})
    {
        exec(QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasDatum, "
                            "UtalasPenznemID, PugyUtalasTipusID) VALUES (?, ?, ?, ?, ?, 1, ?)"),
             {m_felv, when(nap), money(osszeg), QString::fromLatin1(fizetve), when(utalas), m_postai});
        return value(QStringLiteral("SELECT MAX(PugyID) FROM PugyPenzugy")).toInt();
    }
    // Adds a row as the window would for a new month: PugyID and FelvetelID stay empty for the
    // store to fill, and so does Torolve. EgyediOsszeg is set, so a test can see whether it is
    // kept or cleared.
    void sor(const QString &t, const QDate &nap, qint64 osszeg, const char *fizetve = "N")
    {
        exec(QStringLiteral("INSERT INTO %1 (EsedekesDatum, UtalasOsszeg, Fizetve, UtalasPenznemID, PugyUtalasTipusID, "
                            "EgyediOsszeg) VALUES (?, ?, ?, 1, ?, 1)")
                 .arg(t),
             {when(nap), money(osszeg), QString::fromLatin1(fizetve), m_postai});
    }
    // Calls the routine by name through the registry. State 1 loads the table, 2 stores it, 3
    // empties it, and another value is refused. The grant is a QVariant so that a test can pass
    // none, as for a grant not saved yet.
    RoutineResult move(const QString &t, const QVariant &felvetel, int state, bool utolsoEv = true)
    {
        return RoutineRegistry::instance().call(conn(), QStringLiteral("EllPenzugyMove"),
                                                {{QStringLiteral("SZTABLE"), t},
                                                 {QStringLiteral("NFELVETELID"), felvetel},
                                                 {QStringLiteral("LASTYEAR"), utolsoEv ? 1 : 0},
                                                 {QStringLiteral("NSTATE"), state}});
    }
    // The due months of the grant's stored items (or of the table) in order.
    QStringList honapok(const QString &from = QStringLiteral("PugyPenzugy WHERE FelvetelID = ?"))
    {
        QStringList out;
        QSqlQuery q = runTestSql(conn(), QStringLiteral("SELECT EsedekesDatum FROM %1 ORDER BY EsedekesDatum").arg(from),
                                 from.contains(QLatin1Char('?')) ? QVariantList{m_felv} : QVariantList{});
        while (q.next())
            out << d().dateTimeFromSql(q.value(0)).toString(QStringLiteral("yyyy-MM"));
        return out;
    }
    Currency osszeg(int pugy)
    {
        return d().currencyFromSql(value(QStringLiteral("SELECT UtalasOsszeg FROM PugyPenzugy WHERE PugyID = ?"), {pugy}));
    }
    // The recurring title and its grant, from 2023-01-01, that SetUp makes anew for each test.
    int m_jogcim = 0, m_felv = 0;
};

TEST_P(PenzugyDbTest, LoadWindowAndAStoreThatTouchesOnlyTheLoadedUnpaidItems)
{
    // The first two items lie before the last-year limit, and October 2024 falls exactly on it.
    // August is paid from the start, while October 2025 gets paid between load and store.
    const int regi = tetel(QDate(2023, 5, 1), 20000);
    const int szept24 = tetel(QDate(2024, 9, 1), 20000);
    const int okt24 = tetel(QDate(2024, 10, 1), 20000);
    const int aug = tetel(QDate(2025, 8, 1), 31500, "F", QDate(2025, 8, 5));
    const int szept = tetel(QDate(2025, 9, 1), 31500);
    const int okt = tetel(QDate(2025, 10, 1), 31500);
    const QString t = tabla();
    const QString tablaSorai = t + QStringLiteral(" WHERE 1 = 1");

    // Without the switch every item, with it those from 2024-10-01.
    ASSERT_EQ(move(t, m_felv, 1, false).code, 0);
    EXPECT_EQ(honapok(tablaSorai), (QStringList{"2023-05", "2024-09", "2024-10", "2025-08", "2025-09", "2025-10"}));
    // Loading again must replace the rows of the first load: four remain, not ten. October 2024 is
    // among them, so the first day of the period belongs to it.
    ASSERT_EQ(move(t, m_felv, 1).code, 0);
    EXPECT_EQ(honapok(tablaSorai), (QStringList{"2024-10", "2025-08", "2025-09", "2025-10"}));

    // The user deletes September, changes October 2024 and October, adds November; meanwhile the
    // payments program pays October.
    exec(QStringLiteral("DELETE FROM %1 WHERE PugyID = ?").arg(t), {szept});
    exec(QStringLiteral("UPDATE %1 SET UtalasOsszeg = ?, EgyediOsszeg = 1 WHERE PugyID IN (?, ?)").arg(t),
         {money(30000), okt24, okt});
    // Changes the paid August row in the table, which the frame would not allow. The store has to
    // hold back by itself.
    exec(QStringLiteral("UPDATE %1 SET UtalasOsszeg = ? WHERE PugyID = ?").arg(t), {money(1), aug});
    sor(t, QDate(2025, 11, 1), 33000);
    // The table still shows October as unpaid, so the store can only notice the payment by looking
    // at the stored item.
    exec(QStringLiteral("UPDATE PugyPenzugy SET Fizetve = 'F', UtalasDatum = ? WHERE PugyID = ?"),
         {when(QDate(2025, 10, 3)), okt});

    const RoutineResult r = move(t, m_felv, 2);
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    EXPECT_EQ(r.rows.value(0, QStringLiteral("Kihagyott")).toInt(), 2); // October and August were paid
    // September is gone and November has come in. May 2023 and September 2024 are not in the table
    // either, but the load never brought them, so their absence is no deletion.
    EXPECT_EQ(honapok(), (QStringList{"2023-05", "2024-09", "2024-10", "2025-08", "2025-10", "2025-11"}));
    EXPECT_EQ(osszeg(regi), Currency::fromInt(20000));
    EXPECT_EQ(osszeg(szept24), Currency::fromInt(20000));
    EXPECT_EQ(osszeg(okt24), Currency::fromInt(30000));
    EXPECT_EQ(value(QStringLiteral("SELECT EgyediOsszeg FROM PugyPenzugy WHERE PugyID = ?"), {okt24}).toInt(), 1);
    for (int paid : {aug, okt})
        EXPECT_EQ(osszeg(paid), Currency::fromInt(31500)) << paid;
    EXPECT_EQ(value(QStringLiteral("SELECT Fizetve FROM PugyPenzugy WHERE PugyID = ?"), {okt}).toString(), "F");
    // The payment date written by the other program must survive along with the amount.
    EXPECT_EQ(d().dateTimeFromSql(value(QStringLiteral("SELECT UtalasDatum FROM PugyPenzugy WHERE PugyID = ?"), {okt}))
                  .date(),
              QDate(2025, 10, 3));
    // The table was read again: October shows paid with its own amount, November has its key.
    EXPECT_EQ(value(QStringLiteral("SELECT Fizetve FROM %1 WHERE PugyID = ?").arg(t), {okt}).toString(), "F");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PugyID IS NULL").arg(t)), 0);

    // A second store changes nothing and inserts nothing twice.
    const RoutineResult masodik = move(t, m_felv, 2);
    ASSERT_EQ(masodik.code, 0);
    EXPECT_EQ(masodik.rows.value(0, QStringLiteral("Kihagyott")).toInt(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ?"), {m_felv}), 6);
}

TEST_P(PenzugyDbTest, AStoreWritesOnlyTheColumnsTheWindowChanged)
{
    const int okt = tetel(QDate(2025, 10, 1), 31500);
    const QString t = tabla();
    ASSERT_EQ(move(t, m_felv, 1).code, 0);
    exec(QStringLiteral("UPDATE %1 SET UtalasOsszeg = ?, EgyediOsszeg = 1 WHERE PugyID = ?").arg(t), {money(30000), okt});
    // Meanwhile another program writes the unpaid item's note.
    exec(QStringLiteral("UPDATE PugyPenzugy SET Megjegyzes = 'Javítva' WHERE PugyID = ?"), {okt});

    const RoutineResult r = move(t, m_felv, 2);
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    EXPECT_EQ(r.rows.value(0, QStringLiteral("Kihagyott")).toInt(), 0);
    EXPECT_EQ(osszeg(okt), Currency::fromInt(30000));
    EXPECT_EQ(value(QStringLiteral("SELECT EgyediOsszeg FROM PugyPenzugy WHERE PugyID = ?"), {okt}).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT Megjegyzes FROM PugyPenzugy WHERE PugyID = ?"), {okt}).toString(),
              QStringLiteral("Javítva"));

    // The stored row is the loaded one now: a store without changes writes nothing over a later change.
    exec(QStringLiteral("UPDATE PugyPenzugy SET UtalasOsszeg = ? WHERE PugyID = ?"), {money(29000), okt});
    ASSERT_EQ(move(t, m_felv, 2).code, 0);
    EXPECT_EQ(osszeg(okt), Currency::fromInt(29000));
}

TEST_P(PenzugyDbTest, ANewRowOfAStoredMonthUpdatesItAndTheRoutineRefusesWhatItCannotDo)
{
    const int okt = tetel(QDate(2025, 10, 1), 31500);
    const QString t = tabla();
    // A load without a grant is accepted. The stored October item therefore isn't in the table
    // when a new row of the same month is added.
    ASSERT_EQ(move(t, QVariant(), 1).code, 0);
    sor(t, QDate(2025, 10, 1), 33000);
    const RoutineResult r = move(t, m_felv, 2);
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    // The new row has no key, but its month is found among the grant's items: the stored October
    // gets the 33 000 and no second item appears.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ?"), {m_felv}), 1);
    EXPECT_EQ(osszeg(okt), Currency::fromInt(33000));

    // A table name that isn't a working table gives 1, a store without a grant 2 and an unknown
    // state 3. The first matters most, as a load into PugyPenzugy itself would hit the stored
    // items.
    struct Case {
        QString tabla;
        QVariant felvetel;
        int state, code;
    } cases[] = {
        {QStringLiteral("PugyPenzugy"), m_felv, 1, 1},
        {t, QVariant(), 2, 2},
        {t, m_felv, 7, 3},
        {t, m_felv, 3, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(move(c.tabla, c.felvetel, c.state).code, c.code) << c.tabla.toStdString() << " " << c.state;
    // The last case, state 3, has emptied the working table, and the stored item is still there.
    // It has to be the last one, because it takes away the rows.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ?"), {m_felv}), 1);
}

TEST_P(PenzugyDbTest, MonthLookupsUpdateOnlyUnpaidAndTheEndRemovesLaterUnpaidRows)
{
    const QString t = tabla();
    // Three unpaid rows and two in other states, 'F' and 'R', so that the checks below can tell
    // "not paid" from "not 'N'".
    sor(t, QDate(2025, 8, 1), 31500);
    sor(t, QDate(2025, 9, 1), 31500, "F");
    sor(t, QDate(2025, 10, 1), 31500);
    sor(t, QDate(2025, 11, 1), 31500, "R");
    sor(t, QDate(2025, 12, 1), 31500);
    const QSqlDatabase c = conn();
    // The look-ups go by month and not by day: 31 August finds the row of 1 August. A month
    // without a row gives 0 here and an empty amount from GetOsszeg.
    EXPECT_EQ(HasDuplicateDate(c, t, QDate(2025, 8, 31)), 1);
    EXPECT_EQ(HasDuplicateDate(c, t, QDate(2026, 1, 1)), 0);
    EXPECT_EQ(GetOsszeg(c, t, QDate(2025, 9, 19)), Currency::fromInt(31500));
    EXPECT_EQ(GetOsszeg(c, t, QDate(2024, 9, 19)), Currency());

    // The unpaid August is changed, the paid September isn't, and an amount of 0 leaves October
    // alone although it is unpaid. The number returned is that of the changed rows, which tells a
    // caller whether the amount was taken.
    struct Case {
        QDate nap;
        qint64 osszeg;
        int valtozott;
    } cases[] = {{QDate(2025, 8, 19), 33000, 1}, {QDate(2025, 9, 2), 33000, 0}, {QDate(2025, 10, 1), 0, 0}};
    for (const Case &k : cases)
        EXPECT_EQ(UpdateRows(c, t, k.nap, Currency::fromInt(k.osszeg), Currency()), k.valtozott)
            << k.nap.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(GetOsszeg(c, t, QDate(2025, 8, 1)), Currency::fromInt(33000));
    EXPECT_EQ(GetOsszeg(c, t, QDate(2025, 9, 1)), Currency::fromInt(31500));
    // sor set the flag on all five rows; only August was updated, and the update cleared it there,
    // which leaves four.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EgyediOsszeg = 1").arg(t)), 4);

    // With the end on 2025-09-15 the unpaid October and December go. November is later too but its
    // state is 'R', and the unpaid August lies before the end, so both stay.
    DeleteMegszuntTamogatas(c, t, QDateTime(QDate(2025, 9, 15), QTime(0, 0)));
    EXPECT_EQ(honapok(t + QStringLiteral(" WHERE 1 = 1")), (QStringList{"2025-08", "2025-09", "2025-11"}));
    // A failing statement must reach the caller as an exception; otherwise it would look like a
    // removal that had nothing to do.
    EXPECT_THROW(DeleteMegszuntTamogatas(c, QStringLiteral("temp_nincs_ilyen"), QDateTime(QDate(2025, 9, 15), QTime())),
                 DatasetError);
}

TEST_P(PenzugyDbTest, TransactionLinesAndThePaymentsPrintoutRows)
{
    const int okt = tetel(QDate(2025, 8, 1), 40000, "F", QDate(2025, 8, 5));
    const int csoport = addCsoport(QStringLiteral("Levonások"));
    const int lakber = addLevonasJogcim(csoport, QStringLiteral("Lakbér"));
    exec(QStringLiteral("INSERT INTO PugyTranzakcio (TranzakcioID, RogzitesDatuma, Utalas_Tipus) VALUES (88, ?, ?)"),
         {when(QDate(2025, 8, 5)), QStringLiteral("Banki átutalás")});
    // Adds one breakdown line of an item, with the same sum due and paid. A missing transaction is
    // turned into an empty int, so that the value bound is a typed NULL.
    const auto bontas = [&](int pugy, const QVariant &jogcim, qint64 kifizetett, const QVariant &tr, const QDate &utalas,
                            const QDate &esedekes) {
        exec(QStringLiteral("INSERT INTO PugyPenzugyBontas (PugyID, BontasJogcimID, EsedekesDatum, Osszeg, TranzakcioID, "
                            "UtalasDatum, KifizetettOsszeg) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {pugy, jogcim, when(esedekes), money(kifizetett), tr.isValid() ? tr : QVariant(QMetaType::fromType<int>()),
              when(utalas), money(kifizetett)});
    };
    // August's 40 000 is split into 35 000 for the client and 5 000 of rent. Only the client's
    // part has a transaction and a payment date.
    bontas(okt, UgyfelJogcim, 35000, 88, QDate(2025, 8, 5), QDate(2025, 8, 1));
    bontas(okt, lakber, 5000, QVariant(), QDate(), QDate(2025, 8, 1));

    const QSqlDatabase c = conn();
    // A line without a transaction still appears, with the same placeholder for both code and
    // date, so the user sees which part of the item is unsettled.
    EXPECT_EQ(TranzakcioUzenet(Tranzakciok(c, okt)),
              QStringLiteral("Tranzakciók: Tranzakció kód: Dátum: \r\n  - Ügyfélnek:88: 2025.08.05\r\n"
                             "  - Lakbér : [Nincs tranzakció]: [Nincs tranzakció]\r\n"));
    // No item has the key 0, so only the heading is left.
    EXPECT_EQ(TranzakcioUzenet(Tranzakciok(c, 0)), QStringLiteral("Tranzakciók: Tranzakció kód: Dátum: \r\n"));

    // More paid lines: September's client line and a paid deduction; one outside the period.
    const int szept = tetel(QDate(2025, 9, 1), 40000, "F", QDate(2025, 9, 5));
    bontas(szept, UgyfelJogcim, 36000, 88, QDate(2025, 9, 5), QDate(2025, 9, 1));
    bontas(szept, lakber, 4000, 88, QDate(2025, 9, 5), QDate(2025, 9, 1));
    const int marc = tetel(QDate(2025, 3, 1), 40000, "F", QDate(2025, 3, 5));
    bontas(marc, UgyfelJogcim, 40000, 88, QDate(2025, 3, 5), QDate(2025, 3, 1));
    // The period is measured by the due day and includes its last day: September is due on
    // 2025-09-01 and counts, although it was paid on the 5th. March is due before the start and
    // stays out.
    const QList<KifizetesSor> sorok = Kifizetesek(c, m_ugyfel, QDate(2025, 4, 1), QDate(2025, 9, 1));
    // The paid lines are summed by title. The client's is 35 000 + 36 000 = 71 000. Rent is 4 000
    // and not 9 000, because August's 5 000 was never paid.
    ASSERT_EQ(sorok.size(), 2);
    const QString forma = value(QStringLiteral("SELECT EllFormaTeljesNev FROM EllForma WHERE EllFormaID = 2223")).toString();
    EXPECT_EQ(sorok[0].tamogatas, forma);
    EXPECT_EQ(sorok[0].jogcim, QStringLiteral("Lakbér"));
    EXPECT_EQ(sorok[0].osszeg, Currency::fromInt(4000));
    EXPECT_EQ(sorok[1].jogcim, QStringLiteral("Ügyfélnek"));
    EXPECT_EQ(sorok[1].osszeg, Currency::fromInt(71000));

    // The title carries the birth date, so the client needs one first.
    exec(QStringLiteral("UPDATE SzeUgyfel SET szulido = ? WHERE UgyfelID = ?"), {when(QDate(1970, 2, 3)), m_ugyfel});
    EXPECT_EQ(KifizetesekCim(c, m_ugyfel), QStringLiteral("Kifizetések Kiss Béla,szül:1970.02.03"));
}

TEST_P(PenzugyDbTest, OneRepaymentObligationPerPaidItem)
{
    const int aug = tetel(QDate(2025, 8, 1), 40000, "F", QDate(2025, 8, 5));
    const int szept = tetel(QDate(2025, 9, 1), 40000, "F", QDate(2025, 9, 5));
    // The item's key decides which obligation is written. The third call names August again and
    // replaces its 12 000 with 15 000, while September's row in between is left as it was.
    Visszafizetendo(conn(), m_felv, aug, QDate(2025, 8, 1), 12000);
    Visszafizetendo(conn(), m_felv, szept, QDate(2025, 9, 1), 1000);
    Visszafizetendo(conn(), m_felv, aug, QDate(2025, 8, 1), 15000);
    // August was inserted first and so has the lower key, which makes the order of the two rows
    // known. The last next() below shows that the repeated call added no third one.
    QSqlQuery q = runTestSql(conn(), QStringLiteral("SELECT PugyID, EV, HONAP, OSSZEG, FelvetelID FROM ELL_Visszafizetendo "
                                                    "WHERE Tipus = 'S' ORDER BY PugyID"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), aug);
    EXPECT_EQ(q.value(1).toInt(), 2025);
    EXPECT_EQ(q.value(2).toInt(), 8);
    EXPECT_EQ(d().currencyFromSql(q.value(3)), Currency::fromInt(15000));
    EXPECT_EQ(q.value(4).toInt(), m_felv);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), szept);
    EXPECT_FALSE(q.next());
}

// A new grant's rows, more than one batch of them: each becomes an item of its own and carries
// its key, except a second row of a month, which takes the item the first one added and leaves
// its own amount on it.
TEST_P(PenzugyDbTest, TheNewRowsOfAGrantWithoutItemsEachGetAKey)
{
    const QString t = tabla();
    ASSERT_EQ(move(t, QVariant(), 1).code, 0);
    const int honapokSzama = 121;
    // The months run from January 2016 to January 2026. Each amount is different, so a key handed
    // to the wrong row would show in the join below.
    for (int i = 0; i < honapokSzama; ++i)
        sor(t, QDate(2016, 1, 1).addMonths(i), 30000 + i);
    // The second row of May 2020, whose first one is number 52 with 30 052. It has another day
    // too, so the two can be told apart later.
    sor(t, QDate(2020, 5, 15), 45000);
    const RoutineResult r = move(t, m_felv, 2);
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    EXPECT_EQ(r.rows.value(0, QStringLiteral("Kihagyott")).toInt(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ?"), {m_felv}), honapokSzama);
    // No row may be left without a key. This covers the months before 2024-10-01 as well: the
    // store is called with the last-year switch on, yet the older rows stay in the table.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PugyID IS NULL OR FelvetelID <> ?").arg(t), {m_felv}), 0);
    // Every row but the second of May 2020 holds its own item's month and amount.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 T JOIN PugyPenzugy P ON P.PugyID = T.PugyID WHERE "
                                   "P.EsedekesDatum = T.EsedekesDatum AND P.UtalasOsszeg = T.UtalasOsszeg")
                        .arg(t)),
              honapokSzama);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT PugyID) FROM %1").arg(t)), honapokSzama);
    // The second row kept its own day in the table, so it can be found by it, and its key must be
    // the one the first row got.
    const QVariant majus = value(QStringLiteral("SELECT PugyID FROM %1 WHERE EsedekesDatum = ?").arg(t),
                                 {when(QDate(2020, 5, 15))});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PugyID = ?").arg(t), {majus}), 2);
    EXPECT_EQ(osszeg(majus.toInt()), Currency::fromInt(45000));

    // A second store adds nothing and keeps the later row's amount on the shared item.
    const RoutineResult masodik = move(t, m_felv, 2);
    ASSERT_EQ(masodik.code, 0) << masodik.message.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ?"), {m_felv}), honapokSzama);
    EXPECT_EQ(osszeg(majus.toInt()), Currency::fromInt(45000));
}

// A new grant's rows of different months become items with the rows' values (an empty flag off)
// and carry their keys; the copies are the stored values, so a later store writes only what the
// window changed. A row the database refuses stops the store whole, and the rows stay new; once
// mended, a store brings every row once.
TEST_P(PenzugyDbTest, ANewGrantsRowsBecomeItemsOrNoneDo)
{
    const QString t = tabla();
    ASSERT_EQ(move(t, QVariant(), 1).code, 0);
    // Days inside the month are used on purpose. The routine stores them as they are; moving a due
    // day to the first is done before a row gets into the table.
    const QList<QDate> napok{QDate(2025, 1, 5), QDate(2025, 2, 1), QDate(2025, 3, 31), QDate(2025, 4, 1)};
    for (int i = 0; i < napok.size(); ++i)
        sor(t, napok[i], 30000 + i);
    // Spoils the third of the four rows, so that there are rows on both sides of the refused one
    // and a store done by halves would show.
    exec(QStringLiteral("UPDATE %1 SET UtalasOsszeg = ? WHERE EsedekesDatum = ?").arg(t), {money(-1), when(napok[2])});

    const RoutineResult hiba = move(t, m_felv, 2);
    // The refusal comes back as a code and not as an exception. No item may remain, and all four
    // rows must still have an empty PugyID, or the next store would take them for stored ones.
    EXPECT_NE(hiba.code, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ?"), {m_felv}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PugyID IS NULL").arg(t)), napok.size());

    // 30 002 is what the loop first gave this row (30 000 + 2), so the table is now as it was
    // before the amount was spoiled.
    exec(QStringLiteral("UPDATE %1 SET UtalasOsszeg = ? WHERE EsedekesDatum = ?").arg(t), {money(30002), when(napok[2])});
    const RoutineResult r = move(t, m_felv, 2);
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    EXPECT_EQ(r.rows.value(0, QStringLiteral("Kihagyott")).toInt(), 0);
    // sor left Torolve empty, so the 0 found here was put in by the store, while the individual
    // flag came over from the rows.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ? AND Fizetve = 'N' AND "
                                   "Torolve = 0 AND EgyediOsszeg = 1"),
                    {m_felv}),
              napok.size());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 T JOIN PugyPenzugy P ON P.PugyID = T.PugyID WHERE "
                                   "P.EsedekesDatum = T.EsedekesDatum AND P.UtalasOsszeg = T.UtalasOsszeg AND "
                                   "T.FelvetelID = ?")
                        .arg(t),
                    {m_felv}),
              napok.size());
    // As many keys as rows: no two rows of different months share an item.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT PugyID) FROM %1").arg(t)), napok.size());

    // Another program writes a note on March; the window changes March's amount and nothing else.
    const int marc = value(QStringLiteral("SELECT PugyID FROM %1 WHERE EsedekesDatum = ?").arg(t), {when(napok[2])}).toInt();
    const int apr = value(QStringLiteral("SELECT PugyID FROM %1 WHERE EsedekesDatum = ?").arg(t), {when(napok[3])}).toInt();
    exec(QStringLiteral("UPDATE PugyPenzugy SET Megjegyzes = 'Javítva' WHERE PugyID = ?"), {marc});
    // April's amount changes in the database only. The table keeps 30 003, equal to what was
    // stored, so the next store must see no change there and leave the 29 000.
    exec(QStringLiteral("UPDATE PugyPenzugy SET UtalasOsszeg = ? WHERE PugyID = ?"), {money(29000), apr});
    exec(QStringLiteral("UPDATE %1 SET UtalasOsszeg = ? WHERE PugyID = ?").arg(t), {money(31000), marc});
    ASSERT_EQ(move(t, m_felv, 2).code, 0);
    EXPECT_EQ(osszeg(marc), Currency::fromInt(31000));
    EXPECT_EQ(value(QStringLiteral("SELECT Megjegyzes FROM PugyPenzugy WHERE PugyID = ?"), {marc}).toString(),
              QStringLiteral("Javítva"));
    EXPECT_EQ(osszeg(apr), Currency::fromInt(29000));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ?"), {m_felv}), napok.size());

    // A row removed after the store takes its unpaid item with it.
    exec(QStringLiteral("DELETE FROM %1 WHERE PugyID = ?").arg(t), {apr});
    ASSERT_EQ(move(t, m_felv, 2).code, 0);
    EXPECT_EQ(honapok(), (QStringList{"2025-01", "2025-02", "2025-03"}));
}

// TEST_P bodies run only for an instantiated suite; without this line the database tests above
// would not run.
KALVORA_DB_TEST_SUITE(PenzugyDbTest);
