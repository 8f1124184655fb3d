// The client merge: the score's parts and the graded question; on both engines the name
// similarity and blank removal inside SQL, and SzeUgyfelOsszevonas moving everything of the
// assigned client to the base client in one call; and the window: the same client twice, the
// duplicate list, and a merge only on an explicit Yes.

#include "HaztartasTestSupport.h"

#include "common/ui/households/UgyfelEgyesit.h"
#include "common/model/households/UgyfelEgyesitService.h"
#include "database/Routines.h"
#include "database/Schema.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestLookup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace admintest;
using namespace haztartastest;
namespace ueg = UgyfelEgyesitService;

// The scoring rules are plain functions, so these tests need neither a database nor a window.
// Birth dates give 10 when equal, 6 when exactly one of year, month and day differs, and 0 when
// two differ. An empty TAJ number counts differently from an empty date, as the cases below show.
TEST(UgyfelEgyesitRules, BirthDateAndTajParts)
{
    const QDate d(1980, 5, 17);
    EXPECT_EQ(ueg::SzulIdoPont(d, d), 10);
    EXPECT_EQ(ueg::SzulIdoPont(d, QDate(1980, 5, 18)), 6) << "only the day differs";
    EXPECT_EQ(ueg::SzulIdoPont(d, QDate(1981, 5, 17)), 6) << "only the year differs";
    EXPECT_EQ(ueg::SzulIdoPont(d, QDate(1980, 6, 18)), 0) << "two parts differ";
    // One missing date gives 0, but two missing dates count as equal and give 10.
    EXPECT_EQ(ueg::SzulIdoPont(d, QDate()), 0);
    EXPECT_EQ(ueg::SzulIdoPont(QDate(), QDate()), 10);

    // An empty number on either side gives the full 10, so missing data is not held against the
    // pair. The same digits in another order give 8, and so does a shorter number that agrees over
    // its whole length. Of nine digits, seven agreeing in place give 5, while five or one give 0.
    struct Case {
        const char *a, *b;
        int pont;
    } cases[] = {
        {"", "123456789", 10},         {"123456789", "", 10},         {"123456789", "123456789", 10},
        {"123456789", "987654321", 8}, {"123456789", "12345678", 8}, // over the shorter length
        {"123456789", "123456700", 5}, {"123456789", "123450000", 0}, {"123456789", "111111111", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ueg::TajPont(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.pont) << c.a << " " << c.b;
}

TEST(UgyfelEgyesitRules, ScoreAndGradedQuestion)
{
    ueg::UgyfelAdat a{1, QStringLiteral("Kiss Anna"), QDate(1980, 5, 17), QStringLiteral("Nagy Éva"),
                      QStringLiteral("123456789")};
    // The second client is a copy under another key, so each later change to b lowers exactly one
    // part of the score.
    ueg::UgyfelAdat b = a;
    b.id = 2;
    QList<int> flags;
    // Stands in for the similarity that the database works out. It notes which comparison was
    // asked for, 1 for the client's name and 0 for the mother's, and finds no likeness.
    auto hasonlit = [&](int flag) {
        flags << flag;
        return 0;
    };
    // Four equal parts of 10 each: name, mother's name, birth date and TAJ number.
    EXPECT_EQ(ueg::Pontszam(a, b, hasonlit), 40);
    EXPECT_TRUE(flags.isEmpty()) << "equal names need no similarity";
    b.anyjaNeve = QStringLiteral("Tóth Piroska");
    // Only the mother's name is compared by similarity, and it adds 0: 10 + 0 + 10 + 10 = 30.
    EXPECT_EQ(ueg::Pontszam(a, b, hasonlit), 30);
    EXPECT_EQ(flags, QList<int>{0});
    b.nev = QStringLiteral("Kis Anna");
    // Now both names differ, the client's giving 5 and the mother's 0: 5 + 0 + 10 + 10 = 25.
    EXPECT_EQ(ueg::Pontszam(a, b, [](int flag) { return flag == 1 ? 5 : 0; }), 25);

    const QString elo = QStringLiteral(
        "Az ügyfelek egyesítése nem visszavonható!\rCsak abban az esetben végezze ha biztos benne!\r\r");
    const QString kerdes = QStringLiteral("Biztosan egyesíteni akarja a két ügyfelet?");
    // The cases sit on both sides of each limit: from 31 up the question has no extra line, 26 to
    // 30 gives the first warning, 19 to 25 the second, and 18 or less the strongest. The line
    // stands between the fixed warning and the question.
    struct Case {
        int pont;
        QString sor;
    } cases[] = {
        {40, QString()},
        {31, QString()},
        {30, QStringLiteral("A két ügyfél adatai nem hasonlítanak!\r")},
        {26, QStringLiteral("A két ügyfél adatai nem hasonlítanak!\r")},
        {25, QStringLiteral("A két ügyfél adatai eltérnek egymástól!\r")},
        {19, QStringLiteral("A két ügyfél adatai eltérnek egymástól!\r")},
        {18, QStringLiteral("A két ügyfél adatai erősen eltérnek egymástól!\r")},
        {0, QStringLiteral("A két ügyfél adatai erősen eltérnek egymástól!\r")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ueg::Kerdes(c.pont), elo + c.sor + kerdes) << c.pont;
}

// The merge can be called in two ways here. osszevon() calls the service and passes the program
// type of programIdentity(), while osszevonNevvel() goes through the routine registry with the two
// client keys alone. A test whose result depends on the recount must therefore set the program
// type in the place its call reads.
class UgyfelEgyesitTest : public HaztartasTest {
protected:
    void setTaj(int ugyfel, const QString &taj)
    {
        exec(QStringLiteral("UPDATE SzeUgyfel SET tajszam = ? WHERE UgyfelID = ?"), {taj, ugyfel});
    }
    bool letezik(int ugyfel)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfel WHERE UgyfelID = ?"), {ugyfel}) == 1;
    }
    RoutineResult osszevon(int alap, int masik)
    {
        // Read at the time of the call, so a test may set the program type at any point before it.
        return ueg::Osszevonas(conn(), programIdentity().ProgramType, alap, masik);
    }
    // As a script's exec line runs it: by name, the program type the connection's.
    RoutineResult osszevonNevvel(int alap, int masik)
    {
        return RoutineRegistry::instance().call(
            conn(), QStringLiteral("SzeUgyfelOsszevonas"),
            {{QStringLiteral("@UgyfelID"), alap}, {QStringLiteral("@HozzarendeltUgyfelID"), masik}});
    }
};

using UgyfelEgyesitOnBothEnginesTest = UgyfelEgyesitTest;

TEST_P(UgyfelEgyesitOnBothEnginesTest, NameSimilarityAndBlankRemovalAgreeOnBothEngines)
{
    // A null that still has the string type, to be bound as a parameter. It is a case apart from
    // the empty string in the last row.
    const QVariant nincs(QMetaType::fromType<QString>());
    // Letter case, extra blanks and the order of the words don't count, accented letters included.
    // Two of three words matching gives 6. A word is used up by its match, so "Kiss Kiss" against
    // "Kiss Anna" has one of two and gives 5. Two empty names give 0, not 10.
    struct Case {
        QVariant a, b;
        int pont;
    } cases[] = {
        {QStringLiteral("Kiss Anna"), QStringLiteral("Kiss Anna"), 10},
        {QStringLiteral("Kiss Anna"), QStringLiteral(" kiss   ANNA "), 10},
        {QStringLiteral("Anna Kiss"), QStringLiteral("Kiss Anna"), 10},
        {QStringLiteral("ÁRPÁD Őrs"), QStringLiteral("árpád őrs"), 10},
        {QStringLiteral("Kiss Anna Mária"), QStringLiteral("Kiss Anna"), 6},
        {QStringLiteral("Kiss Kiss"), QStringLiteral("Kiss Anna"), 5},
        {QStringLiteral("Kiss Anna"), QStringLiteral("Nagy Éva"), 0},
        {QStringLiteral("Kiss Anna"), nincs, 0},
        {QStringLiteral(""), QStringLiteral(""), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(value(QStringLiteral("SELECT kv_nevhasonlit(?, ?)"), {c.a, c.b}).toInt(), c.pont)
            << c.a.toString().toStdString() << " / " << c.b.toString().toStdString();
    // Tabs and line ends are removed as well as spaces, both inside the text and at its ends.
    EXPECT_EQ(value(QStringLiteral("SELECT delWhiteCh(?)"), {QStringLiteral(" Kiss \tAnna\r\n")}).toString(),
              QStringLiteral("KissAnna"));
    EXPECT_TRUE(value(QStringLiteral("SELECT delWhiteCh(?)"), {nincs}).isNull());

    const int a = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"), QDate(1980, 5, 17),
                            QStringLiteral("Nagy Éva"));
    const int b = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna Mária"), QDate(1980, 5, 17));
    // The last argument chooses what is compared, as the flag of Pontszam does: 1 the clients'
    // names, 0 their mothers'. "Kiss Anna" against "Kiss Anna Mária" gives the 6 seen above.
    EXPECT_EQ(value(QStringLiteral("SELECT Nevhasonlit(?, ?, 1)"), {a, b}).toInt(), 6);
    EXPECT_EQ(value(QStringLiteral("SELECT Nevhasonlit(?, ?, 0)"), {a, b}).toInt(), 0) << "a NULL mother's name";
    EXPECT_EQ(value(QStringLiteral("SELECT Nevhasonlit(?, ?, 1)"), {a, 99999}).toInt(), 0) << "a missing client";
}

TEST_P(UgyfelEgyesitOnBothEnginesTest, TheBaseClientTakesEverythingOfTheAssignedOne)
{
    programIdentity().ProgramType = 14;
    const int alap = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"), QDate(1980, 5, 17));
    const int masik = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"), QDate(1980, 5, 17));
    // The assigned client represents this one, so the merge has to re-point KepviseloID in another
    // client's row too.
    const int kepviselt = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Pál"), QDate(2015, 1, 2), QString(), true,
                                    QStringLiteral("L"), masik);
    // The two duplicates are married to each other. Plain re-pointing would make the base client
    // its own spouse, so the merge must leave NULL here.
    exec(QStringLiteral("UPDATE SzeUgyfel SET HazastarsElettarsID = ? WHERE UgyfelID = ?"), {masik, alap});
    // Both clients have a primary address. All three addresses must end up with the base client,
    // but only one may remain primary.
    addCim(alap, 1, true);
    addCim(masik, 1, true);
    addCim(masik, 2, false);
    const int hh = addHaztartas();
    // Only the assigned client is in a household, so the base client takes over that place.
    addTag(hh, masik);
    addTag(hh, kepviselt);
    const int szakma = insert(QStringLiteral("SzeSzakkepzettseg"), {QStringLiteral("Megnevezes")},
                              {QStringLiteral("Ács")}, QStringLiteral("ID"));
    exec(QStringLiteral("INSERT INTO SzeUgyfelSzakkepzettseg (UgyfelID, SzakkepzettsegID) VALUES (?, ?)"),
         {masik, szakma});
    exec(QStringLiteral("INSERT INTO SzeUgyfelHHH (UgyfelID, HH_v_HHH, ErvenyessegKezdete) VALUES (?, 0, ?)"),
         {masik, Dialect::of(conn()).dateToSql(QDate(2024, 1, 1))});

    const RoutineResult r = osszevon(alap, masik);
    // The message is printed on failure, and the test stops, since the checks below mean nothing
    // after a refused merge.
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_FALSE(letezik(masik));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelCim WHERE UgyfelID = ?"), {alap}), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelCim WHERE UgyfelID = ? AND Elsodleges = 1"), {alap}),
              1)
        << "the base client keeps one primary address";
    EXPECT_EQ(haztartasa(alap), hh);
    EXPECT_EQ(value(QStringLiteral("SELECT KepviseloID FROM SzeUgyfel WHERE UgyfelID = ?"), {kepviselt}).toInt(), alap);
    EXPECT_TRUE(value(QStringLiteral("SELECT HazastarsElettarsID FROM SzeUgyfel WHERE UgyfelID = ?"), {alap}).isNull())
        << "never married to itself";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelSzakkepzettseg WHERE UgyfelID = ?"), {alap}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelHHH WHERE UgyfelID = ?"), {alap}), 1);
}

// The columns the database refers to a client with. A table that refers to SzeUgyfel without a
// line here fails the test: name it, and see that the merge moves its rows (by a rule of its own
// where a plain re-pointing would break a rule of the table).
TEST_P(UgyfelEgyesitOnBothEnginesTest, TheMergeMovesEveryReferenceTheDatabaseHoldsToAClient)
{
    // The names are in lower case because nev() lowers what the schema and the service return,
    // whose spelling varies.
    QStringList nevezett{
        QStringLiteral("ell_visszafizetendo.ugyfelid"),
        QStringLiteral("ell_visszafizetve.ugyfelid"),
        QStringLiteral("ellfelvetel.apolt_id"),
        QStringLiteral("ellfelvetel.kepviseloid"),
        QStringLiteral("ellfelvetel.pfelvugyfelid"),
        QStringLiteral("ellfelvetel.ugyfelid"),
        QStringLiteral("ellkerelem.apoltid"),
        QStringLiteral("ellkerelem.kerelmezoid"),
        QStringLiteral("ellkerelem.ugyfelid"),
        QStringLiteral("elllftugyfelparam.tagid"),
        QStringLiteral("ellpalyazatok.ugyfelid"),
        QStringLiteral("ellrszsugyfelparam.tagid"),
        QStringLiteral("ellszockolcson.kezesid"),
        QStringLiteral("ellszockolcson.ugyfelid"),
        QStringLiteral("ellszunetk.ugyfelid"),
        QStringLiteral("gyamintezkedes.szeugyfelid"),
        QStringLiteral("gyamszemelyek.szeugyfelid"),
        QStringLiteral("iktalszam.iabeugyfelid"),
        QStringLiteral("iktalszam.iacimugyfelid"),
        QStringLiteral("iktkapjak.ikpugyfelid"),
        QStringLiteral("pugylevonas.celugyfelid"),
        QStringLiteral("pugypenzugy.cimzettugyfelid"),
        QStringLiteral("pugypenzugybontas.cimzettugyfelid"),
        QStringLiteral("szecsaladtag.ugyfelid"),
        QStringLiteral("szetag.tagid"),
        QStringLiteral("szeugyfel.hazastarselettarsid"),
        QStringLiteral("szeugyfel.kepviseloid"),
        QStringLiteral("szeugyfelcim.ugyfelid"),
        QStringLiteral("szeugyfelhhh.ugyfelid"),
        QStringLiteral("szeugyfeljov.ugyfelid"),
        QStringLiteral("szeugyfeljovedelem.ugyfelid"),
        QStringLiteral("szeugyfelszakkepzettseg.ugyfelid"),
    };
    nevezett.sort();
    auto nev = [](const QString &tabla, const QString &oszlop) { return (tabla + u'.' + oszlop).toLower(); };
    QList<SchemaReference> refs;
    QString error;
    QSqlDatabase c = conn();
    // The references are read from the live database of the engine under test, not from a list in
    // the program.
    ASSERT_TRUE(Schema::referencesTo(c, QStringLiteral("SzeUgyfel"), &refs, &error)) << error.toStdString();
    QStringList deklaralt;
    for (const SchemaReference &r : refs)
        deklaralt << nev(r.table, r.column);
    deklaralt.sort();
    // Both lists are sorted, so this compares them whole: it fails for a reference missing from
    // the list above and also for a listed one that the database no longer has.
    EXPECT_EQ(deklaralt, nevezett);

    QStringList mozgatott;
    // The plain re-pointings and the columns with rules of their own together make up what the
    // merge handles.
    for (const ueg::UgyfelHivatkozas &h : ueg::Hivatkozasok(c) + ueg::SajatSzabalyok())
        mozgatott << nev(h.tabla, h.oszlop);
    for (const QString &d : deklaralt)
        EXPECT_EQ(mozgatott.count(d), 1) << d.toStdString();
    // Some columns hold a client's key without the database declaring it. The comparison above
    // can't notice them, so they are checked against the merge's list separately.
    for (const ueg::UgyfelHivatkozas &h : ueg::HivatkozasNelkul())
        EXPECT_TRUE(mozgatott.contains(nev(h.tabla, h.oszlop))) << "a client key without a reference";
}

// A duplicate with a means-test row, a housing grant application, a loan it takes or guarantees,
// school-holiday meals and a repayment obligation: everything goes to the base client.
TEST_P(UgyfelEgyesitOnBothEnginesTest, MeansTestApplicationsLoansAndRepaymentsGoToTheBaseClient)
{
    programIdentity().ProgramType = 14;
    const Dialect &d = Dialect::of(conn());
    const QVariant nap = d.dateTimeToSql(QDateTime(QDate(2025, 3, 1), QTime(0, 0)));
    const int alap = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"), QDate(1980, 5, 17));
    const int masik = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"), QDate(1980, 5, 17));
    // This client takes the loan that the duplicate only guarantees, so KezesID is tested in a row
    // whose UgyfelID has nothing to do with the merge.
    const int ados = addUgyfel(QStringLiteral("Tóth"), QStringLiteral("Béla"), QDate(1975, 1, 2));
    const int cel = insert(QStringLiteral("EllKKFelhCel"), {QStringLiteral("Nev")}, {QStringLiteral("Lakásfelújítás")},
                           QStringLiteral("ID"));
    // One row to insert and check: oszlop is the column that must change from the assigned client
    // to the base one, kulcs is the key column by which the row is found again, and oszlopok and
    // ertekek belong together by position. EllSzocKolcson comes twice, once for the borrower and
    // once for the guarantor.
    struct Sor {
        const char *tabla, *oszlop, *kulcs;
        QStringList oszlopok;
        QVariantList ertekek;
    } const sorok[] = {
        {"EllLftUgyfelParam",
         "TagID",
         "ID",
         {QStringLiteral("EloirasDatum"), QStringLiteral("TagID")},
         {202503, masik}},
        {"EllPalyazatok",
         "UgyfelID",
         "ID",
         {QStringLiteral("UgyfelID"), QStringLiteral("Datum"), QStringLiteral("ElbiralasModja")},
         {masik, nap, QStringLiteral("F")}},
        {"EllSzocKolcson",
         "UgyfelID",
         "ID",
         {QStringLiteral("UgyfelID"), QStringLiteral("FelhCelID"), QStringLiteral("Dontes")},
         {masik, cel, QStringLiteral("F")}},
        {"EllSzocKolcson",
         "KezesID",
         "ID",
         {QStringLiteral("UgyfelID"), QStringLiteral("FelhCelID"), QStringLiteral("Dontes"), QStringLiteral("KezesID")},
         {ados, cel, QStringLiteral("F"), masik}},
        {"EllSzunEtk", "UgyfelID", "ID", {QStringLiteral("UgyfelID")}, {masik}},
        {"ELL_Visszafizetendo", "UgyfelID", "VisszafizetendoID", {QStringLiteral("UgyfelID")}, {masik}},
        {"Ell_visszafizetve",
         "UgyfelID",
         "VisszafizetveID",
         {QStringLiteral("UgyfelID"), QStringLiteral("Osszeg"), QStringLiteral("Datum")},
         {masik, d.currencyToSql(Currency::fromInt(5000)), nap}},
    };
    // The keys are collected in the order of sorok, and the check after the merge relies on the
    // same index for both.
    QList<int> kulcsok;
    for (const Sor &s : sorok)
        kulcsok << insert(QString::fromLatin1(s.tabla), s.oszlopok, s.ertekek, QString::fromLatin1(s.kulcs));

    const RoutineResult r = osszevon(alap, masik);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_FALSE(letezik(masik));
    for (qsizetype i = 0; i < kulcsok.size(); ++i) {
        const Sor &s = sorok[i];
        // Table and column names can't be bound as parameters, so they are put into the text from
        // the fixed table above. Only the key is bound.
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                .arg(QString::fromLatin1(s.oszlop), QString::fromLatin1(s.tabla),
                                     QString::fromLatin1(s.kulcs));
        EXPECT_EQ(value(sql, {kulcsok[i]}).toInt(), alap) << s.tabla << "." << s.oszlop;
    }
}

// A table made after the merge was written, referring to a client, is moved as well.
TEST_P(UgyfelEgyesitOnBothEnginesTest, ATableAddedLaterIsMovedToo)
{
    exec(QStringLiteral("CREATE TABLE ProbaUgyfelSor (ID INTEGER PRIMARY KEY, "
                        "UgyfelID INTEGER REFERENCES SzeUgyfel (UgyfelID))"));
    const int alap = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int masik = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    exec(QStringLiteral("INSERT INTO ProbaUgyfelSor (ID, UgyfelID) VALUES (1, ?)"), {masik});
    // Makes the dialect drop what it remembers of the catalogue, so that the merge looks up the
    // references again and finds the table just created.
    Dialect::forgetCatalogue(conn());
    const RoutineResult r = osszevon(alap, masik);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT UgyfelID FROM ProbaUgyfelSor WHERE ID = 1")).toInt(), alap);
}

TEST_P(UgyfelEgyesitOnBothEnginesTest, TwoHouseholdsKeepTheBaseClientsAndTheOtherIsCountedAnew)
{
    programIdentity().ProgramType = 14;
    const int alap = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int masik = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int tars = addUgyfel(QStringLiteral("Tóth"), QStringLiteral("Béla"));
    // The stored counts match the members at the start: 1 in the base client's household, 2 in the
    // other.
    const int h1 = addHaztartas(true, 1, 0);
    const int h2 = addHaztartas(true, 2, 0);
    addTag(h1, alap);
    addTag(h2, masik);
    addTag(h2, tars);
    ASSERT_TRUE(osszevon(alap, masik).ok());
    // A client can't be taken into both households, so the base client stays in its own. The
    // duplicate's place in the other one disappears, and the recount there finds only Béla: 2
    // becomes 1.
    EXPECT_EQ(haztartasa(alap), h1);
    EXPECT_EQ(szamok(h2).section(QLatin1Char('|'), 0, 0), QStringLiteral("1"));
}

TEST_P(UgyfelEgyesitOnBothEnginesTest, ByNameTheConnectionsProgramTypeDecidesTheRecount)
{
    QSqlDatabase c = conn();
    // Type 14 recounts the household that the duplicate leaves, giving 1. Type 12 does not, so the
    // stored 2 stays although one member is left.
    const struct {
        int programType;
        QString egyuttlakok;
    } cases[] = {{14, QStringLiteral("1")}, {12, QStringLiteral("2")}};
    for (const auto &eset : cases) {
        // Set on the connection, because the call by name passes only the two clients and
        // programIdentity() has no part in it.
        ASSERT_TRUE(Dialect::of(c).setProgramType(c, eset.programType));
        // Each round needs new clients and households, since the merge deletes the assigned
        // client.
        const int alap = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
        const int masik = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
        const int tars = addUgyfel(QStringLiteral("Tóth"), QStringLiteral("Béla"));
        addTag(addHaztartas(true, 1, 0), alap);
        const int h2 = addHaztartas(true, 2, 0);
        addTag(h2, masik);
        addTag(h2, tars);
        ASSERT_TRUE(osszevonNevvel(alap, masik).ok());
        EXPECT_FALSE(letezik(masik));
        EXPECT_EQ(szamok(h2).section(QLatin1Char('|'), 0, 0), eset.egyuttlakok) << eset.programType;
    }
    // Put back to 0 so that the last case's program type doesn't stay on the connection.
    ASSERT_TRUE(Dialect::of(c).setProgramType(c, 0));
}

TEST_P(UgyfelEgyesitOnBothEnginesTest, TheSameOrAMissingClientChangesNothing)
{
    const int a = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    addCim(a, 1, true);
    // The codes are compared, not just the failure, because the two refusals must be told apart.
    EXPECT_EQ(osszevon(a, a).code, ueg::UgyanazAzUgyfel);
    EXPECT_EQ(osszevon(a, 99999).code, ueg::NincsUgyfel);
    EXPECT_TRUE(letezik(a));
    // Merging a client with itself must be refused before any row is moved or deleted, so the
    // address is still there.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelCim WHERE UgyfelID = ?"), {a}), 1);
}

TEST_P(UgyfelEgyesitOnBothEnginesTest, TheDuplicateListKeepsClientsWithAnotherOfTheSameNameAndBirthDate)
{
    const int a = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"), QDate(1980, 5, 17));
    const int b = addUgyfel(QStringLiteral("KISS"), QStringLiteral("anna"), QDate(1980, 5, 17));
    // The stored name now differs from the first client's in its blank, so the pair is found only
    // if blanks are ignored.
    exec(QStringLiteral("UPDATE SzeUgyfel SET UgyfelNev = 'KissAnna' WHERE UgyfelID = ?"), {b});
    // Neither of the next two is a duplicate: one shares only the name, the other only the birth
    // date.
    addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"), QDate(1981, 5, 17));
    addUgyfel(QStringLiteral("Nagy"), QStringLiteral("Éva"), QDate(1980, 5, 17));
    // Runs the list's SQL with its named parameters and returns the first column, the client's
    // key. The keys are sorted because the order of the list is not what is tested.
    auto ids = [&](const ueg::Szurok &sz, bool alap, bool egyezesek) {
        const ueg::ListaSql l = ueg::Lista(conn(), sz, alap, egyezesek);
        QSqlQuery q(conn());
        q.prepare(l.sql);
        for (auto it = l.params.cbegin(); it != l.params.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QList<int> out;
        while (q.next())
            out << q.value(0).toInt();
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(ids({}, true, true), (QList<int>{a, b}));
    // Without the duplicates filter, the two alike clients each pair with both of the pair,
    // themselves included, which gives 4 rows. The other two match only themselves: 4 + 2 = 6.
    EXPECT_EQ(ids({}, true, false).size(), 2 * 2 + 2) << "once per client of the same name and birth date";
    // The other side's list has no such pairing, so each client comes once.
    EXPECT_EQ(ids({}, false, false).size(), 4);
    // A partial name and a partial date are enough, and case doesn't count. The second client
    // drops out because its stored name is now KissAnna, without the blank typed in the filter,
    // and the third because it was born in 1981.
    EXPECT_EQ(ids({QStringLiteral("kiss a"), QStringLiteral("1980.05"), QString(), QString()}, false, false),
              (QList<int>{a}));
    EXPECT_EQ(ids({QStringLiteral("%"), QString(), QString(), QString()}, false, false), QList<int>{})
        << "a typed % is a plain character";
}

TEST_P(UgyfelEgyesitTest, TheSameClientOnBothSidesIsRefused)
{
    // With a single client the duplicates filter, on by default, leaves nothing to show. Clearing
    // it puts the same client on both sides, which is the situation to be refused.
    const int a = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"), QDate(1980, 5, 17));
    auto w = openForm(CreateForm<TfrmUgyfelEgyesit>(nullptr, m_admin, 0, FormStyleMDIChild));
    EXPECT_TRUE(w->cbLehetsegesEgyezesek->isChecked());
    EXPECT_EQ(w->quAlap->recordCount(), 0) << "no duplicates";
    w->cbLehetsegesEgyezesek->click();
    EXPECT_EQ(w->quAlap->recordCount(), 1);
    ScriptedMessageBoxes boxes;
    w->btnEgyesit->click();
    // Must stop the test if no box was shown, since the lines below index the first one.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Ugyan azt az ügyfelet választotta ki mindkét oldalon!"));
    EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Figyelmeztetés"));
    EXPECT_EQ(boxes.shown()[0].icon, MB_ICONEXCLAMATION);
    EXPECT_TRUE(letezik(a));
}

TEST_P(UgyfelEgyesitOnBothEnginesTest, OnlyAnExplicitYesMerges)
{
    // The two agree in name, birth date and TAJ number, but the mothers' names have nothing in
    // common: 10 + 10 + 10 + 0 = 30, the top of the range that still gets a warning line.
    const int alap = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"), QDate(1980, 5, 17),
                               QStringLiteral("Nagy Éva"));
    const int masik = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"), QDate(1980, 5, 17),
                                QStringLiteral("Tóth Piroska"));
    setTaj(alap, QStringLiteral("123456789"));
    setTaj(masik, QStringLiteral("123456789"));
    addCim(masik, 1, true);
    auto w = openForm(CreateForm<TfrmUgyfelEgyesit>(nullptr, m_admin, 0, FormStyleMDIChild));
    ASSERT_EQ(w->quAlap->recordCount(), 2);
    ASSERT_TRUE(chooseRowByKeys(w->dbgAlap, w->quAlap, QStringLiteral("UgyfelID"), alap));
    ASSERT_TRUE(chooseRowByKeys(w->dbgHozzarendelt, w->quHozzarendelt, QStringLiteral("UgyfelID"), masik));
    // The detail fields under the grid follow the chosen row, so this also shows that the right
    // client is selected on that side.
    EXPECT_EQ(w->edRHozzarendeltAnyjaNeve->text(), QStringLiteral("Tóth Piroska"));

    for (int valasz : {IDNO, IDCANCEL}) {
        // New boxes in each round, so that the count below covers this click alone. Cancel must
        // work like No and leave both clients.
        ScriptedMessageBoxes boxes({valasz});
        w->btnEgyesit->click();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("A két ügyfél adatai nem hasonlítanak!\r")))
            << "score 30";
        EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Megerősítés"));
        EXPECT_TRUE(letezik(alap) && letezik(masik));
    }
    ScriptedMessageBoxes boxes({IDYES});
    w->btnEgyesit->click();
    EXPECT_TRUE(letezik(alap));
    EXPECT_FALSE(letezik(masik));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelCim WHERE UgyfelID = ?"), {alap}), 1);
    // The deleted client is gone from the assigned side's list as well, leaving the base client
    // there.
    EXPECT_EQ(w->quHozzarendelt->recordCount(), 1) << "both lists read again";
}

// A client window left open while two clients are merged in the merge window offers, once it
// is brought forward again, only the client that stays as a representative.
TEST_P(UgyfelEgyesitOnBothEnginesTest, AnOpenClientWindowNoLongerOffersTheMergedClient)
{
    // Both are set up to be offered as representatives. They have the same name, so the number of
    // entries, not their text, shows which state the list is in.
    const int alap = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"), QDate(1980, 5, 17),
                               QStringLiteral("Nagy Éva"), true, QStringLiteral("K"));
    const int masik = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"), QDate(1980, 5, 17),
                                QStringLiteral("Nagy Éva"), true, QStringLiteral("K"));
    programIdentity().ProgramType = 14;
    // Opened before the merge on purpose: the list of representatives is read while both clients
    // exist, so an outdated list would show at the end.
    auto ugyfelek = openForm(CreateForm<TfrmUgyfel>(nullptr, m_admin, 0, FormStyleMDIChild));
    ugyfelek->UpdateActions();
    ugyfelek->aInsertDS->trigger();
    // The new client's type is set to L before the representatives are dropped down for the first
    // time.
    ASSERT_TRUE(enterField(ugyfelek->quMaster, QStringLiteral("TipusID"), QStringLiteral("L")));
    EXPECT_EQ(droppedItems(ugyfelek->tsKepviselo->lucbKepviselo),
              (QStringList{QStringLiteral("Kiss Anna"), QStringLiteral("Kiss Anna")}));

    auto w = openForm(CreateForm<TfrmUgyfelEgyesit>(nullptr, m_admin, 0, FormStyleMDIChild));
    ASSERT_TRUE(chooseRowByKeys(w->dbgAlap, w->quAlap, QStringLiteral("UgyfelID"), alap));
    ASSERT_TRUE(chooseRowByKeys(w->dbgHozzarendelt, w->quHozzarendelt, QStringLiteral("UgyfelID"), masik));
    {
        // The block ends the scripted boxes before the client window is used again.
        ScriptedMessageBoxes boxes({IDYES});
        w->btnEgyesit->click();
    }
    ASSERT_FALSE(letezik(masik));

    ugyfelek->activateWindow();
    // activateWindow() only asks for activation, so the test waits until the window is really
    // active before looking at the list again.
    ASSERT_TRUE(QTest::qWaitForWindowActive(ugyfelek.get()));
    EXPECT_EQ(droppedItems(ugyfelek->tsKepviselo->lucbKepviselo), QStringList{QStringLiteral("Kiss Anna")});
}

KALVORA_WINDOW_TEST_SUITE(UgyfelEgyesitTest);
// Both suites share one fixture class through the alias. The tests of the merge itself belong
// here, and the window suite above holds the refusal of the same client.
KALVORA_DB_TEST_SUITE(UgyfelEgyesitOnBothEnginesTest);
