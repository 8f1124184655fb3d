#pragma once
// Database passwords live outside the settings files: in the desktop's keyring (the Secret
// Service, through libsecret) where one answers on the session bus, otherwise in the user's
// password file of the PostgreSQL clients (~/.pgpass, or $PGPASSFILE), one line
//   host:port:database:user:password      (":" and "\" escaped with "\", mode 0600)
// A password is found by the server, port, database and user of its connection string.
// No password is ever written to a log or an error text.

#include <QString>
#include <memory>
#include <optional>

struct ConnectionString;

struct PasswordKey {
    QString host;
    int port = 5432;
    QString database;
    QString user;

    static PasswordKey of(const ConnectionString &cs);
};

class PasswordStore {
public:
    virtual ~PasswordStore() = default;
    // The stored password of the key; none when nothing is stored or the store cannot be read.
    virtual std::optional<QString> lookup(const PasswordKey &key) const = 0;
    // Stores or replaces the key's password; an empty password removes it. False with a reason.
    virtual bool store(const PasswordKey &key, const QString &password, QString *error = nullptr) = 0;
};

// The PostgreSQL clients' password file. Lines it does not own are kept as they are; a line
// matches a key field by field, "*" matching anything (the first match wins, as for libpq).
class PgpassPasswordStore : public PasswordStore {
public:
    explicit PgpassPasswordStore(QString fileName = defaultFileName());
    // $PGPASSFILE when set, otherwise ~/.pgpass.
    static QString defaultFileName();
    QString fileName() const { return m_fileName; }

    std::optional<QString> lookup(const PasswordKey &key) const override;
    bool store(const PasswordKey &key, const QString &password, QString *error = nullptr) override;

    // One line's fields, escaped; and a line split back into its fields (unescaped).
    static QString line(const PasswordKey &key, const QString &password);
    static QStringList fields(const QString &line);

private:
    QString m_fileName;
};

// The desktop keyring; nullptr when no Secret Service is on the session bus (no bus, no
// keyring daemon, none that can be started).
std::unique_ptr<PasswordStore> keyringPasswordStore();

// The store a password is saved to: the keyring when there is one, else the password file.
std::unique_ptr<PasswordStore> databasePasswordStore();
// The stored password of a key: the keyring first, then the password file.
std::optional<QString> lookupDatabasePassword(const PasswordKey &key);

// --- connection strings and their Password entry ---
// Whether the text has a Password entry (empty or not).
bool hasConnectionPassword(const QString &connection);
// The text without its Password entry; every other character stays as it is.
QString connectionWithoutPassword(const QString &connection);
// Moves the password (given in the clear in the Password entry) into the store and returns the
// text without it; a text without the entry is returned unchanged and the store is left alone.
// An empty password removes the stored one. On failure the text comes back unchanged and false
// in *ok, with the reason in *error.
QString moveConnectionPasswordOut(const QString &connection, bool *ok = nullptr, QString *error = nullptr);
// The text with its password: unchanged when it has a Password entry or nothing is stored,
// otherwise with the stored password appended as its Password entry.
QString connectionWithStoredPassword(const QString &connection);
