/*
 * Holds which program of the suite is running and what follows from that: its title, its offices,
 * its stored settings and the behaviour that differs by program type. At start
 * findProgramConstants picks a row of the built-in table and fillProgramIdentity copies it into
 * the one shared ProgramIdentity, adding the offices read from the ini file. The predicates derive
 * their answers from ProgramType alone. The settings functions read and write either the suite's
 * common key or a program's own key, whose name comes from the filled identity, so programSettings
 * belongs after the fill.
 */
#include "common/model/base/ProgramIdentity.h"

#include "common/model/lib/CommFunc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <algorithm>

namespace {

// The stem of the numbered entries: ConnectionString0, ConnectionString1 and so on.
const QString ConnectionStringName = QStringLiteral("ConnectionString");

// Office values by their name in the office settings.
struct OfficeField {
    const char *name;
    // A pointer to member lets readOffices fill any listed text in one loop; a further text
    // setting needs only a row in OfficeFields.
    QString OfficeEntry::*member;
};

const OfficeField OfficeFields[] = {
    {"DisplayName", &OfficeEntry::DisplayName},
    {"CaptionName", &OfficeEntry::CaptionName},
    {"OfficeName", &OfficeEntry::OfficeName},
    {"OfficeAddress", &OfficeEntry::OfficeAddress},
    {"Town", &OfficeEntry::Town},
    {"PostCode", &OfficeEntry::PostCode},
    {"Street", &OfficeEntry::Street},
    {"County", &OfficeEntry::County},
    {"CountyCode", &OfficeEntry::CountyCode},
    {"TownCode", &OfficeEntry::TownCode},
    {"PayerName", &OfficeEntry::PayerName},
    {"PayerAddress", &OfficeEntry::PayerAddress},
};

// Office switches by their name in the office settings.
struct OfficeSwitch {
    const char *name;
    // Kept apart from the texts because the value goes through switchOn before it is stored.
    bool OfficeEntry::*member;
};

const OfficeSwitch OfficeSwitches[] = {
    {"SzamitasMegjegyzesMindig", &OfficeEntry::SzamitasMegjegyzesMindig},
    {"LftKepletSzorzoEmelt", &OfficeEntry::LftKepletSzorzoEmelt},
    {"LftKibovitettBeallitas", &OfficeEntry::LftKibovitettBeallitas},
};

// "1" or "true" (without regard to case); anything else is off.
bool switchOn(const QString &value)
{
    return value == u"1" || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString applicationTitleText()
{
    const QString title = applicationTitle();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

} // namespace

// One instance for the whole process, returned by reference: a later fillProgramIdentity changes
// what holders of the reference see.
ProgramIdentity &programIdentity()
{
    static ProgramIdentity identity;
    return identity;
}

// A type not listed here stores its window sizes, so a new program does so without a change.
bool ProgramIdentity::StoresWindowSizes() const
{
    switch (ProgramType) {
    case 6:
    case 12:
    case 13:
    case 14:
    case 15: return false;
    default: return true;
    }
}

bool ProgramIdentity::OffersAdminModeAtStart() const
{
    return ProgramType == 9 || ProgramType == 12 || ProgramType == 13 || ProgramType == 14;
}

bool ProgramIdentity::SkipsVersionCheck() const
{
    return ProgramType == 0 || ProgramType == 7 || ProgramType == 23 || ProgramType == 24;
}

bool ProgramIdentity::ServesWelfareClients() const
{
    return ProgramType == 13 || ProgramType == 14;
}

bool ProgramIdentity::ReadsUserStartMode() const
{
    return ProgramType == 9;
}

// Each row gives the deliverable's name, program type, title and help file, in that order. The
// title is also used as the name of the settings key.
const QList<ProgramConstants> &programConstantsTable()
{
    static const QList<ProgramConstants> table = {
        {QStringLiteral("somarin"), 14, QStringLiteral("Szociálpolitika"), QString()},
        {QStringLiteral("kelbrin"), 13, QStringLiteral("Gyermekvédelem"), QStringLiteral("\\Help\\Kelbrin.hlp")},
        {QStringLiteral("tavrin"), 12, QStringLiteral("Iktatás"), QStringLiteral("Help\\Tavrin.hlp")},
        {QStringLiteral("drumont"), 15, QStringLiteral("Pénzügy"), QStringLiteral(".\\help\\Drumont.hlp")},
        {QStringLiteral("billaro"), 6, QStringLiteral("Számlázás"), QStringLiteral("help\\Szamlazas.hlp")},
    };
    return table;
}

// The name is matched without regard to case; an unknown one gives nullopt, and the caller has to
// decide what to do then.
std::optional<ProgramConstants> findProgramConstants(const QString &deliverable)
{
    for (const ProgramConstants &c : programConstantsTable())
        if (c.Deliverable.compare(deliverable, Qt::CaseInsensitive) == 0)
            return c;
    return std::nullopt;
}

void fillProgramIdentity(const ProgramConstants &constants)
{
    ProgramIdentity &id = programIdentity();
    // Starts from a blank identity so that nothing of an earlier fill remains, such as its
    // offices.
    id = ProgramIdentity();
    id.ProgramType = constants.ProgramType;
    id.Title = constants.Title;
    // Changing a title in the table therefore also changes the key, and settings saved under the
    // old title are no longer found.
    id.RegistryKeyName = constants.Title;
    id.HelpFile = constants.HelpFile;
    id.Offices = readOffices(officesFileName());
    // A missing file or one without sections still yields one office, so the list is never empty
    // after a fill.
    if (id.Offices.isEmpty()) {
        OfficeEntry office;
        office.DisplayName = constants.Title.isEmpty() ? applicationTitleText() : constants.Title;
        id.Offices << office;
    }
}

QString programRegistryKeyName()
{
    const QString name = programIdentity().RegistryKeyName;
    return name.isEmpty() ? applicationTitleText() : name;
}

SettingsKey programSettings()
{
    return SettingsKey::program(programRegistryKeyName());
}

// The environment variable, when set, gives the whole file name and is used unchanged; otherwise
// offices.ini is looked for beside the executable.
QString officesFileName()
{
    const QString moved = qEnvironmentVariable(OfficesFileVariable);
    if (!moved.isEmpty())
        return moved;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("offices.ini"));
}

// Reads sections of "name=value" lines, one section for each office, in file order. A file that
// cannot be opened gives an empty list, the same as one without sections. For example, [A]
// followed by [B] with ConnectionIndex=5 gives two offices with the indexes 0 and 5.
QList<OfficeEntry> readOffices(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString content = QString::fromUtf8(file.readAll());
    // A byte order mark left in place would keep the first line from starting with "[", and its
    // section would be lost.
    if (content.startsWith(QChar(0xFEFF)))
        content.remove(0, 1);

    QList<OfficeEntry> offices;
    for (const QString &rawLine : content.split(QLatin1Char('\n'))) {
        // Trimming also removes the carriage return that Windows line ends leave after the split.
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            OfficeEntry office;
            office.DisplayName = line.mid(1, line.size() - 2).trimmed();
            // Taken before the office is appended, so it is the section's position counted from 0;
            // a ConnectionIndex line may replace it.
            office.ConnectionIndex = int(offices.size());
            offices << office;
            continue;
        }
        // Only the first equals sign separates, so a value may contain others: "OfficeName=A=B"
        // gives "A=B".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Without a section there is no office to fill, so lines above the first one are skipped,
        // as are lines with no equals sign.
        if (offices.isEmpty() || eq < 0)
            continue;
        const QString name = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        OfficeEntry &office = offices.last();
        if (name.compare(QLatin1String("ConnectionIndex"), Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const int index = value.toInt(&ok);
            // A negative or non-numeric index is ignored and the positional one stays.
            if (ok && index >= 0)
                office.ConnectionIndex = index;
            continue;
        }
        // A name found in neither table is passed over without an error; when a name is repeated
        // in a section, the last value stays.
        for (const OfficeField &f : OfficeFields)
            if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
                office.*f.member = value;
        for (const OfficeSwitch &f : OfficeSwitches)
            if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
                office.*f.member = switchOn(value);
    }
    return offices;
}

// The caller chooses what a missing value means here, while the other suite switches read as off.
bool readSuiteNovrest(bool defaultValue)
{
    return SettingsKey::suite().readBool(SuiteSettingsSection, QStringLiteral("Novrest"), defaultValue);
}

void writeSuiteNovrest(bool value)
{
    SettingsKey::suite().writeBool(SuiteSettingsSection, QStringLiteral("Novrest"), value);
}

bool readSuiteInetnelk()
{
    return SettingsKey::suite().readBool(SuiteSettingsSection, QStringLiteral("inetnelk"), false);
}

void writeSuiteInetnelk(bool value)
{
    SettingsKey::suite().writeBool(SuiteSettingsSection, QStringLiteral("inetnelk"), value);
}

bool readSuiteNetx()
{
    return SettingsKey::suite().readBool(QStringLiteral("settings"), QStringLiteral("netx"), false);
}

QString readSuiteInstallDir()
{
    return SettingsKey::suite().readString(QString(), QStringLiteral("InstallDir"));
}

QStringList readSuiteConnectionStrings()
{
    const SettingsKey suite = SettingsKey::suite();
    QStringList connections;
    // The first missing number ends the list: with entries 0, 1 and 3 stored, only 0 and 1 are
    // returned.
    for (int n = 0;; ++n) {
        const QString name = ConnectionStringName + QString::number(n);
        if (!suite.valueExists(SuiteConnectionsSection, name))
            break;
        connections << suite.readString(SuiteConnectionsSection, name);
    }
    return connections;
}

void writeSuiteConnectionStrings(const QStringList &connections)
{
    SettingsKey suite = SettingsKey::suite();
    // Numbering from 0 without gaps is what readSuiteConnectionStrings needs to find every entry
    // written.
    for (int n = 0; n < connections.size(); ++n)
        suite.writeString(SuiteConnectionsSection, ConnectionStringName + QString::number(n), connections[n]);
}

QString readProgramConnection(const SettingsKey &programKey)
{
    return programKey.readString(ProgramSettingsSection, QStringLiteral("Connection"));
}

void writeProgramConnection(const QString &connection, SettingsKey programKey)
{
    programKey.writeString(ProgramSettingsSection, QStringLiteral("Connection"), connection);
}

int readProgramConnectionTimeout(const SettingsKey &programKey)
{
    return programKey.readInteger(ProgramSettingsSection, QStringLiteral("ConnectionTimeout"), 30);
}

void writeProgramConnectionTimeout(int seconds, SettingsKey programKey)
{
    programKey.writeInteger(ProgramSettingsSection, QStringLiteral("ConnectionTimeout"), seconds);
}

// Gives 0 when nothing is stored, which is also the index readOffices gives the first section by
// default.
int readUtolsoAdatbazis(const SettingsKey &programKey)
{
    return programKey.readInteger(ProgramSettingsSection, QStringLiteral("UtolsoAdatbazis"), 0);
}

void writeUtolsoAdatbazis(int connectionIndex, SettingsKey programKey)
{
    programKey.writeInteger(ProgramSettingsSection, QStringLiteral("UtolsoAdatbazis"), connectionIndex);
}

bool ProgramIdentity::KeepsFieldRights() const
{
    return ProgramType == 12;
}

bool ProgramIdentity::ListsEveryTemplate() const
{
    return ProgramType == 12 || ProgramType == 15;
}

bool ProgramIdentity::GroupsTemplates() const
{
    return ProgramType == 12;
}

namespace {
// Tells whether the type is in the list, for the predicates that hold for several programs.
bool typeAmong(int type, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}
} // namespace

bool ProgramIdentity::IsSocialPolicy() const
{
    return ProgramType == 14;
}

bool ProgramIdentity::IsChildProtection() const
{
    return ProgramType == 13;
}

// Wider than IsChildProtection: type 16 counts here as well.
bool ProgramIdentity::ServesChildren() const
{
    return typeAmong(ProgramType, {13, 16});
}

bool ProgramIdentity::PaysBothWelfarePrograms() const
{
    return ProgramType == 15;
}

bool ProgramIdentity::LinksUsersToStaff() const
{
    return typeAmong(ProgramType, {13, 14, 15});
}

bool ProgramIdentity::PairsAddressesWithNationalRegister() const
{
    return typeAmong(ProgramType, {13, 14, 15});
}

bool ProgramIdentity::RefusesEqualClientAddresses() const
{
    return ProgramType == 12;
}

// Stated as an exclusion, so every type but 12 keeps them, a newly added one included.
bool ProgramIdentity::KeepsBankAccounts() const
{
    return ProgramType != 12;
}

bool ProgramIdentity::RecountsHouseholdMembers() const
{
    return typeAmong(ProgramType, {9, 14});
}

bool ProgramIdentity::NamesClientsKliens() const
{
    return ProgramType == 9;
}

bool ProgramIdentity::OpensListsOnFirstPage() const
{
    return typeAmong(ProgramType, {2, 4, 5, 10, 11, 16, 25});
}

bool ProgramIdentity::HidesListColumnSetup() const
{
    return typeAmong(ProgramType, {9, 13, 14, 15});
}

bool ProgramIdentity::HidesListHelp() const
{
    return ProgramType == 9;
}

// The same five types for which StoresWindowSizes is false. The two lists are separate, so a
// change to one does not reach the other.
bool ProgramIdentity::MaximizesListWindows() const
{
    return typeAmong(ProgramType, {6, 12, 13, 14, 15});
}

bool ProgramIdentity::FiltersWithLookupCombos() const
{
    return ProgramType == 24;
}

// Makes a separate identity with only the type set, so the predicates can be asked about another
// program without touching the shared one. Its title, key name and offices are not filled.
ProgramIdentity ProgramIdentity::ofType(int programType)
{
    ProgramIdentity identity;
    identity.ProgramType = programType;
    return identity;
}
