// The payout protocol on both engines: claiming split rows for a run, refusal, recording a run
// as a transaction with its audit row, undoing a transaction, releasing the claims of a program
// that is gone, two workstations claiming the same rows at once (two processes), and the
// transfer file's code page.

#include "common/model/base/DataModuleOn.h"
#include "common/model/base/SessionToken.h"
#include "common/model/lib/FixedText.h"
#include "payments/model/runs/PugyAdatKuldes.h"
#include "payments/model/runs/PugyRun.h"
#include "payments/model/runs/PugyTransferFile.h"
#include "payments/model/transactions/PugyTranzakcioService.h"
#include "platform/data/SqlRows.h"
#include "platform/data/ConnectionString.h"
#include "tests/payments/PugyTestDb.h"
#include "tests/support/TestText.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

using namespace PugyRun;

namespace {

// Exercises claiming, recording, undoing and releasing of payout rows directly against a test
// database, then reads the tables back to check the effect. A typical test makes payable rows with
// fizetendo, claims them for a run number with PugyRunClaim and pays them with
// PugyInsertTranzakcio, which works on the rows the run holds, so the claim has to come first. Row
// state is then read through bontas and the audit log through naplok and utolsoNaplo. Tests
// outside the database fixture cover date and message helpers, and a worker case is started as a
// separate process to compete for the same rows.
constexpr int Drumont = 15;

// The token is the high part of a run number and the window the low part, so runs from several
// windows of one program stay apart as long as window is below WindowFactor. Tests that pass
// neighbouring tokens get runs belonging to different programs.
qint64 run(qint64 token, int window = 1)
{
    return token * SessionToken::WindowFactor + window;
}

} // namespace

class PugyRunTest : public PugyDbTest {
protected:
    PugyRunTest()
        : PugyDbTest(QStringLiteral("pugyrun"))
    {
    }

    // Adds five users on top of the base fixture's data, because transactions store who recorded
    // them and the transaction list shows that user's full name.
    void SetUp() override
    {
        PugyDbTest::SetUp();
        // A skip or a fatal failure in the base class returns from the base's SetUp and not from
        // this one. Without this check the inserts below would still run, on a fixture that is not
        // ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The full name carries k, so a test can tell users apart: u(3) must show up in the
        // transaction list as "Ügyintéző 3".
        for (int k = 1; k <= 5; ++k)
            m_users[k] = add("AdmUser", "UserID", "FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg",
                             QStringLiteral("'u%1', 'x', 'Ügyintéző %1', 2, ?").arg(k),
                             {d().dateTimeToSql(QDateTime(QDate(2030, 1, 1), QTime(0, 0)))});
    }
    // The id of user k (1-5).
    int u(int k) const { return m_users[k]; }
    // Slot 0 stays 0, which lets u(k) index directly with k from 1 to 5. There is no range check.
    int m_users[6] = {};

    // n payable items of October 2025 of forint each, each of a grant of its own: their payee rows.
    QList<qint64> fizetendo(int n, qint64 forint)
    {
        // Ids are kept in creation order and the tests rely on that: ids[k] is the k-th row made,
        // whatever order a claim is later asked for in.
        QList<qint64> out;
        for (int i = 0; i < n; ++i)
            out << sor(tetel(felvetel(m_kiss), QDate(2025, 10, 1), Currency::fromInt(forint)),
                       PugyBontas::UgyfelnekJogcim);
        return out;
    }
    // The column name is pasted into the statement because an identifier cannot be bound, so pass
    // literals here. The QVariant comes back unconverted, which lets callers tell NULL from 0 or
    // an empty text.
    QVariant bontas(qint64 id, const char *column)
    {
        return one(
            QStringLiteral("SELECT %1 FROM PugyPenzugyBontas WHERE PugyBontasID = ?").arg(QString::fromUtf8(column)),
            {id});
    }
    // A NULL result converts to 0, so a SUM over no rows reads as 0 as well.
    int count(const QString &sql, const QVariantList &binds = {}) { return one(sql, binds).toInt(); }
    // Takes the newest row of the event type by LogID. Call it straight after the action under
    // test, before another action writes a row of the same type.
    QString utolsoNaplo(int esemeny)
    {
        return one(QStringLiteral("SELECT EventStr FROM AdmLog WHERE EventTypeID = ? ORDER BY LogID DESC"), {esemeny})
            .toString();
    }
    int naplok(int esemeny)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = ?"), {esemeny});
    }
};

// Sets up one row held by run b, one already paid by run c and two free ones, then lets run a ask
// for the lot.
TEST_P(PugyRunTest, AClaimTakesOnlyFreeUnpaidRowsAndARefusalReleasesOnlyItsOwn)
{
    const QList<qint64> ids = fizetendo(4, 10000);
    const qint64 a = run(11), b = run(12), c = run(13);
    EXPECT_EQ(PugyRunClaim(conn, b, 2, {ids[1]}).sajat, QList<qint64>{ids[1]});
    ASSERT_EQ(PugyRunClaim(conn, c, 3, {ids[3]}).sajat, QList<qint64>{ids[3]});
    // Paying moves ids[3] out of reach in a different way from ids[1]: it is no longer claimed by
    // a run but marked paid, and a claim has to leave out both kinds.
    ASSERT_EQ(PugyInsertTranzakcio(conn, u(3), str("OTP fiók"), c, str("2025.10.05"), 0, Drumont, str("napló")), 0);

    // Asked in reverse and with ids[0] twice. Of the four distinct rows, ids[0] and ids[2] are
    // free and come back in creation order, while ids[1] and ids[3] are counted as left out. The
    // repeated id adds to neither figure.
    const Foglalas f = PugyRunClaim(conn, a, 1, {ids[3], ids[2], ids[1], ids[0], ids[0]});
    EXPECT_EQ(f.sajat, (QList<qint64>{ids[0], ids[2]}));
    EXPECT_EQ(f.kimaradt, 2);
    EXPECT_EQ(f.uzenet(), str("2 tétel másik utalásban van vagy már kifizették; kimaradnak."));
    // The claim stores its third argument as the row's UserID, here 1, and the run number as
    // ProcessID. The refused row keeps b as its owner.
    EXPECT_EQ(bontas(ids[0], "UserID").toInt(), 1);
    EXPECT_EQ(bontas(ids[1], "ProcessID").toLongLong(), b);
    EXPECT_EQ(PugyRunClaims(conn, a), (QSet<qint64>{ids[0], ids[2]}));
    // Claiming again keeps the run's own rows.
    EXPECT_EQ(PugyRunClaim(conn, a, 1, {ids[0]}).kimaradt, 0);

    // Releasing returns the number of rows freed. Run b held one row, and its release must not
    // touch the two held by a.
    EXPECT_EQ(PugyRunRelease(conn, b), 1);
    EXPECT_TRUE(bontas(ids[1], "ProcessID").isNull());
    EXPECT_EQ(PugyRunClaims(conn, a), (QSet<qint64>{ids[0], ids[2]}));
    EXPECT_EQ(PugyRunRelease(conn, a), 2);
    // The paid row is still paid after both releases, because a release works on a run's open
    // claims.
    EXPECT_EQ(bontas(ids[3], "Fizetve").toString(), str("F"));
    // With nothing left out there is no message to show.
    EXPECT_EQ(Foglalas{}.uzenet(), QString());
}

// Pays the same 1003 forints with two payment kinds and expects different paid amounts, then
// repeats the recording to show that an already recorded run pays nothing more.
TEST_P(PugyRunTest, RecordingPaysTheClaimedRowsWithTheKindsAmountAndItsAuditRow)
{
    // Kind 2 is recorded with the fixed date 2007.03.01 and pays the exact 1003. Kind 0 uses
    // today's date and pays 1005, which is 1003 rounded to the nearest five.
    struct Case {
        int kod;
        QString datum;
        qint64 fizetve;
    } cases[] = {
        {2, str("2007.03.01"), 1003},
        {0, QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")), 1005},
    };
    // Incremented before use, so the cases run as run(21) and run(22) and neither can see the
    // other's claims.
    qint64 token = 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kod);
        const QList<qint64> ids = fizetendo(1, 1003);
        const qint64 r = run(++token);
        const UtalasTipus tipus = UtalasTipus::of(c.kod);
        // The date is derived from the kind's amount field, not chosen freely: it comes out as
        // today for the rounded amount and as a fixed past day for the exact one.
        const QString datum = kerekitesDatum(tipus.osszegMezo, QDate::currentDate());
        EXPECT_EQ(datum, c.datum);
        ASSERT_EQ(PugyRunClaim(conn, r, 5, ids).sajat, ids);
        // The audit text is composed by the caller and handed over. The check on utolsoNaplo below
        // expects it to be stored word for word.
        const QString naplo = kifizetesNaplo(str("Egyszerű utalás - ") + tipus.nev, QDate(2025, 10, 1),
                                             QDate(2025, 10, 31));
        ASSERT_EQ(PugyInsertTranzakcio(conn, u(5), tipus.nev, r, datum, 0, Drumont, naplo), 0);

        // PugyInsertTranzakcio returns a status, 0 for success, and not the new id, so the
        // transaction is found through the row it paid.
        const qint64 tr = bontas(ids[0], "TranzakcioID").toLongLong();
        EXPECT_EQ(bontas(ids[0], "Fizetve").toString(), str("F"));
        // Recording ends the claim: ProcessID goes back to NULL while Fizetve, the date and the
        // amount are filled in.
        EXPECT_TRUE(bontas(ids[0], "ProcessID").isNull());
        EXPECT_FALSE(bontas(ids[0], "UtalasDatum").isNull());
        EXPECT_EQ(d().currencyFromSql(bontas(ids[0], "KifizetettOsszeg")), Currency::fromInt(c.fizetve));
        // The item above the split row has to follow it to paid. Its split is settled, so its own
        // state becomes F too.
        EXPECT_EQ(
            allapot(
                one(QStringLiteral("SELECT PugyID FROM PugyPenzugyBontas WHERE PugyBontasID = ?"), {ids[0]}).toInt()),
            str("F"));
        QSqlQuery t = runTestSql(
            conn,
            QStringLiteral("SELECT Utalas_Tipus, RunID, Tetelszam, Osszeg, RogzitoID FROM PugyTranzakcio "
                           "WHERE TranzakcioID = ?"),
            {tr});
        ASSERT_TRUE(t.next());
        EXPECT_EQ(t.value(0).toString(), tipus.nev);
        EXPECT_EQ(t.value(1).toLongLong(), r);
        // The transaction keeps its own row count and total, and the total is the amount really
        // paid, so the rounded 1005 for kind 0.
        EXPECT_EQ(t.value(2).toInt(), 1);
        EXPECT_EQ(d().currencyFromSql(t.value(3)), Currency::fromInt(c.fizetve));
        EXPECT_EQ(t.value(4).toInt(), u(5));
        EXPECT_EQ(utolsoNaplo(KifizetesEsemeny), naplo);

        // Nothing left to pay: nothing written, a message and a non-zero result.
        const int tranzakciok = count(QStringLiteral("SELECT COUNT(*) FROM PugyTranzakcio"));
        // Both counts are taken before the second attempt. The run holds no claims any more, so
        // neither a transaction nor an audit row may be added.
        const int sorok = naplok(KifizetesEsemeny);
        QString uzenet;
        EXPECT_EQ(PugyInsertTranzakcio(conn, u(5), tipus.nev, r, datum, 0, Drumont, naplo, &uzenet), 1);
        EXPECT_FALSE(uzenet.isEmpty());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyTranzakcio")), tranzakciok);
        EXPECT_EQ(naplok(KifizetesEsemeny), sorok);
    }
    // The double space after "A(z)" belongs to the expected text, as the comparison is exact.
    EXPECT_EQ(kifizetesNaplo(str("Egyszerű utalás - OTP fiók"), QDate(2025, 10, 1), QDate(2025, 10, 31)),
              str("A(z)  Egyszerű utalás - OTP fiók nevű ablakon 2025.10.01 - 2025.10.31 kifizetés időszak kifizetésre "
                  "került."));
    EXPECT_EQ(UtalasTipus::of(7).nev, str("Raiffeisen Postai utalás"));
    // The amount field is what links a kind to the amounts checked above: the cash kind 0 uses the
    // rounded field and kind 3 the exact one.
    EXPECT_EQ(UtalasTipus::of(0).osszegMezo, KerekitettMezo);
    EXPECT_TRUE(UtalasTipus::of(0).kp);
    EXPECT_EQ(UtalasTipus::of(3).osszegMezo, PontosMezo);
}

TEST(PugyRunHelpers, DatesAndIdentifierChecks)
{
    EXPECT_EQ(DateToYYYYMMDD(QDate(2025, 3, 7)), str("20250307"));
    // Covers both ends of a year and a day after a leap day. For 1 March 2024 the sum is 31 + 29 +
    // 1 = 61.
    struct Case {
        QDate date;
        const char *day;
    } cases[] = {{QDate(2025, 1, 1), "1"},
                 {QDate(2024, 12, 31), "366"},
                 {QDate(2025, 12, 31), "365"},
                 {QDate(2024, 3, 1), "61"}};
    for (const Case &c : cases)
        EXPECT_EQ(DayOfYearText(c.date), str(c.day)) << c.day;
    // An invalid date falls back to today instead of giving an error or an empty text.
    EXPECT_EQ(DayOfYearText(QDate()), QString::number(QDate::currentDate().dayOfYear()));
    EXPECT_EQ(MonthFirstDay(QDate(2024, 2, 17)), QDate(2024, 2, 1));
    // February shows that the last day is worked out per year: 29 in 2024 and 28 in 2025.
    EXPECT_EQ(MonthLastDay(QDate(2024, 2, 17)), QDate(2024, 2, 29));
    EXPECT_EQ(MonthLastDay(QDate(2025, 2, 17)), QDate(2025, 2, 28));
    // These checks return the message to display, so an empty result means that the identifier can
    // be used.
    EXPECT_EQ(TechnikaiAzonositoHiba(str("ABC123")), QString());
    EXPECT_EQ(TechnikaiAzonositoHiba(QString()),
              str("Nincs megadva a technikai azonosító! Utalás előtt állítsa be a Törzsadat\\Tulajdonságok menüben!"));
    // Blanks alone count as missing, the same as an identifier that was never set.
    EXPECT_EQ(UgyfelAzonositoHiba(str("  ")),
              str("Nincs megadva az ügyfél azonosító! Utalás előtt állítsa be a Törzsadat\\Tulajdonságok menüben!"));
}

TEST(PugyRunHelpers, NotesBeforeAndAfterATransferFile)
{
    const QString f = str("/media/pendrive/");
    // The four cases are the full set of combinations of removable or fixed target and original or
    // copy. Only the prompt for an original on a removable disk leaves out the folder. The line
    // breaks are "\n\r" in that order and are compared exactly.
    struct Case {
        bool cserelheto, eredeti;
        const char *elotte, *utana;
    } cases[] = {
        {true, true,
         "Az adatküldés állományának elkészítéséhez helyezzen egy floppy lemezt a meghajtóba!\n\rHa készen áll, nyomja "
         "meg "
         "az OK gombot!",
         "A floppy lemez (eredeti) elkészült. (/media/pendrive/x.txt)"},
        {true, false,
         "Az adatküldés állományáról másolat készül. Ehhez cserélje ki a floppy lemezt az /media/pendrive/ "
         "meghajtóban!\n\rHa "
         "készen áll, nyomja meg az OK gombot!",
         "A floppy lemez (másolat) elkészült. (/media/pendrive/x.txt)"},
        {false, true,
         "Az adatküldés állományának elkészítése következik a következő helyre: /media/pendrive/.\n\rHa készen áll, "
         "nyomja "
         "meg az OK gombot!",
         "Az eredeti állomány elkészült. (/media/pendrive/x.txt)"},
        {false, false,
         "Az adatküldés állományáról másolat készül a következő helyre: /media/pendrive/.\n\rHa készen áll, nyomja meg "
         "az OK "
         "gombot!",
         "A másolat állomány elkészült. (/media/pendrive/x.txt)"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DiskettePromptText(c.cserelheto, c.eredeti, f), str(c.elotte));
        EXPECT_EQ(FileDoneText(c.cserelheto, c.eredeti, f + str("x.txt")), str(c.utana));
    }
}

// Pays 40 rows in one transaction and deletes it again. One row has an advance on it, so it must
// not fall back to the same state as the others.
TEST_P(PugyRunTest, DeletingATransactionReturnsItsRowsUnpaid)
{
    const QList<qint64> ids = fizetendo(40, 5000);
    // 1000 of the 5000 is already paid as an advance, so the transaction pays 4000 for this row,
    // checked below through KifizetettOsszeg.
    eloleg(int(ids[7]), 1000);
    const qint64 r = run(31);
    ASSERT_EQ(PugyRunClaim(conn, r, 5, ids).sajat.size(), 40);
    ASSERT_EQ(PugyInsertTranzakcio(conn, u(5), str("OTP fiók"), r, str("2007.03.01"), 0, Drumont, str("napló")), 0);
    const qint64 tr = bontas(ids[0], "TranzakcioID").toLongLong();
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugyBontas WHERE TranzakcioID = ? AND Fizetve = 'F'"), {tr}),
        40);
    EXPECT_EQ(d().currencyFromSql(bontas(ids[7], "KifizetettOsszeg")), Currency::fromInt(4000));

    EXPECT_EQ(PugyTranzakcioDelete(conn, tr, u(5), Drumont, str("Pénzügyi tranzakciók")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyTranzakcio WHERE TranzakcioID = ?"), {tr}), 0);
    // Looks at the whole table and not at one transaction id, because the deletion clears that id
    // from the rows. Any payment trace left behind would be counted here, including one on the row
    // with the advance.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugyBontas WHERE UtalasDatum IS NOT NULL OR TranzakcioID "
                             "IS NOT NULL OR KifizetettOsszeg IS NOT NULL")),
        0);
    // 39 rows return to N. The row with the advance returns to R, since undoing the transaction
    // does not undo the 1000 paid earlier. The items counted below follow their rows in the same
    // split of 39 and 1.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugyBontas WHERE Fizetve = 'N'")), 39);
    EXPECT_EQ(bontas(ids[7], "Fizetve").toString(), str("R"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE Fizetve = 'N' AND UtalasDatum IS NULL")),
              39);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE Fizetve = 'R'")), 1);
    EXPECT_EQ(utolsoNaplo(TorlesEsemeny),
              QStringLiteral("A(z)  Pénzügyi tranzakciók nevű ablakon %1  Tranzakció törlésre került.").arg(tr));

    // Deleting a transaction that no longer exists gives a non-zero result and must leave the
    // audit log as it was.
    const int sorok = naplok(TorlesEsemeny);
    EXPECT_EQ(PugyTranzakcioDelete(conn, tr, u(5), Drumont, str("Pénzügyi tranzakciók")), 1);
    EXPECT_EQ(naplok(TorlesEsemeny), sorok);
    // The rows can be claimed and paid again.
    EXPECT_EQ(PugyRunClaim(conn, run(32), 5, ids).sajat.size(), 40);
}

// Takes three rows out one at a time and checks after each step what is left of the transaction
// and in which state the row and its item are.
TEST_P(PugyRunTest, RemovingRowsFromATransactionOneByOne)
{
    // Transaction of three rows; the second has an advance, so it goes back to partly paid.
    const QList<qint64> ids = fizetendo(3, 5000);
    eloleg(int(ids[1]), 1000);
    ASSERT_EQ(PugyRunClaim(conn, run(41), 5, ids).sajat.size(), 3);
    ASSERT_EQ(PugyInsertTranzakcio(conn, u(2), str("OTP fiók"), run(41), str("2007.03.01"), 0, Drumont, str("napló")), 0);
    const qint64 tr = bontas(ids[0], "TranzakcioID").toLongLong();
    const QString caption = str("Pénzügyi tranzakciók");
    // Reads the state of the item the split row belongs to, so that the row and its item can be
    // compared with the same expected value.
    const auto tetelAllapot = [&](qint64 bontasId) {
        return one(QStringLiteral("SELECT P.Fizetve FROM PugyPenzugy P JOIN PugyPenzugyBontas B ON B.PugyID = P.PugyID "
                                  "WHERE B.PugyBontasID = ?"),
                   {bontasId})
            .toString();
    };

    struct Case {
        int index;
        const char *fizetve;
        bool gone;
        int left;
    };
    // The order matters, as left counts down 2, 1, 0 and gone turns true at the last removal. Row
    // 1 goes first and gives R because of its advance; the other two give N.
    const Case cases[] = {{1, "R", false, 2}, {0, "N", false, 1}, {2, "N", true, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        const int naplo = naplok(TorlesEsemeny);
        // Reset to false for each pass, so a true value can only have been set by the call.
        bool gone = false;
        EXPECT_EQ(PugyTranzakcioSorTorles(conn, ids[c.index], u(2), Drumont, caption, &gone), 0);
        EXPECT_EQ(gone, c.gone);
        EXPECT_TRUE(bontas(ids[c.index], "UtalasDatum").isNull());
        EXPECT_TRUE(bontas(ids[c.index], "TranzakcioID").isNull());
        EXPECT_TRUE(bontas(ids[c.index], "KifizetettOsszeg").isNull());
        EXPECT_EQ(bontas(ids[c.index], "Fizetve").toString(), str(c.fizetve));
        EXPECT_EQ(tetelAllapot(ids[c.index]), str(c.fizetve));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugyBontas WHERE TranzakcioID = ?"), {tr}), c.left);
        // The transaction itself goes together with its last row, so no transaction without rows
        // is left behind.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyTranzakcio WHERE TranzakcioID = ?"), {tr}),
                  c.gone ? 0 : 1);
        EXPECT_EQ(naplok(TorlesEsemeny), naplo + 1);
        // The same person appears in each text because fizetendo gives its items to one client.
        // The transaction number is still written on the last pass, when the transaction itself is
        // gone.
        EXPECT_EQ(utolsoNaplo(TorlesEsemeny),
                  QStringLiteral("A(z)  Pénzügyi tranzakciók nevű ablakon %1 Tranzakcióból Kiss Béla személy törlésre "
                                 "került.")
                      .arg(tr));
    }
    // A row in no transaction is refused and writes nothing.
    const int naplo = naplok(TorlesEsemeny);
    // ids[0] was already taken out above and belongs to no transaction now. This call also shows
    // that the gone pointer may be left out.
    EXPECT_EQ(PugyTranzakcioSorTorles(conn, ids[0], u(2), Drumont, caption), 1);
    EXPECT_EQ(naplok(TorlesEsemeny), naplo);
    // The rows can be paid by a new run.
    EXPECT_EQ(PugyRunClaim(conn, run(42), 5, ids).sajat.size(), 3);
}

// Checks the month filter at its edges by running the real statement with its conditions, then the
// statements that list the rows of one transaction.
TEST_P(PugyRunTest, TheTransactionListByMonthAndTheRowsOfOne)
{
    const auto tranzakcio = [&](const QDateTime &mikor, const char *tipus) {
        return add("PugyTranzakcio", "TranzakcioID", "RogzitesDatuma, RogzitoID, Utalas_Tipus", "?, ?, ?",
                   {d().dateTimeToSql(mikor), u(3), str(tipus)});
    };
    // One second before October and, further down, midnight of 1 November are the nearest moments
    // outside the month. Midnight of 1 October is the first one inside it.
    const int szept = tranzakcio(QDateTime(QDate(2025, 9, 30), QTime(23, 59, 59)), "Készpénz kifizetés");
    const int okt1 = tranzakcio(QDateTime(QDate(2025, 10, 1), QTime(0, 0)), "OTP fiók");
    const int okt2 = tranzakcio(QDateTime(QDate(2025, 10, 15), QTime(10, 42, 7)), "OTP fiók");
    const int nov = tranzakcio(QDateTime(QDate(2025, 11, 1), QTime(0, 0)), "OTP fiók");
    // Puts the list together the way a caller has to: base statement, conditions joined with AND
    // if there are any, then the order. The ids come back newest first.
    const auto lista = [&](const PugyTranzakcioService::Szures &sz) {
        QString sql = PugyTranzakcioService::TranzakciokSql();
        if (const QStringList f = PugyTranzakcioService::Feltetelek(sz); !f.isEmpty())
            sql += QStringLiteral(" WHERE ") + f.join(QStringLiteral(" AND "));
        QSqlQuery q(conn);
        EXPECT_TRUE(q.prepare(sql + QStringLiteral(" ORDER BY T.TranzakcioID DESC")));
        // The values for the month are bound when the statement has named placeholders. Without
        // the month filter there is nothing to bind.
        if (sql.contains(QLatin1Char(':')))
            for (const auto &p : PugyTranzakcioService::RogzitesParams(conn, sz.honap))
                q.bindValue(QLatin1Char(':') + p.first, p.second);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QList<int> out;
        while (q.next()) {
            out << q.value(0).toInt();
            // Column 5 has to be the recorder's full name, joined from the user added in SetUp,
            // and not the user id stored in the transaction.
            EXPECT_EQ(q.value(5).toString(), str("Ügyintéző 3"));
        }
        return out;
    };
    struct Case {
        PugyTranzakcioService::Szures sz;
        QList<int> ids;
    };
    // The first flag empties the list even though October has two transactions. The second turns
    // the month filter on, and the date may be any day of the month: 20 October finds the 1st and
    // the 15th. With both off, the date is ignored.
    const Case cases[] = {
        {{true, true, QDate(2025, 10, 20)}, {}},
        {{false, true, QDate(2025, 10, 20)}, {okt2, okt1}},
        {{false, true, QDate(2025, 9, 1)}, {szept}},
        {{false, true, QDate(2025, 12, 1)}, {}},
        {{false, false, QDate(2025, 10, 20)}, {nov, okt2, okt1, szept}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lista(c.sz), c.ids);

    // The rows of a run: its paid rows only.
    const QList<qint64> ids = fizetendo(3, 5000);
    // Two of the three rows are claimed, so the third stays unpaid and must be missing from both
    // lists below.
    ASSERT_EQ(PugyRunClaim(conn, run(51), 5, ids.mid(0, 2)).sajat.size(), 2);
    ASSERT_EQ(PugyInsertTranzakcio(conn, u(2), str("OTP fiók"), run(51), str("2007.03.01"), 0, Drumont, str("napló")), 0);
    const qint64 tr = bontas(ids[0], "TranzakcioID").toLongLong();
    // The on-screen list and the printed one are separate statements, and both have to find the
    // same two paid rows.
    for (const auto &q : {PugyTranzakcioService::Tetelek(tr), PugyTranzakcioService::NyomtatasSorok(tr)}) {
        const auto rows = runRows(conn, q.sql, q.binds);
        EXPECT_EQ(rows.size(), 2);
    }
    EXPECT_EQ(PugyTranzakcioService::NyomtatasCim(88, QDateTime(QDate(2025, 10, 15), QTime(10, 42, 7)), str("OTP fiók")),
              str("88. sorszámú tranzakció. 2025.10.15 10:42:07 OTP fiók utalás."));
}

TEST_P(PugyRunTest, ReturnedPaymentReasonsAndMeasuresAreUniquePerTable)
{
    add("PugyVisszaErkezesOka", "ID", "Megnevezes, Ours", "'Elköltözött', 1");
    QSqlQuery masodik(conn);
    // A repeated name is refused by the table itself, so the statement has to fail. The same name
    // in the other table is accepted below, as each table has its own uniqueness.
    EXPECT_FALSE(masodik.exec(QStringLiteral("INSERT INTO PugyVisszaErkezesOka (Megnevezes) VALUES ('Elköltözött')")));
    add("PugyVisszaErkezesIntezkedese", "ID", "Megnevezes, Ours", "'Elköltözött', 1");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyVisszaErkezesIntezkedese")), 1);
}

// Sets up three runs: one of a program still registered, one whose program is gone with its claims
// open, and one that is gone but had already recorded its payment.
TEST_P(PugyRunTest, ClaimsOfAProgramThatIsGoneAreReleasedWithOneAuditRowPerRun)
{
    // Taking a token registers a living program. Runs built from this token count as alive,
    // whatever their window number is.
    SessionToken live = SessionToken::take(conn, str("gep"), 4242);
    const qint64 elo = run(live.token(), 3);
    // Tokens this far above the one just taken have no session behind them here, so their runs
    // look like those of a program that ended.
    const qint64 halott = run(live.token() + 1000, 1);
    const qint64 fizetett = run(live.token() + 1001, 1);
    const QList<qint64> ids = fizetendo(6, 2000);
    ASSERT_EQ(PugyRunClaim(conn, halott, 5, ids.mid(0, 3)).sajat.size(), 3);
    ASSERT_EQ(PugyRunClaim(conn, elo, 5, ids.mid(3, 2)).sajat.size(), 2);
    // A program killed after recording leaves its rows paid.
    ASSERT_EQ(PugyRunClaim(conn, fizetett, 5, ids.mid(5, 1)).sajat.size(), 1);
    ASSERT_EQ(PugyInsertTranzakcio(conn, u(5), str("OTP fiók"), fizetett, str("2007.03.01"), 0, Drumont, str("napló")),
              0);

    // Counted after the recording above, because that wrote an audit row of the same event type.
    const int sorok = naplok(KifizetesEsemeny);
    // The result is the number of rows released, 3, while the log grows by one row, since the
    // audit is written per run and names the run and its row count.
    EXPECT_EQ(PugyReleaseGoneClaims(conn, Drumont), 3);
    EXPECT_EQ(naplok(KifizetesEsemeny), sorok + 1);
    EXPECT_EQ(
        utolsoNaplo(KifizetesEsemeny),
        QStringLiteral("A(z) %1 utalás 3 tételének foglalása feloldva: a program nem fejezte be az utalást. Újbóli "
                       "kifizetés előtt ellenőrizze az elküldött állományt!")
            .arg(halott));
    EXPECT_TRUE(PugyRunClaims(conn, halott).isEmpty());
    // The living program keeps its two claims, and the recorded row stays paid although its
    // program is gone as well.
    EXPECT_EQ(PugyRunClaims(conn, elo).size(), 2);
    EXPECT_EQ(bontas(ids[5], "Fizetve").toString(), str("F"));
    // A second pass finds nothing to release and so writes no audit row.
    EXPECT_EQ(PugyReleaseGoneClaims(conn, Drumont), 0);
    EXPECT_EQ(naplok(KifizetesEsemeny), sorok + 1);
    live.release(conn);
}

// Checks that the release also happens through the general session clean-up, not just when it is
// called directly.
TEST_P(PugyRunTest, TheStartsCleanUpReleasesTheClaimsOfAGoneProgram)
{
    // Has to come before cleanUpGoneSessions, which releases payout claims through what is
    // registered here.
    registerGoneClaimsRelease();
    const qint64 halott = run(5000, 2);
    const QList<qint64> ids = fizetendo(2, 2000);
    ASSERT_EQ(PugyRunClaim(conn, halott, 5, ids).sajat.size(), 2);
    const int sorok = naplok(KifizetesEsemeny);
    // The count includes the registered step's result: the two claims of the gone run.
    EXPECT_EQ(cleanUpGoneSessions(conn), 2);
    EXPECT_TRUE(PugyRunClaims(conn, halott).isEmpty());
    EXPECT_EQ(naplok(KifizetesEsemeny), sorok + 1);
}

TEST_P(PugyRunTest, TransferFileLinesFollowTheCodePageParameter)
{
    QTemporaryDir dir;
    // The first case leaves the parameter unset and must stay first, because a value set by a
    // later case remains in the database. It expects the same bytes as "852", which is therefore
    // the default. Both code pages have Ő and á, at different byte values; neither has ñ, which
    // becomes n.
    struct Case {
        const char *kodTabla;
        QByteArray bytes;
    } cases[] = {
        {nullptr, QByteArray("\x8A\x20n|\xA0\r\n", 7)},
        {"852", QByteArray("\x8A\x20n|\xA0\r\n", 7)},
        {"WIN1250", QByteArray("\xD5\x20n|\xE1\r\n", 7)},
    };
    for (const Case &c : cases) {
        if (c.kodTabla)
            SetStrDBParamOn(conn, str("PugyKodTabla"), str(c.kodTabla));
        PugyTransferFile f;
        const QString path = dir.filePath(QStringLiteral("utalas.txt"));
        // The same path is used in each pass and the file must then hold exactly one line, so
        // opening has to replace the earlier content.
        ASSERT_TRUE(f.open(path, PugyTransferFile::kodTabla852(conn)));
        EXPECT_TRUE(f.writeLine(str("Ő ñ|á")));
        // Closed before it is read back, so that buffered bytes are on disk. The number of
        // replaced characters can still be asked for afterwards; it is 1, for the ñ.
        EXPECT_TRUE(f.close());
        EXPECT_EQ(f.replaced(), 1);
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), c.bytes) << (c.kodTabla ? c.kodTabla : "default");
    }
    PugyTransferFile bad;
    // The file's folder does not exist, and open reports that instead of creating it.
    EXPECT_FALSE(bad.open(dir.filePath(QStringLiteral("nincs/ilyen/utalas.txt")), true));
    EXPECT_EQ(PugyTransferFile::openError(str("a:\\x.txt")),
              str("Hiba történt a következő állomány létrehozásakor: a:\\x.txt"));
}

namespace {

// The questions answered as scripted; what was asked is kept.
struct Kerdesek : AdatKuldesKerdesek {
    // False plays the user pressing Cancel in the folder picker.
    bool valaszt = true;
    QString valasztott;
    bool ok = true;
    QStringList kerdesek, hibak;
    int valasztasok = 0;
    // On Cancel the caller's folder is left as it was, so code that ignores the return value would
    // go on with its old content.
    bool mappaValasztas(QString &folder) override
    {
        ++valasztasok;
        if (valaszt)
            folder = valasztott;
        return valaszt;
    }
    bool megerosites(const QString &text) override
    {
        kerdesek << text;
        return ok;
    }
    void hiba(const QString &text) override { hibak << text; }
};

} // namespace

// Runs the folder selection through a removable drive, a fixed disk and the picker, with scripted
// answers. The steps share the database parameters and the folders made so far, so their order
// matters.
TEST_P(PugyRunTest, TheTransferFolderIsAskedForCreatedOrRefused)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    // A stand-in mount table: <root>/media on a USB stick, everything else on a fixed disk.
    const auto put = [](const QString &path, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put(root + QStringLiteral("/mounts"),
        "/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 " + (root + QStringLiteral("/media")).toUtf8() + " vfat rw 0 0\n");
    put(root + QStringLiteral("/block/sda/removable"), "0\n");
    // The removable flag belongs to the whole disk while the mount table names a partition. The
    // links made below lead from sda1 and sdb1 to their disks, where the flag is read.
    put(root + QStringLiteral("/block/sdb/removable"), "1\n");
    QDir().mkpath(root + QStringLiteral("/class"));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/block/sda"), root + QStringLiteral("/class/sda1")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/block/sdb"), root + QStringLiteral("/class/sdb1")));
    // Points the drive test at the files made above, so the result does not depend on the disks of
    // the machine running it.
    const CserelhetoTeszt cserelheto = [&](const QString &f) {
        return IsRemovableDrive(f, root + QStringLiteral("/mounts"), root + QStringLiteral("/class"));
    };

    // A missing folder on the stick: the medium is asked for, then the drive is refused.
    const QString stick = root + QStringLiteral("/media/utalas");
    SetStrDBParamOn(conn, str("PugyAdatKuldesPath"), stick);
    // Answers OK by default. The folder is still missing after that answer, so the call must
    // report the drive as unavailable rather than offer to create the folder.
    Kerdesek k;
    QString folder;
    EXPECT_FALSE(GetAdatKuldesFolder(conn, k, folder, cserelheto));
    EXPECT_EQ(
        k.kerdesek,
        QStringList{
            QStringLiteral("Helyezzen be egy lemezt a(z) %1 meghajtóba, és nyomja meg az OK gombot.").arg(stick)});
    EXPECT_EQ(k.hibak, QStringList{QStringLiteral("A(z) %1 meghajtó nem elérhető.").arg(stick)});
    EXPECT_EQ(k.valasztasok, 0);

    // A missing ordinary folder is created after the question; refused, nothing is made.
    const QString plain = root + QStringLiteral("/adat/utalas");
    SetStrDBParamOn(conn, str("PugyAdatKuldesPath"), plain);
    // A refusal is the user's own choice, so it ends without an error text and leaves the disk
    // untouched.
    Kerdesek nem;
    nem.ok = false;
    EXPECT_FALSE(GetAdatKuldesFolder(conn, nem, folder, cserelheto));
    EXPECT_FALSE(QFileInfo::exists(plain));
    EXPECT_TRUE(nem.hibak.isEmpty());
    Kerdesek igen;
    EXPECT_TRUE(GetAdatKuldesFolder(conn, igen, folder, cserelheto));
    EXPECT_EQ(igen.kerdesek,
              QStringList{
                  QStringLiteral("A megadott adatküldési útvonal (%1) nem található. Kívánja létrehozni?").arg(plain)});
    EXPECT_TRUE(QFileInfo(plain).isDir());
    // The setting has no slash at the end, but the returned folder does, so a file name can be
    // appended directly.
    EXPECT_EQ(folder, plain + QLatin1Char('/'));

    // Asked each time: the picker's folder; Cancel ends before anything.
    SetIntDBParamOn(conn, str("PugyBrowseForOutputFolder"), 1);
    Kerdesek valaszt;
    valaszt.valasztott = root;
    EXPECT_TRUE(GetAdatKuldesFolder(conn, valaszt, folder, cserelheto));
    EXPECT_EQ(folder, root + QLatin1Char('/'));
    Kerdesek megse;
    megse.valaszt = false;
    EXPECT_FALSE(GetAdatKuldesFolder(conn, megse, folder, cserelheto));
    // Cancel in the picker must end the call before the medium or folder questions are reached.
    EXPECT_TRUE(megse.kerdesek.isEmpty());

    // The postal clearing centre's folder: Cancel keeps the settings' folder.
    EXPECT_EQ(SelectAdatKuldesFolder(conn, valaszt), root + QLatin1Char('/'));
    // Unlike GetAdatKuldesFolder, this one does not fail on Cancel but returns the folder from the
    // settings.
    EXPECT_EQ(SelectAdatKuldesFolder(conn, megse), plain + QLatin1Char('/'));
    SetIntDBParamOn(conn, str("PugyBrowseForOutputFolder"), 0);
    // With the parameter back at 0 the picker's answer is not used, although this script would
    // again choose root.
    EXPECT_EQ(SelectAdatKuldesFolder(conn, valaszt), plain + QLatin1Char('/'));
}

// Two workstations claim the same 300 rows at once, each in a process of its own: every row is
// claimed once and the second run holds only what the first left. The second run's refusal
// leaves the first run's claims; both record and every row is paid exactly once.
TEST_P(PugyRunTest, TwoWorkstationsClaimingTheSameRowsAtOnce)
{
    const QList<qint64> ids = fizetendo(300, 1000);
    const qint64 a = run(41), b = run(42);
    std::vector<std::unique_ptr<QProcess>> workers;
    // Both processes are started in this loop before either is waited for, otherwise the second
    // would begin after the first had finished and nothing would compete.
    for (qint64 r : {a, b}) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The worker runs its one case whatever share of the cases this process runs.
        for (const QString &key : env.keys())
            if (key.startsWith(QLatin1String("GTEST_")))
                env.remove(key);
        // The worker case runs only when it finds this variable; in an ordinary test run it skips
        // itself.
        env.insert(QStringLiteral("KALVORA_PUGY_WORKER_DB"), db->connectionString());
        env.insert(QStringLiteral("KALVORA_PUGY_WORKER_RUN"), QString::number(r));
        p->setProcessEnvironment(env);
        // Keeps standard output captured, since the claim count is read from it, and lets the
        // worker's error output through so that a failure can be seen.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=PugyRunWorker.*")});
        workers.push_back(std::move(p));
    }
    int claimed = 0;
    for (auto &p : workers) {
        // Waits without a time limit, as the claims may hold each other up in the database.
        ASSERT_TRUE(p->waitForFinished(-1));
        // The worker's output also contains the test framework's own lines, so the count is picked
        // out by its marker. A worker that failed or skipped prints no marker, and the test stops.
        const auto m = QRegularExpression(QStringLiteral("PUGYCLAIM (\\d+)"))
                           .match(QString::fromUtf8(p->readAllStandardOutput()));
        ASSERT_TRUE(m.hasMatch());
        claimed += m.captured(1).toInt();
    }
    // A row given to both runs would push the sum above 300, and a lost one would leave it below.
    EXPECT_EQ(claimed, 300);
    const int heldByA = PugyRunClaims(conn, a).size();
    EXPECT_EQ(heldByA + PugyRunClaims(conn, b).size(), 300);

    // Run b gives up its rows and asks for the full set again. If a had won 180 rows, b would get
    // the other 120 and be told that 180 were left out. The checks use heldByA because the split
    // differs from run to run.
    PugyRunRelease(conn, b);
    EXPECT_EQ(PugyRunClaims(conn, a).size(), heldByA);
    const Foglalas second = PugyRunClaim(conn, b, 2, ids);
    EXPECT_EQ(second.sajat.size(), 300 - heldByA);
    EXPECT_EQ(second.kimaradt, heldByA);

    for (qint64 r : {a, b}) {
        // One worker may have won every row. Recording a run without claims gives a non-zero
        // result, so such a run is passed over.
        if (!PugyRunClaims(conn, r).isEmpty()) {
            EXPECT_EQ(PugyInsertTranzakcio(conn, u(1), str("OTP fiók"), r, str("2007.03.01"), 0, Drumont, str("napló")),
                      0);
        }
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugyBontas WHERE Fizetve = 'F' AND ProcessID IS NULL")),
              300);
    // The row counts stored in the transactions must also add up to 300, whether one or two were
    // recorded.
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(Tetelszam) FROM PugyTranzakcio")), 300);
}

// One workstation of the test above: claims every unpaid row for its run and prints how many it got.
TEST(PugyRunWorker, ClaimsEveryUnpaidRow)
{
    const QString cs = qEnvironmentVariable("KALVORA_PUGY_WORKER_DB");
    if (cs.isEmpty())
        GTEST_SKIP() << "a worker of TwoWorkstationsClaimingTheSameRowsAtOnce";
    QString error;
    ASSERT_TRUE(ConnectionString::parse(cs).open(QStringLiteral("worker"), &error)) << error.toStdString();
    {
        // The block ends the life of the connection object and its query before removeDatabase
        // below, because Qt requires that neither is still in use at that point. The false
        // argument stops Qt from opening the connection again.
        QSqlDatabase w = QSqlDatabase::database(QStringLiteral("worker"), false);
        QList<qint64> ids;
        // Selects by missing payment date and does not look at claims, so both workers ask for the
        // same 300 rows even if one has already started claiming.
        QSqlQuery q = runTestSql(
            w, QStringLiteral("SELECT PugyBontasID FROM PugyPenzugyBontas WHERE UtalasDatum IS NULL"));
        while (q.next())
            ids << q.value(0).toLongLong();
        // Lets go of the finished select, so that it is not still active on the connection when
        // the claim starts writing.
        q = QSqlQuery();
        const Foglalas f = PugyRunClaim(w, qEnvironmentVariable("KALVORA_PUGY_WORKER_RUN").toLongLong(), 1, ids);
        std::printf("PUGYCLAIM %d\n", int(f.sajat.size()));
        // Standard output is buffered when it goes to a pipe, so the line is pushed out at once
        // for the waiting process.
        std::fflush(stdout);
        w.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("worker"));
}

// Instantiates the TEST_P cases above for the database engines. The plain TEST cases do not depend
// on it.
KALVORA_DB_TEST_SUITE(PugyRunTest);
