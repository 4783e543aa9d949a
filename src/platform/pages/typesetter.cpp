/*
 * Fits text into a box: it breaks lines, shrinks the font, shortens what is left over and places
 * the baselines. Widths are held in ems, which do not depend on the font's size, so a text is
 * measured once and only broken again as the font shrinks. Text is cut into paragraphs at its line
 * breaks, and breakLines turns these into spans that point into the paragraphs. Measured
 * characters are cached per face, so later texts reuse them.
 */
#include "platform/pages/typesetter.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <numeric>

#include "platform/values/text.h"

namespace qm {
namespace {

// Both count from the top of a line: at 10 points, lines are 11.5 points apart and the baseline
// lies 9.2 points down.
constexpr double lineEms = 1.15;
constexpr double baselineEms = 0.92;

/// Twelve dots at 203 dpi: with fewer, the strokes of Chinese characters run together.
constexpr double smallestPoints = 4.25;
constexpr double shrinkStep = 0.25;

/// Lengths are rounded, so a text that was measured to fit may come out a hair wider.
constexpr Length slack = Length::micrometres(5);

Length emOf(const Font& font) {
    return Length::points(font.points);
}

/// With '\n' as the only control character, and none at the end.
QString printable(QString text) {
    // The pair must be replaced first, or "\r\n" would become two line breaks. Other control
    // characters, such as tabs, turn into spaces.
    text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    for (QChar& character : text)
        if (character != u'\n' && character.category() == QChar::Other_Control) character = u' ';
    while (text.endsWith(u'\n')) text.chop(1);
    return text;
}

// Centring wins over the far edge, and with neither flag the text stays at the left or the top.
Length offsetFor(Length spare, bool atEnd, bool centred) {
    if (centred) return spare / 2;
    return atEnd ? spare : Length();
}

// One line of 10 points at the bottom of a box 20 points high leaves 20 - 11.5 = 8.5 spare, so its
// baseline is at 8.5 + 9.2 = 17.7. Expects the line widths to be set already.
void align(SetText& text, Size room, Qt::Alignment alignment) {
    const Length step = Typesetter::lineHeight(text.font);
    const Length spare = room.height - step * static_cast<double>(text.lines.size());
    Length y = offsetFor(spare, alignment.testFlag(Qt::AlignBottom), alignment.testFlag(Qt::AlignVCenter)) +
               emOf(text.font) * baselineEms;
    for (SetText::Line& line : text.lines) {
        line.baseline = {offsetFor(room.width - line.width, alignment.testFlag(Qt::AlignRight),
                                   alignment.testFlag(Qt::AlignHCenter)),
                         y};
        y += step;
    }
}

}  // namespace

/// One line of a paragraph.
struct Typesetter::Span {
    // A view into the Paragraph's own text, so the paragraphs must outlive their spans.
    QStringView text;
    double ems = 0;
};

/// Text without line breaks, measured once and then broken at any width.
class Typesetter::Paragraph {
public:
    // Expects one advance for each UTF-16 unit. Advances of 1, 0.5 and 1 give pen positions 0, 1,
    // 1.5 and 2.5, and the width of any stretch is then one subtraction.
    Paragraph(QString text, const std::vector<double>& advances) : text_(std::move(text)), pen_(advances.size() + 1) {
        std::partial_sum(advances.begin(), advances.end(), pen_.begin() + 1);
    }

    Span whole() const { return span(0, text_.size()); }

    void wrapInto(std::vector<Span>& lines, double ems) {
        qsizetype from = 0;
        // The body runs at least once, so an empty paragraph still yields a line and keeps its
        // height.
        do {
            const qsizetype to = endOfLine(from, ems);
            lines.push_back(span(from, to));
            // Spaces at a break belong to neither line; the next one begins with a visible
            // character.
            for (from = to; from < text_.size() && text_.at(from) == u' ';) ++from;
        } while (from < text_.size());
    }

private:
    // Trailing spaces are left out of the text and the width, so right-aligned lines end at their
    // last visible character.
    Span span(qsizetype from, qsizetype to) const {
        while (to > from && text_.at(to - 1) == u' ') --to;
        return {QStringView(text_).sliced(from, to - from), pen_[to] - pen_[from]};
    }

    /// Between words where there is such a place, else between characters.
    qsizetype endOfLine(qsizetype from, double ems) {
        // Finds the last pen position within the width. With positions 0, 1, 1.5 and 2.5 and room
        // for 2 ems, the first one beyond is at index 3, so 2 characters fit.
        qsizetype most = std::upper_bound(pen_.begin() + from + 1, pen_.end(), pen_[from] + ems) - pen_.begin() - 1;
        // Takes at least one character, even one wider than the line, or wrapInto would never
        // advance. Spaces may hang over the edge, and a surrogate pair is not split.
        while (most < text_.size() && (most == from || text_.at(most) == u' ' || text_.at(most).isLowSurrogate()))
            ++most;
        if (most == text_.size()) return most;
        // The finder is created when a line first needs breaking, then kept for the following
        // lines and smaller font sizes.
        if (!breaks_.isValid()) breaks_ = QTextBoundaryFinder(QTextBoundaryFinder::Line, text_);
        breaks_.setPosition(most);
        // With room for 8 characters, "hello world" falls back from 8 to the boundary at 6, giving
        // "hello". If the only earlier boundary is where the line starts, the word is split at the
        // last character that fits.
        const qsizetype place = breaks_.isAtBoundary() ? most : breaks_.toPreviousBoundary();
        return place > from ? place : most;
    }

    QString text_;
    std::vector<double> pen_;  ///< where each character begins, in ems, and where the last one ends
    QTextBoundaryFinder breaks_;
};

double Typesetter::Face::advance(char32_t character) {
    if (const auto known = advances.constFind(character); known != advances.constEnd()) return *known;
    // Measured alone at the reference size and divided by it, so the cached width holds for every
    // font size.
    const double ems = QFontMetricsF(font).horizontalAdvance(QString::fromUcs4(&character, 1)) / referencePixels;
    return *advances.insert(character, ems);
}

SetText Typesetter::set(const TextItem& item) {
    const Size room = upright(item.box.size(), item.rotation);
    SetText result{.font = item.font};
    Font& font = result.font;
    // Even without shrink, the font is cut down until one line fits the height: a box 5.75 points
    // high holds at most 5 points.
    font.points = std::min(font.points, room.height.toPoints() / lineEms);
    // Nothing can be set in such a box. No lines are returned, and the result counts as complete
    // only if the text was blank.
    if (font.points < 1 || room.width <= Length()) return {font, {}, isBlank(item.text)};

    std::vector<Paragraph> paragraphs = paragraphsOf(item.text, font);
    std::vector<Span> spans;
    size_t mostLines = 0;
    double ems = 0;
    // Tries 10, 9.75, 9.5 points and so on. The max stops the last step at the smallest size, and
    // a font that is already smaller leaves after the first pass.
    for (;; font.points = std::max(smallestPoints, font.points - shrinkStep)) {
        ems = (room.width + slack) / emOf(font);
        // Part of a line does not count: 30 points of height at 10 points give 30 / 11.5 = 2.6, so
        // 2 lines. The slack keeps a box exactly one line high from rounding down to none.
        mostLines = static_cast<size_t>((room.height + slack) / lineHeight(font));
        spans = breakLines(paragraphs, ems, item.wrap);
        result.complete =
            spans.size() <= mostLines && std::ranges::all_of(spans, [&](const Span& span) { return span.ems <= ems; });
        if (result.complete || !item.shrink || font.points <= smallestPoints) break;
    }

    for (size_t i = 0; i < std::min(spans.size(), mostLines); ++i) {
        // An ellipsis marks a line that is too wide, and also the last line that fits when more
        // follow, even if that line itself has room.
        if (spans[i].ems > ems || (i + 1 == mostLines && spans.size() > mostLines)) {
            const QString text = elided(spans[i].text, font, room.width);
            result.lines.push_back({text, {}, widthOf(text, font)});
        } else {
            result.lines.push_back({spans[i].text.toString(), {}, emOf(font) * spans[i].ems});
        }
    }
    align(result, room, item.alignment);
    return result;
}

// Uses the font as given, without shrinking, and ignores the height of the box.
Length Typesetter::heightOf(const TextItem& item) {
    std::vector<Paragraph> paragraphs = paragraphsOf(item.text, item.font);
    const double ems = (upright(item.box.size(), item.rotation).width + slack) / emOf(item.font);
    return lineHeight(item.font) * static_cast<double>(breakLines(paragraphs, ems, item.wrap).size());
}

QStringList Typesetter::wrap(const QString& text, const Font& font, Length width) {
    std::vector<Paragraph> paragraphs = paragraphsOf(text, font);
    QStringList lines;
    for (const Span& span : breakLines(paragraphs, (width + slack) / emOf(font), true)) lines << span.text.toString();
    return lines;
}

Length Typesetter::widthOf(QStringView text, const Font& font) {
    const std::vector<double> advances = advancesOf(text, font);
    // The ems are added up before the one rounding to micrometres, so long texts do not gather
    // rounding errors.
    return emOf(font) * std::accumulate(advances.begin(), advances.end(), 0.0);
}

// Gives one entry for each UTF-16 unit, so indices match the text. A surrogate pair has its width
// on the first half and 0 on the second, which Paragraph, elided and the Rasteriser's pen rely on.
std::vector<double> Typesetter::advancesOf(QStringView text, const Font& font) {
    Face& face = faceOf(font);
    std::vector<double> advances(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isLowSurrogate()) continue;
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        advances[i] = face.advance(pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode());
    }
    return advances;
}

Length Typesetter::lineHeight(const Font& font) {
    return emOf(font) * lineEms;
}

QFont Typesetter::toolkitFont(const Font& font, int pixels) {
    QStringList families{u"WenQuanYi Zen Hei"_s, u"Microsoft JhengHei"_s};
    // The wanted family goes first; the toolkit tries the others in order where it is missing.
    if (!isBlank(font.family)) families.prepend(trim(font.family));
    QFont result(families);
    // QFont rejects a pixel size of 0 or less, so the smallest is 1.
    result.setPixelSize(std::max(pixels, 1));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    // Each character has one width, whatever stands beside it and whatever it is drawn on.
    result.setKerning(false);
    result.setStyleStrategy(QFont::PreferNoShaping);
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

Typesetter::Face& Typesetter::faceOf(const Font& font) {
    // Size and underline are left out of the key, since neither changes a width in ems.
    const std::tuple key{font.family, font.bold, font.italic};
    if (const auto known = faces_.find(key); known != faces_.end()) return known->second;
    return faces_.emplace(key, Face{toolkitFont(font, referencePixels), {}}).first->second;
}

std::vector<Typesetter::Paragraph> Typesetter::paragraphsOf(const QString& text, const Font& font) {
    std::vector<Paragraph> paragraphs;
    // Splitting an empty text still gives one empty part, hence one blank line.
    for (const QString& part : printable(text).split(u'\n')) paragraphs.emplace_back(part, advancesOf(part, font));
    return paragraphs;
}

// Without wrapping each paragraph stays one line however wide, and the caller decides whether it
// fits.
std::vector<Typesetter::Span> Typesetter::breakLines(std::vector<Paragraph>& paragraphs, double ems, bool wrap) {
    std::vector<Span> lines;
    for (Paragraph& paragraph : paragraphs) {
        if (wrap)
            paragraph.wrapInto(lines, ems);
        else
            lines.push_back(paragraph.whole());
    }
    return lines;
}

QString Typesetter::elided(QStringView line, const Font& font, Length width) {
    constexpr QStringView ellipsis = u"…";
    // Room for the ellipsis is set aside first; if even that does not fit, the line becomes empty.
    double spare = (width + slack - widthOf(ellipsis, font)) / emOf(font);
    if (spare < 0) return {};
    qsizetype kept = 0;
    // With 5 ems of room, an ellipsis of 1 and characters of 1.5, the spare goes 4, 2.5, 1, -0.5,
    // so two characters are kept. The second half of a surrogate pair costs 0 and stays with its
    // first.
    for (const double advance : advancesOf(line, font)) {
        spare -= advance;
        if (spare < 0) break;
        ++kept;
    }
    return line.first(kept).toString().append(ellipsis);
}

}  // namespace qm
