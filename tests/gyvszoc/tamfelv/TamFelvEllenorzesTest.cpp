// The checks of the grant window's save on both engines (required household, excluding kinds,
// a second running grant, the protected age), the per-capita income rows under the window's
// token, and the termination's repayment of payments received after the end.

#include "tests/gyvszoc/tamfelv/TamFelvTestSupport.h"

#include "common/model/households/HaztartasService.h"
#include "welfare/model/grants/TamFelvRoutines.h"
#include "welfare/model/grants/TamFelvEllenorzes.h"
#include "welfare/model/grants/TamFelvMegszuntetes.h"
#include "platform/data/SqlRows.h"

using namespace TamFelvEllenorzes;

// Calls the save's checks directly, with no window: an Adatok describes the grant being saved and
// a callback plays the user. A check returns true when the save may go on. To prove that nothing
// was asked, the tests pass the answer that would stop the save and still expect true, or look at
// the recorded questions.
class TamFelvEllenorzesTest : public TamFelvHaztartasTest {
protected:
    // Answers every question with valasz and records it.
    Kerdes valaszol(bool valasz)
    {
        // The callback keeps a pointer to the fixture, so it may be used only within the running
        // test. The question is recorded before the answer is given, so refused saves leave their
        // text behind too.
        return [this, valasz](const QString &szoveg, KerdesFajta fajta) {
            m_kerdesek << szoveg;
            m_fajtak << fajta;
            return valasz;
        };
    }
    // A regular grant for the fixture's client, paid from 1 March 2026, with today fixed at 15
    // March so that the clock plays no part. felvetel stays unset, which means a new grant; tests
    // change single fields from there.
    Adatok adatok(int forma, int jogcim) const
    {
        Adatok a;
        a.ugyfel = m_ugyfel;
        a.ellForma = forma;
        a.jogcim = jogcim;
        a.rendszeres = true;
        a.folyositas = QDate(2026, 3, 1);
        a.user = m_admin;
        a.ma = QDate(2026, 3, 15);
        return a;
    }
    // The protected age is worked out from this date, so a test can move the client across the
    // limit by changing it alone.
    void szuletett(const QDate &nap)
    {
        exec(QStringLiteral("UPDATE SzeUgyfel SET szulido = ? WHERE UgyfelID = ?"), {when(nap), m_ugyfel});
    }

    // Grows over all calls of a test; clear it before checking that a later step asks nothing.
    QStringList m_kerdesek;
    // The kinds in the order of asking. Clearing m_kerdesek leaves this list as it is, so after
    // that the positions no longer match.
    QList<KerdesFajta> m_fajtak;
};

// The check has a side effect: Yes does not just let the save pass but creates a household for the
// client. No refuses the save and creates nothing.
TEST_P(TamFelvEllenorzesTest, RequiredHouseholdAsksAndYesMakesAOneMemberHousehold)
{
    // The duty to have a household is a flag of the form. It is set for 2223 here, and 2221 serves
    // below as the form without it.
    exec(QStringLiteral("UPDATE EllForma SET HaztartasKotelezo = 1 WHERE EllFormaID = 2223"));
    const Adatok a = adatok(2223, m_rendszeres);
    QSqlDatabase c = conn();
    EXPECT_FALSE(IsKotelezoHaztartasOK(c, a, valaszol(false)));
    ASSERT_EQ(m_kerdesek, QStringList{HaztartasKerdes()});
    EXPECT_TRUE(m_kerdesek.first().startsWith(QStringLiteral("Nincs az ügyfél háztartásban, így nem állapítható meg")));
    EXPECT_TRUE(TamFelvJovedelem::Haztartas(c, m_ugyfel).isNull());
    EXPECT_TRUE(IsKotelezoHaztartasOK(c, a, valaszol(true)));
    EXPECT_FALSE(TamFelvJovedelem::Haztartas(c, m_ugyfel).isNull());
    // The join counts all members of each household the client belongs to. A result of 1 therefore
    // means one household with the client alone in it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeTag T JOIN SzeTag M ON M.HaztartasID = T.HaztartasID"
                                   " WHERE T.TagID = ?"),
                    {m_ugyfel}),
              1);
    // A member now: no question; a kind without the flag never asks.
    m_kerdesek.clear();
    EXPECT_TRUE(IsKotelezoHaztartasOK(c, a, valaszol(false)));
    const int masik = ugyfel(QStringLiteral("Nagy Éva"));
    // This client has no household either, so the silence can come only from the form's missing
    // flag.
    Adatok b = adatok(2221, m_rendszeres);
    b.ugyfel = masik;
    EXPECT_TRUE(IsKotelezoHaztartasOK(c, b, valaszol(false)));
    EXPECT_TRUE(m_kerdesek.isEmpty());
}

// A relation row says which running kind speaks against which new one. The test shows the silence
// without such rows, then the question, then each condition that removes it again.
TEST_P(TamFelvEllenorzesTest, ExcludingKindsAskOnlyWithRelationRows)
{
    const int rszs = addTitle(2221, QStringLiteral("RSZS"), QStringLiteral("R"));
    const int aktiv = addTitle(2102, QStringLiteral("Aktív korú"), QStringLiteral("R"));
    const int futo = felvetel({.jogcim = rszs, .forma = 2221, .kezdete = QDate(2025, 6, 1)});
    // The file number is part of the line shown to the user, so it needs a known value.
    exec(QStringLiteral("UPDATE EllFelvetel SET FelvUgyiratszam = 'H-77/2025' WHERE FelvetelID = ?"), {futo});
    QSqlDatabase c = conn();
    Adatok a = adatok(2102, aktiv);
    // The table ships empty: nothing is asked.
    EXPECT_EQ(KizaroEllatasok(c, 2102, m_ugyfel, a.folyositas), QString());
    // Here true means "interrupt the save", so a true result with that answer proves that no
    // question came up.
    EXPECT_TRUE(IsKizaroEllatasok(c, a, valaszol(true)));
    EXPECT_TRUE(m_kerdesek.isEmpty());

    exec(QStringLiteral("INSERT INTO EllFormaKizaras (EllFormaID, KizaroEllFormaID) VALUES (2102, 2221)"));
    // The kind's name is read from the table, so the expected line follows whatever name is stored
    // there.
    const QString nev = value(QStringLiteral("SELECT EllFormaTeljesNev FROM EllForma WHERE EllFormaID = 2221")).toString();
    const QString sor = nev + QStringLiteral(" - H-77/2025");
    EXPECT_EQ(KizaroEllatasok(c, 2102, m_ugyfel, a.folyositas), sor);
    // This question is put the other way round from the others: it asks whether to interrupt the
    // save. No therefore continues and gives true, while Yes stops and gives false. Treating its
    // answer like that of the other checks would turn the result round.
    EXPECT_TRUE(IsKizaroEllatasok(c, a, valaszol(false)));
    ASSERT_EQ(m_kerdesek.size(), 1);
    EXPECT_EQ(m_kerdesek.first(), sor + QStringLiteral("\r\rSzeretné megszakítani a mentést?"));
    EXPECT_EQ(m_fajtak.first(), KerdesFajta::Figyelmeztetes);
    EXPECT_FALSE(IsKizaroEllatasok(c, a, valaszol(true)));
    // The relation is one way; a grant ended before the day, another client or a one-off title
    // is not asked about.
    EXPECT_EQ(KizaroEllatasok(c, 2221, m_ugyfel, a.folyositas), QString());
    // 31 May 2025 is the day before the running grant starts, so it does not yet stand in the way.
    EXPECT_EQ(KizaroEllatasok(c, 2102, m_ugyfel, QDate(2025, 5, 31)), QString());
    exec(QStringLiteral("UPDATE EllFelvetel SET MegszunesDatuma = ?, Megszunt = 1 WHERE FelvetelID = ?"),
         {when(QDate(2026, 2, 28)), futo});
    EXPECT_EQ(KizaroEllatasok(c, 2102, m_ugyfel, a.folyositas), QString());
    // The last day still counts: a grant that ends on 28 February 2026 is reported for that day,
    // but not for 1 March.
    EXPECT_EQ(KizaroEllatasok(c, 2102, m_ugyfel, QDate(2026, 2, 28)), sor);
    m_kerdesek.clear();
    a.rendszeres = false;
    // The start is moved back to 1 February, when the other grant was still running. Otherwise its
    // end would already explain the silence, and the one-off flag would not be tested.
    a.folyositas = QDate(2026, 2, 1);
    EXPECT_TRUE(IsKizaroEllatasok(c, a, valaszol(true)));
    EXPECT_TRUE(m_kerdesek.isEmpty());
}

// Counts the client's other running grants of the kind and asks if there is one. The same three
// grants are used twice, first while editing one of them and then while adding a new one.
TEST_P(TamFelvEllenorzesTest, ASecondRunningGrantOfTheKindAsks)
{
    QSqlDatabase c = conn();
    const int sajat = felvetel({});
    Adatok a = adatok(2223, m_rendszeres);
    // Naming the grant being edited takes it out of the count; without that, each later save of a
    // running grant would ask about itself.
    a.felvetel = sajat;
    // Its own row does not count; a terminated one or one of module 13 neither.
    felvetel({.vege = QDate(2025, 12, 31), .megszunt = true});
    felvetel({.modul = 13});
    EXPECT_EQ(FutoEllatasok(c, a), 0);
    EXPECT_TRUE(Felveheto(c, a, valaszol(false)));
    EXPECT_TRUE(m_kerdesek.isEmpty());
    // A new grant beside the running one asks, whatever its period.
    a.felvetel = QVariant();
    a.folyositas = QDate(2030, 1, 1);
    // The result is 1 and not 3: with no grant of its own to leave out, the first one counts now,
    // while the terminated one and the one of module 13 still don't.
    EXPECT_EQ(FutoEllatasok(c, a), 1);
    // No stops the save here, the reverse of the question about excluding kinds.
    EXPECT_FALSE(Felveheto(c, a, valaszol(false)));
    EXPECT_TRUE(Felveheto(c, a, valaszol(true)));
    EXPECT_EQ(m_kerdesek.first(), QStringLiteral("Az ügyfélnek erre az időszakra már van ilyen rendszeres ellátása. "
                                                 "Folytatja a mentést?"));
}

// Two forms ask in opposite directions: 2116 when the client has already reached the protected
// age, 2222 when the client has not. In both, No stops the save or Yes lets it pass by the text
// "do you surely record the data".
TEST_P(TamFelvEllenorzesTest, ProtectedAgeQuestions)
{
    QSqlDatabase c = conn();
    const int rszs = addTitle(2116, QStringLiteral("FHT"), QStringLiteral("R"));
    const int egyk = addTitle(2222, QStringLiteral("EGYT"), QStringLiteral("R"));
    // No birth date: no day and no question.
    EXPECT_FALSE(VedettKor(c, m_ugyfel).isValid());
    Adatok a = adatok(2116, rszs);
    a.ma = QDate(2026, 4, 20);
    EXPECT_EQ(VedettKorKerdes(c, a), QString());

    szuletett(QDate(1962, 8, 10));
    // The day is the 60th birthday: 10 August 1962 gives 10 August 2022. VedettKor reads the birth
    // date of the client, while VedettKorNapja works from the date it is given, and the two must
    // agree.
    EXPECT_EQ(VedettKor(c, m_ugyfel), QDate(2022, 8, 10));
    EXPECT_EQ(VedettKorNapja(QDate(1962, 8, 10)), QDate(2022, 8, 10));
    EXPECT_EQ(VedettKorInfo(QDate(2022, 8, 10)), QStringLiteral("Ez az ügyfél 2022.08.10 napon éri el a védett kort."));
    EXPECT_FALSE(VedettKorOK(c, a, valaszol(false)));
    EXPECT_EQ(m_kerdesek, QStringList{QStringLiteral(
                              "Ez az ügyfél 2022.08.10 naptól védett korba lépett! Biztosan rögzíti az adatokat?")});
    EXPECT_TRUE(VedettKorOK(c, a, valaszol(true)));
    // The client is still past the age, so it is the termination alone that silences the question.
    a.megszunt = true;
    EXPECT_EQ(VedettKorKerdes(c, a), QString());

    // Now the client is too young: 2 March 1968 plus 60 years is 2 March 2028, almost two years
    // after the 20 April 2026 taken as today.
    szuletett(QDate(1968, 3, 2));
    Adatok b = adatok(2222, egyk);
    b.ma = QDate(2026, 4, 20);
    // Only a title of classification 59 asks.
    EXPECT_EQ(VedettKorKerdes(c, b), QString());
    // The classification may already be among the base data, so it is inserted only when missing;
    // a second row with the same ID could be refused.
    if (count(QStringLiteral("SELECT COUNT(*) FROM EllBesorolas WHERE BesorolasID = 59")) == 0)
        exec(QStringLiteral("INSERT INTO EllBesorolas (BesorolasID, Besorolas) VALUES (59, 'FHT 5 éven belüli nyugdíj')"));
    exec(QStringLiteral("INSERT INTO EllJogcimBesorolas (BesorolasID, EllFormaID, JogcimID) VALUES (59, 2222, ?)"), {egyk});
    EXPECT_EQ(VedettKorKerdes(c, b),
              QStringLiteral("Ez az ügyfél csak 2028.03.02 naptól védett korú! Biztosan rögzíti az adatokat?"));
    // On the day itself the age counts as reached, so the warning that it is still to come ends
    // exactly then.
    b.ma = QDate(2028, 3, 2);
    EXPECT_EQ(VedettKorKerdes(c, b), QString());
    // Other kinds never ask.
    Adatok m = adatok(2223, m_rendszeres);
    EXPECT_EQ(VedettKorKerdes(c, m), QString());
}

// Follows the income rows through a window's life. They are copied from the request under the
// window's handle, averaged there, and then either dropped by a cancel or handed over to the grant
// by the save. A second handle stands for another window open at the same time, whose rows must
// not be touched.
TEST_P(TamFelvEllenorzesTest, IncomeRowsStayUnderTheWindowsToken)
{
    QSqlDatabase c = conn();
    const qint64 ablak = newWindowHandle();
    const qint64 masikAblak = newWindowHandle();
    const int kerelem = addKerelem(2223, m_rendszeres, QDate(2026, 1, 10));
    const int grant = felvetel({});
    exec(QStringLiteral("UPDATE EllFelvetel SET KerelemID = ? WHERE FelvetelID = ?"), {kerelem, grant});
    const int tag2 = ugyfel(QStringLiteral("Kiss Anna")), tag3 = ugyfel(QStringLiteral("Kiss Ádám"));
    // The third person has no income but still counts as a head: 60,000 + 55,000 + 0 is 115,000,
    // and a third of that is 38,333.3333. The raw value 383333333 expected below is that amount
    // with four decimals.
    for (const auto &[u, jov] : {std::pair{m_ugyfel, 60000}, {tag2, 55000}, {tag3, 0}})
        exec(QStringLiteral("INSERT INTO SzeUgyfelJov (KerelemID, UgyfelID, JoinType, Income, Kell) VALUES (?, ?, 3, ?, 1)"),
             {kerelem, u, d().currencyToSql(Currency::fromInt(jov))});
    // Another window's pending row.
    exec(QStringLiteral("INSERT INTO SzeUgyfelJov (UgyfelID, JoinType, Income, Handle) VALUES (?, 1, 1, ?)"),
         {m_ugyfel, masikAblak});

    // Describes an edit of a stored grant: not an insert, nothing copied so far, and the rows
    // wanted from the request linked just above.
    TamFelvJovedelem::Masolas m{.beszuras = false, .felvetel = grant, .kerelem = kerelem, .handle = ablak, .masolva = false};
    EXPECT_TRUE(TamFelvJovedelem::KerelemSorokMasolasa(c, m));
    // A pending row has the window's handle and neither a grant nor a request. The handle is thus
    // its one link, and it is what the cancel and the save find it by.
    const QString sajat = QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ? AND JoinType = 1"
                                         " AND FelvetelID IS NULL AND KerelemID IS NULL");
    EXPECT_EQ(count(sajat, {ablak}), 3);
    // Copied once: a second computation works on the window's rows.
    EXPECT_FALSE(TamFelvJovedelem::KerelemSorokMasolasa(c, m));
    // Still three rows: copying again would double the persons, and changes made in the window
    // would be mixed with the original figures.
    EXPECT_EQ(count(sajat, {ablak}), 3);
    // 115,000 among three persons.
    EXPECT_EQ(TamFelvJovedelem::EgyFoJov(c, ablak, TamFelvJovedelem::Hatarozat), Currency::fromRaw(383333333));
    EXPECT_EQ(TamFelvJovedelem::Jogallas(1), 3);
    EXPECT_EQ(TamFelvJovedelem::Jogallas(2), 1);
    EXPECT_EQ(TamFelvJovedelem::Jogallas(3), 1);
    // Cancel: exactly the window's rows go.
    TamFelvJovedelem::Elvetes(c, ablak);
    EXPECT_EQ(count(sajat, {ablak}), 0);
    EXPECT_EQ(count(sajat, {masikAblak}), 1);
    // The request's own rows are still there, because the window works on copies and a cancel
    // removes just those.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE KerelemID = ?"), {kerelem}), 3);

    // Saved: the window's rows replace the grant's rows of their kind.
    EXPECT_TRUE(TamFelvJovedelem::KerelemSorokMasolasa(c, m));
    // A row of another JoinType on the same grant. It must survive the save, which may replace
    // rows of type 1 only.
    exec(QStringLiteral("INSERT INTO SzeUgyfelJov (FelvetelID, UgyfelID, JoinType, Income) VALUES (?, ?, 2, 5)"),
         {grant, m_ugyfel});
    // Hands the pending rows over: they get the grant's ID and lose the handle, so nothing is left
    // under the window and the grant has its three rows.
    TamFelvJovedelem::Atvetel(c, grant, ablak);
    EXPECT_EQ(count(sajat, {ablak}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE FelvetelID = ? AND JoinType = 1"
                                   " AND Handle IS NULL"),
                    {grant}),
              3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE FelvetelID = ? AND JoinType = 2"), {grant}), 1);
    // The grant has rows now: editing it copies nothing more; an insert copies once.
    const qint64 harmadik = newWindowHandle();
    EXPECT_FALSE(TamFelvJovedelem::KerelemSorokMasolasa(c, {.beszuras = false, .felvetel = grant, .kerelem = kerelem, .handle = harmadik, .masolva = false}));
    // In an insert there is no grant whose rows could be looked up, so the masolva flag tells
    // whether the copy has been made. The next call differs in that flag alone and does copy.
    EXPECT_FALSE(TamFelvJovedelem::KerelemSorokMasolasa(
        c, {.beszuras = true, .felvetel = QVariant(), .kerelem = kerelem, .handle = harmadik, .masolva = true}));
    EXPECT_TRUE(TamFelvJovedelem::KerelemSorokMasolasa(
        c, {.beszuras = true, .felvetel = QVariant(), .kerelem = kerelem, .handle = harmadik, .masolva = false}));
    EXPECT_EQ(count(sajat, {harmadik}), 3);
}

// Two small lookups used around the income: each gives null when there is nothing to find, then
// the ID once the row exists.
TEST_P(TamFelvEllenorzesTest, DefaultCurrencyAndTheClientsHousehold)
{
    QSqlDatabase c = conn();
    // Takes the mark from all currencies first. The null that follows shows that no other currency
    // is put in its place, and the row inserted next is then the one default.
    exec(QStringLiteral("UPDATE Penznem SET \"Default\" = 0"));
    EXPECT_TRUE(TamFelvJovedelem::AlapPenznem(c).isNull());
    exec(QStringLiteral("INSERT INTO Penznem (PenzNemNev, RovidNev, \"Default\") VALUES ('Forint2', 'HUF2', 1)"));
    EXPECT_EQ(TamFelvJovedelem::AlapPenznem(c).toInt(), value(QStringLiteral("SELECT MAX(PenzNemID) FROM Penznem")).toInt());
    EXPECT_TRUE(TamFelvJovedelem::Haztartas(c, m_ugyfel).isNull());
    const int h = HaztartasService::NewEgyedulalloToHaztartas(c, m_ugyfel, m_admin);
    EXPECT_EQ(TamFelvJovedelem::Haztartas(c, m_ugyfel).toInt(), h);
}

// Adds payment items to the fixture and reads back the obligations made from them. Jogosulatlan
// compares the payments with the amount due per month, supplied by havi, so the tests know each
// excess in advance.
class TamFelvVisszafizetesTest : public TamFelvEllenorzesTest {
protected:
    // 'F' marks an item as paid and 'N' as unpaid; egyedi marks an amount entered individually.
    // The returned ID is the link by which an obligation is matched to its payment.
    int tetel(int felv, const QDate &esedekes, qint64 osszeg, const char *fizetve = "F", bool egyedi = false)
    {
        exec(QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasPenznemID,"
                            " PugyUtalasTipusID, EgyediOsszeg) VALUES (?, ?, ?, ?, 1, ?, ?)"),
             {felv, when(esedekes), d().currencyToSql(Currency::fromInt(osszeg)), QString::fromLatin1(fizetve), m_postai,
              egyedi ? 1 : 0});
        return value(QStringLiteral("SELECT MAX(PugyID) FROM PugyPenzugy")).toInt();
    }
    // Sorted by payment ID, so the rows come in the order in which the test created the payments,
    // not in the order of the report lines.
    QList<QVariantList> kotelezettsegek(int felv)
    {
        return runRows(conn(), QStringLiteral("SELECT EV, Honap, Osszeg, PugyID FROM ELL_Visszafizetendo WHERE FelvetelID = ?"
                                   " AND Tipus = 'S' ORDER BY PugyID"),
                    {felv});
    }
    // July is due 40,000, August nothing.
    static Currency havi(const QDate &honap) { return honap.month() == 7 ? Currency::fromInt(40000) : Currency(); }
};

// The grant ends on 20 July 2025. July was paid 42,000 against 40,000 due, an excess of 2,000;
// August was paid 40,000 against nothing, so all of it counts. Together that is 42,000. June lies
// before the month of the end and September is unpaid, so neither appears.
TEST_P(TamFelvVisszafizetesTest, PaymentsAfterTheEndBecomeObligations)
{
    using namespace TamFelvMegszuntetes;
    QSqlDatabase c = conn();
    const int felv = felvetel({.kezdete = QDate(2025, 1, 1), .vege = QDate(2025, 7, 20), .megszunt = true});
    tetel(felv, QDate(2025, 6, 1), 40000);
    const int julius = tetel(felv, QDate(2025, 7, 1), 42000);
    const int augusztus = tetel(felv, QDate(2025, 8, 1), 40000);
    tetel(felv, QDate(2025, 9, 1), 40000, "N");
    int kerdes = 0;
    // Checks the text on each call and counts the calls: there is one question for the whole
    // grant, not one per month.
    const auto igen = [&](const QString &s) {
        EXPECT_EQ(s, KerdesSzoveg());
        ++kerdes;
        return true;
    };
    Eredmeny e = Jogosulatlan(c, felv, QDate(2025, 7, 20), havi, igen);
    EXPECT_EQ(kerdes, 1);
    EXPECT_EQ(e.osszesen, Currency::fromInt(42000));
    // The report runs from the latest month back, while the stored rows below are read oldest
    // first.
    EXPECT_EQ(e.sorok, (QStringList{QStringLiteral("2025.08. hónapra jogosulatlanul felvett visszafizetendő összeg :40000 Ft"),
                                   QStringLiteral("2025.07. hónapra jogosulatlanul felvett visszafizetendő összeg :2000 Ft")}));
    const auto irt = kotelezettsegek(felv);
    ASSERT_EQ(irt.size(), 2);
    // The amount is compared with itself here, so that this line tests year, month and payment
    // alone. Its database form goes through currencyFromSql on the next line.
    EXPECT_EQ(irt[0], (QVariantList{2025, 7, irt[0][2], julius}));
    EXPECT_EQ(d().currencyFromSql(irt[0][2]), Currency::fromInt(2000));
    EXPECT_EQ(irt[1][1].toInt(), 8);
    EXPECT_EQ(d().currencyFromSql(irt[1][2]), Currency::fromInt(40000));
    Uzenet u = ZaroUzenet(e);
    // Once obligations have been written, the closing message is a memo: the month lines first,
    // the total at the end.
    EXPECT_EQ(u.fajta, Uzenet::Memo);
    EXPECT_TRUE(u.szoveg.endsWith(QStringLiteral("\r\nJogosulatlanul felvett visszafizetendő összeg összesen:42000 Ft.")));
    EXPECT_TRUE(u.szoveg.startsWith(e.sorok.first()));

    // Saved again with a corrected July payment: the same rows take the new amount.
    exec(QStringLiteral("UPDATE PugyPenzugy SET UtalasOsszeg = ? WHERE PugyID = ?"),
         {d().currencyToSql(Currency::fromRaw(425005000)), julius});
    // With July now at 42,500.50 the excess is 2,500.50. There are still two rows afterwards, so a
    // repeated save updates the obligation of a payment and does not add another.
    e = Jogosulatlan(c, felv, QDate(2025, 7, 20), havi, igen);
    const auto ujra = kotelezettsegek(felv);
    ASSERT_EQ(ujra.size(), 2);
    EXPECT_EQ(d().currencyFromSql(ujra[0][2]), Currency::fromRaw(25005000));
    // The amount is written with a decimal point and without trailing zeros.
    EXPECT_EQ(OsszegSzoveg(Currency::fromRaw(25005000)), QStringLiteral("2500.5"));
    EXPECT_EQ(augusztus, ujra[1][3].toInt());
}

// Covers the results that write no obligation: the user says No, an individual amount is present,
// nothing was overpaid, or there is no end date. They differ in the closing message.
TEST_P(TamFelvVisszafizetesTest, NoOrIndividualAmountsOnlyReport)
{
    using namespace TamFelvMegszuntetes;
    QSqlDatabase c = conn();
    const int felv = felvetel({.vege = QDate(2025, 7, 20), .megszunt = true});
    tetel(felv, QDate(2025, 7, 1), 42000);
    tetel(felv, QDate(2025, 8, 1), 40000);
    int kerdes = 0;
    Eredmeny e = Jogosulatlan(c, felv, QDate(2025, 7, 20), havi, [&](const QString &) {
        ++kerdes;
        return false;
    });
    EXPECT_EQ(kerdes, 1);
    // No turns the result into information only. The total is still worked out, because the
    // closing warning has to name the 42,000.
    EXPECT_TRUE(e.csakInfo);
    EXPECT_FALSE(e.irt);
    EXPECT_TRUE(kotelezettsegek(felv).isEmpty());
    Uzenet u = ZaroUzenet(e);
    EXPECT_EQ(u.fajta, Uzenet::Figyelmeztetes);
    EXPECT_EQ(u.szoveg, QStringLiteral("Kérem gondoskodjon a jogosulatlan összegek visszafizetéséről!\r\nA program által "
                                       "számol jogosulatlanul felvett visszafizetendő összeg:42000"));

    // An individually entered paid amount: no question, nothing written, its own warning.
    const int egyedi = felvetel({.vege = QDate(2025, 7, 20), .megszunt = true});
    // The June item lies before the end and is not itself an excess, but one paid individual
    // amount is enough to leave the whole grant to the user. The 40,000 in the message comes from
    // the August payment.
    tetel(egyedi, QDate(2025, 6, 1), 40000, "F", true);
    tetel(egyedi, QDate(2025, 8, 1), 40000);
    kerdes = 0;
    e = Jogosulatlan(c, egyedi, QDate(2025, 7, 20), havi, [&](const QString &) {
        ++kerdes;
        // Answers Yes, so if the question did come up the obligations would be written and the
        // check for an empty list would fail as well.
        return true;
    });
    EXPECT_EQ(kerdes, 0);
    EXPECT_TRUE(e.egyedi);
    EXPECT_TRUE(kotelezettsegek(egyedi).isEmpty());
    u = ZaroUzenet(e);
    EXPECT_TRUE(u.szoveg.startsWith(QStringLiteral("A program jososulatlanul felvett kifizetéseket talált,\r\n")));
    EXPECT_TRUE(u.szoveg.endsWith(QStringLiteral("összeg:40000")));

    // Nothing above its due amount, or no end: no message.
    const int rendben = felvetel({.vege = QDate(2025, 7, 20), .megszunt = true});
    // Exactly the 40,000 due for July, although the grant ended on the 20th: the month of the end
    // is measured by what havi returns, and an equal amount is no excess.
    tetel(rendben, QDate(2025, 7, 1), 40000);
    e = Jogosulatlan(c, rendben, QDate(2025, 7, 20), havi, [&](const QString &) { return true; });
    EXPECT_EQ(ZaroUzenet(e).fajta, Uzenet::Nincs);
    // This grant does have overpayments, as the first part showed, so the empty list is due to the
    // invalid end date.
    EXPECT_EQ(Jogosulatlan(c, felv, QDate(), havi, [](const QString &) { return true; }).sorok, QStringList());
}

// Of the three items one goes: September, unpaid and after the end. July is unpaid but due before
// 20 July, and August is after the end but already paid, so both stay. The amounts play no part.
TEST_P(TamFelvVisszafizetesTest, UnpaidItemsAfterTheEndGo)
{
    QSqlDatabase c = conn();
    const int felv = felvetel({.vege = QDate(2025, 7, 20), .megszunt = true});
    const int masik = felvetel({});
    tetel(felv, QDate(2025, 7, 1), 1, "N");
    tetel(felv, QDate(2025, 8, 1), 1, "F");
    tetel(felv, QDate(2025, 9, 1), 1, "N");
    tetel(masik, QDate(2025, 9, 1), 1, "N");
    TamFelvMegszuntetes::InaktivOsszegekTorlese(c, felv, QDate(2025, 7, 20));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ?"), {felv}), 2);
    // The other grant has an unpaid item of the same date, which shows that the deletion keeps to
    // the grant it was given.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ?"), {masik}), 1);
}

// A plain TEST, since the rule looks at the text of the reason and needs no database. The cases
// show that upper case makes no difference, accented letters included, that a word inside a
// sentence is enough, and that an empty reason hides nothing.
TEST(TamFelvMegszuntetesRules, ReasonsOfDeathOrMovingHideTheIncome)
{
    struct Case {
        const char *ok;
        bool rejtett;
    } cases[] = {{"Elhunyt", true},  {"Az ügyfél meghalt", true}, {"Elköltözött", true}, {"ELKÖLTÖZÖTT", true},
                 {"Fél kezét", true}, {"Egyéb ok", false},        {"", false},           {"Jövedelem", false}};
    for (const Case &c : cases)
        EXPECT_EQ(TamFelvMegszuntetes::JovedelemRejtett(QString::fromUtf8(c.ok)), c.rejtett) << c.ok;
}

KALVORA_DB_TEST_SUITE(TamFelvEllenorzesTest);
// The derived fixture has its own suite name and needs its own registration; the tests of the base
// suite are not run again under it.
KALVORA_DB_TEST_SUITE(TamFelvVisszafizetesTest);
