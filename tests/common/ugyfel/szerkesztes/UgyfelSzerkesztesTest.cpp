// The client's edit session on both engines, without widgets: the client read from its row,
// the representative and the inactivity date the row keeps, the checks and questions read
// without writing, and the save writing the qualifications, the death rule and leaving the
// household in one transaction that a failing step undoes.

#include "UgyfelSzerkesztesDb.h"

#include "common/model/clients/UgyfelService.h"
#include "common/model/clients/UgyfelSzerkesztes.h"
#include "platform/data/Dataset.h"

#include <functional>

using K = UgyfelSzerkesztes::KerdesFajta;
using P = UgyfelSzerkesztes::ProblemaFajta;

// Builds edit sessions from plain values and reduces their problems and questions to lists of
// kinds, so a test can compare a whole result, order included.
class UgyfelSzerkesztesTest : public UgyfelSzerkesztesDbTest {
protected:
    // A new session for each call, so one case leaves no session state to the next.
    UgyfelSzerkesztes szerkesztes(const UgyfelAdatok &u)
    {
        UgyfelSzerkesztes s(conn());
        s.setUgyfel(u);
        return s;
    }
    // A stored active client with one primary address, as the window hands it over.
    UgyfelAdatok adatok(int ugyfel)
    {
        // Only the name is read from the database. The type and the address counts are fixed: a
        // client stored as \"L\" still comes back as \"J\", and one address is claimed though
        // SzeUgyfelCim may hold none. A case that depends on these must set them itself.
        UgyfelAdatok u;
        u.ugyfel = ugyfel;
        u.tipus = QStringLiteral("J");
        u.ugyfelNev = value(QStringLiteral("SELECT UgyfelNev FROM SzeUgyfel WHERE UgyfelID = ?"), {ugyfel}).toString();
        u.programType = 14;
        u.cimSzam = u.elsodlegesSzam = 1;
        return u;
    }
    // Keeps the order in which the session reports the problems, which the comparisons below rely
    // on.
    static QList<P> problemak(const UgyfelSzerkesztes &s)
    {
        QList<P> out;
        for (const auto &p : s.problems())
            out << p.fajta;
        return out;
    }
    static QList<K> kerdesek(const UgyfelSzerkesztes &s)
    {
        QList<K> out;
        for (const auto &k : s.questions())
            out << k.fajta;
        return out;
    }
};

// Nothing is saved here: the test asks the session which representative it would store, and a null
// value means none.
TEST_P(UgyfelSzerkesztesTest, TheRepresentativeTheRowKeeps)
{
    const int kepviselo = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"));
    const int gyerek = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Bence"), {}, {}, true, QStringLiteral("L"));
    struct Eset {
        const char *nev;
        bool beszuras, aktiv;
        const char *tipus;
        int kepviselo;
        bool marad;
    };
    // The third and fifth cases differ only in beszuras: with type J and the same representative,
    // the stored client loses it and the new one keeps it. The fourth names the client's own id as
    // representative. The second shows that type L is not enough, as the client must also be
    // active.
    const Eset esetek[] = {
        {"a represented child", false, true, "L", kepviselo, true},
        {"an inactive child", false, false, "L", kepviselo, false},
        {"a stored client of another status", false, true, "J", kepviselo, false},
        {"a child naming itself", false, true, "L", gyerek, false},
        {"a new client of another status", true, true, "J", kepviselo, true},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // Values are built afresh for each case, so a field set by one case cannot reach the next.
        UgyfelAdatok u = adatok(gyerek);
        u.beszuras = e.beszuras;
        u.aktiv = e.aktiv;
        u.tipus = QString::fromLatin1(e.tipus);
        u.kepviselo = e.kepviselo;
        EXPECT_EQ(szerkesztes(u).mentendoKepviselo(), e.marad ? QVariant(e.kepviselo) : QVariant());
    }
}

// The session's value read from the client's row as the list holds it: a stored client, a new
// one, and a list that lacks most of the fields (the registry's).
TEST_P(UgyfelSzerkesztesTest, TheClientReadFromItsRow)
{
    const int id = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"), QDate(1960, 2, 3),
                             QStringLiteral("Nagy Mária"), false, QStringLiteral("L"));
    // The insert helper has no parameters for these two columns, so they are set afterwards.
    exec(QStringLiteral("UPDATE SzeUgyfel SET MegszunesJogcim = 'H', InaktivDatum = ? WHERE UgyfelID = ?"),
         {QDate(2024, 5, 6), id});
    Dataset sor;
    sor.setConnectionName(QString::fromLatin1(Kapcsolat));
    sor.setSql(QStringLiteral("SELECT UgyfelID, UgyfelNev, aktiv, TipusID, KepviseloID, anyjaneve, szulido,"
                              " MegszunesJogcim, InaktivDatum FROM SzeUgyfel WHERE UgyfelID = :ID"));
    sor.setParam(QStringLiteral("ID"), id);
    sor.setUpdateTable(QStringLiteral("SzeUgyfel"), {QStringLiteral("UgyfelID")});
    sor.open();
    // The values come from the dataset's current row, while the program type is simply the second
    // argument.
    UgyfelAdatok u = UgyfelAdatok::Sorbol(sor, 13);
    EXPECT_EQ(u.ugyfel.toInt(), id);
    EXPECT_FALSE(u.beszuras);
    EXPECT_FALSE(u.aktiv);
    EXPECT_EQ(u.tipus, QStringLiteral("L"));
    EXPECT_TRUE(u.kepviselo.isNull());
    EXPECT_EQ(u.ugyfelNev, QStringLiteral("Kiss Béla"));
    EXPECT_EQ(u.anyjaNeve, QStringLiteral("Nagy Mária"));
    EXPECT_EQ(u.szulido, QDate(1960, 2, 3));
    EXPECT_EQ(u.megszunesJogcim, QStringLiteral("H"));
    EXPECT_EQ(u.inaktivDatum, QDate(2024, 5, 6));
    EXPECT_EQ(u.programType, 13);
    // One entry for each of the nine selected columns.
    EXPECT_EQ(u.mezok.size(), 9);
    // The row is inactive and has 'H' as its MegszunesJogcim, which the session reports as a
    // death.
    EXPECT_TRUE(szerkesztes(u).halalEset());

    // The appended row has no id yet, and reading it must give an insert with empty dates instead
    // of the values of the client read before. The cancel below drops the row, so nothing is
    // stored.
    sor.append();
    u = UgyfelAdatok::Sorbol(sor, 14);
    EXPECT_TRUE(u.beszuras);
    EXPECT_TRUE(u.ugyfel.isNull());
    EXPECT_FALSE(u.szulido.isValid());
    EXPECT_FALSE(u.inaktivDatum.isValid());
    sor.cancel();

    Dataset szuk;
    szuk.setConnectionName(QString::fromLatin1(Kapcsolat));
    // Only the id and the name are selected, so the other values must fall back to defaults. The
    // stored client is inactive and of type L, yet it reads as active with an empty type, which
    // shows that nothing is fetched behind the list's back.
    szuk.setSql(QStringLiteral("SELECT UgyfelID, UgyfelNev FROM SzeUgyfel WHERE UgyfelID = :ID"));
    szuk.setParam(QStringLiteral("ID"), id);
    szuk.open();
    u = UgyfelAdatok::Sorbol(szuk, 15);
    EXPECT_TRUE(u.aktiv) << "a list without the activity reads as active";
    EXPECT_TRUE(u.tipus.isEmpty());
    EXPECT_FALSE(u.inaktivDatum.isValid());
    EXPECT_EQ(u.ugyfelNev, QStringLiteral("Kiss Béla"));
}

// An active client keeps no inactivity date; an inactive one keeps the date it has.
TEST_P(UgyfelSzerkesztesTest, TheInactivityDateTheRowKeeps)
{
    // The client is stored as active in all four cases; only the activity and date handed to the
    // session vary. An active client with 2024-05-06 gives null, so saving it would clear the
    // date. An inactive client without a date also gives null, not a variant holding an invalid
    // date.
    const int id = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"));
    const QDate datum(2024, 5, 6);
    struct Eset {
        const char *nev;
        bool aktiv;
        QDate datum;
        QVariant marad;
    } const esetek[] = {
        {"active with a date", true, datum, QVariant()},
        {"active without one", true, QDate(), QVariant()},
        {"inactive with a date", false, datum, QVariant(datum)},
        {"inactive without one", false, QDate(), QVariant()},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        UgyfelAdatok u = adatok(id);
        u.aktiv = e.aktiv;
        u.inaktivDatum = e.datum;
        EXPECT_EQ(szerkesztes(u).mentendoInaktivDatum(), e.marad);
    }
}

TEST_P(UgyfelSzerkesztesTest, ChecksAndQuestionsAreReadWithoutWriting)
{
    // Gives kepviselo a representative of its own, which is what makes it unacceptable as one for
    // the child.
    const int nagyszulo = addUgyfel(QStringLiteral("Nagy"), QStringLiteral("Géza"));
    const int kepviselo =
        addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"), {}, {}, true, QStringLiteral("K"), nagyszulo);
    const int inaktiv = addUgyfel(QStringLiteral("Inaktív"), QStringLiteral("Ida"), {}, {}, false);
    const int anna = addUgyfel(QStringLiteral("Kovács"), QStringLiteral("Anna"), QDate(1980, 1, 2),
                               QStringLiteral("Nagy Éva"));
    const int gyerek = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Bence"), {}, {}, true, QStringLiteral("L"));
    // valtozas changes the values from adatok(gyerek) before the session is built; the two lists
    // are the complete expected result, so an extra problem or question fails the case too.
    struct Eset {
        const char *nev;
        std::function<void(UgyfelAdatok &)> valtozas;
        QList<P> problemak;
        QList<K> kerdesek;
    };
    // Problems and questions are kept apart: a representative who has one is a problem, while an
    // inactive one only raises a question.
    const QList<Eset> esetek{
        {"in order", [](UgyfelAdatok &) {}, {}, {}},
        {"a representative with one of its own", [&](UgyfelAdatok &u) { u.tipus = QStringLiteral("L"); u.kepviselo = kepviselo; },
         {P::KepviseloKepviselo}, {}},
        {"an inactive representative", [&](UgyfelAdatok &u) { u.tipus = QStringLiteral("L"); u.kepviselo = inaktiv; },
         {}, {K::InaktivKepviselo}},
        {"the same person stored", [&](UgyfelAdatok &u) {
             // Name, birth date and mother's name all match the stored Anna, and a new client has
             // no id to tell them apart, so this is a problem.
             u.beszuras = true;
             u.ugyfel = QVariant();
             u.ugyfelNev = QStringLiteral("Kovács Anna");
             u.szulido = QDate(1980, 1, 2);
             u.anyjaNeve = QStringLiteral("Nagy Éva");
         },
         {P::AzonosAdatok}, {}},
        {"a new client of a stored name", [&](UgyfelAdatok &u) {
             // Only the name matches; the birth date and the mother's name differ, so the session
             // asks instead of refusing.
             u.beszuras = true;
             u.ugyfel = QVariant();
             u.ugyfelNev = QStringLiteral("Kovács Anna");
             u.szulido = QDate(1990, 5, 5);
             u.anyjaNeve = QStringLiteral("Tóth Ilona");
         },
         {}, {K::AzonosNev}},
        {"the stored client itself", [&](UgyfelAdatok &u) {
             // The same three values as the stored Anna, but with her own id: a client must not be
             // reported as a duplicate of itself.
             u.ugyfel = anna;
             u.ugyfelNev = QStringLiteral("Kovács Anna");
             u.szulido = QDate(1980, 1, 2);
             u.anyjaNeve = QStringLiteral("Nagy Éva");
         },
         {}, {}},
        {"no address", [](UgyfelAdatok &u) { u.cimSzam = u.elsodlegesSzam = 0; }, {P::NincsCim}, {}},
        {"one address not primary", [](UgyfelAdatok &u) { u.elsodlegesSzam = 0; }, {}, {}},
        {"two addresses, none primary", [](UgyfelAdatok &u) { u.cimSzam = 2; u.elsodlegesSzam = 0; },
         {P::NincsElsodlegesCim}, {}},
    };
    // Compared again after the loop, to show that reading the checks, even for the new clients,
    // adds no row.
    const int elotte = count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfel"));
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        UgyfelAdatok u = adatok(gyerek);
        e.valtozas(u);
        const UgyfelSzerkesztes s = szerkesztes(u);
        EXPECT_EQ(problemak(s), e.problemak);
        EXPECT_EQ(kerdesek(s), e.kerdesek);
        // True for exactly one address, whether or not it is flagged. That is why one address with
        // no primary raises no problem, while two with none do: a single address can be made
        // primary without asking.
        EXPECT_EQ(s.egyetlenCimElsodleges(), u.cimSzam == 1);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfel")), elotte);

    // The texts, how they show and where they lead.
    UgyfelAdatok u = adatok(gyerek);
    // Two faults at once show the order: the representative's problem comes first, then the
    // address. With cimSzam 0 only the missing address is reported, not a missing primary one as
    // well.
    u.tipus = QStringLiteral("L");
    u.kepviselo = kepviselo;
    u.cimSzam = 0;
    const auto p = szerkesztes(u).problems();
    // An assertion, because the lines below index both entries.
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].szoveg, QStringLiteral("Képviselőnek nem adhat meg olyan személyt akinek már van képviselője!"));
    EXPECT_EQ(p[0].megjelenes, UgyfelSzerkesztes::Megjelenes::Figyelmeztetes);
    EXPECT_EQ(p[0].lap, QStringLiteral("tsKepviselo"));
    EXPECT_EQ(p[1].szoveg, QStringLiteral("Az ügyfélnek nincs címe. Legalább egy címet kötlező megadni!"));
    EXPECT_EQ(p[1].lap, QStringLiteral("tsCim"));
    u = adatok(gyerek);
    // Three addresses and no primary one: this problem shows as an error, unlike the
    // representative's, which is a warning.
    u.cimSzam = 3;
    u.elsodlegesSzam = 0;
    EXPECT_EQ(szerkesztes(u).problema(P::NincsElsodlegesCim)->megjelenes, UgyfelSzerkesztes::Megjelenes::Hiba);
    u = adatok(gyerek);
    // adatok gives type J, so the type is set to L here as in the table's case for an inactive
    // representative.
    u.tipus = QStringLiteral("L");
    u.kepviselo = inaktiv;
    EXPECT_EQ(szerkesztes(u).kerdes(K::InaktivKepviselo)->szoveg,
              QStringLiteral("A kiválasztott képviselő nem aktív. Folytatja a mentést?"));
}

// The required fields as the window leaves them (the TAJ number by its rule): the first left
// empty in field order is a warning with its caption, after the representative's check.
TEST_P(UgyfelSzerkesztesTest, TheFirstRequiredFieldLeftEmpty)
{
    const int gyerek = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Bence"));
    const QVariant nincs;
    UgyfelAdatok u = adatok(gyerek);
    // The last value of each entry says whether the field is required. uto_nev and szulido are
    // both required and empty, and uto_nev is reported because it stands first; tajszam is empty
    // too but not required.
    u.mezok = {{QStringLiteral("vez_nev"), QStringLiteral("Vezetéknév"), QStringLiteral("Kiss"), {}, true},
               {QStringLiteral("uto_nev"), QStringLiteral("Utónév"), QString(), {}, true},
               {QStringLiteral("szulido"), QStringLiteral("Születési idő"), nincs, {}, true},
               {QStringLiteral("tajszam"), QStringLiteral("TAJ szám"), nincs, {}, false}};
    auto p = szerkesztes(u).problema(P::KotelezoMezo);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->mezo, QStringLiteral("uto_nev"));
    EXPECT_EQ(p->szoveg, QStringLiteral("A(z) \"Utónév\" mező kitöltése kötelező!"));
    EXPECT_EQ(p->megjelenes, UgyfelSzerkesztes::Megjelenes::Figyelmeztetes);
    // With entries 1 and 2 filled, the only empty field left is the optional tajszam, so no
    // problem remains.
    u.mezok[1].value = QStringLiteral("Bence");
    u.mezok[2].value = QDate(2010, 1, 1);
    EXPECT_FALSE(szerkesztes(u).problema(P::KotelezoMezo));
    // The value stays empty and only the flag changes, so the result follows the flag handed over
    // and not the field's name.
    u.mezok[3].required = true;
    p = szerkesztes(u).problema(P::KotelezoMezo);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->mezo, QStringLiteral("tajszam"));
    EXPECT_EQ(problemak(szerkesztes(u)), QList<P>{P::KotelezoMezo});
}

// Runs the same save twice, first with a failing page step and then with a working one, and
// compares the stored qualifications and household membership after each.
TEST_P(UgyfelSzerkesztesTest, TheSaveWritesInOneTransaction)
{
    QSqlDatabase c = conn();
    const Dialect &d = Dialect::of(c);
    // Stored as inactive and then made a member of a household, the state in which a successful
    // save must end the membership.
    const int ugyfel = addUgyfel(QStringLiteral("Távozó"), QStringLiteral("Tamás"), {}, {}, false);
    const int haztartas =
        insert(QStringLiteral("SzeHaztartas"), {QStringLiteral("Aktiv")}, {1}, QStringLiteral("HaztartasID"));
    exec(QStringLiteral("INSERT INTO SzeTag (HaztartasID, TagID, Datum) VALUES (?, ?, ?)"),
         {haztartas, ugyfel, d.dateToSql(QDate(2024, 1, 1))});
    const int szak =
        insert(QStringLiteral("SzeSzakkepzettseg"), {QStringLiteral("Megnevezes")}, {QStringLiteral("Ács")},
               QStringLiteral("ID"));
    // Holds the qualification in memory until a save writes it. The values below keep only a
    // pointer to it, so it has to outlive both saves.
    UgyfelService::SzakkepzettsegTabla tabla(c);
    tabla.add(szak);
    // Queries again at each call, so the counts show what is stored after the save that has just
    // run.
    const auto szakok = [&] {
        return count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelSzakkepzettseg WHERE UgyfelID = ?"), {ugyfel});
    };
    const auto tag = [&] { return count(QStringLiteral("SELECT COUNT(*) FROM SzeTag WHERE TagID = ?"), {ugyfel}); };
    UgyfelAdatok u = adatok(ugyfel);
    u.aktiv = false;
    u.szakkepzettseg = &tabla;
    // The failing run has to come first: it must leave the membership in place for the second run
    // to remove. After a successful save the membership would already be gone, and the expected
    // count of 1 could not show an undo.
    for (const bool hibas : {true, false}) {
        SCOPED_TRACE(hibas ? "a page fails" : "saved");
        QList<int> lapok;
        UgyfelSzerkesztes::Lepesek l;
        // The session passes the client's id to this step. Recording it before the throw proves
        // that the step was reached once in the failing run too.
        l.lapok = [&](int id) {
            lapok << id;
            if (hibas)
                throw DatasetError(QStringLiteral("A lap nem menthető."), 7);
        };
        const UgyfelSzerkesztes::Eredmeny e = szerkesztes(u).save({}, l);
        EXPECT_EQ(e.ok(), !hibas);
        // The id is returned after a failure as well as after a success.
        EXPECT_EQ(e.ugyfel.toInt(), ugyfel);
        EXPECT_EQ(lapok, QList<int>{ugyfel});
        if (hibas) {
            // The text and code of the exception thrown by the step must reach the result
            // unchanged.
            EXPECT_EQ(e.uzenet, QStringLiteral("A lap nem menthető."));
            EXPECT_EQ(e.kod, 7);
        }
        // After the failure there are 0 qualifications and 1 membership, as before the save; after
        // the success 1 and 0. Both counts are needed, since either write alone could be left
        // behind.
        EXPECT_EQ(szakok(), hibas ? 0 : 1);
        EXPECT_EQ(tag(), hibas ? 1 : 0);
        // Checked on both paths, because a transaction left open by the failed save would take in
        // the next one.
        EXPECT_FALSE(d.inTransaction(c));
    }
}

// The TEST_P bodies above run only when their suite is instantiated, so the fixture has to be
// named here.
KALVORA_DB_TEST_SUITE(UgyfelSzerkesztesTest);
