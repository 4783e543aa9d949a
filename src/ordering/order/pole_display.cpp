/*
 * Turns an Echo into the bytes for a customer display, either as texts or as escape sequences.
 * poleTexts picks one of three builders by type and mode, each of which lays out its texts by Big5
 * width, and only then encodes them. Names pass showable before they are laid out, because its
 * replacements can change the width.
 */
#include "ordering/order/pole_display.h"

#include "platform/values/big5.h"
#include "platform/values/picture.h"

namespace qm::ordering {
namespace {

constexpr char16_t fullWidthBlank = u'\u3000';

// The printable ASCII characters and their full-width forms lie in the same order, so a fixed
// distance leads from one to the other: `A` is U+0041, 0x20 after `!`, and becomes U+FF21.
// Anything else stays as it is.
QChar twinOf(QChar character) {
    // Big5 lacks the twins that Unicode has for these.
    constexpr QStringView plain = u" \"'[]^`";
    // Position matters: each twin stands at the index of its plain character.
    constexpr QStringView twins = u"\u3000”’〔〕︿‵";
    if (const qsizetype at = plain.indexOf(character); at >= 0) return twins[at];
    return character > u' ' && character <= u'~' ? QChar(character.unicode() - u'!' + u'！') : character;
}

QString blanks(int count) {
    // A negative count gives no blanks, so in spread an overlong pair is joined without a gap and
    // not cut.
    return QString(std::max(count, 0), u' ');
}

/// `caption` on the left and `figure` on the right of `width` bytes.
QString spread(const QString& caption, const QString& figure, int width) {
    // With a width of 30, the caption `小計:` of 5 bytes and a figure of 3 leave 22 blanks between
    // them.
    return caption + blanks(width - big5::width(caption) - big5::width(figure)) + figure;
}

QString fitted(const QString& text, int width) {
    return big5::padRight(trim(text), width);
}

QString quantityText(const Echo& echo) {
    return u'X' + formatNumber(echo.quantity, 5, echo.decimals.quantity);
}

QString amountText(const Echo& echo) {
    return formatNumber(echo.amount, 7, echo.decimals.amount);
}

QString totalText(const Echo& echo, int width = 14) {
    return trimmedNumber(echo.total, width, echo.decimals.amount);
}

QStringList singleByteItem(const Echo& echo, int width) {
    const QString figures = quantityText(echo) + u' ' + amountText(echo);
    // The name gets what the figures leave. If they fill their fields they take 1 + 5 + 1 + 7 = 14
    // bytes, which leaves 16 of 30.
    const QString name = big5::padRight(showable(echo.name), std::max(width - big5::width(figures), 0));
    return {fitted(name + figures, width), fitted(spread(u"小計:"_s, totalText(echo), width), width)};
}

// Every character takes two bytes here, so the figures are laid out in half the width before they
// are doubled. At a width of 30 the total has 3 double-byte characters of caption and 12 of
// figure, together 30 bytes.
QStringList fullWidthItem(const Echo& echo, const PoleFormat& format) {
    const int width = format.width;
    const int nameWidth = format.mode == CharacterMode::fullWidthLongName ? 2 * width : width;
    // showable comes first, so that the blank it puts in for a control character is doubled as
    // well.
    const QString name = fullWidth(trimRight(showable(echo.name)));
    const QString figures = spread(quantityText(echo), amountText(echo), width / 2);
    return {fitted(format.layout == PoleLayout::tile ? name + QString(width, fullWidthBlank) : big5::left(name, width),
                   nameWidth),
            fitted(fullWidth(figures), width),
            fitted(u"小計："_s + fullWidth(spread({}, totalText(echo, 7), width / 2 - 3)), width)};
}

// For long names the tile's texts fill 2, 1 and 1 widths, the same fields as in fullWidthItem.
QStringList priceAndTotal(const Echo& echo, const PoleFormat& format) {
    const int width = format.width;
    const int totalWidth = format.mode == CharacterMode::fullWidth ? width / 2 : width;
    const bool longName = format.mode == CharacterMode::fullWidthLongName;
    const QString price = spread(u"PRICE:"_s, trim(amountText(echo)), width);
    const QString total = spread(u"TOTAL:"_s, totalText(echo), totalWidth);
    // The buttons' texts are not cut, so a figure that is too long makes its text longer than
    // `width`.
    if (format.layout == PoleLayout::button) return {price, total + blanks(longName ? 2 * width : 0)};
    if (longName) return {fitted(price, 2 * width), blanks(width), fitted(total, width)};
    return {fitted(price, width), fitted(total, totalWidth)};
}

}  // namespace

// The price and total are tested first and so are used in every mode; for the other types the mode
// decides.
QByteArrayList poleTexts(const Echo& echo, const PoleFormat& format) {
    const QStringList texts = format.type == PoleType::priceAndTotal     ? priceAndTotal(echo, format)
                              : format.mode == CharacterMode::singleByte ? singleByteItem(echo, format.width)
                                                                         : fullWidthItem(echo, format);
    QByteArrayList outputs{"\f"};
    for (const QString& text : texts) outputs << big5::encode(text);
    return outputs;
}

QByteArrayList escapeSequences(const Echo& echo, EscapeFigure figure) {
    const QString digits = figure == EscapeFigure::price    ? trimmedNumber(echo.price, 14, echo.decimals.price)
                           : figure == EscapeFigure::amount ? trim(amountText(echo))
                                                            : totalText(echo);
    // The letters after `\x1B` are no hexadecimal digits, which ends the escape there; a digit or
    // a letter up to F would become part of it.
    return {"\x1BQA" + digits.toLatin1() + '\r', figure == EscapeFigure::total ? "\x1Bs2" : "\x1Bs1"};
}

// One character gives one character, so the length in characters stays while the bytes may double.
QString fullWidth(QStringView text) {
    QString twins = text.toString();
    std::ranges::transform(twins, twins.begin(), twinOf);
    return twins;
}

// Each round replaces one missing character wherever it occurs. The loop ends because Big5 has the
// box itself.
QString showable(QString text) {
    // A display takes a control character as a command: an escape in a name could clear or reprogram it.
    for (QChar& character : text)
        if (character.category() == QChar::Other_Control) character = u' ';
    while (const auto missing = big5::firstMissing(text)) text.replace(*missing, u"□"_s);
    return text;
}

QString trimmedNumber(Decimal number, int width, int decimals) {
    return trim(formatNumber(number, width, decimals));
}

}  // namespace qm::ordering
