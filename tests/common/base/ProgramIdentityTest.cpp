/*
 * Checks how a program's name leads to its identity, and how the settings and offices follow from
 * that identity. fillProgramIdentity copies the constants found by name into one global object and
 * reads the offices; the capabilities answer from its program type, and the settings functions
 * choose their file by its key name. Tests that use program settings therefore fill the identity
 * first. The fixture gives each test an empty settings folder, so what is not written reads as its
 * default.
 */
#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/CommFunc.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A private settings folder and office settings file; the identity and the application
// title are put back afterwards.
class ProgramIdentityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Saved before a test can change them: both are global and outlive the fixture.
        m_savedIdentity = programIdentity();
        m_savedTitle = applicationTitle();
        qputenv(SettingsFolderVariable, m_dir.filePath(QStringLiteral("settings")).toUtf8());
        // The variable names a file that does not exist until writeOffices() is called, so a test
        // that skips that call runs without office settings.
        qputenv(OfficesFileVariable, officesFile().toUtf8());
    }
    void TearDown() override
    {
        qunsetenv(SettingsFolderVariable);
        qunsetenv(OfficesFileVariable);
        programIdentity() = m_savedIdentity;
        setApplicationTitle(m_savedTitle);
    }

    QString officesFile() const { return m_dir.filePath(QStringLiteral("offices.ini")); }
    // Replaces the whole file, so a second call in a test leaves nothing of the first. The file is
    // closed on return and its content is then on disk for the reader. A failed open ends only
    // this helper, not the test that called it.
    void writeOffices(const QByteArray &content)
    {
        QFile f(officesFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

private:
    QTemporaryDir m_dir;
    ProgramIdentity m_savedIdentity;
    QString m_savedTitle;
};

TEST_F(ProgramIdentityTest, ConstantsOfTheFivePrograms)
{
    struct Row {
        const char *deliverable;
        int type;
        const char *title;
        const char *helpFile;
    };
    const Row rows[] = {
        {"somarin", 14, "Szociálpolitika", ""},
        {"kelbrin", 13, "Gyermekvédelem", "\\Help\\Kelbrin.hlp"},
        {"tavrin", 12, "Iktatás", "Help\\Tavrin.hlp"},
        {"drumont", 15, "Pénzügy", ".\\help\\Drumont.hlp"},
        {"billaro", 6, "Számlázás", "help\\Szamlazas.hlp"},
    };
    // A program added to the table has to be added to the rows above as well, or this count fails.
    EXPECT_EQ(programConstantsTable().size(), 5);
    for (const Row &r : rows) {
        SCOPED_TRACE(r.deliverable);
        // Looked up in upper case while the names are kept in lower case, so the search must
        // ignore case.
        const auto c = findProgramConstants(QString::fromUtf8(r.deliverable).toUpper());
        ASSERT_TRUE(c.has_value());
        EXPECT_EQ(c->ProgramType, r.type);
        EXPECT_EQ(c->Title, QString::fromUtf8(r.title));
        EXPECT_EQ(c->HelpFile, QString::fromUtf8(r.helpFile));
    }
    // An unknown or empty name gives no constants. Callers that dereference the result directly,
    // as the tests below do, must pass a known name.
    EXPECT_FALSE(findProgramConstants(QStringLiteral("omnira")).has_value());
    EXPECT_FALSE(findProgramConstants(QString()).has_value());
}

TEST_F(ProgramIdentityTest, CapabilitiesOfTheProgramTypes)
{
    struct Row {
        int type;
        bool storesWindowSizes;
        bool adminAtStart;
        bool skipsVersionCheck;
        bool welfareClients;
        bool userStartMode;
        // Has a default so that only the row of type 12, the one with the right, needs to spell it
        // out.
        bool fieldRights = false;
    };
    const Row rows[] = {
        {0, true, false, true, false, false},         {6, false, false, false, false, false},
        {7, true, false, true, false, false},         {9, true, true, false, false, true},
        {12, false, true, false, false, false, true}, {13, false, true, false, true, false},
        {14, false, true, false, true, false},        {15, false, false, false, false, false},
        {19, true, false, false, false, false},       {23, true, false, true, false, false},
        {24, true, false, true, false, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.type);
        // Only the type is changed between rows, so the answers must be worked out from it at each
        // call and not stored when the identity is filled.
        programIdentity().ProgramType = r.type;
        const ProgramIdentity &id = programIdentity();
        EXPECT_EQ(id.StoresWindowSizes(), r.storesWindowSizes);
        EXPECT_EQ(id.OffersAdminModeAtStart(), r.adminAtStart);
        EXPECT_EQ(id.SkipsVersionCheck(), r.skipsVersionCheck);
        EXPECT_EQ(id.ServesWelfareClients(), r.welfareClients);
        EXPECT_EQ(id.ReadsUserStartMode(), r.userStartMode);
        EXPECT_EQ(id.KeepsFieldRights(), r.fieldRights);
    }
}

// Each capability against the program types it stands for, over every type: the types a place
// tested by number before it was named.
TEST_F(ProgramIdentityTest, NamedCapabilitiesAnswerForTheirTypesOnly)
{
    struct Row {
        const char *name;
        // A pointer to the member function lets one loop call each capability by its row.
        bool (ProgramIdentity::*capability)() const;
        QList<int> types;
        bool negated = false; // true for every type but these
    };
    const Row rows[] = {
        {"IsSocialPolicy", &ProgramIdentity::IsSocialPolicy, {14}},
        {"IsChildProtection", &ProgramIdentity::IsChildProtection, {13}},
        {"ServesChildren", &ProgramIdentity::ServesChildren, {13, 16}},
        {"PaysBothWelfarePrograms", &ProgramIdentity::PaysBothWelfarePrograms, {15}},
        {"ServesWelfareClients", &ProgramIdentity::ServesWelfareClients, {13, 14}},
        {"LinksUsersToStaff", &ProgramIdentity::LinksUsersToStaff, {13, 14, 15}},
        {"PairsAddressesWithNationalRegister", &ProgramIdentity::PairsAddressesWithNationalRegister, {13, 14, 15}},
        {"RefusesEqualClientAddresses", &ProgramIdentity::RefusesEqualClientAddresses, {12}},
        {"KeepsBankAccounts", &ProgramIdentity::KeepsBankAccounts, {12}, true},
        {"RecountsHouseholdMembers", &ProgramIdentity::RecountsHouseholdMembers, {9, 14}},
        {"NamesClientsKliens", &ProgramIdentity::NamesClientsKliens, {9}},
        {"OpensListsOnFirstPage", &ProgramIdentity::OpensListsOnFirstPage, {2, 4, 5, 10, 11, 16, 25}},
        {"HidesListColumnSetup", &ProgramIdentity::HidesListColumnSetup, {9, 13, 14, 15}},
        {"HidesListHelp", &ProgramIdentity::HidesListHelp, {9}},
        {"MaximizesListWindows", &ProgramIdentity::MaximizesListWindows, {6, 12, 13, 14, 15}},
        {"FiltersWithLookupCombos", &ProgramIdentity::FiltersWithLookupCombos, {24}},
    };
    for (const Row &r : rows)
        for (int type = -1; type <= 32; ++type) {
            SCOPED_TRACE(QStringLiteral("%1, type %2").arg(QLatin1String(r.name)).arg(type).toStdString());
            // The comparison flips the answer for a negated row. KeepsBankAccounts lists 12: type
            // 12 gives true != true, so false is expected; type 13 gives false != true, so true.
            const bool expected = r.types.contains(type) != r.negated;
            // Asked twice, once of an identity made for the type alone and once of the global one,
            // as both must agree.
            EXPECT_EQ((ProgramIdentity::ofType(type).*r.capability)(), expected);
            programIdentity().ProgramType = type;
            EXPECT_EQ((programIdentity().*r.capability)(), expected);
        }
}

TEST_F(ProgramIdentityTest, FillingSetsTheConstantsAndClearsTheStartSwitches)
{
    // The switches and the office are set to other values first, so a fill that leaves them
    // untouched fails the checks below.
    programIdentity().SetupMode = true;
    programIdentity().Offline = true;
    programIdentity().UpdateWatching = true;
    programIdentity().SelectedOffice.OfficeName = QStringLiteral("régi");

    fillProgramIdentity(*findProgramConstants(QStringLiteral("tavrin")));
    const ProgramIdentity &id = programIdentity();
    EXPECT_EQ(id.ProgramType, 12);
    EXPECT_EQ(id.Title, QStringLiteral("Iktatás"));
    // The constants hold no key name of their own; it is taken from the title, and the settings
    // file is named after it.
    EXPECT_EQ(id.RegistryKeyName, QStringLiteral("Iktatás"));
    EXPECT_EQ(id.HelpFile, QStringLiteral("Help\\Tavrin.hlp"));
    EXPECT_FALSE(id.SetupMode);
    EXPECT_FALSE(id.Offline);
    EXPECT_FALSE(id.UpdateWatching);
    EXPECT_TRUE(id.SelectedOffice.OfficeName.isEmpty());
    // No office settings: one office named by the title, on connection 0.
    ASSERT_EQ(id.Offices.size(), 1);
    EXPECT_EQ(id.Offices[0].DisplayName, QStringLiteral("Iktatás"));
    EXPECT_EQ(id.Offices[0].ConnectionIndex, 0);
    EXPECT_EQ(programRegistryKeyName(), QStringLiteral("Iktatás"));
    EXPECT_TRUE(programSettings().fileName().endsWith(QStringLiteral("/Kalvora/Iktatás.ini")));
}

TEST_F(ProgramIdentityTest, KeyNameFallsBackToTheApplicationTitle)
{
    // An empty title leaves the key name empty as well, which is what starts the fallback.
    fillProgramIdentity(ProgramConstants{QStringLiteral("x"), 9, QString(), QString()});
    EXPECT_TRUE(programIdentity().RegistryKeyName.isEmpty());

    setApplicationTitle(QStringLiteral("Családsegítő"));
    EXPECT_EQ(programRegistryKeyName(), QStringLiteral("Családsegítő"));
    EXPECT_TRUE(programSettings().fileName().endsWith(QStringLiteral("/Kalvora/Családsegítő.ini")));

    setApplicationTitle(QString());
    // The last resort is Qt's display name, which falls back to the application name when none is
    // set, so the key never ends up empty here.
    EXPECT_EQ(programRegistryKeyName(), QGuiApplication::applicationDisplayName());
    EXPECT_FALSE(programRegistryKeyName().isEmpty());
}

TEST_F(ProgramIdentityTest, OfficesAreReadInTheOrderOfTheFile)
{
    // The first section mixes what the reader must accept: a byte order mark, a comment before any
    // section, CRLF line ends, key names in any casing and spaces around the equals sign.
    writeOffices("\xEF\xBB\xBF; offices of this workstation\r\n"
                 "[Polgármesteri Hivatal]\r\n"
                 "connectionindex = 2\r\n"
                 "OfficeName=Kisváros Polgármesteri Hivatala\r\n"
                 "OfficeAddress=1234 Kisváros, Fő utca 1.\r\n"
                 "TOWNCODE=12345\r\n"
                 "PayerName=Kisváros Önkormányzata\r\n"
                 "\r\n"
                 "[Második]\r\n"
                 "DisplayName=Szociális iroda\r\n"
                 "ConnectionIndex=nem szám\r\n"
                 "# a comment\r\n"
                 "CaptionName=Szoc=iroda\r\n"
                 "[Harmadik]\r\n"
                 "ConnectionIndex=-1\r\n");
    const QList<OfficeEntry> offices = readOffices(officesFile());
    ASSERT_EQ(offices.size(), 3);
    // Without a DisplayName line the section name is shown; the second office has one, and it wins
    // over its section name.
    EXPECT_EQ(offices[0].DisplayName, QStringLiteral("Polgármesteri Hivatal"));
    EXPECT_EQ(offices[0].ConnectionIndex, 2);
    EXPECT_EQ(offices[0].OfficeName, QStringLiteral("Kisváros Polgármesteri Hivatala"));
    EXPECT_EQ(offices[0].OfficeAddress, QStringLiteral("1234 Kisváros, Fő utca 1."));
    EXPECT_EQ(offices[0].TownCode, QStringLiteral("12345"));
    EXPECT_EQ(offices[0].PayerName, QStringLiteral("Kisváros Önkormányzata"));
    EXPECT_EQ(offices[1].DisplayName, QStringLiteral("Szociális iroda"));
    EXPECT_EQ(offices[1].ConnectionIndex, 1); // not a number: its position
    // Only the first equals sign splits the line, so the value may contain another.
    EXPECT_EQ(offices[1].CaptionName, QStringLiteral("Szoc=iroda"));
    EXPECT_EQ(offices[2].ConnectionIndex, 2); // negative: its position

    // The fill reads the same file through the environment variable and takes its three offices in
    // place of the single default one.
    fillProgramIdentity(*findProgramConstants(QStringLiteral("somarin")));
    EXPECT_EQ(programIdentity().Offices.size(), 3);

    // A file with nothing but a comment counts as no offices, and the fill goes back to one office
    // named by the title.
    writeOffices("; no office yet\n");
    EXPECT_TRUE(readOffices(officesFile()).isEmpty());
    fillProgramIdentity(*findProgramConstants(QStringLiteral("somarin")));
    ASSERT_EQ(programIdentity().Offices.size(), 1);
    EXPECT_EQ(programIdentity().Offices[0].DisplayName, QStringLiteral("Szociálpolitika"));
}

TEST_F(ProgramIdentityTest, OfficeSwitchesAreOffUnlessSwitchedOn)
{
    // Only 1 and true, in any casing, switch on. The value 0, another word such as "igen", an
    // empty value and a missing key all leave the switch off.
    writeOffices("[Egy]\n"
                 "SzamitasMegjegyzesMindig=1\n"
                 "lftkepletszorzoemelt = TRUE\n"
                 "LftKibovitettBeallitas=0\n"
                 "[Kettő]\n"
                 "SzamitasMegjegyzesMindig=igen\n"
                 "LftKepletSzorzoEmelt=\n"
                 "LftKibovitettBeallitas=true\n"
                 "[Három]\n"
                 "OfficeName=Hivatal\n");
    const QList<OfficeEntry> offices = readOffices(officesFile());
    ASSERT_EQ(offices.size(), 3);
    const struct {
        // One row per section in file order. In the second section "igen" and the empty value give
        // false, and only the last switch is true.
        bool megjegyzes, szorzo, kibovitett;
    } expected[] = {{true, true, false}, {false, false, true}, {false, false, false}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(offices[i].SzamitasMegjegyzesMindig, expected[i].megjegyzes) << i;
        EXPECT_EQ(offices[i].LftKepletSzorzoEmelt, expected[i].szorzo) << i;
        EXPECT_EQ(offices[i].LftKibovitettBeallitas, expected[i].kibovitett) << i;
    }
    // The office served without a settings file has every switch off.
    writeOffices("; none\n");
    fillProgramIdentity(*findProgramConstants(QStringLiteral("somarin")));
    ASSERT_EQ(programIdentity().Offices.size(), 1);
    EXPECT_FALSE(programIdentity().Offices[0].SzamitasMegjegyzesMindig);
    EXPECT_FALSE(programIdentity().Offices[0].LftKepletSzorzoEmelt);
    EXPECT_FALSE(programIdentity().Offices[0].LftKibovitettBeallitas);
}

TEST_F(ProgramIdentityTest, SettingsDefaults)
{
    fillProgramIdentity(*findProgramConstants(QStringLiteral("somarin")));
    // The default comes from the caller: true when no argument is given, or the one passed in, as
    // on the next line. It counts only while nothing is stored.
    EXPECT_TRUE(readSuiteNovrest());
    EXPECT_FALSE(readSuiteNovrest(false)); // the update check's default
    EXPECT_FALSE(readSuiteInetnelk());
    EXPECT_FALSE(readSuiteNetx());
    EXPECT_TRUE(readSuiteInstallDir().isEmpty());
    EXPECT_TRUE(readSuiteConnectionStrings().isEmpty());
    EXPECT_TRUE(readProgramConnection().isEmpty());
    EXPECT_EQ(readProgramConnectionTimeout(), 30);
    EXPECT_EQ(readUtolsoAdatbazis(), 0);

    // A stored value of the wrong kind reads as the default.
    programSettings().writeString(QStringLiteral("settings"), QStringLiteral("connectiontimeout"),
                                  QStringLiteral("harminc"));
    EXPECT_EQ(readProgramConnectionTimeout(), 30);
}

TEST_F(ProgramIdentityTest, SettingsValuesRoundTripInTheirKeys)
{
    fillProgramIdentity(*findProgramConstants(QStringLiteral("somarin")));
    writeSuiteNovrest(false);
    writeSuiteInetnelk(true);
    // These two values are stored directly under their names, so the readers are checked against
    // the names themselves and not against a matching writer.
    SettingsKey::suite().writeBool(QStringLiteral("Settings"), QStringLiteral("NetX"), true);
    SettingsKey::suite().writeString(QString(), QStringLiteral("InstallDir"), QStringLiteral("/opt/kalvora"));
    writeProgramConnection(QStringLiteral("Provider=SQLite;Data Source=/srv/a.db"));
    writeProgramConnectionTimeout(60);
    writeUtolsoAdatbazis(2);

    // The stored false must win over the default of true.
    EXPECT_FALSE(readSuiteNovrest());
    EXPECT_TRUE(readSuiteInetnelk());
    EXPECT_TRUE(readSuiteNetx());
    EXPECT_EQ(readSuiteInstallDir(), QStringLiteral("/opt/kalvora"));
    EXPECT_EQ(readProgramConnection(), QStringLiteral("Provider=SQLite;Data Source=/srv/a.db"));
    EXPECT_EQ(readProgramConnectionTimeout(), 60);
    EXPECT_EQ(readUtolsoAdatbazis(), 2);

    // Another program's key keeps its own values.
    const SettingsKey tavrin = SettingsKey::program(QStringLiteral("Iktatás"));
    EXPECT_TRUE(readProgramConnection(tavrin).isEmpty());
    EXPECT_EQ(readProgramConnectionTimeout(tavrin), 30);
    // Writing to the other key must leave the current program's string as it was, which the last
    // line checks.
    writeProgramConnection(QStringLiteral("masik"), tavrin);
    EXPECT_EQ(readProgramConnection(tavrin), QStringLiteral("masik"));
    EXPECT_EQ(readProgramConnection(), QStringLiteral("Provider=SQLite;Data Source=/srv/a.db"));
}

TEST_F(ProgramIdentityTest, ConnectionListHasNoGaps)
{
    writeSuiteConnectionStrings({QStringLiteral("c0"), QStringLiteral("c1"), QStringLiteral("c2")});
    EXPECT_EQ(readSuiteConnectionStrings(),
              (QStringList{QStringLiteral("c0"), QStringLiteral("c1"), QStringLiteral("c2")}));
    // Each string is a value of its own, numbered from 0, so three strings make three values.
    EXPECT_EQ(SettingsKey::suite().valueNames(QStringLiteral("Settings\\Kapcsolatok")).size(), 3);

    // Reading stops at the first missing number.
    SettingsKey::suite().writeString(QStringLiteral("Settings\\Kapcsolatok"), QStringLiteral("ConnectionString4"),
                                     QStringLiteral("c4"));
    // Numbers 0, 2 and 4 are left. The reader finds 0, misses 1 and stops, so c2 and c4 are stored
    // but not returned.
    SettingsKey::suite().deleteValue(QStringLiteral("Settings\\Kapcsolatok"), QStringLiteral("ConnectionString1"));
    EXPECT_EQ(readSuiteConnectionStrings(), QStringList{QStringLiteral("c0")});

    // Writing fills from 0 on; higher numbers already stored stay.
    writeSuiteConnectionStrings(
        {QStringLiteral("n0"), QStringLiteral("n1"), QStringLiteral("n2"), QStringLiteral("n3")});
    // Numbers 0 to 3 are written and c2 is replaced by n2. With the gap closed the reader goes on
    // to the old number 4, so four strings written give five read.
    EXPECT_EQ(readSuiteConnectionStrings(),
              (QStringList{QStringLiteral("n0"), QStringLiteral("n1"), QStringLiteral("n2"), QStringLiteral("n3"),
                           QStringLiteral("c4")}));
    // Writing a shorter list does not shorten the stored one: only number 0 changes, and n1, n2,
    // n3 and c4 still follow it. A caller that wants fewer connections has to delete the rest
    // itself.
    writeSuiteConnectionStrings({QStringLiteral("x0")});
    EXPECT_EQ(readSuiteConnectionStrings().first(), QStringLiteral("x0"));
    EXPECT_EQ(readSuiteConnectionStrings().size(), 5);

    // Names written by hand in another casing are found.
    SettingsKey::suite().writeString(QStringLiteral("settings/kapcsolatok"), QStringLiteral("connectionstring5"),
                                     QStringLiteral("c5"));
    // Number 5 follows 4 without a gap, so it counts as the sixth, although the group was written
    // in lower case and with a forward slash.
    EXPECT_EQ(readSuiteConnectionStrings().size(), 6);
}
