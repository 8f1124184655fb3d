#pragma once
// User passwords: salted slow hashes (argon2id through libsodium, interactive limits) in the
// library's own text form ("$argon2id$v=19$m=...,t=...,p=...$salt$hash"), which AdmUser.Jelszo
// holds. A password is never stored, decoded, shown or written into SQL text: the hash is
// bound as a parameter and checks go through VerifyPassword.

#include <QString>
#include <cstddef>

// The work one hash costs: argon2id's passes and memory in bytes.
struct PasswordHashCost {
    unsigned long long opsLimit = 0;
    std::size_t memLimit = 0;
    bool operator==(const PasswordHashCost &) const = default;
};

// What the programs hash with: argon2id's interactive limits.
PasswordHashCost ProductionPasswordHashCost();
// The lowest cost the library accepts; for tests, which hash many passwords.
PasswordHashCost MinimumPasswordHashCost();
// The cost new hashes are made with (production unless set otherwise). Checking a hash
// takes the cost stored in it, so hashes of any cost keep verifying.
PasswordHashCost CurrentPasswordHashCost();
void SetPasswordHashCost(PasswordHashCost cost);

// The fewest characters a password may have, wherever one is set.
inline constexpr int MinPasswordLength = 8;

// Longest hash text HashPassword gives (the column holding it must be at least this wide).
int PasswordHashMaxLength();

// The hash of password; empty when the library could not hash (out of memory).
QString HashPassword(const QString &password);

// True when hash is a hash that password produced. False for an empty or malformed hash
// (a value that is not a hash never matches).
bool VerifyPassword(const QString &hash, const QString &password);

// Spends about the time of one VerifyPassword, so that a login name with no account takes as
// long to refuse as a wrong password.
void VerifyPasswordDummy(const QString &password);
