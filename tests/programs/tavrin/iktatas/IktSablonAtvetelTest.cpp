// What a registration takes over from a template: the main number's fields (a value above 0,
// the texts as they stand) and the sub-number's (the subject's macros, the handling time of the
// window or of the collective, codes above 0, the reference number when given).

#include "tests/programs/tavrin/iktatas/SablonTestSupport.h"

#include "registry/model/registration/IktSablonAtvetel.h"

using namespace sablontest;
using namespace IktSablonAtvetel;

namespace {

// The window's record after the take-over: its proposal with the template's values over it.
QVariantMap atvett(QVariantMap javaslat, const QVariantMap &ertekek)
{
    // insert overwrites a field the take-over returned and leaves the others alone. A key missing
    // from ertekek therefore means that the window's own value stays. javaslat is a copy, so one
    // proposal can serve all rows of a table.
    for (auto it = ertekek.cbegin(); it != ertekek.cend(); ++it)
        javaslat.insert(it.key(), it.value());
    return javaslat;
}

} // namespace

// A plain TEST is enough here, because FoszamAtvetel works on a map and needs no connection.
TEST(IktSablonAtvetel, AMainTemplateFillsWhatItHasAndZeroesItsCaseTypeAndItem)
{
    // The proposed values differ from 0 and from empty text, so a kept, a zeroed and an emptied
    // field can be told apart in the result.
    const QVariantMap javaslat{{str("IFEloado"), 7},
                               {str("IFUgyiratHelye"), 2},
                               {str("IFIrattariJel"), 44},
                               {str("IFUgyTipus"), 5},
                               {str("IFMegjegyzes"), str("régi")},
                               {str("IFSzervEgysegID"), 3},
                               {str("IFTargy"), str("javasolt")}};
    struct Eset {
        const char *nev;
        QVariantMap sablon;
        QVariantMap vart; // the fields of the record that must hold these values
    };
    // Missing values are treated in three ways. An officer of NULL or 0 leaves the proposed 7, an
    // archive item or case type of NULL turns 44 and 5 into 0, and a NULL note replaces the old
    // text with an empty one. A location of -1 counts as none, so 2 stays, while a procedure kind
    // of 6 arrives although the proposal had no such field.
    const Eset esetek[] = {
        {"without officer the proposed officer stays",
         {{str("IFEloado"), QVariant()}, {str("IFTargy"), str("<Ugyfel> kérelme")}},
         {{str("IFEloado"), 7}, {str("IFTargy"), str("<Ugyfel> kérelme")}}},
        {"an officer of 0 counts as none", {{str("IFEloado"), 0}}, {{str("IFEloado"), 7}}},
        {"the template's officer", {{str("IFEloado"), 9}}, {{str("IFEloado"), 9}}},
        {"without archive item and case type both become 0",
         {{str("IFIrattariJel"), QVariant()}, {str("IFUgyTipus"), QVariant()}},
         {{str("IFIrattariJel"), 0}, {str("IFUgyTipus"), 0}}},
        {"the template's item and case type",
         {{str("IFIrattariJel"), 12}, {str("IFUgyTipus"), 4}},
         {{str("IFIrattariJel"), 12}, {str("IFUgyTipus"), 4}}},
        {"an empty note empties the record's", {{str("IFMegjegyzes"), str("")}}, {{str("IFMegjegyzes"), str("")}}},
        {"a NULL note too", {{str("IFMegjegyzes"), QVariant()}}, {{str("IFMegjegyzes"), str("")}}},
        {"codes above 0 only",
         {{str("IFUgyiratHelye"), -1}, {str("IFSzervEgysegID"), 8}, {str("IFEljarasJellege"), 6}},
         {{str("IFUgyiratHelye"), 2}, {str("IFSzervEgysegID"), 8}, {str("IFEljarasJellege"), 6}}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        const QVariantMap rekord = atvett(javaslat, FoszamAtvetel(e.sablon));
        // Only the listed fields are compared, as text, so an int and a 64-bit value with the same
        // number are equal.
        for (auto it = e.vart.cbegin(); it != e.vart.cend(); ++it)
            EXPECT_EQ(rekord.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
        // never the branch or the book
        EXPECT_FALSE(rekord.contains(str("IFAgazatID")));
        EXPECT_FALSE(rekord.contains(str("IFIktatoKonyvID")));
    }
    // An empty template returns nothing, not even the zeros for archive item and case type. A
    // template that can't be found thus leaves the window's record untouched.
    EXPECT_TRUE(FoszamAtvetel({}).isEmpty());
}

using IktSablonAtvetelOnBothEnginesTest = SablonTest;

TEST_P(IktSablonAtvetelOnBothEnginesTest, ASubNumberTemplatesHandlingTimeCodesAndSubject)
{
    const qint64 kiss = ugyfel("Kiss Anna");
    const QVariantMap javaslat{{str("IAElintIdo"), 3}, {str("IABekuldo"), 4}, {str("IAHivatkozasiSzam"), str("H-1")}};
    AlszamHely foszamban;
    foszamban.UgyfelID = kiss;
    // No client is set here, which is what leaves the subject's macros in place for a new
    // collective document.
    AlszamHely gyujtoben;
    gyujtoben.gyujto = true;
    gyujtoben.gyujtoElintIdo = 9;
    struct Eset {
        const char *nev;
        QVariantMap sablon;
        const AlszamHely *hely;
        QVariantMap vart;
    };
    // The proposal has handling time 3. A template value of 0 keeps it, 5 replaces it, and in the
    // collective the template's 5 gives way to the collective's 9. The tax object macro is
    // replaced by nothing while the text around it stays, hence the colon, space and full stop. A
    // sender of 0 keeps the proposed 4, and an empty reference number keeps H-1.
    const Eset esetek[] = {
        {"handling time 0 keeps the window's", {{str("IAElintIdo"), 0}}, &foszamban, {{str("IAElintIdo"), 3}}},
        {"handling time 5 takes 5", {{str("IAElintIdo"), 5}}, &foszamban, {{str("IAElintIdo"), 5}}},
        {"in the collective window the collective's", {{str("IAElintIdo"), 5}}, &gyujtoben, {{str("IAElintIdo"), 9}}},
        {"a known client fills the subject",
         {{str("IATargy"), str("<Ugyfel> <Ugyfelcim>")}},
         &foszamban,
         {{str("IATargy"), str("Kiss Anna 7400 Kaposvár Fő utca 5")}}},
        {"a new collective document keeps both macros",
         {{str("IATargy"), str("<Ugyfel> <Ugyfelcim>")}},
         &gyujtoben,
         {{str("IATargy"), str("<Ugyfel> <Ugyfelcim>")}}},
        {"the tax object is empty",
         {{str("IATargy"), str("Adó: <Adotargy>.")}},
         &foszamban,
         {{str("IATargy"), str("Adó: .")}}},
        {"codes above 0 only",
         {{str("IABekuldo"), 0}, {str("IACimzett"), 6}, {str("IARegTevekenyseg"), QVariant()}},
         &foszamban,
         {{str("IABekuldo"), 4}, {str("IACimzett"), 6}}},
        {"an empty reference number keeps the window's",
         {{str("IAHivatkozasiSzam"), str("")}},
         &foszamban,
         {{str("IAHivatkozasiSzam"), str("H-1")}}},
        {"a reference number is taken",
         {{str("IAHivatkozasiSzam"), str("B/2")}},
         &foszamban,
         {{str("IAHivatkozasiSzam"), str("B/2")}}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // The place is held by pointer, so both AlszamHely objects must outlive the table; the
        // dereference passes the one chosen for the row.
        const QVariantMap rekord = atvett(javaslat, AlszamAtvetel(e.sablon, *e.hely, conn()));
        for (auto it = e.vart.cbegin(); it != e.vart.cend(); ++it)
            EXPECT_EQ(rekord.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    }
}

TEST_P(IktSablonAtvetelOnBothEnginesTest, TemplatesAreReadFromTheirTables)
{
    const qint64 ido = elintIdo("Tizenöt nap", 15);
    const qint64 oka = kod("IktHataridoOka", "Jogszabály");
    // The reference number is NULL and the note is filled on purpose: neither may appear in the
    // sub-number's result, the first for being empty, the second because a sub-number's note is
    // not taken over.
    exec(str("INSERT INTO IktSablonAlszam (IktSablonAlszamNev, IATargy, IAElintIdo, IAHataridoOka, IAHivatkozasiSzam, "
             "IAMegjegyzes) VALUES ('Kérelem', '<Ugyfel> kérelme', ?, ?, NULL, 'nem kell')"),
         {ido, oka});
    const qint64 alszam = lastID("IktSablonAlszamID", "IktSablonAlszam");
    const qint64 tetelID = tetel(k1, "001", "Első", s10);
    exec(str("INSERT INTO IktSablonFoszam (IktSablonFoszamNev, IFTargy, IFIrattariJel, IFAgazatID, IFMegjegyzes) "
             "VALUES ('Építés', 'Építési ügy', ?, ?, NULL)"),
         {tetelID, k1});
    const qint64 foszam = lastID("IktSablonFoszamID", "IktSablonFoszam");

    const QVariantMap fo = FoszamAtvetel(FoszamSablon(conn(), foszam));
    EXPECT_EQ(fo.value(str("IFTargy")).toString(), str("Építési ügy"));
    EXPECT_EQ(fo.value(str("IFIrattariJel")).toLongLong(), tetelID);
    // The insert names no case type and no officer. The case type still comes back as 0, whereas
    // the officer is left out of the map, so the window's officer survives.
    EXPECT_EQ(fo.value(str("IFUgyTipus")).toLongLong(), 0);
    EXPECT_FALSE(fo.contains(str("IFEloado")));
    EXPECT_EQ(fo.value(str("IFMegjegyzes")).toString(), str(""));

    // A default AlszamHely is neither a collective nor tied to a client, so the template's own
    // handling time is used and the client macro stays in the subject.
    const QVariantMap al = AlszamAtvetel(AlszamSablon(conn(), alszam), AlszamHely{}, conn());
    EXPECT_EQ(al.value(str("IATargy")).toString(), str("<Ugyfel> kérelme"));
    EXPECT_EQ(al.value(str("IAElintIdo")).toLongLong(), ido);
    EXPECT_EQ(al.value(str("IAHataridoOka")).toLongLong(), oka);
    EXPECT_FALSE(al.contains(str("IAHivatkozasiSzam")));
    EXPECT_FALSE(al.contains(str("IAMegjegyzes")));
    EXPECT_TRUE(FoszamSablon(conn(), 999999).isEmpty());
    // Reading with a NULL ID gives an empty template, and the take-over passes that on as an empty
    // result.
    EXPECT_TRUE(AlszamAtvetel(AlszamSablon(conn(), QVariant()), AlszamHely{}, conn()).isEmpty());
}

// The alias gives the shared SablonTest fixture a suite name of its own, and the TEST_P bodies
// above are registered under that name.
KALVORA_DB_TEST_SUITE(IktSablonAtvetelOnBothEnginesTest);
