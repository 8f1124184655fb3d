// The rules and statements of the kinds and titles window on both engines: the fixed kinds, the
// kind list by program, user and state, the current amounts of the title list in one statement,
// the kind and title checks, the limits from the pension minimum, archiving and the
// school-holiday titles.

#include "tests/gyvszoc/KatalogusTestSupport.h"

#include "common/model/base/UserIds.h"
#include "database/Routines.h"
#include "welfare/model/catalogue/JogcimService.h"

using namespace admintest;

// Three of the rule functions answer a negative question (SohaNemListazott, NincsErtekhatar,
// NincsLejarat), while the columns of Row are all stated positively. That is why the loop negates
// exactly those three; a new column must follow the same convention.
TEST(JogcimRules, FixedKindsFollowTheirTable)
{
    struct Row {
        int id;
        bool listed, formula, basis, ptell, archive, limits, expiry, fee;
    };
    // The rules are independent of each other, so none can be derived from another. 2223 may
    // change its income basis but has no formula, 4001 and 4002 are unlisted yet can be archived,
    // and 5013 has neither limits nor expiry but does carry a fee.
    const Row rows[] = {
        {4001, false, false, false, false, true, true, true, false},
        {4002, false, false, false, false, true, true, true, false},
        {5001, true, true, true, true, false, true, true, false},
        {5002, true, true, true, true, false, true, true, false},
        {5013, true, false, false, true, false, false, false, true},
        {5037, true, false, false, true, false, true, true, true},
        {5000, true, false, false, false, false, true, true, false},
        {5999, true, false, false, true, false, true, true, false},
        {2223, true, false, true, true, false, true, true, false},
        {2209, true, false, false, true, false, true, true, false},
        {1201, true, false, false, false, false, false, true, false},
        {1101, true, false, false, false, false, false, false, false},
        {2103, true, false, false, false, true, true, true, false},
        {6000, true, false, false, false, true, true, true, false},
    };
    for (const Row &r : rows) {
        // EXPECT failures do not stop the loop, so the trace is what ties a failure to its kind.
        SCOPED_TRACE(r.id);
        EXPECT_EQ(!EllFormaSzabaly::SohaNemListazott(r.id), r.listed);
        EXPECT_EQ(EllFormaSzabaly::KepletesSzamolas(r.id), r.formula);
        EXPECT_EQ(EllFormaSzabaly::JovSzamolasModosithato(r.id), r.basis);
        EXPECT_EQ(EllFormaSzabaly::PTellFelhasznalasiCel(r.id), r.ptell);
        EXPECT_EQ(EllFormaSzabaly::Archivalhato(r.id), r.archive);
        EXPECT_EQ(!EllFormaSzabaly::NincsErtekhatar(r.id), r.limits);
        EXPECT_EQ(!EllFormaSzabaly::NincsLejarat(r.id), r.expiry);
        EXPECT_EQ(EllFormaSzabaly::TeritesiDijas(r.id), r.fee);
    }
    // Both arguments decide: 5001 passes with 14 but not with 13, and 14 alone is not enough for
    // 2103.
    EXPECT_TRUE(EllFormaSzabaly::GenOsszeg12Lathato(5001, 14));
    EXPECT_FALSE(EllFormaSzabaly::GenOsszeg12Lathato(5001, 13));
    EXPECT_FALSE(EllFormaSzabaly::GenOsszeg12Lathato(2103, 14));
}

TEST(JogcimRules, KindChecksRefuseTheFormulaWhereItCannotWork)
{
    const QString perHead = QStringLiteral("Képletes számolás nem adható meg egy főre eső jövedelem esetén!");
    const QString onlyHousing = QStringLiteral(
        "Képletes számolást csak az alábbi támogatástípusokhoz adhat meg:\r\nTelepülési lakásfenntartási "
        "(lakhatási) támogatás / TermészetbenTelepülési lakásfenntartási (lakhatási) támogatás / Pénzben");
    struct Row {
        int kind;
        QVariant jov, tip;
        QString message;
    };
    // The formula is the case tip = 1; with 0 or 2 nothing is refused. The per-head check (jov =
    // 0) comes before the kind check: 2103 with jov 0 gets the per-head message although its kind
    // would be refused too. A null jov is not the same as 0, so it must be told apart before any
    // conversion to a number, or 5001 would be refused in the last row.
    const Row rows[] = {
        {5001, 0, 1, perHead}, {5001, 1, 1, QString()}, {5002, 2, 1, QString()}, {2103, 1, 1, onlyHousing},
        {2103, 0, 1, perHead}, {2103, 0, 0, QString()}, {2103, 0, 2, QString()}, {5001, QVariant(), 1, QString()},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.kind);
        EXPECT_EQ(JogcimService::KindCheck(r.kind, r.jov, r.tip), r.message);
    }
}

TEST(JogcimRules, PercentAnswersSetOrClearTheLimit)
{
    struct Row {
        const char *answer;
        qint64 minimum;
        SzazalekHatar::Eredmeny eredmeny;
        qint64 limit;
        double pct;
    };
    // The limit is minimum * percent / 100, for example 30000 * 45 / 100 = 13500. Comma and point
    // both work as the decimal sign. An empty or blank answer clears the limit, while text that is
    // not a plain number, even with a trailing percent sign, is an error and must not be taken as
    // clearing.
    const Row rows[] = {
        {"45", 30000, SzazalekHatar::Beallit, 13500, 45},
        {"50", 28500, SzazalekHatar::Beallit, 14250, 50},
        {"12,5", 30000, SzazalekHatar::Beallit, 3750, 12.5},
        {"12.5", 30000, SzazalekHatar::Beallit, 3750, 12.5},
        // Whole forints, halves to the even neighbour.
        {"1,5", 100, SzazalekHatar::Beallit, 2, 1.5},
        {"2,5", 100, SzazalekHatar::Beallit, 2, 2.5},
        {"3,5", 100, SzazalekHatar::Beallit, 4, 3.5},
        {"", 30000, SzazalekHatar::Torol, 0, 0},
        {"  ", 30000, SzazalekHatar::Torol, 0, 0},
        {"negyvenöt", 30000, SzazalekHatar::Hibas, 0, 0},
        {"45%", 30000, SzazalekHatar::Hibas, 0, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.answer);
        // One answer holds an accented letter, so the bytes have to be read as UTF-8.
        const SzazalekHatar h = JogcimService::SzazalekValasz(QString::fromUtf8(r.answer),
                                                              Currency::fromInt(r.minimum));
        EXPECT_EQ(h.eredmeny, r.eredmeny);
        // The amount and the percent are compared only when a limit is set; the zeros in the other
        // rows are fillers and promise nothing.
        if (r.eredmeny == SzazalekHatar::Beallit) {
            EXPECT_EQ(h.osszeg, Currency::fromInt(r.limit));
            EXPECT_DOUBLE_EQ(h.szazalek, r.pct);
        }
    }
}

TEST(JogcimRules, ExpiryYearsAboveHundredLoseTheirLastCharacter)
{
    // The bound itself is allowed: 100 stays, 101 becomes 10. Just one character goes per call, so
    // 1000 becomes 100. Empty and non-numeric text is left as typed and gives no warning.
    const std::tuple<const char *, const char *, bool> rows[] = {
        {"101", "10", true}, {"1000", "100", true}, {"100", "100", false},
        {"7", "7", false},   {"", "", false},       {"abc", "abc", false},
    };
    for (const auto &[typed, left, warned] : rows) {
        SCOPED_TRACE(typed);
        // The function shortens the string it is given and reports through its result whether it
        // did, so each row needs its own variable.
        QString text = QString::fromLatin1(typed);
        EXPECT_EQ(JogcimService::LejaratEvVagas(text), warned);
        EXPECT_EQ(text, QString::fromLatin1(left));
    }
}

TEST(JogcimRules, CurrentAmountTextAndTokens)
{
    // Thousands are grouped and needless decimals are dropped. A raw unit is one ten-thousandth:
    // 12345000 is 1234.5, and 1234567 is 123.4567, shown rounded to two decimals as 123,46.
    // Without an amount the text is empty, with no currency left standing alone.
    EXPECT_EQ(JogcimService::AktualisOsszegText(Currency::fromInt(12000), QStringLiteral("HUF")),
              QStringLiteral("12 000 HUF"));
    EXPECT_EQ(JogcimService::AktualisOsszegText(Currency::fromRaw(12345000), QStringLiteral("HUF")),
              QStringLiteral("1 234,5 HUF"));
    EXPECT_EQ(JogcimService::AktualisOsszegText(Currency::fromRaw(1234567), QStringLiteral("Ft")),
              QStringLiteral("123,46 Ft"));
    EXPECT_EQ(JogcimService::AktualisOsszegText(std::nullopt, QStringLiteral("HUF")), QString());

    QString tokens;
    // Adding a number already present changes nothing, so 12, 3, 12 gives two tokens in order of
    // first arrival. The brackets are part of the match, which keeps 1 from being found inside
    // [12]. Removal takes out every occurrence, not just the first.
    tokens = JogcimService::AddToken(tokens, 12);
    tokens = JogcimService::AddToken(tokens, 3);
    tokens = JogcimService::AddToken(tokens, 12);
    EXPECT_EQ(tokens, QStringLiteral("[12][3]"));
    EXPECT_TRUE(JogcimService::HasToken(tokens, 3));
    EXPECT_FALSE(JogcimService::HasToken(tokens, 1));
    EXPECT_EQ(JogcimService::RemoveToken(QStringLiteral("[3][12][3]"), 3), QStringLiteral("[12]"));
}

class JogcimServiceTest : public KatalogusDbTest {
protected:
    // Runs the kind list statement as the window would for one program and user, and returns the
    // kind ids in ascending order. With inaktiv set, inactive kinds are included as well.
    QVariantList kinds(int programType, int user, bool inaktiv = false)
    {
        Dataset ds;
        ds.setConnectionName(TDataModule1::adbOmniraName);
        // The flag selects the statement for the service user, which is not narrowed by user.
        // USERID is therefore bound only in the other case, and the two conditions must stay in
        // step.
        ds.setSql(JogcimService::KindListSql(user == ServiceUserID));
        ds.setParam(QStringLiteral("MODULID"), programType);
        ds.setParam(QStringLiteral("INAKTIV"), inaktiv ? 1 : 0);
        if (user != ServiceUserID)
            ds.setParam(QStringLiteral("USERID"), user);
        ds.open();
        QVariantList ids;
        for (const QVariant &v : column(ds, QStringLiteral("EllFormaID")))
            ids << v.toInt();
        // Sorting makes the result independent of the row order of the statement, so tests can
        // compare it with a literal list.
        std::sort(ids.begin(), ids.end(), [](const QVariant &a, const QVariant &b) { return a.toInt() < b.toInt(); });
        return ids;
    }
};

TEST_P(JogcimServiceTest, KindListFollowsProgramUserStateAndDatabaseType)
{
    const int user = addUser(QStringLiteral("kiss"), QStringLiteral("Jelszo-1"), QStringLiteral("Kiss Anna"),
                             QDateTime::currentDateTime().addDays(30));
    // The links cover both programs and one kind that is never listed, so each call below has
    // something to leave out.
    for (int kind : {4001, 5001, 2103, 5013})
        link(user, kind);
    // A user sees the program's kinds linked to him; 4001 never.
    EXPECT_EQ(kinds(14, user), (QVariantList{2103, 5001}));
    EXPECT_EQ(kinds(13, user), (QVariantList{5013}));
    // The service user sees every kind of the program.
    const QVariantList all = kinds(14, ServiceUserID);
    // No link was made for the service user, so 5036 and 2102 show that links are not needed here,
    // while 4001 stays hidden even so.
    EXPECT_FALSE(all.contains(4001));
    EXPECT_TRUE(all.contains(5036));
    EXPECT_TRUE(all.contains(2102));
    // Inactive kinds only with the box; database type 1 never, 2 always.
    exec(QStringLiteral("UPDATE EllForma SET Aktiv = 0 WHERE EllFormaID = 2103"));
    EXPECT_EQ(kinds(14, user), (QVariantList{5001}));
    EXPECT_EQ(kinds(14, user, true), (QVariantList{2103, 5001}));
    exec(QStringLiteral("UPDATE EllForma SET DBTipus = 1 WHERE EllFormaID = 5001"));
    EXPECT_EQ(kinds(14, user, true), (QVariantList{2103}));
    exec(QStringLiteral("UPDATE EllForma SET DBTipus = 2 WHERE EllFormaID = 5001"));
    EXPECT_EQ(kinds(14, user, true), (QVariantList{2103, 5001}));
}

TEST_P(JogcimServiceTest, TitleListCarriesTheAmountValidTodayInOneStatement)
{
    // The day is read once and used for the data, the statement and the routine, so they all mean
    // the same date.
    const QDate today = QDate::currentDate();
    // Three starts surround the day: two years ago, today and tomorrow. A start on the day itself
    // already counts, so 12000 is expected, not 5000 or 99000.
    const int earlier = addTitle(2103, QStringLiteral("Havi"), QStringLiteral("R"));
    addAmount(earlier, today.addYears(-2), 5000);
    addAmount(earlier, today, 12000);
    addAmount(earlier, today.addDays(1), 99000);
    const int future = addTitle(2103, QStringLiteral("Jövőbeli"));
    addAmount(future, today.addDays(10), 7000);
    const int none = addTitle(2103, QStringLiteral("Nincs összeg"));
    // A title of another kind; the count of three rows below proves that it is filtered out.
    addTitle(2104, QStringLiteral("Másik ellátás"));

    Dataset ds;
    ds.setConnectionName(TDataModule1::adbOmniraName);
    ds.setSql(JogcimService::TitleListSql(d()));
    // The field is declared as currency before opening, because the values are read back as
    // Currency below.
    ds.addField(QStringLiteral("AktOsszeg"), FieldKind::Currency);
    ds.setParam(QStringLiteral("EllFormaID"), 2103);
    ds.setParam(QStringLiteral("MAINAP"), JogcimService::MaiNap(d(), today));
    ds.open();
    // The loops read rows 0 to 2 by index, so the test must stop here if the count differs.
    ASSERT_EQ(ds.recordCount(), 3);
    QMap<int, QString> shown;
    for (int r = 0; r < 3; ++r) {
        const Field *osszeg = ds.fieldByName(QStringLiteral("AktOsszeg"));
        const QVariant v = osszeg->valueAt(r);
        // Keyed by title id, so the checks do not depend on row order. A null amount is passed on
        // as no amount, giving empty text rather than a zero sum.
        shown[ds.fieldByName(QStringLiteral("JogcimID"))->valueAt(r).toInt()] = JogcimService::AktualisOsszegText(
            v.isNull() ? std::nullopt : std::optional<Currency>(v.value<Currency>()),
            ds.fieldByName(QStringLiteral("AktPenznem"))->valueAt(r).toString());
    }
    EXPECT_EQ(shown.value(earlier), QStringLiteral("12 000 HUF"));
    EXPECT_EQ(shown.value(future), QString());
    EXPECT_EQ(shown.value(none), QString());
    // The same amounts as the routine gives for each title on the day.
    for (int r = 0; r < 3; ++r) {
        const int id = ds.fieldByName(QStringLiteral("JogcimID"))->valueAt(r).toInt();
        const RoutineResult res = RoutineRegistry::instance().call(
            conn(), QStringLiteral("EllGetTamogatasOsszeg"),
            {{QStringLiteral("@JOGCIMID"), id}, {QStringLiteral("@DATUM"), today}});
        ASSERT_EQ(res.code, 0) << res.message.toStdString();
        const QVariant listed = ds.fieldByName(QStringLiteral("AktOsszeg"))->valueAt(r);
        const QVariant routine = res.rows.value(0, 0);
        // Being null is compared first: if only one side is null, this line reports it and the
        // value comparison is skipped.
        EXPECT_EQ(listed.isNull(), routine.isNull()) << id;
        if (!listed.isNull() && !routine.isNull()) {
            EXPECT_EQ(listed.value<Currency>(), routine.value<Currency>()) << id;
        }
    }
}

TEST_P(JogcimServiceTest, TitleDuplicatesAndLimits)
{
    const JogcimService service(conn());
    const int egyszeri = addTitle(2103, QStringLiteral("Alap"), QStringLiteral("E"));
    // The same name with the other rhythm is allowed; with the same rhythm it is not.
    EXPECT_FALSE(service.TitleExists({}, QStringLiteral("Alap"), QStringLiteral("R"), 2103));
    EXPECT_TRUE(service.TitleExists({}, QStringLiteral("Alap"), QStringLiteral("E"), 2103));
    EXPECT_FALSE(service.TitleExists({}, QStringLiteral("Alap"), QStringLiteral("E"), 2104));
    // A title being changed is compared with the others only.
    EXPECT_FALSE(service.TitleExists(egyszeri, QStringLiteral("Alap"), QStringLiteral("E"), 2103));
    const int rendszeres = addTitle(2103, QStringLiteral("Alap"), QStringLiteral("R"));
    // The title leaves itself out, but switching its rhythm to E would collide with the first
    // title.
    EXPECT_TRUE(service.TitleExists(rendszeres, QStringLiteral("Alap"), QStringLiteral("E"), 2103));

    // Only the amount row with the latest start counts.
    EXPECT_FALSE(service.LatestAmount(egyszeri).has_value());
    addAmount(egyszeri, QDate(2023, 1, 1), 5000);
    addAmount(egyszeri, QDate(2024, 1, 1), 15000);
    // This must be an ASSERT, since the result is dereferenced two lines below.
    ASSERT_EQ(service.LatestAmount(egyszeri), Currency::fromInt(15000));
    const auto ft = [](qint64 v) { return std::optional<Currency>(Currency::fromInt(v)); };
    // 15000 lies between 10000 and 20000. The next checks cross one bound at a time, the upper one
    // by a single forint, with the other bound missing. A missing bound is open, and with both
    // missing no amount is outside.
    EXPECT_FALSE(JogcimService::OutsideLimits(ft(10000), ft(20000), *service.LatestAmount(egyszeri)));
    EXPECT_TRUE(JogcimService::OutsideLimits(ft(16000), std::nullopt, Currency::fromInt(15000)));
    EXPECT_TRUE(JogcimService::OutsideLimits(std::nullopt, ft(14999), Currency::fromInt(15000)));
    EXPECT_FALSE(JogcimService::OutsideLimits(std::nullopt, std::nullopt, Currency::fromInt(15000)));
    // A missing upper limit leaves its place after the dash empty instead of changing the
    // sentence.
    EXPECT_EQ(JogcimService::LimitMessage(QStringLiteral("10 000"), QString()),
              QStringLiteral("A beírt összegnek az alábbi beállított értékhatár közé kell esnie:\r10 000 - "));
}

TEST_P(JogcimServiceTest, ArchivingMovesTheKindOutOfBothProgramsLists)
{
    const JogcimService service(conn());
    // Both lists are taken before anything is archived, since before13 serves as the reference
    // near the end.
    const QVariantList before14 = kinds(14, ServiceUserID), before13 = kinds(13, ServiceUserID);
    ASSERT_TRUE(before14.contains(2103));
    EXPECT_TRUE(service.Archive(2103, 14));
    EXPECT_EQ(value(QStringLiteral("SELECT ModulID FROM EllForma WHERE EllFormaID = 2103")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT Aktiv FROM EllForma WHERE EllFormaID = 2103")).toInt(), 0);
    // Inactive kinds are asked for on purpose: archiving also clears Aktiv, and without the flag
    // that alone would hide 2103. Here its absence must come from the changed ModulID.
    EXPECT_FALSE(kinds(14, ServiceUserID, true).contains(2103));
    EXPECT_FALSE(kinds(13, ServiceUserID, true).contains(2103));
    // The child-protection program archives to 3.
    exec(QStringLiteral(
        "INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (1301, 'Saját', 'P', 13)"));
    EXPECT_TRUE(service.Archive(1301, 13));
    EXPECT_EQ(value(QStringLiteral("SELECT ModulID FROM EllForma WHERE EllFormaID = 1301")).toInt(), 3);
    // 1301 was inserted after before13 was taken and has since left the program, so the lists
    // match again. As inactive kinds are included this time, the match also requires that program
    // 13 has no other inactive kind.
    EXPECT_EQ(kinds(13, ServiceUserID, true), before13);
    // Fixed kinds and other programs change nothing.
    for (int kind : {5001, 5999, 2209, 2223, 1201, 1101})
        EXPECT_FALSE(service.Archive(kind, 14)) << kind;
    EXPECT_FALSE(service.Archive(2104, 15));
    // Exactly 2103 and 1301 have moved, so none of the refused calls wrote anything. The count
    // relies on the test data starting with no kind under 2 or 3.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllForma WHERE ModulID IN (2, 3)")), 2);
}

TEST_P(JogcimServiceTest, SchoolHolidayTitlesFollowTheBox)
{
    const JogcimService service(conn());
    const int a = addTitle(5013, QStringLiteral("Óvoda nyári"));
    const int b = addTitle(5013, QStringLiteral("Iskola nyári"));
    // Setting is repeatable: the second call for the same title must neither fail nor add a second
    // row, as the count of one shows.
    service.SetSzunEtkJogcim(a, true);
    service.SetSzunEtkJogcim(a, true);
    service.SetSzunEtkJogcim(b, true);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllSzunEtkJogcim WHERE JogcimID = ?"), {a}), 1);
    EXPECT_TRUE(service.IsSzunEtkJogcim(b));
    // The token text comes from the stored rows in the same bracketed form that HasToken searches,
    // with the first title ahead of the second.
    EXPECT_EQ(service.SzunEtkTokens(), JogcimService::Token(a) + JogcimService::Token(b));
    service.SetSzunEtkJogcim(a, false);
    // Clearing a title that is already cleared is accepted silently, and the other title keeps its
    // mark.
    service.SetSzunEtkJogcim(a, false);
    EXPECT_FALSE(service.IsSzunEtkJogcim(a));
    EXPECT_EQ(service.SzunEtkTokens(), JogcimService::Token(b));
    // A title that does not exist is refused by its reference, and nothing stays.
    EXPECT_THROW(service.SetSzunEtkJogcim(999999, true), DatasetError);
    EXPECT_FALSE(service.IsSzunEtkJogcim(999999));
}

// TEST_P bodies run only for an instantiated suite, so the database tests above depend on this
// line, while the plain JogcimRules tests do not.
KALVORA_DB_TEST_SUITE(JogcimServiceTest);
