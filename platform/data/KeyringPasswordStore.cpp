// The desktop keyring through libsecret. GLib's headers come before Qt's: they use names that
// Qt's keywords would replace (this file is kept out of the unity build for the same reason).
#include <libsecret/secret.h>

#include "platform/data/PasswordStore.h"

#include <QByteArray>

namespace {

// The well-known bus name both questions in busKnows look for.
const char *const SecretServiceName = "org.freedesktop.secrets";

// Describes how an entry is filed: four text attributes, closed by the null name. Store, look-up
// and removal share it, so a changed schema name or attribute would leave passwords saved earlier
// unfound. It is static because libsecret gets a pointer to it.
const SecretSchema *schema()
{
    static const SecretSchema s = {
        "hu.kalvora.AdatbazisJelszo",
        SECRET_SCHEMA_NONE,
        {
            {"host", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"port", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"database", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &s;
}

// Owns the UTF-8 form of the key. The libsecret calls take bare char pointers into these arrays,
// so the object must live until the call returns. The port becomes text because the schema
// declares it as a string.
struct Attributes {
    explicit Attributes(const PasswordKey &key)
        : host(key.host.toUtf8()),
          port(QByteArray::number(key.port)),
          database(key.database.toUtf8()),
          user(key.user.toUtf8())
    {
    }
    QByteArray host, port, database, user;
};

// Whether the bus answers a call that yields one Boolean (the name has an owner), or lists the
// name among the services it starts on demand.
bool busKnows(GDBusConnection *bus, const char *method)
{
    GError *error = nullptr;
    // The two kinds of question differ in both directions: NameHasOwner sends the name and gets
    // one Boolean, ListActivatableNames sends nothing and gets an array of names to search.
    const bool listing = g_strcmp0(method, "ListActivatableNames") == 0;
    GVariant *reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
        listing ? nullptr : g_variant_new("(s)", SecretServiceName),
        listing ? G_VARIANT_TYPE("(as)") : G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &error);
    // No reply within the 2000 ms limit, or a refused call, counts as "not known"; the error is
    // freed and not passed on.
    if (!reply) {
        g_clear_error(&error);
        return false;
    }
    bool found = false;
    if (listing) {
        GVariantIter *names = nullptr;
        g_variant_get(reply, "(as)", &names);
        const gchar *name = nullptr;
        // "&s" lends a pointer into the reply instead of copying, so name is not freed and must
        // not be used after the reply is released.
        while (!found && g_variant_iter_next(names, "&s", &name))
            found = g_strcmp0(name, SecretServiceName) == 0;
        // g_variant_get allocated this iterator for the "as" part, so it has to be freed here,
        // also when the loop stopped early.
        g_variant_iter_free(names);
    } else {
        gboolean owned = FALSE;
        g_variant_get(reply, "(b)", &owned);
        found = owned;
    }
    g_variant_unref(reply);
    return found;
}

bool secretServiceOnBus()
{
    GError *error = nullptr;
    GDBusConnection *bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        return false;
    }
    // A bus that goes away must not end the program.
    g_dbus_connection_set_exit_on_close(bus, FALSE);
    // A service already running settles it with one call. Only otherwise is the list of startable
    // services fetched, as a keyring may not run until its first use.
    const bool found = busKnows(bus, "NameHasOwner") || busKnows(bus, "ListActivatableNames");
    // Gives back only the reference taken by g_bus_get_sync; the session connection is shared
    // within the process.
    g_object_unref(bus);
    return found;
}

// Holds no state: each call builds the attributes from the key and talks to the keyring anew.
class KeyringPasswordStore : public PasswordStore {
public:
    std::optional<QString> lookup(const PasswordKey &key) const override
    {
        const Attributes a(key);
        GError *error = nullptr;
        gchar *password = secret_password_lookup_sync(schema(), nullptr, &error, "host", a.host.constData(), "port",
                                                      a.port.constData(), "database", a.database.constData(), "user",
                                                      a.user.constData(), nullptr);
        // A failed look-up and a missing entry both end as nullopt. g_clear_error accepts a null
        // error, so no test is needed.
        g_clear_error(&error);
        if (!password)
            return std::nullopt;
        const QString result = QString::fromUtf8(password);
        // Released only after fromUtf8 has copied the text; libsecret's own function is the one
        // that matches its allocation.
        secret_password_free(password);
        return result;
    }

    bool store(const PasswordKey &key, const QString &password, QString *error) override
    {
        const Attributes a(key);
        GError *failure = nullptr;
        gboolean ok;
        // An empty password means "forget it": the entry is removed, not stored with an empty
        // secret.
        if (password.isEmpty()) {
            // The function's return value also is FALSE when no entry matched, so it is replaced
            // below by whether an error was set.
            ok = secret_password_clear_sync(schema(), nullptr, &failure, "host", a.host.constData(), "port",
                                            a.port.constData(), "database", a.database.constData(), "user",
                                            a.user.constData(), nullptr);
            // Nothing to remove is no failure.
            ok = failure == nullptr;
        } else {
            // The label is what a person sees in the keyring, in the form user@host:port/database.
            // Look-ups go by the attributes and not by this text.
            const QByteArray label = QStringLiteral("Kalvora adatbázis: %1@%2:%3/%4")
                                         .arg(key.user, key.host)
                                         .arg(key.port)
                                         .arg(key.database)
                                         .toUtf8();
            const QByteArray secret = password.toUtf8();
            // An entry with the same attributes in the default collection is updated, so saving
            // again leaves no second one.
            ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.constData(), secret.constData(),
                                            nullptr, &failure, "host", a.host.constData(), "port", a.port.constData(),
                                            "database", a.database.constData(), "user", a.user.constData(), nullptr);
        }
        // The message falls back to an empty reason when the call failed without setting an error.
        if (!ok && error)
            *error = QStringLiteral("A jelszót nem sikerült a kulcstartóba menteni: %1")
                         .arg(failure ? QString::fromUtf8(failure->message) : QString());
        g_clear_error(&failure);
        return ok;
    }
};

} // namespace

// A null result means no keyring can be reached; the callers then turn to the password file. The
// bus is asked on every call, so the answer follows the session as it changes.
std::unique_ptr<PasswordStore> keyringPasswordStore()
{
    if (!secretServiceOnBus())
        return nullptr;
    return std::make_unique<KeyringPasswordStore>();
}
