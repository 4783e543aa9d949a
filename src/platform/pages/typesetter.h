#pragma once

#include <QFont>
#include <QHash>

#include <map>
#include <tuple>

#include "platform/pages/page.h"

namespace qm {

/// A text broken into lines. Positions count from the top left corner of its box, before the turn.
struct SetText {
    struct Line {
        QString text;
        Point baseline;  ///< where the line begins
        Length width;
    };

    Font font;  ///< at the size that it was shrunk to; one line always fits the box's height
    std::vector<Line> lines;
    bool complete = true;  ///< false when the end had to be left out
};

/// Breaks text into lines, the same for every output. It remembers what it has measured: keep one for a whole job.
class Typesetter {
public:
    /// The em, in pixels, at which text is measured. Text drawn at that size, and scaled, has the measured width.
    /// From 64 on, the toolkit would not make a font bold that has no bold face of its own.
    static constexpr int referencePixels = 60;

    SetText set(const TextItem& item);

    /// The height that `item` needs for all of its text at its font's full size, in the width of its box.
    Length heightOf(const TextItem& item);

    /// The lines of `text`, wrapped to `width`.
    QStringList wrap(const QString& text, const Font& font, Length width);

    Length widthOf(QStringView text, const Font& font);
    /// How far the pen moves for each UTF-16 unit of `text`, in ems; 0 for the second half of a pair.
    std::vector<double> advancesOf(QStringView text, const Font& font);

    static Length lineHeight(const Font& font);

    /// `font` for the toolkit, with an em of that many pixels.
    static QFont toolkitFont(const Font& font, int pixels);

private:
    struct Face {
        double advance(char32_t character);

        QFont font;
        QHash<char32_t, double> advances;
    };
    class Paragraph;
    struct Span;

    Face& faceOf(const Font& font);
    std::vector<Paragraph> paragraphsOf(const QString& text, const Font& font);
    static std::vector<Span> breakLines(std::vector<Paragraph>& paragraphs, double ems, bool wrap);
    QString elided(QStringView line, const Font& font, Length width);

    std::map<std::tuple<QString, bool, bool>, Face> faces_;
};

}  // namespace qm
