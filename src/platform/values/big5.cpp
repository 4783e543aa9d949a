/*
 * Converts text between UTF-16 and Big5, and measures, cuts and compares it by its Big5 bytes. Two
 * lookup tables, filled through ICU on first use, serve the conversions. `rankOf` joins encoding,
 * the search for missing characters and the ordering: it yields a character's code, or a number
 * above every code when there is none. Widths come from the character alone, so a character that
 * Big5 lacks still counts two bytes.
 */
#include "platform/values/big5.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/values/error.h"

namespace qm::big5 {
namespace {

constexpr char16_t firstNonAscii = 0x80;

/// The two-byte codes in both directions; 0 where there is none. Tables, since an import converts millions.
class CodePage {
public:
    CodePage() {
        UErrorCode status = U_ZERO_ERROR;
        const icu::LocalUConverterPointer converter(ucnv_open("windows-950-2000", &status));
        // With the default callback ICU would put a substitute for an unassigned pair, and `learn`
        // would enter it as a real character.
        ucnv_setToUCallBack(converter.getAlias(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        // One test covers both calls, since ICU functions do nothing once the status holds a
        // failure.
        if (U_FAILURE(status)) throw Error({u"系統缺少 Big5 字碼表", u"The system has no Big5 code page"});
        for (int lead = 0x81; lead <= 0xFE; ++lead)
            for (int trail = 0x40; trail <= 0xFE; ++trail) learn(converter.getAlias(), lead, trail);
    }

    std::vector<char16_t> characters = std::vector<char16_t>(0x10000);
    std::vector<quint16> codes = std::vector<quint16>(0x10000);

private:
    void learn(UConverter* converter, int lead, int trail) {
        UErrorCode status = U_ZERO_ERROR;
        std::array<char, 2> bytes{static_cast<char>(lead), static_cast<char>(trail)};
        char16_t character = 0;
        // A character outside the 16-bit range needs two units and is skipped. Filling the single
        // unit without a terminator is only a warning to ICU, not a failure.
        if (ucnv_toUChars(converter, &character, 1, bytes.data(), 2, &status) != 1 || U_FAILURE(status)) return;
        characters[lead << 8 | trail] = character;
        // Ten characters have two codes; the converter knows which one is written.
        if (codes[character] != 0) ucnv_fromUChars(converter, bytes.data(), 2, &character, 1, &status);
        // `bytes` holds the pair just read or, for a character met before, the one the converter
        // wrote over it. Both codes stay in `characters`, so both decode.
        codes[character] = static_cast<quint8>(bytes[0]) << 8 | static_cast<quint8>(bytes[1]);
    }
};

// Built once, even with several threads. If the constructor throws, the next call tries again.
const CodePage& codePage() {
    static const CodePage page;
    return page;
}

// The high half of a surrogate pair carries the whole width of 2, so the low half adds nothing.
int widthOf(QChar character) {
    if (character.isLowSurrogate()) return 0;
    return character.unicode() < firstNonAscii ? 1 : 2;
}

// A unit 0x00E9 without a code ranks 0x100E9. Callers test for more than 0xFFFF to find such
// characters, and `compare` sorts them last.
int rankOf(QChar character) {
    if (character.unicode() < firstNonAscii) return character.unicode();
    const int code = codePage().codes[character.unicode()];
    return code != 0 ? code : 0x10000 + character.unicode();
}

}  // namespace

std::optional<QString> firstMissing(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (rankOf(text[i]) > 0xFFFF) return text.mid(i, text[i].isHighSurrogate() ? 2 : 1).toString();
    return std::nullopt;
}

QByteArray encode(QStringView text) {
    // Two bytes per unit is the most that can be written; `truncate` drops the rest.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar character : text) {
        const int code = rankOf(character);
        if (code > 0xFFFF)
            throw ValueError(
                Text(u"Big5 編碼沒有「%1」這個字", u"Big5 has no character \"%1\"").arg(*firstMissing(text)));
        if (code >= firstNonAscii) *out++ = static_cast<char>(code >> 8);
        *out++ = static_cast<char>(code);
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

QString decode(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<quint8>(bytes[i]);
        if (byte < firstNonAscii) {
            *out++ = QChar(int{byte});
            continue;
        }
        // A lone or unknown lead byte gives one U+FFFD and uses up one byte only, so an ASCII
        // letter behind it is still read.
        const char16_t character =
            i + 1 < bytes.size() ? codePage().characters[byte << 8 | static_cast<quint8>(bytes[i + 1])] : u'\0';
        *out++ = character != 0 ? QChar(character) : QChar(QChar::ReplacementCharacter);
        if (character != 0) ++i;
    }
    text.truncate(out - text.constData());
    return text;
}

int width(QStringView text) {
    int bytes = 0;
    for (const QChar character : text) bytes += widthOf(character);
    return bytes;
}

// For a budget of 2, a letter leaves 1 and a two-byte character then -1, so only the letter is
// kept. A negative budget gives an empty text.
QString left(QStringView text, int bytes) {
    qsizetype count = 0;
    while (count < text.size() && (bytes -= widthOf(text[count])) >= 0) ++count;
    return text.first(count).toString();
}

QByteArrayView left(QByteArrayView encoded, int bytes) {
    if (encoded.size() <= bytes) return encoded;
    qsizetype end = 0;
    // Walks from the start, because a trail byte can look like a lead byte. With a letter, a pair
    // and a limit of 2, `next` goes 0, 1, 3 and the cut falls at 1. `next` stays below the size,
    // as shorter input has already returned.
    for (qsizetype next = 0; next <= bytes; next += isLeadByte(encoded[next]) ? 2 : 1) end = next;
    return encoded.first(end);
}

QString mid(QStringView text, int first, int bytes) {
    return midByWidth(text, first, bytes, widthOf);
}

// The cut may end one byte short: two double-byte characters cut to 3 leave one of them and a
// blank.
QString padRight(QStringView text, int bytes) {
    const QString cut = left(text, bytes);
    return cut + QString(std::max(bytes - width(cut), 0), u' ');
}

QString padLeft(QStringView text, int bytes) {
    const QString cut = left(text, bytes);
    return QString(std::max(bytes - width(cut), 0), u' ') + cut;
}

// The first differing unit decides. Texts that differ only in trailing blanks are equivalent
// without being identical, hence the weak ordering.
std::weak_ordering compare(QStringView left, QStringView right) {
    const auto at = [](QStringView text, qsizetype i) { return i < text.size() ? text[i] : QChar(u' '); };
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i)
        if (at(left, i) != at(right, i)) return rankOf(at(left, i)) <=> rankOf(at(right, i));
    return std::weak_ordering::equivalent;
}

}  // namespace qm::big5
