/*
 * Draws a data sheet as a picture and stores the sheet and the kind of chart in the same PNG, so
 * that the picture alone is enough to draw it again. `chartOf` does the making: it parses the text
 * into a `Sheet`, draws it, adds the two texts and encodes the file. Columns and lines share one
 * value axis computed from all series; a pie uses the first series and no axis.
 */
#include "platform/desktop/chart.h"

#include <QBuffer>
#include <QImage>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/values/text.h"

namespace qm::desktop {
namespace {

// Both keys are part of the stored charts: a picture written under other keys reads back as
// columns with an empty sheet.
const QString kindKey = u"chart-kind"_s;
const QString dataKey = u"chart-data"_s;

constexpr QSize pictureSize(1200, 750);
constexpr QRectF titleArea(0, 20, 1200, 60);
constexpr QRectF plotArea(140, 110, 1020, 560);
constexpr QRgb inkColour = 0x263238;
constexpr QRgb gridColour = 0xd5dbe0;

QColor colourOf(size_t series) {
    constexpr std::array<QRgb, 8> palette{0x1f6fb2, 0xe8871e, 0x3a9d5d, 0xc8453c,
                                          0x7d5ba6, 0x22a6b3, 0xd4b106, 0x7f8c8d};
    return palette.at(series % palette.size());
}

struct Category {
    QString name;
    std::vector<double> values;
};

struct Sheet {
    // A first line of blank, tab and Sales, then Jan with 3 and 5 and Feb with 4, gives the title
    // Sales and two series, with 4 and 0 for Feb. A cell that is no number counts as 0.
    explicit Sheet(const QString& text) {
        const QStringList lines = text.split(u"\r\n"_s, Qt::SkipEmptyParts);
        title = lines.value(0).section(u'\t', 1).replace(u'\t', u' ');
        for (const QString& line : lines.mid(1)) {
            const QStringList cells = line.split(u'\t');
            Category& category = categories.emplace_back(cells.first().trimmed());
            for (const QString& cell : cells.mid(1)) category.values.push_back(cell.toDouble());
            series = std::max(series, category.values.size());
        }
        // Short rows are filled with 0 to the length of the longest. As `series` starts at 1, each
        // category has at least one value, and the drawing code can index without a test.
        for (Category& category : categories) category.values.resize(series);
    }

    QString title;
    std::vector<Category> categories;
    size_t series = 1;
};

/// The value axis: from a round number to a round number, with 0 on it.
struct Axis {
    // The range starts as 0 to 1, so 0 lies on the axis and the range is never empty. A highest
    // value of 130 takes the step through 1, 2, 5 and 10 to 20, where 6.5 steps fit, and the top
    // is rounded up to 140. Rounding outwards can lead to more than eight steps.
    explicit Axis(const Sheet& sheet) {
        for (const Category& category : sheet.categories)
            for (const double value : category.values) std::tie(low, high) = std::minmax({low, high, value});
        constexpr int mostSteps = 8;
        for (int i = 0; (high - low) / step > mostSteps; ++i) step *= i % 3 == 1 ? 2.5 : 2;  // 1, 2, 5, 10 ...
        low = std::floor(low / step) * step;
        high = std::ceil(high / step) * step;
    }

    double y(double value) const { return plotArea.bottom() - (value - low) / (high - low) * plotArea.height(); }

    double low = 0;
    double high = 1;
    double step = 1;
};

void write(QPainter& painter, const QRectF& area, Qt::Alignment alignment, const QString& text) {
    painter.setPen(inkColour);
    painter.drawText(area, int(alignment | Qt::AlignVCenter),
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, int(area.width())));
}

/// The strip of the plot that belongs to one category.
QRectF slotOf(const Sheet& sheet, size_t category) {
    const double width = plotArea.width() / double(sheet.categories.size());
    return {plotArea.left() + double(category) * width, plotArea.top(), width, plotArea.height()};
}

void drawAxes(QPainter& painter, const Sheet& sheet, const Axis& axis) {
    // The step is a whole number and `low` a multiple of it, so one line meets 0 exactly and the
    // labels need no decimals.
    for (int line = 0; axis.low + line * axis.step <= axis.high; ++line) {
        const double value = axis.low + line * axis.step;
        painter.setPen(value == 0 ? inkColour : gridColour);
        painter.drawLine(QLineF(plotArea.left(), axis.y(value), plotArea.right(), axis.y(value)));
        write(painter, {0, axis.y(value) - 20, plotArea.left() - 12, 40}, Qt::AlignRight,
              QLocale(QLocale::English).toString(value, 'f', 0));
    }
    constexpr size_t mostNames = 14;
    // A division rounded up: 30 categories give 3, so every third is named. Without categories
    // this is 0, but the loop then does not run.
    const size_t every = (sheet.categories.size() + mostNames - 1) / mostNames;
    for (size_t i = 0; i < sheet.categories.size(); i += every) {
        const QRectF slot = slotOf(sheet, i);
        const double width = slot.width() * double(every) - 4;
        write(painter, {slot.center().x() - width / 2, slot.bottom() + 8, width, 40}, Qt::AlignHCenter,
              sheet.categories[i].name);
    }
}

void drawColumns(QPainter& painter, const Sheet& sheet, const Axis& axis, size_t series) {
    for (size_t i = 0; i < sheet.categories.size(); ++i) {
        const QRectF slot = slotOf(sheet, i);
        // One part more than there are series, so half a part stays free on each side. With ten
        // categories and three series a slot is 102 wide and a part 25.5, and the first column
        // begins 12.75 in.
        const double width = slot.width() / double(sheet.series + 1);
        const QPointF foot(slot.left() + (double(series) + 0.5) * width, axis.y(0));
        const QPointF head(foot.x() + width * 0.94, axis.y(sheet.categories[i].values[series]));
        painter.fillRect(QRectF(foot, head).normalized(), colourOf(series));
    }
}

void drawLine(QPainter& painter, const Sheet& sheet, const Axis& axis, size_t series) {
    QPolygonF points;
    for (size_t i = 0; i < sheet.categories.size(); ++i)
        points << QPointF(slotOf(sheet, i).center().x(), axis.y(sheet.categories[i].values[series]));
    painter.setPen(QPen(colourOf(series), 4));
    painter.drawPolyline(points);
    painter.setPen(QPen(colourOf(series), 14, Qt::SolidLine, Qt::RoundCap));
    painter.drawPoints(points);
}

/// Of the first series, with the categories listed beside it.
void drawPie(QPainter& painter, const Sheet& sheet) {
    constexpr int fullCircle = 360 * 16;
    const auto size = [](const Category& category) { return std::abs(category.values.front()); };
    double total = 0;
    for (const Category& category : sheet.categories) total += size(category);
    if (total == 0) return;

    const QRectF disc(plotArea.topLeft(), QSizeF(plotArea.height(), plotArea.height()));
    const double pitch = std::min(48.0, disc.height() / double(sheet.categories.size()));
    double done = 0;
    for (size_t i = 0; i < sheet.categories.size(); ++i) {
        const double share = size(sheet.categories[i]) / total;
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(colourOf(i));
        // Qt counts pie angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at 0.25 with negative spans puts the first slice at twelve and goes clockwise:
        // a first share of 0.25 starts at 1440 and spans -1440.
        painter.drawPie(disc, qRound((0.25 - done) * fullCircle), -qRound(share * fullCircle));
        done += share;

        const QRectF key(disc.right() + 70, disc.top() + (double(i) + 0.2) * pitch, 28, pitch * 0.6);
        painter.drawRect(key);
        // Both texts go in with one `arg` call, so a category name that itself holds %2 is left as
        // it is.
        write(painter, {key.right() + 14, key.center().y() - 20, 360, 40}, Qt::AlignLeft,
              u"%1  %2%"_s.arg(sheet.categories[i].name, QString::number(qRound(share * 100))));
    }
}

// The painter must end before the picture is saved, which it does on return from here.
void draw(QImage& picture, ChartKind kind, const Sheet& sheet) {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(u"WenQuanYi Zen Hei"_s);
    font.setPixelSize(36);
    painter.setFont(font);
    write(painter, titleArea, Qt::AlignHCenter, sheet.title);
    font.setPixelSize(22);
    painter.setFont(font);
    if (kind == ChartKind::pie) return drawPie(painter, sheet);

    const Axis axis(sheet);
    drawAxes(painter, sheet, axis);
    for (size_t series = 0; series < sheet.series; ++series)
        (kind == ChartKind::lines ? drawLine : drawColumns)(painter, sheet, axis, series);
}

QByteArray chartOf(ChartKind kind, const QString& dataSheet) {
    QImage picture(pictureSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (!dataSheet.isEmpty()) draw(picture, kind, Sheet(dataSheet));
    // The number is the enumerator's position, so reordering ChartKind would change the kind of
    // charts already stored.
    picture.setText(kindKey, QString::number(static_cast<int>(kind)));
    // Encoded, because the white space of a picture's texts does not survive reading.
    picture.setText(dataKey, QString::fromLatin1(dataSheet.toUtf8().toBase64()));
    QBuffer file;
    picture.save(&file, "PNG");
    return file.data();
}

}  // namespace

QByteArray emptyChart(ChartKind kind) {
    return chartOf(kind, {});
}

QByteArray chartWithData(const QByteArray& chart, const QString& dataSheet) {
    return chartOf(static_cast<ChartKind>(QImage::fromData(chart).text(kindKey).toInt()), dataSheet);
}

QString dataSheetOf(const QByteArray& chart) {
    // Undoes the encoding in `chartOf` step by step; a picture without the text gives an empty
    // sheet.
    return QString::fromUtf8(QByteArray::fromBase64(QImage::fromData(chart).text(dataKey).toLatin1()));
}

}  // namespace qm::desktop
