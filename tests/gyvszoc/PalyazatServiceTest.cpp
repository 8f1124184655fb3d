// Housing grant applications: the per-head income and the income limit with their rounding, the
// checks before saving in their order (the age rule to the day, 'F' checked by the age rule
// only, the income limit to the forint, one spouse's residence year is enough) and the call's
// settings (defaults, written only when changed and only with the right).

#include "tests/gyvszoc/KatalogusTestSupport.h"

#include "common/base/DataModule.h"
#include "gyvszoc/PalyazatService.h"

using namespace admintest;
namespace ps = PalyazatService;

TEST(PalyazatEgyFoJovTest, PerHeadIncomeAndLimitRoundHalvesToEven)
{
    struct Case {
        std::optional<qint64> ferj, feleseg;
        int gyermekek;
        qint64 expected;
    };
    for (const Case &c : {Case{120000, 90000, 2, 52500}, Case{120000, 90000, 3, 42000}, Case{100000, 150000, 1, 83333},
                          Case{100000, 150000, 0, 125000}, Case{std::nullopt, 5, 0, 2}, Case{std::nullopt, 7, 0, 4},
                          Case{std::nullopt, 0, 0, 0}}) {
        const auto money = [](std::optional<qint64> v) {
            return v ? std::optional<Currency>(Currency::fromInt(*v)) : std::nullopt;
        };
        EXPECT_EQ(ps::EgyFoJov(money(c.ferj), money(c.feleseg), c.gyermekek), Currency::fromInt(c.expected))
            << c.expected;
    }
    EXPECT_EQ(ps::SzamoltHatar(300, Currency::fromInt(30000)), Currency::fromInt(90000));
    EXPECT_EQ(ps::SzamoltHatar(150, Currency::fromInt(28501)), Currency::fromInt(42752)); // 42751.5
    EXPECT_EQ(ps::SzamoltHatar(50, Currency::fromInt(28501)), Currency::fromInt(14250)); // 14250.5
    EXPECT_EQ(ps::KerekitParos(Currency::fromRaw(25000)), Currency::fromInt(2));
    EXPECT_EQ(ps::KerekitParos(Currency::fromRaw(35000)), Currency::fromInt(4));
}

namespace {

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
    a.hatar = ps::SzamoltHatar(300, Currency::fromInt(30000));
    a.egyFoJov = Currency::fromInt(90000);
    a.lakhelyTol1 = QDate(2020, 1, 1);
    return a;
}

} // namespace

TEST(PalyazatEllenorzesTest, ChecksRunInOrderAndTheRejectingOnesSayTheyReject)
{
    EXPECT_FALSE(ps::Ellenorzes(palyazatAlap()).has_value());

    struct Case {
        const char *what;
        std::function<void(ps::Adatok &)> change;
        QString message; // empty: passes
        bool elutasito;
        bool korOk;
    };
    const QString kor = QStringLiteral("Kovács Péter már betöltötte a 35. életévét, ezért elutasítással rögzíthető");
    const QString limit = QStringLiteral("Az egy főre jutó havi nettó jövedelem (90001)\rmeghaladja a beállított "
                                         "határértéket (ÖNYM 300%-a = 90000 ).\rezért a pályázatot elutasítással "
                                         "lehet berögzíteni.");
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
             a.elbiralas = QStringLiteral("F");
             a.datum = QDate(2026, 6, 16);
         },
         kor, true, true},
        {"in progress, others not checked",
         [](ps::Adatok &a) {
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
             a.lakhelyTol1 = QDate(2026, 1, 1);
             a.lakhelyTol2 = QDate(2025, 9, 30);
         },
         {},
         false,
         false},
        {"neither has the year",
         [](ps::Adatok &a) {
             a.lakhelyTol1 = QDate(2026, 1, 1);
             a.lakhelyTol2 = QDate(2025, 10, 1);
         },
         QStringLiteral("Kovács Péter és Kovács Éva a településen nem rendelkezik legalább egy éve\rállandó "
                        "lakóhellyel, vagy munkahellyel\rezért a pályázatot elutasítással lehet berögzíteni."),
         true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ps::Adatok a = palyazatAlap();
        c.change(a);
        const auto h = ps::Ellenorzes(a);
        if (c.message.isEmpty()) {
            EXPECT_FALSE(h.has_value()) << h->uzenet.toStdString();
            continue;
        }
        ASSERT_TRUE(h.has_value());
        EXPECT_EQ(h->uzenet, c.message);
        EXPECT_EQ(h->elutasito, c.elutasito);
        EXPECT_EQ(h->korOk, c.korOk);
    }
    // The age rule to the day of another birth date.
    ps::Adatok a = palyazatAlap();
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

TEST_P(PalyazatServiceTest, SettingsHaveDefaultsAndAreWrittenOnlyWhenChangedWithTheRight)
{
    ASSERT_TRUE(DataModule1);
    const ps::Beallitasok betoltott = ps::BeallitasokBetoltese(*DataModule1);
    EXPECT_EQ(betoltott.beadasHatarido, QDate(2015, 5, 31));
    EXPECT_EQ(betoltott.elbiralasHatarido, QDate(2015, 9, 30));
    EXPECT_EQ(betoltott.szazalek, 300);
    EXPECT_TRUE(ps::BeallitasokMentese(*DataModule1, betoltott, betoltott, true).isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DBParams WHERE ParamName IN ('PAHATIDO', 'PADHATIDO',"
                                   " 'PAONYMSZZ')")),
              0);
    ps::Beallitasok uj = betoltott;
    uj.szazalek = 250;
    uj.beadasHatarido = QDate(2026, 5, 31);
    EXPECT_TRUE(ps::BeallitasokMentese(*DataModule1, betoltott, uj, false).isEmpty());
    EXPECT_EQ(ps::BeallitasokMentese(*DataModule1, betoltott, uj, true),
              (QStringList{QStringLiteral("PAHATIDO"), QStringLiteral("PAONYMSZZ")}));
    const ps::Beallitasok ujra = ps::BeallitasokBetoltese(*DataModule1);
    EXPECT_EQ(ujra, uj);
}

TEST_P(PalyazatServiceTest, PensionMinimumIsTheLatestAmountOfTheTable)
{
    EXPECT_EQ(ps::NyugdijMinimum(conn()), Currency());
    addKedvOsszeg(QDate(2024, 1, 1), 28500);
    addKedvOsszeg(QDate(2026, 1, 1), 30000, 2);
    addKedvOsszeg(QDate(2025, 1, 1), 29000);
    EXPECT_EQ(ps::NyugdijMinimum(conn()), Currency::fromInt(30000));
}
KALVORA_DB_TEST_SUITE(PalyazatServiceTest);
