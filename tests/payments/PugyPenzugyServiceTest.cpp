// The payment items between runs on both engines: the paid-state texts and the month range,
// correcting an unpaid item with its grant's transfer type (and the refusal of a claimed one),
// undoing a payout with its audit row and the transaction's removal, and filling a remark of
// many items in one transaction.

#include "payments/model/items/PugyPenzugyService.h"
#include "payments/model/runs/PugyRun.h"
#include "platform/data/Dataset.h"
#include "tests/payments/PugyTestDb.h"

using namespace PugyPenzugyService;

namespace {

constexpr int PenzugyProgram = 15;

// The literals hold accented Hungarian letters, so they must be read as UTF-8; read as Latin-1
// they would match neither the service's texts nor the stored ones.
QString szov(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

// Needs no database: the text, condition and range functions are called with values only, so this
// is a plain TEST outside the fixture.
TEST(PugyPenzugyTextTest, PaidStatesMonthsAndRemarkTexts)
{
    const struct {
        QVariant betu;
        const char *szoveg;
    } allapotok[] = {{QStringLiteral("N"), "Nics fizetve"}, {QStringLiteral("R"), "Részben fizetve"},
                     {QStringLiteral("F"), "Fizetve"},      {QStringLiteral("f"), "Fizetve"},
                     {QStringLiteral("X"), ""},             {QVariant(), ""}};
    for (const auto &a : allapotok) {
        EXPECT_EQ(AllapotSzoveg(a.betu), szov(a.szoveg)) << a.betu.toString().toStdString();
        // An unknown letter and a null both give the empty text, which leads back to no letter, so
        // only the named states are checked in reverse. The lower case "f" shares its text with
        // "F" and comes back as "F", hence the toUpper.
        if (*a.szoveg) {
            EXPECT_EQ(AllapotBetu(szov(a.szoveg)).toString(), a.betu.toString().toUpper());
        }
    }
    // The reverse lookup wants the exact text of the table above: "Nics fizetve" gives N, while a
    // spelling with one more letter gives null.
    EXPECT_TRUE(AllapotBetu(szov("Nincs fizetve")).isNull());
    EXPECT_TRUE(AllapotBetu(QString()).isNull());
    // Mind sets no restriction, so its condition is empty and a caller must not join it with a
    // bare AND. The other conditions use the alias P, which the query around them has to define.
    EXPECT_EQ(AllapotFeltetel(Mind), QString());
    EXPECT_EQ(AllapotFeltetel(NincsFizetve), szov("P.Fizetve='N'"));
    EXPECT_EQ(AllapotFeltetel(ReszbenFizetve), szov("P.Fizetve='R'"));

    // The upper end is the first day of the next month, here across the year's end: December 17
    // gives 2025-12-01 and 2026-01-01. A comparison that includes the upper end would take in
    // January 1 too.
    const HonapTartomany dec = Honap(QDate(2025, 12, 17));
    EXPECT_EQ(dec.tol, QDate(2025, 12, 1));
    EXPECT_EQ(dec.ig, QDate(2026, 1, 1));
    // The month is written without a leading zero (2025/3), and a missing name or date still
    // leaves the comma and the three blanks.
    EXPECT_EQ(RovidNevSzoveg(szov("RSZS"), QDate(2025, 10, 1)), szov("RSZS,   2025/10"));
    EXPECT_EQ(RovidNevSzoveg(szov("RSZS"), QDate(2025, 3, 1)), szov("RSZS,   2025/3"));
    EXPECT_EQ(RovidNevSzoveg(QString(), QDate()), szov(",   "));

    // A null second amount counts as zero, so 10000 stays 10000; otherwise the two are added, 2000
    // + 3000 = 5000.
    EXPECT_EQ(ElolegMaximum(Currency::fromInt(10000), QVariant()), Currency::fromInt(10000));
    EXPECT_EQ(ElolegMaximum(Currency::fromInt(2000), QVariant::fromValue(Currency::fromInt(3000))),
              Currency::fromInt(5000));
}

// Fixture of the database tests. A test builds its items with the base's helpers, calls the
// service on conn, then reads the tables back with its own SQL, so that what was stored is checked
// and not just what the service returned.
class PugyPenzugyServiceTest : public PugyDbTest {
protected:
    PugyPenzugyServiceTest()
        : PugyDbTest(QStringLiteral("pugypenzugy"))
    {
    }

    void SetUp() override
    {
        // A skip or fatal failure in the base only leaves the base's SetUp, so it has to be asked
        // about here before the insert below uses the database.
        PugyDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_user = add("AdmUser", "UserID", "FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg",
                     "'penz', 'x', 'Pénzügyes', 2, ?", {d().dateTimeToSql(QDateTime(QDate(2030, 1, 1), QTime(0, 0)))});
    }

    // Claims and records every unpaid row of the items: the transaction.
    qint64 kifizet(const QList<int> &tetelek, qint64 futas)
    {
        QList<qint64> ids;
        for (int t : tetelek)
            for (int k : kulcsok(t))
                ids << k;
        // Every row asked for must come back as this run's own. EXPECT is used because gtest's
        // fatal assertions cannot stand in a function that returns a value; after a failed claim
        // the recording below is still tried.
        EXPECT_EQ(PugyRun::PugyRunClaim(conn, futas, m_user, ids).sajat.size(), ids.size());
        EXPECT_EQ(PugyRun::PugyInsertTranzakcio(conn, m_user, szov("OTP fiók"), futas, szov("2007.03.01"), 0, PenzugyProgram,
                                                szov("napló")),
                  0);
        // Looks at one row of the first item, with no ordering. That is enough because the single
        // call above records all the rows under one transaction.
        return one(QStringLiteral("SELECT TranzakcioID FROM PugyPenzugyBontas WHERE PugyID = ?"), {tetelek.value(0)})
            .toLongLong();
    }
    QVariant bontas(int id, const char *oszlop)
    {
        // A column name cannot be bound as a parameter, so it goes into the text and only the id
        // is bound; callers pass fixed literals.
        return one(QStringLiteral("SELECT %1 FROM PugyPenzugyBontas WHERE PugyBontasID = ?").arg(QLatin1String(oszlop)),
                   {id});
    }
    int szam(const QString &sql, const QVariantList &binds = {}) { return one(sql, binds).toInt(); }
    // Reads the second remark from either the item or the row table. NULL and an empty text both
    // come back equal to QString().
    QString kozlemeny(const char *tabla, const char *kulcs, int id)
    {
        return one(QStringLiteral("SELECT Kozlemeny2 FROM %1 WHERE %2 = ?").arg(QLatin1String(tabla), QLatin1String(kulcs)),
                   {id})
            .toString();
    }

    int m_user = 0;
};

TEST_P(PugyPenzugyServiceTest, AnUnpaidItemIsCorrectedWithItsGrantAndAClaimedOneIsRefused)
{
    levonasok();
    const int okt = tetel(QDate(2025, 10, 1), 50000);
    // The two deductions and the payee's rest add up to the item: 6000 + 4000 + 40000 = 50000.
    ASSERT_EQ(sorok(okt), (QStringList{szov("L 6000"), szov("T 4000"), szov("U 40000")}));
    ASSERT_TRUE(Modosithato(conn, okt));

    TetelModositas m;
    m.pugyID = okt;
    m.utalasOsszeg = QVariant::fromValue(Currency::fromInt(30000));
    m.esedekes = QDate(2025, 10, 20);
    m.egyediOsszeg = true;
    m.kozlemeny1 = szov("Október");
    m.utalasTipusID = m_banki;
    ASSERT_TRUE(TetelMentes(conn, m).ok());
    EXPECT_EQ(d().currencyFromSql(one(QStringLiteral("SELECT UtalasOsszeg FROM PugyPenzugy WHERE PugyID = ?"), {okt})),
              Currency::fromInt(30000));
    // October 20 was asked for and October 1 is stored: the day within the month does not reach
    // the table.
    EXPECT_EQ(d().dateTimeFromSql(one(QStringLiteral("SELECT EsedekesDatum FROM PugyPenzugy WHERE PugyID = ?"), {okt}))
                  .date(),
              QDate(2025, 10, 1));
    EXPECT_EQ(one(QStringLiteral("SELECT Kozlemeny1 FROM PugyPenzugy WHERE PugyID = ?"), {okt}).toString(),
              szov("Október"));
    // The transfer type belongs to the grant, so saving the item must also write EllFelvetel.
    EXPECT_EQ(one(QStringLiteral("SELECT UtalasTipusID FROM EllFelvetel WHERE FelvetelID = ?"), {m_felv}).toInt(),
              m_banki);
    // The L row follows the amount at 12 percent (6000 of 50000, 3600 of 30000), the T row keeps
    // its 4000, and the payee gets the rest: 30000 - 3600 - 4000 = 22400.
    EXPECT_EQ(sorok(okt), (QStringList{szov("L 3600"), szov("T 4000"), szov("U 22400")}));

    // A run claims a row: the item is no longer corrected, not even by a save begun before.
    runTestSql(conn, QStringLiteral("UPDATE PugyPenzugyBontas SET ProcessID = 77 WHERE PugyBontasID = ?"),
               {sor(okt, m_lakber)});
    EXPECT_FALSE(Modosithato(conn, okt));
    m.utalasOsszeg = QVariant::fromValue(Currency::fromInt(20000));
    m.utalasTipusID = m_postai;
    // The save makes the check itself and does not rely on the caller having asked Modosithato.
    // Both the amount and the transfer type were changed in m, so the two reads below show that
    // neither table was touched.
    EXPECT_EQ(TetelMentes(conn, m).uzenet, NemModosithato);
    EXPECT_EQ(d().currencyFromSql(one(QStringLiteral("SELECT UtalasOsszeg FROM PugyPenzugy WHERE PugyID = ?"), {okt})),
              Currency::fromInt(30000));
    EXPECT_EQ(one(QStringLiteral("SELECT UtalasTipusID FROM EllFelvetel WHERE FelvetelID = ?"), {m_felv}).toInt(),
              m_banki);

    // An advance keeps an item as it is too; an empty amount stops before anything.
    const int szept = tetel(QDate(2025, 9, 1), 10000);
    eloleg(sor(szept, PugyBontas::UgyfelnekJogcim), 1000);
    EXPECT_FALSE(Modosithato(conn, szept));
    m.pugyID = szept;
    m.utalasOsszeg = QVariant();
    // This item already has an advance and could not be corrected anyway, yet the message is about
    // the missing amount: the field check comes first.
    EXPECT_EQ(TetelMentes(conn, m).uzenet, szov("A(z) \"Összeg\" mező kitöltése kötelező!"));
}

TEST_P(PugyPenzugyServiceTest, UndoingAPayoutResetsThePayeeRowKeepsTheDeductionsAndRemovesAnEmptyTransaction)
{
    levonasok();
    const int okt = tetel(QDate(2025, 10, 1), 50000);
    const qint64 tr = kifizet({okt}, 101);
    ASSERT_EQ(allapot(okt), szov("F"));
    const int ugyfelnek = sor(okt, PugyBontas::UgyfelnekJogcim);
    const int lakber = sor(okt, m_lakber);

    // Zero means the undo was done. Only the payee's row is reset: its state goes back to N, and
    // its transaction, date and paid amount become null.
    EXPECT_EQ(PugyVisszavonas(conn, okt, m_user, PenzugyProgram, szov("Pénzügy")), 0);
    EXPECT_EQ(sorAllapot(ugyfelnek), szov("N"));
    EXPECT_TRUE(bontas(ugyfelnek, "TranzakcioID").isNull());
    EXPECT_TRUE(bontas(ugyfelnek, "UtalasDatum").isNull());
    EXPECT_TRUE(bontas(ugyfelnek, "KifizetettOsszeg").isNull());
    EXPECT_EQ(sorAllapot(lakber), szov("F"));
    EXPECT_EQ(bontas(lakber, "TranzakcioID").toLongLong(), tr);
    // The deductions stay paid: the item is partly paid, and the transaction stays.
    EXPECT_EQ(allapot(okt), szov("R"));
    EXPECT_EQ(szam(QStringLiteral("SELECT COUNT(*) FROM PugyTranzakcio WHERE TranzakcioID = ?"), {tr}), 1);
    // The newest log row carries the window name passed to the call and the item's id. The two
    // blanks after "A(z)" are part of the text.
    EXPECT_EQ(one(QStringLiteral("SELECT EventStr FROM AdmLog WHERE EventTypeID = 4 ORDER BY LogID DESC")).toString(),
              QStringLiteral("A(z)  Pénzügy nevű ablakon %1 tétel kifizetése visszavonásra került.").arg(okt));

    // An item without deductions: its undo takes the transaction's last paid row.
    const int nov = tetel(felvetel(m_nagy), QDate(2025, 11, 1), Currency::fromInt(20000));
    const qint64 tr2 = kifizet({nov}, 102);
    EXPECT_EQ(PugyVisszavonas(conn, nov, m_user, PenzugyProgram, szov("Pénzügy")), 0);
    EXPECT_EQ(allapot(nov), szov("N"));
    EXPECT_EQ(szam(QStringLiteral("SELECT COUNT(*) FROM PugyTranzakcio WHERE TranzakcioID = ?"), {tr2}), 0);
    // The count covers the whole test: one row for the October undo and one for this one.
    EXPECT_EQ(szam(QStringLiteral("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = 4")), 2);

    // An unknown item returns 1 and leaves no audit row, so the count stays at 2.
    EXPECT_EQ(PugyVisszavonas(conn, 999999, m_user, PenzugyProgram, szov("Pénzügy")), 1);
    EXPECT_EQ(szam(QStringLiteral("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = 4")), 2);
}

TEST_P(PugyPenzugyServiceTest, ARemarkOfTheListedItemsIsWrittenInOneTransaction)
{
    levonasok();
    // The short name of the form becomes the first part of the remark expected below, "RSZS,
    // 2025/10".
    runTestSql(conn, QStringLiteral("UPDATE EllForma SET Rovidnev = 'RSZS' WHERE EllFormaID = 2223"));
    const QList<int> tetelek{tetel(QDate(2025, 10, 1), 50000), tetel(felvetel(m_nagy), QDate(2025, 10, 1), Currency::fromInt(20000)),
                             tetel(felvetel(m_kiss), QDate(2025, 10, 1), Currency::fromInt(30000))};
    const int kimarad = tetel(QDate(2025, 11, 1), 50000);
    QList<qint64> ids;
    for (int t : tetelek)
        ids << t;

    // The third item's payee row refuses the change: none of the three changes.
    if (d().engineName() == QLatin1String("postgres")) {
        runTestSql(conn, QStringLiteral("CREATE FUNCTION proba_hiba() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                        "RAISE EXCEPTION 'proba'; END; $$"));
        // The trigger fires for the third item's rows alone. Its id is written into the text
        // because a trigger definition takes no bound parameters.
        runTestSql(conn, QStringLiteral("CREATE TRIGGER proba BEFORE UPDATE ON PugyPenzugyBontas FOR EACH ROW "
                                        "WHEN (NEW.PugyID = %1) EXECUTE FUNCTION proba_hiba()")
                             .arg(tetelek[2]));
    } else {
        // In SQLite, RAISE(ABORT) takes back only the failing statement and leaves the transaction
        // open, so remarks already written to other items vanish only if the service rolls back.
        runTestSql(conn, QStringLiteral("CREATE TRIGGER proba BEFORE UPDATE ON PugyPenzugyBontas FOR EACH ROW "
                                        "WHEN NEW.PugyID = %1 BEGIN SELECT RAISE(ABORT, 'proba'); END")
                             .arg(tetelek[2]));
    }
    EXPECT_THROW(KozlemenyKitoltes(conn, ids, 2, Kozlemeny::RovidNev), DatasetError);
    for (int t : tetelek) {
        EXPECT_EQ(kozlemeny("PugyPenzugy", "PugyID", t), QString());
        EXPECT_EQ(kozlemeny("PugyPenzugyBontas", "PugyBontasID", sor(t, PugyBontas::UgyfelnekJogcim)), QString());
    }
    // PostgreSQL names a trigger together with its table, SQLite by its name alone. It has to go
    // before the next call, which writes the same three items.
    runTestSql(conn, QStringLiteral("DROP TRIGGER proba%1")
                         .arg(d().engineName() == QLatin1String("postgres") ? szov(" ON PugyPenzugyBontas") : QString()));

    // The result counts items, not rows: three items are returned although each is written both in
    // PugyPenzugy and in its payee's row.
    EXPECT_EQ(KozlemenyKitoltes(conn, ids, 2, Kozlemeny::RovidNev), 3);
    for (int t : tetelek) {
        EXPECT_EQ(kozlemeny("PugyPenzugy", "PugyID", t), szov("RSZS,   2025/10"));
        EXPECT_EQ(kozlemeny("PugyPenzugyBontas", "PugyBontasID", sor(t, PugyBontas::UgyfelnekJogcim)),
                  szov("RSZS,   2025/10"));
    }
    // Deduction rows and items not listed keep theirs.
    EXPECT_EQ(kozlemeny("PugyPenzugyBontas", "PugyBontasID", sor(tetelek[0], m_lakber)), QString());
    EXPECT_EQ(kozlemeny("PugyPenzugy", "PugyID", kimarad), QString());

    // A remark already there is overwritten, but only for the listed item; the second keeps the
    // text of the fill before.
    EXPECT_EQ(KozlemenyKitoltes(conn, ids.mid(0, 1), 2, Kozlemeny::Hatarozatszam), 1);
    EXPECT_EQ(kozlemeny("PugyPenzugy", "PugyID", tetelek[0]), szov("H-1/2025"));
    EXPECT_EQ(kozlemeny("PugyPenzugy", "PugyID", tetelek[1]), szov("RSZS,   2025/10"));

    // An empty list means no items, not all of them: nothing is written and the count is 0.
    EXPECT_EQ(KozlemenyKitoltes(conn, {}, 2, Kozlemeny::Hatarozatszam), 0);
    EXPECT_EQ(kozlemeny("PugyPenzugy", "PugyID", kimarad), QString());
}

TEST_P(PugyPenzugyServiceTest, TheDatabaseRefusesAnAdvanceOverWhatTheLineAllows)
{
    const int okt = tetel(QDate(2025, 10, 1), 10000);
    const int ugyfelnek = sor(okt, PugyBontas::UgyfelnekJogcim);
    // Written as another workstation would, past the window's check.
    const QString beir = QStringLiteral(
        "INSERT INTO PugyPenzugyEloleg (PugyBontasID, Eloleg, PenznemID, KifizetesDatum) VALUES (?, ?, 1, ?)");
    // An empty error text means the insert went through. The limit is on the sum of the advances:
    // 10000.01 is refused, exactly 10000 is accepted, and then even 1 more is refused, as it would
    // make 10001.
    EXPECT_FALSE(attempt(beir, {ugyfelnek, money(Currency::parse(szov("10000.01")).value()), when(2025, 10, 3)}).text().isEmpty());
    EXPECT_TRUE(attempt(beir, {ugyfelnek, money(10000), when(2025, 10, 3)}).text().isEmpty());
    EXPECT_FALSE(attempt(beir, {ugyfelnek, money(1), when(2025, 10, 3)}).text().isEmpty());
    // An advance over the whole amount still leaves the item partly paid (R), not paid (F).
    EXPECT_EQ(allapot(okt), szov("R"));
}

KALVORA_DB_TEST_SUITE(PugyPenzugyServiceTest);
