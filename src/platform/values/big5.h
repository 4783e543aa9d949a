#pragma once

// Text is Unicode inside and Big5 (code page 950) in tables, marks, files and on the wire.
// Widths count Big5 bytes and order is by Big5 bytes. A cut never splits a character.

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <compare>
#include <optional>

namespace qm::big5 {

/// Throws ValueError, naming the character, when Big5 lacks one.
QByteArray encode(QStringView text);

/// A byte that begins no character becomes U+FFFD, which `encode` refuses.
QString decode(QByteArrayView bytes);

/// The first character of `text` that Big5 lacks.
std::optional<QString> firstMissing(QStringView text);

/// Whether `byte` is the first of a two-byte character, when it stands where a character begins.
constexpr bool isLeadByte(char byte) {
    return static_cast<unsigned char>(byte) >= 0x81 && static_cast<unsigned char>(byte) <= 0xFE;
}

int width(QStringView text);

/// The longest beginning of `text` that is at most `bytes` wide.
QString left(QStringView text, int bytes);
QByteArrayView left(QByteArrayView encoded, int bytes);

/// The `bytes` bytes from the offset `first` (counted from 0). Half a character at either end becomes a blank.
QString mid(QStringView text, int first, int bytes);

/// The same in any code page, whose characters are `widthOf` bytes wide.
template <class Width>
QString midByWidth(QStringView text, int first, int bytes, const Width& widthOf) {
    const qint64 last = qint64{first} + bytes;
    QString part;
    qint64 start = 0;
    bool taken = false;
    for (const QChar character : text) {
        const qint64 end = start + widthOf(character);
        if (!character.isLowSurrogate()) taken = start >= first && end <= last;
        if (taken)
            part.append(character);
        else if (std::max<qint64>(start, first) < std::min(end, last))
            part.append(u' ');
        start = end;
    }
    return part;
}

/// `text` cut to `bytes`, then filled with blanks on the right, or on the left, to exactly that width.
QString padRight(QStringView text, int bytes);
QString padLeft(QStringView text, int bytes);

/// Compares as if the shorter text were filled with blanks. Characters that Big5 lacks come last.
std::weak_ordering compare(QStringView left, QStringView right);

}  // namespace qm::big5
