// The invoice engine as its callers use it, with stand-in dialogs and reports that record what
// they were asked: the prefix of a missing numbering row, the date check before finishing, the
// copies and print formats, SzlaPrint0FT and the per-call switch, storno and credit invoices,
// the progress windows; and the amount rules.

#include "common/model/base/DataModuleOn.h"
#include "invoicing/model/engine/SzlaDM.h"
#include "invoicing/model/engine/SzlaOsszeg.h"
#include "invoicing/model/engine/SzlaRoutines.h"
#include "platform/core/MessageBox.h"
#include "tests/invoicing/engine/SzlaEngineTestSupport.h"
#include "tests/support/TestModal.h"

#include <optional>

using namespace szlatest;

TEST(SzlaOsszeg, RoundingFormatsAndArticlesFollowTheProgramRules)
{
    struct Kerekites {
        const char *value, *step;
        int mode;
        const char *expected;
    };
    // The negative halves tell the modes apart. -7.5 / 5 = -1.5 steps: mode 1 goes up to -1 (-5),
    // mode 2 goes down to -2 (-10), and mode 3 takes the nearest with a half going away from zero,
    // -2 (-10). Modes 0 and 4 and a step of 0 leave the value as it is, and a value already on a
    // step stays put in both directions.
    const Kerekites kerekitesek[] = {
        {"2347.5", "5", 1, "2350"},
        {"2347.5", "5", 2, "2345"},
        {"2347.5", "5", 3, "2350"},
        {"-12.5", "10", 1, "-10"},
        {"-12.5", "10", 2, "-20"},
        {"-12.5", "10", 3, "-10"},
        {"1234.5", "5", 1, "1235"},
        {"1234.5", "5", 2, "1230"},
        {"1234.5", "5", 3, "1235"},
        {"-7.5", "5", 1, "-5"},
        {"-7.5", "5", 2, "-10"},
        {"-7.5", "5", 3, "-10"},
        {"2347.5", "5", 4, "2347.5"},
        {"2347.5", "5", 0, "2347.5"},
        {"1.2345", "0.0001", 1, "1.2345"},
        {"1.2345", "0.0001", 2, "1.2345"},
        {"-1.2345", "0.0001", 3, "-1.2345"},
        {"2350", "5", 1, "2350"},
        {"-2350", "5", 2, "-2350"},
        {"7", "0", 3, "7"},
    };
    for (const Kerekites &k : kerekitesek)
        EXPECT_EQ(SzlaKerekit(money(k.value), money(k.step), k.mode), money(k.expected))
            << k.value << " step " << k.step << " mode " << k.mode;

    EXPECT_EQ(SzlaOsszegFormat(3), str("#,##0.000"));
    EXPECT_EQ(SzlaOsszegFormat(2), str("#,##0.00"));
    EXPECT_EQ(SzlaOsszegFormat(0), str("#,##0"));
    // 258 is 256 + 2 and gives the same two decimals as 2, so what counts is the value modulo 256.
    EXPECT_EQ(SzlaOsszegFormat(258), str("#,##0.00"));
    // The result has two sections split by a semicolon, positive then negative, and the currency
    // goes into both after a space. With an empty currency that space is dropped too.
    EXPECT_EQ(MakeOsszegFormat(str("#,##0.00"), str("EUR")), str("#,##0.00 EUR;- #,##0.00 EUR"));
    EXPECT_EQ(MakeOsszegFormat(str("#,##0.00"), str("Ft")), str("#,##0.00 Ft;- #,##0.00 Ft"));
    EXPECT_EQ(MakeOsszegFormat(str("#,##0"), QString()), str("#,##0;- #,##0"));

    // The article is "az" before a vowel and "a" before a consonant. Accented capitals and small
    // letters have to count as vowels, and an empty word still yields "a " with its space.
    const std::pair<const char *, const char *> nevelok[] = {
        {"Őszi", "az Őszi"},
        {"Gyűjtő", "a Gyűjtő"},
        {"Ügyfél", "az Ügyfél"},
        {"ügyfél", "az ügyfél"},
        {"Egyéb", "az Egyéb"},
        {"Számla", "a Számla"},
        {"", "a "},
    };
    for (const auto &[word, expected] : nevelok)
        EXPECT_EQ(AddNevelo(str(word)), str(expected));
}

namespace szladmtest {

// Dialogs that answer as set and record what they were asked.
class StandInDialogs : public SzlaDialogs {
public:
    // The engine owns the progress object and may destroy it before the test looks, so the count
    // is kept in the owner. A negative cancelAfter means no cancelling; with 2, cancelled() turns
    // true once two steps are counted.
    struct Progress : SzlaProgress {
        explicit Progress(StandInDialogs &owner)
            : m_owner(owner)
        {
        }
        void step() override { ++m_owner.steps; }
        bool cancelled() const override { return m_owner.cancelAfter >= 0 && m_owner.steps >= m_owner.cancelAfter; }
        StandInDialogs &m_owner;
    };

    bool inputString(const QString &prompt, const QString &caption, QString &text, int maxLength) override
    {
        // Recorded before text is overwritten, so the list holds the preset the engine passed in
        // and not the answer.
        asked << QStringList{caption, prompt, text, QString::number(maxLength)};
        // An empty optional plays the user pressing Cancel: false is returned and text stays
        // untouched. The test sets elotag to make the same question succeed.
        if (!elotag)
            return false;
        text = *elotag;
        return true;
    }
    bool peldanyszam(int, const QString &title, int &c, bool &print) override
    {
        asked << QStringList{title};
        // Unset copies stand for a cancelled dialog, yet c and print are still written, as 0 and
        // false.
        c = copies.value_or(0);
        print = c > 0;
        return copies.has_value();
    }
    bool stornoSzamla(const QString &title, int szallitoID, bool &eredeti, QDate &datum) override
    {
        asked << QStringList{title, QString::number(szallitoID)};
        // Without a date the dialog counts as cancelled, and neither output is written.
        if (!kelte)
            return false;
        eredeti = eredetiDatumok;
        datum = *kelte;
        return true;
    }
    std::unique_ptr<SzlaProgress> progress(const QString &text, int n, bool cancel) override
    {
        asked << QStringList{text, QString::number(n), cancel ? QStringLiteral("cancel") : QStringLiteral("no cancel")};
        return std::make_unique<Progress>(*this);
    }

    std::optional<QString> elotag;
    std::optional<int> copies;
    std::optional<QDate> kelte = QDate(2026, 4, 1);
    bool eredetiDatumok = true;
    int cancelAfter = -1;
    // Adds up over successive progress windows until a test sets it back to 0.
    int steps = 0;
    QList<QStringList> asked;
};

// "type:invoice copies mode switch single" per report call.
class StandInReports {
public:
    StandInReports()
    {
        // setSzlaRiport hands back the handler it replaces, which is kept so the destructor can
        // put it back. The new handlers capture this, so they must not stay registered after the
        // object is gone.
        m_szamla = setSzlaRiport(SzlaRiport::Szamla, [this](const SzlaNyomtatas &n) { record(1, n); });
        m_harom = setSzlaRiport(SzlaRiport::HaromAzEgyben, [this](const SzlaNyomtatas &n) { record(3, n); });
    }
    ~StandInReports()
    {
        setSzlaRiport(SzlaRiport::Szamla, m_szamla);
        setSzlaRiport(SzlaRiport::HaromAzEgyben, m_harom);
    }
    QStringList calls;

private:
    void record(int kind, const SzlaNyomtatas &n)
    {
        // The six fields make one line that a test can compare whole: invoice 7 sent straight to
        // the printer in one copy with mode 1 reads "1:7 1 1 direct single".
        calls << QStringLiteral("%1:%2 %3 %4 %5 %6")
                     .arg(kind)
                     .arg(n.szamlaID)
                     .arg(n.copies)
                     .arg(n.mode)
                     .arg(n.printSwitch ? QStringLiteral("direct") : QStringLiteral("preview"))
                     .arg(n.single ? QStringLiteral("single") : QStringLiteral("batch"));
    }
    SzlaRiportFn m_szamla, m_harom;
};

} // namespace szladmtest

using namespace szladmtest;

// GoogleTest builds a new fixture object for each test, so dialogs and reports start empty, with
// no prefix, no copies and a storno date of 1 April 2026.
class SzlaDM : public SchemaDbTest {
protected:
    SzlaDM()
        : SchemaDbTest(QStringLiteral("szladm"))
    {
    }
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // The base class may skip the test or fail while setting up the database. Going on would
        // then use a connection that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        addSzallito(conn, 3);
    }
    const Dialect &d() const { return Dialect::of(conn); }
    // Reads one column of a finished invoice. The column name is put into the SQL text because a
    // bound parameter can stand for a value but not for a name.
    QVariant kiment(const char *column, int szamla)
    {
        return one(str("SELECT %1 FROM SzlaKimentSzamlaFej WHERE SzamlaID = ?").arg(QLatin1String(column)), {szamla});
    }
    // Makes a working invoice for supplier 3 and returns its id. The two lines come to 2 x 2000 +
    // 2 x 3000 = 10000, and with 27 percent added to 12700, the amount the storno test expects
    // back as negative.
    int munka(const QDate &kelte, int tipus = 1)
    {
        return addMunkaSzamla(conn, 3, kelte, kelte, {{"2000", "2", "0", "27"}, {"3000", "2", "0", "27"}}, tipus);
    }
    int count(const QString &sql, const QVariantList &binds = {}) { return one(sql, binds).toInt(); }

    StandInDialogs dialogs;
    StandInReports reports;
};

TEST_P(SzlaDM, FirstInvoiceOfTheYearAsksThePrefixOrFailsWithoutIt)
{
    ScriptedMessageBoxes boxes;
    TSzlaDM dm(conn, dialogs);
    const int cancelled = munka(QDate(2026, 3, 2));
    EXPECT_FALSE(dm.FinishSzamlak(1, {cancelled}, 1, 1));
    EXPECT_EQ(dialogs.asked.value(0),
              QStringList({str("Számla előtagja"), str("Most megadhatja a számla előtagját:"), QString(), str("5")}));
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaSzallitoSzamlaszam")), 0);
    EXPECT_EQ(shownTexts(boxes), QStringList{str("A számla sorszámot nem sikerült előállítani.")});
    EXPECT_TRUE(reports.calls.isEmpty());

    dialogs.elotag = str("ABC");
    // The same id is finished again: the failed attempt left the working invoice in place, so a
    // retry needs nothing new. The number is built from prefix, four-digit counter and year.
    EXPECT_TRUE(dm.FinishSzamlak(1, {cancelled}, 1, 1));
    EXPECT_EQ(kiment("Szamlaszam", cancelled).toString(), str("ABC-0001/2026"));
    // The prefix is stored per supplier and year, which is what spares the next invoice of 2026
    // the question.
    EXPECT_EQ(one(str("SELECT Elotag FROM SzlaSzallitoSzamlaszam WHERE SzallitoID = 3 AND Ev = 2026")).toString(),
              str("ABC"));
    EXPECT_EQ(reports.calls, QStringList{str("1:%1 1 1 direct single").arg(cancelled)});
    // The row exists now: no second question.
    dialogs.asked.clear();
    const int masodik = munka(QDate(2026, 3, 2));
    EXPECT_TRUE(dm.FinishSzamlak(1, {masodik}, 1, 1));
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_EQ(kiment("Szamlaszam", masodik).toString(), str("ABC-0002/2026"));
}

TEST_P(SzlaDM, DateBeforeTheLatestIsRefusedBeforeFinishingAndCorrectedOnRequest)
{
    addSorszamozas(conn, 3, 2026, 1, str("ABC"));
    ScriptedMessageBoxes boxes;
    TSzlaDM dm(conn, dialogs);
    const int elso = munka(QDate(2026, 3, 10));
    // Zero copies finish a type 1 invoice without a report. This one makes 10 March the latest
    // date and moves the next number from 1 to 2.
    ASSERT_TRUE(dm.FinishSzamlak(1, {elso}, 0, 0));
    const int korabbi = munka(QDate(2026, 3, 9));
    EXPECT_FALSE(dm.FinishSzamlak(1, {korabbi}, 1, 1));
    const QString uzenet = str(
        "A számla kelte nem lehet régebbi, mint a szállítótól utoljára kiadott számla kelte! (2026.03.10) ");
    EXPECT_EQ(shownTexts(boxes), QStringList{uzenet});
    // A refusal must cost nothing: the working invoice is still there and the next number is still
    // 2, so the sequence gets no gap.
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaSzamlaFej WHERE SzamlaID = ?"), {korabbi}), 1);
    EXPECT_EQ(count(str("SELECT KovetkezoSzamlaSzam FROM SzlaSzallitoSzamlaszam")), 2);

    boxes.clear();
    QDate datum(2026, 3, 1);
    // With the last argument true the date is moved to the latest allowed day, but the result is
    // still false, so a caller has to check again after the correction.
    EXPECT_FALSE(dm.CheckSzamlaKelte(datum, 3, true));
    EXPECT_EQ(datum, QDate(2026, 3, 10));
    EXPECT_EQ(shownTexts(boxes), QStringList{uzenet + str("\r\nA dátum javítva lesz, ellenőrizze.")});
    // The same date passes, so does another year's.
    EXPECT_TRUE(dm.CheckSzamlaKelte(datum, 3, false));
    // Dates are compared within a year, and this passes although no numbering row was added for
    // 2027.
    QDate jovore(2027, 1, 2);
    EXPECT_TRUE(dm.CheckSzamlaKelte(jovore, 3, false));
    const int ugyanaz = munka(QDate(2026, 3, 10));
    EXPECT_TRUE(dm.FinishSzamlak(1, {ugyanaz}, 0, 0));
}

TEST_P(SzlaDM, CopiesAndPrintFormatChooseWhatThePrintDoes)
{
    addSorszamozas(conn, 3, 2026, 1, str("ABC"));
    TSzlaDM dm(conn, dialogs);
    struct Case {
        int answer;
        int tipus;
        const char *call; // the report's call, %1 the invoice; empty for none
    };
    // The answer is passed both as copies and as mode. -1 reaches the report as 0 copies with mode
    // -1, and 3 as 3 and 3. With 0 a type 1 invoice makes no report call, while type 3 still does.
    // Types 2 and 3 both go to the three-in-one report.
    const Case cases[] = {
        {-1, 1, "1:%1 0 -1 direct single"}, {0, 1, ""},
        {3, 1, "1:%1 3 3 direct single"},   {-1, 3, "3:%1 0 -1 direct single"},
        {0, 3, "3:%1 0 0 direct single"},   {3, 2, "3:%1 3 3 direct single"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.answer << " copies, type " << c.tipus);
        reports.calls.clear();
        const int id = munka(QDate(2026, 3, 2), c.tipus);
        EXPECT_TRUE(dm.FinishSzamlak(1, {id}, c.answer, c.answer));
        // An empty call text means that no report is expected, so its first character decides
        // which list to compare with.
        EXPECT_EQ(reports.calls, *c.call ? QStringList{str(c.call).arg(id)} : QStringList());
    }
    // Reprinting: copies 0 takes the invoice's own; the three-in-one form previews without the switch.
    reports.calls.clear();
    // The lowest and highest ids are the first and last cases above, a type 1 and a type 2
    // invoice, so one reprint covers both reports.
    const int harom = one(str("SELECT MAX(SzamlaID) FROM SzlaKimentSzamlaFej")).toInt();
    const int elso = one(str("SELECT MIN(SzamlaID) FROM SzlaKimentSzamlaFej")).toInt();
    // Both reports get 2 copies although the last case was just printed in 3: the count comes from
    // the invoice and not from the latest print.
    EXPECT_TRUE(dm.RePrintSzamlak(1, {elso, harom}, 0, false, 1, true));
    EXPECT_EQ(reports.calls,
              QStringList({str("1:%1 2 1 preview single").arg(elso), str("3:%1 2 1 preview single").arg(harom)}));
}

TEST_P(SzlaDM, ZeroTotalsPrintOnlyWithTheSwitchWhenSzlaPrint0FTIsOff)
{
    addSorszamozas(conn, 3, 2026, 1, str("ABC"));
    SetFloatDBParamOn(conn, str("SzlaPrint0FT"), 0);
    TSzlaDM dm(conn, dialogs);
    const int eredeti = munka(QDate(2026, 3, 2));
    ASSERT_TRUE(dm.FinishSzamlak(1, {eredeti}, 1, 1));
    // The original has an amount, so it prints even with the parameter at 0.
    EXPECT_EQ(reports.calls.size(), 1);

    reports.calls.clear();
    dialogs.copies = 2;
    int storno = 0;
    // The storno is created and finished, and the call succeeds, although its print is held back.
    // The two copies chosen in the dialog lead to no report.
    EXPECT_TRUE(dm.CreateStornoSzamla(1, eredeti, true, false, storno));
    EXPECT_EQ(kiment("StornoSzamla", storno).toInt(), 1);
    EXPECT_TRUE(reports.calls.isEmpty());
    // The last argument lifts the block for this one call. Reading the parameter back as 0 shows
    // that the stored setting was not changed, and the same call without the argument prints
    // nothing again.
    dm.PrintSzamla(1, storno, 2, true, 2, true, true);
    EXPECT_EQ(reports.calls, QStringList{str("1:%1 2 2 direct single").arg(storno)});
    EXPECT_EQ(GetFloatDBParamOn(conn, str("SzlaPrint0FT"), 1), 0);
    reports.calls.clear();
    dm.PrintSzamla(1, storno, 2, true, 2, true);
    EXPECT_TRUE(reports.calls.isEmpty());
}

TEST_P(SzlaDM, StornoCancelsTheOriginalAndAFailedFinishLeavesNothing)
{
    addSorszamozas(conn, 3, 2026, 1, str("ABC"));
    ScriptedMessageBoxes boxes;
    TSzlaDM dm(conn, dialogs);
    const int eredeti = munka(QDate(2026, 3, 2));
    ASSERT_TRUE(dm.FinishSzamlak(1, {eredeti}, 0, 0));

    // The new date in a year without numbering row: the finish fails.
    dialogs.copies = 1;
    // A new date in 2027 makes the engine ask for a prefix, and elotag is unset, so the numbering
    // cannot be made.
    dialogs.kelte = QDate(2027, 1, 5);
    dialogs.eredetiDatumok = false;
    int storno = 0;
    EXPECT_FALSE(dm.CreateStornoSzamla(1, eredeti, true, false, storno));
    EXPECT_EQ(shownTexts(boxes), QStringList{str("A számla sorszámot nem sikerült előállítani.")});
    // The original must not be marked as cancelled when its storno failed. The head and lines of
    // the half-made storno are removed as well, unlike a failed FinishSzamlak, which keeps the
    // caller's working invoice.
    EXPECT_EQ(kiment("StornoKeszult", eredeti).toInt(), 0);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaSzamlaFej")), 0);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaSzamlaTetel")), 0);

    boxes.clear();
    dialogs.asked.clear();
    dialogs.kelte = QDate(2026, 4, 1);
    dialogs.eredetiDatumok = true;
    EXPECT_TRUE(dm.CreateStornoSzamla(1, eredeti, true, false, storno));
    // The date is asked first and the copies after it, both under the same title.
    EXPECT_EQ(dialogs.asked,
              QList<QStringList>({{str("Stornó számla készítése"), str("3")}, {str("Stornó számla készítése")}}));
    EXPECT_EQ(
        d().currencyFromSql(one(str("SELECT SUM(Brutto) FROM SzlaKimentSzamlaTetel WHERE SzamlaID = ?"), {storno})),
        money("-12700"));
    EXPECT_EQ(kiment("StornoKeszult", eredeti).toInt(), 1);
    EXPECT_EQ(reports.calls.last(), str("1:%1 1 1 direct single").arg(storno));

    // A second storno, and cancelled dialogs, make nothing.
    int masik = 0;
    // StornoKeszult is set on the original by now, and that blocks another one.
    EXPECT_FALSE(dm.CreateStornoSzamla(1, eredeti, true, false, masik));
    EXPECT_EQ(shownTexts(boxes), QStringList{str("A számlához már készült stornó vagy jóváíró számla.")});
    EXPECT_FALSE(dm.CreateStornoSzamla(1, eredeti, true, true, masik));
    dialogs.kelte.reset();
    // The cancelled date dialog returns without a message. The last text is still the one about
    // both flags, so the dialog is asked before the check for an existing storno.
    EXPECT_FALSE(dm.CreateStornoSzamla(1, eredeti, true, false, masik));
    EXPECT_EQ(shownTexts(boxes).last(), str("Nem lehet egyidejűleg stornó és jóváíró is a számla."));
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaKimentSzamlaFej")), 2);
}

TEST_P(SzlaDM, CreditAsksForConfirmationAndIsFinishedWithoutPrint)
{
    addSorszamozas(conn, 3, 2026, 1, str("ABC"));
    TSzlaDM dm(conn, dialogs);
    const int eredeti = munka(QDate(2026, 3, 2));
    ASSERT_TRUE(dm.FinishSzamlak(1, {eredeti}, 0, 0));
    int jovairo = 0;
    {
        // Kept in its own block so this set of answers is gone before the next one is installed.
        ScriptedMessageBoxes boxes({IDNO});
        EXPECT_FALSE(dm.CreateStornoSzamla(1, eredeti, false, true, jovairo));
        EXPECT_EQ(shownTexts(boxes), QStringList{str("Biztosan jóváírja a számlát?")});
    }
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaSzamlaFej")), 0);
    ScriptedMessageBoxes boxes({IDYES});
    EXPECT_TRUE(dm.CreateStornoSzamla(1, eredeti, false, true, jovairo));
    EXPECT_EQ(dialogs.asked.value(0).value(0), str("Jóváíró számla készítése"));
    EXPECT_EQ(kiment("JovairoSzamla", jovairo).toInt(), 1);
    EXPECT_EQ(kiment("JovairoKeszult", eredeti).toInt(), 1);
    EXPECT_TRUE(reports.calls.isEmpty());
}

TEST_P(SzlaDM, BatchesShowTheirProgressAndReprintingStopsWhenCancelled)
{
    addSorszamozas(conn, 3, 2026, 1, str("ABC"));
    TSzlaDM dm(conn, dialogs);
    QList<int> ids;
    for (int i = 0; i < 5; ++i)
        ids << munka(QDate(2026, 3, 2));
    // Five invoices open a window that offers no cancel, since a batch being finished is to run to
    // its end. The reports are told it is a batch.
    EXPECT_TRUE(dm.FinishSzamlak(1, ids, 1, 1));
    EXPECT_EQ(dialogs.asked, (QList<QStringList>{{str("Számlák elkészítése"), str("5"), str("no cancel")}}));
    EXPECT_EQ(dialogs.steps, 5);
    EXPECT_EQ(reports.calls.size(), 5);
    EXPECT_EQ(reports.calls.first(), str("1:%1 1 1 direct batch").arg(ids.first()));
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaKimentSzamlaFej")), 5);

    dialogs.asked.clear();
    // The five steps of the finish must be cleared: with cancelAfter at 2 the reprint would
    // otherwise count as cancelled from the start.
    dialogs.steps = 0;
    dialogs.cancelAfter = 2;
    reports.calls.clear();
    EXPECT_TRUE(dm.RePrintSzamlak(1, ids, 1, true, 1, true));
    EXPECT_EQ(dialogs.asked, (QList<QStringList>{{str("Számlák nyomtatóra küldése"), str("5"), str("cancel")}}));
    // Two reports go out, the second step makes cancelled() true and the other three invoices are
    // left out. The call still returns true, so stopping is not a failure.
    EXPECT_EQ(reports.calls.size(), 2);
    // Three or fewer: no window, the single flag as given.
    dialogs.asked.clear();
    reports.calls.clear();
    EXPECT_TRUE(dm.RePrintSzamlak(1, ids.mid(0, 3), 1, true, 1, true));
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_EQ(reports.calls.first(), str("1:%1 1 1 direct single").arg(ids.first()));
}

TEST_P(SzlaDM, ParametersOfTheDatabaseSetRoundingAndDecimals)
{
    // With nothing set the amounts have two decimals. 2347.5 becoming 2350 fits modes 1 and 3, so
    // it rules out mode 2 as the default.
    EXPECT_EQ(GetSzlaPenzFormat(conn, str("Ft")), str("#,##0.00 Ft;- #,##0.00 Ft"));
    EXPECT_EQ(SzlaKerekit(conn, money("2347.5"), money("5")), money("2350"));
    // The new values count from the next call on, because both functions take the connection and
    // need no engine object.
    SetFloatDBParamOn(conn, str("SzlaTizedesek"), 3);
    SetFloatDBParamOn(conn, str("SzlaKerekites"), 2);
    EXPECT_EQ(GetSzlaOsszegFormat(conn), str("#,##0.000"));
    EXPECT_EQ(SzlaKerekit(conn, money("2347.5"), money("5")), money("2345"));
}

// GoogleTest runs TEST_P bodies only for a suite that has been instantiated, so this line belongs
// to the fixture.
KALVORA_DB_TEST_SUITE(SzlaDM);
