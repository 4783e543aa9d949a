/*
 * Seals text with libsodium's secret box under a key file in the program folder, and opens it
 * again. `sealSecret` makes the key when there is none; `unsealSecret` only reads it and gives
 * nothing on failure. The Base64 text holds the nonce, then the authentication tag with the
 * encrypted bytes.
 */
#include "core/secrets.h"

#include <sodium.h>

#include <QFile>

#include "platform/values/error.h"
#include "platform/values/files.h"

namespace qm {
namespace {

constexpr qsizetype keySize = crypto_secretbox_KEYBYTES;
constexpr qsizetype nonceSize = crypto_secretbox_NONCEBYTES;
// 24 + 16 = 40 bytes, which is also the length of a sealed empty secret.
constexpr qsizetype overhead = nonceSize + crypto_secretbox_MACBYTES;

unsigned char* raw(QByteArray& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

QString keyPath(const Paths& paths) {
    // Must come before other libsodium calls. Repeating it is harmless: it then gives 1, and only
    // a negative result is a failure.
    if (sodium_init() < 0) throw Error({u"無法啟用加密功能", u"Encryption is not available"});
    return paths.inProgramFolder(u"sysinit.key"_s);
}

QByteArray randomBytes(qsizetype count) {
    QByteArray bytes(count, '\0');
    randombytes_buf(bytes.data(), bytes.size());
    return bytes;
}

/// Never replaces a key, not even one that another workstation makes at this moment.
void makeKeyUnlessThere(const QString& path) {
    QFile file(path);
    // `NewOnly` makes the open fail when the file exists, and the key there is left alone.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                   QFile::ReadOwner | QFile::WriteOwner))
        return;
    if (file.write(randomBytes(keySize)) == keySize && syncToDisk(file)) return;
    // A half-written key would otherwise block every later attempt to make one.
    file.remove();
    throw FileError(path, {u"無法寫入金鑰", u"the key cannot be written"});
}

}  // namespace

QString sealSecret(const Paths& paths, const QString& secret) {
    const QString path = keyPath(paths);
    makeKeyUnlessThere(path);
    // Read back even when just made, so that a key another workstation made first is the one used.
    QByteArray key = readFile(path);
    if (key.size() != keySize) throw FileError(path, {u"金鑰已損壞", u"the key is damaged"});

    QByteArray plain = secret.toUtf8();
    QByteArray sealed = randomBytes(overhead + plain.size());  // the first bytes stay, as the nonce
    crypto_secretbox_easy(raw(sealed) + nonceSize, raw(plain), plain.size(), raw(sealed), raw(key));
    return QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> unsealSecret(const Paths& paths, const QString& sealed) {
    QFile file(keyPath(paths));
    QByteArray key = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    QByteArray box = QByteArray::fromBase64(sealed.toLatin1());
    // The length test also keeps the size of `plain` from going negative.
    if (key.size() != keySize || box.size() < overhead) return std::nullopt;

    QByteArray plain(box.size() - overhead, '\0');
    if (crypto_secretbox_open_easy(raw(plain), raw(box) + nonceSize, box.size() - nonceSize, raw(box), raw(key)) != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

}  // namespace qm
