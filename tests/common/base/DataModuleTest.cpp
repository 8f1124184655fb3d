/*
 * Exercises TDataModule1, which holds a program's database connection, its stored connection
 * string, parameters, audit log and rights checks. ProgramEnvironment first redirects settings and
 * error log to a temporary folder and sets the program type, because the module reads all three.
 * Tests without a database cover the storing of connections and in-memory datasets. The
 * DataModuleDb fixture connects through the stored string, as a program would, and checks results
 * by running SQL on the module's own connection. The module must go before the environment, and
 * the environment before the database.
 */
#include "common/ui/base/AdminDataPanel.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/base/ErrorLog.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/CommFunc.h"
#include "common/model/lib/Kodolas.h"
#include "database/Schema.h"
#include "platform/data/Dialect.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestHome.h"
#include "tests/support/TestLocale.h"
#include "tests/support/TestText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QSqlError>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryDir>
#include <clocale>
#include <memory>

// A private settings folder and data folder (error log) and the identity of a program.
class ProgramEnvironment {
public:
    // Saves the identity and the data folder before changing them. The settings variable is not
    // saved but simply unset at the end, so two of these objects should not overlap.
    explicit ProgramEnvironment(int programType = 14)
    {
        m_savedIdentity = programIdentity();
        m_savedData = qgetenv("XDG_DATA_HOME");
        qputenv(SettingsFolderVariable, m_dir.filePath(QStringLiteral("settings")).toUtf8());
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
        setProgramType(programType);
    }
    // An empty saved value is taken to mean that the variable was not set, so it is removed
    // instead of being set to nothing. The temporary folder, being a member, is deleted after this
    // body, when the environment no longer points to it.
    ~ProgramEnvironment()
    {
        qunsetenv(SettingsFolderVariable);
        if (m_savedData.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_savedData);
        programIdentity() = m_savedIdentity;
    }
    // Changes the identity of the running process. A module that already exists gives answers for
    // the new type from its next call on.
    void setProgramType(int type)
    {
        programIdentity().ProgramType = type;
        programIdentity().RegistryKeyName = QStringLiteral("Teszt program");
    }
    // A missing file gives empty text, which the tests read as "nothing was logged".
    QString errorLog() const
    {
        QFile f(ErrorLogFileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QTemporaryDir m_dir;
    ProgramIdentity m_savedIdentity;
    QByteArray m_savedData;
};

// --- without a database ---

TEST(DataModule, ModuleBitOfTheProgramType)
{
    ProgramEnvironment env;
    TDataModule1 dm;
    // The bit is 1 shifted left by the type less one: type 14 gives 2 to the 13th, 8192, and type
    // 1 gives 1.
    const struct {
        int type;
        int bit;
    } cases[] = {{14, 8192}, {6, 32}, {12, 2048}, {13, 4096}, {15, 16384}, {1, 1}};
    for (const auto &c : cases) {
        // The same module serves all the types, so the bit has to be worked out at each call and
        // not kept from construction.
        env.setProgramType(c.type);
        EXPECT_EQ(dm.GetDBAppType(), c.type);
        EXPECT_EQ(dm.GetModulBit(), c.bit) << c.type;
    }
}

TEST(DataModule, ProgramFileNameIsTheDeliverableOfTheType)
{
    ProgramEnvironment env;
    const struct {
        int type;
        const char *name;
    } cases[] = {{14, "somarin"}, {6, "billaro"}, {12, "tavrin"}, {13, "kelbrin"}, {15, "drumont"}};
    for (const auto &c : cases) {
        env.setProgramType(c.type);
        EXPECT_EQ(TDataModule1::ProgramFileName(), str(c.name));
    }
    // A type without a file name of its own falls back to the name of the running application.
    env.setProgramType(9);
    EXPECT_EQ(TDataModule1::ProgramFileName(), QCoreApplication::applicationName());
}

// Follows one connection string through saving and reading: the password is split off into the
// password file, and the settings keep the rest. A second module must then be able to put the two
// together again.
TEST(DataModule, ConnectionStringKeepsThePasswordOutOfTheSettings)
{
    ProgramEnvironment env;
    TemporaryHome home;
    TDataModule1 dm;
    // Constructing a module also makes it the one the global pointer refers to.
    EXPECT_EQ(DataModule1, &dm);
    const QString clear = str("Provider=PostgreSQL;Data Source=db.hivatal:5433;Initial Catalog=omnira;"
                              "User ID=kalvora;Password=Tit'k;");
    dm.SetConnectionTimeout(45);
    dm.WriteConnectionString(clear);

    QFile file(programSettings().fileName(ProgramSettingsSection));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    // Reads the raw file instead of going through the settings functions, so that neither the
    // clear nor the scrambled password can go unnoticed in it.
    const QString onDisk = QString::fromUtf8(file.readAll());
    EXPECT_FALSE(onDisk.contains(str("Tit'k")));
    EXPECT_FALSE(onDisk.contains(CodeTextNew(str("Tit'k"))));
    EXPECT_FALSE(onDisk.contains(QStringLiteral("Password")));
    // Neither the group nor others may read the file.
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    const QString stored = readProgramConnection();
    EXPECT_EQ(stored, str("Provider=PostgreSQL;Data Source=db.hivatal:5433;Initial Catalog=omnira;User ID=kalvora;"));
    // No keyring in the tests: the password is in ~/.pgpass.
    EXPECT_EQ(home.readPgpass(), QByteArray("db.hivatal:5433:omnira:kalvora:Tit'k\n"));

    TDataModule1 other;
    // A value that differs from the stored 45, so that the 45 below can only have been loaded by
    // ReadConnectionString.
    other.SetConnectionTimeout(1);
    const QString read = other.ReadConnectionString();
    EXPECT_EQ(GetParamFromStr(read, QStringLiteral("Password"), QStringLiteral(";")), str("Tit'k"));
    EXPECT_EQ(other.ConnectionTimeout(), 45);

    // An empty value stores the string in use.
    other.SetConnectionString(read);
    other.SetConnectionTimeout(20);
    other.WriteConnectionString();
    EXPECT_EQ(GetParamFromStr(other.ReadConnectionString(), QStringLiteral("Password"), QStringLiteral(";")),
              str("Tit'k"));
    // Saving again with the password present in the string leaves the same stored text as before;
    // only the timeout has changed.
    EXPECT_EQ(readProgramConnection(), stored);
    EXPECT_EQ(readProgramConnectionTimeout(), 20);
    // The database name is the Initial Catalog entry of the string in use.
    EXPECT_EQ(other.GetDBDataBaseName(), str("omnira"));
}

// Settings may still hold a password inside the connection string. Reading accepts it in either
// form and changes nothing; the next save moves it to the password file.
TEST(DataModule, StoredConnectionWithItsOwnPasswordWorksUntilTheNextSave)
{
    ProgramEnvironment env;
    TemporaryHome home;
    const QString server = str("Provider=PostgreSQL;Data Source=db.hivatal;Initial Catalog=omnira;User ID=kalvora;");
    // Stored before: scrambled, or in the clear.
    for (const QString &password : {CodeTextNew(str("Tit'k")), str("Tit'k")}) {
        SCOPED_TRACE(password.toStdString());
        // Goes past WriteConnectionString, which would take the password out, and so creates the
        // older form of the entry.
        writeProgramConnection(server + QStringLiteral("Password=") + password + QLatin1Char(';'));
        TDataModule1 dm;
        const QString read = dm.ReadConnectionString();
        EXPECT_EQ(read, server + str("Password=Tit'k;"));
        // Still empty: reading alone does not move the password.
        EXPECT_TRUE(home.readPgpass().isEmpty());
        dm.SetConnectionString(read);
        dm.WriteConnectionString();
        EXPECT_EQ(readProgramConnection(), server);
        // The string names no port, so the entry is written with 5432.
        EXPECT_EQ(home.readPgpass(), QByteArray("db.hivatal:5432:omnira:kalvora:Tit'k\n"));
        EXPECT_EQ(dm.ReadConnectionString(), server + str("Password=Tit'k;"));
        // Clears the entry for the second round, which again expects an empty password file after
        // reading.
        ASSERT_TRUE(QFile::remove(home.pgpass()));
    }
}

// When the password file cannot be written, the password stays in the settings in scrambled form,
// so the connection remains usable, and the user is told.
TEST(DataModule, PasswordThatCannotBeStoredStaysScrambledAndIsReported)
{
    ProgramEnvironment env;
    TemporaryHome home;
    ScriptedMessageBoxes boxes;
    // The password file's place is taken by a folder.
    ASSERT_TRUE(QDir().mkpath(home.pgpass()));
    TDataModule1 dm;
    dm.WriteConnectionString(str("Provider=PostgreSQL;Data Source=h;Initial Catalog=d;User ID=u;Password=Tit'k;"));
    // One box reports the failure. It must describe the trouble without repeating the password.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(
        boxes.shown()[0].text.startsWith(QStringLiteral("A kapcsolat jelszavát nem sikerült a jelszótárba menteni.")));
    EXPECT_FALSE(boxes.shown()[0].text.contains(str("Tit'k")));
    const QString stored = readProgramConnection();
    EXPECT_EQ(GetParamFromStr(stored, QStringLiteral("Password"), QStringLiteral(";")), CodeTextNew(str("Tit'k")));
    EXPECT_EQ(GetParamFromStr(dm.ReadConnectionString(), QStringLiteral("Password"), QStringLiteral(";")),
              str("Tit'k"));
}

TEST(DataModule, ReadOnlyDatabaseIsNamedAtConnectAndSavesFailInOurWords)
{
    ProgramEnvironment env;
    QTemporaryDir dir;
    // Write permission is missing for everyone. The folder also needs the execute bits, without
    // which the file inside could not be reached at all.
    const QFileDevice::Permissions readOnlyFile = QFileDevice::ReadOwner | QFileDevice::ReadGroup;
    const QFileDevice::Permissions readOnlyFolder = readOnlyFile | QFileDevice::ExeOwner | QFileDevice::ExeGroup;
    // Two causes of the same state: a file that cannot be written, and a folder in which the
    // engine cannot create the files it needs beside the database. Each has its own sentence,
    // followed by the path concerned.
    struct Case {
        const char *what;
        bool folder; // the folder cannot be written, rather than the file
        const char *reason;
    } cases[] = {
        {"file", false, "Az adatbázisfájl csak olvasható: %1"},
        {"folder", true, "Az adatbázis mappája nem írható: %1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = dir.filePath(QString::fromLatin1(c.what));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = QDir(folder).filePath(QStringLiteral("kalvora.db"));
        writeProgramConnection(QStringLiteral("Provider=SQLite;Data Source=") + file);
        {
            // Connecting once with full permissions creates the database and its schema. The block
            // ends this connection before the permissions are taken away.
            TDataModule1 first;
            ASSERT_NO_THROW(first.Connect());
        }
        ASSERT_TRUE(QFile::setPermissions(c.folder ? folder : file, c.folder ? readOnlyFolder : readOnlyFile));

        ScriptedMessageBoxes boxes;
        TDataModule1 dm;
        // A read-only database is not an error at this point: the connection opens, and one box
        // names the cause.
        ASSERT_NO_THROW(dm.Connect());
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text,
                  QString::fromUtf8(c.reason).arg(QDir::toNativeSeparators(c.folder ? folder : file))
                      + str("\nAz adatbázis csak olvasható, a módosítások nem menthetők."));
        // Reading works; a save fails with our sentence, the engine's text under it.
        EXPECT_DOUBLE_EQ(dm.GetFloatDBParam(QStringLiteral("Version"), -1), 1.61);
        // Shared by both ways of writing. The first line is the program's sentence, the second the
        // engine's own text, and the code must be ReadOnly whatever the engine reported. An ASSERT
        // failing in here leaves only the lambda, not the test.
        auto expectRefused = [](const DatasetError &e) {
            const QStringList lines = e.message().split(QLatin1Char('\n'));
            ASSERT_EQ(lines.size(), 2) << e.message().toStdString();
            EXPECT_EQ(lines[0], str("Az adatbázis csak olvasható, a módosítás nem menthető."));
            EXPECT_FALSE(lines[1].isEmpty());
            EXPECT_EQ(e.code(), DbError::ReadOnly);
        };
        try {
            // Writes through a parameter function first; the dataset below tries the same through
            // an edited record.
            dm.SetIntDBParam(QStringLiteral("Proba"), 1);
            ADD_FAILURE() << "the write went through";
        } catch (const DatasetError &e) {
            expectRefused(e);
        }
        Dataset params;
        params.setConnectionName(TDataModule1::adbOmniraName);
        params.setSql(QStringLiteral("SELECT DBParamsID, ParamName, ParamFloat FROM DBParams"));
        params.setUpdateTable(QStringLiteral("DBParams"), {QStringLiteral("DBParamsID")});
        params.open();
        ASSERT_FALSE(params.isEmpty());
        params.edit();
        params.fieldByName(QStringLiteral("ParamFloat"))->setValue(9.5);
        try {
            params.post();
            ADD_FAILURE() << "the record was saved";
        } catch (const DatasetError &e) {
            expectRefused(e);
        }
        // The refused post leaves the record in editing, so the change is dropped before the
        // dataset is closed.
        params.cancel();
        params.close();
        dm.Close();
        // Gives the write permission back, since the temporary folder could not be emptied without
        // it.
        QFile::setPermissions(folder, readOnlyFolder | QFileDevice::WriteOwner);
        QFile::setPermissions(file, readOnlyFile | QFileDevice::WriteOwner);
    }
}

TEST(DataModule, ConnectingWithoutAStoredStringNeedsTheDialog)
{
    ProgramEnvironment env;
    ScriptedMessageBoxes boxes;
    TDataModule1 dm;
    // With no stored string and no dialog to ask for one, Connect throws. Open turns the same
    // failure into false and a message box.
    EXPECT_THROW(dm.Connect(), DatasetError);
    EXPECT_FALSE(dm.Open());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, str("Az adatbázist nem sikerült megnyitni."));
    EXPECT_EQ(boxes.shown()[0].caption, str("Hiba"));

    int asked = 0;
    // The dialog receives an empty text because nothing is stored. Returning false means the user
    // gave up, which ends Connect with EAbort, the silent kind of exception, and stores nothing.
    dm.SetConnectionDialog([&asked](QString &text) {
        ++asked;
        EXPECT_TRUE(text.isEmpty());
        return false;
    });
    EXPECT_THROW(dm.Connect(), EAbort);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(dm.Connected());
    EXPECT_TRUE(readProgramConnection().isEmpty());
}

TEST(DataModule, InMemoryDatasetRoutines)
{
    ProgramEnvironment env;
    ScriptedMessageBoxes boxes;
    Dataset cds;
    // The name appears in the error message, which is how the user learns which dataset was meant.
    cds.setObjectName(QStringLiteral("cdsProba"));
    cds.addField(QStringLiteral("ID"), FieldKind::Integer);
    cds.addField(QStringLiteral("Nev"), FieldKind::String, 20);
    cds.createDataSet();
    TDataModule1::InsClientDataSet(cds, {1, str("Első")});
    // Fewer values than fields are allowed. More values than fields, as in the call with three
    // below, are an error.
    TDataModule1::InsClientDataSet(cds, {2});
    EXPECT_EQ(cds.recordCount(), 2);
    EXPECT_TRUE(boxes.shown().isEmpty());

    EXPECT_THROW(TDataModule1::InsClientDataSet(cds, {str("nem szám"), str("x")}), DatasetError);
    EXPECT_THROW(TDataModule1::InsClientDataSet(cds, {3, str("x"), 4}), DatasetError);
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].text, str("Hiba a TDataModule1.InsClientDataSet hívásnál, ClientDataSet : cdsProba"));
    EXPECT_EQ(boxes.shown()[0].caption, str("Hiba"));
    // The failed inserts were undone: the dataset is back to browsing and still has its two rows.
    EXPECT_EQ(cds.state(), DatasetState::Browse);
    EXPECT_EQ(cds.recordCount(), 2);

    // Copying: the field with tag -1 is left empty.
    Dataset target;
    target.addField(QStringLiteral("ID"), FieldKind::Integer);
    target.addField(QStringLiteral("Nev"), FieldKind::String, 20).setTag(-1);
    target.createDataSet();
    // An old row that must be gone after the refresh, since the target's content is replaced and
    // not extended.
    TDataModule1::InsClientDataSet(target, {99, str("régi")});
    // Called with false and true the source ends up closed. ClientDatasetFromAQuery passes true
    // and false and finds its source still open.
    TDataModule1::RefreshClientDataSet(cds, target, false, true);
    EXPECT_FALSE(cds.isActive());
    ASSERT_EQ(target.recordCount(), 2);
    target.first();
    EXPECT_EQ(target.fieldByName(QStringLiteral("ID"))->asInteger(), 1);
    EXPECT_TRUE(target.fieldByName(QStringLiteral("Nev"))->isNull());
    target.next();
    EXPECT_EQ(target.fieldByName(QStringLiteral("ID"))->asInteger(), 2);
}

// --- on both engines ---

class DataModuleDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The environment comes before the string is written, so that the string goes to the
        // private settings, and before Connect, which passes the program type on to the database.
        env = std::make_unique<ProgramEnvironment>(14);
        writeProgramConnection(db->connectionString());
        dm = std::make_unique<TDataModule1>();
        ASSERT_NO_THROW(dm->Connect());
        ASSERT_TRUE(dm->Connected());
    }
    void TearDown() override
    {
        // The module closes its connection first, while the settings and the database it uses
        // still exist.
        dm.reset();
        env.reset();
        DbTest::TearDown();
    }

    // Runs on the module's own connection, so it sees the same session settings and any open
    // transaction. It cannot be used while the module is closed.
    QSqlQuery run(const QString &sql, const QVariantList &binds = {})
    {
        return runTestSql(dm->adbOmnira(), sql, binds);
    }
    // Returns the first column of the first row. Without a row the value is invalid, and toInt()
    // then gives 0.
    QVariant one(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q = run(sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    // 30752 is the sum of the five module bits 32, 2048, 4096, 8192 and 16384, so the group
    // belongs to every program listed as visible. The key is read back by name, so each test needs
    // distinct names.
    int addGroup(const QString &name)
    {
        run(QStringLiteral("INSERT INTO AdmCsoport (CsoportNev, Modul) VALUES (?, 30752)"), {name});
        return one(QStringLiteral("SELECT CsoportID FROM AdmCsoport WHERE CsoportNev = ?"), {name}).toInt();
    }
    // The expiry date lies far ahead, so the user counts as valid. The key is read back by the
    // login, which must therefore be unique.
    int addUser(const QString &login, const QString &name, int group)
    {
        const Dialect &d = Dialect::of(dm->adbOmnira());
        run(QStringLiteral("INSERT INTO AdmUser (FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg) "
                           "VALUES (?, 'x', ?, ?, ?)"),
            {login, name, group, d.dateTimeToSql(QDateTime(QDate(2099, 1, 1), QTime(0, 0)))});
        return one(QStringLiteral("SELECT UserID FROM AdmUser WHERE FelhNev = ?"), {login}).toInt();
    }

    std::unique_ptr<ProgramEnvironment> env;
    std::unique_ptr<TDataModule1> dm;
};

TEST_P(DataModuleDb, TheConnectionAnswersTheProgramTypeInsideSql)
{
    EXPECT_EQ(one(QStringLiteral("SELECT GetCurrentAppType()")).toInt(), 14);
    // The type is handed over when connecting, so the test closes, changes the type and connects
    // again.
    dm->Close();
    env->setProgramType(13);
    ASSERT_NO_THROW(dm->Connect());
    EXPECT_EQ(one(QStringLiteral("SELECT GetCurrentAppType()")).toInt(), 13);
}

TEST_P(DataModuleDb, ConnectingCreatesTheSchemaWithTheRightsModel)
{
    QSqlDatabase conn = dm->adbOmnira();
    EXPECT_EQ(Schema::currentVersion(conn), Schema::latestVersion());
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM AdmUser")).toInt(), 0);

    QStringList types;
    QSqlQuery q = run(
        QStringLiteral("SELECT TipusID, TipusNev, Modul FROM AdmTipus WHERE Visible = 1 ORDER BY TipusID"));
    while (q.next()) {
        types << QStringLiteral("%1 %2").arg(q.value(0).toInt()).arg(q.value(1).toString());
        // The stored module number must follow the same rule as GetModulBit: type 6 gives 32, type
        // 12 gives 2048.
        EXPECT_EQ(q.value(2).toInt(), 1 << (q.value(0).toInt() - 1));
    }
    EXPECT_EQ(
        types,
        QStringList({str("6 billaro"), str("12 tavrin"), str("13 kelbrin"), str("14 somarin"), str("15 drumont")}));

    EXPECT_EQ(dm->GetAdminID(str("Adminisztrátorok")), 2);
    // The name is compared exactly. A percent sign is not a wildcard here, and an unknown name
    // gives 0.
    EXPECT_EQ(dm->GetAdminID(str("Adminisztrátor%")), 0);
    for (const char *name : {"Rendszergazdák", "Felhasználók", "Kiemelt felhasználók"})
        EXPECT_EQ(one(QStringLiteral("SELECT standard FROM AdmCsoport WHERE CsoportNev = ?"), {str(name)}).toInt(), 1);

    // The administrators hold the common rights in every program, staff in the welfare ones and
    // the registry.
    for (int right : {1, 2, 3, 4, 5, 25, 32})
        EXPECT_EQ(
            one(QStringLiteral("SELECT COUNT(*) FROM AdmJogCsop WHERE CsoportID = 2 AND JogID = ?"), {right}).toInt(),
            5)
            << right;
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM AdmJogCsop WHERE CsoportID = 2 AND JogID = 1001 "
                                 "AND TipusID IN (12, 13, 14, 15)"))
                  .toInt(),
              4);
    // The same count without naming the types: right 1001 is granted in four programs and not in
    // type 6.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM AdmJogCsop WHERE CsoportID = 2 AND JogID = 1001")).toInt(), 4);

    // A new group gets a key after the seeded ones.
    EXPECT_GT(addGroup(str("Új csoport")), 4);

    int type = 0, module = 0;
    EXPECT_TRUE(dm->GetDBAppType(type, module));
    EXPECT_EQ(type, 14);
    EXPECT_EQ(module, 8192);
    // An unknown type returns false but still reports the type itself. The module was 8192 before,
    // so the 0 shows that it is overwritten.
    env->setProgramType(9);
    EXPECT_FALSE(dm->GetDBAppType(type, module));
    EXPECT_EQ(type, 9);
    EXPECT_EQ(module, 0);
}

// Separates three situations that a caller could confuse: no such row, a row whose column is
// empty, and no connection. Each has its own fallback value.
TEST_P(DataModuleDb, ParametersWhenMissingAndWhenClosed)
{
    EXPECT_DOUBLE_EQ(dm->GetFloatDBParam(QStringLiteral("Version"), -1), 1.61);
    // Removes a row that did exist, so the same call now shows the default in place of 1.61.
    run(QStringLiteral("DELETE FROM DBParams WHERE ParamName = 'Version'"));
    EXPECT_DOUBLE_EQ(dm->GetFloatDBParam(QStringLiteral("Version"), -1), -1);
    EXPECT_EQ(dm->GetIntDBParam(QStringLiteral("Nincs"), 7), 7);
    EXPECT_EQ(dm->GetStrDBParam(QStringLiteral("Nincs"), str("alap")), str("alap"));
    EXPECT_EQ(dm->GetDateDBParam(QStringLiteral("Nincs"), QDate(2020, 5, 6)), QDate(2020, 5, 6));
    EXPECT_FALSE(dm->IsDBParam(QStringLiteral("Nincs")));

    // A row whose column is empty: 0, empty text, the default date.
    dm->SetStrDBParam(QStringLiteral("Csak szöveg"), str("x"));
    // The row exists because of its text, so the passed default of -1 is not used and the empty
    // number reads as 0. A date has no such zero, so it takes the default.
    EXPECT_DOUBLE_EQ(dm->GetFloatDBParam(QStringLiteral("Csak szöveg"), -1), 0);
    EXPECT_EQ(dm->GetIntDBParam(QStringLiteral("Csak szöveg"), -1), 0);
    EXPECT_EQ(dm->GetDateDBParam(QStringLiteral("Csak szöveg"), QDate(2020, 5, 6)), QDate(2020, 5, 6));
    dm->SetIntDBParam(QStringLiteral("DBTipus"), 3);
    // Loads the stored parameter into the member, which holds the value from then on without
    // another query.
    dm->initDBTipus();
    EXPECT_EQ(dm->DBTipus, 3);
    dm->SetStartVerStatic();
    EXPECT_DOUBLE_EQ(dm->StartVer, 1);

    dm->Close();
    EXPECT_FALSE(dm->Connected());
    // Without a connection the numbers give -1 and not the default of 5, while text and date do
    // give their defaults. Reading stays quiet in this state; writing a parameter throws.
    EXPECT_DOUBLE_EQ(dm->GetFloatDBParam(QStringLiteral("Csak szöveg"), 5), -1);
    EXPECT_EQ(dm->GetIntDBParam(QStringLiteral("DBTipus"), 5), -1);
    EXPECT_EQ(dm->GetStrDBParam(QStringLiteral("Csak szöveg"), str("alap")), str("alap"));
    EXPECT_EQ(dm->GetDateDBParam(QStringLiteral("Csak szöveg"), QDate(2020, 5, 6)), QDate(2020, 5, 6));
    EXPECT_FALSE(dm->IsDBParam(QStringLiteral("DBTipus")));
    EXPECT_THROW(dm->SetIntDBParam(QStringLiteral("DBTipus"), 4), DatasetError);
    EXPECT_TRUE(dm->RunSQL(QStringLiteral("SELECT 1")).isNull());
    EXPECT_FALSE(dm->dateadd(QStringLiteral("day"), 1, QDate(2024, 1, 1)).isValid());
    EXPECT_FALSE(dm->GetSQLServerDate().isValid());
    EXPECT_FALSE(dm->IsActiveFunction(1, 1));
    EXPECT_TRUE(dm->Open());
    // Open has connected again from the stored string, and the value is still 3 because the
    // refused write of 4 left no trace.
    EXPECT_EQ(dm->GetIntDBParam(QStringLiteral("DBTipus"), 5), 3);
}

TEST_P(DataModuleDb, FloatParameterUnderHungarianLocale)
{
    // Declared outside the block so that the values can be compared after the locale has been
    // restored.
    double stored = 0, viaText = 0, read = 0;
    {
        HungarianLocale hu(LC_NUMERIC);
        ASSERT_TRUE(hu.cSwitched()) << "hu_HU.UTF-8 is not available";
        ASSERT_TRUE(hu.qtSwitched());
        dm->SetFloatDBParam(QStringLiteral("X"), 1.5);
        dm->SetFloatDBParam(QStringLiteral("Y"), 1234.25);
        stored = one(QStringLiteral("SELECT ParamFloat FROM DBParams WHERE ParamName = 'X'")).toDouble();
        // The database does the multiplication, which shows that it holds a real number: 1234.25
        // times 2 is 2468.5. A value cut at the decimal sign would give 2468.
        viaText = one(QStringLiteral("SELECT ParamFloat * 2 FROM DBParams WHERE ParamName = 'Y'")).toDouble();
        read = dm->GetFloatDBParam(QStringLiteral("X"), -1);
    }
    EXPECT_DOUBLE_EQ(stored, 1.5);
    EXPECT_DOUBLE_EQ(viaText, 2468.5);
    EXPECT_DOUBLE_EQ(read, 1.5);
}

TEST_P(DataModuleDb, ParameterNamesAreExactAndOneRowEach)
{
    // Names full of quotes, wildcards, accents and pieces of SQL. Each must be stored and found as
    // plain text.
    const QStringList names = {str("it's"), str("50%"),          str("a_b"),
                               str("%"),    str("x' OR '1'='1"), str("Árvíztűrő; --")};
    for (int i = 0; i < names.size(); ++i) {
        // The four kinds of value share one row per name, in separate columns. Writing one must
        // neither add a row nor change the others; the second number replaces the first, so i + 10
        // is expected later.
        dm->SetIntDBParam(names[i], i + 1);
        dm->SetIntDBParam(names[i], i + 10); // updates the same row
        dm->SetStrDBParam(names[i], names[i] + QStringLiteral("!"));
        dm->SetFloatDBParam(names[i], i + 0.5);
        dm->SetDateDBParam(names[i], QDate(2024, 2, i + 1));
    }
    for (int i = 0; i < names.size(); ++i) {
        const QString &n = names[i];
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM DBParams WHERE ParamName = ?"), {n}).toInt(), 1)
            << n.toStdString();
        EXPECT_TRUE(dm->IsDBParam(n)) << n.toStdString();
        EXPECT_EQ(dm->GetIntDBParam(n, -5), i + 10);
        EXPECT_EQ(dm->GetStrDBParam(n, QString()), n + QStringLiteral("!"));
        EXPECT_DOUBLE_EQ(dm->GetFloatDBParam(n, -5), i + 0.5);
        EXPECT_EQ(dm->GetDateDBParam(n, QDate()), QDate(2024, 2, i + 1));
    }
    // Wildcards and quotes match nothing but themselves.
    for (const char *other : {"50", "5000%", "aXb", "ab", "x", "its", "it''s"}) {
        EXPECT_FALSE(dm->IsDBParam(str(other))) << other;
        EXPECT_EQ(dm->GetIntDBParam(str(other), -5), -5) << other;
        EXPECT_EQ(dm->GetDateDBParam(str(other), QDate(1999, 1, 1)), QDate(1999, 1, 1)) << other;
    }
    // and the schema's "Version"
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM DBParams")).toInt(), names.size() + 1);
}

// The audit log must not disturb the work it records. Successful calls add a row, and failing ones
// only leave an entry in the error log.
TEST_P(DataModuleDb, AuditLog)
{
    dm->SaveLog(QVariant(), 1, str("User:'O''Brien'"));
    QSqlQuery q = run(QStringLiteral("SELECT UserID, EventTypeID, EventStr, ModulID, EventDate FROM AdmLog"));
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).isNull());
    EXPECT_EQ(q.value(1).toInt(), 1);
    // The doubled quotes come back doubled, so the text was stored exactly as given and not read
    // as part of an SQL literal.
    EXPECT_EQ(q.value(2).toString(), str("User:'O''Brien'"));
    // The module column holds the type of the running program, not its bit.
    EXPECT_EQ(q.value(3).toInt(), 14);
    EXPECT_FALSE(q.value(4).isNull());
    q.finish();

    const int user = addUser(QStringLiteral("kiss"), str("Kiss Éva"), 3);
    dm->SaveLog(user, 2, str("gép nevű számítógépen belépett."));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM AdmLog WHERE UserID = ? AND EventTypeID = 2"), {user}).toInt(),
              1);
    EXPECT_TRUE(env->errorLog().isEmpty());

    // A failing write only reaches the error log: a user that does not exist, a closed connection.
    EXPECT_NO_THROW(dm->SaveLog(user + 100, 3, str("kilépett")));
    // Neither an unknown user nor a text in place of the key adds a row, so the count stays at the
    // two good entries.
    EXPECT_NO_THROW(dm->SaveLog(str("nem szám"), 3, str("kilépett")));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM AdmLog")).toInt(), 2);
    dm->Close();
    EXPECT_NO_THROW(dm->SaveLog(QVariant(), 3, str("kilépett")));
    const QString log = env->errorLog();
    // Three failures, three entries: the unknown user, the text as key, and the call after
    // closing.
    EXPECT_EQ(log.count(QStringLiteral("Dátum: ")), 3) << log.toStdString();
    EXPECT_TRUE(log.contains(str(", Hiba: 'Nincs kapcsolat az adatbázissal.'"))) << log.toStdString();
    EXPECT_TRUE(log.startsWith(str("Dátum: ") + QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"))));
}

// The time of a log entry must come from the database server, so that entries from workstations
// with different clocks can be compared.
TEST_P(DataModuleDb, AuditTimeIsTheDatabases)
{
    const Dialect &d = Dialect::of(dm->adbOmnira());
    const bool shifted = db->engine() == TestDatabase::Engine::PostgreSQL;
    if (shifted) {
        // The server's clock runs in another zone than the workstation.
        const int offset = QDateTime::currentDateTime().offsetFromUtc();
        // Picks a zone far from the local one. The sign in Etc/GMT names is reversed, so GMT+12 is
        // twelve hours behind UTC and suits workstations at or ahead of UTC. Kiritimati, fourteen
        // hours ahead, suits the others.
        run(QStringLiteral("SET TIME ZONE '%1'")
                .arg(offset >= 0 ? QStringLiteral("Etc/GMT+12") : QStringLiteral("Pacific/Kiritimati")));
    }
    const QDateTime before = dm->GetSQLServerDate();
    dm->SaveLog(QVariant(), 13, QStringLiteral("idő"));
    const QDateTime after = dm->GetSQLServerDate();
    const QDateTime stored = d.dateTimeFromSql(one(QStringLiteral("SELECT EventDate FROM AdmLog")));
    ASSERT_TRUE(stored.isValid());
    // Labels the clock reading as UTC without converting it, so that differences are taken between
    // what the clocks show, whatever zone each value carries.
    auto wall = [](const QDateTime &t) { return QDateTime(t.date(), t.time(), Qt::UTC); };
    EXPECT_LE(wall(before).secsTo(wall(stored)), 1);
    EXPECT_GE(wall(stored).secsTo(wall(after)), -1);
    EXPECT_LE(qAbs(wall(stored).secsTo(wall(before))), 5);
    if (shifted) {
        // The zones are at least twelve hours apart, so an entry stamped by the workstation would
        // differ by seconds only and fail here.
        EXPECT_GT(qAbs(wall(stored).secsTo(wall(QDateTime::currentDateTime()))), 3600);
    }
}

// A right is held through the user's group and only within one program type, so the same user can
// get different answers in different programs.
TEST_P(DataModuleDb, RightsOfTheRunningProgram)
{
    QString error;
    const int admin = dm->CreateFirstAdministrator(QStringLiteral("admin"), str("Rendszer Gazda"),
                                                   QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA"),
                                                   &error);
    ASSERT_GT(admin, 0) << error.toStdString();
    const int group = addGroup(str("Ügyintézők"));
    const int user = addUser(QStringLiteral("toth"), str("Tóth Ádám"), group);
    // Right 4 for the group in the child-protection program only.
    run(QStringLiteral("INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID) VALUES (?, 4, 13)"), {group});

    struct Case {
        int type;
        int user;
        int right;
        bool expected;
    };
    // Right 1001 holds for the administrator in type 14 but not in 6. The group's right 4 was
    // granted for type 13 alone, so it is refused in 14. An unknown right, user or program type
    // gives false and no error.
    const Case cases[] = {
        {14, admin, 1, true},    {14, admin, 1001, true},   {6, admin, 1001, false},
        {14, admin, 999, false}, {14, user, 4, false},      {13, user, 4, true},
        {13, user, 1, false},    {13, user + 50, 4, false}, {9, admin, 1, false},
    };
    for (const Case &c : cases) {
        env->setProgramType(c.type);
        EXPECT_EQ(dm->IsActiveFunction(c.user, c.right), c.expected)
            << "type " << c.type << " user " << c.user << " right " << c.right;
    }

    EXPECT_TRUE(dm->IsAdmin(admin, dm->GetAdminID(str("Adminisztrátorok"))));
    EXPECT_FALSE(dm->IsAdmin(user, 2));
    EXPECT_EQ(dm->GetUserGroup(user), group);
    // A missing user gives 0 for the group and empty text for the name.
    EXPECT_EQ(dm->GetUserGroup(user + 50), 0);
    EXPECT_EQ(dm->GetUserName(user), str("Tóth Ádám"));
    EXPECT_EQ(dm->GetUserName(user + 50), QString());
    // Starts with an old entry to show that the list is replaced and not appended to.
    QStringList admins = {QStringLiteral("régi")};
    EXPECT_EQ(dm->GetAdmins(admins), 1);
    EXPECT_EQ(admins, QStringList({str("Rendszer Gazda")}));
    // Sets the expiry date into the past. An expired administrator no longer counts, so the list
    // ends up empty.
    run(QStringLiteral("UPDATE AdmUser SET Ervenyesseg = ? WHERE UserID = ?"),
        {Dialect::of(dm->adbOmnira()).dateTimeToSql(QDateTime(QDate(2001, 1, 1), QTime(0, 0))), admin});
    EXPECT_EQ(dm->GetAdmins(admins), 0);
}

TEST_P(DataModuleDb, FirstAdministrator)
{
    QString error;
    const QString hash = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA");
    // Three refusals follow: an empty login, a login of twelve letters and an empty password hash.
    // Each returns 0, and none may leave a user behind.
    EXPECT_EQ(dm->CreateFirstAdministrator(QString(), str("Név"), hash, &error), 0);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(dm->CreateFirstAdministrator(QStringLiteral("tizenegybetu"), str("Név"), hash, &error), 0);
    EXPECT_EQ(dm->CreateFirstAdministrator(QStringLiteral("admin"), str("Név"), QString(), &error), 0);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM AdmUser")).toInt(), 0);

    const int id = dm->CreateFirstAdministrator(QStringLiteral("admin"), str("Első Admin"), hash, &error);
    ASSERT_GT(id, 0) << error.toStdString();
    QSqlQuery q = run(QStringLiteral("SELECT FelhNev, Jelszo, CsoportID, Modul, Visible, Jelszocsere FROM AdmUser"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("admin"));
    EXPECT_EQ(q.value(1).toString(), hash);
    // The new user is put in group 2, the administrators, with the bits of all five programs.
    EXPECT_EQ(q.value(2).toInt(), 2);
    EXPECT_EQ(q.value(3).toInt(), 30752);
    EXPECT_EQ(q.value(4).toInt(), 1);
    EXPECT_EQ(q.value(5).toInt(), 0);
    q.finish();
    EXPECT_TRUE(dm->IsAdmin(id, 2));

    // Works only while there are no users. Otherwise anyone able to start the program could make
    // another administrator in this way.
    EXPECT_EQ(dm->CreateFirstAdministrator(QStringLiteral("masik"), str("Más"), hash, &error), 0);
    EXPECT_EQ(error, str("Az adatbázisban már van felhasználó."));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM AdmUser")).toInt(), 1);
    // The connection is usable after the refusal (no transaction left open).
    EXPECT_FALSE(Dialect::of(dm->adbOmnira()).inTransaction(dm->adbOmnira()));
}

TEST_P(DataModuleDb, ExecuteReportsTheErrorNumber)
{
    ScriptedMessageBoxes boxes;
    int affected = -1;
    // The seeded groups have keys up to 4, so the condition above 2 touches two rows. Success is 0
    // and shows no box.
    EXPECT_EQ(dm->Execute(QStringLiteral("UPDATE AdmCsoport SET Modul = Modul WHERE CsoportID > ?"), affected, {2}), 0);
    EXPECT_EQ(affected, 2);
    // A failing statement does not throw: it shows a box and returns the error number, here for a
    // group that does not exist. The next call repeats a seeded right and gets the number for a
    // duplicate key.
    EXPECT_EQ(dm->Execute(QStringLiteral("INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID) VALUES (999, 1, 14)")),
              DbError::ForeignKey);
    EXPECT_EQ(
        dm->Execute(QStringLiteral("INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID) VALUES (?, ?, ?)"), {2, 1, 14}),
        DbError::UniqueKey);
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].caption, str("Hiba"));
    EXPECT_FALSE(boxes.shown()[0].text.isEmpty());
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM AdmJogCsop WHERE CsoportID = 999")).toInt(), 0);
    dm->Close();
    // A closed connection is the exception: there is no engine error number to return, so the call
    // throws.
    EXPECT_THROW(dm->Execute(QStringLiteral("DELETE FROM AdmLog")), DatasetError);
}

TEST_P(DataModuleDb, RunSQL)
{
    // The wanted column is named "modul" while the query says Modul: the name is matched without
    // regard to case. Without a name the first column is returned.
    EXPECT_EQ(dm->RunSQL(QStringLiteral("SELECT TipusNev, Modul FROM AdmTipus WHERE TipusID = ?"),
                         QStringLiteral("modul"), {6})
                  .toInt(),
              32);
    EXPECT_EQ(dm->RunSQL(QStringLiteral("SELECT TipusNev, Modul FROM AdmTipus WHERE TipusID = 6")).toString(),
              QStringLiteral("billaro"));
    // A column the result lacks and a query without rows both give null. A statement that the
    // engine rejects throws.
    EXPECT_TRUE(dm->RunSQL(QStringLiteral("SELECT TipusNev FROM AdmTipus WHERE TipusID = 6"), QStringLiteral("Nincs"))
                    .isNull());
    EXPECT_TRUE(dm->RunSQL(QStringLiteral("SELECT TipusNev FROM AdmTipus WHERE TipusID = 7")).isNull());
    EXPECT_THROW(dm->RunSQL(QStringLiteral("SELECT Nincs FROM AdmTipus")), DatasetError);

    QVariant a = 1, b = 2;
    EXPECT_TRUE(dm->RunSQL(QStringLiteral("SELECT TipusID, PrgName FROM AdmTipus WHERE TipusID = ?"), a, b, {12}));
    EXPECT_EQ(a.toInt(), 12);
    EXPECT_EQ(b.toString(), str("Iktatás"));
    // A result of one column cannot fill two variables. The call still returns true because there
    // was a row, and false is left for an empty result.
    a = 1;
    EXPECT_TRUE(dm->RunSQL(QStringLiteral("SELECT TipusID FROM AdmTipus WHERE TipusID = 12"), a, b));
    EXPECT_EQ(a.toInt(), 1); // one column: unchanged
    EXPECT_FALSE(dm->RunSQL(QStringLiteral("SELECT TipusID, Modul FROM AdmTipus WHERE TipusID = 7"), a, b));
}

TEST_P(DataModuleDb, DateArithmeticByTheDatabase)
{
    struct Case {
        const char *part;
        int n;
        QDate from;
        QDate to;
    };
    // A day that the target month lacks moves back to its last one: 31 January plus a month is 29
    // February in 2024 and 28 February in 2023. A quarter is three months. 365 days from 1 March
    // 2023 reach only 29 February, because the leap day lies between.
    const Case cases[] = {
        {"month", 1, QDate(2024, 1, 31), QDate(2024, 2, 29)},    {"mm", 1, QDate(2023, 1, 31), QDate(2023, 2, 28)},
        {"month", -1, QDate(2024, 3, 31), QDate(2024, 2, 29)},   {"year", 1, QDate(2024, 2, 29), QDate(2025, 2, 28)},
        {"quarter", 1, QDate(2024, 11, 30), QDate(2025, 2, 28)}, {"week", 1, QDate(2024, 2, 26), QDate(2024, 3, 4)},
        {"day", -1, QDate(2024, 3, 1), QDate(2024, 2, 29)},      {"DD", 365, QDate(2023, 3, 1), QDate(2024, 2, 29)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dm->dateadd(str(c.part), c.n, c.from), c.to) << c.part << " " << c.n;
    EXPECT_THROW(dm->dateadd(QStringLiteral("fortnight"), 1, QDate(2024, 1, 1)), DatasetError);

    const QDateTime server = dm->GetSQLServerDate();
    ASSERT_TRUE(server.isValid());
    // Both clock readings are labelled as UTC so that only the displayed times are compared, with
    // five seconds allowed for the calls in between.
    EXPECT_LE(qAbs(QDateTime(server.date(), server.time(), Qt::UTC)
                       .secsTo(QDateTime(QDate::currentDate(), QTime::currentTime(), Qt::UTC))),
              5);
}

TEST_P(DataModuleDb, ModifiedByTextInTheStatusBar)
{
    const int user = addUser(QStringLiteral("nagy"), str("Nagy Ödön"), 3);
    QMainWindow main;
    auto *bar = new QStatusBar(&main);
    // The status bar has to carry this name, and the text goes into its third panel; the second is
    // checked to be untouched.
    bar->setObjectName(QStringLiteral("StatusBar"));
    main.setStatusBar(bar);
    QList<QLabel *> panels;
    for (int i = 0; i < 3; ++i) {
        panels << new QLabel(QStringLiteral("p%1").arg(i));
        bar->addWidget(panels.last());
    }
    Dataset ds;
    ds.addField(QStringLiteral("RogzitoID"), FieldKind::Integer);
    ds.addField(QStringLiteral("RogzitesDatuma"), FieldKind::DateTime);
    ds.createDataSet();
    TDataModule1::InsClientDataSet(ds, {user, QDateTime(QDate(2024, 1, 31), QTime(10, 15))});
    TDataModule1::InsClientDataSet(ds, {QVariant(), QVariant()});

    ds.first();
    ShowAdminDataEx(dm.get(), &ds, false);
    EXPECT_EQ(panels[2]->text(), str("Módosítva: Nagy Ödön (2024.01.31 10:15:00)."));
    EXPECT_EQ(panels[1]->text(), QStringLiteral("p1"));
    // True as the last argument empties the panel even though the current row has a user and a
    // date.
    ShowAdminDataEx(dm.get(), &ds, true);
    EXPECT_EQ(panels[2]->text(), QString());
    // Fills the panel again, so that the empty text after moving on is due to the second row,
    // which has no user, and not left from the clearing.
    ShowAdminDataEx(dm.get(), &ds, false);
    ds.next();
    ShowAdminDataEx(dm.get(), &ds, false);
    EXPECT_EQ(panels[2]->text(), QString());
}

TEST_P(DataModuleDb, ClientDatasetFromAQuery)
{
    Dataset q;
    q.setConnectionName(TDataModule1::adbOmniraName);
    q.setSql(QStringLiteral("SELECT TipusID, TipusNev FROM AdmTipus WHERE Modul > :MODUL ORDER BY TipusID"));
    // The comparison is strict, so type 12 with its 2048 is left out and the three types 13, 14
    // and 15 remain.
    q.setParam(QStringLiteral("MODUL"), 2048);
    q.open();
    // Moves the source to its end, so that the copy is complete only if it goes back to the first
    // row by itself.
    q.last();
    Dataset cds;
    cds.addField(QStringLiteral("ID"), FieldKind::Integer);
    cds.addField(QStringLiteral("Nev"), FieldKind::String, 50);
    cds.createDataSet();
    // The columns are paired by position, since TipusID and TipusNev have other names than ID and
    // Nev. Afterwards the target stands on its first row.
    TDataModule1::RefreshClientDataSet(q, cds, true, false);
    EXPECT_TRUE(q.isActive());
    ASSERT_EQ(cds.recordCount(), 3);
    EXPECT_EQ(cds.recNo(), 0);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("kelbrin"));
}

// Creates the runs of the DataModuleDb tests; a TEST_P test does nothing until its suite is
// instantiated.
KALVORA_DB_TEST_SUITE(DataModuleDb);
