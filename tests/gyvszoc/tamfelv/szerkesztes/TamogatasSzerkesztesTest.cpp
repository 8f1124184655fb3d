// The grant's edit session on both engines, without windows: its questions and problems read
// without writing, in the order the windows ask them, with the messages and boxes the windows
// show; its save writing what the answers say in one transaction that a failing step undoes;
// the child-protection kind's rules as data.

#include "tests/gyvszoc/tamfelv/KerdoFelvetel.h"
#include "tests/gyvszoc/tamfelv/szerkesztes/SzerkesztesTestSupport.h"

#include "platform/data/Dataset.h"
#include "welfare/model/grants/TamFelvEllenorzes.h"
#include "welfare/model/grants/TamFelvGyvSzabalyok.h"
#include "welfare/model/grants/TamFelvMegszuntetes.h"
#include "welfare/model/grants/TamFelvRoutines.h"

#include <functional>

using K = TamogatasSzerkesztes::KerdesFajta;
using P = TamogatasSzerkesztes::ProblemaFajta;
using M = TamogatasSzerkesztes::Megjelenes;

using TamogatasSzerkesztesTest = KerdoFelvetelek<SzerkesztesDbTest>;

// The grant comes from the fixture with four things to ask about, so one call of questions()
// covers the whole list. The list is compared as a sequence, so a question moved to another place
// fails the test even when its text is right.
TEST_P(TamogatasSzerkesztesTest, TheQuestionsAreReadWithoutWriting)
{
    const int f = kerdezoFelvetel();
    const TamogatasSzerkesztes s = szoc(tamogatas(f));
    const auto kerdesek = s.questions();
    EXPECT_EQ(fajtak(kerdesek), (QList<K>{K::UtalasiCim, K::KotelezoHaztartas, K::FutoEllatas, K::Visszafizetes}));
    // An assertion that ends the test, because the lines below index the list up to 3 and a
    // shorter list would be read past its end.
    ASSERT_EQ(kerdesek.size(), 4);
    EXPECT_EQ(kerdesek[0].szoveg, QStringLiteral("Nincs kitöltve az ügyfél utalási címe, folytatja így is a mentést?"));
    EXPECT_EQ(kerdesek[1].szoveg, TamFelvEllenorzes::HaztartasKerdes());
    EXPECT_EQ(kerdesek[1].megjelenes, M::MegerositesDoboz);
    EXPECT_EQ(kerdesek[2].szoveg, TamFelvEllenorzes::FelvehetoKerdes());
    EXPECT_EQ(kerdesek[3].szoveg, TamFelvMegszuntetes::KerdesSzoveg());
    // A No to the repayment does not end the save. The save test below relies on this: without
    // K::Visszafizetes among its answers it still succeeds and only closes with a warning.
    EXPECT_FALSE(kerdesek[3].megallit);
    // Nothing was written and no transaction is open.
    EXPECT_FALSE(haztartasban());
    // An obligation is what a Yes to the repayment makes the save write, so a zero here shows that
    // asking alone has not carried the answer out.
    EXPECT_EQ(kotelezettsegek(f), 0);
    EXPECT_FALSE(d().inTransaction(conn()));

    // A terminated one-off grant of a client with a household asks nothing of these.
    Tamogatas t = tamogatas(f);
    // The edits work together: the grant becomes a terminated one-off, and the kind stops
    // requiring a household. Of the four questions only the payment address is left, as it depends
    // on the client, whom none of these edits touch.
    t.folyositas = QStringLiteral("E");
    t.megszunt = true;
    exec(QStringLiteral("UPDATE EllForma SET HaztartasKotelezo = 0 WHERE EllFormaID = 2223"));
    EXPECT_EQ(fajtak(szoc(t).questions()), QList<K>{K::UtalasiCim});
}

// The questions the windows asked of their own: the termination for the register without the
// final date (OK goes on), a terminating review without the termination and a title that
// wants deductions without any ("Yes" stops both); each only where its kind asks it.
TEST_P(TamogatasSzerkesztesTest, TheTerminationTheReviewAndTheDeductionsAsk)
{
    // One stored grant serves all the cases. Each case changes only its own value in memory, so no
    // case sees what another typed.
    const int f = felvetel({});
    // The review is read from a table whose name the value carries in felulvizsgTabla. This one
    // has a single column, and one row with 'M' is enough for the session to see a terminating
    // review.
    exec(QStringLiteral("CREATE TEMP TABLE temp_szerk_felulv (DONTES_TIPUSA VARCHAR(1))"));
    exec(QStringLiteral("INSERT INTO temp_szerk_felulv (DONTES_TIPUSA) VALUES ('M')"));
    // The deduction question needs two things: a title with Ellkeres set and a value with
    // levonasUres. The title is set here for the whole test, so levonasUres alone switches the
    // question on and off in the cases.
    exec(QStringLiteral("UPDATE EllJogcim SET Ellkeres = 1 WHERE JogcimID = ?"), {m_rendszeres});
    struct Eset {
        const char *nev;
        // Left empty by the case that changes nothing. Calling an empty std::function throws, so
        // the loop tests it before the call.
        std::function<void(Tamogatas &)> gepel;
        QList<K> szoc;
        QList<K> gyv;
    };
    // The common start of the cases: no end date and no missing deductions. Without it a question
    // could come from what the stored grant holds and not from the edit the case is about.
    const auto alap = [](Tamogatas &t) {
        t.megszunesDatuma = QDate();
        t.levonasUres = false;
    };
    const QList<Eset> esetek{
        {"nothing due", {}, {}, {}},
        {"terminated for the register without the final date",
         [](Tamogatas &t) {
             // The question needs both the register's switch and a terminating number, with
             // hatJogero still empty. The cases that follow take one condition away each: first
             // the date is given, then the switch is left off, and both times the question
             // disappears.
             t.ptellFelulet = true;
             t.megszUgyiratszam = QStringLiteral("M-1");
         },
         {K::JogeroHiany}, {}},
        {"... with the final date",
         [](Tamogatas &t) {
             t.ptellFelulet = true;
             t.megszUgyiratszam = QStringLiteral("M-1");
             t.hatJogero = QDate(2025, 2, 1);
         },
         {}, {}},
        {"... the register's switch not on view", [](Tamogatas &t) { t.megszUgyiratszam = QStringLiteral("M-1"); },
         {}, {}},
        {"a terminating review", [](Tamogatas &t) { t.felulvizsgTabla = QStringLiteral("temp_szerk_felulv"); },
         {K::MegszuntetoFelulvizsgalat}, {K::MegszuntetoFelulvizsgalat}},
        {"... of a terminated grant",
         [](Tamogatas &t) {
             t.felulvizsgTabla = QStringLiteral("temp_szerk_felulv");
             // Once the grant is terminated, the review no longer lacks its termination, so the
             // same table with the same 'M' row asks nothing of either kind.
             t.megszunt = true;
         },
         {}, {}},
        {"no deduction for a title that wants them", [](Tamogatas &t) { t.levonasUres = true; }, {K::Levonas}, {}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        Tamogatas t = tamogatas(f);
        alap(t);
        if (e.gepel)
            e.gepel(t);
        // Asks for the three kinds one at a time through kerdes(), so another question the grant
        // might raise cannot disturb a case. The result follows the order of this loop, not of the
        // windows; the windows' order is checked after the cases, on questions().
        const auto kerdes = [](const TamogatasSzerkesztes &s) {
            QList<K> out;
            for (K k : {K::JogeroHiany, K::MegszuntetoFelulvizsgalat, K::Levonas})
                if (s.kerdes(k))
                    out << k;
            return out;
        };
        EXPECT_EQ(kerdes(szoc(t)), e.szoc);
        // Only the review is expected from both kinds. The final date and the deductions are
        // questions of the welfare kind, so their cases hold an empty list for this session.
        EXPECT_EQ(kerdes(gyv(t)), e.gyv);
    }
    Tamogatas t = tamogatas(f);
    // Now all three conditions hold in one value. This is the only place in the test where their
    // order against each other can show, since each case above raises one at most.
    alap(t);
    t.ptellFelulet = true;
    t.megszUgyiratszam = QStringLiteral("M-1");
    t.felulvizsgTabla = QStringLiteral("temp_szerk_felulv");
    t.levonasUres = true;
    const auto kerdesek = szoc(t).questions();
    // In the order the welfare window asks them.
    ASSERT_EQ(fajtak(kerdesek), (QList<K>{K::JogeroHiany, K::MegszuntetoFelulvizsgalat, K::Levonas}));
    EXPECT_EQ(kerdesek[0].szoveg, QStringLiteral("Megszüntetés előtt adja meg a megállapítás jogerő dátumát."));
    EXPECT_EQ(kerdesek[0].megjelenes, M::FigyelmeztetesOkMegse);
    // folytatIgen tells which answer lets the save go on. Here it is the agreeing one: OK
    // continues and Cancel stops.
    EXPECT_TRUE(kerdesek[0].folytatIgen);
    EXPECT_EQ(kerdesek[1].szoveg,
              QStringLiteral("A megszüntető felülvizsgálathoz hiányzik a megszüntetés, Megszakítsuk a mentést?"));
    EXPECT_EQ(kerdesek[1].megjelenes, M::Megerosites);
    // The text asks whether to break off the save, so the meaning turns round: Yes stops and No
    // goes on. A caller that took every Yes for consent would save exactly when the user asked it
    // not to.
    EXPECT_FALSE(kerdesek[1].folytatIgen);
    EXPECT_EQ(kerdesek[2].szoveg,
              QStringLiteral("Nem adott meg levonásokat.\r\nMegszakítja a mentés műveletét? (javasolt opció: Igen)"));
    EXPECT_EQ(kerdesek[2].megjelenes, M::Figyelmeztetes);
    EXPECT_FALSE(kerdesek[2].folytatIgen);
    // A temporary table lives as long as its connection, not as long as the test. Dropping it
    // frees the name for whatever uses the connection next.
    exec(QStringLiteral("DROP TABLE temp_szerk_felulv"));
}

TEST_P(TamogatasSzerkesztesTest, TheSaveWritesWhatTheAnswersSayInOneTransaction)
{
    // The three cases share this one grant and run on what the case before left in the database,
    // so their order is part of the test.
    const int f = kerdezoFelvetel();
    struct Eset {
        const char *nev;
        // The kinds answered with Yes; a kind left out counts as No. The payment address is in
        // none of the lists although this grant asks about it, and the save still succeeds: an
        // unanswered address question does not hold save() back.
        QList<K> igen;
        bool hibasLepes;
        bool haztartas;
        int kotelezettseg;
        TamFelvMegszuntetes::Uzenet::Fajta zaro;
    };
    using U = TamFelvMegszuntetes::Uzenet;
    // The failing case must come first: it expects no household and no obligation, which would no
    // longer hold after a successful save. The second case creates the household and keeps the
    // obligations at 0, and the third adds the one obligation. Put the third before the second and
    // the second would find 1 where it expects 0.
    const QList<Eset> esetek{
        {"a step fails: nothing stays", {K::KotelezoHaztartas, K::Visszafizetes}, true, false, 0, U::Nincs},
        {"No to the repayment: only its warning", {K::KotelezoHaztartas}, false, true, 0, U::Figyelmeztetes},
        {"Yes to both", {K::KotelezoHaztartas, K::Visszafizetes}, false, true, 1, U::Memo},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        const TamogatasSzerkesztes::Valaszok v = e.igen;
        QStringList lepesek;
        TamogatasSzerkesztes::Lepesek l;
        // Records the grant's key with the call, so the list of steps shows both that the pages
        // were saved and that they were given the key of the stored grant.
        l.lapok = [&](const QVariant &id) { lepesek << QStringLiteral("lapok %1").arg(id.toInt()); };
        // The last step, and so the hardest place to fail: the pages have already been saved by
        // then. Throwing here shows that the undoing reaches back over the earlier writes too.
        l.vegul = [&](const QVariant &) {
            lepesek << QStringLiteral("vegul");
            if (e.hibasLepes)
                throw DatasetError(QStringLiteral("A lap nem menthető."), 7);
        };
        // The exception of a step does not leave save(). It is turned into a result that is not ok
        // and carries the error's own message and code, here the text thrown above and 7.
        const TamogatasSzerkesztes::Eredmeny r = szoc(tamogatas(f)).save(v, l);
        EXPECT_EQ(r.ok(), !e.hibasLepes);
        // The same two steps are expected in every case, the failing one too, since the failure
        // comes from inside the second step and not before it.
        EXPECT_EQ(lepesek, (QStringList{QStringLiteral("lapok %1").arg(f), QStringLiteral("vegul")}));
        if (e.hibasLepes) {
            EXPECT_EQ(r.uzenet, QStringLiteral("A lap nem menthető."));
            EXPECT_EQ(r.kod, 7);
        }
        // The closing message reports on the repayment: none after a failure, a warning when it
        // was declined, a memo when the obligation was written.
        EXPECT_EQ(r.zaroUzenet.fajta, e.zaro);
        EXPECT_EQ(haztartasban(), e.haztartas);
        EXPECT_EQ(kotelezettsegek(f), e.kotelezettseg);
        // Holds after the failure as well: the undone transaction must be closed, or the next case
        // would start inside it.
        EXPECT_FALSE(d().inTransaction(conn()));
    }
}

TEST_P(TamogatasSzerkesztesTest, ProblemsOfTheDatesTheApplicationAndThePrescriptions)
{
    // Two grants are needed: the first takes the application k, and the second, which the cases
    // edit, then tries to use the same one. With a single grant the application would be held by
    // the grant itself.
    const int elso = felvetel({});
    const int k = kerelem(QDate(2026, 1, 5));
    exec(QStringLiteral("UPDATE EllFelvetel SET KerelemID = ? WHERE FelvetelID = ?"), {k, elso});
    const int f = felvetel({});
    // Stays empty throughout, so a case that names this table has no stored prescription and can
    // only pass the check through the page's own row count.
    exec(QStringLiteral("CREATE TEMP TABLE temp_szerk_eloiras (EloirasDatum TIMESTAMP)"));
    struct Eset {
        const char *nev;
        std::function<void(Tamogatas &)> gepel;
        QList<P> fajtak;
        // The field the first problem points at. It stays empty for a missing prescription, which
        // names a page instead of a field.
        QString mezo;
    };
    const QList<Eset> esetek{
        {"nothing wrong", {}, {}, {}},
        {"receipt before issue",
         [](Tamogatas &t) {
             // The receipt on 9 February is one day before the issue on 10 February, the smallest
             // step that breaks the order of the two.
             t.kiadmanyozas = QDate(2026, 2, 10);
             t.visszaerkezes = QDate(2026, 2, 9);
         },
         {P::Datumok}, QStringLiteral("VisszaerkezesDatum")},
        {"final date without issue", [](Tamogatas &t) { t.hatJogero = QDate(2026, 2, 10); }, {P::Datumok},
         QStringLiteral("HatJogero")},
        {"the application has a grant", [k](Tamogatas &t) { t.kerelem = k; }, {P::KerelemFoglalt},
         QStringLiteral("KerelemID")},
        {"no prescription row", [](Tamogatas &t) { t.eloirasTabla = QStringLiteral("temp_szerk_eloiras"); },
         {P::NincsEloiras}, QString()},
        // The page's rows count before its table: a row typed but not yet stored is one.
        {"a prescription row on the page only",
         [](Tamogatas &t) {
             // The table is named and empty, yet the count of 1 from the page wins and no problem
             // is reported. The next case is the reverse: a count of 0 is a problem without any
             // table being named.
             t.eloirasTabla = QStringLiteral("temp_szerk_eloiras");
             t.eloirasSorok = 1;
         },
         {}, {}},
        {"the page empty, whatever the table", [](Tamogatas &t) { t.eloirasSorok = 0; }, {P::NincsEloiras}, QString()},
        {"the page empty while a copy to the represented clients runs",
         [](Tamogatas &t) {
             t.eloirasSorok = 0;
             // The same count of 0 as in the case before, but while the copy runs the missing
             // prescription is not reported.
             t.csoportos = true;
         },
         {}, QString()},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        Tamogatas t = tamogatas(f);
        t.megszunesDatuma = QDate();
        if (e.gepel)
            e.gepel(t);
        const auto p = szoc(t).problems();
        EXPECT_EQ(fajtak(p), e.fajtak);
        if (!p.isEmpty()) {
            EXPECT_EQ(p.first().mezo, e.mezo);
        }
    }
    Tamogatas t = tamogatas(f);
    t.eloirasTabla = QStringLiteral("temp_szerk_eloiras");
    // problema() looks for one kind and gives an empty optional when that kind has nothing to
    // report. Here it gives access to the text and page of the prescription problem without going
    // through the whole list.
    const auto p = szoc(t).problema(P::NincsEloiras);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->szoveg, QStringLiteral("A támogatáshoz nincs előírás rögzítve!"));
    EXPECT_EQ(p->lap, QStringLiteral("tsEloiras"));
    EXPECT_TRUE(p->hiba);
    exec(QStringLiteral("DROP TABLE temp_szerk_eloiras"));
}

// The field checks of both kinds, from the fields as the window shows them: the required ones
// (a new grant's income: the welfare kind's while it is per capita, the child-protection kind's
// always, with its currency; the termination's number and reason while its panel shows, checked
// last by the welfare kind), the minimums, the pairs of which
// exactly one is filled and the termination's income with its currency.
TEST_P(TamogatasSzerkesztesTest, TheFieldChecksOfBothKinds)
{
    const int f = felvetel({});
    const auto penz = [](qint64 n) { return QVariant::fromValue(Currency::fromInt(n)); };
    const QVariant nincs;
    // Replaces the value of a field and its shown text together; the text becomes empty unless
    // given. A name that is not in the list changes nothing and raises no error, so a new case has
    // to use one of the names listed in the loop below.
    const auto ertek = [](Tamogatas &t, const char *nev, const QVariant &v, const QString &szoveg = {}) {
        for (RecordField &m : t.mezok)
            if (m.name == QLatin1String(nev)) {
                m.value = v;
                m.text = szoveg;
            }
    };
    // The message is built from the field's label, not its name: an empty FelvUgyiratszam is
    // reported as "Határozatszám".
    const auto kotelezo = [](const QString &cimke) {
        return QStringLiteral("A(z) \"%1\" mező kitöltése kötelező!").arg(cimke);
    };
    const QString negativ = QStringLiteral("A(z) \"Egy főre eső jöv.\" mező tartalma érvénytelen!\r\rAz érték nem "
                                           "lehet kisebb, mint 0.");
    // The date in brackets is the start's text as the window shows it. That is why the start is
    // the field below that gets a text along with its value.
    const QString vege = QStringLiteral("A(z) \"Folyósítás vége\" mező tartalma érvénytelen!\r\rAz érték nem lehet "
                                        "kisebb, mint a(z) \"Folyósítás kezdete\" mező értéke.\r(Érték: 2025.01.01.)");
    const QString ketFizeto = QStringLiteral("A(z) \"Felvételre jogosult, Felvételre jogosult jogi személy\" mezők "
                                             "közül csak egyet lehet kitölteni!");
    const QString nincsKepviselo =
        QStringLiteral("A(z) \"Képviselő neve, Jogi képviselő\" mezők közül egyet kötelező kitölteni!");
    const QString megszJov = QStringLiteral("A(z) \"Megszüntetéskori egy főre eső jövedelem, Megszüntetéskori "
                                            "pénznem\" mezők közül mindet vagy egyet sem kötelező kitölteni!");
    struct Eset {
        const char *nev;
        bool gyermekvedelmi;
        std::function<void(Tamogatas &)> gepel;
        QList<P> fajtak;
        QString szoveg, mezo;
        // False by default, which suits the required fields; the minimums and the pairs set it to
        // true.
        bool hiba = false;
    };
    const QList<Eset> esetek{
        {"in order", false, {}, {}, {}, {}},
        {"... the child-protection kind", true, {}, {}, {}, {}},
        {"a required field empty", false, [&](Tamogatas &t) { ertek(t, "FelvUgyiratszam", QString()); },
         {P::KotelezoMezo}, kotelezo(QStringLiteral("Határozatszám")), QStringLiteral("FelvUgyiratszam")},
        {"a new welfare grant without its per-capita income", false,
         [&](Tamogatas &t) {
             // The income's own required flag is false in the field list. It becomes required only
             // because the grant is new, which the stored grant with the same empty income
             // confirms further down.
             t.beszuras = true;
             ertek(t, "FelvEgyFoJov", nincs);
         },
         {P::KotelezoMezo}, kotelezo(QStringLiteral("Egy főre eső jöv.")), QStringLiteral("FelvEgyFoJov")},
        // An income per consumption unit is not required.
        {"a new welfare grant without its income per unit", false,
         [&](Tamogatas &t) {
             t.beszuras = true;
             t.egyFoJovedelmes = false;
             ertek(t, "FelvEgyFoJov", nincs);
         },
         {}, {}, {}},
        {"a new child-protection grant without its income", true,
         [&](Tamogatas &t) {
             t.beszuras = true;
             ertek(t, "FelvEgyFoJov", nincs);
         },
         {P::KotelezoMezo}, kotelezo(QStringLiteral("Egy főre eső jövedelem")), QStringLiteral("FelvEgyFoJov")},
        {"a stored grant without its income", false, [&](Tamogatas &t) { ertek(t, "FelvEgyFoJov", nincs); }, {}, {},
         {}},
        {"a new child-protection grant without the income's currency", true,
         [&](Tamogatas &t) {
             t.beszuras = true;
             ertek(t, "FelvPenznemID", nincs);
         },
         {P::KotelezoMezo}, kotelezo(QStringLiteral("Pénznem")), QStringLiteral("FelvPenznemID")},
        {"a terminated grant without the terminating number", false,
         [&](Tamogatas &t) {
             // The reason for the termination is already filled in the field list, so the number
             // is the one thing missing and the only possible source of this message.
             t.megszunt = true;
             ertek(t, "MegszUgyiratszam", QString());
         },
         {P::KotelezoMegszuntetes}, kotelezo(QStringLiteral("Megszüntető határozatszám")),
         QStringLiteral("MegszUgyiratszam")},
        {"... the termination page hidden", false,
         [&](Tamogatas &t) {
             t.megszunt = true;
             // Termination fields are asked for only while they can be seen. With the page hidden
             // the same empty number is accepted, as it is for the one-off title below.
             t.megszuntetesLap = false;
             ertek(t, "MegszUgyiratszam", QString());
         },
         {}, {}, {}},
        {"... the child-protection kind with the other fields", true,
         [&](Tamogatas &t) {
             t.megszunt = true;
             ertek(t, "MegszUgyiratszam", QString());
         },
         {P::KotelezoMezo}, kotelezo(QStringLiteral("Megszüntető határozatszám")),
         QStringLiteral("MegszUgyiratszam")},
        {"... a one-off title has no termination panel", false,
         [&](Tamogatas &t) {
             t.megszunt = true;
             t.folyositas = QStringLiteral("E");
             ertek(t, "MegszUgyiratszam", QString());
         },
         {}, {}, {}},
        {"a negative income", false, [&](Tamogatas &t) { ertek(t, "FelvEgyFoJov", penz(-1)); }, {P::Hatarok}, negativ,
         QStringLiteral("FelvEgyFoJov"), true},
        {"a zero income", false, [&](Tamogatas &t) { ertek(t, "FelvEgyFoJov", penz(0)); }, {}, {}, {}},
        {"the end before the start", true,
         [&](Tamogatas &t) { ertek(t, "MegszunesDatuma", QDateTime(QDate(2024, 12, 31), QTime(0, 0))); },
         {P::Hatarok}, vege, QStringLiteral("MegszunesDatuma"), true},
        {"the end on the start", false,
         [&](Tamogatas &t) { ertek(t, "MegszunesDatuma", QDateTime(QDate(2025, 1, 1), QTime(0, 0))); }, {}, {}, {}},
        {"both payees", false, [&](Tamogatas &t) { ertek(t, "PFelvJogiSzemelyID", 7); }, {P::FizetoPar}, ketFizeto,
         QStringLiteral("PFelvUgyfelID"), true},
        {"no representative of a child-protection grant", true,
         [&](Tamogatas &t) { ertek(t, "KepviseloID", nincs); }, {P::KepviseloPar}, nincsKepviselo,
         QStringLiteral("KepviseloID"), true},
        {"... the welfare kind has no such pair", false, [&](Tamogatas &t) { ertek(t, "KepviseloID", nincs); }, {},
         {}, {}},
        {"a terminated grant's income without its currency", false,
         [&](Tamogatas &t) {
             // 30000 without a currency fills one half of the pair. Both or neither would pass,
             // and a grant that is not terminated is not checked at all, as the next case shows.
             t.megszunt = true;
             ertek(t, "MegszEgyFoJov", penz(30000));
         },
         {P::MegszJovedelem}, megszJov, QStringLiteral("MegszEgyFoJov"), true},
        {"... a running grant's", true, [&](Tamogatas &t) { ertek(t, "MegszEgyFoJov", penz(30000)); }, {}, {}, {}},
        // The termination's fields are asked for once the others are filled.
        {"every check failing, in the save's order", false,
         [&](Tamogatas &t) {
             // Five things are wrong but four are reported. With no payee at all the payee pair
             // fails just as it does with two, and a currency without an income breaks the
             // termination pair from its other side. The empty terminating number is held back,
             // because the welfare kind asks for it only once the ordinary required fields are
             // filled.
             t.megszunt = true;
             ertek(t, "FelvUgyiratszam", QString());
             ertek(t, "FelvEgyFoJov", penz(-5));
             ertek(t, "PFelvUgyfelID", nincs);
             ertek(t, "MegszPenznemID", 1);
             ertek(t, "MegszUgyiratszam", QString());
         },
         {P::KotelezoMezo, P::Hatarok, P::FizetoPar, P::MegszJovedelem},
         kotelezo(QStringLiteral("Határozatszám")), QStringLiteral("FelvUgyiratszam")},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        Tamogatas t = tamogatas(f);
        t.megszunesDatuma = QDate();
        // Each entry gives the name, the label, the value, the shown text and the required flag.
        // Together they form a grant without problems, so whatever a case reports comes from its
        // own edit. Only the decision number and the start carry the flag.
        t.mezok = {
            {QStringLiteral("FelvUgyiratszam"), QStringLiteral("Határozatszám"), QStringLiteral("H-1"), {}, true},
            {QStringLiteral("FolyositasDatum"), QStringLiteral("Folyósítás kezdete"),
             QDateTime(QDate(2025, 1, 1), QTime(0, 0)), QStringLiteral("2025.01.01"), true},
            {QStringLiteral("MegszunesDatuma"), QStringLiteral("Folyósítás vége"), nincs, {}, false},
            {QStringLiteral("MegszUgyiratszam"), QStringLiteral("Megszüntető határozatszám"), QStringLiteral("M-1"), {},
             false},
            {QStringLiteral("FelvEgyFoJov"),
             e.gyermekvedelmi ? QStringLiteral("Egy főre eső jövedelem") : QStringLiteral("Egy főre eső jöv."),
             penz(40000), {}, false},
            {QStringLiteral("FelvPenznemID"), QStringLiteral("Pénznem"), 1, {}, false},
            {QStringLiteral("PFelvUgyfelID"), QStringLiteral("Felvételre jogosult"), m_ugyfel, {}, false},
            {QStringLiteral("PFelvJogiSzemelyID"), QStringLiteral("Felvételre jogosult jogi személy"), nincs, {}, false},
            {QStringLiteral("KepviseloID"), QStringLiteral("Képviselő neve"), m_ugyfel, {}, false},
            {QStringLiteral("JogiKepviseloID"), QStringLiteral("Jogi képviselő"), nincs, {}, false},
            {QStringLiteral("MegszOkaID"), QStringLiteral("Megszüntetés oka"), 3, {}, false},
            {QStringLiteral("MegszEgyFoJov"), QStringLiteral("Megszüntetéskori egy főre eső jövedelem"), nincs, {}, false},
            {QStringLiteral("MegszPenznemID"), QStringLiteral("Megszüntetéskori pénznem"), nincs, {}, false},
        };
        if (e.gepel)
            e.gepel(t);
        // The same fields go through the session of either kind, so a difference between two cases
        // with the same edit comes from the kind's rules.
        const auto p = e.gyermekvedelmi ? gyv(t).problems() : szoc(t).problems();
        EXPECT_EQ(fajtak(p), e.fajtak);
        if (!p.isEmpty()) {
            EXPECT_EQ(p.first().szoveg, e.szoveg);
            EXPECT_EQ(p.first().mezo, e.mezo);
            EXPECT_EQ(p.first().hiba, e.hiba);
        }
    }
}

// Another member of the client's household receiving a kind that excludes this one stops the
// welfare save (the window lists the members); the flag of the kind and the day decide.
TEST_P(TamogatasSzerkesztesTest, ExcludingHouseholdMembersStopTheSave)
{
    // Gives the client a household member with a grant of their own. Whether that grant excludes
    // this one is then varied through the kind's flag and the start date alone.
    haztartasTars();
    Tamogatas t = tamogatas(felvetel({}));
    t.folyositasDatum = QDate(2025, 3, 10);
    EXPECT_FALSE(szoc(t).problema(P::KizaroTagok)) << "the kind does not exclude";
    exec(QStringLiteral("UPDATE EllForma SET HaztKizaras = 1 WHERE EllFormaID = 2223"));
    const auto p = szoc(t).problema(P::KizaroTagok);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->mezo, QStringLiteral("UgyfelID"));
    // The problem brings no text of its own, only its kind and field, so a caller must not show it
    // as a message like the others.
    EXPECT_TRUE(p->szoveg.isEmpty());
    EXPECT_EQ(fajtak(szoc(t).problems()), QList<P>{P::KizaroTagok});
    EXPECT_FALSE(gyv(t).problema(P::KizaroTagok)) << "the child-protection kind has no such check";
    // The start moves from 10 March 2025 back to 1 December 2024, when the member did not receive
    // anything yet. The kind's flag is still set, so the day alone lifts the exclusion.
    t.folyositasDatum = QDate(2024, 12, 1);
    EXPECT_FALSE(szoc(t).problema(P::KizaroTagok)) << "before the member's grant";
}

// The child-protection window's checks of the pages: a row still being edited on a page (the
// split's first, then the prescriptions', then the review's) and the transfer type the
// prescriptions page requires; the welfare kind has neither.
TEST_P(TamogatasSzerkesztesTest, TheChildProtectionPagesRowsAndTransferType)
{
    // The grant belongs to module 13, unlike the default ones of the tests above, and both kinds
    // of session are opened on it in the loop.
    const int f = felvetel({.modul = 13});
    struct Eset {
        const char *nev;
        std::function<void(Tamogatas &)> gepel;
        // Holds one problem at most: with several pages being edited only the first in order is
        // reported, and the next one shows once that page is done.
        QList<P> fajtak;
        QString szoveg;
    };
    const QString bontas = QStringLiteral("Nem mentette el a levonás(oka)t, így az ott felvitt adatok elveszhetnek.");
    const QString eloiras = QStringLiteral("Nem mentette el az előírás(oka)t az előírás fülön található táblázatnál, "
                                           "így az ott felvitt adatok elveszhetnek.");
    const QString felulv =
        QStringLiteral("Nem mentette el a felülvizsgálat(oka)t, így az ott felvitt adatok elveszhetnek.");
    const QString utalas = QStringLiteral("Nem adta meg az 'Utalás típus'-t az 'Előírás' fülön!");
    const QList<Eset> esetek{
        {"nothing wrong", {}, {}, {}},
        {"every page editing: the split's first",
         [](Tamogatas &t) { t.bontasSzerkesztes = t.eloirasSzerkesztes = t.felulvizsgSzerkesztes = true; },
         {P::NemMentettSorok}, bontas},
        {"the prescriptions' and the review's",
         [](Tamogatas &t) { t.eloirasSzerkesztes = t.felulvizsgSzerkesztes = true; }, {P::NemMentettSorok}, eloiras},
        {"the review's", [](Tamogatas &t) { t.felulvizsgSzerkesztes = true; }, {P::NemMentettSorok}, felulv},
        {"a required transfer type missing", [](Tamogatas &t) { t.utalasTipusKotelezo = true; }, {P::UtalasTipus},
         utalas},
        {"... given", [this](Tamogatas &t) {
             // Only the pairing counts: required and missing is a problem, required and given is
             // not, and missing without being required is not either.
             t.utalasTipusKotelezo = true;
             t.utalasTipus = m_postai;
         },
         {}, {}},
        {"a transfer type not required", [](Tamogatas &t) { t.utalasTipus = QString(); }, {}, {}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        Tamogatas t = tamogatas(f);
        t.megszunesDatuma = QDate();
        if (e.gepel)
            e.gepel(t);
        const auto p = gyv(t).problems();
        EXPECT_EQ(fajtak(p), e.fajtak);
        if (!p.isEmpty()) {
            EXPECT_EQ(p.first().szoveg, e.szoveg);
            EXPECT_FALSE(p.first().hiba);
        }
        // The very same value goes to the welfare session, so its empty list cannot be due to
        // different data.
        EXPECT_TRUE(szoc(t).problems().isEmpty()) << "the welfare kind checks none of these";
    }
}

// The child-protection grant asks about payments after its termination and drops the unpaid
// items after it in the save; the welfare questions are not its.
TEST_P(TamogatasSzerkesztesTest, TheChildProtectionKindsRules)
{
    // Without an address type the client would give the welfare kind its address question.
    // Clearing it makes the absence of that question below a real result.
    exec(QStringLiteral("UPDATE SzeUgyfel SET UtalasiCimTipus = NULL WHERE UgyfelID = ?"), {m_ugyfel});
    // The end is 20 July 2025, so both payment items that follow, of 1 August and 1 September,
    // fall after it. The second is marked "N", which makes it the unpaid one.
    const int f = felvetel({.modul = 13, .vege = QDate(2025, 7, 20), .megszunt = true});
    tetel(f, QDate(2025, 8, 1), 10000);
    const int fizetetlen = tetel(f, QDate(2025, 9, 1), 10000, "N");
    Tamogatas t = tamogatas(f);
    t.megszunt = true;
    TamogatasSzerkesztes s = gyv(t);
    const auto kerdesek = s.questions();
    ASSERT_EQ(fajtak(kerdesek), QList<K>{K::KifizetesVegeUtan});
    EXPECT_EQ(kerdesek.first().szoveg, TamFelvGyvSzabalyok::KifizetesKerdes(1));
    // Checked before the save to show that the unpaid item is still there after the questions were
    // read, so its removal belongs to the save.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE PugyID = ?"), {fizetetlen}), 1);
    // Gives the save the day after which unpaid items are to go, here the end of the grant.
    t.fizetetlenVege = t.megszunesDatuma;
    // The session was made before this change, so the changed value has to be handed to it before
    // saving.
    s.setTamogatas(t);
    ASSERT_TRUE(s.save({}).ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE PugyID = ?"), {fizetetlen}), 0);
    // Only the paid item of August remains, although it too is later than the end: the save
    // removes by payment state as well as by date.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ?"), {f}), 1);
    EXPECT_EQ(kotelezettsegek(f), 0);
}

// A TEST_P body runs only for a suite that has been instantiated, so without this line none of the
// tests above would run.
KALVORA_DB_TEST_SUITE(TamogatasSzerkesztesTest);
