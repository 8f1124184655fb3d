// The client register's rules without widgets: names, display formats, the program-type and
// legal-status tables, the date of majority; and on both engines the accent-insensitive
// folding, the duplicate and representative counts, the death rule and the qualification
// work tables.

#include "UgyfelTestSupport.h"

#include "common/model/clients/UgyfelService.h"

using namespace ugyfeltest;
namespace us = UgyfelService;

// Name parts are joined by single spaces and an empty title leaves no space in front. The long
// case has 30 + 1 + 30 = 61 characters, so the cut keeps the whole family name, the space and 19
// letters of the given name.
TEST(UgyfelRules, NamesAreComposedAndCutToFifty)
{
    const QString hosszu = QString(30, QLatin1Char('a'));
    struct Case {
        QString titulus, vez, uto, nev;
    } cases[] = {
        {QString(), QStringLiteral("Kovács"), QStringLiteral("Anna"), QStringLiteral("Kovács Anna")},
        {QStringLiteral("dr."), QStringLiteral("Kovács"), QStringLiteral("Anna"), QStringLiteral("dr. Kovács Anna")},
        {QString(), hosszu, hosszu, (hosszu + QLatin1Char(' ') + hosszu).left(50)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(us::UgyfelNev(c.titulus, c.vez, c.uto), c.nev);
        EXPECT_LE(us::UgyfelNev(c.titulus, c.vez, c.uto).size(), 50);
    }
    EXPECT_EQ(us::KetReszesNev(QStringLiteral("Nagy"), QStringLiteral("Éva")), QStringLiteral("Nagy Éva"));
}

// Grouping applies to values of full length: nine digits become 3-3-3, sixteen 8-8 and twenty-four
// 8-8-8. A shorter value, such as eight or four digits here, comes back unchanged, so a half-typed
// number is not distorted. The two gender functions are each other's inverse for "1" and "2" and
// give an empty string for an unknown code or text.
TEST(UgyfelRules, DisplayFormatsAndKeys)
{
    EXPECT_EQ(us::TajDisplay(QStringLiteral("123456789")), QStringLiteral("123-456-789"));
    EXPECT_EQ(us::TajDisplay(QStringLiteral("12345678")), QStringLiteral("12345678"));
    EXPECT_EQ(us::SzamlaszamDisplay(QStringLiteral("1177300500000000")), QStringLiteral("11773005-00000000"));
    EXPECT_EQ(us::SzamlaszamDisplay(QStringLiteral("117730050000000012345678")),
              QStringLiteral("11773005-00000000-12345678"));
    EXPECT_EQ(us::SzamlaszamDisplay(QStringLiteral("1234")), QStringLiteral("1234"));
    EXPECT_EQ(us::NemeDisplay(QStringLiteral("1")), QStringLiteral("Férfi"));
    EXPECT_EQ(us::NemeDisplay(QStringLiteral("2")), QStringLiteral("Nő"));
    EXPECT_EQ(us::NemeDisplay(QStringLiteral("3")), QString());
    EXPECT_EQ(us::NemeFromText(QStringLiteral("Férfi")), QStringLiteral("1"));
    EXPECT_EQ(us::NemeFromText(QStringLiteral("Nő")), QStringLiteral("2"));
    EXPECT_EQ(us::NemeFromText(QStringLiteral("x")), QString());
    // Backspace has to pass along with the digits and the hyphen, or a typed number could not be
    // corrected. The character code is printed on failure because a control character would not be
    // readable.
    for (QChar c : QStringLiteral("0123456789-\b"))
        EXPECT_TRUE(us::SzamKarakter(c)) << int(c.unicode());
    for (QChar c : QStringLiteral("aZ /."))
        EXPECT_FALSE(us::SzamKarakter(c)) << int(c.unicode());
}

// One row holds what a program type switches on. The TAJ number is required in types 13 and 14 but
// not in 15, and the majority date and the missing-representative check belong to type 13 alone.
TEST(UgyfelRules, ProgramTypesDecideTheTajRequirementAndThePages)
{
    struct Case {
        int type;
        bool taj, nagykoru, haztartas, kepviseltek, hianyzik;
    } cases[] = {
        {13, true, true, false, true, true},
        {14, true, false, true, true, false},
        {15, false, false, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(us::TajKotelezo(c.type, false, false), c.taj);
        // Either exemption is enough by itself to lift the requirement, so the two are tried
        // separately. In type 15 they must not bring one in.
        EXPECT_FALSE(us::TajKotelezo(c.type, true, false));
        EXPECT_FALSE(us::TajKotelezo(c.type, false, true));
        const us::ProgramBeallitas p = us::programBeallitas(c.type);
        EXPECT_EQ(p.nagykorusag, c.nagykoru);
        EXPECT_EQ(p.haztartasLap, c.haztartas);
        EXPECT_EQ(p.kepviseltek, c.kepviseltek);
        EXPECT_EQ(p.kepviseloHianyzik, c.hianyzik);
    }
    EXPECT_FALSE(us::programBeallitas(15).jogallasKepviseloModban);
}

// The legal status decides which controls a client gets; the table is for program type 14. The two
// "L" rows differ in the active flag, and kepviseloLap alone follows it: an inactive client loses
// the representative page while the other settings stay as they were.
TEST(UgyfelRules, LegalStatusRules)
{
    struct Case {
        const char *tipus;
        bool aktiv, kepviseloLap, kepviselo, csaladi, nincsTaj, gyamsag, kepviseltek;
    } cases[] = {
        {"L", true, true, true, false, true, true, false},   {"L", false, false, true, false, true, true, false},
        {"K", true, false, false, true, false, false, true}, {"J", true, false, false, true, true, false, false},
        {"", true, false, false, true, true, false, false}, // empty counts as "J"
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tipus);
        const us::TipusLathatosag v = us::VisibleByTipusID(14, QString::fromLatin1(c.tipus), c.aktiv);
        EXPECT_EQ(v.kepviseloLap, c.kepviseloLap);
        EXPECT_EQ(v.kepviselo, c.kepviselo);
        EXPECT_EQ(v.csaladiAllapot, c.csaladi);
        EXPECT_EQ(v.nincsTaj, c.nincsTaj);
        EXPECT_EQ(v.gyamsag, c.gyamsag);
        EXPECT_EQ(v.kepviseltek, c.kepviseltek);
    }
    // In type 14 an active "K" client has kepviseltek set, as the table shows; the program type
    // overrides the status here.
    EXPECT_FALSE(us::VisibleByTipusID(15, QStringLiteral("K"), true).kepviseltek);
    // By the table a "J" client would get csaladiAllapot. The recorded original visibility is
    // combined with that rule and can take a control away.
    us::OrigLathatosagok rejtett;
    rejtett.csaladiAllapot = false;
    EXPECT_FALSE(us::VisibleByTipusID(14, QStringLiteral("J"), true, rejtett).csaladiAllapot)
        << "a control hidden at first display stays disabled";
}

// Majority comes eighteen years after birth. A birth on 29 February 2008 leads to 2026, which is
// not a leap year, so the day falls back to 28 February. An invalid birth date gives an invalid
// result instead of a made-up one.
TEST(UgyfelRules, DateOfMajorityAndTheMissingRepresentative)
{
    EXPECT_EQ(us::NagykoruvaValas(QDate(2010, 5, 17)), QDate(2028, 5, 17));
    EXPECT_EQ(us::NagykoruvaValas(QDate(2008, 2, 29)), QDate(2026, 2, 28));
    EXPECT_FALSE(us::NagykoruvaValas(QDate()).isValid());
    // A fixed day stands in for today, so the results do not change with the day the test runs.
    const QDate ma(2026, 12, 14);
    // A representative is missing when four things hold together: program type 13, status "L", no
    // representative key and majority not yet reached. An unknown majority date counts as not
    // reached. Seen from 14 December 2026, a majority on 1 January 2027 still lies ahead and one
    // on 1 January 2026 is past. The last three checks each change one other condition and must
    // turn the answer to false.
    EXPECT_TRUE(us::KepviseloHianyzik(13, QStringLiteral("L"), QVariant(), QDate(), ma));
    EXPECT_TRUE(us::KepviseloHianyzik(13, QStringLiteral("L"), QVariant(), QDate(2027, 1, 1), ma));
    EXPECT_FALSE(us::KepviseloHianyzik(13, QStringLiteral("L"), QVariant(), QDate(2026, 1, 1), ma));
    EXPECT_FALSE(us::KepviseloHianyzik(13, QStringLiteral("L"), 5, QDate(), ma));
    EXPECT_FALSE(us::KepviseloHianyzik(14, QStringLiteral("L"), QVariant(), QDate(), ma));
    EXPECT_FALSE(us::KepviseloHianyzik(13, QStringLiteral("J"), QVariant(), QDate(), ma));
}

using UgyfelServiceDbTest = UgyfelTest;

// The folding is done by a database function, so it is asked through SQL on the engine under test.
// It lowers the case and strips the accents, the long Hungarian ő and ű included, but keeps spaces
// and hyphens: "Ábel-Éva" gives "abel-eva".
TEST_P(UgyfelServiceDbTest, AccentInsensitiveFoldingAgreesOnBothEngines)
{
    struct Case {
        const char *text, *folded;
    } cases[] = {
        {"Kovács", "kovacs"},
        {"ŐRSÉG Ödön", "orseg odon"},
        {"Űrhajó", "urhajo"},
        {"Ábel-Éva", "abel-eva"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(value(QStringLiteral("SELECT kv_fold_ai(?)"), {QString::fromUtf8(c.text)}).toString(),
                  QString::fromUtf8(c.folded));
    // A null bound as a string must come back as null and not as an empty text, which would make a
    // missing value look like a recorded one.
    EXPECT_TRUE(value(QStringLiteral("SELECT kv_fold_ai(?)"), {QVariant(QMetaType::fromType<QString>())}).isNull());
}

// A duplicate means the same full name, birth date and mother's name; a match by name alone is
// counted by a separate function. The last argument is the key of the client being saved, left out
// of the count, or null for a client that has no key yet.
TEST_P(UgyfelServiceDbTest, DuplicatesAndRepresentativesAreCountedWithBoundValues)
{
    QSqlDatabase c = conn();
    const int anna = addUgyfel(QStringLiteral("Kovács"), QStringLiteral("Anna"), QDate(1980, 1, 2),
                               QStringLiteral("Nagy Éva"));
    // The apostrophe would end the literal in a statement put together from text. The name is
    // found below because it travels as a bound value.
    addUgyfel(QStringLiteral("O'Brien"), QStringLiteral("Ann"));
    EXPECT_EQ(us::AzonosAdatokSzama(c, QStringLiteral("Kovács Anna"), QDate(1980, 1, 2), QStringLiteral("Nagy Éva"),
                                    QVariant()),
              1);
    EXPECT_EQ(
        us::AzonosAdatokSzama(c, QStringLiteral("Kovács Anna"), QDate(1980, 1, 2), QStringLiteral("Nagy Éva"), anna), 0)
        << "the client itself does not count";
    // One day's difference in the birth date is enough for the clients to count as different
    // people.
    EXPECT_EQ(us::AzonosAdatokSzama(c, QStringLiteral("Kovács Anna"), QDate(1980, 1, 3), QStringLiteral("Nagy Éva"),
                                    QVariant()),
              0);
    EXPECT_EQ(us::AzonosNevSzama(c, QStringLiteral("O'Brien Ann"), QVariant()), 1);
    EXPECT_EQ(us::AzonosNevSzama(c, QStringLiteral("Kovács Anna"), anna), 0);

    // The representative is recorded as inactive and the child as active, so the two activity
    // checks below must give opposite answers from the same pair.
    const int kepviselo = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"), {}, {}, false, QStringLiteral("K"));
    const int gyerek = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Bence"), {}, {}, true, QStringLiteral("L"),
                                 kepviselo);
    EXPECT_EQ(us::KepviseloKepviseloje(c, gyerek), kepviselo);
    // A client without a representative gives 0, not an error or a null.
    EXPECT_EQ(us::KepviseloKepviseloje(c, kepviselo), 0);
    EXPECT_EQ(us::KepviseltekSzama(c, kepviselo), 1);
    EXPECT_FALSE(us::UgyfelAktiv(c, kepviselo));
    EXPECT_TRUE(us::UgyfelAktiv(c, gyerek));

    // No nationality is recorded at this point, so the lookup has to give null; once the row is
    // there it gives its key.
    EXPECT_TRUE(us::MagyarAllampolgarsag(c).isNull());
    const int magyar = addAllampolgarsag(QStringLiteral("Magyar"));
    EXPECT_EQ(us::MagyarAllampolgarsag(c).toInt(), magyar);
}

// The rule puts the date of death into the end date of the client's regular grants that are not
// marked ended and are open or end later than that day. It returns how many it changed. Grants
// that ended earlier, that are not regular or that belong to somebody else must come out as they
// went in.
TEST_P(UgyfelServiceDbTest, DeathRuleEndsOnlyRunningRegularGrants)
{
    QSqlDatabase c = conn();
    const Dialect &d = Dialect::of(c);
    // A grant row names an officer, a form, an entitlement and a transfer type, so those rows have
    // to be there before any grant is inserted.
    exec(QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Kiss Anna', 1)"));
    const int officer = value(QStringLiteral("SELECT MAX(DolgozoID) FROM Dolgozo")).toInt();
    const int mod = insert(QStringLiteral("EllSzamolasMod"), {QStringLiteral("SzamolasMod")}, {QStringLiteral("Fix")},
                           QStringLiteral("SzamolasModID"));
    const int forma = value(QStringLiteral("SELECT MIN(EllFormaID) FROM EllForma")).toInt();
    // The entitlements made here differ in Folyositas alone, so a different outcome between them
    // can come from nothing else.
    auto jogcim = [&](const char *folyositas) {
        return insert(QStringLiteral("EllJogcim"),
                      {QStringLiteral("Jogcim"), QStringLiteral("EllFormaID"), QStringLiteral("SzamolasModID"),
                       QStringLiteral("Folyositas")},
                      {QStringLiteral("Jogcím"), forma, mod, QString::fromLatin1(folyositas)},
                      QStringLiteral("JogcimID"));
    };
    // The grants' transfer type.
    const int utalas = insert(QStringLiteral("PugyUtalasTipus"), {QStringLiteral("PugyUtalasTipus")},
                              {QStringLiteral("Postai")}, QStringLiteral("PugyUtalasTipusID"));
    const int rendszeres = jogcim("R");
    const int egyszeri = jogcim("E");
    const int ugyfel = addUgyfel(QStringLiteral("Halott"), QStringLiteral("Péter"));
    const int masik = addUgyfel(QStringLiteral("Élő"), QStringLiteral("Pál"));
    const QDate halal(2025, 3, 10);
    // An end date is converted to the engine's own form; a missing one is bound as a null of
    // string type. The varying parts are parameters, and the remaining columns are the same for
    // each grant.
    auto felvetel = [&](int kinek, int jog, const QVariant &vege, bool megszunt) {
        return insert(QStringLiteral("EllFelvetel"),
                      {QStringLiteral("UgyfelID"), QStringLiteral("FelvetelDatuma"), QStringLiteral("FolyositasDatum"),
                       QStringLiteral("FelvUgyiratszam"), QStringLiteral("EllFormaID"), QStringLiteral("JogcimID"),
                       QStringLiteral("UgyintezoID"), QStringLiteral("UtalasTipusID"),
                       QStringLiteral("MegszunesDatuma"), QStringLiteral("Megszunt")},
                      {kinek, d.dateToSql(QDate(2024, 1, 1)), d.dateToSql(QDate(2024, 1, 1)), QStringLiteral("H-1"),
                       forma, jog, officer, utalas,
                       vege.isValid() ? d.dateToSql(vege.toDate()) : QVariant(QMetaType::fromType<QString>()),
                       megszunt ? 1 : 0},
                      QStringLiteral("FelvetelID"));
    };
    // The last column is the end date expected after the rule has run; an invalid date there means
    // the column must still be null. The row marked ended keeps its 2026 date although that is
    // later than the death, because the mark takes precedence.
    struct Case {
        const char *what;
        int kinek, jog;
        QVariant vege;
        bool megszunt;
        QDate utana;
    } cases[] = {
        {"open, regular", ugyfel, rendszeres, QVariant(), false, halal},
        {"ends later, regular", ugyfel, rendszeres, QDate(2026, 1, 1), false, halal},
        {"ends earlier", ugyfel, rendszeres, QDate(2025, 1, 31), false, QDate(2025, 1, 31)},
        {"marked ended", ugyfel, rendszeres, QDate(2026, 1, 1), true, QDate(2026, 1, 1)},
        {"not regular", ugyfel, egyszeri, QVariant(), false, QDate()},
        {"another client", masik, rendszeres, QVariant(), false, QDate()},
    };
    // Keys are collected in the order of the cases, so the same index reads a case and its grant
    // back further down.
    QList<int> ids;
    for (const Case &k : cases)
        ids << felvetel(k.kinek, k.jog, k.vege, k.megszunt);
    // The first two cases qualify: the open grant and the one ending in 2026.
    EXPECT_EQ(us::HalalSzabaly(c, ugyfel, halal), 2);
    for (int i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const QVariant vege = value(QStringLiteral("SELECT MegszunesDatuma FROM EllFelvetel WHERE FelvetelID = ?"),
                                    {ids[i]});
        if (cases[i].utana.isValid())
            EXPECT_EQ(d.dateTimeFromSql(vege).date(), cases[i].utana);
        else
            EXPECT_TRUE(vege.isNull());
    }

    // Both clients belong to one household, so the removal has to pick the right member: of two
    // rows one remains, and it is the other client's.
    const int haztartas = insert(QStringLiteral("SzeHaztartas"), {QStringLiteral("Aktiv")}, {1},
                                 QStringLiteral("HaztartasID"));
    for (int tag : {ugyfel, masik})
        exec(QStringLiteral("INSERT INTO SzeTag (HaztartasID, TagID, Datum) VALUES (?, ?, ?)"),
             {haztartas, tag, d.dateToSql(QDate(2024, 1, 1))});
    us::HaztartasbolKivesz(c, ugyfel);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeTag WHERE HaztartasID = ?"), {haztartas}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeTag WHERE TagID = ?"), {masik}), 1);
}

// The window edits qualifications in a work table of its own. load() fills it from the stored
// rows, add() and remove() change the work table alone, and writeBack() makes the stored rows
// match it. Until then the stored list must not move, so an abandoned edit leaves nothing behind.
TEST_P(UgyfelServiceDbTest, QualificationWorkTablesArePrivateAndWrittenBack)
{
    QSqlDatabase c = conn();
    const int ugyfel = addUgyfel(QStringLiteral("Tanult"), QStringLiteral("Tamás"));
    QList<int> szak;
    for (const char *nev : {"Ács", "Kőműves", "Villanyszerelő"})
        szak << insert(QStringLiteral("SzeSzakkepzettseg"), {QStringLiteral("Megnevezes")}, {QString::fromUtf8(nev)},
                       QStringLiteral("ID"));
    exec(QStringLiteral("INSERT INTO SzeUgyfelSzakkepzettseg (UgyfelID, SzakkepzettsegID) VALUES (?, ?)"),
         {ugyfel, szak[0]});

    // Both tables sit on the same connection, so it is their different names that keep two open
    // windows apart.
    us::SzakkepzettsegTabla ablak(c);
    us::SzakkepzettsegTabla masik(c);
    EXPECT_NE(ablak.name(), masik.name());
    ablak.load(ugyfel);
    EXPECT_EQ(ablak.ids(), QList<int>{szak[0]});
    EXPECT_TRUE(ablak.add(szak[1]));
    EXPECT_FALSE(ablak.add(szak[1])) << "a listed qualification is not added twice";
    EXPECT_TRUE(masik.ids().isEmpty()) << "another window's table does not see these rows";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelSzakkepzettseg WHERE UgyfelID = ?"), {ugyfel}), 1)
        << "nothing stored before the client is saved";
    // The list started as Ács and gained Kőműves. Now Ács goes and Villanyszerelő comes, so two
    // rows have to be stored.
    ablak.remove(szak[0]);
    ablak.add(szak[2]);
    ablak.writeBack(ugyfel);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelSzakkepzettseg WHERE UgyfelID = ?"), {ugyfel}), 2);
    // The row removed from the work table must disappear from the stored ones too; a write-back
    // that just added rows would leave three.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelSzakkepzettseg WHERE UgyfelID = ? AND "
                                   "SzakkepzettsegID = ?"),
                    {ugyfel, szak[0]}),
              0);
    // Loading replaces what the table held. Key 0 belongs to no client, so the two rows from
    // before have to go and none take their place.
    ablak.load(0);
    EXPECT_TRUE(ablak.ids().isEmpty());
}

// This instantiates the parameterised database tests. The UgyfelRules tests are plain ones and
// need no connection.
KALVORA_DB_TEST_SUITE(UgyfelServiceDbTest);
