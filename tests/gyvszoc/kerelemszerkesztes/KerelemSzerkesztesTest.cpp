// The application's edit session on both engines, without widgets: its questions and problems
// read without writing, the state date and currency the row stores, a new application's values,
// and its save writing the household, the calculators' rows and the register row as the answers
// say, in one transaction that a failing step undoes.

#include "tests/gyvszoc/FogyEgysegTestSupport.h"

#include "common/model/households/HaztartasService.h"
#include "welfare/model/applications/KerelemSzerkesztes.h"

using K = KerelemSzerkesztes::KerdesFajta;
using P = KerelemSzerkesztes::ProblemaFajta;

// Prepares one client and one application of kind 2223 for each test. A test takes the matching
// data from adatok(), changes the fields its case is about, and passes them to szerkesztes() for a
// session whose questions, problems, derived values or save it checks. The remaining helpers count
// or insert rows through the same connection, so they see what the session left in the database.
class KerelemSzerkesztesTest : public FogyEgysegDbTest {
protected:
    void SetUp() override
    {
        FogyEgysegDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be checked here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        registerHaztartasRoutines();
        // The client comes first because the application is created with its id.
        m_ugyfel = ugyfel(QStringLiteral("Kérő Klára"));
        m_kerelem = kerelem(m_ugyfel, 2223);
    }
    // The stored application, approved on 2025.03.10.
    KerelemAdatok adatok() const
    {
        // Filled in memory on each call, so a test can change its copy without affecting the
        // stored row or the next call.
        KerelemAdatok k;
        k.kerelem = m_kerelem;
        // The client applies for himself and jogiSzemely stays unset, which meets the rule that
        // exactly one applicant is given.
        k.ugyfel = k.kerelmezo = m_ugyfel;
        k.ellForma = 2223;
        k.allapot = QStringLiteral("E");
        // The arrival precedes the state date by nine days, so the unchanged data raise no date
        // problem.
        k.beadas = at(2025, 3, 1);
        k.allapotDatum = at(2025, 3, 10);
        k.user = -1000;
        return k;
    }
    KerelemSzerkesztes szerkesztes(const KerelemAdatok &k) const
    {
        // Each call gives a new session holding just the data passed in, so nothing carries over
        // between cases except what is in the database.
        KerelemSzerkesztes s(conn);
        s.setKerelem(k);
        return s;
    }
    static QList<K> kerdesek(const KerelemSzerkesztes &s)
    {
        // Keeps the order of questions(), so the comparisons check the sequence as well as the
        // kinds.
        QList<K> out;
        for (const auto &k : s.questions())
            out << k.fajta;
        return out;
    }
    static QList<P> problemak(const KerelemSzerkesztes &s)
    {
        QList<P> out;
        for (const auto &p : s.problems())
            out << p.fajta;
        return out;
    }
    // Counts the client's membership rows in whichever household they are; 0 means that the client
    // lives outside one.
    int tagok() { return one(QStringLiteral("SELECT COUNT(*) FROM SzeTag WHERE TagID = ?"), {m_ugyfel}).toInt(); }
    // A pending income row of the window marker 77, as the per-capita calculation leaves it.
    void fuggoJovedelem()
    {
        // The row has the marker in Handle but no KerelemID, so kotottJovedelem() does not count
        // it until a save ties it to the application.
        runTestSql(conn,
                   QStringLiteral("INSERT INTO SzeUgyfelJov (UgyfelID, JoinType, Handle, Income) VALUES (?, 3, 77, ?)"),
                   {m_ugyfel, money(1000)});
    }
    int kotottJovedelem()
    {
        // Both conditions are needed: a row counts as tied only when it carries the application's
        // id and its window marker is gone.
        return one(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE KerelemID = ? AND Handle IS NULL"),
                   {m_kerelem})
            .toInt();
    }
    int m_ugyfel = 0;
    int m_kerelem = 0;
};

TEST_P(KerelemSzerkesztesTest, TheQuestionsAreReadWithoutWriting)
{
    // The kind is made to require a household, the setting under which approving a client outside
    // one is expected to ask.
    runTestSql(conn, QStringLiteral("UPDATE EllForma SET HaztartasKotelezo = 1 WHERE EllFormaID = 2223"));
    // This grant belongs to the application itself; it is what the refused case is asked about.
    felvetel(m_ugyfel, m_kerelem, 2223);
    struct Eset {
        const char *nev;
        const char *allapot;
        bool beszuras;
        bool haztartasban;
        QList<K> vart;
    };
    // The order matters: the second case puts the client in a household that stays for the later
    // ones. The first must therefore run before it, and the refusal then raises only the question
    // about the grant.
    const Eset esetek[] = {
        {"approved outside a household", "E", false, false, {K::Haztartas}},
        {"approved in a household", "E", false, true, {}},
        {"a granted one refused", "N", false, false, {K::VanEllatas}},
        {"a new one in progress", "F", true, false, {}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // Creates the household once; the count keeps a repeated case from adding a second
        // membership.
        if (e.haztartasban && tagok() == 0)
            haztartas({m_ugyfel});
        KerelemAdatok k = adatok();
        k.allapot = QString::fromLatin1(e.allapot);
        k.beszuras = e.beszuras;
        EXPECT_EQ(kerdesek(szerkesztes(k)), e.vart);
        // Reading the questions must not leave a transaction open on the shared connection.
        EXPECT_FALSE(dialect().inTransaction(conn));
    }
    // Removes the membership made by the second case. With it the approved application would not
    // ask about the household, and the count at the end would be 1 instead of 0.
    runTestSql(conn, QStringLiteral("DELETE FROM SzeTag"));
    const KerelemSzerkesztes s = szerkesztes(adatok());
    // Ends the test here if the question is absent, as the next check reads through the result.
    ASSERT_TRUE(s.kerdes(K::Haztartas));
    EXPECT_EQ(s.kerdes(K::Haztartas)->szoveg,
              QStringLiteral("Nincs az ügyfél háztartásban, így nem állapítható meg kik az együttlakók!\r\r"
                             "Szeretné létrehozni az ügyfelet egyedülállóként egy új háztartásban?"));
    KerelemAdatok n = adatok();
    n.allapot = QStringLiteral("N");
    EXPECT_EQ(szerkesztes(n).kerdes(K::VanEllatas)->szoveg,
              QStringLiteral("Ez alapján a kérelem alapján már van ellátás rögzítve. Biztos, hogy átállítja az eljárás "
                             "állapotát, és így menti az adatokat?"));
    // Asking wrote nothing.
    EXPECT_EQ(tagok(), 0);
}

TEST_P(KerelemSzerkesztesTest, ProblemsOfTheDatesAndTheApplicant)
{
    // Inserts a legal person and takes the highest id as that of the new row.
    const int jogi = [&] {
        runTestSql(conn, QStringLiteral("INSERT INTO JogiSzemely (Nev, Aktiv) VALUES ('Segítő Egyesület', 1)"));
        return one(QStringLiteral("SELECT MAX(JogiSzemelyID) FROM JogiSzemely")).toInt();
    }();
    struct Eset {
        const char *nev;
        const char *allapot;
        QDateTime allapotDatum, eloterjesztes;
        QVariant kerelmezo, jogiSzemely;
        QList<P> vart;
    };
    // Nine days before the arrival of 1 March, so it is too early both as a state date and as a
    // proposal date.
    const QDateTime korai = at(2025, 2, 20);
    // An empty proposal date is no problem. Of the two applicant fields exactly one must be
    // filled: both and neither give the same problem kind, and only the text tells them apart, as
    // checked after the loop.
    const Eset esetek[] = {
        {"in order", "E", at(2025, 3, 10), at(2025, 3, 2), m_ugyfel, {}, {}},
        {"approved before the arrival", "E", korai, {}, m_ugyfel, {}, {P::AllapotDatum}},
        // In progress the arrival date is stored, whatever was typed.
        {"in progress, typed before the arrival", "F", korai, {}, m_ugyfel, {}, {}},
        {"proposed before the arrival", "E", at(2025, 3, 10), korai, m_ugyfel, {}, {P::Eloterjesztes}},
        {"two applicants", "E", at(2025, 3, 10), {}, m_ugyfel, jogi, {P::Kerelmezo}},
        {"no applicant", "E", at(2025, 3, 10), {}, {}, {}, {P::Kerelmezo}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        KerelemAdatok k = adatok();
        k.allapot = QString::fromLatin1(e.allapot);
        k.allapotDatum = e.allapotDatum;
        k.eloterjesztes = e.eloterjesztes;
        k.kerelmezo = e.kerelmezo;
        k.jogiSzemely = e.jogiSzemely;
        EXPECT_EQ(problemak(szerkesztes(k)), e.vart);
    }
    // Two mistakes at once, an early state date and two applicants, to check that both are
    // reported and in which order.
    KerelemAdatok k = adatok();
    k.allapotDatum = korai;
    k.jogiSzemely = jogi;
    const auto p = szerkesztes(k).problems();
    // Guards the indexing below: a shorter list would be read past its end.
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].mezo, QStringLiteral("AllapotDatum"));
    EXPECT_EQ(p[0].lap, QStringLiteral("tsKerelem"));
    // The text quotes the limit that was broken, here the arrival date 2025.03.01, and not the
    // typed 20 February.
    EXPECT_EQ(p[0].szoveg, QStringLiteral("A(z) \"Állapot dátuma\" mező tartalma érvénytelen!\r\rAz érték nem lehet "
                                          "kisebb, mint a(z) \"Beérk.időpontja\" mező értéke.\r(Érték: 2025.03.01.)"));
    EXPECT_EQ(p[1].mezo, QStringLiteral("KerelmezoID"));
    EXPECT_EQ(p[1].szoveg,
              QStringLiteral("A(z) \"Kérelmező, Kérelmező jogi személy\" mezők közül csak egyet lehet kitölteni!"));
    // With both applicants cleared the kind stays the same but the text changes from "only one" to
    // "one is required". The early state date is still a problem, so the lookup goes by kind and
    // not by position.
    k.kerelmezo = k.jogiSzemely = QVariant();
    EXPECT_EQ(szerkesztes(k).problema(P::Kerelmezo)->szoveg,
              QStringLiteral("A(z) \"Kérelmező, Kérelmező jogi személy\" mezők közül egyet kötelező kitölteni!"));
}

// The fields the window requires as it stands (by the state and the kind), as its fields
// show: the first one left empty in field order, an empty text as empty, with its caption.
TEST_P(KerelemSzerkesztesTest, TheFirstRequiredFieldLeftEmpty)
{
    const QVariant nincs;
    struct Eset {
        const char *nev;
        QVariant ugyiratszam, elutOka, egyfoJov;
        // Only the reason of refusal changes its required flag between cases; the file number and
        // the income are required in each, the note in none.
        bool elutOkaKell;
        QString mezo, cimke;
    };
    const QString ugyiratszam = QStringLiteral("Ugyiratszam"), ugyiratszamCimke = QStringLiteral("Ügyiratszám");
    // An empty mezo means that no problem is expected. In the fourth case all three values are
    // missing and just the file number is reported, since it stands first in the field list.
    const QList<Eset> esetek{
        {"all filled", QStringLiteral("K-1"), 4, 1000, true, {}, {}},
        {"an empty text", QString(), 4, 1000, true, ugyiratszam, ugyiratszamCimke},
        {"a null text", nincs, 4, 1000, true, ugyiratszam, ugyiratszamCimke},
        {"the first in field order", nincs, nincs, nincs, true, ugyiratszam, ugyiratszamCimke},
        {"a reason of refusal required by the state", QStringLiteral("K-1"), nincs, 1000, true,
         QStringLiteral("ElutOkaID"), QStringLiteral("Elutasítás oka")},
        {"... not required", QStringLiteral("K-1"), nincs, 1000, false, {}, {}},
        {"the income", QStringLiteral("K-1"), 4, nincs, true, QStringLiteral("EgyfoJov"),
         QStringLiteral("Egy főre eső jöv.")},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        KerelemAdatok k = adatok();
        // The order of this list decides which empty field is reported. Megjegyzes is empty in
        // every case but not required, so it must never be named.
        k.mezok = {{QStringLiteral("Ugyiratszam"), QStringLiteral("Ügyiratszám"), e.ugyiratszam, {}, true},
                   {QStringLiteral("ElutOkaID"), QStringLiteral("Elutasítás oka"), e.elutOka, {}, e.elutOkaKell},
                   {QStringLiteral("Megjegyzes"), QStringLiteral("Megjegyzés"), nincs, {}, false},
                   {QStringLiteral("EgyfoJov"), QStringLiteral("Egy főre eső jöv."), e.egyfoJov, {}, true}};
        const KerelemSzerkesztes s = szerkesztes(k);
        const auto p = s.problema(P::KotelezoMezo);
        // Stops the case when presence differs from the expectation, so the reads below have a
        // value.
        ASSERT_EQ(p.has_value(), !e.mezo.isEmpty());
        // The lookup by kind and the full list must agree on whether the problem exists.
        EXPECT_EQ(problemak(s).contains(P::KotelezoMezo), p.has_value());
        if (!p)
            continue;
        EXPECT_EQ(p->mezo, e.mezo);
        EXPECT_EQ(p->szoveg, QStringLiteral("A(z) \"%1\" mező kitöltése kötelező!").arg(e.cimke));
    }
}

TEST_P(KerelemSzerkesztesTest, ExcludingMembersStopTheApprovalOfAnExcludingKind)
{
    // A second member of the same household with a grant of the same kind, not tied to any
    // application, so the client's own application cannot be the cause of the exclusion.
    const int tars = ugyfel(QStringLiteral("Társ Tamás"));
    haztartas({m_ugyfel, tars});
    felvetel(tars, QVariant(), 2223);
    // The same household and grant raise nothing until HaztKizaras is set on the kind, which shows
    // that the kind's setting decides.
    EXPECT_FALSE(szerkesztes(adatok()).problema(P::KizaroTagok));
    runTestSql(conn, QStringLiteral("UPDATE EllForma SET HaztKizaras = 1 WHERE EllFormaID = 2223"));
    const auto p = szerkesztes(adatok()).problema(P::KizaroTagok);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->mezo, QStringLiteral("UgyfelID"));
    // Before the member's grant starts, or while still in progress, nobody excludes.
    KerelemAdatok k = adatok();
    // The arrival moves back together with the state date, so the dates stay in order and only
    // their relation to the member's grant changes.
    k.allapotDatum = at(2024, 12, 1);
    k.beadas = at(2024, 11, 1);
    EXPECT_FALSE(szerkesztes(k).problema(P::KizaroTagok));
    // Starts again from the approved data with the original dates, so the state alone explains the
    // result.
    k = adatok();
    k.allapot = QStringLiteral("F");
    EXPECT_FALSE(szerkesztes(k).problema(P::KizaroTagok));
}

TEST_P(KerelemSzerkesztesTest, TheStoredStateDateAndCurrency)
{
    // The same data are changed step by step, so values set earlier stay in force. A refusal
    // stores the decision date, 20 March, instead of the typed 10 March.
    KerelemAdatok k = adatok();
    k.allapot = QStringLiteral("N");
    k.elutKelte = at(2025, 3, 20);
    EXPECT_EQ(szerkesztes(k).mentendoAllapotDatum(), at(2025, 3, 20));
    // In this state the arrival date of 1 March is stored, although both the typed date and the
    // decision date are still filled.
    k.allapot = QStringLiteral("A");
    EXPECT_EQ(szerkesztes(k).mentendoAllapotDatum(), at(2025, 3, 1));
    // An amount without a currency takes the default one; a set currency stays.
    const QVariant alap = one(QStringLiteral("SELECT MIN(PenzNemID) FROM Penznem WHERE \"Default\" = 1"));
    // Without a default currency toInt() would give 0, and the comparisons below could pass
    // without proving anything.
    ASSERT_FALSE(alap.isNull());
    k.osszeg = QVariant::fromValue(Currency::fromInt(5000));
    EXPECT_EQ(szerkesztes(k).mentendoPenznem().toInt(), alap.toInt());
    // Zero counts as no currency, just like null.
    k.penznem = 0;
    EXPECT_EQ(szerkesztes(k).mentendoPenznem().toInt(), alap.toInt());
    // Simply a value other than the default; the check is that it is kept, not that such a
    // currency exists.
    k.penznem = alap.toInt() + 1;
    EXPECT_EQ(szerkesztes(k).mentendoPenznem().toInt(), alap.toInt() + 1);
    // Without an amount no default is added, so the currency stays null.
    k.osszeg = k.penznem = QVariant();
    EXPECT_TRUE(szerkesztes(k).mentendoPenznem().isNull());
}

TEST_P(KerelemSzerkesztesTest, TheSaveWritesWhatTheAnswersSayInOneTransaction)
{
    runTestSql(conn, QStringLiteral("UPDATE EllForma SET HaztartasKotelezo = 1 WHERE EllFormaID = 2223"));
    struct Eset {
        const char *nev;
        // The questions answered with Yes. One that is not listed counts as No: the second case
        // leaves the client outside a household but still ties the income row.
        QList<K> igen;
        bool hibasLepes;
        int tagok, jovedelem;
    };
    // The failing case says Yes too, yet expects 0 members and 0 tied rows, so both writes must be
    // undone. The successful Yes stands last because its household stays in the database and would
    // spoil the zero expected by the others.
    const Eset esetek[] = {
        {"a page fails: nothing stays", {K::Haztartas}, true, 0, 0},
        {"no household asked for", {}, false, 0, 1},
        {"Yes to the household", {K::Haztartas}, false, 1, 1},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // Clears the income row tied by the previous case, so that each starts with exactly one
        // pending row and the count afterwards is 0 or 1.
        runTestSql(conn, QStringLiteral("DELETE FROM SzeUgyfelJov"));
        fuggoJovedelem();
        KerelemAdatok k = adatok();
        k.modszer.jov = KerelemSzamitas::JovSzamolasEnum::EgyFoJov;
        // The same marker as in fuggoJovedelem(), which makes the pending row this session's own.
        k.ablakJel = 77;
        k.jovSorokIrva = true;
        QStringList lepesek;
        KerelemSzerkesztes::Lepesek l;
        // Stands in for the window's pages: it notes the id it is called with, and can fail in the
        // middle of the save. It captures locals by reference, which is enough because save() runs
        // within this loop step.
        l.lapok = [&](const QVariant &id) {
            lepesek << QStringLiteral("lapok %1").arg(id.toInt());
            // The exception must not leave save(); its text and code 7 are expected back in the
            // result.
            if (e.hibasLepes)
                throw DatasetError(QStringLiteral("A lap nem menthető."), 7);
        };
        const KerelemSzerkesztes::Eredmeny r = szerkesztes(k).save(e.igen, l);
        EXPECT_EQ(r.ok(), !e.hibasLepes);
        // The result names the application even when the save failed.
        EXPECT_EQ(r.kerelem.toInt(), m_kerelem);
        // The pages are saved exactly once, with the id of the stored application.
        EXPECT_EQ(lepesek, QStringList{QStringLiteral("lapok %1").arg(m_kerelem)});
        if (e.hibasLepes) {
            EXPECT_EQ(r.uzenet, QStringLiteral("A lap nem menthető."));
            EXPECT_EQ(r.kod, 7);
        }
        EXPECT_EQ(tagok(), e.tagok);
        EXPECT_EQ(kotottJovedelem(), e.jovedelem);
        // Holds after a commit and after a failure: a transaction left open would swallow the
        // writes of the next case.
        EXPECT_FALSE(dialect().inTransaction(conn));
    }
}

TEST_P(KerelemSzerkesztesTest, TheRegisterRowAndTheCallersTransaction)
{
    KerelemAdatok k = adatok();
    // A refusal is a state in which the register row is written; the approval at the end of the
    // test is the contrast.
    k.allapot = QStringLiteral("N");
    k.ptell.ElutasitasAzon = QStringLiteral("EL-1");
    // Inside a transaction of the caller the session commits nothing: the caller's rollback
    // takes its rows too.
    QSqlDatabase c = conn;
    // The copy c refers to the same connection as conn, so the transaction begun here is the one
    // the session finds open.
    ASSERT_TRUE(dialect().beginTransaction(c, false));
    EXPECT_TRUE(szerkesztes(k).save({}).ok());
    // The transaction is still open after a successful save, so the session joined it and left its
    // end to the caller.
    EXPECT_TRUE(dialect().inTransaction(conn));
    c.rollback();
    // An empty value after the rollback shows that the register row was written inside the
    // caller's transaction.
    EXPECT_EQ(KerelemPTell::Service(conn).Betoltes(m_kerelem).ElutasitasAzon, QString());
    // The same save without an outer transaction commits by itself, so EL-1 can be read back.
    EXPECT_TRUE(szerkesztes(k).save({}).ok());
    EXPECT_EQ(KerelemPTell::Service(conn).Betoltes(m_kerelem).ElutasitasAzon, QStringLiteral("EL-1"));
    // An approved application leaves its register row alone.
    k.allapot = QStringLiteral("E");
    // A different value, so that an unwanted write would show: EL-1 must remain.
    k.ptell.ElutasitasAzon = QStringLiteral("EL-2");
    EXPECT_TRUE(szerkesztes(k).save({}).ok());
    EXPECT_EQ(KerelemPTell::Service(conn).Betoltes(m_kerelem).ElutasitasAzon, QStringLiteral("EL-1"));
}

TEST_P(KerelemSzerkesztesTest, ANewApplicationTakesTheLastValuesTheListsStillOffer)
{
    // The group comes before the user, whose insert takes its CsoportID from this table; with no
    // group that insert would add no row.
    runTestSql(conn, QStringLiteral("INSERT INTO AdmCsoport (CsoportNev) VALUES ('Ügyintézők')"));
    runTestSql(conn,
               QStringLiteral("INSERT INTO AdmUser (FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg) "
                              "SELECT 'kiss', 'x', 'Kiss Anna', MAX(CsoportID), '2099-01-01' FROM AdmCsoport"));
    const int user = one(QStringLiteral("SELECT MAX(UserID) FROM AdmUser")).toInt();
    // The user's kinds: 2223 (welfare) and 4002 (child protection); 5001 is not the user's.
    for (int forma : {2223, 4002})
        runTestSql(conn, QStringLiteral("INSERT INTO EllFormaUserKapcs (UserID, EllformaID) VALUES (?, ?)"),
                   {user, forma});
    // Three titles for three outcomes: an active and an inactive one of kind 2223, and an active
    // one of kind 5001 that does not fit 2223.
    const int aktiv = addJogcim(2223, QStringLiteral("Rendszeres"));
    const int inaktiv = addJogcim(2223, QStringLiteral("Régi"));
    runTestSql(conn, QStringLiteral("UPDATE EllJogcim SET Aktiv = 0 WHERE JogcimID = ?"), {inaktiv});
    const int masik = addJogcim(5001, QStringLiteral("Lakhatás"));
    const int ugyintezo = dolgozo();
    // A second staff type, so that there is a staff member who exists but is not offered as a case
    // worker.
    runTestSql(conn, QStringLiteral("INSERT INTO DolgozoTipus (ID, Megnevezes, ModulID) VALUES (2, 'Gondozó', 14)"));
    runTestSql(conn, QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Gondos Géza', 2)"));
    const int gondozo = one(QStringLiteral("SELECT MAX(DolgozoID) FROM Dolgozo")).toInt();
    // Each case expects this currency, whatever kind or case worker it ends up with.
    const QVariant huf = one(QStringLiteral("SELECT PenzNemID FROM Penznem WHERE RovidNev = 'HUF'"));
    ASSERT_FALSE(huf.isNull());

    struct Eset {
        const char *nev;
        // The remembered values, with 0 for none. They are ids that may have become invalid since,
        // so each has to be checked against what the lists offer now.
        int program, ellForma, jogcim, utolsoUgyintezo, loginDolgozo;
        QVariant vartForma, vartJogcim, vartUgyintezo;
    };
    // A title is taken only along with its kind: the active one is dropped when no kind was saved.
    // The login's staff member goes before the last case worker and is not replaced by it: with
    // gondozo as login and ugyintezo as last, the field stays empty.
    const Eset esetek[] = {
        {"the last kind and its active title", 14, 2223, aktiv, 0, 0, 2223, aktiv, {}},
        {"an inactive title is left out", 14, 2223, inaktiv, 0, 0, 2223, {}, {}},
        {"another kind's title is left out", 14, 2223, masik, 0, 0, 2223, {}, {}},
        {"a kind not the user's", 14, 5001, masik, 0, 0, {}, {}, {}},
        {"a kind of the other program", 14, 4002, 0, 0, 0, {}, {}, {}},
        {"the kind of the child-protection program", 13, 4002, 0, 0, 0, 4002, {}, {}},
        {"no kind saved yet", 14, 0, aktiv, 0, 0, {}, {}, {}},
        {"the last case worker", 14, 0, 0, ugyintezo, 0, {}, {}, ugyintezo},
        {"the login's staff member before the last", 14, 0, 0, gondozo, ugyintezo, {}, {}, ugyintezo},
        {"the login's staff member who is no case worker", 14, 0, 0, ugyintezo, gondozo, {}, {}, {}},
        {"a last one who is no case worker", 14, 0, 0, gondozo, -1, {}, {}, {}},
    };
    // One session without application data serves all the cases, as the values come from the
    // arguments and the database.
    const KerelemSzerkesztes s(conn);
    // Brings ids to int for the comparison but keeps null, so that an empty value is not mistaken
    // for 0.
    const auto szam = [](const QVariant &v) { return v.isNull() ? QVariant() : QVariant(v.toInt()); };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // The arguments go by position: program, user, last kind, last title, last case worker,
        // the login's staff member.
        const KerelemSzerkesztes::UjErtekek uj = s.ujKerelemErtekei(
            {e.program, user, e.ellForma, e.jogcim, e.utolsoUgyintezo, e.loginDolgozo});
        // Today's date with the time at midnight, so the value carries no time of day.
        EXPECT_EQ(uj.ma, QDateTime(QDate::currentDate(), QTime(0, 0)));
        EXPECT_EQ(uj.allapot, QStringLiteral("F"));
        EXPECT_EQ(szam(uj.ellForma), e.vartForma);
        EXPECT_EQ(szam(uj.jogcim), e.vartJogcim);
        EXPECT_EQ(szam(uj.ugyintezo), e.vartUgyintezo);
        EXPECT_EQ(szam(uj.penznem), szam(huf));
    }
    // Another user has none of these kinds.
    EXPECT_TRUE(s.ujKerelemErtekei({14, user + 1, 2223, aktiv, 0, 0}).ellForma.isNull());
}

KALVORA_DB_TEST_SUITE(KerelemSzerkesztesTest);
