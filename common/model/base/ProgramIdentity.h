#pragma once
// The running program's identity (type code, title, settings key, help file, the offices
// this workstation serves and the start switches), and the values of the suite's and the
// program's settings keys that the start, the connection chooser and the data module share.

#include "platform/settings/SettingsKey.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One office (database) this workstation serves.
struct OfficeEntry {
    QString DisplayName; // text of the entry in the connection chooser
    int ConnectionIndex = 0; // uses the suite's stored connection string ConnectionString<n>
    QString CaptionName; // short name in the main window caption
    QString OfficeName;
    QString OfficeAddress;
    QString Town;
    QString PostCode;
    QString Street;
    QString County;
    QString CountyCode;
    QString TownCode;
    QString PayerName;
    QString PayerAddress;
    // The office's switches of the means-test calculators, all off by default: always record
    // the calculation note; the housing-support multiplier starts at 0.4 instead of 0.15; the
    // supplement settings window shows its extended page.
    bool SzamitasMegjegyzesMindig = false;
    bool LftKepletSzorzoEmelt = false;
    bool LftKibovitettBeallitas = false;
};

// One record per process: filled at start, before the connection chooser; afterwards only
// the chooser changes it (SelectedOffice and the three start switches).
struct ProgramIdentity {
    int ProgramType = 0;
    QString Title;
    QString RegistryKeyName; // the program's settings key; equal to Title
    QString HelpFile;
    QList<OfficeEntry> Offices;
    OfficeEntry SelectedOffice;
    bool SetupMode = false; // "Adminisztráció"
    bool Offline = false; // "Internetkapcsolat nélkül"; once set, never reset
    bool UpdateWatching = false; // "Frissítések ellenőrzése"

    // What the program type decides, named; the type numbers live only behind these.
    // The suite's own programs (6, 12, 13, 14, 15) keep no window sizes.
    bool StoresWindowSizes() const;
    // The connection chooser offers the "Adminisztráció" switch (9, 12, 13, 14).
    bool OffersAdminModeAtStart() const;
    // No required program version is checked (0, 7, 23, 24).
    bool SkipsVersionCheck() const;
    // Welfare client programs (13, 14): client decisions and the national-register interface.
    bool ServesWelfareClients() const;
    // After the login the user's start mode (service or centre, own or read-only benefits)
    // is read (9).
    bool ReadsUserStartMode() const;
    // The registry program keeps rights per field of its lists: its list windows fill the
    // field-rights lists and set their own editing rights (no service-user rule from the base).
    bool KeepsFieldRights() const;
    // The registry and payments programs (12, 15) choose among every template of theirs,
    // inactive ones and those of any database kind too, and pick its file with Ctrl+O.
    bool ListsEveryTemplate() const;
    // The registry (12) keeps its templates in groups (IktIratmintakat): the template manager
    // lists the groups instead of the benefit kinds.
    bool GroupsTemplates() const;

    // The welfare program (14): its own texts, letters to the client himself, the archive module 2.
    bool IsSocialPolicy() const;
    // The child-protection program (13): its own texts, the family instead of the household,
    // the archive module 3.
    bool IsChildProtection() const;
    // Programs whose cases are children (13, 16): letters go to the representative and name the child.
    bool ServesChildren() const;
    // The payments program (15) generates for both welfare programs.
    bool PaysBothWelfarePrograms() const;
    // Users are linked to a staff member (13, 14, 15).
    bool LinksUsersToStaff() const;
    // Client addresses are paired with the national register's (13, 14, 15).
    bool PairsAddressesWithNationalRegister() const;
    // A client's addresses may not be equal (12).
    bool RefusesEqualClientAddresses() const;
    // Legal persons keep bank accounts (every program but 12).
    bool KeepsBankAccounts() const;
    // A household's members are counted again after a change (9, 14).
    bool RecountsHouseholdMembers() const;
    // Messages call a client "kliens" instead of "ügyfél" (9).
    bool NamesClientsKliens() const;
    // List windows open on their first page (2, 4, 5, 10, 11, 16, 25).
    bool OpensListsOnFirstPage() const;
    // List windows offer no column setup (9, 13, 14, 15).
    bool HidesListColumnSetup() const;
    // List windows offer no help (9).
    bool HidesListHelp() const;
    // List windows open maximized (6, 12, 13, 14, 15).
    bool MaximizesListWindows() const;
    // The filter row of a list offers look-up combo boxes (24).
    bool FiltersWithLookupCombos() const;

    // The capabilities of a program type, for code handed the type number.
    static ProgramIdentity ofType(int programType);
};

ProgramIdentity &programIdentity();

// The constants of one deliverable.
struct ProgramConstants {
    QString Deliverable; // "somarin", "tavrin", "drumont", "billaro", "kelbrin"
    int ProgramType = 0;
    QString Title;
    QString HelpFile;
};

// The five deliverables, and the lookup by deliverable name (without regard to case).
const QList<ProgramConstants> &programConstantsTable();
std::optional<ProgramConstants> findProgramConstants(const QString &deliverable);

// Fills programIdentity() from a program's constants and the installation's office
// settings; the start switches and the selected office start cleared.
void fillProgramIdentity(const ProgramConstants &constants);

// The name of the program's settings key: RegistryKeyName, or the application title when
// that is empty (the title set through setApplicationTitle(), else Qt's display name).
QString programRegistryKeyName();
// The program's settings key.
SettingsKey programSettings();

// ---------------------------------------------------------------------------
// Office settings
//
// "offices.ini" beside the program, or the file named by $KALVORA_OFFICES_FILE; UTF-8.
// Every [section] is one office, in the order of the file; its values (names without regard
// to case): DisplayName (the section's name when missing), ConnectionIndex (the entry's
// position when missing or not a whole number >= 0), CaptionName, OfficeName, OfficeAddress,
// Town, PostCode, Street, County, CountyCode, TownCode, PayerName, PayerAddress, and the
// switches SzamitasMegjegyzesMindig, LftKepletSzorzoEmelt, LftKibovitettBeallitas (on for
// "1" or "true", off for anything else).
// Lines starting with ";" or "#" are comments. With no file or no section the program serves
// one office named by its title, with connection index 0.

inline constexpr const char *OfficesFileVariable = "KALVORA_OFFICES_FILE";

QString officesFileName();
// The offices of a file; empty when the file is missing or has no section.
QList<OfficeEntry> readOffices(const QString &fileName);

// ---------------------------------------------------------------------------
// Settings shared by the start, the connection chooser and the data module

inline const QString SuiteSettingsSection = QStringLiteral("Settings");
inline const QString SuiteConnectionsSection = QStringLiteral("Settings/Kapcsolatok");
inline const QString ProgramSettingsSection = QStringLiteral("Settings");

// Suite key. "Novrest" reads as true where its default is unstated (the chooser); the
// update check of the main window reads it with the default false.
bool readSuiteNovrest(bool defaultValue = true);
void writeSuiteNovrest(bool value);
bool readSuiteInetnelk(); // default false
void writeSuiteInetnelk(bool value);
bool readSuiteNetx(); // default false; no program writes it
QString readSuiteInstallDir(); // default empty; no program writes it

// The suite's connection list: ConnectionString0, 1, 2 ... read up to the first missing
// number. Writing stores the list from number 0 on; higher numbers already stored stay.
QStringList readSuiteConnectionStrings();
void writeSuiteConnectionStrings(const QStringList &connections);

// Program key, section "Settings"; the running program's key unless another is given.
QString readProgramConnection(const SettingsKey &programKey = programSettings()); // default empty
void writeProgramConnection(const QString &connection, SettingsKey programKey = programSettings());
int readProgramConnectionTimeout(const SettingsKey &programKey = programSettings()); // default 30 s
void writeProgramConnectionTimeout(int seconds, SettingsKey programKey = programSettings());
int readUtolsoAdatbazis(const SettingsKey &programKey = programSettings()); // default 0
void writeUtolsoAdatbazis(int connectionIndex, SettingsKey programKey = programSettings());
