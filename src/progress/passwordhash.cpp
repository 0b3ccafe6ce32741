/*
 * Derives PBKDF2-HMAC-SHA256 hashes and builds and checks the stored password strings made from
 * them. HashPassword() draws a salt, runs Pbkdf2Sha256() and joins prefix, iterations, salt and
 * hash; CheckPassword() takes such a string apart and derives again with the parameters found in
 * it. Stored values that are empty or lack the prefix take paths of their own, and a malformed
 * hashed value matches nothing.
 */
#include "progress/passwordhash.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace tamsel {

namespace {

constexpr int kBlock = 64;  // SHA-256 block size
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

// HMAC with the key's inner and outer pads prepared once per derivation; the
// two hash objects are reused, as a derivation runs them many thousand times.
class Hmac {
public:
    explicit Hmac(QByteArray key) : m_in(QCryptographicHash::Sha256), m_out(QCryptographicHash::Sha256) {
        // A key longer than one block is replaced by its hash: 70 bytes become 32, which the next
        // line fills up to 64 with zeros.
        if (key.size() > kBlock) key = QCryptographicHash::hash(key, QCryptographicHash::Sha256);
        key = key.leftJustified(kBlock, '\0');
        m_inner = key;
        m_outer = key;
        for (int i = 0; i < kBlock; ++i) {
            m_inner[i] = char(m_inner[i] ^ 0x36);
            m_outer[i] = char(m_outer[i] ^ 0x5c);
        }
    }
    QByteArray operator()(QByteArrayView message) {
        m_in.reset();
        m_in.addData(m_inner);
        m_in.addData(message);
        m_out.reset();
        m_out.addData(m_outer);
        // The view points into m_in's own result, so it has to be used before m_in is reset again.
        m_out.addData(m_in.resultView());
        return m_out.result();
    }

private:
    QCryptographicHash m_in, m_out;
    QByteArray m_inner, m_outer;
};

bool equalConstantTime(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    // Gathers the differences of all bytes instead of stopping at the first, so the time taken
    // does not depend on where they differ.
    for (qsizetype i = 0; i < a.size(); ++i) diff |= uchar(a[i]) ^ uchar(b[i]);
    return diff == 0;
}

}  // namespace

QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
    Hmac hmac(password);
    QByteArray derived;
    // Blocks count from 1 and give 32 bytes each: a length of 40 takes two, and left() cuts the 64
    // bytes back to 40.
    for (quint32 block = 1; derived.size() < length; ++block) {
        QByteArray index(4, '\0');
        index[0] = char(block >> 24);
        index[1] = char(block >> 16);
        index[2] = char(block >> 8);
        index[3] = char(block);
        QByteArray u = hmac(salt + index);
        QByteArray t = u;
        // u already holds the first round, so iterations - 1 remain. Each round hashes the one
        // before and is XORed into t.
        for (int i = 1; i < iterations; ++i) {
            u = hmac(u);
            for (int k = 0; k < t.size(); ++k) t[k] = char(t[k] ^ u[k]);
        }
        derived += t;
    }
    return derived.left(length);
}

QString HashPassword(const QString& password, int iterations) {
    QByteArray salt(kSaltBytes, '\0');
    // fillRange() counts 32-bit words, four for 16 bytes, so kSaltBytes has to stay a multiple of
    // 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    const QByteArray hash = Pbkdf2Sha256(password.toUtf8(), salt, iterations, kHashBytes);
    return QString::fromLatin1(kPasswordHashPrefix) + QString::number(iterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

bool IsHashedPassword(const QString& stored) {
    return stored.startsWith(QLatin1String(kPasswordHashPrefix));
}

PasswordCheck CheckPassword(const QString& stored, const QString& typed) {
    PasswordCheck check;
    if (stored.isEmpty()) {
        check.matches = typed.isEmpty();
        return check;
    }
    if (!IsHashedPassword(stored)) {
        check.matches = equalConstantTime(stored.toUtf8(), typed.toUtf8());
        check.needsRehash = check.matches;
        return check;
    }
    const QStringList parts = stored.mid(int(qstrlen(kPasswordHashPrefix))).split(QLatin1Char('$'));
    // The separator is not a base64 character, so salt and hash cannot add parts of their own.
    if (parts.size() != 3) return check;
    bool ok = false;
    const int iterations = parts[0].toInt(&ok);
    // The upper bound keeps a damaged count from holding up the login for a very long time.
    if (!ok || iterations < 1 || iterations > 10000000) return check;
    const QByteArray salt = QByteArray::fromBase64(parts[1].toLatin1());
    const QByteArray hash = QByteArray::fromBase64(parts[2].toLatin1());
    if (salt.isEmpty() || hash.isEmpty()) return check;
    check.matches = equalConstantTime(Pbkdf2Sha256(typed.toUtf8(), salt, iterations, int(hash.size())), hash);
    return check;
}

}  // namespace tamsel
