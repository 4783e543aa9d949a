/*
 * Builds pages of at most two items and checks them along three paths: the Rasteriser's dots, the
 * PagePainter's picture and the PDF that toPdf makes. Barcodes are mostly judged by scanning the
 * result, while bar widths, line breaks and bitmap bytes are compared as exact values. An item
 * that cannot be printed faithfully has to be refused by rasterising and by PDF output alike.
 */
#include <QProcess>

#include "platform/pages/barcode.h"
#include "platform/pages/paged_output.h"
#include "platform/pages/rasteriser.h"
#include "support/scanning.h"
#include "support/testing.h"

namespace qm {
namespace {

Page pageWith(PageItem item) {
    return {{60_mm, 60_mm}, {std::move(item)}};
}

// Grows a rectangle by one dot for each black dot, so it ends as the smallest one that holds all
// the ink. It stays null when the bitmap is white.
QRect inkOf(const Bitmap& dots) {
    QRect ink;
    for (int y = 0; y < dots.size().height(); ++y)
        for (int x = 0; x < dots.size().width(); ++x)
            if (dots.isBlack(x, y)) ink |= QRect(x, y, 1, 1);
    return ink;
}

QStringList linesOf(const SetText& text) {
    QStringList lines;
    for (const auto& line : text.lines) lines << line.text;
    return lines;
}

TEST(Barcodes, EverySymbologyScansAtEveryResolutionAndTurn) {
    // The third value is what the scanner reads, which may differ from the data: EAN-13 and UPC-A
    // gain a check digit (201234592875 ends in 6), EAN-8 is given with its own, and Codabar loses
    // its start and stop letters.
    const std::tuple<Symbology, QString, QString> cases[] = {
        {Symbology::code128, u"Ab\"^~\\9"_s, u"Code128 Ab\"^~\\9"_s},
        {Symbology::code39, u"A-001"_s, u"Code39 A-001"_s},
        {Symbology::code93, u"A00101250"_s, u"Code93 A00101250"_s},
        {Symbology::ean13, u"201234592875"_s, u"EAN-13 2012345928756"_s},
        {Symbology::ean8, u"96385074"_s, u"EAN-8 96385074"_s},
        {Symbology::upcA, u"03600029145"_s, u"UPC-A 036000291452"_s},
        {Symbology::interleaved2of5, u"12345678"_s, u"ITF 12345678"_s},
        {Symbology::codabar, u"A123456B"_s, u"Codabar 123456"_s},
        {Symbology::qrCode, u"https://example.com/1"_s, u"QRCode https://example.com/1"_s},
    };
    for (const auto& [symbology, data, read] : cases) {
        for (const auto& [dpi, rotation] : {std::pair{203, Rotation::none}, {300, Rotation::quarter}}) {
            const Page page = pageWith(BarcodeItem{{5_mm, 5_mm, 40_mm, 45_mm}, symbology, data, true, rotation});
            // Comparing with a list of one fails both when nothing is read and when a second
            // symbol is found.
            EXPECT_EQ(scan(Rasteriser(dpi).rasterise(page).toImage()), QStringList{read}) << dpi;
            EXPECT_EQ(scan(PagePainter(dpi).picture(page, dpi)), QStringList{read}) << dpi;
        }
    }
}

TEST(Barcodes, BarsAreWholeModulesBetweenQuietZones) {
    const BarcodeItem item{{0_mm, 0_mm, 29_mm, 12_mm}, Symbology::ean13, u"2012345928756"_s};
    for (const auto& [dpi, module] : {std::pair{203, 2}, {300, 3}}) {
        const QList<QRect> bars = shapeBarcode(item, dpi).bars;
        // The sum is zero only if the bar's width and its distance from the first bar are both
        // whole multiples of the module.
        for (const QRect& bar : bars) EXPECT_EQ(bar.width() % module + (bar.x() - bars.first().x()) % module, 0);
        EXPECT_EQ(bars.last().right() + 1 - bars.first().x(), 95 * module);
        EXPECT_GE(bars.first().x(), 11 * module);
        // right() is the last black dot itself, so this asks for seven white modules after it. At
        // 203 dpi the symbol needs 11 + 95 + 7 = 113 modules, 226 dots, in a box about 232 wide.
        EXPECT_LT(bars.last().right() + 7 * module, item.box.width.toDots(dpi));
    }
}

TEST(Barcodes, WhatWouldNotScanAsItsDataIsRefused) {
    // About 256 dots at 203 dpi. ABCDEFG takes 112 modules in Code 128, so two-dot modules use 224
    // and leave 32, fewer than the 40 that quiet zones of ten modules a side need. Moved by 30 mm,
    // the box ends at 62 mm on a page of 60.
    const Rect box{0_mm, 0_mm, 32_mm, 12_mm};
    const std::pair<BarcodeItem, QString> cases[] = {
        {{box, Symbology::code128, u"  "_s}, u"empty"_s},
        {{box, Symbology::code128, u"茶"_s}, u"not valid"_s},
        {{box, Symbology::code39, u"abc"_s}, u"not valid"_s},
        {{box, Symbology::ean13, u"2012345928757"_s}, u"not valid"_s},
        {{box, Symbology::ean13, u"12345"_s}, u"not valid"_s},
        {{box, Symbology::ean8, u"96385075"_s}, u"not valid"_s},
        {{box, Symbology::code128, u"ABCDEFG"_s}, u"too wide"_s},
        {{{0_mm, 0_mm, 32_mm, 4_mm}, Symbology::code128, u"A1"_s}, u"too low"_s},
        {{box.moved(30_mm, 0_mm), Symbology::code128, u"A1"_s}, u"edge"_s},
    };
    for (const auto& [item, problem] : cases) {
        const Page page = pageWith(item);
        EXPECT_THAT(errorOf([&] { Rasteriser(203).rasterise(page); }), Mentions(problem));
        EXPECT_THAT(errorOf([&] { toPdf({page}); }), Mentions(problem));
    }
}

TEST(Typesetter, WrapsBetweenWordsAndKeepsPunctuationOffTheStartOfALine) {
    Typesetter typesetter;
    const Length fourEms = Length::points(40);
    // Four characters would fit, but the second line would then begin with the comma, so the
    // character before it moves down too. The empty line between the two breaks is kept.
    EXPECT_EQ(typesetter.wrap(u"麵粉砂糖、奶油\r\n\r\n蛋"_s, {}, fourEms),
              (QStringList{u"麵粉砂"_s, u"糖、奶油"_s, {}, u"蛋"_s}));
    EXPECT_EQ(typesetter.wrap(u"green  oolong tea"_s, {}, fourEms), (QStringList{u"green"_s, u"oolong"_s, u"tea"_s}));
    // A word wider than the line has to be split, and joining the pieces shows that no character
    // was lost or added.
    EXPECT_EQ(typesetter.wrap(u"0123456789"_s, {}, fourEms).join(QString()), u"0123456789"_s);
}

TEST(Typesetter, ShrinksBeforeItLeavesAnythingOut) {
    Typesetter typesetter;
    TextItem item{.box = {0_mm, 0_mm, Length::points(40), 5_mm}, .text = u"凍頂烏龍茶"_s, .shrink = true};
    // Five square characters in 40 points leave 8 points for each. Without shrinking, three
    // characters and the ellipsis fill the same width at 10 points.
    EXPECT_EQ(typesetter.set(item).font.points, 8);
    EXPECT_TRUE(typesetter.set(item).complete);
    item.shrink = false;
    EXPECT_EQ(linesOf(typesetter.set(item)), QStringList{u"凍頂烏…"_s});
    EXPECT_FALSE(typesetter.set(item).complete);
    item.wrap = true;
    // The 5 mm box is too low for two lines, so it takes the height that the wrapped text asks
    // for.
    item.box.height = typesetter.heightOf(item);
    EXPECT_EQ(linesOf(typesetter.set(item)), (QStringList{u"凍頂烏龍"_s, u"茶"_s}));
}

TEST(Rasteriser, TextStaysInItsBoxAndLiesWhereThePainterPutsIt) {
    for (const Rotation rotation : {Rotation::none, Rotation::quarter, Rotation::half, Rotation::threeQuarters}) {
        // Forty repeats overflow the box, which shows that surplus text is left out and not drawn
        // past the edge.
        for (const int repeats : {1, 40}) {
            const TextItem item{.box = {10_mm, 20_mm, 30_mm, 15_mm},
                                .text = u"許功蓋 gj"_s.repeated(repeats),
                                .alignment = Qt::AlignRight | Qt::AlignBottom,
                                .wrap = true,
                                .rotation = rotation};
            const QRect ink = inkOf(Rasteriser(203).rasterise(pageWith(item)));
            const QRect painted = inkOf(Bitmap::fromImage(PagePainter().picture(pageWith(item), 203)));
            EXPECT_TRUE(toDots(item.box, 203).contains(ink));
            EXPECT_LE((ink.topLeft() - painted.topLeft()).manhattanLength(), 4);
            EXPECT_LE((ink.bottomRight() - painted.bottomRight()).manhattanLength(), 4);
        }
    }
}

TEST(Bitmap, DrawingOverTheEdgeLeavesThePaddingWhite) {
    Bitmap shape({12, 1});
    shape.fill({0, 0, 12, 1});
    Bitmap dots({10, 3});
    // Columns -9 to 2 are covered, so only dots 0 to 2 turn black: e0 00. The next stamp blackens
    // dots 5 to 9, giving 07 c0. In the last row the white stamp clears dots 7 to 9 of a full row,
    // giving fe 00. The low six bits of each second byte are padding and must stay zero.
    dots.stamp(shape, {-9, 0});
    dots.stamp(shape, {5, 1});
    dots.fill({-4, 2, 40, 9});
    dots.stamp(shape, {7, 2}, Ink::white);
    EXPECT_EQ(dots.bytes().toHex(' '), "e0 00 07 c0 fe 00");
}

TEST(Pdf, EachPageHasItsSizeItsTextAndBarsThatScan) {
    const Page label{{40_mm, 30_mm},
                     {TextItem{{2_mm, 2_mm, 36_mm, 6_mm}, u"凍頂烏龍茶 Tea"_s},
                      BarcodeItem{{0_mm, 12_mm, 40_mm, 15_mm}, Symbology::code128, u"A001"_s}}};
    const ScratchFolder folder;
    const QString path = folder.write(u"labels.pdf"_s, toPdf({label, {{29_mm, 60_mm}, {}}}));

    // At 254 dpi a millimetre is ten dots, so 40 mm should measure 400 and 60 mm should measure
    // 600. The second page has no items but must still be there.
    const std::vector<QImage> pages = pdfPages(path, 254);
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_NEAR(pages[0].width(), 400, 2);
    EXPECT_NEAR(pages[1].height(), 600, 2);
    EXPECT_EQ(scan(pages[0]), QStringList{u"Code128 A001"_s});
    QProcess reader;
    reader.start(u"pdftotext"_s, {path, u"-"_s});
    reader.waitForFinished();
    EXPECT_THAT(QString::fromUtf8(reader.readAll()), Mentions(u"凍頂烏龍茶 Tea"_s));
}

}  // namespace
}  // namespace qm
