// What the welfare grant's save settles before its row is written, computed by the edit session
// without writing: the first and the next review, the end of payment, the incomes' currency, the
// termination of a one-off grant and the payment items a terminated grant drops; the household's
// housing grants listed and the twelve monthly amounts offered, each only where the kind asks.

#include "tests/gyvszoc/tamfelv/KerdoFelvetel.h"
#include "tests/gyvszoc/tamfelv/szerkesztes/SzerkesztesTestSupport.h"

#include "welfare/model/grants/TamFelvOsszegek.h"

#include <functional>

using K = TamogatasSzerkesztes::KerdesFajta;
using M = TamogatasSzerkesztes::Megjelenes;
using B = TamogatasSzerkesztes::Beiras;

using TamogatasMentesElottTest = KerdoFelvetelek<SzerkesztesDbTest>;

namespace {

// Means the session has no date to set, which is different from an invalid QDate: that one stands
// for an empty date in the grant.
std::optional<QDate> nincs()
{
    return std::nullopt;
}

} // namespace

// All three dates are checked for every case, so a change meant for one of them cannot silently
// alter another.
TEST_P(TamogatasMentesElottTest, TheDatesTheSaveFillsIn)
{
    // One year and ten days from the start of payment: 2025-01-01 gives 2026-01-11, and 2025-03-15
    // gives 2026-03-25.
    exec(QStringLiteral("UPDATE EllJogcim SET Futamido_ev = 1, Futamido_nap = 10 WHERE JogcimID = ?"), {m_rendszeres});
    // A period of two years, counted so that the last day is one day short: from 2025-01-01 it
    // ends on 2026-12-31.
    exec(QStringLiteral("UPDATE EllForma SET FelvizsgalatIdoszakeve = 2 WHERE EllFormaID = 2223"));
    const int f = felvetel({});
    // Takes the place of the page's review rows. The session finds it by the name in
    // felulvizsgTabla, so it has to exist before the first case is computed.
    exec(QStringLiteral("CREATE TEMP TABLE temp_szerk_fv (Datum TIMESTAMP, ErvenyesIG TIMESTAMP)"));
    struct Eset {
        const char *nev;
        std::function<void(Tamogatas &)> gepel;
        // In the order they are checked below; an empty optional means the save leaves that date
        // alone.
        std::optional<QDate> elso, vege, kovetkezo;
    };
    // The grant as handed over: regular, 2025-01-01 with no end and no next review.
    const auto ures = [](Tamogatas &t) {
        t.megszunesDatuma = QDate();
        t.felulvizsgTabla = QStringLiteral("temp_szerk_fv");
    };
    // A date already given is kept, so the matching result is empty. The end depends on the start
    // and the title's term, so it is still computed in cases that are only about reviews. A review
    // row without an end, reported through felulvizsgSorok, leaves the next review empty although
    // the term still gives 2026-01-11 as the end.
    const QList<Eset> esetek{
        {"a regular grant: its title's term, the review period from the decision",
         {},
         nincs(),
         QDate(2026, 1, 11),
         QDate(2026, 12, 31)},
        {"... with an end and a next review of its own",
         [](Tamogatas &t) {
             // With both dates present there is nothing left to compute, although the title's term
             // and the review period would allow it.
             t.megszunesDatuma = QDate(2025, 6, 30);
             t.kovFelulVizsg = QDate(2025, 5, 1);
         },
         nincs(), nincs(), nincs()},
        {"... a review row ending 2025-09-30",
         [&](Tamogatas &) {
             // The review row's end replaces the decision as the starting point: 2025-09-30 plus
             // two years, less a day, is 2027-09-29. The end of payment does not move.
             exec(QStringLiteral("INSERT INTO temp_szerk_fv (Datum, ErvenyesIG) VALUES (?, ?)"),
                  {when(QDate(2025, 3, 1)), when(QDate(2025, 9, 30))});
         },
         nincs(), QDate(2026, 1, 11), QDate(2027, 9, 29)},
        {"... the page holding a review row without an end", [](Tamogatas &t) { t.felulvizsgSorok = 1; }, nincs(),
         QDate(2026, 1, 11), nincs()},
        {"a one-off grant has no next review", [](Tamogatas &t) { t.folyositas = QStringLiteral("E"); }, nincs(),
         QDate(2026, 1, 11), nincs()},
        {"a new grant of kind 2221: a year after the start of payment",
         [](Tamogatas &t) {
             t.beszuras = true;
             t.felvetel = QVariant();
             t.ellForma = 2221;
             // A start other than the usual 1 January shows that the first review follows the
             // start of payment: 2025-03-15 becomes 2026-03-15.
             t.folyositasDatum = QDate(2025, 3, 15);
         },
         QDate(2026, 3, 15), QDate(2026, 3, 25), nincs()},
        {"... of kind 2116 with a next review given",
         [](Tamogatas &t) {
             t.beszuras = true;
             t.ellForma = 2116;
             // A next review given by hand is enough to suppress the first one, even though the
             // grant is new and has a start of payment.
             t.kovFelulVizsg = QDate(2025, 12, 1);
         },
         nincs(), QDate(2026, 1, 11), nincs()},
        {"... of kind 2116 without a start of payment",
         [](Tamogatas &t) {
             t.beszuras = true;
             t.ellForma = 2116;
             // Both the first review and the end are counted from this date, so without it neither
             // can be given.
             t.folyositasDatum = QDate();
         },
         nincs(), nincs(), nincs()},
        {"a change of a grant of kind 2221 gets no first review", [](Tamogatas &t) { t.ellForma = 2221; }, nincs(),
         QDate(2026, 1, 11), nincs()},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // One case inserts a review row; left in place, it would shift the next review in the
        // cases after it.
        exec(QStringLiteral("DELETE FROM temp_szerk_fv"));
        Tamogatas t = tamogatas(f);
        // Applied before the case's own change, so that a case can put back an end or alter
        // anything else set here.
        ures(t);
        if (e.gepel)
            e.gepel(t);
        // Created only once the grant is complete, and asked for all three dates, so they are
        // computed from the same state.
        const TamogatasSzerkesztes s = szoc(t);
        EXPECT_EQ(s.elsoFelulvizsgalat(), e.elso);
        EXPECT_EQ(s.folyositasVege(), e.vege);
        EXPECT_EQ(s.kovetkezoFelulvizsgalat(), e.kovetkezo);
    }
    EXPECT_FALSE(d().inTransaction(conn()));
}

// Two things the save settles are tested here: the currency belonging to each income, and then the
// end, the terminated flag and the dropping of payment items.
TEST_P(TamogatasMentesElottTest, TheCurrencyOfAnIncomeAndTheTermination)
{
    const int f = felvetel({});
    // Default is a reserved word in SQL, so the column name has to be quoted.
    const QVariant alap = value(QStringLiteral("SELECT MIN(PenznemID) FROM Penznem WHERE \"Default\" = 1"));
    // A null here would make the expected currency null too, and the cases could no longer show
    // that a real default was set.
    ASSERT_FALSE(alap.isNull());
    struct Eset {
        const char *nev;
        std::function<void(Tamogatas &)> gepel;
        QList<B> penznemek;
    };
    // The two amounts are treated differently: currency 0 counts as no currency and is replaced,
    // while an income of 0 counts as given and needs one. Each income is looked at separately, the
    // decision's before the termination's, and a currency already set, such as 7, is kept.
    const QList<Eset> esetek{
        {"no income", {}, {}},
        {"the decision's income without a currency",
         [](Tamogatas &t) { t.felvEgyFoJov = 52000; },
         {B{QStringLiteral("FelvPenznemID"), alap}}},
        {"... with currency 0",
         [](Tamogatas &t) {
             t.felvEgyFoJov = 52000;
             t.felvPenznem = 0;
         },
         {B{QStringLiteral("FelvPenznemID"), alap}}},
        {"... with its currency",
         [](Tamogatas &t) {
             t.felvEgyFoJov = 52000;
             t.felvPenznem = 7;
         },
         {}},
        {"an income of 0 is an income",
         [](Tamogatas &t) { t.megszEgyFoJov = 0; },
         {B{QStringLiteral("MegszPenznemID"), alap}}},
        {"both incomes without their currencies",
         [](Tamogatas &t) {
             t.felvEgyFoJov = 1;
             t.megszEgyFoJov = 2;
         },
         {B{QStringLiteral("FelvPenznemID"), alap}, B{QStringLiteral("MegszPenznemID"), alap}}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        Tamogatas t = tamogatas(f);
        if (e.gepel)
            e.gepel(t);
        EXPECT_EQ(szoc(t).penznemek(), e.penznemek);
    }

    // A one-off grant ends on its start of payment; a regular one without the terminating
    // decision's number is not terminated; one with it keeps what it has.
    struct Megszunes {
        const char *nev;
        QString folyositas, ugyiratszam;
        bool megszunt;
        // Empty when the save leaves the grant's end as it is.
        std::optional<QDate> vege;
        // Three outcomes: true or false overwrites the flag, an empty optional keeps what the
        // grant has.
        std::optional<bool> megszuntLesz;
        bool tetelekTorlese;
    };
    // The one-off grant takes its start, 2025-01-01, as its end and becomes terminated, but drops
    // no items. A regular one without the number is set back from terminated to running. With the
    // number nothing is overwritten, and only the one already terminated drops its items.
    const QList<Megszunes> megszunesek{
        {"one-off", QStringLiteral("E"), QString(), false, QDate(2025, 1, 1), true, false},
        {"regular without the number", QStringLiteral("R"), QString(), true, nincs(), false, false},
        {"regular, terminated with the number", QStringLiteral("R"), QStringLiteral("M-1"), true, nincs(), std::nullopt,
         true},
        {"regular, running with the number", QStringLiteral("R"), QStringLiteral("M-1"), false, nincs(), std::nullopt,
         false},
    };
    for (const Megszunes &m : megszunesek) {
        SCOPED_TRACE(m.nev);
        Tamogatas t = tamogatas(f);
        t.folyositas = m.folyositas;
        t.megszUgyiratszam = m.ugyiratszam;
        t.megszunt = m.megszunt;
        const TamogatasSzerkesztes::Megszunes r = szoc(t).megszunes();
        EXPECT_EQ(r.megszunesDatuma, m.vege);
        EXPECT_EQ(r.megszunt, m.megszuntLesz);
        // As the row reads once settled.
        t.megszunt = r.megszunt.value_or(t.megszunt);
        // The question about the items is asked after the flag is settled. The regular grant
        // without a number shows why: it came in as terminated, but with the flag back at false
        // its items must stay.
        EXPECT_EQ(szoc(t).megszuntTetelekTorlese(), m.tetelekTorlese);
    }
    // Terminated but open-ended: the flag alone is not enough, because the items to drop are those
    // after the end.
    Tamogatas t = tamogatas(f);
    t.megszunt = true;
    t.megszunesDatuma = QDate();
    EXPECT_FALSE(szoc(t).megszuntTetelekTorlese()) << "no end, nothing after it";
}

// Both questions are tried against the welfare and the child-protection session with the same
// grant, so the difference comes from the kind of session alone.
TEST_P(TamogatasMentesElottTest, TheHouseholdsHousingGrantsAndTheTwelveMonthsAsk)
{
    // A second person in the client's household, whose grant is what the housing question looks
    // for.
    const int tars = haztartasTars();
    // The companion's grant is identified by the highest id, so that each case can change its kind
    // and its end.
    const int tarsTamogatasa
        = value(QStringLiteral("SELECT MAX(FelvetelID) FROM EllFelvetel WHERE UgyfelID = ?"), {tars}).toInt();
    const int f = felvetel({});
    // Marks the title as one that offers the twelve amounts; the flag stays on for all cases, so
    // where the question is absent another condition is the reason.
    exec(QStringLiteral("UPDATE EllJogcim SET GenOsszeg12 = 1 WHERE JogcimID = ?"), {m_rendszeres});
    struct Eset {
        const char *nev;
        // The kind the companion's grant is switched to before the case runs.
        int tarsFormaja;
        std::function<void(Tamogatas &)> gepel;
        QList<K> szoc;
    };
    // Turns the stored grant into an unsaved one; the twelve-month question is expected only for
    // those, as the first case, a plain change with the same title and end, asks nothing.
    const auto uj = [](Tamogatas &t) {
        t.beszuras = true;
        t.felvetel = QVariant();
    };
    // The housing question needs a matching kind on the companion's side: a 2102 grant matches
    // 2102, but the calculator matches 5001 and not 2102. The twelve-month question needs a new,
    // regular grant with an end, and the last two cases each take one of these away.
    const QList<Eset> esetek{
        {"a change of kind 2223", 2102, {}, {}},
        {"a grant of kind 2102 beside the companion's 2102",
         2102,
         [](Tamogatas &t) { t.ellForma = 2102; },
         {K::LakasfHaztartas}},
        {"... the companion's grant ended before the start",
         2102,
         [&](Tamogatas &t) {
             t.ellForma = 2102;
             // Ends the companion's grant the day before this one starts on 2025-01-01, so the two
             // no longer overlap. It has to run after the reset in the loop, which would empty the
             // end again.
             exec(QStringLiteral("UPDATE EllFelvetel SET MegszunesDatuma = ? WHERE FelvetelID = ?"),
                  {when(QDate(2024, 12, 31)), tarsTamogatasa});
         },
         {}},
        {"the housing-maintenance calculator beside the companion's 5001",
         5001,
         [](Tamogatas &t) { t.lakasFenntartas = true; },
         {K::LakasfHaztartas}},
        {"... beside the companion's 2102", 2102, [](Tamogatas &t) { t.lakasFenntartas = true; }, {}},
        {"a new grant of the flagged title with an end", 2223, uj, {K::TizenketHonap}},
        {"... without an end",
         2223,
         [&](Tamogatas &t) {
             uj(t);
             t.megszunesDatuma = QDate();
         },
         {}},
        {"... a one-off one",
         2223,
         [&](Tamogatas &t) {
             uj(t);
             t.folyositas = QStringLiteral("E");
         },
         {}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // Sets the kind for this case and also removes the end that an earlier case may have
        // written.
        exec(QStringLiteral("UPDATE EllFelvetel SET EllFormaID = ?, MegszunesDatuma = NULL WHERE FelvetelID = ?"),
             {e.tarsFormaja, tarsTamogatasa});
        Tamogatas t = tamogatas(f);
        // Set before the case's change, so that a case can still take the end away.
        t.megszunesDatuma = QDate(2025, 12, 31);
        if (e.gepel)
            e.gepel(t);
        // Asks for each question separately and keeps those that come back, in a fixed order, so
        // the lists can be compared directly.
        const auto kerdesek = [](const TamogatasSzerkesztes &s) {
            QList<K> out;
            for (K k : {K::LakasfHaztartas, K::TizenketHonap})
                if (s.kerdes(k))
                    out << k;
            return out;
        };
        EXPECT_EQ(kerdesek(szoc(t)), e.szoc);
        EXPECT_EQ(kerdesek(gyv(t)), QList<K>()) << "the child-protection kind asks neither";
    }

    // The texts and boxes, and their place among the questions; neither stops the save by
    // itself (the list's "Mégse" does).
    Tamogatas t = tamogatas(f);
    t.ellForma = 2102;
    // The last case left the companion at kind 2223, which would raise no housing question; its
    // end is already empty.
    exec(QStringLiteral("UPDATE EllFelvetel SET EllFormaID = 2102 WHERE FelvetelID = ?"), {tarsTamogatasa});
    const auto lista = szoc(t).kerdes(K::LakasfHaztartas);
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->szoveg,
              QStringLiteral("Az ügyfél háztartásában az alábbi ellátások a beállított dátumintervallumba esnek."));
    EXPECT_EQ(lista->megjelenes, M::Lista);
    EXPECT_TRUE(lista->folytatIgen);
    // Making the same grant new adds the twelve-month question to the housing one, so their order
    // can be compared in one list.
    uj(t);
    const auto kerdesek = szoc(t).questions();
    QList<K> fajtak;
    for (const auto &k : kerdesek)
        fajtak << k.fajta;
    // Must stop the test when either is absent: indexOf would then give -1, which would spoil the
    // order check and be used as an index into the questions.
    ASSERT_TRUE(fajtak.contains(K::LakasfHaztartas) && fajtak.contains(K::TizenketHonap));
    EXPECT_LT(fajtak.indexOf(K::LakasfHaztartas), fajtak.indexOf(K::TizenketHonap));
    const auto tizenket = kerdesek[fajtak.indexOf(K::TizenketHonap)];
    EXPECT_EQ(tizenket.szoveg, TamFelvOsszegek::TizenketKerdes());
    // Compared with the literal text as well as with the shared function, so a changed wording is
    // noticed even when both sides use the same function.
    EXPECT_EQ(tizenket.szoveg, QStringLiteral("Szeretne összegeket generálni a támogatás végéig?"));
    EXPECT_EQ(tizenket.megjelenes, M::Megerosites);
    EXPECT_FALSE(tizenket.megallit);
    // Computing the questions, like the dates, must not leave a transaction open.
    EXPECT_FALSE(d().inTransaction(conn()));
}

KALVORA_DB_TEST_SUITE(TamogatasMentesElottTest);
