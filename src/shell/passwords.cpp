#include "shell/passwords.h"

#include <sodium.h>

#include "platform/values/big5.h"
#include "platform/values/error.h"

namespace qm {
namespace {

constexpr int passwordBytes = 20;

// A change to any of these makes every stored password useless, unless it comes with another mark.
constexpr QChar digestMark = u'\x01';
constexpr int saltLength = 7;
constexpr int hashLength = 12;
constexpr int passes = 2;
constexpr size_t memoryBytes = 32 << 20;

const Text cannotCompute{u"無法計算密碼", u"The password cannot be computed"};

QString significantPart(const QString& password) {
    return trimRight(big5::left(password, passwordBytes));
}

unsigned char* bytesOf(QByteArray& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

QString inBase64(const QByteArray& bytes, int length) {
    return QString::fromLatin1(bytes.toBase64().left(length));
}

void startSodium() {
    if (sodium_init() < 0) throw Error(cannotCompute);
}

QString newSalt() {
    startSodium();
    QByteArray random(saltLength, 0);
    randombytes_buf(random.data(), random.size());
    return inBase64(random, saltLength);
}

QString digestWith(const QString& salt, const QString& password) {
    startSodium();
    const QByteArray text = significantPart(password).toUtf8();
    QByteArray wholeSalt = salt.toLatin1().leftJustified(crypto_pwhash_SALTBYTES, 0);
    QByteArray hash(crypto_pwhash_BYTES_MIN, 0);
    if (crypto_pwhash(bytesOf(hash), hash.size(), text.constData(), text.size(), bytesOf(wholeSalt), passes,
                      memoryBytes, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw Error(cannotCompute);
    return digestMark + salt + inBase64(hash, hashLength);
}

}  // namespace

QString digestOf(const QString& password) {
    return digestWith(newSalt(), password);
}

bool isDigest(const QString& stored) {
    return stored.startsWith(digestMark);
}

bool passwordMatches(const QString& typed, const QString& stored) {
    if (isDigest(stored)) return digestWith(stored.mid(1, saltLength), typed) == stored;
    return significantPart(typed) == trimRight(stored);
}

}  // namespace qm
