// PBKDF2-HMAC-SHA256 against published vectors, and the stored forms of a
// password: hash with parameters, legacy clear text, empty.
#include <QStringList>
#include <gtest/gtest.h>

#include "progress/passwordhash.h"

using namespace tamsel;

namespace {

// The first test feeds fixed inputs to the key derivation and compares the result as lower-case
// hex. The second makes a real stored string with HashPassword, then passes it and some
// hand-written ones to CheckPassword, whose two answers, match and need for a rehash, are checked
// separately.
TEST(PasswordHash, Pbkdf2KnownVectors) {
    struct Vector {
        const char* password;
        const char* salt;
        int iterations;
        int length;
        const char* hex;
    } vectors[] = {
        {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
        {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
    };
    for (const Vector& v : vectors)
        EXPECT_EQ(Pbkdf2Sha256(v.password, v.salt, v.iterations, v.length).toHex(), QByteArray(v.hex))
            << v.password << " " << v.iterations;
}

TEST(PasswordHash, StoredFormsAndChecks) {
    const QString stored = HashPassword("s3cret", 1000);
    EXPECT_TRUE(stored.startsWith("pbkdf2-sha256$1000$"));
    // Splitting at the dollar signs gives four fields: the scheme, the iteration count (1000 here)
    // and two more. A change to this layout affects passwords already stored.
    EXPECT_EQ(stored.split('$').size(), 4);
    EXPECT_FALSE(stored.contains("s3cret"));
    EXPECT_NE(HashPassword("s3cret", 1000), stored);  // a fresh salt each time

    // A rehash is expected only when clear text matches: "oldpass" typed right gives true and
    // true, typed wrong false and false. An empty stored password accepts just empty input. The
    // last row has the prefix and four fields but no numeric count, and must not match.
    struct Case {
        QString stored;
        const char* typed;
        bool matches;
        bool rehash;
    } cases[] = {
        {stored, "s3cret", true, false},
        {stored, "S3cret", false, false},
        {stored, "", false, false},
        {"oldpass", "oldpass", true, true},
        {"oldpass", "Oldpass", false, false},
        {"", "", true, false},
        {"", "x", false, false},
        {"pbkdf2-sha256$x$$", "x", false, false},
    };
    for (const Case& c : cases) {
        const PasswordCheck check = CheckPassword(c.stored, c.typed);
        EXPECT_EQ(check.matches, c.matches) << c.stored.toStdString() << " / " << c.typed;
        EXPECT_EQ(check.needsRehash, c.rehash) << c.stored.toStdString();
    }
}

}  // namespace
