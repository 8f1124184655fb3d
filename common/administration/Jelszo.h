#pragma once
// User passwords: salted slow hashes (argon2id through libsodium, interactive limits) in the
// library's own text form ("$argon2id$v=19$m=...,t=...,p=...$salt$hash"), which AdmUser.Jelszo
// holds. A password is never stored, decoded, shown or written into SQL text: the hash is
// bound as a parameter and checks go through VerifyPassword.

#include <QString>

// The fewest characters a password may have, wherever one is set.
inline constexpr int MinPasswordLength = 2;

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
