/*
 * Puts a repair pack search through its cases against a local HTTP server and a real test
 * database, then checks how outdated database engines are turned away. The pack tests publish a
 * version file, a scrambled script, a signature and a control file for an information page, run
 * one search, and compare the requests, the message boxes and the database with what is expected.
 * The timer handed to the search carries its verdict: still active means that searching may go on,
 * stopped means that it gave up. The engine check is tested first as a verdict on version text,
 * then through its window, then on the live engine. Several switches used here are static and
 * outlive a test, so the fixtures put them back.
 */
#include "AdminTestSupport.h"
#include "LocalHttpServer.h"

#include "common/ui/administration/LowVersionSQLWarning.h"
#include "common/ui/administration/RepairPack.h"
#include "common/model/lib/Kodolas.h"
#include "platform/files/CodePage.h"
#include "platform/settings/SettingsKey.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <sodium.h>

using namespace admintest;

namespace {

// The path the pack files are requested under, whatever path the configured address has: an
// address ending in /valami?x=1 still leads to this folder.
const QString Folder = QStringLiteral("/tvrk/downloads/kalvora/");
// The same text is expected for every kind of signature failure, so the user is not told which
// check refused the pack.
const QString Refused = QStringLiteral(
    "A javítócsomagot nem futtattuk le, mert az aláírása hiányzik vagy nem érvényes.");

} // namespace

// A freshly generated Ed25519 pair. Two objects hold different keys, so what one signs does not
// verify with the public key of the other.
struct KeyPair {
    // Both arrays get their full size before the constructor body runs, because
    // crypto_sign_keypair writes through bare pointers and cannot check lengths.
    QByteArray publicKey = QByteArray(crypto_sign_PUBLICKEYBYTES, '\0');
    QByteArray secretKey = QByteArray(crypto_sign_SECRETKEYBYTES, '\0');
    KeyPair()
    {
        // sodium_init gives 0 the first time, 1 when the library is already initialised and -1 on
        // failure, so a second KeyPair in the same process passes too.
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(reinterpret_cast<unsigned char *>(publicKey.data()),
                            reinterpret_cast<unsigned char *>(secretKey.data()));
    }
    // Returns the signature in the form of the served .sig file: 64 bytes become 88 Base64
    // characters, followed by a line feed that the reader has to tolerate.
    QByteArray sign(const QByteArray &message) const
    {
        QByteArray signature(crypto_sign_BYTES, '\0');
        // The length output is left null because a detached signature has a fixed size, the one
        // the buffer was given.
        crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(message.constData()),
                             static_cast<unsigned long long>(message.size()),
                             reinterpret_cast<const unsigned char *>(secretKey.constData()));
        return signature.toBase64() + "\n";
    }
};

namespace {

// Encodes first and scrambles afterwards, since codetxt works on bytes. Accented Hungarian letters
// are therefore single 1250 bytes when they are scrambled, and a reader has to undo the two steps
// in the opposite order.
QByteArray scrambled(const QString &script)
{
    return codetxt(encodeCodePage(script, CodePage::CP1250));
}

} // namespace

// A database at version 1.61 with DBPos 12 and pak 4, an administrator and a plain user, update
// watching on, a local update server with a pack 5 for 1.61 signed by the test's key, and the
// user's data folder in the test's own folder.
class RepairPackTest : public AdminDbTest {
protected:
    void SetUp() override
    {
        AdminDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Kept for TearDown, because the variable belongs to the whole process and the information
        // page is written below it.
        m_savedData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toUtf8());
        connectDataModule();
        m_admin = DataModule1->CreateFirstAdministrator(AdminName, AdminFullName, HashPassword(AdminPassword));
        ASSERT_GT(m_admin, 0);
        m_user = addUser(QStringLiteral("kiss"), QStringLiteral("jelszo"), QStringLiteral("Kiss Anna"),
                         QDateTime::currentDateTime().addYears(1));
        // Together these make the offered pack due: position 12 is not below the pack's lowest
        // position 10, and pack number 5 is above the applied number 4.
        DataModule1->SetFloatDBParam(QStringLiteral("DBPos"), 12);
        DataModule1->SetIntDBParam(QStringLiteral("pak"), 4);
        programIdentity().UpdateWatching = true;

        ASSERT_TRUE(server.listening());
        // The local server speaks plain http, which the search refuses without this switch. The
        // first test turns it off to show that.
        TfRepairPack::AllowLoopbackHttpForTests(true);
        // Signatures made by keys are accepted only after its public half has replaced the
        // program's own.
        TfRepairPack::SetPublicKeyForTests(keys.publicKey);
        // A declined pack is remembered beyond the object that asked, so a "no" given in an
        // earlier test would suppress the question here.
        TfRepairPack::ResetDeclinedForTests();
        setServer(server.address());
        // The version file has three lines: database version, lowest DBPos and pack number. The
        // script has a semicolon inside a quoted text, so cutting it into statements at every
        // semicolon would break the INSERT.
        offer(QByteArrayLiteral("1.61\r\n10\r\n5\r\n"),
              QStringLiteral("CREATE TABLE Javitas (ID INTEGER NOT NULL, Megjegyzes VARCHAR(50));\n"
                             "INSERT INTO Javitas (ID, Megjegyzes) VALUES (1, 'Árvíztűrő; tükörfúrógép');\n"
                             "UPDATE DBParams SET ParamStr = 'javítva' WHERE ParamName = 'Version';\n"));
        // With zeros on both lines no information page is offered, so a search ends with this
        // control file and requests nothing after it.
        server.set(Folder + QStringLiteral("forced_reklam.txt"), QByteArrayLiteral("0\r\n0\r\n"));
        // Twelve minutes, far longer than a test, so that it does not run out by itself and
        // isActive() shows what the search did. A later start() without an argument reuses this
        // interval.
        timer.start(720000);
    }

    // Runs even when SetUp was cut short. An empty saved value is taken as a variable that was not
    // set, so it is removed instead of being set to an empty text.
    void TearDown() override
    {
        TfRepairPack::AllowLoopbackHttpForTests(false);
        TfRepairPack::SetPublicKeyForTests({});
        TfRepairPack::ResetDeclinedForTests();
        if (m_dir) {
            if (m_savedData.isEmpty())
                qunsetenv("XDG_DATA_HOME");
            else
                qputenv("XDG_DATA_HOME", m_savedData);
        }
        AdminDbTest::TearDown();
    }

    // Stores the address where the search looks for it; sync() writes it out, because the search
    // reads the settings through a key of its own.
    void setServer(const QString &address)
    {
        SettingsKey suite = SettingsKey::suite();
        suite.writeString(SuiteSettingsSection, UpdateServerValue, address);
        suite.sync();
    }

    // Offers a pack signed with the test's key.
    void offer(const QByteArray &versionFile, const QString &script)
    {
        // Both bodies are kept as served, so that a test can sign them again or offer the same
        // version file with another script.
        versionBody = versionFile;
        scriptBody = scrambled(script);
        server.set(Folder + QStringLiteral("forced_version.txt"), versionBody);
        server.set(Folder + QStringLiteral("forced_update.txt"), scriptBody);
        // The signature covers the version file and the script as one message, so changing either
        // of them afterwards makes it invalid.
        server.set(Folder + QStringLiteral("forced_update.sig"),
                   keys.sign(RepairPackSignedMessage(versionBody, scriptBody)));
    }

    // Makes one complete pass with a new object that is freed on return. What carries over from
    // one search to the next must therefore be in the database, the settings, the timer or static
    // data.
    void search(int user)
    {
        std::unique_ptr<TfRepairPack> pack(TfRepairPack::createX(nullptr, &timer, user));
        pack->doRepair();
    }

    // Relies on the query failing when the table is missing. An empty table counts as existing,
    // because only the success of exec() matters and not the count it returns.
    bool packTableExists() const
    {
        QSqlQuery q(conn());
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM Javitas"));
    }

    // The database's state as far as a pack changes it.
    QString state() const
    {
        // One text for four facts, so a failed comparison shows at once which parts changed. The
        // multi-argument arg() substitutes in a single pass, so a percent sign in a stored value
        // is not taken for a placeholder.
        return QStringLiteral("pak=%1 version=%2 table=%3 audit=%4")
            .arg(value(QStringLiteral("SELECT ParamInt FROM DBParams WHERE ParamName='pak'")).toString(),
                 value(QStringLiteral("SELECT ParamStr FROM DBParams WHERE ParamName='Version'")).toString(),
                 packTableExists() ? QStringLiteral("yes") : QStringLiteral("no"),
                 QString::number(auditRows(RepairPackEventType).size()));
    }

    // Matches what SetUp leaves behind: pack number 4, a Version without text, no Javitas table
    // and no audit row of a pack.
    QString unchanged() const { return QStringLiteral("pak=4 version= table=no audit=0"); }

    KeyPair keys;
    LocalHttpServer server;
    // Passed to each search, which stops it when going on makes no sense; the tests read the
    // outcome from isActive().
    QTimer timer;
    QByteArray versionBody;
    QByteArray scriptBody;
    int m_admin = 0;
    int m_user = 0;
    // XDG_DATA_HOME as it was before the test, empty when it was not set.
    QByteArray m_savedData;
};

// Each case breaks one precondition, and the outcome is the same for them all: no request, no
// message, an unchanged database and a stopped timer.
TEST_P(RepairPackTest, NothingIsFetchedUnlessWatchingAndAnHttpsServerIsSet)
{
    const struct {
        bool watching;
        QString server; // "local": the test server
        bool allowLoopbackHttp;
    } cases[] = {
        {false, QStringLiteral("local"), true}, // update watching off
        {true, QString(), true}, // not configured
        {true, QStringLiteral("local"), false}, // plain http is refused
        {true, QStringLiteral("ftp://127.0.0.1/"), true}, // other schemes too
        {true, QStringLiteral("nem url"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.server.toStdString() + (c.watching ? " watching" : " not watching"));
        programIdentity().UpdateWatching = c.watching;
        TfRepairPack::AllowLoopbackHttpForTests(c.allowLoopbackHttp);
        // The server's address is known only at run time, so the table holds the word "local" and
        // the real address is put in here.
        setServer(c.server == u"local" ? server.address() : c.server);
        // The case before has stopped the timer, and without a restart the check below would pass
        // for the wrong reason.
        timer.start();
        ScriptedMessageBoxes boxes;
        search(m_admin);
        EXPECT_TRUE(server.requests.isEmpty()) << server.requests.join(u' ').toStdString();
        EXPECT_FALSE(timer.isActive());
        EXPECT_TRUE(boxes.shown().isEmpty());
        EXPECT_EQ(state(), unchanged());
    }
    // The address stored by the last case, "nem url", is still in force and gives no folder at
    // all.
    EXPECT_TRUE(TfRepairPack::UpdateFolderUrl().isEmpty());
    // An https address needs no loopback permission. Scheme, host and port 8443 are kept, while
    // the configured path and query give way to the fixed folder.
    TfRepairPack::AllowLoopbackHttpForTests(false);
    setServer(QStringLiteral("https://frissites.example.hu:8443/valami?x=1"));
    EXPECT_EQ(TfRepairPack::UpdateFolderUrl().toString(),
              QStringLiteral("https://frissites.example.hu:8443/tvrk/downloads/kalvora/"));
}

// The scripted answers are used in order: yes to the question, then OK to the report of success.
TEST_P(RepairPackTest, SignedPackRunsForAnAdministratorInOneTransactionWithItsAuditRow)
{
    ScriptedMessageBoxes boxes({IDYES, IDOK});
    search(m_admin);

    // The order is part of the expectation: version file, script and signature come before the
    // question, and the information page is looked at after the pack has run.
    EXPECT_EQ(
        server.requests,
        QStringList({Folder + QStringLiteral("forced_version.txt"), Folder + QStringLiteral("forced_update.txt"),
                     Folder + QStringLiteral("forced_update.sig"), Folder + QStringLiteral("forced_reklam.txt")}));
    EXPECT_TRUE(server.lastHeaders.contains("Accept: text/html, */*"));
    ASSERT_EQ(shownTexts(boxes).size(), 2);
    // The version 1.61 is shown with three decimals, as 1.610.
    EXPECT_EQ(shownTexts(boxes).at(0),
              QStringLiteral("Javítócsomag érkezett az adatbázishoz (5. csomag, adatbázis verzió: 1.610).\r"
                             "Lefuttatja most?"));
    EXPECT_EQ(shownTexts(boxes).at(1), QStringLiteral("A(z) 5. javítócsomag sikeresen lefutott."));
    EXPECT_TRUE(timer.isActive());

    // The script itself writes "javítva", whereas the new pack number and the audit row come from
    // the code that runs the pack.
    EXPECT_EQ(state(), QStringLiteral("pak=5 version=javítva table=yes audit=1"));
    // The text is whole, semicolon and accents included, so the scrambling, the code page and the
    // splitting into statements were all undone correctly.
    EXPECT_EQ(value(QStringLiteral("SELECT Megjegyzes FROM Javitas WHERE ID=1")).toString(),
              QStringLiteral("Árvíztűrő; tükörfúrógép"));
    EXPECT_EQ(
        auditRows(RepairPackEventType),
        QStringList({QStringLiteral("%1|5. javítócsomag lefuttatva (adatbázis verzió: 1.610), %2 nevű számítógépen.|14")
                         .arg(m_admin)
                         .arg(GetPCName())}));

    // The next search finds the pack applied and leaves it.
    server.requests.clear();
    boxes.clear();
    search(m_admin);
    EXPECT_FALSE(server.requests.contains(Folder + QStringLiteral("forced_update.txt")));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(auditRows(RepairPackEventType).size(), 1);
}

// A pack is due when its version equals the database's, DBPos is not below its lowest position and
// its number is above pak. Position 10 against 10 runs and 9 against 10 does not; pack 5 on a
// database already at pak 5 does not run either.
TEST_P(RepairPackTest, PackRunsOnlyAtItsVersionFromItsPositionAndAboveTheAppliedNumber)
{
    const struct {
        QByteArray versionFile;
        double dbPos;
        int pak;
        bool runs;
    } cases[] = {
        {"1.61\n10\n5\n", 12, 4, true},  {"1,61\n10\n5", 10, 4, true}, // decimal comma; DBPos equal to the lowest
        {"1.61\n10\n5\n", 9, 4, false}, // DBPos below the pack's lowest
        {"1.61\n10\n5\n", 12, 5, false}, // already applied
        {"1.62\n10\n5\n", 12, 4, false}, // another database version
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.versionFile.toStdString());
        // Clears what an earlier case left behind. Without dropping the table, the CREATE TABLE of
        // the second case would fail because the first case has run it already.
        value(QStringLiteral("DELETE FROM AdmLog"));
        QSqlQuery(conn()).exec(QStringLiteral("DROP TABLE IF EXISTS Javitas"));
        value(QStringLiteral("UPDATE DBParams SET ParamStr = NULL WHERE ParamName = 'Version'"));
        DataModule1->SetFloatDBParam(QStringLiteral("DBPos"), c.dbPos);
        DataModule1->SetIntDBParam(QStringLiteral("pak"), c.pak);
        offer(c.versionFile, QStringLiteral("CREATE TABLE Javitas (ID INTEGER);"));
        server.requests.clear();
        ScriptedMessageBoxes boxes({IDYES, IDOK});
        search(m_admin);
        // The version file alone decides whether the pack is due, so the script is not even
        // requested when it is not.
        EXPECT_EQ(server.requests.contains(Folder + QStringLiteral("forced_update.txt")), c.runs);
        EXPECT_EQ(packTableExists(), c.runs);
        EXPECT_EQ(value(QStringLiteral("SELECT ParamInt FROM DBParams WHERE ParamName='pak'")).toInt(),
                  c.runs ? 5 : c.pak);
        EXPECT_EQ(auditRows(RepairPackEventType).size(), c.runs ? 1 : 0);
        // A pack that is not due is no error, so the search stays scheduled in these cases.
        EXPECT_TRUE(timer.isActive());
    }
}

// A refused pack leads to one error box and no question, since the signature is checked before the
// user is asked. The timer stops as well.
TEST_P(RepairPackTest, UnsignedOrMisSignedPackIsRefusedAndNothingRuns)
{
    const KeyPair otherKeys;
    const QString sigPath = Folder + QStringLiteral("forced_update.sig");
    // The lambdas capture by reference and run after offer(), so they see the bodies of the
    // current round. The short signature is 32 bytes long where 64 are needed, and the one by
    // another key is well formed but made by the wrong signer.
    const struct {
        const char *what;
        std::function<void()> serve;
    } cases[] = {
        {"no signature file", [&] { server.remove(sigPath); }},
        {"empty signature", [&] { server.set(sigPath, QByteArray()); }},
        {"not Base64", [&] { server.set(sigPath, "ez nem aláírás"); }},
        {"short signature", [&] { server.set(sigPath, QByteArray(32, 'x').toBase64()); }},
        {"another key", [&] { server.set(sigPath, otherKeys.sign(RepairPackSignedMessage(versionBody, scriptBody))); }},
        {"script changed after signing",
         [&] {
             // Only the script is replaced, and the served signature still belongs to the one
             // before it.
             server.set(Folder + QStringLiteral("forced_update.txt"), scrambled(QStringLiteral("DROP TABLE AdmLog;")));
         }},
        {"signature of another version file",
         [&] { server.set(sigPath, keys.sign(RepairPackSignedMessage("1.50\n0\n5\n", scriptBody))); }},
        {"signature of the script alone", [&] { server.set(sigPath, keys.sign(scriptBody)); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Restores a complete and correctly signed offer, so that each case spoils just one thing.
        // The refusals leave pak at 4, which keeps pack 5 due in the next round.
        offer(versionBody, QStringLiteral("CREATE TABLE Javitas (ID INTEGER);"));
        c.serve();
        timer.start();
        ScriptedMessageBoxes boxes({IDYES});
        search(m_admin);
        EXPECT_EQ(shownTexts(boxes), QStringList({Refused}));
        EXPECT_EQ(boxes.shown().value(0).caption, QStringLiteral("Hiba"));
        EXPECT_EQ(state(), unchanged());
        EXPECT_FALSE(timer.isActive());
    }
}

TEST_P(RepairPackTest, NonAdministratorNeverRunsAPack)
{
    ScriptedMessageBoxes boxes({IDYES});
    search(m_user);
    EXPECT_TRUE(boxes.shown().isEmpty());
    // The user's rights are checked before the script is requested, so a plain user causes no
    // download of it.
    EXPECT_FALSE(server.requests.contains(Folder + QStringLiteral("forced_update.txt")));
    EXPECT_EQ(state(), unchanged());
    EXPECT_TRUE(timer.isActive()); // an administrator's start runs it later

    // The user comes from the owner's property when not given.
    QObject owner;
    owner.setProperty("UserID", m_admin);
    // Declared after owner and therefore destroyed first, which is the right order if the pack is
    // a child of the owner.
    std::unique_ptr<TfRepairPack> pack(TfRepairPack::createX(&owner, &timer));
    EXPECT_EQ(pack->nUser, m_admin);

    // No group called "Adminisztrátorok": nobody is an administrator.
    value(QStringLiteral("UPDATE AdmCsoport SET CsoportNev = 'Rendszergazdák 2' WHERE CsoportID = 2"));
    // Only the name of group 2 has changed, neither its id nor who belongs to it, so this shows
    // that the administrator role is looked up by the group's name.
    search(m_admin);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(state(), unchanged());
}

// The second search uses a new object and the database still has pak 4, yet the number of boxes
// stays at 1. The refusal is thus remembered in the process and not stored.
TEST_P(RepairPackTest, DeclinedPackIsNotRunNorOfferedAgainInThisRun)
{
    ScriptedMessageBoxes boxes({IDNO});
    search(m_admin);
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(state(), unchanged());
    EXPECT_TRUE(timer.isActive());
    search(m_admin);
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(state(), unchanged());
}

// Three valid statements come before one on a table that does not exist. The new table, its row
// and the Version text must all vanish again, so creating a table has to be covered by the
// transaction too.
TEST_P(RepairPackTest, FailingStatementRollsTheWholeScriptBack)
{
    offer(versionBody,
          QStringLiteral("CREATE TABLE Javitas (ID INTEGER);\n"
                         "INSERT INTO Javitas (ID) VALUES (1);\n"
                         "UPDATE DBParams SET ParamStr = 'javítva' WHERE ParamName = 'Version';\n"
                         "INSERT INTO NincsIlyenTabla (ID) VALUES (1);\n"));
    ScriptedMessageBoxes boxes({IDYES, IDOK});
    search(m_admin);
    ASSERT_EQ(boxes.shown().size(), 2);
    // Only the fixed beginning is compared; what follows the line break is left open.
    EXPECT_TRUE(shownTexts(boxes).at(1).startsWith(
        QStringLiteral("A javítócsomag futtatása nem sikerült, az adatbázis nem változott.\r")));
    EXPECT_EQ(state(), unchanged());
    EXPECT_FALSE(timer.isActive());
    // A failed pack ends the search, so the step for the information page is not reached.
    EXPECT_FALSE(server.requests.contains(Folder + QStringLiteral("forced_reklam.txt")));
}

TEST_P(RepairPackTest, InformationPageIsRenewedOrRemoved)
{
    const QString page = InformationPageFileName();
    EXPECT_EQ(QFileInfo(page).fileName(), QStringLiteral("reklamtest_common_administration.html"));
    // Being below the test's folder shows that the changed XDG_DATA_HOME is in effect, so no page
    // of the real user is touched.
    EXPECT_TRUE(page.startsWith(path(QStringLiteral("data"))));
    DataModule1->SetIntDBParam(QStringLiteral("pak"), 5); // no pack due

    // With 0 and 1 on its two lines the control file offers a page; with 1 and 2, as further down,
    // it does not.
    server.set(Folder + QStringLiteral("forced_reklam.txt"), "0\n1\n");
    server.set(Folder + InformationPageName(), "<html><body>Hírek</body></html>");
    // Searching as the plain user shows that the page does not depend on administrator rights.
    search(m_user);
    QFile saved(page);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("<html><body>Hírek</body></html>"));
    saved.close();
    EXPECT_TRUE(timer.isActive());

    // Offered but missing: the old page is gone and the timer stops.
    server.remove(Folder + InformationPageName());
    search(m_user);
    EXPECT_FALSE(QFile::exists(page));
    EXPECT_FALSE(timer.isActive());

    // Not offered: the local page is deleted and none is fetched.
    QFile old(page);
    // The step before has removed the page, so an old one is written again to have something to
    // delete.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("régi");
    old.close();
    timer.start();
    server.set(Folder + QStringLiteral("forced_reklam.txt"), "1\n2\n");
    server.requests.clear();
    search(m_user);
    EXPECT_FALSE(QFile::exists(page));
    EXPECT_FALSE(server.requests.contains(Folder + InformationPageName()));
    EXPECT_TRUE(timer.isActive());
}

TEST_P(RepairPackTest, UnreachableOrMalformedControlFilesStopTheSearch)
{
    // Unreachable: the timer stops quietly.
    server.remove(Folder + QStringLiteral("forced_version.txt"));
    ScriptedMessageBoxes boxes;
    search(m_admin);
    EXPECT_FALSE(timer.isActive());
    EXPECT_TRUE(boxes.shown().isEmpty());

    // Malformed: the exception reaches the caller, which stops the timer.
    for (const QByteArray &file :
         {QByteArray("1.61\n10\n"), QByteArray("egy\n10\n5\n"), QByteArray("1.61\ntíz\n5\n")}) {
        // The three files lack the pack number, have a word for the version, and have a word for
        // the lowest position.
        server.set(Folder + QStringLiteral("forced_version.txt"), file);
        EXPECT_THROW(search(m_admin), EConvertError) << file.toStdString();
    }
    // Makes the version file readable again. With pak at 5 no pack is due, so the control file
    // with its missing second number is the only cause of the exception.
    offer("1.61\n10\n5\n", QStringLiteral("SELECT 1;"));
    DataModule1->SetIntDBParam(QStringLiteral("pak"), 5);
    server.set(Folder + QStringLiteral("forced_reklam.txt"), "1\n");
    EXPECT_THROW(search(m_admin), EConvertError);
    EXPECT_EQ(auditRows(RepairPackEventType).size(), 0);
}

KALVORA_DB_TEST_SUITE(RepairPackTest);

// ---------------------------------------------------------------------------
// Old database server

TEST(OldServerTest, VerdictFollowsTheEnginesLowestVersion)
{
    // A fixed day keeps the countdown reproducible: from 10 March to 22 March, the date of the
    // requirement below, there are 12 days.
    const QDate today(2025, 3, 10);
    const QList<DatabaseServerRequirement> dated = {
        {Dialect::Kind::PostgreSQL, QStringLiteral("PostgreSQL"), QVersionNumber(13), QDate(2025, 3, 22)},
    };
    // The lowest version itself is accepted: SQLite 3.35.0 passes and 3.34.1 does not. A text
    // without a number, plain "PostgreSQL", is let in. With the dated requirement version 12.4 is
    // too old but has 12 days left, whereas 13.1 meets it.
    const struct {
        Dialect::Kind engine;
        const char *text;
        QList<DatabaseServerRequirement> requirements;
        bool tooOld;
        bool timeWarning;
        int days;
    } cases[] = {
        {Dialect::Kind::SQLite, "SQLite 3.40.1", DatabaseServerRequirements(), false, false, 0},
        {Dialect::Kind::SQLite, "SQLite 3.35.0", DatabaseServerRequirements(), false, false, 0},
        {Dialect::Kind::SQLite, "SQLite 3.34.1", DatabaseServerRequirements(), true, false, 0},
        {Dialect::Kind::PostgreSQL, "PostgreSQL 15.5 (Debian 15.5-0+deb12u1) on x86_64-pc-linux-gnu, compiled by gcc",
         DatabaseServerRequirements(), false, false, 0},
        {Dialect::Kind::PostgreSQL, "PostgreSQL 10.0", DatabaseServerRequirements(), false, false, 0},
        {Dialect::Kind::PostgreSQL, "PostgreSQL 9.6.24 on x86_64", DatabaseServerRequirements(), true, false, 0},
        {Dialect::Kind::PostgreSQL, "PostgreSQL", DatabaseServerRequirements(), false, false, 0},
        {Dialect::Kind::PostgreSQL, "PostgreSQL 12.4", dated, true, true, 12},
        {Dialect::Kind::PostgreSQL, "PostgreSQL 13.1", dated, false, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const OldServerVerdict v = CheckDatabaseServerVersion(c.engine, QString::fromUtf8(c.text), today,
                                                              c.requirements);
        EXPECT_EQ(v.tooOld, c.tooOld);
        EXPECT_EQ(v.timeWarning, c.timeWarning);
        EXPECT_EQ(v.dayRemaining, c.days);
    }
    // From the date on, the old engine is stopped.
    const OldServerVerdict over = CheckDatabaseServerVersion(
        Dialect::Kind::PostgreSQL, QStringLiteral("PostgreSQL 12.4"), QDate(2025, 3, 22), dated);
    // On the date itself no days are left. Too old without a time warning is the combination that
    // stops the program instead of warning.
    EXPECT_TRUE(over.tooOld);
    EXPECT_FALSE(over.timeWarning);

    const OldServerVerdict sqlite = CheckDatabaseServerVersion(Dialect::Kind::SQLite, QStringLiteral("SQLite 3.31.1"),
                                                               today);
    // The text names both sides of the comparison, the lowest accepted version 3.35.0 and the
    // server's 3.31.1.
    EXPECT_EQ(
        OldServerReasonText(sqlite),
        QStringLiteral("Az adatbázis kiszolgáló program amit Ön használ, már elavult.\r"
                       "A program legalább a(z) SQLite 3.35.0 verzióját igényli, az Ön kiszolgálója 3.31.1 verziójú. \r"
                       "Ezt a régi adatbázis motort programunk már nem támogatja, mert hiányoznak\r"
                       "belőle a program működéséhez szükséges képességek, \r"
                       "és kompatibilitásban is eltér az újabbaktól."));
}

// A private settings folder.
class OldServerWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv(SettingsFolderVariable, m_dir.path().toUtf8());
    }
    // Runs before m_dir is destroyed, so the variable does not go on pointing at a deleted folder.
    void TearDown() override { qunsetenv(SettingsFolderVariable); }

    QTemporaryDir m_dir;
};

TEST_F(OldServerWindowTest, NoticeCountsDownBeforeTheUserMayEnter)
{
    SettingsKey suite = SettingsKey::suite();
    suite.writeString(SuiteSettingsSection, SupportPhoneValue, QStringLiteral("+36 1 234 5678"));
    suite.writeString(SuiteSettingsSection, ServerUpgradePageValue,
                      QStringLiteral("https://kalvora.example.hu/frissites"));
    suite.sync();
    ScriptedMessageBoxes boxes;
    // Twelve days left, entry still allowed, and the text that the "why" button is to show.
    TFLowVersionSQLWarning w(nullptr, 12, true, QStringLiteral("Indok."));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Üzenet"));
    EXPECT_EQ(w.PCMain->currentWidget(), w.TSWarning);
    EXPECT_EQ(w.LBText1->text(),
              QStringLiteral("Elavult az adatbázis szerver. \n"
                             "Kérjük az alábbi linken letölthető leírás alapján végezze el a frissítést.\n\n\n"));
    EXPECT_EQ(w.LBNap->text(), QStringLiteral("12"));
    EXPECT_EQ(w.LBSupport->text(),
              QStringLiteral("Elakadás esetén kérjük, hívja ügyfélszolgálatunkat: +36 1 234 5678"));
    EXPECT_EQ(w.LBUrl->text(), QStringLiteral("https://kalvora.example.hu/frissites"));
    EXPECT_EQ(w.LBUrl2->text(), w.LBUrl->text());
    EXPECT_EQ(w.CBElfogad->text(), QStringLiteral("Elolvastam, és elfogadom"));
    // The window has not been shown yet, so isVisible() would be false for every control.
    // isVisibleTo() tells whether the button would appear with its window.
    EXPECT_FALSE(w.BLogin->isVisibleTo(&w));
    EXPECT_FALSE(w.BLogin->isEnabled());
    EXPECT_FALSE(w.TMCountDown->isActive());

    // Accepting is a one-way step: the box locks itself, the button for entering appears but stays
    // disabled, and the countdown starts at 20.
    w.CBElfogad->click();
    EXPECT_FALSE(w.CBElfogad->isEnabled());
    EXPECT_TRUE(w.TMCountDown->isActive());
    EXPECT_TRUE(w.BLogin->isVisibleTo(&w));
    EXPECT_FALSE(w.BLogin->isEnabled());
    EXPECT_EQ(w.BLogin->text(), QStringLiteral("Kérem várjon. Belépés 20 másodperc múlva..."));
    // Calls the tick handler directly instead of waiting: 20 less 19 leaves 1. The real timer adds
    // no ticks of its own, because no event loop runs in between.
    for (int i = 0; i < 19; ++i)
        w.TMCountDownTimer();
    EXPECT_EQ(w.BLogin->text(), QStringLiteral("Kérem várjon. Belépés 1 másodperc múlva..."));
    EXPECT_FALSE(w.BLogin->isEnabled());
    w.CBElfogadClick(); // cannot be restarted
    // Still 1 and not back at 20, so a repeated click does not start the countdown again.
    EXPECT_EQ(w.TimeCount, 1);
    w.TMCountDownTimer();
    EXPECT_EQ(w.BLogin->text(), QStringLiteral("Belépés a Kalvora-be"));
    EXPECT_TRUE(w.BLogin->isEnabled());
    EXPECT_FALSE(w.TMCountDown->isActive());

    w.bMiert1->click();
    EXPECT_EQ(shownTexts(boxes), QStringList({QStringLiteral("Indok.")}));
    EXPECT_EQ(boxes.shown().value(0).caption, QStringLiteral("Információ"));

    // Queued beforehand, because ShowModal blocks and its own event loop delivers the click. The
    // result 1 means that the user may enter.
    QTimer::singleShot(0, &w, [&w] { w.BLogin->click(); });
    EXPECT_EQ(w.ShowModal(), 1);

    // Closed by its title bar: not entered.
    TFLowVersionSQLWarning closed(nullptr, 3, true);
    QTimer::singleShot(0, &closed, [&closed] { closed.close(); });
    EXPECT_NE(closed.ShowModal(), 1);
}

TEST_F(OldServerWindowTest, StopPageOnlyOffersToQuit)
{
    // The false argument selects the stop page, which has a button for quitting but none for
    // entering.
    TFLowVersionSQLWarning w(nullptr, 0, false);
    EXPECT_FALSE(w.LBUrl2->isVisibleTo(&w)); // no address configured
    EXPECT_EQ(w.PCMain->currentWidget(), w.TSStop);
    EXPECT_EQ(w.LBText2->text(),
              QStringLiteral("Elavult az adatbázis szerver. \n"
                             "Kérjük az alábbi linken letölthető leírás alapján végezze el a frissítést.\n\n\n"
                             "A program már nem kompatibilis ezzel az adatbázis verzióval, ezért leáll!"));
    EXPECT_EQ(w.BExit->text(), QStringLiteral("Kilépés"));
    EXPECT_EQ(w.bMiert2->text(), QStringLiteral("Miért kell frissíteni?"));
    QTimer::singleShot(0, &w, [&w] { w.BExit->click(); });
    // A result other than 1 tells the caller not to go on, just as when the warning is closed by
    // its title bar.
    EXPECT_NE(w.ShowModal(), 1);
}

// Runs the check on the engine the test is parameterised with. The version override is static, so
// it is taken back after each test.
class OldServerDbTest : public AdminDbTest {
protected:
    void TearDown() override
    {
        TFLowVersionSQLWarning::SetServerVersionForTests(QString());
        AdminDbTest::TearDown();
    }
};

TEST_P(OldServerDbTest, OurEngineIsLetInAndATooOldOneIsStopped)
{
    connectDataModule();
    int shown = 0;
    QTimer poll;
    // CheckOldDatabaseServer blocks while its window is open, so a repeating timer looks for the
    // window from inside that event loop. Leaving through BExit closes it, which keeps the count
    // at one for each window.
    poll.callOnTimeout([&] {
        if (auto *w = qobject_cast<TFLowVersionSQLWarning *>(QApplication::activeModalWidget())) {
            ++shown;
            EXPECT_EQ(w->PCMain->currentWidget(), w->TSStop);
            ScriptedMessageBoxes boxes;
            w->bMiert2->click();
            EXPECT_TRUE(boxes.shown().value(0).text.contains(
                GetParam() == TestDatabase::Engine::SQLite ? QStringLiteral("legalább a(z) SQLite 3.35.0 verzióját")
                                                           : QStringLiteral("legalább a(z) PostgreSQL 10 verzióját")));
            w->BExit->click();
        }
    });
    poll.start(10);

    // The test database's real version passes without a window appearing.
    EXPECT_TRUE(CheckOldDatabaseServer(nullptr));
    EXPECT_EQ(shown, 0);

    // Both texts are below the minimum of their engine: 3.22.0 against 3.35.0 and 9.5.25 against
    // 10.
    TFLowVersionSQLWarning::SetServerVersionForTests(GetParam() == TestDatabase::Engine::SQLite
                                                         ? QStringLiteral("SQLite 3.22.0")
                                                         : QStringLiteral("PostgreSQL 9.5.25 on x86_64-pc-linux-gnu"));
    EXPECT_FALSE(CheckOldDatabaseServer(nullptr));
    EXPECT_EQ(shown, 1);
}

KALVORA_DB_TEST_SUITE(OldServerDbTest);
