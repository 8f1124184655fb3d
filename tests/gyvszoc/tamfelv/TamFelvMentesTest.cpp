// The grant save: its rules on their own (payment address, the decision's dates, the end from
// the title's term, the next review, one grant per application, the cared-for person), the
// statements that make the window's rows the grant's, a table of saves in the window with each
// one's message and outcome, and a failure in the payment items' store undoing the whole save.

#include "tests/gyvszoc/tamfelv/TamFelvTestSupport.h"

#include "common/ui/administration/MainBaseMemo.h"
#include "welfare/ui/meanstest/Egyuttlakok.h"
#include "welfare/model/meanstest/FogyEgysegService.h"
#include "welfare/ui/grants/AddonsFrame.h"
#include "welfare/model/grants/EloirasService.h"
#include "welfare/ui/grants/FrameAdossagRend.h"
#include "welfare/ui/grants/PenzugyFrame.h"
#include "welfare/ui/grants/TamFelvSzMentesLepesek.h"
#include "platform/core/MessageBox.h"
#include "platform/data/SqlRun.h"
#include "platform/ui/DBControls.h"
#include "tests/common/administration/AdminTestSupport.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestModal.h"

#include "platform/data/ConnectionString.h"

#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QTabWidget>
#include <latch>
#include <thread>

using namespace TamFelvMentes;

// Calls the save's rules and row-taking statements directly on the fixture's connection with no
// window open, so a failure here points at one function rather than at the form. The second
// fixture further down drives the same save through the window's own action and checks what
// reaches the database. The statements themselves are written to run on both dialects, and
// database state is built with plain SQL so that each expected count can be traced to the rows
// inserted above it.
class TamFelvMentesServiceTest : public TamFelvTest {
protected:
    QSqlDatabase c() { return conn(); }
    int sorok(const QString &sql, const QVariantList &binds = {}) { return count(sql, binds); }
};

// An empty string means there is nothing to ask, while a text is a question the save puts to the
// clerk. The three answers come from one client row moved through three states: a type with a
// matching address, a type without one, and no type at all.
TEST_P(TamFelvMentesServiceTest, PaymentAddressQuestions)
{
    // The fixture's client has its payment address among its addresses.
    EXPECT_EQ(UtalasiCimKerdes(c(), m_ugyfel), QString());
    exec(QStringLiteral("UPDATE SzeUgyfel SET UtalasiCimTipus = 2 WHERE UgyfelID = ?"), {m_ugyfel});
    // Type 2 is set but the client has no address of that type, so the question names the type in
    // brackets. The comparison is exact, including the carriage return in the middle of the text.
    EXPECT_EQ(UtalasiCimKerdes(c(), m_ugyfel),
              QStringLiteral("Az ügyféltörzsben megadott utalási cím típusa (Tartózkodási hely) nem található a felvett "
                             "címek között,\r folytatja így is a mentést?"));
    // NULL has to lead to its own question: without a type there is no name to put in the text
    // above.
    exec(QStringLiteral("UPDATE SzeUgyfel SET UtalasiCimTipus = NULL WHERE UgyfelID = ?"), {m_ugyfel});
    EXPECT_EQ(UtalasiCimKerdes(c(), m_ugyfel),
              QStringLiteral("Nincs kitöltve az ügyfél utalási címe, folytatja így is a mentést?"));
}

// The rule is a plain function of three dates and touches no table. It returns the text of the
// refusal, or an empty string when the dates can stand together. An invalid QDate stands for a
// field left empty.
TEST_P(TamFelvMentesServiceTest, DatesOfTheDecision)
{
    const QDate k(2026, 3, 10);
    struct Eset {
        QDate kiadmanyozas, jogero, visszaerkezes;
        QString uzenet;
    };
    // With k as 10 March 2026, equal days pass and only an earlier day is refused: final on 9
    // March fails, and so does a return on 9 March. The empty fields are not treated alike: a
    // return date may stand without an issue date, a final date may not. Each refused row breaks
    // one rule only, so the order in which the rules are checked is not pinned here.
    const QList<Eset> esetek{
        {k, k.addDays(5), k.addDays(1), QString()},
        {k, k, k, QString()},
        {QDate(), QDate(), k, QString()},
        {k, k.addDays(-1), QDate(), QStringLiteral("A jogerő dátuma nem lehet kisebb mint a kiadmányozás dátuma.")},
        {QDate(), k, QDate(), QStringLiteral("A kiadmányozás dátum megadása kötelező ha a jogerő ki van töltve.")},
        {k, QDate(), k.addDays(-1),
         QStringLiteral("A visszaérkezés időpontja nem lehet kisebb mint a kiadmányozás dátuma.")},
    };
    for (const Eset &e : esetek)
        EXPECT_EQ(DatumHiba(e.kiadmanyozas, e.jogero, e.visszaerkezes), e.uzenet)
            << e.kiadmanyozas.toString().toStdString() << " " << e.jogero.toString().toStdString();
}

// The end is the start plus the title's years plus its days, with no day taken off afterwards,
// unlike the next review date tested below. A title with neither term gives an invalid date,
// meaning no end.
TEST_P(TamFelvMentesServiceTest, EndOfPaymentFromTheTitlesTerm)
{
    // Each call adds a new title and writes both terms on it, so the rows of the table do not
    // disturb each other. The terms are passed as variants because a NULL term and a number must
    // both be possible.
    const auto cim = [&](const QVariant &ev, const QVariant &nap) {
        const int j = addTitle(2223, QStringLiteral("Futamidős"), QStringLiteral("R"));
        exec(QStringLiteral("UPDATE EllJogcim SET Futamido_ev = ?, Futamido_nap = ? WHERE JogcimID = ?"), {ev, nap, j});
        return j;
    };
    // A null variant that still carries the int type, so it is bound as SQL NULL and not as zero.
    const QVariant nincs(QMetaType::fromType<int>());
    // Today is handed to the function instead of being read from the clock, which keeps the
    // expected dates valid whenever the test runs.
    const QDate ma(2026, 3, 15);
    struct Eset {
        QVariant ev, nap;
        QDate kezdete, vege;
    };
    // Traced: 31 January 2025 plus 2 years is 31 January 2027, and 30 days more pass the 28 days
    // of February to give 2 March. 90 days from 1 January 2026 use up 31 + 28 + 31 and land on 1
    // April. One year from 29 February 2024 falls back to 28 February 2025, because QDate picks
    // the last valid day of the month.
    const QList<Eset> esetek{
        {2, 30, QDate(2025, 1, 31), QDate(2027, 3, 2)},
        {nincs, 45, QDate(2026, 1, 10), QDate(2026, 2, 24)},
        {1, 15, QDate(2026, 1, 1), QDate(2027, 1, 16)},
        {nincs, 90, QDate(2026, 1, 1), QDate(2026, 4, 1)},
        {1, nincs, QDate(2024, 2, 29), QDate(2025, 2, 28)},
        {nincs, nincs, QDate(2026, 1, 1), QDate()},
    };
    for (const Eset &e : esetek)
        EXPECT_EQ(FolyositasVege(c(), 2223, cim(e.ev, e.nap), e.kezdete, ma), e.vege) << e.kezdete.toString().toStdString();
    // The housing-maintenance kinds end on the fixed day while it has not passed.
    const int lakas = cim(nincs, nincs);
    // The fixed day itself still counts: asked on 28 February 2015 the end is that day, asked one
    // day later there is none. The title has no term of its own, so the date can only come from
    // the kind.
    EXPECT_EQ(FolyositasVege(c(), 2103, lakas, QDate(2015, 1, 1), QDate(2015, 2, 28)), QDate(2015, 2, 28));
    EXPECT_EQ(FolyositasVege(c(), 2103, lakas, QDate(2015, 1, 1), QDate(2015, 3, 1)), QDate());
}

// Three lookups that share one trap: the record being saved must not be held against itself. The
// review date is checked first, then the application and the cared-for person are each asked
// twice, once as an edit of the grant that holds them and once as a new grant.
TEST_P(TamFelvMentesServiceTest, NextReviewApplicationAndCaredForPerson)
{
    // Only this kind is given a two-year period. The review falls one day before the period has
    // run out: 31 March 2025 plus 2 years is 31 March 2027, less one day is 30 March. In that call
    // the decision date of 2024 is also passed and has no effect, because the last review's end
    // goes first.
    exec(QStringLiteral("UPDATE EllForma SET FelvizsgalatIdoszakeve = 2 WHERE EllFormaID = 2223"));
    // From the last review's end; without a review row from the decision date; a review row
    // without an end gives none.
    EXPECT_EQ(KovetkezoFelulvizsgalat(c(), 2223, QDate(2025, 3, 31), true, QDate(2024, 1, 1)), QDate(2027, 3, 30));
    // The decision date is used only when there is no review row: 1 February 2026 plus 2 years
    // less one day is 31 January 2028. With a review row present the same date is ignored, even
    // though that row has no end.
    EXPECT_EQ(KovetkezoFelulvizsgalat(c(), 2223, QDate(), false, QDate(2026, 2, 1)), QDate(2028, 1, 31));
    EXPECT_EQ(KovetkezoFelulvizsgalat(c(), 2223, QDate(), true, QDate(2026, 2, 1)), QDate());
    // Another kind with otherwise the same arguments as the decision-date case gives no review
    // date, so the period is looked up by kind.
    EXPECT_EQ(KovetkezoFelulvizsgalat(c(), 2221, QDate(), false, QDate(2026, 2, 1)), QDate());

    const int kerelem = addKerelem(2223, m_rendszeres, QDate(2026, 1, 5));
    const int elso = felvetel({});
    exec(QStringLiteral("UPDATE EllFelvetel SET KerelemID = ? WHERE FelvetelID = ?"), {kerelem, elso});
    // The third argument is the grant being saved and is left out of the search. Its own
    // application is therefore free for it, but taken for a new grant, which passes a null id. A
    // null application is never taken, so grants without one do not block each other.
    EXPECT_FALSE(KerelemFoglalt(c(), kerelem, elso));
    EXPECT_TRUE(KerelemFoglalt(c(), kerelem, QVariant()));
    EXPECT_FALSE(KerelemFoglalt(c(), QVariant(), QVariant()));

    // The same exclusion applies to the cared-for person: the grant that already holds the person
    // gets no question, a new grant does. With no cared-for person there is nothing to ask.
    const int apolt = ugyfel(QStringLiteral("Ápolt Ilona"));
    exec(QStringLiteral("UPDATE EllFelvetel SET Apolt_ID = ? WHERE FelvetelID = ?"), {apolt, elso});
    EXPECT_EQ(ApoltKerdes(c(), apolt, elso), QString());
    EXPECT_EQ(ApoltKerdes(c(), apolt, QVariant()),
              QStringLiteral("Ennek az ápoltnak már van egy ápolója! Biztosan rögzíti az adatokat?"));
    EXPECT_EQ(ApoltKerdes(c(), QVariant(), QVariant()), QString());
}

// The calculators store their rows before the grant is saved, under an instance token or under an
// application. The save then hands them to the grant by writing its id and clearing the token. The
// kind decides which table is touched, if one is touched at all.
TEST_P(TamFelvMentesServiceTest, ParameterRowsOfThisInstanceAndTheApplication)
{
    const int kerelem = addKerelem(2221, m_rendszeres, QDate(2026, 1, 5));
    const int masikKerelem = addKerelem(2221, m_rendszeres, QDate(2026, 1, 6));
    const int felv = felvetel({.forma = 2221});
    // Exactly one of token and application is filled in each row below, so it is clear by which of
    // the two a row was picked up.
    const auto sor = [&](const QVariant &handle, const QVariant &k) {
        exec(QStringLiteral("INSERT INTO EllRSzSParameter (Handle, KerelemID, Datum) VALUES (?, ?, ?)"),
             {handle, k, when(QDate(2026, 2, 1))});
    };
    const QVariant nincs(QMetaType::fromType<int>());
    sor(7001, nincs);
    sor(7002, nincs); // another instance
    sor(nincs, kerelem);
    sor(nincs, masikKerelem);
    sor(0, nincs); // released earlier
    // Two of the five rows qualify: the one under token 7001 and the one of this application. The
    // other instance's row, the other application's row and the row with token 0 must stay behind,
    // which the count of 2 shows.
    ParameterAtvetel(c(), 2221, felv, 7001, kerelem);
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM EllRSzSParameter WHERE EllFelvetelID = ?"), {felv}), 2);
    // The token has to go when the row is taken, otherwise a later save from the same instance
    // would find the row again and move it to another grant.
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM EllRSzSParameter WHERE Handle = 7001")), 0);
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM EllRSzSParameter WHERE Handle = 7002 AND EllFelvetelID IS NULL")),
              1);
    // Without a token the released rows are not taken.
    const int masik = felvetel({.forma = 2221});
    // Token 0 means that there is no token. If it were compared like a real one it would match the
    // row with Handle 0, so this call must change nothing.
    ParameterAtvetel(c(), 2221, masik, 0, QVariant());
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM EllRSzSParameter WHERE EllFelvetelID = ?"), {masik}), 0);
    // A kind without calculator rows writes nothing; a housing kind writes its own table.
    ParameterAtvetel(c(), 2223, masik, 7002, QVariant());
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM EllRSzSParameter WHERE EllFelvetelID = ?"), {masik}), 0);
    // The housing table names its grant column FelvetelID, where the other calculator table uses
    // EllFelvetelID. The row is put under a fresh token, 7003, because 7002 was used just above to
    // show that a kind without a calculator leaves a waiting row alone.
    exec(QStringLiteral("INSERT INTO EllLftParameter (Handle, Datum) VALUES (7003, ?)"), {when(QDate(2026, 2, 1))});
    ParameterAtvetel(c(), 2103, masik, 7003, QVariant());
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE FelvetelID = ? AND Handle IS NULL"),
                    {masik}),
              1);
}

// The consumption-unit calculator's data of the accepted months: this instance's calculation row
// and the snapshot's member rows of those months become the grant's; other instances, other
// snapshots, other months and the grant's other months stay as they are.
TEST_P(TamFelvMentesServiceTest, ConsumptionUnitDataOfTheAcceptedMonths)
{
    // Two keys are at work: the instance token finds the calculation row, the snapshot number
    // finds the member rows. Each has a second value in the data, so a statement that forgot one
    // of the conditions would move too much and fail the counts.
    const int felv = felvetel({});
    const int tag1 = ugyfel(QStringLiteral("Első Tag")), tag2 = ugyfel(QStringLiteral("Második Tag"));
    const qint64 sajat = 7101, masik = 7102, snapshot = 880001, masikSnapshot = 880002;
    const auto parameter = [&](qint64 handle) {
        exec(QStringLiteral("INSERT INTO EllLftParameter (Handle, OsszJov, FogyasztasiEgyseg) VALUES (?, ?, 1.7)"),
             {handle, d().currencyToSql(Currency::fromInt(170000))});
    };
    parameter(sajat);
    parameter(masik);
    // Inserts a member row into either the snapshot table or the grant's own table. Table and key
    // column are put into the text because SQL placeholders can stand only for values. The month
    // is a number of the form yyyymm, such as 202603.
    const auto tag = [&](const QString &tabla, const QVariant &kulcsOszlop, const QVariant &kulcs, int honap, int tagID) {
        exec(QStringLiteral("INSERT INTO %1 (%2, EloirasDatum, TagID, ugyfelnev, jovedelem, kell, Kiskoru, Fogyatek,"
                            " EgyedulNevel) VALUES (?, ?, ?, 'Tag', ?, 1, 0, 0, 0)")
                 .arg(tabla, kulcsOszlop.toString()),
             {kulcs, honap, tagID, d().currencyToSql(Currency::fromInt(85000))});
    };
    tag(QStringLiteral("EllLftTtlak"), QStringLiteral("TempTable"), snapshot, 202603, tag1);
    tag(QStringLiteral("EllLftTtlak"), QStringLiteral("TempTable"), snapshot, 202603, tag2);
    tag(QStringLiteral("EllLftTtlak"), QStringLiteral("TempTable"), snapshot, 202604, tag1); // not accepted
    tag(QStringLiteral("EllLftTtlak"), QStringLiteral("TempTable"), masikSnapshot, 202603, m_ugyfel);
    // The grant already has a March and a February row of its own. March is among the months
    // accepted later, so its old row has to give way to the snapshot's rows, while February must
    // survive.
    tag(QStringLiteral("EllLftUgyfelParam"), QStringLiteral("FelvetelID"), felv, 202603, m_ugyfel); // replaced
    tag(QStringLiteral("EllLftUgyfelParam"), QStringLiteral("FelvetelID"), felv, 202602, m_ugyfel); // stays
    // Reads the grant's members for one month, ordered by id, so the result can be compared with a
    // fixed list. The expected order of the two members relies on the first created having the
    // lower id. Rows that belong to an application are left out.
    const auto tagok = [&](int honap) {
        QList<int> out;
        QSqlQuery q = runStatement(c(), QStringLiteral("SELECT TagID FROM EllLftUgyfelParam WHERE FelvetelID = ? AND"
                                                       " EloirasDatum = ? AND KerelemID IS NULL ORDER BY TagID"),
                                   {felv, honap});
        while (q.next())
            out << q.value(0).toInt();
        return out;
    };
    // No accepted month: nothing is taken.
    EloirasService::FogyEgysegTarolas(c(), felv, sajat, snapshot, {});
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE FelvetelID = ?"), {felv}), 0);
    EXPECT_EQ(tagok(202603), QList<int>{m_ugyfel});

    // With March accepted, the calculation row loses its token and gets the grant's id, and the
    // member list goes from the client alone to the two snapshot members. The snapshot's April row
    // is not taken, although it carries the same snapshot number.
    EloirasService::FogyEgysegTarolas(c(), felv, sajat, snapshot, {202603});
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE FelvetelID = ? AND Handle IS NULL"),
                    {felv}),
              1);
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE Handle = ? AND FelvetelID IS NULL"),
                    {masik}),
              1);
    EXPECT_EQ(tagok(202603), (QList<int>{tag1, tag2}));
    EXPECT_EQ(tagok(202602), QList<int>{m_ugyfel});
    EXPECT_TRUE(tagok(202604).isEmpty());
}

// Income rows are told apart by JoinType: 3 for the rows entered with the application, 1 for the
// decision, 2 for the termination. Rows computed in a window wait under its token until the save
// gives them to the grant.
TEST_P(TamFelvMentesServiceTest, IncomeRowsOfTheTokenAndOfTheApplication)
{
    const int kerelem = addKerelem(2223, m_rendszeres, QDate(2026, 1, 5));
    const int felv = felvetel({});
    const auto jov = [&](const QVariant &k, const QVariant &f, int tipus, const QVariant &handle) {
        exec(QStringLiteral("INSERT INTO SzeUgyfelJov (KerelemID, FelvetelID, UgyfelID, JoinType, Income, Handle, Kell)"
                             " VALUES (?, ?, ?, ?, ?, ?, 1)"),
             {k, f, m_ugyfel, tipus, d().currencyToSql(Currency::fromInt(50000)), handle});
    };
    const QVariant nincs(QMetaType::fromType<int>());
    jov(kerelem, nincs, 3, nincs);
    jov(kerelem, nincs, 3, nincs);
    jov(nincs, felv, 1, nincs);       // the grant's earlier decision row
    jov(nincs, nincs, 1, 501);        // this window's decision rows
    jov(nincs, nincs, 2, 501);        // its termination row, not computed in this edit
    jov(nincs, nincs, 1, 502);        // another window's
    // The two flags say which calculations were made in this edit: the decision yes, the
    // termination no. The token's decision row replaces the grant's earlier one, so exactly one
    // row is left, now with the application's id and without the token. The termination row is not
    // given to the grant and does not stay under the token either.
    JovedelemAtvetel(c(), felv, kerelem, 501, true, false);
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE FelvetelID = ? AND JoinType = 1"
                                   " AND KerelemID = ? AND Handle IS NULL"),
                    {felv, kerelem}),
              1);
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE FelvetelID = ?"), {felv}), 1);
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = 501")), 0);
    // The row of token 502 belongs to a window that has not been saved yet and must still be there
    // for it.
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = 502")), 1);

    // A new grant of the application takes its rows once, unless it has its own.
    const int uj = felvetel({});
    // The return value tells whether rows were taken. The first call turns the two application
    // rows into two decision rows of the new grant, without an application id. The repeat finds
    // that the grant has rows and does nothing, so saving again cannot double the income.
    EXPECT_TRUE(KerelemJovedelemMasolas(c(), uj, kerelem));
    EXPECT_FALSE(KerelemJovedelemMasolas(c(), uj, kerelem));
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE FelvetelID = ? AND JoinType = 1"
                                   " AND KerelemID IS NULL"),
                    {uj}),
              2);
    // Two more reasons to do nothing: this grant already received its decision row from the
    // window, and the last one has no application to take rows from.
    EXPECT_FALSE(KerelemJovedelemMasolas(c(), felv, kerelem));
    EXPECT_FALSE(KerelemJovedelemMasolas(c(), felvetel({}), QVariant()));
}

// The save is a list of numbered rules, each returning whether to go on. The runner goes by
// number, not by place in the list, and returns the number of the rule that refused, or 0 when
// none did.
TEST_P(TamFelvMentesServiceTest, TheOrderedRulesStopAtTheFirstRefusal)
{
    QList<int> futott;
    QList<Szabaly> szabalyok;
    // The numbers are deliberately out of order, with 30 before 22, so running them as listed
    // would give a different trace.
    for (int n : {3, 1, 30, 2, 22})
        szabalyok << Szabaly{n, [n, &futott] {
                                 // The number is captured by value because the loop variable is
                                 // gone when the rule runs. Rule 22 is the one that refuses.
                                 futott << n;
                                 return n != 22;
                             }};
    QList<int> lefutott;
    // In number order 1, 2 and 3 pass and 22 refuses, so 30 is not reached. The refusing rule is
    // itself part of the list of rules that ran.
    EXPECT_EQ(Futtat(szabalyok, &lefutott), 22);
    EXPECT_EQ(futott, (QList<int>{1, 2, 3, 22}));
    EXPECT_EQ(lefutott, futott);
    // This drops rule 22, which was added last. The expected 0 also shows that the runner leaves
    // the caller's list in its order: had it sorted this list in place, the last entry would be
    // 30, and 22 would refuse again.
    szabalyok.removeLast();
    EXPECT_EQ(Futtat(szabalyok), 0);
}

// Eight workstations save ten grants each at once on one database: every save waits its turn and
// succeeds. Each save reads before it writes (another grant of the application), writes the
// grant and runs the routine after a new grant, in one transaction.
TEST_P(TamFelvMentesServiceTest, EightWorkstationsSaveTenGrantsEachAtOnce)
{
    constexpr int workstations = 8;
    constexpr int saves = 10;
    // Everything the threads need from the fixture is fetched here on the main thread. They
    // receive a connection text and plain values and only read them.
    const QString connection = db->connectionString();
    const QVariantList fixed{m_ugyfel, when(QDate(2026, 1, 5)), when(QDate(2026, 1, 5)), m_rendszeres, m_dolgozo,
                             m_postai};
    const int kerelem = addKerelem(2223, m_rendszeres, QDate(2026, 1, 5));
    // Holds each thread until the eight have opened their connection, so that the saves really
    // overlap instead of running one after the other while later threads are still connecting.
    std::latch start(workstations);
    QMutex lock;
    QStringList failures;
    // The failure list is shared by the threads, hence the lock. Failures are gathered as text and
    // checked once after the joins, which keeps the assertions on the main thread.
    const auto failed = [&](const QString &text) {
        QMutexLocker locker(&lock);
        failures << text;
    };
    // A Qt database connection may be used only in the thread that created it, so each workstation
    // opens its own under a name of its own.
    const auto workstation = [&](int n) {
        const QString name = QStringLiteral("mentes_%1").arg(n);
        {
            QString error;
            // The result is kept instead of leaving at once on failure: the thread must still
            // arrive at the latch, otherwise the other seven would wait for ever.
            const bool opened = ConnectionString::parse(connection).open(name, &error);
            start.arrive_and_wait();
            if (!opened) {
                failed(error);
            } else {
                // The second argument asks for the existing connection without opening it again.
                QSqlDatabase own = QSqlDatabase::database(name, false);
                for (int i = 0; i < saves; ++i) {
                    // The number is unique per workstation and save, for example P-3-7. It serves
                    // to find the new grant's id, to name a failure and to count the rows at the
                    // end.
                    const QString number = QStringLiteral("P-%1-%2").arg(n).arg(i);
                    try {
                        runInTransaction(own, [&] {
                            // This read comes first within the transaction, so the later write
                            // follows a read, as in the real save. The inserts below do not set an
                            // application, so it stays free and the exception is not expected.
                            if (KerelemFoglalt(own, kerelem, QVariant()))
                                throw DatasetError(DuplikaltUzenet());
                            runStatement(own,
                                         QStringLiteral("INSERT INTO EllFelvetel (ModulID, UgyfelID, FelvetelDatuma,"
                                                        " FolyositasDatum, FelvUgyiratszam, EllFormaID, JogcimID,"
                                                        " UgyintezoID, UtalasTipusID, Jogallas)"
                                                        " VALUES (14, ?, ?, ?, ?, 2223, ?, ?, ?, 1)"),
                                         {fixed[0], fixed[1], fixed[2], number, fixed[3], fixed[4], fixed[5]});
                            // The routine needs the id the database has just given, which is read
                            // back by the unique number inside the same transaction.
                            InsTrigPotlek(own, runScalar(own,
                                                         QStringLiteral("SELECT FelvetelID FROM EllFelvetel"
                                                                        " WHERE FelvUgyiratszam = ?"),
                                                         {number}));
                        });
                    } catch (const DatasetError &e) {
                        // The error is caught per save, so one failed save is recorded and the
                        // workstation carries on with its next one.
                        failed(number + QStringLiteral(": ") + e.message());
                    }
                }
                // The connection is closed and its handle leaves the inner block before the name
                // is removed. Qt requires that no QSqlDatabase object for a connection is still in
                // use when it is removed.
                own.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
    };
    // The threads work on local variables by reference, so they must be joined before those are
    // read or destroyed.
    std::vector<std::thread> threads;
    for (int n = 0; n < workstations; ++n)
        threads.emplace_back(workstation, n);
    for (std::thread &t : threads)
        t.join();
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    // 8 workstations with 10 saves each have to leave 80 rows. The count would reveal a save that
    // reported no error but was lost.
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel WHERE FelvUgyiratszam LIKE 'P-%'")),
              workstations * saves);
}

// ---------------------------------------------------------------------------
// The window

class TamFelvMentesWindowTest : public TamFelvHaztartasTest {
protected:
    // Gives a field its value as the clerk does, by its control.
    static void beir(TfrmTamFelvSz &w, const char *nev, const QVariant &v)
    {
        // A fatal assertion in a helper leaves only the helper, not the calling test, so the
        // field's name is printed to show which input failed.
        ASSERT_TRUE(enterField(w.quMaster, QString::fromLatin1(nev), v)) << nev;
    }
    // The date fields are given a date with time, so a day is passed as its midnight.
    static QVariant nap(const QDate &d) { return QDateTime(d, QTime(0, 0)); }
    // Saves with "Nem" to the deductions question and "Igen" to every other; the texts shown.
    static QStringList mentes(TfrmTamFelvSz &w)
    {
        QStringList szovegek;
        // The handler writes into a local list by reference. It must therefore be put back before
        // the function returns, which is also why the previous handler is kept.
        const MessageBoxHandler elozo = setMessageBoxHandler([&](const MessageBoxRequest &r) {
            szovegek << r.text;
            // No is the answer that lets the save go on at the deductions question, as the table
            // of cases below shows, while the other questions need a Yes. Answering by text makes
            // the result independent of how many questions appear and in what order.
            return r.text.startsWith(QStringLiteral("Nem adott meg levonásokat")) ? IDNO : IDYES;
        });
        trigger(&w, w.aPostDS);
        setMessageBoxHandler(elozo);
        return szovegek;
    }
    // A prescription typed on its page and posted, as a new grant's save needs one.
    static void eloirasBeiras(TfrmTamFelvSz &w, int osszeg)
    {
        // The page is chosen first, as the clerk would do it, and the insert is then triggered
        // through the frame's own action. Checking the insert state before typing separates a
        // refused insert from a refused value.
        ASSERT_TRUE(chooseTab(w.pageMaster, w.tsEloiras));
        TframeEloiras *fr = w.frEloiras;
        fr->FrDSInsert->trigger();
        ASSERT_EQ(fr->tbFrTable->state(), DatasetState::Insert);
        ASSERT_TRUE(enterField(fr->tbFrTable, QStringLiteral("PenzOsszeg"), osszeg));
        // Boxes raised while posting are collected here, and their texts are printed if the row
        // does not get back to browsing.
        ScriptedMessageBoxes boxes;
        fr->FrDSPost->trigger();
        ASSERT_EQ(fr->tbFrTable->state(), DatasetState::Browse) << admintest::shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    }
    QVariant col(int felv, const char *nev)
    {
        // A column name cannot be bound as a parameter, so it is placed in the text. The names
        // passed in are literals from the tests.
        return value(QStringLiteral("SELECT %1 FROM EllFelvetel WHERE FelvetelID = ?").arg(QString::fromLatin1(nev)), {felv});
    }
    QDate datum(int felv, const char *nev)
    {
        // A NULL column becomes an invalid QDate, so a grant without an end can be compared with
        // QDate().
        const QVariant v = col(felv, nev);
        return v.isNull() ? QDate() : d().dateTimeFromSql(v).date();
    }
    // The grant's save takes the debt row over after writing it (its grant id alone): the
    // database refuses that later write, so the save fails after the debt row was written.
    void adossagAtvetelTiltasa()
    {
        // The trigger fires only on an update that leaves Onresz as it was. Changing 20000 to
        // 30000 therefore goes through, and the following update, which only sets the grant id, is
        // refused. That places the failure after the debt row was written. IS in SQLite and IS NOT
        // DISTINCT FROM in PostgreSQL both treat two NULLs as equal.
        if (d().kind() == Dialect::Kind::SQLite) {
            exec(QStringLiteral("CREATE TRIGGER tfm_adossag BEFORE UPDATE ON EllFelvetelAdosRendPlus"
                                " WHEN NEW.Onresz IS OLD.Onresz BEGIN SELECT RAISE(ABORT, 'zárolva'); END"));
        } else {
            // The function may be replaced because lifting the ban below drops only the trigger
            // and leaves the function in the database.
            exec(QStringLiteral("CREATE OR REPLACE FUNCTION tfm_adossag() RETURNS trigger AS"
                                " $$ BEGIN RAISE EXCEPTION 'zárolva'; END $$ LANGUAGE plpgsql"));
            exec(QStringLiteral("CREATE TRIGGER tfm_adossag BEFORE UPDATE ON EllFelvetelAdosRendPlus FOR EACH ROW"
                                " WHEN (NEW.Onresz IS NOT DISTINCT FROM OLD.Onresz) EXECUTE FUNCTION tfm_adossag()"));
        }
    }
    void adossagAtvetelEngedese()
    {
        // PostgreSQL wants the table named when a trigger is dropped, SQLite does not accept it.
        exec(QStringLiteral("DROP TRIGGER tfm_adossag")
             + (d().kind() == Dialect::Kind::SQLite ? QString() : QStringLiteral(" ON EllFelvetelAdosRendPlus")));
    }
    // "Mentés" answering the save's questions: no deductions, yes to the rest; the texts shown.
    static QStringList ment(TfrmTamFelvSz &w)
    {
        QStringList szovegek;
        // Answers the same way as the helper above and likewise restores the earlier handler
        // before the captured list goes out of scope.
        const MessageBoxHandler elozo = setMessageBoxHandler([&](const MessageBoxRequest &r) {
            szovegek << r.text;
            return r.text.startsWith(QStringLiteral("Nem adott meg levonásokat")) ? IDNO : IDYES;
        });
        trigger(&w, w.aPostDS);
        setMessageBoxHandler(elozo);
        return szovegek;
    }
};

TEST_P(TamFelvMentesWindowTest, SaveCases)
{
    const QVariant nincs(QMetaType::fromType<int>());
    // One row describes a whole save: how the grant is set up, what is typed, how the boxes are
    // answered, which box comes first and whether the grant is stored. The steps are functions, so
    // building the table touches neither the database nor a window; they run in turn inside the
    // loop.
    struct Eset {
        const char *nev;
        std::function<int()> elokeszit;              // the grant, prepared in the database
        std::function<void(TfrmTamFelvSz &)> gepel; // what is typed in the edit
        QList<int> valaszok;
        QString uzenet; // the first box (empty: none)
        bool mentve;
        // Extra checks with the grant's id and the open window. They run before an unfinished edit
        // is cancelled, so they can still look at what the refused save left on the screen.
        std::function<void(int, TfrmTamFelvSz &)> utana;
    };
    // A year term of 0 is stored as NULL, which lets one helper build both a title of years and
    // days and a title of days alone.
    const auto futamidos = [&](int ev, int napok) {
        const int j = addTitle(2223, QStringLiteral("Futamidős"), QStringLiteral("R"));
        exec(QStringLiteral("UPDATE EllJogcim SET Futamido_ev = ?, Futamido_nap = ? WHERE JogcimID = ?"),
             {ev ? QVariant(ev) : nincs, napok, j});
        return j;
    };
    const QList<Eset> esetek{
        {"no payment address type",
         [&] {
             exec(QStringLiteral("UPDATE SzeUgyfel SET UtalasiCimTipus = NULL WHERE UgyfelID = ?"), {m_ugyfel});
             return felvetel({.eloiras = true});
         },
         {}, {IDNO}, QStringLiteral("Nincs kitöltve az ügyfél utalási címe, folytatja így is a mentést?"), false, {}},
        {"a payment address type the client has no address of",
         [&] {
             exec(QStringLiteral("UPDATE SzeUgyfel SET UtalasiCimTipus = 1 WHERE UgyfelID = ?"), {m_ugyfel});
             return felvetel({.eloiras = true});
         },
         {}, {IDNO},
         QStringLiteral("Az ügyféltörzsben megadott utalási cím típusa (Lakóhely) nem található a felvett címek "
                        "között,\r folytatja így is a mentést?"),
         false, {}},
        {"receipt date before issue date", [&] { return felvetel({.eloiras = true}); },
         [](TfrmTamFelvSz &w) {
             // The receipt is one day before the issue, 9 against 10 February. This is a refusal
             // and not a question, so the row has no answers to script.
             beir(w, "Kiadmanyozasdatuma", nap(QDate(2026, 2, 10)));
             beir(w, "VisszaerkezesDatum", nap(QDate(2026, 2, 9)));
         },
         {}, QStringLiteral("A visszaérkezés időpontja nem lehet kisebb mint a kiadmányozás dátuma."), false, {}},
        {"final date without issue date", [&] { return felvetel({.eloiras = true}); },
         [](TfrmTamFelvSz &w) { beir(w, "HatJogero", nap(QDate(2026, 2, 10))); }, {},
         QStringLiteral("A kiadmányozás dátum megadása kötelező ha a jogerő ki van töltve."), false, {}},
        {"no deduction, Yes stops",
         [&] {
             // The deductions question is asked only for a title that has this mark set. Its
             // meaning is the reverse of the other questions: Yes goes back to enter deductions
             // and stops the save, No stores the grant. The next row has the same setup and
             // differs only in the answer.
             exec(QStringLiteral("UPDATE EllJogcim SET Ellkeres = 1 WHERE JogcimID = ?"), {m_rendszeres});
             return felvetel({.eloiras = true});
         },
         {}, {IDYES}, LevonasKerdes(), false, {}},
        {"no deduction, No saves",
         [&] {
             exec(QStringLiteral("UPDATE EllJogcim SET Ellkeres = 1 WHERE JogcimID = ?"), {m_rendszeres});
             return felvetel({.eloiras = true});
         },
         {}, {IDNO}, LevonasKerdes(), true, {}},
        {"a one-off title is saved terminated with end = start",
         // A one-off title hides the end-of-payment picker: the grant is stored without an end.
         [&] { return felvetel({.jogcim = m_egyszeri, .kezdete = QDate(2026, 1, 10), .eloiras = true}); }, {}, {},
         QString(), true,
         [this](int f, TfrmTamFelvSz &) {
             // The title allows a single payment, so the save itself closes the grant: the end
             // becomes the start, 10 January 2026, and the grant is marked as terminated.
             EXPECT_EQ(datum(f, "MegszunesDatuma"), QDate(2026, 1, 10));
             EXPECT_EQ(col(f, "Megszunt").toInt(), 1);
         }},
        {"a regular grant without terminating number is not terminated", [&] { return felvetel({.eloiras = true}); },
         [](TfrmTamFelvSz &w) {
             // Terminated by its button, the terminating number emptied.
             ASSERT_TRUE(choosePageOf(w.btnMegszuntetes));
             // A click on a disabled button does nothing and raises no error, so the state is
             // checked first to keep the case from passing without a termination.
             ASSERT_TRUE(w.btnMegszuntetes->isEnabled());
             QTest::mouseClick(w.btnMegszuntetes, Qt::LeftButton);
             ASSERT_TRUE(w.quMaster->fieldByName(QStringLiteral("Megszunt"))->asBoolean());
             // The button has just set the termination mark, as checked above. Emptying the number
             // afterwards makes the save take the mark back, and so the database is expected to
             // hold 0.
             beir(w, "MegszUgyiratszam", QVariant());
         },
         {}, QString(), true,
         [this](int f, TfrmTamFelvSz &) { EXPECT_EQ(col(f, "Megszunt").toInt(), 0); }},
        {"2 years and 30 days from 2025-01-31",
         [&] { return felvetel({.jogcim = futamidos(2, 30), .kezdete = QDate(2025, 1, 31), .eloiras = true}); }, {}, {},
         QString(), true, [this](int f, TfrmTamFelvSz &) { EXPECT_EQ(datum(f, "MegszunesDatuma"), QDate(2027, 3, 2)); }},
        {"45 days", [&] { return felvetel({.jogcim = futamidos(0, 45), .kezdete = QDate(2026, 1, 10), .eloiras = true}); },
         {}, {}, QString(), true,
         [this](int f, TfrmTamFelvSz &) { EXPECT_EQ(datum(f, "MegszunesDatuma"), QDate(2026, 2, 24)); }},
        {"a second grant for application 620",
         [&] {
             const int k = addKerelem(2223, m_rendszeres, QDate(2026, 1, 5));
             // The application gets a fixed id because the typing step further down captures
             // nothing and has to name it by a known number.
             exec(QStringLiteral("UPDATE EllKerelem SET KerelemID = 620 WHERE KerelemID = ?"), {k});
             const int elso = felvetel({.eloiras = true});
             exec(QStringLiteral("UPDATE EllFelvetel SET KerelemID = 620 WHERE FelvetelID = ?"), {elso});
             // The second running grant is not asked about: the application stops the save first.
             const int f = felvetel({.eloiras = true});
             // The grant returned is the second one, which has no application yet. It is given the
             // application of the first only in the window, so the database accepts this setup.
             return f;
         },
         [](TfrmTamFelvSz &w) {
             // The application box is open only on a new grant, and the database holds one grant per
             // application: only a row read so from elsewhere reaches this rule of an edit.
             // no control: an edited grant keeps the application it was read with
             w.quMaster->fieldByName(QStringLiteral("KerelemID"))->setValue(620);
         },
         {}, QStringLiteral("A megadott adat már rögzítve lett!"), false, {}},
        {"no prescription", [&] { return felvetel({.eloiras = false}); }, {}, {},
         QStringLiteral("A támogatáshoz nincs előírás rögzítve!"), false,
         [](int, TfrmTamFelvSz &w) { EXPECT_EQ(w.pageMaster->currentWidget(), w.tsEloiras); }},
        {"a cared-for person who already has a carer",
         [&] {
             // Two grants of different carers hold the same person. The one opened is the second,
             // so the lookup finds the other carer's grant even though it leaves out the one being
             // saved.
             const int apolasi = addTitle(2104, QStringLiteral("Ápolási"), QStringLiteral("R"));
             const int apolt = ugyfel(QStringLiteral("Ápolt Ilona"));
             const int masik = felvetel({.jogcim = apolasi, .forma = 2104, .ugyfel = ugyfel(QStringLiteral("Más Ápoló"))});
             exec(QStringLiteral("UPDATE EllFelvetel SET Apolt_ID = ? WHERE FelvetelID = ?"), {apolt, masik});
             const int f = felvetel({.jogcim = apolasi, .forma = 2104, .eloiras = true});
             exec(QStringLiteral("UPDATE EllFelvetel SET Apolt_ID = ? WHERE FelvetelID = ?"), {apolt, f});
             return f;
         },
         {}, {IDNO}, QStringLiteral("Ennek az ápoltnak már van egy ápolója! Biztosan rögzíti az adatokat?"), false,
         {}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // The cases share one database and one client, so each starts by ending the grants still
        // running from earlier ones. Otherwise a question about a second running grant could come
        // up as the first box and spoil the expected text.
        exec(QStringLiteral("UPDATE EllFelvetel SET Megszunt = 1, MegszunesDatuma = ? WHERE Megszunt = 0"),
             {when(QDate(2020, 1, 1))});
        // Puts back the payment address type that raises no question, and then clears the
        // deductions mark on the titles, as earlier cases change both. This must precede the
        // case's own setup, which may set them again.
        exec(QStringLiteral("UPDATE SzeUgyfel SET UtalasiCimTipus = 4 WHERE UgyfelID = ?"), {m_ugyfel});
        exec(QStringLiteral("UPDATE EllJogcim SET Ellkeres = 0"));
        const int f = e.elokeszit();
        // The remark is the probe for the outcome: the database holds one text and the window gets
        // another, so reading the column afterwards tells whether the save was written.
        exec(QStringLiteral("UPDATE EllFelvetel SET Megjegyzes = 'régi' WHERE FelvetelID = ?"), {f});
        auto w = szerkeszt(f);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
        beir(*w, "Megjegyzes", QStringLiteral("új"));
        if (e.gepel)
            e.gepel(*w);
        // The answers are handed out to the boxes of this save. An empty list fits both a save
        // without boxes and one that ends in a plain message.
        ScriptedMessageBoxes boxes(e.valaszok);
        trigger(w.get(), w->aPostDS);
        const QStringList shown = admintest::shownTexts(boxes);
        if (e.uzenet.isEmpty())
            EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
        else
            EXPECT_EQ(shown.value(0), e.uzenet) << shown.join(QLatin1Char('|')).toStdString();
        // A refused save must leave the window in its edit with the typed remark still in place,
        // so that the clerk can correct and save again.
        EXPECT_EQ(w->quMaster->state(), e.mentve ? DatasetState::Browse : DatasetState::Edit);
        EXPECT_EQ(col(f, "Megjegyzes").toString(), e.mentve ? QStringLiteral("új") : QStringLiteral("régi"));
        if (!e.mentve) {
            EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Megjegyzes"))->value().toString(), QStringLiteral("új"));
        }
        if (e.utana)
            e.utana(f, *w);
        // A refused edit is still open at this point and is dropped before the window goes out of
        // scope and the next case begins.
        if (w->quMaster->state() != DatasetState::Browse)
            trigger(w.get(), w->aCancelDS);
    }
}

TEST_P(TamFelvMentesWindowTest, TheRulesRunInTheirOrderAndTheTwelveMonthsPointWaits)
{
    const int f = felvetel({.eloiras = true});
    auto w = szerkeszt(f);
    // The hook notes that it was called. It is not expected to run for an edit, so its return
    // value does not matter for the result here.
    bool kerdezve = false;
    w->mentesLepesek->TizenketHaviFelajanlas = [&] {
        kerdezve = true;
        return false;
    };
    ScriptedMessageBoxes boxes;
    trigger(w.get(), w->aPostDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << admintest::shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    // The full run is the rules 1 to 30 in order. The same list is cut short further down to
    // describe the stopped run.
    QList<int> mind;
    for (int i = 1; i <= 30; ++i)
        mind << i;
    EXPECT_EQ(w->mentesLepesek->MentesSzabalyok(), mind);
    // An edit is never offered the twelve months.
    EXPECT_FALSE(kerdezve);
    // A stop at the prescription leaves the later rules unrun.
    trigger(w.get(), w->aCancelDS);
    // The first window is closed and its grant ended before the second is created for the same
    // client, so the second save does not meet another running grant on its way to the
    // prescription rule.
    w.reset();
    exec(QStringLiteral("UPDATE EllFelvetel SET Megszunt = 1, MegszunesDatuma = ? WHERE FelvetelID = ?"),
         {when(QDate(2025, 12, 31)), f});
    auto masik = szerkeszt(felvetel({.eloiras = false}));
    ScriptedMessageBoxes masodik;
    trigger(masik.get(), masik->aPostDS);
    // The rule on the prescription is number 22. The list holds 1 to 22, since the rule that
    // refuses is counted among those that ran, and 23 to 30 are absent.
    EXPECT_EQ(masik->mentesLepesek->MentesSzabalyok(), mind.mid(0, 22));
    trigger(masik.get(), masik->aCancelDS);
}

// The payment items' store fails: nothing of the save stays, the window keeps what was typed,
// and the save goes through once the fault is gone.
TEST_P(TamFelvMentesWindowTest, AFailureInThePaymentItemsStoreUndoesTheWholeSave)
{
    // This kind is chosen because its calculator rows are among those the save hands to the grant,
    // so one save reaches the income, the parameters, the prescription, the payment items, the
    // add-on values and the identifier.
    const int rszs = addTitle(2221, QStringLiteral("RSZS"), QStringLiteral("R"));
    const int f = felvetel({.jogcim = rszs, .forma = 2221, .eloiras = true});
    exec(QStringLiteral("UPDATE EllFelvetel SET Megjegyzes = 'régi' WHERE FelvetelID = ?"), {f});
    QSqlDatabase c = conn();
    HaztartasService::NewEgyedulalloToHaztartas(c, m_ugyfel, m_admin);
    // The database refuses the insert of a payment item, so the fault comes from the store itself
    // and goes through the same error handling as a real one. The two branches differ because
    // PostgreSQL needs a function behind the trigger.
    if (d().kind() == Dialect::Kind::SQLite) {
        exec(QStringLiteral("CREATE TRIGGER tfm_hiba BEFORE INSERT ON PugyPenzugy BEGIN SELECT RAISE(ABORT, 'hiba'); END"));
    } else {
        exec(QStringLiteral("CREATE FUNCTION tfm_hiba() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'hiba'; END $$"
                            " LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER tfm_hiba BEFORE INSERT ON PugyPenzugy FOR EACH ROW EXECUTE FUNCTION tfm_hiba()"));
    }
    // An add-on field of the kind.
    exec(QStringLiteral("INSERT INTO EllAddTorzs (TorzsNev, Control) VALUES ('Megjegyzés', 1)"));
    // The highest id is that of the add-on row inserted just before, which ties the field to this
    // kind without reading the id back.
    exec(QStringLiteral("INSERT INTO EllAddonsMov (EllFormaID, AddTorzsID, Deleted) SELECT 2221, MAX(AddTorzsID), 0"
                        " FROM EllAddTorzs"));
    auto w = szerkeszt(f);
    // The decision income under the window's token, a calculator's parameter row under the
    // instance's, a new payment item, a prescription, an add-on value, a register identifier and
    // a changed remark.
    whenModalShown<Tfrm_Egyuttlakok>([](Tfrm_Egyuttlakok &dlg) { dlg.accept(); });
    // The reaction to the dialog is set up before the click, because a modal dialog does not
    // return until it is closed.
    w->btnFelvEgyFoJov->click();
    ASSERT_TRUE(w->FelvJovMasolva());
    // The number of rows is remembered instead of assumed: after the failure the same number must
    // still wait under the token, and after the success the same number must belong to the grant.
    // Requiring more than zero keeps those checks from passing on an empty table.
    const int jovSorok = count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ?"), {w->JovHandle()});
    ASSERT_GT(jovSorok, 0);
    // The parameter row is written directly, as a calculator would leave it. Its token is that of
    // the program instance, while the income rows use the token of this window.
    exec(QStringLiteral("INSERT INTO EllRSzSParameter (Handle, Datum) VALUES (?, ?)"),
         {currentInstanceHandle(), when(QDate(2026, 3, 1))});
    // The column name is quoted because DEFAULT is a reserved word in SQL.
    const QVariant penznem = value(QStringLiteral("SELECT MIN(PenznemID) FROM Penznem WHERE \"Default\" = 1"));
    w->frPenzugy->InsertRow(QDate(2026, 4, 5), Currency::fromInt(12000), penznem.toInt(), 0, Currency());
    ASSERT_TRUE(chooseTab(w->pageMaster, w->tsEloiras));
    eloirasAblakba(*w);
    ASSERT_TRUE(chooseTab(w->pageMaster, w->tsKiegAdatok));
    auto *addon = w->frAddons->findChild<QLineEdit *>(QStringLiteral("Edit1"));
    ASSERT_NE(addon, nullptr);
    retype(addon, QStringLiteral("kiegészítő"));
    auto *ellatas = w->findChild<QLineEdit *>(QStringLiteral("eEllatasAzon"));
    ASSERT_NE(ellatas, nullptr);
    ASSERT_TRUE(choosePageOf(ellatas));
    retype(ellatas, QStringLiteral("E-9"));
    beir(*w, "Megjegyzes", QStringLiteral("beírt"));
    // Adds up the rows of two tables that carry the grant's id, so a single zero proves that
    // neither kind was handed over.
    const auto adoptalt = [&] {
        return count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE FelvetelID = ?"), {f})
            + count(QStringLiteral("SELECT COUNT(*) FROM EllRSzSParameter WHERE EllFelvetelID = ?"), {f});
    };
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        EXPECT_FALSE(boxes.shown().isEmpty());
    }
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Megjegyzes"))->value().toString(), QStringLiteral("beírt"));
    EXPECT_EQ(col(f, "Megjegyzes").toString(), QStringLiteral("régi"));
    EXPECT_EQ(adoptalt(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ?"), {f}), 0);
    // The rows must be back under the window's token and not merely gone from the grant, since the
    // next save finds them by that token.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ?"), {w->JovHandle()}), jovSorok);
    // The grant was created with one prescription. The second exists only in the window, where the
    // page shows 2 records while the table still has 1.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllEloiras WHERE FelvetelID = ?"), {f}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllAddons WHERE FelvetelID = ?"), {f}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PTell WHERE FelvetelID = ?"), {f}), 0);
    // The pages keep what was typed.
    EXPECT_EQ(w->frEloiras->tbFrTable->recordCount(), 2);
    EXPECT_EQ(w->frPenzugy->tbFrTable->recordCount(), 1);
    EXPECT_EQ(addon->text(), QStringLiteral("kiegészítő"));
    EXPECT_EQ(w->eEllatasAzon->text(), QStringLiteral("E-9"));

    // Only the fault is removed. Nothing is typed again, so the second save has to succeed from
    // what the window kept.
    exec(QStringLiteral("DROP TRIGGER tfm_hiba") + (d().kind() == Dialect::Kind::SQLite ? QString() : QStringLiteral(" ON PugyPenzugy")));
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << admintest::shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(col(f, "Megjegyzes").toString(), QStringLiteral("beírt"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ?"), {f}), 1);
    // The income rows move from the token to the grant in full: the count under the grant equals
    // the one remembered before the first save, and the token is left with none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE FelvetelID = ? AND JoinType = 1"), {f}),
              jovSorok);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllRSzSParameter WHERE EllFelvetelID = ?"), {f}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ?"), {w->JovHandle()}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllEloiras WHERE FelvetelID = ?"), {f}), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT Field1 FROM EllAddons WHERE FelvetelID = ?"), {f}).toString(),
              QStringLiteral("kiegészítő"));
    EXPECT_EQ(value(QStringLiteral("SELECT EllatasAzon FROM PTell WHERE FelvetelID = ?"), {f}).toString(),
              QStringLiteral("E-9"));
}

// The same for a new grant: the failed save returns to the insert with the typed grant, its
// prescription (with the consumption-unit calculation accepted on it) and its payment item; no
// row of the grant stays; the second save stores them all.
TEST_P(TamFelvMentesWindowTest, AFailedSaveOfANewGrantKeepsWhatWasTypedForTheNextSave)
{
    // The kind's income is per consumption unit, through the prescriptions' calculator.
    exec(QStringLiteral("UPDATE EllForma SET JovSzamolas = 1, SzamolasTip = 0 WHERE EllFormaID = 2223"));
    // The older grant gives the window a row to stand on before the insert, and its id later
    // separates its rows from those of the new grant.
    const int regi = felvetel({});
    const int kie = ugyfel(QStringLiteral("Új Kérelmező"));
    const int tag = ugyfel(QStringLiteral("Háztartás Tag"));
    if (d().kind() == Dialect::Kind::SQLite) {
        exec(QStringLiteral("CREATE TRIGGER tfm_hiba BEFORE INSERT ON PugyPenzugy BEGIN SELECT RAISE(ABORT, 'hiba'); END"));
    } else {
        exec(QStringLiteral("CREATE FUNCTION tfm_hiba() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'hiba'; END $$"
                            " LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER tfm_hiba BEFORE INSERT ON PugyPenzugy FOR EACH ROW EXECUTE FUNCTION tfm_hiba()"));
    }
    auto w = open<TfrmTamFelvSz>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), regi));
    const qint64 snapshot = w->property("ttnev").toString().toLongLong();
    ASSERT_GT(snapshot, 0);
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    beir(*w, "UgyfelID", kie);
    beir(*w, "EllFormaID", 2223);
    beir(*w, "JogcimID", m_rendszeres);
    beir(*w, "FelvUgyiratszam", QStringLiteral("H-9"));
    beir(*w, "UgyintezoID", m_dolgozo);
    beir(*w, "UtalasTipusID", m_postai);
    beir(*w, "Megjegyzes", QStringLiteral("beírt"));
    for (const char *n : {"FelvetelDatuma", "FolyositasDatum"})
        beir(*w, n, nap(QDate(2026, 3, 1)));
    // The calculator records its calculation and the month's members, as the dialog does.
    struct SzamoloVissza {
        // The calculator hook is static and would outlive the test with references to its locals.
        // The destructor clears it on each way out, including an early return from a fatal
        // assertion. It is declared after the window and the snapshot number, so it runs before
        // they are destroyed.
        ~SzamoloVissza() { TframeEloiras::Szamolo = nullptr; }
    } szamoloVissza;
    // Stands in for the dialog by leaving the rows it would leave and returning an accepted
    // result. The figures agree with each other: two members with 60000 each make 120000, and
    // divided by 1.5 units that is 80000, the amount returned.
    TframeEloiras::Szamolo = [&](TframeEloiras *, const TframeEloiras::SzamoloKeres &k) {
        exec(QStringLiteral("INSERT INTO EllLftParameter (Handle, OsszJov, FogyasztasiEgyseg) VALUES (?, ?, 1.5)"),
             {currentInstanceHandle(), d().currencyToSql(Currency::fromInt(120000))});
        for (const int t : {kie, tag})
            exec(QStringLiteral("INSERT INTO EllLftTtlak (TempTable, EloirasDatum, TagID, ugyfelnev, jovedelem, kell)"
                                " VALUES (?, ?, ?, 'Tag', ?, 1)"),
                 {snapshot, eloirasHonap(k.datum), t, d().currencyToSql(Currency::fromInt(60000))});
        TframeEloiras::SzamoloValasz v;
        v.eredmeny = IDOK;
        v.osszeg = Currency::fromInt(80000);
        return v;
    };
    ASSERT_TRUE(chooseTab(w->pageMaster, w->tsEloiras));
    TframeEloiras *fr = w->frEloiras;
    fr->FrDSInsert->trigger();
    ASSERT_EQ(fr->tbFrTable->state(), DatasetState::Insert);
    EXPECT_TRUE(enterField(fr->tbFrTable, QStringLiteral("PenzOsszeg"), 30000)) << QStringLiteral("PenzOsszeg").toStdString();
    {
        ScriptedMessageBoxes boxes;
        // The calculation is made while the prescription is still being inserted, and posting
        // follows. Afterwards the frame reports March 2026 as an accepted month, which is what the
        // save later uses to pick the member rows.
        fr->Szamolas();
        fr->FrDSPost->trigger();
    }
    ASSERT_EQ(fr->tbFrTable->state(), DatasetState::Browse);
    EXPECT_EQ(fr->FogyEgysegHonapok(), QList<int>{202603});
    const QVariant penznem = value(QStringLiteral("SELECT MIN(PenznemID) FROM Penznem WHERE \"Default\" = 1"));
    w->frPenzugy->InsertRow(QDate(2026, 4, 5), Currency::fromInt(12000), penznem.toInt(), 0, Currency());
    // The prescription's month brought its own item beside the typed one.
    const int tetelek = w->frPenzugy->tbFrTable->recordCount();
    ASSERT_GE(tetelek, 1);
    // Counts by client, because the new grant has no id known to the test until it is stored.
    const auto grantSorok = [&] {
        return count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel WHERE UgyfelID = ?"), {kie});
    };
    const QStringList elso = mentes(*w);
    EXPECT_FALSE(elso.isEmpty());
    // The state must be insert again and not edit: the row is no longer in the database, so a
    // second save has to add it anew.
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert) << elso.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(grantSorok(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllEloiras WHERE FelvetelID <> ?"), {regi}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllLftUgyfelParam")), 0);
    // The calculation row must be free again under the instance's token. If it had kept the id of
    // the grant that was undone, the next save would not find it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE Handle = ? AND FelvetelID IS NULL"),
                    {currentInstanceHandle()}),
              1);
    // The window holds what was typed: the grant, its prescription and its payment item.
    const auto mezo = [&](const char *n) { return w->quMaster->fieldByName(QString::fromLatin1(n))->value(); };
    EXPECT_EQ(mezo("UgyfelID").toInt(), kie);
    EXPECT_EQ(mezo("FelvUgyiratszam").toString(), QStringLiteral("H-9"));
    EXPECT_EQ(mezo("Megjegyzes").toString(), QStringLiteral("beírt"));
    EXPECT_EQ(fr->tbFrTable->recordCount(), 1);
    EXPECT_EQ(w->frPenzugy->tbFrTable->recordCount(), tetelek);
    // The accepted months have to outlive the failure too. With an empty list the second save
    // would store the grant but take over neither the calculation nor its members.
    EXPECT_EQ(fr->FogyEgysegHonapok(), QList<int>{202603});

    exec(QStringLiteral("DROP TRIGGER tfm_hiba") + (d().kind() == Dialect::Kind::SQLite ? QString() : QStringLiteral(" ON PugyPenzugy")));
    const QStringList masodik = mentes(*w);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << masodik.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(grantSorok(), 1);
    const int uj = value(QStringLiteral("SELECT FelvetelID FROM EllFelvetel WHERE UgyfelID = ?"), {kie}).toInt();
    EXPECT_EQ(col(uj, "Megjegyzes").toString(), QStringLiteral("beírt"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllEloiras WHERE FelvetelID = ?"), {uj}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ?"), {uj}), tetelek);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE FelvetelID = ? AND Handle IS NULL"),
                    {uj}),
              1);
    // One row for the applicant and one for the other household member, both taken from the
    // snapshot for March.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllLftUgyfelParam WHERE FelvetelID = ? AND EloirasDatum = 202603"),
                    {uj}),
              2);
}

// A new grant whose income is per capita takes its application's income rows when it is saved:
// the save knows the grant is new although the row has left the insert state by then.
TEST_P(TamFelvMentesWindowTest, ANewPerCapitaGrantTakesItsApplicationsIncomeRows)
{
    exec(QStringLiteral("UPDATE EllForma SET JovSzamolas = 0 WHERE EllFormaID = 2223"));
    exec(QStringLiteral("UPDATE SzeUgyfel SET UtalasiCimTipus = 4 WHERE UgyfelID = ?"), {m_ugyfel});
    const int kerelem = addKerelem(2223, m_rendszeres, QDate(2026, 1, 5));
    exec(QStringLiteral("UPDATE EllKerelem SET Allapot = 'E', AllapotDatum = ?, EgyfoJov = ? WHERE KerelemID = ?"),
         {when(QDate(2026, 2, 20)), d().currencyToSql(Currency::fromInt(50000)), kerelem});
    // Two rows of type 3, the form in which an application holds its income. The grant is expected
    // to end up with the same number as type 1.
    for (int i = 0; i < 2; ++i)
        exec(QStringLiteral("INSERT INTO SzeUgyfelJov (KerelemID, UgyfelID, JoinType, Income, Kell)"
                            " VALUES (?, ?, 3, ?, 1)"),
             {kerelem, m_ugyfel, d().currencyToSql(Currency::fromInt(50000))});
    auto w = open<TfrmTamFelvSz>();
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    // The application brings the client, the kind, the title and the file number.
    beir(*w, "KerelemID", kerelem);
    beir(*w, "UgyintezoID", m_dolgozo);
    beir(*w, "UtalasTipusID", m_postai);
    beir(*w, "FelvEgyFoJov", 50000);
    for (const char *n : {"FelvetelDatuma", "FolyositasDatum"})
        beir(*w, n, nap(QDate(2026, 3, 1)));
    ASSERT_TRUE(chooseTab(w->pageMaster, w->tsEloiras));
    eloirasAblakba(*w);
    const QStringList szovegek = mentes(*w);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << szovegek.join(QLatin1Char('|')).toStdString();
    // The grant is looked up by its application, which also shows that the link itself was stored.
    const int uj = value(QStringLiteral("SELECT FelvetelID FROM EllFelvetel WHERE KerelemID = ?"), {kerelem}).toInt();
    ASSERT_GT(uj, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE FelvetelID = ? AND JoinType = 1"), {uj}), 2);
}

// An edit of a debt-settlement grant whose save fails after the debt row was written: nothing
// stays written, the debt page keeps what was typed, and the next save writes it.
TEST_P(TamFelvMentesWindowTest, AFailedSaveAfterTheDebtRowKeepsTheDebtPagesChange)
{
    const int cim = addTitle(5033, QStringLiteral("Adósságcsökkentés"), QStringLiteral("E"));
    const int kerelem = addKerelem(5033, cim, QDate(2025, 1, 1));
    const int f = felvetel({.jogcim = cim, .forma = 5033});
    exec(QStringLiteral("UPDATE EllFelvetel SET KerelemID = ?, Megjegyzes = 'régi' WHERE FelvetelID = ?"), {kerelem, f});
    // The debt row already exists with the grant's id and an own share of 20000, so the save has
    // to change this row and not add one.
    exec(QStringLiteral("INSERT INTO EllFelvetelAdosRendPlus (KerelemID, FelvetelID, Adossag, Onresz) VALUES (?, ?, ?, ?)"),
         {kerelem, f, d().currencyToSql(Currency::fromInt(150000)), d().currencyToSql(Currency::fromInt(20000))});
    const auto onresz = [&] {
        return d().currencyFromSql(
            value(QStringLiteral("SELECT Onresz FROM EllFelvetelAdosRendPlus WHERE KerelemID = ?"), {kerelem}));
    };
    // The ban is placed after the setup and before the window opens, so it can only meet the
    // updates of the save.
    adossagAtvetelTiltasa();
    auto w = szerkeszt(f, &TfrmTamFelvSz::tsAdossag);
    ASSERT_TRUE(w->pageMaster->currentWidget() == w->tsAdossag);
    Dataset *adossag = w->frAdossag->cdsAdossag;
    ASSERT_TRUE(adossag->isEditing());
    // The new share differs from the stored 20000, which is what lets the first update pass the
    // trigger. The following update keeps 30000 as it is and is refused.
    ASSERT_TRUE(enterField(adossag, QStringLiteral("Onresz"), 30000));
    beir(*w, "Megjegyzes", QStringLiteral("beírt"));
    const QStringList elso = ment(*w);
    EXPECT_FALSE(elso.isEmpty());
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit) << elso.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(col(f, "Megjegyzes").toString(), QStringLiteral("régi"));
    // The share had already been changed inside the transaction, so reading 20000 here proves that
    // the write was rolled back.
    EXPECT_EQ(onresz(), Currency::fromInt(20000));
    // The window and its debt page show what was typed.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Megjegyzes"))->value().toString(), QStringLiteral("beírt"));
    // The page must still hold 30000 as a pending change. If it had taken its first write as
    // final, the next save would have nothing to write and the database would stay at 20000.
    EXPECT_EQ(adossag->fieldByName(QStringLiteral("Onresz"))->asCurrency(), Currency::fromInt(30000));
    EXPECT_EQ(adossag->fieldByName(QStringLiteral("Adossag"))->asCurrency(), Currency::fromInt(150000));

    adossagAtvetelEngedese();
    const QStringList masodik = ment(*w);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << masodik.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(col(f, "Megjegyzes").toString(), QStringLiteral("beírt"));
    EXPECT_EQ(onresz(), Currency::fromInt(30000));
    // Still one row for the application: the repeated save updated the debt row and did not insert
    // another.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetelAdosRendPlus WHERE KerelemID = ?"), {kerelem}), 1);
}

// A new debt-settlement grant: its debt page follows the kind as it is chosen, takes the debt
// typed into it, and the save writes the debt row of the new grant.
TEST_P(TamFelvMentesWindowTest, ANewDebtSettlementGrantSavesTheDebtTypedOnItsPage)
{
    const int cim = addTitle(5033, QStringLiteral("Adósságcsökkentés"), QStringLiteral("E"));
    const int hitelezo = addJogiSzemely(QStringLiteral("Távhő Kft."));
    const int regi = felvetel({});
    auto w = open<TfrmTamFelvSz>();
    ASSERT_TRUE(valaszt(*w, regi));
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    // No kind has been chosen yet, so the debt page is hidden at first although the insert was
    // started from another grant.
    EXPECT_FALSE(lapLathato(*w, w->tsAdossag));
    // Going to the kind, away from it and back shows that the page reacts to each change and not
    // just to the first. The round ends on the debt kind, which the rest of the test needs.
    for (const auto &[forma, lathato] : {std::pair{5033, true}, {2223, false}, {5033, true}}) {
        beir(*w, "EllFormaID", forma);
        EXPECT_EQ(lapLathato(*w, w->tsAdossag), lathato) << forma;
    }
    beir(*w, "JogcimID", cim);
    beir(*w, "UgyfelID", m_ugyfel);
    beir(*w, "FelvUgyiratszam", QStringLiteral("H-7"));
    beir(*w, "FelvEgyFoJov", 50000);
    eloirasBeiras(*w, 30000);
    beir(*w, "UgyintezoID", m_dolgozo);
    beir(*w, "UtalasTipusID", m_postai);
    Dataset *adossag = w->frAdossag->cdsAdossag;
    ASSERT_TRUE(enterField(adossag, QStringLiteral("Adossag"), 150000));
    ASSERT_TRUE(enterField(adossag, QStringLiteral("Onresz"), 20000));
    ASSERT_TRUE(enterField(adossag, QStringLiteral("JogiSzemelyID"), hitelezo));
    const QStringList szovegek = ment(*w);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << szovegek.join(QLatin1Char('|')).toStdString();
    const int uj = value(QStringLiteral("SELECT FelvetelID FROM EllFelvetel WHERE FelvUgyiratszam = 'H-7'")).toInt();
    // The id must be higher than that of the older grant, which rules out a value of 0 from an
    // empty query and the grant shown before the insert.
    ASSERT_GT(uj, regi);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetelAdosRendPlus")), 1);
    const auto oszlop = [&](const char *nev) {
        return value(QStringLiteral("SELECT %1 FROM EllFelvetelAdosRendPlus WHERE FelvetelID = ?").arg(QLatin1String(nev)),
                     {uj});
    };
    EXPECT_EQ(d().currencyFromSql(oszlop("Adossag")), Currency::fromInt(150000));
    EXPECT_EQ(d().currencyFromSql(oszlop("Onresz")), Currency::fromInt(20000));
    EXPECT_EQ(oszlop("JogiSzemelyID").toInt(), hitelezo);
    // The grant was entered without an application, so its debt row is tied to it by the grant id
    // alone.
    EXPECT_TRUE(oszlop("KerelemID").isNull());
}

// A new debt-settlement grant entered while the debt page showed another grant's debt: the new
// grant's page starts empty, and a save with nothing typed there writes no debt row for it.
TEST_P(TamFelvMentesWindowTest, ANewDebtSettlementGrantDoesNotTakeTheShownGrantsDebt)
{
    const int cim = addTitle(5033, QStringLiteral("Adósságcsökkentés"), QStringLiteral("E"));
    const int regi = felvetel({.jogcim = cim, .forma = 5033});
    exec(QStringLiteral("INSERT INTO EllFelvetelAdosRendPlus (FelvetelID, Adossag, Onresz) VALUES (?, ?, ?)"),
         {regi, d().currencyToSql(Currency::fromInt(150000)), d().currencyToSql(Currency::fromInt(20000))});
    auto w = open<TfrmTamFelvSz>();
    ASSERT_TRUE(valaszt(*w, regi));
    ASSERT_TRUE(chooseTab(w->pageMaster, w->tsAdossag));
    Dataset *adossag = w->frAdossag->cdsAdossag;
    // Makes sure the old debt is really loaded on the page before the insert. Without this, an
    // empty page later on would prove nothing.
    ASSERT_EQ(adossag->fieldByName(QStringLiteral("Adossag"))->asCurrency(), Currency::fromInt(150000));
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    beir(*w, "EllFormaID", 5033);
    beir(*w, "JogcimID", cim);
    beir(*w, "UgyfelID", m_ugyfel);
    beir(*w, "FelvUgyiratszam", QStringLiteral("H-8"));
    beir(*w, "FelvEgyFoJov", 50000);
    eloirasBeiras(*w, 30000);
    beir(*w, "UgyintezoID", m_dolgozo);
    beir(*w, "UtalasTipusID", m_postai);
    ASSERT_TRUE(chooseTab(w->pageMaster, w->tsAdossag));
    // Both the dataset and the edit box are checked, because the box could go on showing the old
    // amount after the data was cleared.
    EXPECT_TRUE(adossag->fieldByName(QStringLiteral("Adossag"))->isNull());
    EXPECT_TRUE(w->frAdossag->edAdossag->text().isEmpty());
    const QStringList szovegek = ment(*w);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << szovegek.join(QLatin1Char('|')).toStdString();
    const int uj = value(QStringLiteral("SELECT FelvetelID FROM EllFelvetel WHERE FelvUgyiratszam = 'H-8'")).toInt();
    ASSERT_GT(uj, regi);
    // The new grant has no debt row and the old one still has its own, so the row was neither
    // copied nor moved by the save.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetelAdosRendPlus WHERE FelvetelID = ?"), {uj}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetelAdosRendPlus WHERE FelvetelID = ?"), {regi}), 1);
}

// Parameterised tests run only once their suite is instantiated, so a new fixture in this place
// needs a line of its own here.
KALVORA_DB_TEST_SUITE(TamFelvMentesServiceTest);
KALVORA_DB_TEST_SUITE(TamFelvMentesWindowTest);
