/*
 * Checks that database passwords are kept in a colon-separated password file instead of in
 * connection strings. The tests build from the bottom up: which store is chosen, how one line is
 * escaped, how a whole file is searched and rewritten, what a file that cannot be written gives,
 * and last how a password leaves a connection string and returns to it. Where a test reads or
 * writes the default file it creates a TemporaryHome first, and the store and the connection
 * functions then share the file in that folder. Steps inside a test depend on what the earlier
 * steps wrote, so their order matters.
 */
#include "platform/data/ConnectionString.h"
#include "platform/data/PasswordStore.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

PasswordKey key(const char *host, int port, const char *db, const char *user)
{
    return PasswordKey{QString::fromUtf8(host), port, QString::fromUtf8(db), QString::fromUtf8(user)};
}

// The password is Tit'k:\x once the C++ escapes are read. Its colon and backslash need escaping in
// the password file, its apostrophe does not, and all three must survive the round trip.
const QString Server = QStringLiteral(
    "Provider=PostgreSQL;Data Source=db.hivatal:5433;Initial Catalog=omnira;User ID=ügyintéző;Password=Tit'k:\\x;");

} // namespace

TEST(PasswordStore, NoKeyringWithoutASecretServiceOnTheBus)
{
    // The tests run without a session bus: the password file is the store.
    EXPECT_EQ(keyringPasswordStore(), nullptr);
    // The cast gives null for a store of another class, so this checks which kind was chosen and
    // not just that there is one.
    EXPECT_NE(dynamic_cast<PgpassPasswordStore *>(databasePasswordStore().get()), nullptr);
}

TEST(PasswordStore, PasswordFileLinesEscapeColonsAndBackslashes)
{
    struct Case {
        PasswordKey key;
        const char *password;
        const char *line;
    } cases[] = {
        {key("szerver", 5432, "kalvora", "u"), "titok", "szerver:5432:kalvora:u:titok"},
        {key("::1", 5433, "a:b", "c\\d"), "p:w\\", "\\:\\:1:5433:a\\:b:c\\\\d:p\\:w\\\\"},
        {key("h", 1, "d", "u"), "é:ő", "h:1:d:u:é\\:ő"},
    };
    for (const Case &c : cases) {
        const QString password = QString::fromUtf8(c.password);
        const QString line = PgpassPasswordStore::line(c.key, password);
        EXPECT_EQ(line, QString::fromUtf8(c.line));
        EXPECT_EQ(PgpassPasswordStore::fields(line),
                  QStringList({c.key.host, QString::number(c.key.port), c.key.database, c.key.user, password}));
    }
}

TEST(PasswordStore, PasswordFileInTheHomeFolderIsPrivateAndKeepsOtherLines)
{
    // Created before the store, because the default file name and the store made without a path
    // must both lead into this folder and not into the real home of whoever runs the tests.
    TemporaryHome home;
    EXPECT_EQ(PgpassPasswordStore::defaultFileName(), home.pgpass());
    ASSERT_TRUE(home.writePgpass("# saját sor\n*:*:*:postgres:mindenhol\nmasik:5432:db:u:masik\n"));
    PgpassPasswordStore store;
    const PasswordKey k = key("szerver", 5433, "kalvora", "ügyintéző");

    // A wildcard line of the user's own answers until the key has its own line.
    EXPECT_EQ(store.lookup(key("x", 1, "y", "postgres")), QStringLiteral("mindenhol"));
    // Neither line fits this key: the wildcard one is for the user postgres, the other for the
    // host masik.
    EXPECT_EQ(store.lookup(k), std::nullopt);
    ASSERT_TRUE(store.store(k, QStringLiteral("első")));
    // The second call must replace the line of the first. The file below therefore has one szerver
    // line, at the end, with the colon of má:sik escaped.
    ASSERT_TRUE(store.store(k, QStringLiteral("má:sik")));
    EXPECT_EQ(store.lookup(k), QStringLiteral("má:sik"));
    EXPECT_EQ(QString::fromUtf8(home.readPgpass()),
              QStringLiteral("# saját sor\n*:*:*:postgres:mindenhol\nmasik:5432:db:u:"
                             "masik\nszerver:5433:kalvora:ügyintéző:má\\:sik\n"));
    // libpq ignores a password file that the group or others can access, so the rewritten file has
    // to stay readable and writable by its owner alone.
    EXPECT_EQ(fileMode(home.pgpass()), mode_t(0600));

    // An empty password removes the key's line only.
    ASSERT_TRUE(store.store(k, QString()));
    EXPECT_EQ(store.lookup(k), std::nullopt);
    EXPECT_EQ(home.readPgpass(), QByteArray("# saját sor\n*:*:*:postgres:mindenhol\nmasik:5432:db:u:masik\n"));

    // A key a wildcard line answers for gets its own line before that one: the clients take
    // the first line that matches.
    const PasswordKey admin = key("szerver", 5433, "kalvora", "postgres");
    // The first round inserts the line above the wildcard, the second replaces it in place. Were
    // it added at the end, lookup would still answer mindenhol.
    for (const QString &password : {QStringLiteral("sajat"), QStringLiteral("uj")}) {
        ASSERT_TRUE(store.store(admin, password));
        EXPECT_EQ(store.lookup(admin), password);
        EXPECT_EQ(QString::fromUtf8(home.readPgpass()),
                  QStringLiteral("# saját sor\nszerver:5433:kalvora:postgres:%1\n*:*:*:postgres:mindenhol\n"
                                 "masik:5432:db:u:masik\n")
                      .arg(password));
    }
}

TEST(PasswordStore, UnwritablePasswordFileIsAFailureWithoutThePassword)
{
    // A folder stands where the file should be: no user, root included, can write it.
    QTemporaryDir dir;
    const QString taken = dir.filePath(QStringLiteral(".pgpass"));
    ASSERT_TRUE(QDir().mkpath(taken));
    PgpassPasswordStore store(taken);
    QString error;
    // The failure shows in the return value and in the error text, and a lookup on the same path
    // afterwards simply finds nothing.
    EXPECT_FALSE(store.store(key("h", 1, "d", "u"), QStringLiteral("titok"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.contains(QStringLiteral("titok")));
    EXPECT_EQ(store.lookup(key("h", 1, "d", "u")), std::nullopt);
}

TEST(PasswordStore, ConnectionPasswordMovesOutAndComesBack)
{
    TemporaryHome home;
    bool ok = false;
    const QString stored = moveConnectionPasswordOut(Server, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(stored,
              QStringLiteral("Provider=PostgreSQL;Data Source=db.hivatal:5433;Initial Catalog=omnira;"
                             "User ID=ügyintéző;"));
    // Data Source supplies the host and port of the line, Initial Catalog the database and User ID
    // the user. The same four values have to find the password again.
    EXPECT_EQ(QString::fromUtf8(home.readPgpass()), QStringLiteral("db.hivatal:5433:omnira:ügyintéző:Tit'k\\:\\\\x\n"));
    EXPECT_EQ(ConnectionString::parse(connectionWithStoredPassword(stored)).password, QStringLiteral("Tit'k:\\x"));

    struct Case {
        const char *what;
        QString text;
        QString read; // what connectionWithStoredPassword gives
    } cases[] = {
        // A string that still has its entry keeps it, even an empty one.
        {"own entry", Server, Server},
        {"empty entry",
         QStringLiteral("Provider=PostgreSQL;Data Source=db.hivatal:5433;Initial Catalog=omnira;"
                        "User ID=ügyintéző;Password=;"),
         QStringLiteral("Provider=PostgreSQL;Data Source=db.hivatal:5433;Initial Catalog=omnira;"
                        "User ID=ügyintéző;Password=;")},
        // Another user, database or port has no password; a file database none at all.
        {"other user",
         QStringLiteral("Provider=PostgreSQL;Data Source=db.hivatal:5433;Initial Catalog=omnira;"
                        "User ID=más"),
         QStringLiteral("Provider=PostgreSQL;Data Source=db.hivatal:5433;Initial Catalog=omnira;User ID=más")},
        {"default port",
         QStringLiteral("Provider=PostgreSQL;Data Source=db.hivatal;Initial Catalog=omnira;"
                        "User ID=ügyintéző"),
         QStringLiteral("Provider=PostgreSQL;Data Source=db.hivatal;Initial Catalog=omnira;User ID=ügyintéző")},
        {"file", QStringLiteral("Provider=SQLite;Data Source=/adat/a.db"),
         QStringLiteral("Provider=SQLite;Data Source=/adat/a.db")},
        {"without a closing separator",
         QStringLiteral("Provider=PostgreSQL;Data Source=db.hivatal:5433;Initial Catalog=omnira;User ID=ügyintéző"),
         QStringLiteral("Provider=PostgreSQL;Data Source=db.hivatal:5433;Initial Catalog=omnira;User ID=ügyintéző;"
                        "Password=Tit'k:\\x;")},
    };
    // The store still holds the single line for port 5433. The row without a port therefore finds
    // nothing and comes back unchanged, while the last row matches and gets the missing separator
    // before its Password entry.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(connectionWithStoredPassword(c.text), c.read);
    }

    // A text without the entry leaves the store alone; an empty password removes the stored one.
    EXPECT_EQ(moveConnectionPasswordOut(stored, &ok), stored);
    // Having no password to move counts as success.
    EXPECT_TRUE(ok);
    EXPECT_FALSE(home.readPgpass().isEmpty());
    EXPECT_EQ(moveConnectionPasswordOut(stored + QStringLiteral("Password=;"), &ok), stored);
    EXPECT_TRUE(ok);
    // The removed line was the only one, so nothing is left to read.
    EXPECT_TRUE(home.readPgpass().isEmpty());
    EXPECT_EQ(connectionWithStoredPassword(stored), stored);
}
