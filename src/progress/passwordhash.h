#pragma once
// Learners' passwords are never stored as typed. The registry value "Pass"
// holds "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>": a salted
// PBKDF2-HMAC-SHA256 of the UTF-8 password, its parameters kept in the value
// so the cost can rise later without breaking stored ones.
//
// Values written by older installations hold the password in the clear: a
// value without the prefix is compared as text once and replaced by a hash at
// the next good login. An empty value means "no password" (only the empty
// password matches), as before.
#include <QByteArray>
#include <QString>

namespace tamsel {

inline constexpr const char* kPasswordHashPrefix = "pbkdf2-sha256$";
inline constexpr int kPasswordIterations = 120000;

// RFC 8018 PBKDF2 with HMAC-SHA256.
QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);

// A new stored value with a fresh random salt.
QString HashPassword(const QString& password, int iterations = kPasswordIterations);
bool IsHashedPassword(const QString& stored);

struct PasswordCheck {
    bool matches = false;
    bool needsRehash = false;  // a legacy clear value that matched
};
// Compares in constant time against a hashed value, as text against a legacy
// clear one; an empty stored value matches only the empty password.
PasswordCheck CheckPassword(const QString& stored, const QString& typed);

}  // namespace tamsel
