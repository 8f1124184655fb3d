// The registration window's rules without widgets: the gating table, the "Új" menus, the
// settings with their rewritten strings, and on both engines the year's openness, the case list
// by year, book and unit, the bands on offer, and the note search taking "%" and "_" literally.

#include "IktatasTestSupport.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"
#include "platform/settings/SettingsKey.h"
#include "registry/model/registration/FoszamosService.h"

#include <QTemporaryDir>
#include <functional>
#include <vector>

namespace {

// Everything allowed: every right, an open year, both lists browsed, a case and a document
// whose states allow everything.
FoszamosHelyzet mindenSzabad()
{
    // The starting point for each row of the gating table. A row changes a few fields of a fresh
    // copy, so a gate that turns false there does so because of the row's own change. Even here
    // some gates stay false: nothing is deleted to restore, no document is handled, and no new
    // case is waiting for a band.
    FoszamosHelyzet h;
    h.vanUgy = true;
    h.ugyAllapot = 2;
    // The flags are set by position, so a change in the order of the struct's fields changes what
    // this line allows. Rows later touch CanOpen and CanClose by name.
    h.ugy = {true, true, true, true, true, true, true};
    h.vanIrat = true;
    h.iratAllapot = 1;
    h.irat = {true, true};
    h.jog11009 = h.jog11010 = h.jog11035 = true;
    h.evNyitott = true;
    h.ugyLista = h.iratLista = FoszamosLista::Bongeszes;
    // Equal years keep atvezetes false in the base. It needs the window exactly one year behind:
    // 2025 against 2026 gives true, 2024 gives false.
    h.ablakEv = h.iktatasiEv = 2026;
    return h;
}

// One row of the table: a label for the failure trace, a change to the base situation, and the
// gates to check with their expected values. Gates a row leaves out are not checked by it, so each
// row can stay short and name what its rule is about.
struct KapuEset {
    const char *nev;
    std::function<void(FoszamosHelyzet &)> allit;
    // Pointers to members let a row pick any gate of the result as data, so a new rule needs a new
    // row and no new assertion code.
    std::vector<std::pair<bool FoszamosKapuk::*, bool>> vart;
};

using K = FoszamosKapuk;

} // namespace

// Each row is run as base situation, then change, then foszamosKapuk, then comparison. The
// function is called with nothing but the situation struct, so these rules are tested without a
// database or a window.
TEST(FoszamosKapuk, WhatIsShownAndEnabledFollowsStatesRightsYearListsAndPages)
{
    const std::vector<KapuEset> esetek = {
        {"a closed case (state 5) with 11009 and 11035",
         [](FoszamosHelyzet &h) {
             // State 5 with every case flag cleared except CanOpen. The clearing has to come
             // first, because it would also wipe CanOpen. The close button then serves for
             // opening, and neither the case nor its document can be changed.
             h.ugyAllapot = 5;
             h.ugy = {};
             h.ugy.CanOpen = true;
         },
         {{&K::nyitasLathato, true}, {&K::nyitas, true}, {&K::lezarasGombNyitas, true}, {&K::ujIrat, false},
          {&K::ugyModosit, false}, {&K::iratModosit, false}}},
        {"a closed case without 11035",
         [](FoszamosHelyzet &h) {
             // The other case flags stay as in the base here, so what hides both opening and
             // closing is the missing right 11035 and not a missing flag.
             h.ugyAllapot = 5;
             h.ugy.CanOpen = true;
             h.jog11035 = false;
         },
         {{&K::nyitasLathato, false}, {&K::nyitas, false}, {&K::lezarasLathato, false}, {&K::lezaras, false}}},
        {"a deleted case with 11010",
         [](FoszamosHelyzet &h) {
             h.ugyAllapot = 10;
             h.ugyTorolt = true;
         },
         {{&K::ugyTorolLathato, true}, {&K::ugyTorol, true}, {&K::ugyVisszaallitas, true}, {&K::iratKolcsonzes, false}}},
        {"a deleted case without 11010",
         [](FoszamosHelyzet &h) {
             // The state stays 2, so the deleted mark alone is under test. Without 11010 the
             // delete button disappears for the case and for the document as well, though the
             // document is not deleted.
             h.ugyTorolt = true;
             h.jog11010 = false;
         },
         {{&K::ugyTorolLathato, false}, {&K::ugyTorol, false}, {&K::iratTorolLathato, false}}},
        {"without 11009",
         [](FoszamosHelyzet &h) {
             // The window is moved to 2025 because atvezetes would be false for equal years
             // anyway. With 2025 against 2026 the year condition holds, and the false result has
             // to come from the missing right.
             h.jog11009 = false;
             h.ablakEv = 2025;
         },
         {{&K::ujUgy, false}, {&K::ujIrat, false}, {&K::ugyTorolLathato, false}, {&K::iratTorolLathato, false},
          {&K::atvezetes, false}, {&K::elintezes, false}, {&K::iratKeszites, false}, {&K::eloadoiIv, false},
          {&K::lezarasLathato, false}, {&K::nyitasLathato, false}, {&K::ugyBeszurJog, false},
          {&K::ugyModositJog, false}, {&K::iratBeszurJog, false}, {&K::iratModositJog, false}}},
        {"everything allowed",
         [](FoszamosHelyzet &) { },
         {{&K::ujUgy, true}, {&K::ujIrat, true}, {&K::ugyModosit, true}, {&K::iratModosit, true},
          {&K::ugyTorol, true}, {&K::iratTorol, true}, {&K::lezaras, true}, {&K::elintezes, true},
          {&K::iratKeszites, true}, {&K::eloadoiIv, true}, {&K::atvezetes, false}, {&K::ugyVisszaallitas, false},
          {&K::evKonyvValaszto, true}, {&K::savValaszto, false}, {&K::elintezesLap, false}}},
        {"the window on the year before the processing year",
         [](FoszamosHelyzet &h) { h.ablakEv = 2025; }, {{&K::atvezetes, true}}},
        {"the window two years back", [](FoszamosHelyzet &h) { h.ablakEv = 2024; }, {{&K::atvezetes, false}}},
        {"a closed year on the note page",
         [](FoszamosHelyzet &h) {
             // In a closed year the open page decides whether editing is possible. The note page
             // still allows the case to be modified in full, so csakUtoirat stays false, while new
             // entries, deletion and opening are all off.
             h.evNyitott = false;
             h.ugyLap = FoszamosUgyLap::Megjegyzes;
         },
         {{&K::ugyModosit, true}, {&K::csakUtoirat, false}, {&K::ujUgy, false}, {&K::ujIrat, false},
          {&K::ugyTorol, false}, {&K::iratTorol, false}, {&K::nyitas, false}, {&K::iratKeszites, false}}},
        {"a closed year on the linking page: the successor alone",
         [](FoszamosHelyzet &h) {
             // Here ugyModosit is true together with csakUtoirat. A caller that looks at
             // ugyModosit alone would take this for full editing, so the two gates have to be read
             // together.
             h.evNyitott = false;
             h.ugyLap = FoszamosUgyLap::Szereles;
         },
         {{&K::ugyModosit, true}, {&K::csakUtoirat, true}}},
        {"a closed year on the main page",
         [](FoszamosHelyzet &h) {
             // Both main pages are set at once, since the case page governs ugyModosit and the
             // document page governs iratModosit. Neither can be edited once the year is closed.
             h.evNyitott = false;
             h.ugyLap = FoszamosUgyLap::Foadatok;
             h.iratLap = FoszamosIratLap::Foadatok;
         },
         {{&K::ugyModosit, false}, {&K::iratModosit, false}}},
        {"a closed year on the document's data page",
         [](FoszamosHelyzet &h) {
             // First of the document pages in a closed year. The data, attachments and handling
             // pages stay editable, the main page and the remedy page do not.
             h.evNyitott = false;
             h.iratLap = FoszamosIratLap::Adatok;
         },
         {{&K::iratModosit, true}}},
        {"a closed year on the attachments page",
         [](FoszamosHelyzet &h) {
             h.evNyitott = false;
             h.iratLap = FoszamosIratLap::Csatolmanyok;
         },
         {{&K::iratModosit, true}}},
        {"a closed year on the handling page",
         [](FoszamosHelyzet &h) {
             h.evNyitott = false;
             h.iratLap = FoszamosIratLap::Elintezes;
         },
         {{&K::iratModosit, true}}},
        {"a closed year on the remedy page",
         [](FoszamosHelyzet &h) {
             h.evNyitott = false;
             h.iratLap = FoszamosIratLap::Fellebbezes;
         },
         {{&K::iratModosit, false}}},
        {"a case being edited",
         [](FoszamosHelyzet &h) { h.ugyLista = FoszamosLista::Szerkesztes; },
         {{&K::ugyValasztok, true}, {&K::evKonyvValaszto, false}, {&K::szetszedes, true}, {&K::savValaszto, false},
          {&K::selejtezesiEv, true}, {&K::ujUgy, false}, {&K::ugySelejtezesDatum, true}}},
        {"a new case",
         [](FoszamosHelyzet &h) {
             // Inserting and the ujUgy mark go together. They differ from plain editing in two
             // gates: the band can be chosen here but not while editing, and szetszedes is
             // available while editing but not here.
             h.ugyLista = FoszamosLista::Beszuras;
             h.ujUgy = true;
         },
         {{&K::savValaszto, true}, {&K::szetszedes, false}, {&K::ugyValasztok, true}}},
        {"a document being edited",
         [](FoszamosHelyzet &h) { h.iratLista = FoszamosLista::Szerkesztes; },
         {{&K::iratValasztok, true}, {&K::ugyValasztok, false}, {&K::ugyModosit, false}, {&K::ujUgy, false},
          {&K::evKonyvValaszto, false}}},
        {"a handled document",
         [](FoszamosHelyzet &h) {
             // Handling is offered for an unhandled document and its page for a handled one, so
             // the two gates swap values against the base.
             h.iratElintezett = true;
             h.iratAllapot = 3;
         },
         {{&K::elintezes, false}, {&K::elintezesLap, true}}},
        {"a handled document with the panels hidden by the view log",
         [](FoszamosHelyzet &h) {
             // The same handled mark as in the row above, but hidden panels win over it and the
             // handling page is not shown.
             h.iratElintezett = true;
             h.adatpanelRejtve = true;
         },
         {{&K::elintezesLap, false}}},
        {"a deleted document",
         [](FoszamosHelyzet &h) {
             h.iratTorolt = true;
             h.iratAllapot = 7;
         },
         {{&K::elintezes, false}, {&K::iratVisszaallitas, true}}},
        {"a lent case", [](FoszamosHelyzet &h) { h.ugyAllapot = 6; },
         {{&K::ugyKolcsonzesVissza, true}, {&K::iratKolcsonzes, false}}},
        {"state 8 hides lending documents", [](FoszamosHelyzet &h) { h.ugyAllapot = 8; }, {{&K::iratKolcsonzes, false}}},
        {"a lent document", [](FoszamosHelyzet &h) { h.iratAllapot = 5; },
         {{&K::iratKolcsonzes, true}, {&K::iratKolcsonzesVissza, true}}},
        {"state 1 closes without its flag",
         [](FoszamosHelyzet &h) {
             // State 1 may be closed even though CanClose is false. The next row repeats this with
             // state 3 and expects false, which pins the exception to the state and not to the
             // flag.
             h.ugyAllapot = 1;
             h.ugy.CanClose = false;
         },
         {{&K::lezaras, true}}},
        {"state 3 does not close without its flag",
         [](FoszamosHelyzet &h) {
             h.ugyAllapot = 3;
             h.ugy.CanClose = false;
         },
         {{&K::lezaras, false}}},
        {"a case without documents",
         [](FoszamosHelyzet &h) {
             // The document list is open but has no rows, so a first document can still be added
             // to the case. In the next row there is no case either and the list is Zarva, and
             // then ujIrat is false.
             h.vanIrat = false;
             h.iratLista = FoszamosLista::Bongeszes;
         },
         {{&K::iratKeszites, false}, {&K::elintezes, false}, {&K::iratTorol, false}, {&K::ujIrat, true}}},
        {"an empty list",
         [](FoszamosHelyzet &h) {
             h.vanUgy = h.vanIrat = false;
             h.iratLista = FoszamosLista::Zarva;
         },
         {{&K::ujUgy, true}, {&K::ujIrat, false}, {&K::eloadoiIv, false}, {&K::ugyTorol, false}}},
        {"a central archive item while browsing",
         [](FoszamosHelyzet &h) { h.vanTetel = h.tetelKozpontiEsVan = true; },
         {{&K::ugyDatumokSzurke, true}, {&K::iratSelejtezesCsakOlvas, true}}},
        {"a local archive item while editing",
         [](FoszamosHelyzet &h) {
             // With a local item the archive deadline can be edited. The row below sets the
             // central mark too and loses the deadline but keeps the disposal date, and the row
             // without an item has no deadline to edit.
             h.vanTetel = true;
             h.ugyLista = FoszamosLista::Szerkesztes;
         },
         {{&K::ugyLeveltariHatarido, true}, {&K::ugyDatumokSzurke, false}, {&K::iratSelejtezesCsakOlvas, false}}},
        {"a central archive item while editing",
         [](FoszamosHelyzet &h) {
             h.vanTetel = h.tetelKozpontiEsVan = true;
             h.ugyLista = FoszamosLista::Szerkesztes;
         },
         {{&K::ugyLeveltariHatarido, false}, {&K::ugySelejtezesDatum, true}, {&K::ugyDatumokSzurke, false}}},
        {"no archive item while editing",
         [](FoszamosHelyzet &h) { h.ugyLista = FoszamosLista::Szerkesztes; }, {{&K::ugyLeveltariHatarido, false}}},
        {"a closed year while editing",
         [](FoszamosHelyzet &h) {
             // Item and editing state are those of the local item row, where the deadline was
             // editable. Closing the year is the one difference, and it takes away both dates.
             h.evNyitott = false;
             h.vanTetel = true;
             h.ugyLista = FoszamosLista::Szerkesztes;
         },
         {{&K::ugySelejtezesDatum, false}, {&K::ugyLeveltariHatarido, false}}},
        {"the institutional registry", [](FoszamosHelyzet &h) { h.intezmenyi = true; }, {{&K::eloadoiIv, false}}},
    };
    // Besides its listed gates, every row also checks that the four permission fields equal the
    // four actions. A change that lets one of these pairs drift apart fails even in rows that name
    // neither field.
    for (const KapuEset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // Built anew for each row, so no change leaks from one row into the next and the rows can
        // be reordered freely.
        FoszamosHelyzet h = mindenSzabad();
        e.allit(h);
        const FoszamosKapuk k = foszamosKapuk(h);
        for (const auto &[kapu, ertek] : e.vart)
            EXPECT_EQ(k.*kapu, ertek) << "field " << (&(k.*kapu) - &k.ujUgy);
        // The base's permissions follow the actions.
        EXPECT_EQ(k.ugyBeszurJog, k.ujUgy);
        EXPECT_EQ(k.ugyModositJog, k.ugyModosit);
        EXPECT_EQ(k.iratBeszurJog, k.ujIrat);
        EXPECT_EQ(k.iratModositJog, k.iratModosit);
    }
}

// The direct entry belongs to a menu that has nothing to choose from. Templates or waiting post
// replace it with entries of their own. Templates are counted separately for the two menus, while
// the post count is shared by both.
TEST(FoszamosUjMenu, TemplatesAndWaitingPostDecideTheEntries)
{
    using M = FoszamosUjMenu;
    // The three counts are the arguments in the order foszamosUjMenu takes them, followed by the
    // entries to check.
    struct Eset {
        int foszamSablon, alszamSablon, posta;
        std::vector<std::pair<bool M::*, bool>> vart;
    };
    // With 2, 0, 0 the case menu offers its templates while the document menu keeps the direct
    // entry. The batch entry is not tied to the case templates alone: it is expected for 2, 0, 0
    // and for 2, 3, 4, but not for 2, 0, 1.
    const std::vector<Eset> esetek = {
        {0, 0, 0, {{&M::foszamKozvetlen, true}, {&M::alszamKozvetlen, true}}},
        {0, 0, 3,
         {{&M::foszamKozvetlen, false}, {&M::foszamSablonbol, false}, {&M::foszamKotegelt, false},
          {&M::foszamBejottbol, true}, {&M::alszamSablonbol, false}, {&M::alszamKotegelt, false},
          {&M::alszamBejottbol, true}}},
        {2, 1, 0,
         {{&M::foszamKozvetlen, false}, {&M::foszamBejottbol, false}, {&M::foszamSablonbol, true},
          {&M::foszamKotegelt, true}, {&M::alszamBejottbol, false}, {&M::alszamSablonbol, true}}},
        {2, 0, 1,
         {{&M::foszamSablonbol, true}, {&M::foszamBejottbol, true}, {&M::alszamSablonbol, false},
          {&M::alszamKotegelt, false}, {&M::foszamKotegelt, false}}},
        {2, 0, 0, {{&M::foszamBejottbol, false}, {&M::alszamKozvetlen, true}, {&M::foszamKotegelt, true}}},
        {2, 3, 4,
         {{&M::foszamKozvetlen, false}, {&M::foszamSablonbol, true}, {&M::foszamBejottbol, true},
          {&M::foszamKotegelt, true}, {&M::alszamSablonbol, true}, {&M::alszamBejottbol, true}}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(testing::Message() << e.foszamSablon << "/" << e.alszamSablon << "/" << e.posta);
        const M m = foszamosUjMenu(e.foszamSablon, e.alszamSablon, e.posta);
        for (const auto &[bejegyzes, ertek] : e.vart)
            EXPECT_EQ(m.*bejegyzes, ertek);
    }
}

TEST(FoszamosBeallitasok, DefaultsAndTheClassSectionsStringsRewrittenWhenTheyDoNotConvert)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Points the settings at the temporary folder, so the test starts from an empty store and
    // leaves the user's own settings alone. It comes after the check of the folder, so an early
    // return there leaves no variable behind.
    qputenv(SettingsFolderVariable, dir.path().toUtf8());
    SettingsKey key = SettingsKey::program(QStringLiteral("Foszamos teszt"));
    const QString section = QStringLiteral("Classes\\TfrmFoszamosIktatas");

    // The section does not exist yet, so this read shows the defaults. Reading also writes: the
    // two string settings are stored as a side effect, which the checks below look at.
    FoszamosBeallitasok b = FoszamosBeallitasok::olvas(key, section);
    EXPECT_FALSE(b.UjFoszamUjalszam);
    EXPECT_TRUE(b.tsFellebezes && b.tsbiroiszint && b.tsfelugyeletiszin && b.tsugyesziszint
                && b.tsJogorvVegrehajtszint);
    EXPECT_TRUE(b.Defaulteloadomegjegyzese);
    EXPECT_TRUE(b.Alapertelemezetteloadoivnyomtatasikep);
    EXPECT_FALSE(b.EgyIktatoKonyvLatszodik);
    EXPECT_FALSE(b.Adatokviewlogolas);
    EXPECT_EQ(b.Alszamtargy, QStringLiteral("Tárgy"));
    EXPECT_EQ(b.DefaultEloado, 0);
    EXPECT_FALSE(b.MindenEv);
    EXPECT_EQ(b.MegjelenitendoTetelek, 0);
    // Missing strings are written as "0".
    EXPECT_EQ(key.readString(section, QStringLiteral("MindenEv")), QStringLiteral("0"));
    EXPECT_EQ(key.readString(section, QStringLiteral("MegjelenitendoTetelek")), QStringLiteral("0"));

    // Each row holds the two stored strings, the values they should be read as, and the strings
    // left in the store afterwards. "x" and "abc" do not convert and become "0". "2" for MindenEv
    // converts, so it stays as text, yet counts as false. For the row count 7 and -1 convert but
    // are not accepted: both are read as 0 and rewritten.
    const std::tuple<const char *, const char *, bool, int, const char *, const char *> esetek[] = {
        {"1", "2", true, 2, "1", "2"},   {"x", "abc", false, 0, "0", "0"}, {"0", "3", false, 3, "0", "3"},
        {"", "7", false, 0, "0", "0"},   {"2", "-1", false, 0, "2", "0"},
    };
    for (const auto &[mindenEv, tetelek, vartMinden, vartTetelek, irtMinden, irtTetelek] : esetek) {
        SCOPED_TRACE(testing::Message() << mindenEv << " " << tetelek);
        // Both strings are written before each read, because the previous read may have replaced
        // them.
        key.writeString(section, QStringLiteral("MindenEv"), QString::fromLatin1(mindenEv));
        key.writeString(section, QStringLiteral("MegjelenitendoTetelek"), QString::fromLatin1(tetelek));
        b = FoszamosBeallitasok::olvas(key, section);
        EXPECT_EQ(b.MindenEv, vartMinden);
        EXPECT_EQ(b.MegjelenitendoTetelek, vartTetelek);
        EXPECT_EQ(key.readString(section, QStringLiteral("MindenEv")), QString::fromLatin1(irtMinden));
        EXPECT_EQ(key.readString(section, QStringLiteral("MegjelenitendoTetelek")), QString::fromLatin1(irtTetelek));
    }

    // The officer is written only when one is chosen; the page flags always.
    b.tsbiroiszint = false;
    // Saving without an officer has to be tried first. The fallback -1 coming back proves that
    // nothing was stored; after the save with 12 the key would exist and the check would say
    // nothing.
    b.ir(key, section, 0);
    EXPECT_EQ(key.readInteger(section, QStringLiteral("DefaultEloado"), -1), -1);
    b.ir(key, section, 12);
    EXPECT_EQ(key.readInteger(section, QStringLiteral("DefaultEloado"), -1), 12);
    // Read back through olvas and not through the raw key, so writing and reading have to agree on
    // the name and form of the flag.
    EXPECT_FALSE(FoszamosBeallitasok::olvas(key, section).tsbiroiszint);
    // The folder is removed when the test ends, so the variable must not keep pointing at it for
    // tests that follow in the same process.
    qunsetenv(SettingsFolderVariable);
}

// The position in the list is turned into a row limit, so the texts and the limits must stay in
// the same order.
TEST(FoszamosSorok, TheRowsChoiceIsTheBuildersLimit)
{
    EXPECT_EQ(FoszamosSorok::tetelek(), (QStringList{QStringLiteral("50"), QStringLiteral("500"),
                                                     QStringLiteral("5000"), QStringLiteral("Mind")}));
    // Index 3, "Mind", gives 0, which means no limit. An index outside the list, such as -1 or 9,
    // falls back to the first choice, 50, and not to an unlimited list.
    const std::pair<int, int> esetek[] = {{0, 50}, {1, 500}, {2, 5000}, {3, 0}, {-1, 50}, {9, 50}};
    for (const auto &[index, korlat] : esetek)
        EXPECT_EQ(FoszamosSorok::korlat(index), korlat) << index;
}

// --- on both engines ---

class FoszamosServiceTest : public IktatasDbTest {
protected:
    // A case of the band with a note, registered at the given moment; its key.
    qint64 ugy(int ev, int savID, int foszam, const QString &megjegyzes, const QString &rogzitve)
    {
        // Book and unit are copied from the band, so the case cannot disagree with the band it is
        // in. An unknown band selects no row and inserts nothing. The statement does not move
        // SavKovetkezo, so tests about full bands set that themselves.
        runTestSql(conn,
                   str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                       "IktAllapotID, IFMegjegyzes, RogzitesDatuma, kozosID) "
                       "SELECT ?, ?, SavIktatoKonyv, SavID, SzervEgysegID, 'Tárgy', 1, ?, ?, ? FROM IktSavok "
                       "WHERE SavID = ?"),
                   {foszam, ev, megjegyzes, rogzitve, ugyfel, savID});
        return lastId(str("IktFoszam"), str("IktFoszamID"));
    }
    // The order is added here, so the text from MasterSql has to end where an ORDER BY can follow
    // and has to use the alias F. Cases that are compared in order need different registration
    // moments.
    QList<qint64> lista(const FoszamosListaFeltetel &f, const QVariantMap &ertekek)
    {
        return sorok(FoszamosService::MasterSql(dialect(), f) + str(" ORDER BY F.RogzitesDatuma DESC"), ertekek);
    }
    // Runs a statement and returns its first column, so every builder tested through it must
    // select the key first. Names in the map are given without the colon. Failures are reported
    // with EXPECT because ASSERT cannot be used in a function that returns a value; the list is
    // then empty.
    QList<qint64> sorok(const QString &sql, const QVariantMap &ertekek)
    {
        QSqlQuery q(conn);
        EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (auto it = ertekek.cbegin(); it != ertekek.cend(); ++it)
            q.bindValue(str(":") + it.key(), it.value());
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QList<qint64> ids;
        while (q.next())
            ids << q.value(0).toLongLong();
        return ids;
    }
    // A user who is a member of the unit only.
    int tag(int egyseg)
    {
        // The rows are built in the order they depend on each other: group, user, officer, and
        // last the link that ties unit, officer and user together. That link is what the own-units
        // filters are tested through.
        runTestSql(conn, str("INSERT INTO AdmCsoport (CsoportNev) VALUES ('Adósok')"));
        runTestSql(conn, str("INSERT INTO AdmUser (FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg) "
                             "SELECT 'ado', 'x', 'Adós', MAX(CsoportID), '2099-01-01' FROM AdmCsoport"));
        const int user = lastId(str("AdmUser"), str("UserID"));
        runTestSql(conn, str("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID) VALUES ('Adó Előadó', 1, 1)"));
        const int dolgozo = lastId(str("Dolgozo"), str("DolgozoID"));
        runTestSql(conn, str("INSERT INTO IktSzervDolgozo (SzervID, DolgozoID, UserID) VALUES (?, ?, ?)"),
                   {egyseg, dolgozo, user});
        return user;
    }
    int egysegOf(int savID)
    {
        return one(str("SELECT SzervEgysegID FROM IktSavok WHERE SavID = ?"), {savID}).toInt();
    }
};

TEST_P(FoszamosServiceTest, TheYearsCasesNewestFirstAndOnlyTheUsersUnitsWithoutRight11047)
{
    int konyv2 = 0;
    const int sav2 = addBookWithBand(2026, str("ADO"), 1, &konyv2);
    runTestSql(conn, str("UPDATE IktSzervEgyseg SET SzervNev = 'Adó' WHERE SzervID = ?"), {egysegOf(sav2)});
    int konyvTavaly = 0;
    addYear(2025);
    const int savTavaly = addBookWithBand(2025, str("PH"), 1, &konyvTavaly);
    // The cases are inserted in another order than they were registered: January 5, February 1,
    // January 20. A list in insertion order would therefore fail the newest-first expectation.
    const qint64 regi = ugy(2026, sav, 251, str("a"), str("2026-01-05 10:00:00"));
    const qint64 uj = ugy(2026, sav, 252, str("b"), str("2026-02-01 09:00:00"));
    const qint64 ado = ugy(2026, sav2, 1, str("c"), str("2026-01-20 08:00:00"));
    const qint64 tavalyi = ugy(2025, savTavaly, 1, str("d"), str("2025-06-01 08:00:00"));
    // A collective is not listed.
    runTestSql(conn,
               str("INSERT INTO IktFoszam (IFEv, IFFoGyujto, IFIktatoKonyvID, IFSzervEgysegID, IFTargy, IktAllapotID) "
                   "VALUES (2026, 1, ?, ?, 'Gyűjtő', 1)"),
               {konyv, egysegOf(sav)});

    EXPECT_EQ(lista({}, {{str("FLEv"), 2026}}), (QList<qint64>{uj, ado, regi}));
    FoszamosListaFeltetel minden;
    // With every year listed the statement has no year to bind, so the map of values is empty.
    // Each filter switch decides which placeholders the caller must supply.
    minden.mindenEv = true;
    EXPECT_EQ(lista(minden, {}), (QList<qint64>{uj, ado, regi, tavalyi}));
    FoszamosListaFeltetel egyKonyv;
    egyKonyv.egyKonyv = true;
    EXPECT_EQ(lista(egyKonyv, {{str("FLEv"), 2026}, {str("IktKonyvID"), konyv2}}), QList<qint64>{ado});

    // A member of "Adó" alone: its cases, bands, officers, books and units.
    const int user = tag(egysegOf(sav2));
    FoszamosListaFeltetel sajat;
    sajat.sajatEgysegek = true;
    EXPECT_EQ(lista(sajat, {{str("FLEv"), 2026}, {str("UserID"), user}}), QList<qint64>{ado});
    // Band 0 means that no current band has to be kept on offer.
    EXPECT_EQ(sorok(FoszamosService::SavokSql(false, true), {{str("Ev"), 2026}, {str("Sav"), 0}, {str("UserID"), user}}),
              QList<qint64>{sav2});
    EXPECT_EQ(sorok(FoszamosService::IktatoKonyvSql(dialect(), true), {{str("Ev"), 2026}, {str("UserID"), user}}),
              QList<qint64>{konyv2});
    EXPECT_EQ(sorok(FoszamosService::SzervEgysegSql(true), {{str("UserID"), user}}),
              QList<qint64>{egysegOf(sav2)});
    // The helper returns the user and not the officer, so the single hit is identified by name.
    const QList<qint64> eloadok = sorok(FoszamosService::EloadoSql(true), {{str("UserID"), user}});
    EXPECT_EQ(eloadok.size(), 1);
    EXPECT_EQ(one(str("SELECT DolgozoNev FROM Dolgozo WHERE DolgozoID = ?"), {eloadok.value(0)}).toString(),
              str("Adó Előadó"));
    // The fixture may bring officers of its own, so without the unit filter only a lower bound is
    // checked.
    EXPECT_GE(sorok(FoszamosService::EloadoSql(false), {}).size(), 1);
    EXPECT_EQ(sorok(FoszamosService::IktatoKonyvSql(dialect(), false), {{str("Ev"), 2026}}),
              (QList<qint64>{konyv, konyv2}));
    EXPECT_EQ(sorok(FoszamosService::IktatasiEvSql(), {}), (QList<qint64>{2026, 2025}));

    // The list's party and its birth date text.
    runTestSql(conn, str("UPDATE SzeUgyfel SET szulido = '1980-04-05' WHERE UgyfelID = ?"), {ugyfel});
    // A condition is appended with AND, so the text must end inside a WHERE clause even when no
    // filter is set. Adding a GROUP BY or ORDER BY to the builder would break this as well as the
    // list helper.
    QSqlQuery q = runStatement(conn, FoszamosService::MasterSql(dialect(), minden) + str(" AND F.IktFoszamID = ?"),
                               {uj});
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(str("Neve")).toString().startsWith(str("Kiss Anna")));
    // The expected date is produced by the database's own function, so the check holds for the
    // format of whichever engine is running.
    EXPECT_EQ(q.value(str("szulido")).toString(), str(" ( Szül.Idő:") + runScalar(conn, str("SELECT LongYearMonthDay2('1980-04-05')")).toString() + str(" )"));
}

TEST_P(FoszamosServiceTest, AFullBandIsOfferedOnlyToTheCaseInItAndEveryBooksBandsWithoutTheChooser)
{
    int konyv2 = 0;
    const int sav2 = addBookWithBand(2026, str("ADO"), 1, &konyv2);
    // The fixture's band 251-260 is full.
    runTestSql(conn, str("UPDATE IktSavok SET SavKovetkezo = 261 WHERE SavID = ?"), {sav});
    const QString mind = FoszamosService::SavokSql(false, false);
    EXPECT_EQ(sorok(mind, {{str("Ev"), 2026}, {str("Sav"), 0}}), QList<qint64>{sav2});
    // Passing the full band as the current one brings it back, so a case already in it still finds
    // its own band among the choices.
    EXPECT_EQ(sorok(mind, {{str("Ev"), 2026}, {str("Sav"), sav}}), (QList<qint64>{sav, sav2}));
    // The last number of the band is still on offer.
    runTestSql(conn, str("UPDATE IktSavok SET SavKovetkezo = 260 WHERE SavID = ?"), {sav});
    EXPECT_EQ(sorok(mind, {{str("Ev"), 2026}, {str("Sav"), 0}}), (QList<qint64>{sav, sav2}));
    // With the book filter on, the first book's band drops out although it still has a number
    // left.
    EXPECT_EQ(sorok(FoszamosService::SavokSql(true, false), {{str("Ev"), 2026}, {str("Sav"), 0}, {str("IktKonyvID"), konyv2}}),
              QList<qint64>{sav2});
    // A band of another year or an inactive book is not offered.
    runTestSql(conn, str("UPDATE IktIktatoKonyv SET Aktiv = 0 WHERE IktatoKonyvID = ?"), {konyv2});
    // The first band still stands at 260 from above, so it is on offer and the inactive book
    // accounts for the one that is gone.
    EXPECT_EQ(sorok(mind, {{str("Ev"), 2026}, {str("Sav"), 0}}), QList<qint64>{sav});
    EXPECT_TRUE(sorok(mind, {{str("Ev"), 2025}, {str("Sav"), 0}}).isEmpty());
}

TEST_P(FoszamosServiceTest, TheYearIsOpenWithBandsAndWithoutAClosingRowAndTheBookMustBeOpen)
{
    // One service object is used throughout while the rows change under it. The answers differ
    // from call to call, so they have to come from the database each time and must not be
    // remembered.
    const FoszamosService s(conn);
    // Book 0 asks about the year alone, without looking at any book's closed mark.
    EXPECT_TRUE(s.evNyitott(2026, 0));
    EXPECT_TRUE(s.evNyitott(2026, konyv));
    EXPECT_FALSE(s.evLezart(2026));
    // No bands in 2027.
    EXPECT_FALSE(s.evNyitott(2027, 0));
    runTestSql(conn, str("UPDATE IktIktatoKonyv SET Lezart = 1 WHERE IktatoKonyvID = ?"), {konyv});
    EXPECT_FALSE(s.evNyitott(2026, konyv));
    // The book is opened again first, so that the refusals below come from the closing row and not
    // from the book.
    runTestSql(conn, str("UPDATE IktIktatoKonyv SET Lezart = 0 WHERE IktatoKonyvID = ?"), {konyv});
    runTestSql(conn, str("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2026)"));
    EXPECT_TRUE(s.evLezart(2026));
    EXPECT_FALSE(s.evNyitott(2026, konyv));
    EXPECT_FALSE(s.evNyitott(2026, 0));

    // The counts behind the "Új" menus; no post subsystem: no waiting post.
    EXPECT_EQ(s.foszamSablonDb(), 0);
    EXPECT_EQ(s.varakozoPostaDb(2026), 0);
    runTestSql(conn, str("INSERT INTO IktSablonFoszam (IktSablonFoszamNev, IFTargy, Aktiv) VALUES ('S', 'T', 1)"));
    EXPECT_EQ(s.foszamSablonDb(), 1);
}

TEST_P(FoszamosServiceTest, TheNoteSearchTakesPercentAndUnderscoreLiterally)
{
    // Each wanted note has a decoy that matches if the sign works as a wildcard: "50%" would also
    // find "500 forint", and "a_b" would also find "axb".
    const qint64 szazalek = ugy(2026, sav, 251, str("50% kedvezmény"), str("2026-01-01 10:00:00"));
    ugy(2026, sav, 252, str("500 forint"), str("2026-01-02 10:00:00"));
    ugy(2026, sav, 253, str("5 0 fél"), str("2026-01-03 10:00:00"));
    const qint64 alahuzas = ugy(2026, sav, 254, str("a_b"), str("2026-01-04 10:00:00"));
    ugy(2026, sav, 255, str("axb"), str("2026-01-05 10:00:00"));
    const qint64 idezojel = ugy(2026, sav, 256, str("O'Brien ügye"), str("2026-01-06 10:00:00"));
    FoszamosListaFeltetel f;
    f.megjegyzes = true;
    // The search text goes through MegjegyzesMinta before it is bound. Binding the raw text would
    // skip the escaping that this test is about.
    const auto keres = [&](const QString &szoveg) {
        return lista(f, {{str("FLEv"), 2026}, {str("IFmegjegyzes"), FoszamosService::MegjegyzesMinta(szoveg)}});
    };
    EXPECT_EQ(keres(str("50%")), QList<qint64>{szazalek});
    EXPECT_EQ(keres(str("a_b")), QList<qint64>{alahuzas});
    // The lower-case search finds "O'Brien", so case is ignored on both engines, and the
    // apostrophe does no harm because the pattern is a bound value.
    EXPECT_EQ(keres(str("'brien")), QList<qint64>{idezojel});
    EXPECT_EQ(keres(str("KEDVEZ")), QList<qint64>{szazalek});
    EXPECT_TRUE(FoszamosService::MegjegyzesMinta(QString()).isEmpty());

    // The documents' note likewise.
    const qint64 ugyID = szazalek;
    const int irat1 = addDocument(int(ugyID), 1);
    const int irat2 = addDocument(int(ugyID), 2);
    runTestSql(conn, str("UPDATE IktAlszam SET IAMegjegyzes = '10% előleg' WHERE IktAlszamID = ?"), {irat1});
    runTestSql(conn, str("UPDATE IktAlszam SET IAMegjegyzes = '100 előleg' WHERE IktAlszamID = ?"), {irat2});
    // The flag adds the note condition and with it a second placeholder. Without the flag, below,
    // the same case returns both documents.
    EXPECT_EQ(sorok(FoszamosService::DetailSql(dialect(), true),
                    {{str("IktFoszamID"), ugyID}, {str("IAmegjegyzes"), FoszamosService::MegjegyzesMinta(str("10%"))}}),
              QList<qint64>{irat1});
    EXPECT_EQ(sorok(FoszamosService::DetailSql(dialect(), false), {{str("IktFoszamID"), ugyID}}).size(), 2);
}

TEST_P(FoszamosServiceTest, AnItemNoLongerInTheYearsListNamesItsYear)
{
    // The expected text is built from the number the database function generates, or from the
    // plain code when that is null, followed by the mark with the item's year.
    EXPECT_EQ(FoszamosService(conn).hibasTetelSzoveg(tetel),
              runScalar(conn, str("SELECT coalesce(IKtIrattaritetelszamGeneralas(ev, ID, IktAgazatID, selejtid, LtID), "
                                  "Kod) FROM IktIrattariJel WHERE ID = ?"),
                        {tetel})
                      .toString()
                  + str(" | hibás, irattáritétel éve=2026"));
    // An unknown key gives an empty text and not the mark on its own.
    EXPECT_TRUE(FoszamosService(conn).hibasTetelSzoveg(999999).isEmpty());
}

// Parameterized tests run only once their suite is instantiated, so without this line none of the
// database tests above would run.
KALVORA_DB_TEST_SUITE(FoszamosServiceTest);
