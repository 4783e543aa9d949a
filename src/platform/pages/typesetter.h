#pragma once

#include <QFont>
#include <QHash>

#include <map>

#include "platform/pages/page.h"

namespace qm {

/// A text broken into lines. Positions count from the top left corner of its box, before the turn.
struct SetText {
    struct Line {
        QString text;
        Point baseline;  ///< where the line begins
        Length width;
    };

    Font font;  ///< at the size that it was shrunk to
    std::vector<Line> lines;
    bool complete = true;  ///< false when the end had to be left out
};

/// Breaks text into lines, the same for every output. It remembers what it has measured: keep one for a whole job.
class Typesetter {
public:
    SetText set(const TextItem& item);

    /// The height that `item` needs for all of its text at its font's full size, in the width of its box.
    Length heightOf(const TextItem& item);

    /// The lines of `text`, wrapped to `width`.
    QStringList wrap(const QString& text, const Font& font, Length width);

    Length widthOf(QStringView text, const Font& font);
    static Length lineHeight(const Font& font);

    /// `font` for the toolkit, with an em of that many pixels.
    static QFont toolkitFont(const Font& font, int pixels);

private:
    struct Face {
        double advance(char32_t character);  ///< in ems

        QFont font;
        QHash<char32_t, double> advances;
    };

    Face& faceOf(const Font& font);
    QStringList linesOf(const TextItem& item, const Font& font, Length width);
    bool fits(const QStringList& lines, const Font& font, Size room);
    QString elided(QString line, const Font& font, Length width);

    std::map<std::tuple<QString, bool, bool>, Face> faces_;
};

}  // namespace qm
