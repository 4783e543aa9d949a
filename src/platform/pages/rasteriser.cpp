/*
 * Turns a page into black and white dots, item by item, later ones over earlier ones. Text is
 * stamped from glyphs cached per font and dot size, while bars, level or upright lines and square
 * boxes are filled as whole-dot rectangles. Text and barcodes are first drawn upright in a bitmap
 * of their own, then turned and stamped into place. Slanted lines and round corners go through
 * PagePainter instead.
 */
#include "platform/pages/rasteriser.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtMath>

#include <algorithm>

#include "platform/pages/barcode.h"

namespace qm {
namespace {

// A grey of 128 becomes black and one of 200 white. Transparency is not considered here, so the
// box code tests the alpha of a fill itself.
Ink inkOf(const QColor& color) {
    return qGray(color.rgb()) < 192 ? Ink::black : Ink::white;
}

QImage whitePaper(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

/// Up to this em, in dots, the font's hand-drawn Chinese bitmaps are clearer than its outlines. They have no bold.
constexpr int largestHandDrawn = 17;

/// Up to this em, Chinese is made bold sideways only: its level strokes lie too close to grow thicker.
constexpr int largestCrowded = 40;

/// Less than half covers a dot enough, so that a thin stroke between two rows of dots is not lost.
constexpr int faintestInk = 150;

// Chinese at an em of 17 dots gets the bitmap family without smoothing, whatever family was asked
// for; at 18 it keeps its own family and is smoothed, to be cut to black and white later.
QFont fontForDots(Font font, int em, bool chinese) {
    const bool handDrawn = chinese && em <= largestHandDrawn;
    if (handDrawn) font.family = u"WenQuanYi Zen Hei Sharp"_s;
    QFont result = Typesetter::toolkitFont(font, em);
    result.setStyleStrategy(handDrawn ? QFont::NoAntialias : QFont::NoSubpixelAntialias);
    result.setHintingPreference(QFont::PreferFullHinting);
    return result;
}

}  // namespace

// Expects one UTF-16 unit or a whole surrogate pair, never an empty view. The reference stays
// valid while more glyphs are added, because an unordered_map does not move its elements.
const Rasteriser::Glyph& Rasteriser::Strike::glyph(QStringView character) {
    const char32_t code =
        character.size() > 1 ? QChar::surrogateToUcs4(character[0], character[1]) : character[0].unicode();
    if (const auto known = glyphs.find(code); known != glyphs.end()) return known->second;
    return glyphs.emplace(code, drawn(character.toString(), QChar::script(code) == QChar::Script_Han)).first->second;
}

Rasteriser::Glyph Rasteriser::Strike::drawn(const QString& character, bool chinese) const {
    // Bold is made here by widening, not by the font, for Chinese up to 40 dots and for anything
    // above the reference size. Chinese at 40 dots gets 40 / 24 = 1 extra dot. Chinese at 17 dots
    // or less gets none and stays plain, and other bold text keeps the font's own bold face.
    const bool widened = font.bold && ((chinese && em <= largestCrowded) || em > Typesetter::referencePixels);
    const int widening = widened && em > largestHandDrawn ? std::max(em / 24, 1) : 0;
    QFont face = fontForDots(font, em, chinese);
    if (widened) face.setBold(false);
    // The bounds are relative to the pen. Two spare dots on each side leave room for smoothed
    // edges, and the right side also for the widening.
    const QRect bounds = QFontMetrics(face).tightBoundingRect(character).adjusted(-2, -2, 2 + widening, 2);
    QImage image = whitePaper(bounds.size());
    QPainter painter(&image);
    painter.setFont(face);
    // Drawing at the negated corner puts the ink inside the image; the same corner is returned as
    // the offset that undoes this when stamping.
    painter.drawText(-bounds.topLeft(), character);
    painter.end();
    Bitmap dots = Bitmap::fromImage(image, faintestInk);
    // Each step stamps a copy one dot further right, so two steps make a stroke of 3 dots 5 wide.
    // The copy is needed because the bitmap would otherwise be read while it changes.
    for (int step = 0; step < widening; ++step) dots.stamp(Bitmap(dots), {1, 0});
    return {dots, bounds.topLeft()};
}

Bitmap Rasteriser::rasterise(const Page& page) {
    Bitmap dots({page.size.width.toDots(dpi_), page.size.height.toDots(dpi_)});
    for (const PageItem& item : page.items) {
        std::visit([&, this](const auto& each) { this->draw(dots, each); }, item);
        if (const auto* barcode = std::get_if<BarcodeItem>(&item)) checkOnPage(*barcode, page.size);
    }
    return dots;
}

void Rasteriser::draw(Bitmap& target, const TextItem& item) {
    const SetText text = typesetter_.set(item);
    if (text.lines.empty()) return;
    const Size room = upright(item.box.size(), item.rotation);
    // Drawing upright and turning whole dots afterwards lets one cached glyph serve all four
    // rotations.
    Bitmap dots({room.width.toDots(dpi_), room.height.toDots(dpi_)});
    Strike& strike = strikeOf(text.font);
    // The em keeps its fraction here, although glyphs are drawn at a whole one. 10 points at 203
    // dpi are about 28.2 dots: the glyphs are 28 high, but the pen advances by 28.2, so the line
    // keeps its measured width.
    const double em = Length::points(text.font.points).toInches() * dpi_;
    for (const SetText::Line& line : text.lines) {
        const int y = line.baseline.y.toDots(dpi_);
        const std::vector<double> advances = typesetter_.advancesOf(line.text, text.font);
        double x = line.baseline.x.toInches() * dpi_;
        // The pen position is rounded only when a glyph is stamped, so rounding errors do not add
        // up along the line. The second half of a surrogate pair has an advance of 0 and is
        // skipped.
        for (qsizetype i = 0; i < line.text.size(); x += advances[i++] * em) {
            if (line.text[i].isLowSurrogate()) continue;
            const Glyph& glyph = strike.glyph(QStringView(line.text).mid(i, line.text[i].isHighSurrogate() ? 2 : 1));
            dots.stamp(glyph.dots, QPoint(qRound(x), y) + glyph.offset);
        }
        // For an em of 28.2 dots the underline starts 4 dots below the baseline and is 2 thick.
        if (text.font.underline)
            dots.fill({line.baseline.x.toDots(dpi_), y + qRound(em / 8), line.width.toDots(dpi_), qCeil(em / 20)});
    }
    target.stamp(dots.rotated(item.rotation), toDots(item.box, dpi_).topLeft(), inkOf(item.color));
}

void Rasteriser::draw(Bitmap& target, const BarcodeItem& item) {
    const BarcodeShape shape = shapeBarcode(item, dpi_);
    const Size room = upright(item.box.size(), item.rotation);
    Bitmap dots({room.width.toDots(dpi_), room.height.toDots(dpi_)});
    for (const QRect& bar : shape.bars) dots.fill(bar);
    // The caption goes into the same upright bitmap, so that it turns together with the bars.
    if (shape.caption) draw(dots, *shape.caption);
    const QRect box = toDots(item.box, dpi_);
    // The box is cleared first, or dots of earlier items could fill the gaps between the bars.
    target.fill(box, Ink::white);
    target.stamp(dots.rotated(item.rotation), box.topLeft());
}

void Rasteriser::draw(Bitmap& target, const LineItem& item) {
    // The braces matter: from a list std::minmax returns values, while from two arguments it would
    // return references to temporaries that are already gone.
    const auto [left, right] = std::minmax({item.from.x.toDots(dpi_), item.to.x.toDots(dpi_)});
    const auto [top, bottom] = std::minmax({item.from.y.toDots(dpi_), item.to.y.toDots(dpi_)});
    const int stroke = strokeDots(item.thickness);
    // The test is made in dots, so a line whose ends round to the same row counts as level. The
    // stroke is centred on that row: 3 dots cover one above, the row and one below.
    if (top == bottom)
        target.fill({left, top - stroke / 2, right - left, stroke}, inkOf(item.color));
    else if (left == right)
        target.fill({left - stroke / 2, top, stroke, bottom - top}, inkOf(item.color));
    else
        drawWithToolkit(target, item);
}

void Rasteriser::draw(Bitmap& target, const BoxItem& item) {
    if (item.radius > Length()) return drawWithToolkit(target, item);
    // From the edges, not from the size, so that boxes and rules that meet on paper meet in dots.
    const QRect box(toDots(item.box, dpi_).topLeft(),
                    QPoint(item.box.right().toDots(dpi_) - 1, item.box.bottom().toDots(dpi_) - 1));
    if (item.fill.alpha() > 0) target.fill(box, inkOf(item.fill));
    if (item.thickness <= Length()) return;
    const int stroke = strokeDots(item.thickness);
    // All four sides lie inside the box. QRect's right() and bottom() name the last dot, hence the
    // + 1: with dots 0 to 99 and a stroke of 2, the right side starts at 98.
    for (const QRect side : {QRect(box.left(), box.top(), box.width(), stroke),
                             QRect(box.left(), box.bottom() + 1 - stroke, box.width(), stroke),
                             QRect(box.left(), box.top(), stroke, box.height()),
                             QRect(box.right() + 1 - stroke, box.top(), stroke, box.height())})
        target.fill(side, inkOf(item.color));
}

void Rasteriser::draw(Bitmap& target, const PictureItem& item) const {
    const QRect box = toDots(item.box, dpi_);
    if (item.image.isNull() || box.isEmpty()) return;
    const QImage scaled = item.image.scaled(box.size(), item.stretch ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio,
                                            Qt::SmoothTransformation);
    // Transparent parts of the picture come out white, and so does the space left when proportions
    // are kept.
    QImage paper = whitePaper(box.size());
    // The temporary painter ends with this statement, before the paper is read below.
    QPainter(&paper).drawImage((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2, scaled);
    // Error diffusion imitates greys with scattered black dots, where a plain threshold would
    // leave flat patches.
    target.stamp(Bitmap::fromImage(paper.convertToFormat(QImage::Format_Mono, Qt::DiffuseDither)), box.topLeft());
}

/// For slanted lines and round corners, which are rare enough to be drawn the slow way.
void Rasteriser::drawWithToolkit(Bitmap& target, const PageItem& item) const {
    // The whole target is copied to an image and back for each such item, so the cost grows with
    // the page and not with the item.
    QImage image = target.toImage().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&image);
    PagePainter(dpi_).paint(painter, item, dpi_);
    painter.end();
    target = Bitmap::fromImage(image);
}

Rasteriser::Strike& Rasteriser::strikeOf(const Font& font) {
    // Sizes that round to the same em share a strike: at 203 dpi both 10 and 9.95 points give 28.
    // Underline is not in the key because it is drawn apart from the glyphs.
    const int em = Length::points(font.points).toDots(dpi_);
    return strikes_.try_emplace({font.family, em, font.bold, font.italic}, Strike{font, em, {}}).first->second;
}

int Rasteriser::strokeDots(Length thickness) const {
    // A thin rule never vanishes: 0.05 mm at 203 dpi is 0.4 dots, which rounds to 0 and is raised
    // to 1.
    return std::max(thickness.toDots(dpi_), 1);
}

}  // namespace qm
