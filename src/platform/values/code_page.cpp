/*
 * Converts, measures and cuts text in a code page chosen by number, with one or two bytes to a
 * character. `find` builds a page's table from an ICU converter at the first request and keeps it
 * while the program runs. Big5 is the exception: its page has no table, and the public measuring
 * and cutting methods pass it on to the functions in big5. `widthOf`, `encodeByTable` and
 * `decodeByTable` read the table directly, so they need a page other than Big5.
 */
#include "platform/values/code_page.h"

#include <unicode/ucnv.h>

#include <array>
#include <mutex>
#include <vector>

#include "platform/values/big5.h"
#include "platform/values/error.h"
#include "platform/values/text.h"

namespace qm {

/// The codes in both directions; 0 where there is none. A single byte is its own index, a pair is lead << 8 | trail.
struct CodePage::Table {
    // Stays false throughout for a page with one byte per character, so the decoding and cutting
    // loops need no separate case for it.
    std::array<bool, 256> isLead{};
    std::vector<char16_t> characters = std::vector<char16_t>(0x10000);
    std::vector<quint16> codes = std::vector<quint16>(0x10000);
};

namespace {

// Bytes and characters below this are the same in both directions and bypass the table.
constexpr char16_t firstNonAscii = 0x80;

/// The converters by their own names, which are not the same on every system for the same number. Two code pages
/// of old MS-DOS programs (895 Kamenický, 620 Mazovia) have none, and other numbers mean other things to ICU.
struct Converter {
    int number;
    const char* name;
};
constexpr Converter converters[] = {
    {437, "ibm-437"},          {737, "ibm-737"},
    {850, "ibm-850"},          {852, "ibm-852"},
    {857, "ibm-857"},          {860, "ibm-860"},
    {861, "ibm-861"},          {863, "ibm-863"},
    {865, "ibm-865"},          {866, "ibm-866"},
    {874, "windows-874"},      {932, "windows-932"},
    {936, "windows-936"},      {949, "windows-949"},
    {1250, "windows-1250"},    {1251, "windows-1251"},
    {1252, "windows-1252"},    {1253, "windows-1253"},
    {1254, "windows-1254"},    {1255, "windows-1255"},
    {1256, "windows-1256"},    {1257, "windows-1257"},
    {10000, "macintosh"},      {10006, "x-mac-greek"},
    {10007, "x-mac-cyrillic"}, {10029, "x-mac-centraleurroman"},
};

// Enters one code of one or two bytes. Skipped are unassigned codes, those that need more than one
// UTF-16 unit, and those that give an ASCII character, which the other methods handle without the
// table.
void learn(UConverter* converter, CodePage::Table& table, QByteArrayView bytes) {
    UErrorCode status = U_ZERO_ERROR;
    char16_t character = 0;
    if (ucnv_toUChars(converter, &character, 1, bytes.data(), static_cast<int32_t>(bytes.size()), &status) != 1 ||
        U_FAILURE(status) || character < firstNonAscii)
        return;
    // A single byte gives at most 0xFF and a pair at least 0x8040, so the size of a code later
    // tells how many bytes it takes.
    const int code = bytes.size() == 1 ? static_cast<quint8>(bytes[0])
                                       : static_cast<quint8>(bytes[0]) << 8 | static_cast<quint8>(bytes[1]);
    // Entered before the test for a second code, so that every code of a character can be decoded.
    table.characters[code] = character;
    // A character with two codes is written as the converter writes it.
    if (table.codes[character] != 0) {
        std::array<char, 4> written{};
        // Codes arrive in ascending order within a lead byte. The one entered first stays unless
        // the converter writes exactly the present bytes.
        if (ucnv_fromUChars(converter, written.data(), written.size(), &character, 1, &status) != bytes.size() ||
            QByteArrayView(written.data(), bytes.size()) != bytes)
            return;
    }
    table.codes[character] = static_cast<quint16>(code);
}

// Returns null when ICU has no converter of this name or cannot set it up.
std::shared_ptr<const CodePage::Table> tableOf(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUConverterPointer converter(ucnv_open(name, &status));
    if (U_FAILURE(status)) return nullptr;
    // Makes an unassigned code fail in `learn` instead of arriving there as a substitute
    // character.
    ucnv_setToUCallBack(converter.getAlias(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    auto table = std::make_shared<CodePage::Table>();
    if (ucnv_getMaxCharSize(converter.getAlias()) > 1) {
        std::array<UBool, 256> starters{};
        ucnv_getStarters(converter.getAlias(), starters.data(), &status);
        // Starts at 0x80, so an ASCII byte always stands for itself and never opens a pair.
        for (int byte = firstNonAscii; byte < 256; ++byte) table->isLead[byte] = starters[byte] != 0;
    }
    if (U_FAILURE(status)) return nullptr;
    for (int byte = firstNonAscii; byte < 256; ++byte) {
        const auto lead = static_cast<char>(byte);
        // A byte is either a character of its own or a lead byte, never both, so `characters`
        // stays 0 at the index of a lead byte.
        if (!table->isLead[byte]) {
            learn(converter.getAlias(), *table, QByteArrayView(&lead, 1));
            continue;
        }
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const std::array<char, 2> pair{lead, static_cast<char>(trail)};
            learn(converter.getAlias(), *table, QByteArrayView(pair.data(), 2));
        }
    }
    return table;
}

/// Each made when it is first asked for, since few installations meet more than one.
struct Known {
    // A once_flag can be neither copied nor moved, so these stand in a static array of fixed size.
    // `page` remains empty when the converter could not be had.
    std::once_flag once;
    std::optional<CodePage> page;
};

}  // namespace

const CodePage& CodePage::big5() {
    static const CodePage page(950, nullptr);
    return page;
}

// The pointer stays valid while the program runs. It is null both for a number that is not listed
// and for a converter that the system lacks.
const CodePage* CodePage::find(int number) {
    if (number == big5().number()) return &big5();
    // Runs parallel to `converters`: the same index means the same page.
    static std::array<Known, std::size(converters)> known;
    for (size_t i = 0; i < std::size(converters); ++i) {
        if (converters[i].number != number) continue;
        // Threads asking for the same page wait until one has built it. A missing converter is
        // remembered as well and not looked for again, whereas an exception leaves the flag open
        // for another attempt.
        std::call_once(known[i].once, [&] {
            if (auto table = tableOf(converters[i].name)) known[i].page = CodePage(number, std::move(table));
        });
        return known[i].page ? &*known[i].page : nullptr;
    }
    return nullptr;
}

int CodePage::widthOf(QChar character) const {
    if (character.unicode() < firstNonAscii) return 1;
    if (character.isLowSurrogate()) return 0;
    // In code page 932 a half-width katakana has a one-byte code such as 0xB1 and counts 1, while
    // a kanji has a code above 0xFF and counts 2. A character without a code counts 2 in every
    // page.
    return table_->codes[character.unicode()] > 0xFF || table_->codes[character.unicode()] == 0 ? 2 : 1;
}

// ASCII must pass before the lookup, because `learn` leaves it out of the table and its entry of 0
// would look like a gap.
std::optional<QString> CodePage::firstMissing(QStringView text) const {
    if (isBig5()) return big5::firstMissing(text);
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].unicode() >= firstNonAscii && table_->codes[text[i].unicode()] == 0)
            return text.mid(i, text[i].isHighSurrogate() ? 2 : 1).toString();
    return std::nullopt;
}

QByteArray CodePage::encodeByTable(QStringView text) const {
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar character : text) {
        const int code = character.unicode() < firstNonAscii ? character.unicode() : table_->codes[character.unicode()];
        // Code 0 means a missing character, except for the null character, whose code really is 0.
        // `firstMissing` applies the same test, so it has a character to name here.
        if (code == 0 && character.unicode() != 0)
            throw ValueError(Text(u"字碼頁 %2 沒有「%1」這個字", u"Code page %2 has no character \"%1\"")
                                 .arg(*firstMissing(text), number_));
        // The code 0x8140 is written as 0x81 and 0x40, the code 0xB1 as one byte.
        if (code > 0xFF) *out++ = static_cast<char>(code >> 8);
        *out++ = static_cast<char>(code);
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

QString CodePage::decodeByTable(QByteArrayView bytes) const {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<quint8>(bytes[i]);
        // For a lead byte this finds 0, and the pair lookup below replaces it.
        char16_t character = byte < firstNonAscii ? byte : table_->characters[byte];
        if (table_->isLead[byte]) {
            // When the pair is unknown or the input ends, only the lead byte is used up. It
            // becomes U+FFFD, and the next byte is read afresh.
            character = i + 1 < bytes.size() ? table_->characters[byte << 8 | static_cast<quint8>(bytes[i + 1])] : 0;
            if (character != 0) ++i;
        }
        *out++ = character != 0 || byte == 0 ? QChar(character) : QChar(QChar::ReplacementCharacter);
    }
    text.truncate(out - text.constData());
    return text;
}

int CodePage::width(QStringView text) const {
    if (isBig5()) return big5::width(text);
    int bytes = 0;
    for (const QChar character : text) bytes += widthOf(character);
    return bytes;
}

// Stops before the first character that would overdraw the budget, so the result can be a byte
// narrower than asked for.
QString CodePage::left(QStringView text, int bytes) const {
    if (isBig5()) return big5::left(text, bytes);
    qsizetype count = 0;
    while (count < text.size() && (bytes -= widthOf(text[count])) >= 0) ++count;
    return text.first(count).toString();
}

QByteArrayView CodePage::left(QByteArrayView encoded, int bytes) const {
    if (isBig5()) return big5::left(encoded, bytes);
    if (encoded.size() <= bytes) return encoded;
    qsizetype end = 0;
    // Steps from character to character by this page's own lead bytes and remembers the last start
    // within the limit. If a pair covers bytes 3 and 4, a limit of 4 cuts at 3.
    for (qsizetype next = 0; next <= bytes; next += table_->isLead[static_cast<quint8>(encoded[next])] ? 2 : 1)
        end = next;
    return encoded.first(end);
}

QString CodePage::mid(QStringView text, int first, int bytes) const {
    if (isBig5()) return big5::mid(text, first, bytes);
    // With `first` 1 and `bytes` 2, a two-byte character followed by "A" gives a blank and "A":
    // the character begins before the range, but its second half lies inside.
    return big5::midByWidth(text, first, bytes, [this](QChar character) { return widthOf(character); });
}

// Measures again after the cut, since a two-byte character that did not fit leaves one more blank
// to fill. A negative width gives an empty text.
QString CodePage::padLeft(QStringView text, int bytes) const {
    if (isBig5()) return big5::padLeft(text, bytes);
    const QString cut = left(text, bytes);
    return QString(std::max(bytes - width(cut), 0), u' ') + cut;
}

QString CodePage::padRight(QStringView text, int bytes) const {
    if (isBig5()) return big5::padRight(text, bytes);
    const QString cut = left(text, bytes);
    return cut + QString(std::max(bytes - width(cut), 0), u' ');
}

}  // namespace qm
