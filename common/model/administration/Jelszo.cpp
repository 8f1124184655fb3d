/*
 * Hashes and checks user passwords through libsodium. A hash takes its cost from one process-wide
 * slot, while a check reads the cost out of the stored text, so changing the slot affects new
 * hashes only. The password travels as UTF-8 bytes in a buffer that is wiped when the call ends.
 */
#include "common/model/administration/Jelszo.h"

#include <QByteArray>
#include <cstring>
#include <mutex>
#include <sodium.h>

namespace {

void initSodium()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // sodium_init gives 1 when the library is already set up, so only a negative result is a
        // failure.
        if (sodium_init() < 0)
            qFatal("libsodium could not be initialised");
    });
}

// The password's bytes, wiped when they go away.
class SecretBytes {
public:
    explicit SecretBytes(const QString &text)
        : m_bytes(text.toUtf8())
    {
    }
    // Copying is deleted so that no second SecretBytes shares this buffer; a shared one would
    // detach here, and the wipe would reach only the new copy.
    ~SecretBytes() { sodium_memzero(m_bytes.data(), size_t(m_bytes.size())); }
    SecretBytes(const SecretBytes &) = delete;
    SecretBytes &operator=(const SecretBytes &) = delete;

    const char *data() const { return m_bytes.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

PasswordHashCost &costSlot()
{
    static PasswordHashCost cost = ProductionPasswordHashCost();
    return cost;
}

} // namespace

PasswordHashCost ProductionPasswordHashCost()
{
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordHashCost MinimumPasswordHashCost()
{
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

PasswordHashCost CurrentPasswordHashCost()
{
    return costSlot();
}

void SetPasswordHashCost(PasswordHashCost cost)
{
    costSlot() = cost;
}

int PasswordHashMaxLength()
{
    // crypto_pwhash_STRBYTES counts the closing NUL, which the column need not hold.
    return int(crypto_pwhash_STRBYTES) - 1;
}

QString HashPassword(const QString &password)
{
    initSodium();
    const SecretBytes secret(password);
    char out[crypto_pwhash_STRBYTES] = {};
    const PasswordHashCost cost = costSlot();
    if (crypto_pwhash_str(out, secret.data(), secret.size(), cost.opsLimit, cost.memLimit) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool VerifyPassword(const QString &hash, const QString &password)
{
    initSodium();
    const QByteArray stored = hash.toLatin1();
    // The length must stay below crypto_pwhash_STRBYTES: the zero-filled buffer then keeps a NUL
    // after the copied text, which the library needs to find its end.
    if (stored.isEmpty() || stored.size() >= qsizetype(crypto_pwhash_STRBYTES)
        || !stored.startsWith(crypto_pwhash_STRPREFIX))
        return false;
    char buffer[crypto_pwhash_STRBYTES] = {};
    memcpy(buffer, stored.constData(), size_t(stored.size()));
    const SecretBytes secret(password);
    return crypto_pwhash_str_verify(buffer, secret.data(), secret.size()) == 0;
}

void VerifyPasswordDummy(const QString &password)
{
    // Made again when the cost changes, so the refusal costs what a real check costs.
    static PasswordHashCost dummyCost;
    static QString dummy;
    // The hash is kept between calls because making one costs about as much as checking one.
    if (dummy.isEmpty() || dummyCost != costSlot()) {
        dummyCost = costSlot();
        dummy = HashPassword(QStringLiteral("\x01nincs ilyen felhasználó"));
    }
    VerifyPassword(dummy, password);
}
