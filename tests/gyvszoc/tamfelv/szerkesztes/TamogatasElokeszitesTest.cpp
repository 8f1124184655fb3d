// The child-protection grant's preparation before its checks, on both engines without windows:
// the values each step sets in the row, read without writing; the welfare kind sets none. The
// copy to other represented clients asks its question only for a regular title without an end
// when the new beneficiary already has a running grant of the kind.

#include "tests/gyvszoc/tamfelv/szerkesztes/SzerkesztesTestSupport.h"

#include "welfare/model/grants/TamFelvGyvSzabalyService.h"
#include "welfare/model/grants/TamFelvGyvSzabalyok.h"

#include <functional>

using E = TamogatasSzerkesztes::Elokeszites;
using B = TamogatasSzerkesztes::Beiras;

using TamogatasElokeszitesTest = SzerkesztesDbTest;

namespace {
// Dates go into the row as a date with time at midnight, so the expected values need the same form
// to compare equal.
QVariant nap(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}
} // namespace

// One table drives all the preparation steps. Each case starts from the same unsaved grant,
// changes what it needs, runs a single step and compares both the values and the message.
TEST_P(TamogatasElokeszitesTest, EachStepSetsItsValues)
{
    const QVariant forint = value(QStringLiteral("SELECT MIN(PenznemID) FROM Penznem WHERE RovidNev = 'HUF'"));
    // Without this stop a database lacking the currency would give a null on the expected side,
    // and the first case would no longer prove that a currency was found.
    ASSERT_FALSE(forint.isNull());
    // A meal kind's title of the school year (1 September to 15 June, ten months at most) and a
    // regular title with a term of one year and ten days.
    const int etkezes = jogcim(QStringLiteral("Szünidei étkeztetés"), QStringLiteral("R"), 5013);
    // Only month and day of the stored school year count: the year 2000 here still gives an end in
    // 2025 for a grant started in 2025.
    exec(QStringLiteral("UPDATE EllJogcim SET OktKezdete = ?, OktVege = ?, MaxHonap = 10 WHERE JogcimID = ?"),
         {when(QDate(2000, 9, 1)), when(QDate(2000, 6, 15)), etkezes});
    // With the grant's start on 2025-01-01 this term gives 2026-01-01 plus ten days, the
    // 2026-01-11 expected below.
    exec(QStringLiteral("UPDATE EllJogcim SET Futamido_ev = 1, Futamido_nap = 10 WHERE JogcimID = ?"), {m_rendszeres});

    struct Eset {
        const char *nev;
        E lepes;
        // Changes the prepared grant before the step runs; left empty when the grant is tested as
        // it comes.
        std::function<void(Tamogatas &)> gepel;
        QList<B> beirasok;
        // The message the step hands back for the user; in these cases only the school-year end
        // produces one, and the other steps must leave it empty.
        QString info;
    };
    // An invalid QDate means no end. The test grant comes with an end, so cases about filling one
    // in have to remove it first.
    const auto nyitott = [](Tamogatas &t) { t.megszunesDatuma = QDate(); };
    const QList<Eset> esetek{
        {"no currency: the forint", E::Penznem, {}, {{QStringLiteral("FelvPenznemID"), forint}}, {}},
        {"a currency stays", E::Penznem, [](Tamogatas &t) { t.felvPenznem = 7; }, {}, {}},
        {"a meal kind without an end ends with the school year",
         E::EtkezesVege,
         [&](Tamogatas &t) {
             nyitott(t);
             t.ellForma = 5013;
             t.jogcim = etkezes;
             // A start in March falls in the school year that is already running, so the end is 15
             // June of the same year.
             t.folyositasDatum = QDate(2025, 3, 1);
         },
         {{QStringLiteral("MegszunesDatuma"), nap(2025, 6, 15)}},
         TamFelvGyvSzabalyok::VegeInfo(QDate(2025, 6, 15))},
        {"... started after July, ten months after the school year's start",
         E::EtkezesVege,
         [&](Tamogatas &t) {
             nyitott(t);
             t.ellForma = 5013;
             t.jogcim = etkezes;
             // September is past July, so the end is counted from the school year's start:
             // 2025-09-01 plus MaxHonap of 10 months is 2026-07-01, not 15 June.
             t.folyositasDatum = QDate(2025, 9, 10);
         },
         {{QStringLiteral("MegszunesDatuma"), nap(2026, 7, 1)}},
         TamFelvGyvSzabalyok::VegeInfo(QDate(2026, 7, 1))},
        {"... with an end keeps it",
         E::EtkezesVege,
         [&](Tamogatas &t) {
             // The end is deliberately not removed here, so the step must give neither a value nor
             // a message.
             t.ellForma = 5013;
             t.jogcim = etkezes;
         },
         {},
         {}},
        {"another kind has no meals", E::EtkezesVege, nyitott, {}, {}},
        {"a one-off grant closes on its start with its number",
         E::EgyszeriLezaras,
         [](Tamogatas &t) {
             // The end is taken from the start of payment and the terminating number from the
             // decision's own number, so both are set to recognisable values.
             t.folyositas = QStringLiteral("E");
             t.folyositasDatum = QDate(2025, 2, 3);
             t.felvUgyiratszam = QStringLiteral("H-7");
         },
         {{QStringLiteral("MegszunesDatuma"), nap(2025, 2, 3)},
          {QStringLiteral("MegszUgyiratszam"), QStringLiteral("H-7")},
          {QStringLiteral("Megszunt"), true}},
         {}},
        {"a regular grant stays open", E::EgyszeriLezaras, {}, {}, {}},
        {"no end: the title's term",
         E::FutamidoVege,
         nyitott,
         {{QStringLiteral("MegszunesDatuma"), nap(2026, 1, 11)}},
         {}},
        {"an end stays", E::FutamidoVege, {}, {}, {}},
        {"a title without a term sets nothing",
         E::FutamidoVege,
         [&](Tamogatas &t) {
             nyitott(t);
             // Only m_rendszeres was given a term above, so this title offers nothing to add to
             // the start.
             t.jogcim = m_egyszeri;
         },
         {},
         {}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // Built anew for every case, so changes made by one do not reach the next.
        Tamogatas t = tamogatas(0);
        // A null id together with beszuras makes this a grant that has no row yet, the state in
        // which the preparation runs for a new one.
        t.felvetel = QVariant();
        t.beszuras = true;
        // Calling an empty std::function throws, so cases without a change have to be skipped
        // here.
        if (e.gepel)
            e.gepel(t);
        QString info;
        EXPECT_EQ(gyv(t).elokeszites(e.lepes, &info), e.beirasok);
        EXPECT_EQ(info, e.info);
        // The welfare kind prepares nothing of these.
        EXPECT_TRUE(szoc(t).elokeszites(e.lepes).isEmpty());
    }
    // The steps only return values: after all cases no transaction may be open and the grants'
    // table must still be empty. The count works because this test inserts no grant itself.
    EXPECT_FALSE(d().inTransaction(conn()));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel")), 0);
}

// The first case meets every condition for the question; each of the others changes exactly one of
// them, so a failure points at the condition that broke.
TEST_P(TamogatasElokeszitesTest, TheCopyAsksOnlyOverARunningRegularGrant)
{
    namespace Svc = TamFelvGyvSzabalyService;
    // This client is given no grant, which makes the last case differ from the first by the client
    // alone.
    const int masik = ugyfel(QStringLiteral("Nagy Anna"));
    // This is the running grant the question is about; without it the first case would have
    // nothing to find.
    felvetel({});
    struct Eset {
        const char *nev;
        int ugyfel;
        QVariant jogcim;
        QDate vege;
        bool kerdez;
    };
    const QList<Eset> esetek{
        {"the beneficiary has a running regular grant", m_ugyfel, m_rendszeres, {}, true},
        {"... the copy has an end", m_ugyfel, m_rendszeres, QDate(2025, 12, 31), false},
        {"... a one-off title", m_ugyfel, m_egyszeri, {}, false},
        {"another client has none", masik, m_rendszeres, {}, false},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // Describes the copy about to be made. The kind is 2223 in every case; client, title and
        // end vary, and an invalid end means the copy is open-ended.
        Svc::Forras uj;
        uj.ugyfel = e.ugyfel;
        uj.ellForma = 2223;
        uj.jogcim = e.jogcim;
        uj.vege = e.vege;
        EXPECT_EQ(Svc::MasolatKerdes(conn(), uj), e.kerdez);
    }
}

KALVORA_DB_TEST_SUITE(TamogatasElokeszitesTest);
