#pragma once

// The design of a label or a report: horizontal bands that hold items. layout_engine.h fills it with data.

#include <QStringList>

#include <map>

#include "platform/pages/page.h"

namespace qm {

struct LayoutItem {
    enum class Kind { text, field, line, box, picture, barcode };

    /// What a field shows in place of its value: the count or sum over the records that its band closes.
    enum class Total { none, count, sum };

    Kind kind = Kind::text;
    Rect box;  ///< x from the paper's edge, y from the top of the band; a line runs from corner to corner

    /// A text's words; for a field or barcode an Expression; for a picture an Expression that gives a file's
    /// path or the picture's bytes.
    QString content;
    QString condition;  ///< an Expression; the item is left out where it does not hold. Empty for always.

    Font font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = false;
    bool shrink = false;
    bool grow = false;  ///< in a report, makes the band as high as the wrapped text needs
    Rotation rotation = Rotation::none;
    QString format;  ///< a number picture such as "999,999.99"; empty for the plain value
    Total total = Total::none;

    Symbology symbology = Symbology::code128;
    bool caption = true;

    Length thickness = 0.25_mm;
    bool filled = false;

    friend bool operator==(const LayoutItem&, const LayoutItem&) = default;
};

/// From the top of a report down. A label has only the detail band, which is the whole label.
enum class BandKind { title, pageHeader, groupHeader, detail, groupFooter, summary, pageFooter };

struct Band {
    Length height;
    std::vector<LayoutItem> items;

    friend bool operator==(const Band&, const Band&) = default;
};

struct Layout {
    enum class Kind { label, report };

    /// Empty ones to start from.
    static Layout label(Size size);
    static Layout report(Size paper = {210_mm, 297_mm});

    Kind kind = Kind::label;
    Size paper;
    Length margin;    ///< above and below a report's bands
    QString groupBy;  ///< an Expression; a new group begins where its value changes. Empty for no groups.
    std::map<BandKind, Band> bands;

    /// The KEY=value lines for the printer, other than the paper's size and orientation.
    QStringList printerLines{QStringLiteral("PAPERSIZE=256"), QStringLiteral("DEFAULTSOURCE=7"),
                             QStringLiteral("COPIES=1")};

    friend bool operator==(const Layout&, const Layout&) = default;
};

}  // namespace qm
