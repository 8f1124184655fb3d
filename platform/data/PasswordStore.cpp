/*
 * Keeps database passwords out of connection strings, in the desktop keyring or, without one, in a
 * password file in PostgreSQL's format. moveConnectionPasswordOut saves the password found in a
 * string and returns the string without it; connectionWithStoredPassword looks it up and puts it
 * back. Both build their key with PasswordKey::of, so what one saves the other finds. Saving uses
 * one store, while looking up asks the keyring first and then the file.
 */
#include "platform/data/PasswordStore.h"

#include "platform/data/ConnectionString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace {

// Serves both to recognise the entry, in any letter case, and to write it back.
const QString PasswordEntryName = QStringLiteral("Password");

QString entryName(const QString &entry)
{
    // Without "=" the name is empty and matches nothing; " Password = x" gives "Password" after
    // trimming.
    const qsizetype eq = entry.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : entry.left(eq).trimmed();
}

bool isPasswordEntry(const QString &entry)
{
    return entryName(entry).compare(PasswordEntryName, Qt::CaseInsensitive) == 0;
}

// Puts a backslash before each colon and backslash, so that a separator inside a value does not
// split the line: a:b becomes a\:b. fields() undoes it.
QString escaped(const QString &field)
{
    QString out;
    out.reserve(field.size());
    for (const QChar c : field) {
        if (c == QLatin1Char(':') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

bool fieldMatches(const QString &stored, const QString &wanted)
{
    return stored == QLatin1String("*") || stored == wanted;
}

// With exact false a "*" in the file matches anything, as look-ups need. With exact true only the
// key's own line matches, which keeps store() from deleting a wildcard line.
bool lineMatches(const QStringList &f, const PasswordKey &key, bool exact)
{
    // Five fields are required though four are compared: lookup() reads f[4] on the strength of
    // this test.
    if (f.size() < 5)
        return false;
    const QString wanted[] = {key.host, QString::number(key.port), key.database, key.user};
    for (int i = 0; i < 4; ++i)
        if (exact ? f[i] != wanted[i] : !fieldMatches(f[i], wanted[i]))
            return false;
    return true;
}

bool isComment(const QString &line)
{
    const QString t = line.trimmed();
    // Blank lines count as comments, so they are passed over in searches and kept when the file is
    // rewritten.
    return t.isEmpty() || t.startsWith(QLatin1Char('#'));
}

} // namespace

// An empty host becomes "localhost", so a string that leaves the host out and one that spells it
// share one saved password.
PasswordKey PasswordKey::of(const ConnectionString &cs)
{
    PasswordKey key;
    key.host = cs.host().trimmed();
    if (key.host.isEmpty())
        key.host = QStringLiteral("localhost");
    key.port = cs.port();
    key.database = cs.initialCatalog;
    key.user = cs.userId;
    return key;
}

// ---------------------------------------------------------------------------
// The password file

PgpassPasswordStore::PgpassPasswordStore(QString fileName)
    : m_fileName(std::move(fileName))
{
}

QString PgpassPasswordStore::defaultFileName()
{
    // PGPASSFILE is the variable the PostgreSQL clients read too, so both use the same file.
    const QString own = qEnvironmentVariable("PGPASSFILE");
    if (!own.isEmpty())
        return own;
    return QDir(QDir::homePath()).filePath(QStringLiteral(".pgpass"));
}

QString PgpassPasswordStore::line(const PasswordKey &key, const QString &password)
{
    return QStringList{escaped(key.host), escaped(QString::number(key.port)), escaped(key.database), escaped(key.user),
                       escaped(password)}
        .join(QLatin1Char(':'));
}

// Splits a line and removes the escapes in one pass. Only the first four colons separate, so the
// password may hold bare ones: "h:1:d:u:a:b" gives "a:b" as the fifth field.
QStringList PgpassPasswordStore::fields(const QString &line)
{
    QStringList out;
    QString current;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // Takes the next character as it stands, even a colon. A backslash at the very end has
        // nothing to escape and is kept.
        if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            current += line.at(++i);
        } else if (c == QLatin1Char(':') && out.size() < 4) {
            out << current;
            current.clear();
        } else {
            current += c;
        }
    }
    out << current;
    return out;
}

std::optional<QString> PgpassPasswordStore::lookup(const PasswordKey &key) const
{
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Lines ending in CR LF would otherwise carry the CR as the last character of the
        // password.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (isComment(line))
            continue;
        const QStringList f = fields(line);
        // The first matching line wins, so the order of lines in the file matters; store() places
        // its line with this in mind.
        if (lineMatches(f, key, false))
            return f[4];
    }
    return std::nullopt;
}

bool PgpassPasswordStore::store(const PasswordKey &key, const QString &password, QString *error)
{
    QStringList lines;
    {
        QFile file(m_fileName);
        if (file.exists()) {
            // An existing file that cannot be read stops the save, as writing on would replace
            // everyone else's lines with this one.
            if (!file.open(QIODevice::ReadOnly)) {
                if (error)
                    *error = QStringLiteral("A jelszófájl nem olvasható: %1").arg(m_fileName);
                return false;
            }
            lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
            // The closing line break leaves an empty last part after the split. It is dropped here
            // and added again on writing, so saves do not add blank lines.
            if (!lines.isEmpty() && lines.last().isEmpty())
                lines.removeLast();
        }
    }
    // The key's own line is replaced, in place when no other line matching the key comes
    // before it, else just before the first such line (the clients take the first match).
    // Other lines (wildcards included) stay.
    qsizetype insertAt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString l = lines[i];
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        if (isComment(l) || !lineMatches(fields(l), key, false))
            continue;
        if (insertAt < 0)
            insertAt = i;
        // The step back of i makes up for the removal, or the line that moved up would be skipped.
        // With a wildcard at 0 and the own line at 1, insertAt stays 0 and the new line goes
        // before the wildcard.
        if (lineMatches(fields(l), key, true))
            lines.removeAt(i--);
    }
    // An empty password adds nothing, so only the removal above takes effect. No match means the
    // end of the file.
    if (!password.isEmpty())
        lines.insert(insertAt < 0 ? lines.size() : insertAt, line(key, password));

    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    // Writes to a temporary file that replaces the old one on commit(), so a failure on the way
    // leaves the old passwords in place.
    QSaveFile file(m_fileName);
    const QFileDevice::Permissions privateMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QByteArray content = lines.join(QLatin1Char('\n')).toUtf8();
    if (!content.isEmpty())
        content += '\n';
    // Readable by its owner only from the start: the clients ignore a file others can read.
    const bool written = file.open(QIODevice::WriteOnly) && file.setPermissions(privateMode)
        && file.write(content) == content.size() && file.commit();
    if (!written) {
        file.cancelWriting();
        if (error)
            *error = QStringLiteral("A jelszófájl nem írható: %1").arg(m_fileName);
        return false;
    }
    QFile::setPermissions(m_fileName, privateMode);
    return true;
}

// ---------------------------------------------------------------------------
// The store in use

std::unique_ptr<PasswordStore> databasePasswordStore()
{
    // A null keyring means none can be reached in this session.
    if (std::unique_ptr<PasswordStore> keyring = keyringPasswordStore())
        return keyring;
    return std::make_unique<PgpassPasswordStore>();
}

// Falls through to the file when the keyring has no entry, so passwords kept there are still found
// on a desktop with a keyring.
std::optional<QString> lookupDatabasePassword(const PasswordKey &key)
{
    if (std::unique_ptr<PasswordStore> keyring = keyringPasswordStore())
        if (std::optional<QString> found = keyring->lookup(key))
            return found;
    return PgpassPasswordStore().lookup(key);
}

// ---------------------------------------------------------------------------
// Connection strings

bool hasConnectionPassword(const QString &connection)
{
    const QStringList entries = connection.split(QLatin1Char(';'));
    for (const QString &entry : entries)
        if (isPasswordEntry(entry))
            return true;
    return false;
}

// Other entries keep their text and order: "A=1;Password=x;B=2" becomes "A=1;B=2".
QString connectionWithoutPassword(const QString &connection)
{
    QStringList entries = connection.split(QLatin1Char(';'));
    entries.removeIf([](const QString &entry) { return isPasswordEntry(entry); });
    return entries.join(QLatin1Char(';'));
}

QString moveConnectionPasswordOut(const QString &connection, bool *ok, QString *error)
{
    if (ok)
        *ok = true;
    if (!hasConnectionPassword(connection))
        return connection;
    const ConnectionString cs = ConnectionString::parse(connection);
    std::unique_ptr<PasswordStore> store = databasePasswordStore();
    // When saving fails the string goes back unchanged, password included, so the password is not
    // lost. It is cut out only after the store has taken it.
    if (!store->store(PasswordKey::of(cs), cs.password, error)) {
        if (ok)
            *ok = false;
        return connection;
    }
    return connectionWithoutPassword(connection);
}

QString connectionWithStoredPassword(const QString &connection)
{
    // A password already in the string takes precedence over a stored one, and an empty one counts
    // as well.
    if (connection.trimmed().isEmpty() || hasConnectionPassword(connection))
        return connection;
    // A database file has no password.
    const ConnectionString cs = ConnectionString::parse(connection);
    if (cs.engine == ConnectionString::Engine::SQLite)
        return connection;
    const std::optional<QString> password = lookupDatabasePassword(PasswordKey::of(cs));
    // A password the string form cannot carry is left out.
    if (!password || password->isEmpty() || password->contains(QLatin1Char(';')))
        return connection;
    QString text = connection;
    // Closes the last entry first, or the password would run into its value: "A=1" becomes
    // "A=1;Password=x;".
    if (!text.isEmpty() && !text.endsWith(QLatin1Char(';')))
        text += QLatin1Char(';');
    return text + PasswordEntryName + QLatin1Char('=') + *password + QLatin1Char(';');
}
