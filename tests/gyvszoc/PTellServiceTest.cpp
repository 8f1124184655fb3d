// The register's send states, the send list's statement, its counts and day count, the
// service's sign of life and version, and the error dialog's text and debug switch.

#include "tests/gyvszoc/PTellTestSupport.h"
#include "platform/ui/RgbColor.h"

#include "common/model/base/DataModule.h"

#include <map>

using PTell::Csalad;

// The expected values follow one rule: a non-null ready value sets the first flag, its last digit
// is the number, and the second flag marks the values offset by 50, 100, 200 or 300. So 57 gives
// {true, 7, true}, 300 gives {true, 0, true}, and a plain 9 gives {true, 9, false}.
TEST(PTellCsalad, FamiliesAndErrorOffsets)
{
    // The null case at the end of the table expects a default Csalad, which must stay distinct
    // from ready value 0, whose first flag is true.
    struct Case {
        QVariant ready;
        Csalad expected;
    } cases[] = {
        {0, {true, 0, false}},   {57, {true, 7, true}}, {104, {true, 4, true}}, {203, {true, 3, true}},
        {308, {true, 8, true}},  {9, {true, 9, false}}, {56, {true, 6, true}},  {1, {true, 1, false}},
        {51, {true, 1, true}},   {300, {true, 0, true}}, {QVariant(QMetaType::fromType<int>()), {}},
    };
    for (const Case &c : cases) {
        // Every case fails on the same line, so the trace adds the ready value to the message.
        SCOPED_TRACE(c.ready.toString().toStdString());
        EXPECT_EQ(PTell::ReadyCsalad(c.ready), c.expected);
    }
}

TEST(PTellNapok, DigitsOnlyAndSixtyWhenEmpty)
{
    // Digits on both sides of a dropped character are joined: "4x5" becomes 45, not 4.
    EXPECT_EQ(PTell::NapokTisztitas(QStringLiteral("4x5")), QStringLiteral("45"));
    EXPECT_EQ(PTell::NapokTisztitas(QStringLiteral(" 1 2 ")), QStringLiteral("12"));
    EXPECT_EQ(PTell::NapokTisztitas(QString()), QStringLiteral("60"));
    // The fallback applies after the filtering, so a text without any digit ends up like an empty
    // one.
    EXPECT_EQ(PTell::NapokTisztitas(QStringLiteral("abc")), QStringLiteral("60"));
    // The cut-off is midnight at the start of the day that lies the given number of days back. The
    // date is passed in, so the result does not depend on the clock.
    EXPECT_EQ(PTell::Hatar(36500, QDate(2026, 3, 1)), QDateTime(QDate(2026, 3, 1).addDays(-36500), QTime(0, 0)));
    // Szamol counts the state texts and SzamokSzoveg prints the counts: two done, two in progress
    // and one failed from these five.
    EXPECT_EQ(PTell::SzamokSzoveg(PTell::Szamol({QStringLiteral("Kész"), QStringLiteral("Hibával leállt"),
                                                 QStringLiteral("Folyamatban"), QStringLiteral("Kész"),
                                                 QStringLiteral("Folyamatban")})),
              QStringLiteral("Kész feladások: 2  Folyamatban lévő feladások: 2  Hibás feladások: 1"));
    // The input holds the four characters backslash, r, backslash, n, not a real line break; the
    // function turns them into one newline.
    EXPECT_EQ(PTell::EredetiSzoveg(QStringLiteral("a : 1\\r\\nb : 2")), QStringLiteral("a : 1\nb : 2"));
    EXPECT_EQ(toQColor(PTell::AllapotSzin(QStringLiteral("Folyamatban"))), QColor(0, 0, 0x80));
    EXPECT_EQ(toQColor(PTell::AllapotSzin(QStringLiteral("Kész"))), QColor(0, 0x80, 0));
    EXPECT_EQ(toQColor(PTell::AllapotSzin(QStringLiteral("Hibával leállt"))), QColor(0xFF, 0, 0));
    // An empty state gets the same red as a failed one.
    EXPECT_EQ(toQColor(PTell::AllapotSzin(QString())), QColor(0xFF, 0, 0));
}

// Shared base of the database tests. A test inserts rows through the inherited helpers, lista()
// runs the send list's statement and keys the result by client name, and nevek() reduces that to
// names for comparison.
class PTellServiceTest : public PTellDbTest {
protected:
    // lista() fills this by position, so the order of the members must match the order of the
    // fields read there. The two flags only tell whether FelvetelDatuma and AllapotDatum are
    // non-null.
    struct Row {
        QString hatarozat, allapot, ugyTipus, elbiralas;
        bool megallapitas = false, elutasitas = false;
    };
    // The send list's rows by client name.
    std::map<QString, Row> lista(int user, int modul = 14, int napok = 60, const PTell::Kereses &k = {})
    {
        Dataset q;
        q.setConnectionName(TDataModule1::adbOmniraName);
        // The day count becomes a midnight cut-off here: with the default 60, a row sent 61 days
        // ago falls out.
        PTell::InfoLekerdezes(q, user, modul, PTell::Hatar(napok, QDate::currentDate()), k);
        q.open();
        std::map<QString, Row> out;
        for (int r = 0; r < q.recordCount(); ++r) {
            const auto f = [&](const char *n) { return q.fieldByName(QString::fromLatin1(n))->valueAt(r); };
            // The client name is the key, so two rows with the same name would collapse into the
            // later one. Tests have to give each row its own name.
            out[f("UgyfelNev").toString()] = {f("FelvUgyiratszam").toString(), f("PTAllapot").toString(),
                                             f("UgyTipus").toString(),        f("ELBIRALAS").toString(),
                                             !f("FelvetelDatuma").isNull(),   !f("AllapotDatum").isNull()};
        }
        return out;
    }
    // The names come in the map's key order, not the statement's, so expected lists must be sorted
    // by QString comparison and the row order of the query is not checked.
    static QStringList nevek(const std::map<QString, Row> &m)
    {
        QStringList out;
        for (const auto &[nev, sor] : m)
            out << nev;
        return out;
    }
    // The recorder the tests list for; rows stored under 777 stand for somebody else's.
    int m_user = 501;
};

TEST_P(PTellServiceTest, SendListRowsByRecorderModuleDateAndState)
{
    // Anna passes every filter; most rows after her differ in one respect that should drop them
    // from the first list.
    addFelvetelPTell(QStringLiteral("Anna"), 2103, m_user, Sor().r(1));
    addFelvetelPTell(QStringLiteral("Béla"), 2103, 777, Sor().r(0)); // another user's
    addFelvetelPTell(QStringLiteral("Cili"), 2103, m_user, Sor().r(0).nap(-1)); // no send date
    addFelvetelPTell(QStringLiteral("Dóra"), 2103, m_user, Sor()); // NULL state
    addFelvetelPTell(QStringLiteral("Ede"), 2103, m_user, Sor().r(0).nap(61)); // too old
    addFelvetelPTell(QStringLiteral("Feri"), 1201, m_user, Sor().r(0)); // program 13
    addKerelemPTell(QStringLiteral("Gizi"), 2103, QStringLiteral("N"), m_user, Sor().r(0).elut(QStringLiteral("E1")));
    addKerelemPTell(QStringLiteral("Hugó"), 2103, QStringLiteral("M"), m_user, Sor().r(101));
    // Ilona differs from Gizi in the letter E instead of N, and that alone keeps her out of all
    // the lists below.
    addKerelemPTell(QStringLiteral("Ilona"), 2103, QStringLiteral("E"), m_user, Sor().r(0));
    addKerelemPTell(QStringLiteral("Jenő"), 1201, QStringLiteral("N"), m_user, Sor().r(0));
    addKerelemPTell(QStringLiteral("Kata"), 2103, QStringLiteral("N"), 777, Sor().r(0));

    EXPECT_EQ(nevek(lista(m_user)), (QStringList{QStringLiteral("Anna"), QStringLiteral("Gizi"), QStringLiteral("Hugó")}));
    // ServiceUserID lifts only the recorder filter: Béla and Kata appear, while the date, state,
    // module and letter conditions still hold.
    EXPECT_EQ(nevek(lista(ServiceUserID)), (QStringList{QStringLiteral("Anna"), QStringLiteral("Béla"),
                                                        QStringLiteral("Gizi"), QStringLiteral("Hugó"), QStringLiteral("Kata")}));
    EXPECT_EQ(nevek(lista(ServiceUserID, 13)), (QStringList{QStringLiteral("Feri"), QStringLiteral("Jenő")}));
    // The wide limit brings back Ede, who is 61 days old, but not Cili: a missing send date is no
    // matter of age.
    EXPECT_EQ(nevek(lista(m_user, 14, PTell::MindenTetelNapok)),
              (QStringList{QStringLiteral("Anna"), QStringLiteral("Ede"), QStringLiteral("Gizi"), QStringLiteral("Hugó")}));

    const auto rows = lista(m_user);
    const Row gizi = rows.at(QStringLiteral("Gizi"));
    EXPECT_EQ(gizi.ugyTipus, QStringLiteral("Elutasítás"));
    // The leading space belongs to the text the statement returns.
    EXPECT_EQ(gizi.elbiralas, QStringLiteral(" Elutasítás"));
    EXPECT_EQ(gizi.allapot, QStringLiteral("Folyamatban"));
    // A rejected application fills AllapotDatum and leaves FelvetelDatuma null; Anna's row is the
    // reverse.
    EXPECT_TRUE(gizi.elutasitas);
    EXPECT_FALSE(gizi.megallapitas);
    EXPECT_EQ(rows.at(QStringLiteral("Hugó")).allapot, QStringLiteral("Hibával leállt"));
    EXPECT_TRUE(rows.at(QStringLiteral("Anna")).megallapitas);
    EXPECT_FALSE(rows.at(QStringLiteral("Anna")).elutasitas);
}

TEST_P(PTellServiceTest, StateAndCaseTypeOfEachRow)
{
    const QDate ma = QDate::currentDate();
    // Writes both dates on each call, with NULL for a false flag, so a call fully defines the pair
    // that the case type depends on.
    const auto datumok = [&](int f, bool jogero, bool kiadmany) {
        exec(QStringLiteral("UPDATE EllFelvetel SET HatJogero = ?, Kiadmanyozasdatuma = ? WHERE FelvetelID = ?"),
             {jogero ? dateTime(ma) : none(), kiadmany ? dateTime(ma) : none(), f});
    };
    const int a = addFelvetelPTell(QStringLiteral("A kész"), 2103, m_user, Sor().r(1).meg(QStringLiteral("M1")));
    datumok(a, true, true);
    // Ready value 0 alone reads as in progress, as Gizi's does above; the PTLMEG-END mark turns it
    // into done.
    addFelvetelPTell(QStringLiteral("B end"), 2103, m_user, Sor().r(0).tr(QStringLiteral("PTLMEG-END")));
    const int c = addFelvetelPTell(QStringLiteral("C szünet"), 2103, m_user, Sor().r(3));
    // The first suspension with a SubReady decides; one without SubReady before it does not count.
    exec(QStringLiteral("INSERT INTO EllSzunet (FelvetelID, Kezdete, ElbirAzon) VALUES (?, ?, NULL)"), {c, dateTime(ma)});
    exec(QStringLiteral("INSERT INTO EllSzunet (FelvetelID, Kezdete, ElbirAzon, SubReady) VALUES (?, ?, 'SZ1', 1)"),
         {c, dateTime(ma)});
    // This later row must not win: its SubReady 0 would read as in progress, as it does for the
    // review below. All three suspensions start on the same day, so the date cannot decide between
    // them.
    exec(QStringLiteral("INSERT INTO EllSzunet (FelvetelID, Kezdete, ElbirAzon, SubReady) VALUES (?, ?, NULL, 0)"),
         {c, dateTime(ma)});
    const int e = addFelvetelPTell(QStringLiteral("D felülvizsgálat"), 2103, m_user, Sor().r(5));
    exec(QStringLiteral("INSERT INTO EllFelulvizsgalat (FelvetelID, Datum, VegezteDolgozoID, SubReady) VALUES (?, ?, ?, 0)"),
         {e, dateTime(ma), m_dolgozo});
    // With both dates set, row A is a closed case, yet ending digit 4 keeps this one a review; 104
    // also makes it failed.
    const int f = addFelvetelPTell(QStringLiteral("E hibás"), 2103, m_user, Sor().r(104).msz(QStringLiteral("X")));
    datumok(f, true, true);
    // Only HatJogero is set, so the case waits for Kiadmanyozasdatuma; the next row has the
    // opposite pair.
    const int g = addFelvetelPTell(QStringLiteral("F kiadmány"), 2103, m_user, Sor().r(101));
    datumok(g, true, false);
    const int h = addFelvetelPTell(QStringLiteral("G jogerő"), 2103, m_user, Sor().r(1));
    datumok(h, false, true);
    addFelvetelPTell(QStringLiteral("H szünet hibás"), 2103, m_user, Sor().r(203));
    addFelvetelPTell(QStringLiteral("I megszüntetés"), 2103, m_user, Sor().r(7));
    addFelvetelPTell(QStringLiteral("J inaktív"), 2103, m_user, Sor().r(9));
    // Values in the fifties count as failed but give no case type: 55 is blank although 5 is a
    // review.
    addFelvetelPTell(QStringLiteral("K 55"), 2103, m_user, Sor().r(55));
    addFelvetelPTell(QStringLiteral("L 51"), 2103, m_user, Sor().r(51));
    // The mark decides the case type here, while the state still comes from ready value 1.
    addFelvetelPTell(QStringLiteral("M jóváhagyás"), 2103, m_user, Sor().r(1).tr(QStringLiteral("JOVAHAGYASRA_VAR")));
    addFelvetelPTell(QStringLiteral("N nyilatkozat"), 2103, m_user, Sor().r(58).tr(QStringLiteral("NYILATKOZAT")));
    addFelvetelPTell(QStringLiteral("O megállapító"), 2103, m_user, Sor().r(100));

    const auto rows = lista(m_user);
    struct Case {
        const char *nev, *allapot, *ugyTipus, *elbiralas;
    } cases[] = {
        {"A kész", "Kész", "Lezárt ügy.", " Megállapítás"},
        {"B end", "Kész", "Megállapító ügy...", ""},
        {"C szünet", "Kész", "Szünetelés...", ""},
        {"D felülvizsgálat", "Folyamatban", "Felülvizsgálat...", ""},
        {"E hibás", "Hibával leállt", "Felülvizsgálat...", " Megszüntetés"},
        {"F kiadmány", "Hibával leállt", "Kiadmányozásra vár", ""},
        {"G jogerő", "Kész", "Jogerőre vár", ""},
        {"H szünet hibás", "Hibával leállt", "Szünetelés...", ""},
        {"I megszüntetés", "Folyamatban", "Megszüntetés...", ""},
        {"J inaktív", "Folyamatban", "Inaktív", ""},
        {"K 55", "Hibával leállt", "", ""},
        {"L 51", "Hibával leállt", "", ""},
        {"M jóváhagyás", "Kész", "Jóváhagyásra vár", ""},
        {"N nyilatkozat", "Hibával leállt", "Nyilatkozatra vár..", ""},
        {"O megállapító", "Hibával leállt", "Megállapító ügy...", ""},
    };
    // Stops before the lookups, since at() throws on a missing name; it also catches extra rows
    // and duplicate names.
    ASSERT_EQ(rows.size(), std::size(cases));
    for (const Case &k : cases) {
        SCOPED_TRACE(k.nev);
        const Row &r = rows.at(QString::fromUtf8(k.nev));
        EXPECT_EQ(r.allapot, QString::fromUtf8(k.allapot));
        EXPECT_EQ(r.ugyTipus, QString::fromUtf8(k.ugyTipus));
        EXPECT_EQ(r.elbiralas, QString::fromUtf8(k.elbiralas));
    }
}

TEST_P(PTellServiceTest, SearchTakesQuotesAsTextAndBeginsWith)
{
    addFelvetelPTell(QStringLiteral("O'Brien Anna"), 2103, m_user, Sor().r(1), QStringLiteral("H-1/2026"));
    addFelvetelPTell(QStringLiteral("Obi Béla"), 2103, m_user, Sor().r(1), QStringLiteral("H-2/2026"));
    addFelvetelPTell(QStringLiteral("Ádám Ödön"), 2103, m_user, Sor().r(1), QStringLiteral("X-1/2026"));
    // The match ignores case and the apostrophe is ordinary text, so "Obi Béla" is not found.
    EXPECT_EQ(nevek(lista(m_user, 14, 60, {QStringLiteral("o'b"), {}})), QStringList{QStringLiteral("O'Brien Anna")});
    // Ignoring case has to work for accented letters too.
    EXPECT_EQ(nevek(lista(m_user, 14, 60, {QStringLiteral("á"), {}})), QStringList{QStringLiteral("Ádám Ödön")});
    EXPECT_EQ(nevek(lista(m_user, 14, 60, {{}, QStringLiteral("h-")})),
              (QStringList{QStringLiteral("O'Brien Anna"), QStringLiteral("Obi Béla")}));
    // Both conditions must hold: Obi's file number is H-2, so H-1 rules him out.
    EXPECT_EQ(nevek(lista(m_user, 14, 60, {QStringLiteral("Obi"), QStringLiteral("H-1")})), QStringList());
    // As a wildcard the percent sign would match all three rows; taken literally it matches none.
    EXPECT_EQ(nevek(lista(m_user, 14, 60, {QStringLiteral("%"), {}})), QStringList());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PTell")).toInt(), 3);
}

TEST_P(PTellServiceTest, VersionAndSignOfLife)
{
    const PTell::Service s(conn());
    EXPECT_EQ(s.Verzio(), QStringLiteral("1.0"));
    exec(QStringLiteral("UPDATE PTell_WSPARAMS SET verzio = '2.3', ping = ?"), {dateTime(QDate::currentDate())});
    // The service was built before the update, so the version is read on each call and not kept
    // from construction.
    EXPECT_EQ(s.Verzio(), QStringLiteral("2.3"));
    EXPECT_TRUE(s.PingValasz());
    s.PingKerdes();
    EXPECT_EQ(value(QStringLiteral("SELECT ask FROM PTell_WSPARAMS")).toInt(), 1);
    // Asking makes the earlier ping stop counting as an answer, although it was accepted just
    // before.
    EXPECT_FALSE(s.PingValasz());
    EXPECT_FALSE(s.InterfeszHasznalat());
}

TEST_P(PTellServiceTest, ErrorTextReplacedAndOriginalKept)
{
    const int f = addFelvetelPTell(QStringLiteral("Anna"), 2103, m_user, Sor().r(100));
    addHiba(ptellOf(f), QStringLiteral("E17: hiba"), QStringLiteral("Üzenet"), QStringLiteral("a : 1\\r\\nb : 2"));
    // The second row checks that a replacement named 'null' is skipped: "hiba" stays in the text
    // while E17 is replaced.
    exec(QStringLiteral("INSERT INTO PTELL_HibaKodReplace (ItemKey, Name) VALUES ('E17', 'Hiányzó TAJ'), ('hiba', 'null')"));
    const PTell::Service s(conn());
    // The first argument selects by FelvetelID and the second by KerelemID; the unused one is 0.
    const PTell::Hiba h = s.HibaBetoltes(f, 0);
    EXPECT_EQ(h.ptellID.toInt(), ptellOf(f));
    EXPECT_EQ(h.szoveg, QStringLiteral("Hiányzó TAJ: hiba\nÜzenet\na : 1\\r\\nb : 2"));
    // The original keeps E17 and the literal backslash sequence; only EredetiSzoveg turns the
    // latter into a line break.
    EXPECT_EQ(h.eredeti, QStringLiteral("E17: hiba\nÜzenet\na : 1\\r\\nb : 2"));
    EXPECT_EQ(PTell::EredetiSzoveg(h.eredeti), QStringLiteral("E17: hiba\nÜzenet\na : 1\nb : 2"));
    EXPECT_EQ(h.soapMessage, QStringLiteral("<soap/>"));
    // The function inside SQL gives the text back on both engines.
    EXPECT_EQ(value(QStringLiteral("SELECT PTellHibaReplace(2103, 'E17: x')")).toString(), QStringLiteral("E17: x"));
    // NULL must come back as NULL, not as an empty text.
    EXPECT_TRUE(value(QStringLiteral("SELECT PTellHibaReplace(2103, NULL)")).isNull());

    // An application's own row; a cleared ErrorID shows nothing.
    const int k = addKerelemPTell(QStringLiteral("Béla"), 2103, QStringLiteral("N"), m_user, Sor().r(50));
    const int kp = value(QStringLiteral("SELECT ID FROM PTell WHERE KerelemID = ?"), {k}).toInt();
    addHiba(kp, QStringLiteral("K1"), QStringLiteral("m"), QStringLiteral("e"));
    EXPECT_EQ(s.HibaBetoltes(0, k).szoveg, QStringLiteral("K1\nm\ne"));
    exec(QStringLiteral("UPDATE PTell SET ErrorID = NULL WHERE ID = ?"), {kp});
    EXPECT_EQ(s.HibaBetoltes(0, k).szoveg, QString());
    // The send row is still found without an error, whereas an unknown application, checked next,
    // gives a null ptellID.
    EXPECT_EQ(s.HibaBetoltes(0, k).ptellID.toInt(), kp);
    EXPECT_TRUE(s.HibaBetoltes(0, 999999).ptellID.isNull());
}

TEST_P(PTellServiceTest, DebugSwitchBlanksOnlyThatRowsErrors)
{
    const int f1 = addFelvetelPTell(QStringLiteral("Anna"), 2103, m_user, Sor().r(100));
    const int f2 = addFelvetelPTell(QStringLiteral("Béla"), 2103, m_user, Sor().r(100));
    addHiba(ptellOf(f1), QStringLiteral("E1"), QStringLiteral("m1"), QStringLiteral("x1"));
    addHiba(ptellOf(f2), QStringLiteral("E2"), QStringLiteral("m2"), QStringLiteral("x2"));
    // EXCEPT is a reserved word in SQL, so the column name needs the dialect's quoting.
    const QString except = d().quoteIdentifier(QStringLiteral("except"));
    // Joining with || yields NULL in standard SQL if either side is NULL, so a bare "|" shows that
    // both columns hold empty text.
    const auto hiba = [&](int f) {
        return value(QStringLiteral("SELECT %1 || '|' || SoapMessage FROM PTELL_IOValidHibaLista WHERE ID = ?").arg(except),
                     {ptellOf(f)})
            .toString();
    };
    const PTell::Service s(conn());
    s.DebugIras(f1, 0, true);
    EXPECT_EQ(value(QStringLiteral("SELECT Debug FROM PTell WHERE FelvetelID = ?"), {f1}).toInt(), 1);
    EXPECT_EQ(hiba(f1), QStringLiteral("x1|<soap/>"));
    EXPECT_TRUE(s.HibaBetoltes(f1, 0).debug);
    // Switching off does two things: it resets the flag and blanks the stored texts of this row.
    // The second row shows that other errors stay.
    s.DebugIras(f1, 0, false);
    EXPECT_EQ(value(QStringLiteral("SELECT Debug FROM PTell WHERE FelvetelID = ?"), {f1}).toInt(), 0);
    EXPECT_EQ(hiba(f1), QStringLiteral("|"));
    EXPECT_EQ(hiba(f2), QStringLiteral("x2|<soap/>"));
}

KALVORA_DB_TEST_SUITE(PTellServiceTest);
