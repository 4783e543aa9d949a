/*
 * Builds the byte strings that set up a roll and print a bitmap in TSPL, PPLA and EZPL. The
 * functions keep no state between calls: the caller joins their results, with the stock commands
 * ahead of the label. TSPL and EZPL carry the dots as raw bytes after their counts, PPLA as rows
 * of hex digits. A darkness or speed that is not set adds no command, so the printer's own setting
 * holds.
 */
#include "platform/printers/languages.h"

#include <algorithm>

#include "platform/values/error.h"
#include "platform/values/text.h"

namespace qm {
namespace {

QByteArray number(qint64 value) {
    return QByteArray::number(value);
}

// Pads but does not cut: 50 in a width of 4 is 0050, while 12345 keeps its five digits.
QByteArray digits(int value, int width) {
    return number(value).rightJustified(width, '0');
}

// Rounds to a tenth: 25.37 mm is sent as "25.4 mm", and 50.04 mm as "50 mm".
QByteArray tsplLength(Length length) {
    return QByteArray::number(qRound(length.toMillimetres() * 10) / 10.0) + " mm";
}

QByteArray wholeMillimetres(Length length) {
    return number(qRound(length.toMillimetres()));
}

// The values 0 and 1 are sent as the mode of BITMAP, so their order matters.
enum class TsplMode { replace, add };

QByteArray tsplPrint(const Bitmap& dots, TsplMode mode, int copies) {
    QByteArray bytes;
    // An empty bitmap leaves out the picture but still prints; after overprint that is the buffer
    // as it stands.
    if (!dots.size().isEmpty()) {
        QByteArray inverted = dots.bytes();  // here a black dot is 0
        std::ranges::transform(inverted, inverted.begin(), std::bit_not<char>());
        bytes = "BITMAP 0,0," + number(dots.rowBytes()) + ',' + number(dots.size().height()) + ',' +
                number(static_cast<int>(mode)) + ',' + inverted + "\r\n";
    }
    return bytes + "PRINT 1," + number(copies) + "\r\n";
}

}  // namespace

std::optional<PrinterLanguage> printerLanguageNamed(QStringView name) {
    using enum PrinterLanguage;
    for (const auto& [known, language] :
         {std::pair{u"driver", driver}, {u"tspl", tspl}, {u"ppla", ppla}, {u"ezpl", ezpl}})
        if (sameName(name, known)) return language;
    return std::nullopt;
}

QByteArray tspl::stock(Size size, const PrinterSetup& setup) {
    QByteArray bytes = "SIZE " + tsplLength(size.width) + ',' + tsplLength(size.height) + "\r\n";
    bytes += (setup.blackMark ? "BLINE " : "GAP ") + tsplLength(setup.gap) + ',' + tsplLength(setup.gapOffset) + "\r\n";
    if (setup.speed) bytes += "SPEED " + number(*setup.speed) + "\r\n";
    if (setup.darkness) bytes += "DENSITY " + number(std::clamp(*setup.darkness, 0, 15)) + "\r\n";
    return bytes + "DIRECTION 1,0\r\nREFERENCE 0,0\r\n";
}

QByteArray tspl::label(const Bitmap& dots, int copies) {
    return "CLS\r\n" + tsplPrint(dots, TsplMode::replace, copies);
}

// Leaves out the CLS that label begins with, since it would wipe the dots to be added to.
QByteArray tspl::overprint(const Bitmap& dots, int copies) {
    return tsplPrint(dots, TsplMode::add, copies);
}

// A PPLA command to the printer itself begins with STX, written \002.

QByteArray ppla::stock(Size size, const PrinterSetup& setup) {
    const QByteArray metric = "\002m\r";
    // Continuous stock has no gap to find, so the label's length is sent, in tenths of a
    // millimetre: 50 mm is 0500.
    if (setup.gap == Length()) return metric + "\002c" + digits(qRound(size.height.toMillimetres() * 10), 4) + '\r';
    return metric + (setup.blackMark ? "\002r\r" : "\002e\r");
}

QByteArray ppla::label(const Bitmap& dots, int copies, const PrinterSetup& setup) {
    // A row tells its length in two hex digits; a longer one would be read as a shorter row and stray data.
    constexpr int widestRow = 0xFF;
    if (dots.rowBytes() > widestRow)
        throw ValueError(Text(u"標籤寬 %1 點, 超過 PPLA 圖形每列 %2 點的上限",
                              u"The label is %1 dots wide, and a PPLA picture holds %2 dots a row")
                             .arg(dots.size().width())
                             .arg(widestRow * 8));
    QByteArray bytes = "\002qA\r\002IAFLABEL\r";
    // A row of 50 bytes begins with 8032, 32 being 50 in hex.
    const QByteArray rowHead = "80" + QByteArray::number(dots.rowBytes(), 16).rightJustified(2, '0');
    // The bottom row goes first.
    for (int y = dots.size().height() - 1; y >= 0; --y)
        bytes += (rowHead + dots.row(y).toByteArray().toHex()).toUpper() + '\r';
    bytes += "FFFF\r\002L\rD11\r";
    if (setup.darkness) bytes += 'H' + digits(std::clamp(*setup.darkness, 2, 20), 2) + '\r';
    // Speeds are every second letter: 1 is A, 2 is C, 6 is K.
    if (setup.speed)
        bytes += QByteArray("P") + static_cast<char>('A' + 2 * (std::clamp(*setup.speed, 1, 6) - 1)) + '\r';
    // LABEL is the name under which the picture was sent above; the two must stay the same.
    // mostCopies keeps the count within its four digits.
    return bytes + "1Y1100000000000LABEL\rQ" + digits(copies, 4) + "\rE\r";
}

QByteArray ezpl::stock(Size size, const PrinterSetup& setup) {
    QByteArray bytes = "^Q" + wholeMillimetres(size.height) + ',' + wholeMillimetres(setup.gap);
    // Gap 0 is tested first and so wins over blackMark. A height of 50 gives ^Q50,0,0 when
    // continuous, ^Q50,3,2+ for a mark of 3 offset by 2, and ^Q50,3 for a plain gap of 3.
    if (setup.gap == Length())
        bytes += ",0";
    else if (setup.blackMark)
        bytes += ',' + wholeMillimetres(setup.gapOffset) + '+';
    bytes += '\r';
    if (size.width > Length()) bytes += "^W" + wholeMillimetres(size.width) + '\r';
    if (setup.darkness) bytes += "^H" + number(std::clamp(*setup.darkness, 0, 19)) + '\r';
    if (setup.speed) bytes += "^S" + number(std::clamp(*setup.speed, 2, 7)) + '\r';
    return bytes;
}

QByteArray ezpl::label(const Bitmap& dots, int copies, const QByteArray& drawing) {
    constexpr int stripRows = 8;
    QByteArray bytes = "^P" + number(copies) + "\r^C1\r^L\r";
    // 20 rows make strips at 0, 8 and 16, the last of 4 rows. Each names its own y, so a blank
    // strip can be skipped without moving the others.
    for (int y = 0; y < dots.size().height(); y += stripRows) {
        const int rows = std::min(stripRows, dots.size().height() - y);
        const QByteArray strip = dots.bytes().mid(qsizetype{y} * dots.rowBytes(), qsizetype{rows} * dots.rowBytes());
        if (strip.count('\0') == strip.size()) continue;
        bytes += "Q0," + number(y) + ',' + number(dots.rowBytes()) + ',' + number(rows) + '\r' + strip + '\r';
    }
    // Further drawing has to come before the E that closes the label.
    return bytes + drawing + "E\r";
}

}  // namespace qm
