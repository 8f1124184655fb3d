// Housing grant applications: the per-head income and the income limit with their rounding, the
// checks before saving in their order (the age rule to the day, 'F' checked by the age rule
// only, the income limit to the forint, one spouse's residence year is enough), a spouse's
// earlier local benefit and the call's settings (defaults, written only when changed and only
// with the right).

#include "tests/gyvszoc/PalyazatTestSupport.h"

#include "common/model/base/DataModule.h"
#include "welfare/model/tenders/PalyazatService.h"

using namespace admintest;
namespace ps = PalyazatService;

// The sum of the two incomes is divided by the children plus two. For 100000 and 150000 with one
// child that is 250000 / 3, rounded to 83333; 5 / 2 gives 2 and 7 / 2 gives 4, the even neighbour
// each time.
TEST(PalyazatEgyFoJovTest, PerHeadIncomeAndLimitRoundHalvesToEven)
{
    // Amounts are whole forints. An empty optional is an income not given: it adds nothing to the
    // sum, but the divisor still counts both spouses.
    struct Case {
        std::optional<qint64> ferj, feleseg;
        int gyermekek;
        qint64 expected;
    };
    for (const Case &c : {Case{120000, 90000, 2, 52500}, Case{120000, 90000, 3, 42000}, Case{100000, 150000, 1, 83333},
                          Case{100000, 150000, 0, 125000}, Case{std::nullopt, 5, 0, 2}, Case{std::nullopt, 7, 0, 4},
                          Case{std::nullopt, 0, 0, 0}}) {
        // Keeps a missing income missing instead of turning it into zero, so EgyFoJov gets to
        // handle the empty value itself.
        const auto money = [](std::optional<qint64> v) {
            return v ? std::optional<Currency>(Currency::fromInt(*v)) : std::nullopt;
        };
        EXPECT_EQ(ps::EgyFoJov(money(c.ferj), money(c.feleseg), c.gyermekek), Currency::fromInt(c.expected))
            << c.expected;
    }
    // The first argument is a percentage: 300 percent of 30000 is 90000. The next two lines end in
    // a half, one rounding up and the other down to the even number.
    EXPECT_EQ(ps::SzamoltHatar(300, Currency::fromInt(30000)), Currency::fromInt(90000));
    EXPECT_EQ(ps::SzamoltHatar(150, Currency::fromInt(28501)), Currency::fromInt(42752)); // 42751.5
    EXPECT_EQ(ps::SzamoltHatar(50, Currency::fromInt(28501)), Currency::fromInt(14250)); // 14250.5
    // The raw value carries four decimals, so 25000 is 2.5 and 35000 is 3.5; they round to 2 and
    // 4.
    EXPECT_EQ(ps::KerekitParos(Currency::fromRaw(25000)), Currency::fromInt(2));
    EXPECT_EQ(ps::KerekitParos(Currency::fromRaw(35000)), Currency::fromInt(4));
}

namespace {

// An application that passes all the checks but stands right on two borders: the husband turns 35
// on the day of applying, and the income equals the limit. A case then needs to change only what
// it is about.
ps::Adatok palyazatAlap()
{
    ps::Adatok a;
    a.ferjNev = QStringLiteral("Kovács Péter");
    a.felesegNev = QStringLiteral("Kovács Éva");
    a.ferjSzul = QDate(1991, 6, 15);
    a.felesegSzul = QDate(1995, 1, 1);
    a.elbiralas = QStringLiteral("E");
    a.datum = QDate(2026, 6, 15);
    a.beadasHatarido = QDate(2026, 6, 30);
    a.elbiralasHatarido = QDate(2026, 9, 30);
    // 300 percent of 30000 is 90000, the same as the income on the next line; equal is still
    // allowed, one forint more is not.
    a.hatar = ps::SzamoltHatar(300, Currency::fromInt(30000));
    a.egyFoJov = Currency::fromInt(90000);
    a.lakhelyTol1 = QDate(2020, 1, 1);
    return a;
}

} // namespace

TEST(PalyazatEllenorzesTest, ChecksRunInOrderAndTheRejectingOnesSayTheyReject)
{
    // The base must pass first, otherwise a message in the cases below could come from the base
    // and not from the change.
    EXPECT_FALSE(ps::Ellenorzes(palyazatAlap()).has_value());

    // change works on a fresh copy of the base. elutasito tells that the application may still be
    // recorded as rejected, and korOk that the age was the reason.
    struct Case {
        const char *what;
        std::function<void(ps::Adatok &)> change;
        QString message; // empty: passes
        bool elutasito;
        bool korOk;
    };
    // Only the husband is named, as the wife, born in 1995, is far below 35 on the dates used
    // here.
    const QString kor = QStringLiteral("Kovács Péter már betöltötte a 35. életévét, ezért elutasítással rögzíthető");
    const QString limit = QStringLiteral("Az egy főre jutó havi nettó jövedelem (90001)\rmeghaladja a beállított "
                                         "határértéket (ÖNYM 300%-a = 90000 ).\rezért a pályázatot elutasítással "
                                         "lehet berögzíteni.");
    // Missing data gives a plain message with elutasito false, because rejecting would not help.
    // The age, deadline, income and residence year rules set it to true, and korOk goes with the
    // age message alone.
    const Case cases[] = {
        {"no husband", [](ps::Adatok &a) { a.ferjNev.clear(); }, QStringLiteral("Nincsenek megadva a férj adatai"),
         false, false},
        {"no wife", [](ps::Adatok &a) { a.felesegNev.clear(); }, QStringLiteral("Nincsenek megadva a feleség adatai"),
         false, false},
        {"no birth date", [](ps::Adatok &a) { a.felesegSzul = {}; },
         QStringLiteral("Nincs megadva Kovács Éva születési dátuma"), false, false},
        {"35th birthday", [](ps::Adatok &a) { a.datum = QDate(2026, 6, 15); }, {}, false, false},
        {"a day later", [](ps::Adatok &a) { a.datum = QDate(2026, 6, 16); }, kor, true, true},
        {"in progress, too old",
         [](ps::Adatok &a) {
             // State F does not lift the age rule: one day after the birthday gives the same
             // message as state E.
             a.elbiralas = QStringLiteral("F");
             a.datum = QDate(2026, 6, 16);
         },
         kor, true, true},
        {"in progress, others not checked",
         [](ps::Adatok &a) {
             // The deadline, the income and the residence date are all wrong here, yet nothing is
             // reported. The date is moved before the birthday so that the age rule has nothing to
             // say either.
             a.elbiralas = QStringLiteral("F");
             a.datum = QDate(2026, 6, 1);
             a.beadasHatarido = QDate(2026, 5, 1);
             a.egyFoJov = Currency::fromInt(500000);
             a.lakhelyTol1 = {};
         },
         {},
         false,
         false},
        {"rejected, too old",
         [](ps::Adatok &a) {
             // An application already recorded as rejected may be too old, since the message only
             // asks for rejection.
             a.elbiralas = QStringLiteral("N");
             a.datum = QDate(2026, 6, 16);
         },
         {},
         false,
         false},
        {"after the deadline", [](ps::Adatok &a) { a.beadasHatarido = QDate(2026, 6, 14); },
         QStringLiteral("A pályázat benyújtásának határideje: 2026.06.14\rezért elutasítással lehet berögzíteni."),
         true, false},
        {"no address", [](ps::Adatok &a) { a.vanLakcim = false; },
         QStringLiteral("A ügyfélnek nincs megadva a lakcíme!"), false, false},
        {"one forint over the limit", [](ps::Adatok &a) { a.egyFoJov = Currency::fromInt(90001); }, limit, true, false},
        {"no limit shown",
         [](ps::Adatok &a) {
             // Without a limit there is nothing to compare with, so an income that failed in the
             // case before passes.
             a.hatar.reset();
             a.egyFoJov = Currency::fromInt(90001);
         },
         {},
         false,
         false},
        {"no residence date", [](ps::Adatok &a) { a.lakhelyTol1 = {}; },
         QStringLiteral("A házastársak egyikénél az alábbi mezők kitöltése kötelező:\rA férj a településen állandó "
                        "lakóhellyel vagy munkahellyel rendelkezik az alábbi időponttól:\rA feleség a településen "
                        "állandó lakóhellyel vagy munkahellyel rendelkezik az alábbi időponttól:"),
         false, false},
        {"the wife's year is enough",
         [](ps::Adatok &a) {
             // The year is counted up to the judging deadline, not the day of applying: from
             // 2025-09-30 to 2026-09-30 is exactly one year. The husband's date alone would be too
             // late.
             a.lakhelyTol1 = QDate(2026, 1, 1);
             a.lakhelyTol2 = QDate(2025, 9, 30);
         },
         {},
         false,
         false},
        {"neither has the year",
         [](ps::Adatok &a) {
             // The wife's date is one day later than in the case before, so neither spouse reaches
             // a full year by the judging deadline.
             a.lakhelyTol1 = QDate(2026, 1, 1);
             a.lakhelyTol2 = QDate(2025, 10, 1);
         },
         QStringLiteral("Kovács Péter és Kovács Éva a településen nem rendelkezik legalább egy éve\rállandó "
                        "lakóhellyel, vagy munkahellyel\rezért a pályázatot elutasítással lehet berögzíteni."),
         true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new base, so a change made by one cannot carry over into the
        // next.
        ps::Adatok a = palyazatAlap();
        c.change(a);
        const auto h = ps::Ellenorzes(a);
        if (c.message.isEmpty()) {
            // The text after the check is evaluated only when the check fails, which is just when
            // h holds a message to read.
            EXPECT_FALSE(h.has_value()) << h->uzenet.toStdString();
            continue;
        }
        // Has to be an ASSERT, because the lines below read through h. A failure ends the whole
        // test, and the trace names the case.
        ASSERT_TRUE(h.has_value());
        EXPECT_EQ(h->uzenet, c.message);
        EXPECT_EQ(h->elutasito, c.elutasito);
        EXPECT_EQ(h->korOk, c.korOk);
    }
    // The age rule to the day of another birth date.
    ps::Adatok a = palyazatAlap();
    // Born on 1990-03-10, he is 35 on 2025-03-10, which passes, and a day later is too old. The
    // deadlines move along with the date, so that no other rule can speak up.
    a.ferjSzul = QDate(1990, 3, 10);
    a.datum = QDate(2025, 3, 10);
    a.beadasHatarido = QDate(2025, 5, 31);
    a.elbiralasHatarido = QDate(2025, 9, 30);
    EXPECT_FALSE(ps::Ellenorzes(a).has_value());
    a.datum = QDate(2025, 3, 11);
    ASSERT_TRUE(ps::Ellenorzes(a).has_value());
    EXPECT_TRUE(ps::Ellenorzes(a)->korOk);
}

class PalyazatServiceTest : public KatalogusDbTest { };

// Saving gets both the loaded and the new settings and compares them; the result lists the
// parameter names written. The last argument is the right to write.
TEST_P(PalyazatServiceTest, SettingsHaveDefaultsAndAreWrittenOnlyWhenChangedWithTheRight)
{
    const ps::Beallitasok betoltott = ps::BeallitasokBetoltese(conn());
    EXPECT_EQ(betoltott.beadasHatarido, QDate(2015, 5, 31));
    EXPECT_EQ(betoltott.elbiralasHatarido, QDate(2015, 9, 30));
    EXPECT_EQ(betoltott.szazalek, 300);
    EXPECT_TRUE(ps::BeallitasokMentese(conn(), betoltott, betoltott, true).isEmpty());
    // No parameter rows exist after the load and an unchanged save, so the values above are
    // defaults and saving did not store them.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DBParams WHERE ParamName IN ('PAHATIDO', 'PADHATIDO',"
                                   " 'PAONYMSZZ')")),
              0);
    ps::Beallitasok uj = betoltott;
    uj.szazalek = 250;
    uj.beadasHatarido = QDate(2026, 5, 31);
    // Two settings differ, but without the right the list of written names is empty.
    EXPECT_TRUE(ps::BeallitasokMentese(conn(), betoltott, uj, false).isEmpty());
    // PADHATIDO is missing from the list because the judging deadline was not changed.
    EXPECT_EQ(ps::BeallitasokMentese(conn(), betoltott, uj, true),
              (QStringList{QStringLiteral("PAHATIDO"), QStringLiteral("PAONYMSZZ")}));
    const ps::Beallitasok ujra = ps::BeallitasokBetoltese(conn());
    // Compares all settings at once: the two written ones, and the judging deadline, which had no
    // row to come from and is still the default.
    EXPECT_EQ(ujra, uj);
}

TEST_P(PalyazatServiceTest, PensionMinimumIsTheLatestAmountOfTheTable)
{
    // With no amount in the table the result is zero, not an error.
    EXPECT_EQ(ps::NyugdijMinimum(conn()), Currency());
    addKedvOsszeg(QDate(2024, 1, 1), 28500);
    // The latest date goes in between the two others, so picking the last inserted row would give
    // 29000.
    addKedvOsszeg(QDate(2026, 1, 1), 30000, 2);
    addKedvOsszeg(QDate(2025, 1, 1), 29000);
    EXPECT_EQ(ps::NyugdijMinimum(conn()), Currency::fromInt(30000));
}
KALVORA_DB_TEST_SUITE(PalyazatServiceTest);

class PalyazatHaztartasTest : public KatalogusDbTest {
protected:
    // In these tests neme 1 marks the men and 2 the women. The new key is read back as the highest
    // UgyfelID, which works as long as keys grow and nobody else inserts meanwhile.
    int addUgyfel(const QString &nev, const char *neme, const QDate &szul)
    {
        exec(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, neme, szulido, anyjaneve) VALUES (?, ?, ?, 'Anya')"),
             {nev, QString::fromLatin1(neme), d().dateToSql(szul)});
        return value(QStringLiteral("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
    }
    // Takes the lowest ID if a role name occurs more than once. An unknown name gives NULL and so
    // 0, so the names passed in must match the table exactly.
    int szerep(const QString &nev)
    {
        return value(QStringLiteral("SELECT MIN(ID) FROM SzeRokoniAg WHERE MEGNEVEZES = ?"), {nev}).toInt();
    }
    // The same joining date for everybody, so membership dates cannot influence who is found in
    // which role.
    void addTag(int haztartas, int tag, const QString &szerepNev)
    {
        exec(QStringLiteral("INSERT INTO SzeTag (HaztartasID, TagID, Datum, RokoniAgID) VALUES (?, ?, ?, ?)"),
             {haztartas, tag, d().dateTimeToSql(QDateTime(QDate(2020, 1, 1), QTime(0, 0))), szerep(szerepNev)});
    }
    int addHaztartas()
    {
        exec(QStringLiteral("INSERT INTO SzeHaztartas (Aktiv) VALUES (1)"));
        return value(QStringLiteral("SELECT MAX(HaztartasID) FROM SzeHaztartas")).toInt();
    }
};

TEST_P(PalyazatHaztartasTest, CoupleChildrenAndOthersOfTheApplicantsHousehold)
{
    const int ferj = addUgyfel(QStringLiteral("Kovács Péter"), "1", QDate(1991, 6, 15));
    const int feleseg = addUgyfel(QStringLiteral("Kovács Éva"), "2", QDate(1993, 2, 1));
    const int gyerek1 = addUgyfel(QStringLiteral("Kovács Anna"), "2", QDate(2018, 1, 1));
    const int gyerek2 = addUgyfel(QStringLiteral("Kovács Bence"), "1", QDate(2020, 1, 1));
    const int testver = addUgyfel(QStringLiteral("Kovács Ödön"), "1", QDate(1990, 1, 1));
    const int h = addHaztartas();
    addTag(h, ferj, QStringLiteral("apa"));
    addTag(h, feleseg, QStringLiteral("anya"));
    addTag(h, gyerek1, QStringLiteral("Gyermek"));
    addTag(h, gyerek2, QStringLiteral("Gyermek"));
    addTag(h, testver, QStringLiteral("Testvér"));

    // The wife is the applicant, yet the husband has to be found as well: the roles come from the
    // household, not from who asks.
    const ps::Haztartas adat = ps::HaztartasAdatok(conn(), feleseg);
    // Stops the test if either spouse is missing, since the following lines read through both.
    ASSERT_TRUE(adat.ferj && adat.feleseg);
    EXPECT_EQ(adat.ferj->ugyfelID, ferj);
    EXPECT_EQ(adat.ferj->szulIdo, QDate(1991, 6, 15));
    EXPECT_EQ(adat.feleseg->ugyfelID, feleseg);
    ASSERT_EQ(adat.gyermekek.size(), 2);
    EXPECT_EQ(adat.gyermekek[0].ugyfelID, gyerek1);
    // The sibling is neither spouse nor child, so he lands among the others and does not change
    // the number of children in the income below.
    ASSERT_EQ(adat.egyebek.size(), 1);
    EXPECT_EQ(adat.egyebek[0].ugyfelID, testver);
    // With the couple's incomes and the two children the per-head income follows.
    EXPECT_EQ(ps::EgyFoJov(Currency::fromInt(120000), Currency::fromInt(90000), int(adat.gyermekek.size())),
              Currency::fromInt(52500));

    // A brother is no applicant of a couple: nobody fills the couple's lists.
    const ps::Haztartas masik = ps::HaztartasAdatok(conn(), testver);
    EXPECT_FALSE(masik.ferj || masik.feleseg);
    // A client who belongs to no household gives an empty result instead of an error.
    EXPECT_FALSE(ps::HaztartasAdatok(conn(), addUgyfel(QStringLiteral("Egyedül"), "1", QDate(1990, 1, 1))).ferj);
}

// Three generations: the older in-laws, born first, are neither husband nor wife nor child; the
// child's spouse is no child either.
TEST_P(PalyazatHaztartasTest, RolesCountByTheirWholeNamesInAThreeGenerationHousehold)
{
    // The mother-in-law is entered before the father-in-law although he was born earlier, so the
    // order expected below cannot come from the keys.
    const int anyos = addUgyfel(QStringLiteral("Szabó Irén"), "2", QDate(1950, 3, 1));
    const int apos = addUgyfel(QStringLiteral("Szabó Géza"), "1", QDate(1948, 7, 9));
    const int ferj = addUgyfel(QStringLiteral("Kovács Péter"), "1", QDate(1991, 6, 15));
    const int feleseg = addUgyfel(QStringLiteral("Kovács Éva"), "2", QDate(1993, 2, 1));
    const int gyerek = addUgyfel(QStringLiteral("Kovács Anna"), "2", QDate(2015, 1, 1));
    const int menye = addUgyfel(QStringLiteral("Kovács Lili"), "2", QDate(2014, 5, 5));
    const int h = addHaztartas();
    // This role name begins with the full name of the spouse's role, and the last one below begins
    // with Gyermek. Matching by the beginning of the name would put these people among the couple
    // or the children.
    addTag(h, anyos, QStringLiteral("Házastárs/élettárs szülője"));
    addTag(h, apos, QStringLiteral("Házastárs/élettárs szülője"));
    addTag(h, ferj, QStringLiteral("Szülő"));
    addTag(h, feleseg, QStringLiteral("Házastárs/élettárs"));
    addTag(h, gyerek, QStringLiteral("Gyermek"));
    addTag(h, menye, QStringLiteral("Gyermek házastársa/élettársa"));

    // Either spouse may apply, and both must lead to the same couple, child and others.
    for (int kerelmezo : {ferj, feleseg}) {
        SCOPED_TRACE(kerelmezo);
        const ps::Haztartas adat = ps::HaztartasAdatok(conn(), kerelmezo);
        ASSERT_TRUE(adat.ferj && adat.feleseg);
        EXPECT_EQ(adat.ferj->ugyfelID, ferj);
        EXPECT_EQ(adat.feleseg->ugyfelID, feleseg);
        ASSERT_EQ(adat.gyermekek.size(), 1);
        EXPECT_EQ(adat.gyermekek[0].ugyfelID, gyerek);
        QList<int> egyebek;
        for (const ps::Szemely &p : adat.egyebek)
            egyebek << p.ugyfelID;
        // The birth years are 1948, 1950 and 2014.
        EXPECT_EQ(egyebek, (QList<int>{apos, anyos, menye})) << "by birth date";
    }
    // A parent-in-law applying is no member of the couple.
    const ps::Haztartas anyosAdat = ps::HaztartasAdatok(conn(), anyos);
    EXPECT_FALSE(anyosAdat.ferj || anyosAdat.feleseg);
}

TEST_P(PalyazatHaztartasTest, NewHouseholdIsRecordedByTheUserWithTheApplicantOnce)
{
    const int ugyfel = addUgyfel(QStringLiteral("Kovács Éva"), "2", QDate(1993, 2, 1));
    // Returns the key of the household, new or existing. The lines below check what is written
    // with it: the recording user, the start date and the applicant's own membership row.
    const int h = ps::UjHaztartas(conn(), ugyfel, m_admin);
    ASSERT_GT(h, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT RogzitoID FROM SzeHaztartas WHERE HaztartasID = ?"), {h}).toInt(), m_admin);
    // The start is a fixed early date, not the day of recording.
    EXPECT_EQ(d().dateFromSql(value(QStringLiteral("SELECT Kezdete FROM SzeHaztartas WHERE HaztartasID = ?"), {h})),
              QDate(1900, 1, 1));
    EXPECT_EQ(value(QStringLiteral("SELECT HaztartasID FROM SzeTag WHERE TagID = ?"), {ugyfel}).toInt(), h);
    // The role follows from the applicant's sex: a woman is entered as anya.
    EXPECT_EQ(value(QStringLiteral("SELECT RokoniAgID FROM SzeTag WHERE TagID = ?"), {ugyfel}).toInt(),
              szerep(QStringLiteral("anya")));
    // The membership date is the applicant's birth date, unlike the household's start.
    EXPECT_EQ(d().dateFromSql(value(QStringLiteral("SELECT Datum FROM SzeTag WHERE TagID = ?"), {ugyfel})),
              QDate(1993, 2, 1));
    // Already in a household: nothing new.
    EXPECT_EQ(ps::UjHaztartas(conn(), ugyfel, m_admin), h);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeHaztartas")), 1);
}

TEST_P(PalyazatHaztartasTest, ApplicationIsSavedWithItsTextWealthRowsAndLoansOrNotAtAll)
{
    // An empty row lacks both the street and the lot number. Either one is enough, as the two rows
    // below show, and the check needs no database.
    EXPECT_EQ(ps::VagyonSorHiba(ps::VagyonSor{}),
              QStringLiteral("A \"Közterület\" és a \"Helyrajzi szám\" mezők közül az egyik kitöltése kötelező!"));
    ps::VagyonSor utcaval;
    utcaval.utcaID = 1;
    EXPECT_TRUE(ps::VagyonSorHiba(utcaval).isEmpty());
    ps::VagyonSor hrsz;
    hrsz.helyrajziSzam = QStringLiteral("123/4");
    EXPECT_TRUE(ps::VagyonSorHiba(hrsz).isEmpty());
    // Owner 1 is the husband and 2 the wife. A name is added after a colon, and with an empty name
    // the colon is left out too.
    EXPECT_EQ(ps::TulajdonosSzoveg(1, QString(), QString()), QStringLiteral("A férj"));
    EXPECT_EQ(ps::TulajdonosSzoveg(2, QStringLiteral("P"), QStringLiteral("Kovács Éva")),
              QStringLiteral("A feleség: Kovács Éva"));

    const int ugyfel = addUgyfel(QStringLiteral("Kovács Éva"), "2", QDate(1993, 2, 1));
    exec(QStringLiteral("INSERT INTO CimTelepules (TelepulesNev) VALUES ('Szeged')"));
    const int telepules = value(QStringLiteral("SELECT MAX(TelepulesID) FROM CimTelepules")).toInt();
    exec(QStringLiteral("INSERT INTO EllPalyazatVagyonNyilMegjelolesek (NEV) VALUES ('Üdülő')"));
    // The highest key in use; adding to it later in this test gives a key that does not exist.
    const int megj = value(QStringLiteral("SELECT MAX(ID) FROM EllPalyazatVagyonNyilMegjelolesek")).toInt();
    exec(QStringLiteral("INSERT INTO EllPalyazatKolcsonFajtak (NEV) VALUES ('Banki')"));
    const int fajta = value(QStringLiteral("SELECT MAX(ID) FROM EllPalyazatKolcsonFajtak")).toInt();
    // Inserts the application and returns its key. It is handed over as a function so that
    // PalyazatMentese runs it itself and can undo this insert together with the other rows.
    const auto post = [&] {
        exec(QStringLiteral("INSERT INTO EllPalyazatok (UgyfelID, Datum, ElbiralasModja) VALUES (?, ?, 'E')"),
             {ugyfel, d().dateTimeToSql(QDateTime(QDate(2026, 6, 1), QTime(0, 0)))});
        return value(QStringLiteral("SELECT MAX(ID) FROM EllPalyazatok")).toInt();
    };
    ps::VagyonSor sor = hrsz;
    sor.telepulesID = telepules;
    sor.megjelolesID = megj;
    sor.forgErtek = Currency::fromInt(5000000);
    sor.tulajdonos = 1;
    // The cheaper property is passed first but expected second below: reading lists the larger
    // value first, not the order of saving.
    ps::VagyonSor kisebb = sor;
    kisebb.forgErtek = Currency::fromInt(100);
    ps::PalyazatMentese(conn(), post, QStringLiteral("Tető"), {kisebb, sor},
                        {ps::KolcsonSor{fajta, Currency::fromInt(300000)}});
    const int id = value(QStringLiteral("SELECT MAX(ID) FROM EllPalyazatok")).toInt();
    EXPECT_EQ(value(QStringLiteral("SELECT EpitesiMunkak FROM EllPalyazatokText WHERE ID = ?"), {id}).toString(),
              QStringLiteral("Tető"));
    const QList<ps::VagyonSor> vagyon = ps::VagyonSorok(conn(), id);
    ASSERT_EQ(vagyon.size(), 2);
    EXPECT_EQ(vagyon[0].forgErtek, Currency::fromInt(5000000));
    EXPECT_EQ(vagyon[0].helyrajziSzam, QStringLiteral("123/4"));
    EXPECT_EQ(ps::KolcsonSorok(conn(), id).size(), 1);

    // Written again for the same application: the rows are replaced.
    ps::PalyazatMentese(conn(), [id] { return id; }, QStringLiteral("Burkolás"), {sor}, {});
    EXPECT_EQ(ps::VagyonSorok(conn(), id).size(), 1);
    // The empty loan list removes the loan saved before; an empty list means there are none, not
    // that they are left alone.
    EXPECT_TRUE(ps::KolcsonSorok(conn(), id).isEmpty());
    // The text row is replaced as well, not added a second time.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllPalyazatokText WHERE ID = ?"), {id}), 1);

    // A row the database refuses (no such property kind) leaves nothing of the new application.
    ps::VagyonSor rossz = sor;
    // megj is the highest key of the table, so no property kind has this number and the database
    // rejects the row.
    rossz.megjelolesID = megj + 100;
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM EllPalyazatok"));
    // The error reaches the caller. By then post has inserted the application, so the unchanged
    // count below shows that this insert was taken back.
    EXPECT_THROW(ps::PalyazatMentese(conn(), post, QStringLiteral("x"), {rossz}, {}), DatasetError);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllPalyazatok")), before);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllPalyazatokText")), 1);
}
KALVORA_DB_TEST_SUITE(PalyazatHaztartasTest);

// A spouse's earlier local benefit: a grant with a payment item due in a month that starts
// before the judging deadline, of any kind but 4000 and 5030.
class PalyazatHelyiEllatasTest : public PalyazatDbTest {
protected:
    void SetUp() override
    {
        PalyazatDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Inserted only if it is not there yet, because a second row with the same key could not
        // be added. The case for kind 4000 needs the kind to exist.
        if (count(QStringLiteral("SELECT COUNT(*) FROM EllForma WHERE EllFormaID = 4000")) == 0)
            exec(QStringLiteral("INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (4000,"
                                " 'Kizárt', 'P', 14)"));
        exec(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, neme) VALUES ('Kovács Péter', '1')"));
        m_ugyfel = value(QStringLiteral("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
    }
    int m_ugyfel = 0;
};

TEST_P(PalyazatHelyiEllatasTest, GrantPaidInAMonthBeforeTheDeadlineIsNamedOtherwiseNone)
{
    const QString nev = QStringLiteral("Kovács Péter");
    const QString uzenet = QStringLiteral("Kovács Péter-nak már van helyi ellátása: \r"
                                          "Foglalkoztatást helyettesítő támogatás / Pénzben\rFHT-1\r2025.03.01");
    // esedekes holds the due dates of the payment items, and an empty list makes a grant without
    // any. named tells whether the grant must be reported.
    struct Case {
        const char *what;
        int kind;
        QList<QDate> esedekes;
        QDate hatarido;
        bool named;
    };
    // The start of the month decides, not the due day. An item due on 2026-09-20 counts for a
    // deadline of 2026-09-15, as September 1 is earlier; with the deadline on September 1 the
    // month no longer starts before it.
    const Case cases[] = {
        {"due long before", 2116, {QDate(2025, 3, 5)}, QDate(2026, 9, 30), true},
        {"due in the deadline's month, deadline mid-month", 2116, {QDate(2026, 9, 20)}, QDate(2026, 9, 15), true},
        {"due in the deadline's month, deadline on its first", 2116, {QDate(2026, 9, 5)}, QDate(2026, 9, 1), false},
        {"due after the deadline", 2116, {QDate(2026, 10, 5)}, QDate(2026, 9, 30), false},
        {"no payment item", 2116, {}, QDate(2026, 9, 30), false},
        {"kind 4000", 4000, {QDate(2025, 3, 5)}, QDate(2026, 9, 30), false},
        {"kind 5030", 5030, {QDate(2025, 3, 5)}, QDate(2026, 9, 30), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The payment items go before the grants they belong to. Each case then has only its own
        // grant, so an earlier one cannot be named by mistake.
        exec(QStringLiteral("DELETE FROM PugyPenzugy"));
        exec(QStringLiteral("DELETE FROM EllFelvetel"));
        addFelvetel(m_ugyfel, c.kind, QStringLiteral("FHT-1"), QDate(2025, 3, 1), c.esedekes);
        const auto h = ps::HelyiEllatas(conn(), m_ugyfel, nev, c.hatarido);
        EXPECT_EQ(h.has_value(), c.named);
        // Reads h only if a message was both expected and given; a mismatch has already been
        // reported by the line above.
        if (h && c.named) {
            EXPECT_EQ(h->uzenet, uzenet);
            // An earlier benefit is only pointed out; it does not ask for the application to be
            // rejected.
            EXPECT_FALSE(h->elutasito);
        }
    }
    // Another client's grant, or no spouse found, names nothing.
    EXPECT_FALSE(ps::HelyiEllatas(conn(), m_ugyfel + 1000, nev, QDate(2026, 9, 30)).has_value());
    EXPECT_FALSE(ps::HelyiEllatas(conn(), 0, nev, QDate(2026, 9, 30)).has_value());
}
KALVORA_DB_TEST_SUITE(PalyazatHelyiEllatasTest);
