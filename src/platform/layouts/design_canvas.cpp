#include "platform/layouts/design_canvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "platform/layouts/layout_engine.h"

namespace qm {
namespace {

constexpr int border = 14;
constexpr int captionHeight = 24;
constexpr int grip = 7;  // half the side of the resizing handle, and how near a line must be clicked
constexpr Length gridStep = 0.5_mm;
constexpr QRgb accent = 0x2563EB;

QRectF handleOf(const QRectF& area) {
    return {area.bottomRight() - QPointF(grip, grip), QSizeF(2 * grip, 2 * grip)};
}

}  // namespace

Text nameOf(BandKind band) {
    switch (band) {
        case BandKind::title: return {u"標題", u"Title"};
        case BandKind::pageHeader: return {u"頁首", u"Page header"};
        case BandKind::groupHeader: return {u"群組首", u"Group header"};
        case BandKind::groupFooter: return {u"群組尾", u"Group footer"};
        case BandKind::summary: return {u"總結", u"Summary"};
        case BandKind::pageFooter: return {u"頁尾", u"Page footer"};
        case BandKind::detail: break;
    }
    return {u"明細", u"Detail"};
}

DesignCanvas::DesignCanvas(Layout& layout, Language language) : layout_(layout), language_(language) {
    setObjectName(u"canvas");
    setFocusPolicy(Qt::ClickFocus);
}

LayoutItem* DesignCanvas::currentItem() {
    const auto band = layout_.bands.find(band_);
    if (band == layout_.bands.end() || item_ < 0 || item_ >= std::ssize(band->second.items)) return nullptr;
    return &band->second.items[item_];
}

void DesignCanvas::add(LayoutItem item) {
    Band& band = layout_.bands[band_];
    item.box.height = std::min(item.box.height, band.height);
    item.box.width = std::min(item.box.width, layout_.paper.width);
    // Each new item a step below and beside the one added before, so that none hides another.
    Length offset = 2_mm;
    const auto taken = [&](Length at) {
        return std::ranges::any_of(band.items, [&](const LayoutItem& other) {
            return other.box.x == std::min(at, layout_.paper.width - item.box.width) &&
                   other.box.y == std::min(at, band.height - item.box.height);
        });
    };
    while (offset < std::min(layout_.paper.width, band.height) && taken(offset)) offset += 2_mm;
    band.items.push_back(std::move(item));
    item_ = static_cast<int>(band.items.size()) - 1;
    shift(currentItem()->box, offset, offset, false);
}

void DesignCanvas::removeCurrent() {
    if (!currentItem()) return;
    std::vector<LayoutItem>& items = layout_.bands[band_].items;
    items.erase(items.begin() + std::exchange(item_, -1));
    update();
    Q_EMIT changed();
}

void DesignCanvas::layoutChanged() {
    if (!layout_.bands.contains(band_)) band_ = BandKind::detail, item_ = -1;
    const QPointF corner = areaOf(layout_.bands.rbegin()->first).bottomRight();
    setFixedSize(qRound(corner.x()) + border, qRound(corner.y()) + border);
    update();
}

void DesignCanvas::fitWidth(int pixels, int maxHeight) {
    dpi_ = (pixels - 2 * border) / layout_.paper.width.toInches();
    if (layout_.kind == Layout::Kind::label)
        dpi_ = std::min(dpi_, (maxHeight - 2 * border - captionHeight) / layout_.paper.height.toInches());
    dpi_ = std::max(dpi_, 24.0);
    layoutChanged();
}

QRectF DesignCanvas::areaOf(BandKind band) const {
    QRectF area(border, border, layout_.paper.width.toInches() * dpi_, 0);
    for (const auto& [kind, content] : layout_.bands) {
        if (kind > band) break;
        area.moveTop(area.bottom() + captionHeight);
        area.setHeight(content.height.toInches() * dpi_);
    }
    return area;
}

QRectF DesignCanvas::areaOf(BandKind band, const LayoutItem& item) const {
    return toRectF(item.box, dpi_).translated(areaOf(band).topLeft());
}

void DesignCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const auto& entry : layout_.bands) paintBand(painter, entry.first);
    if (const LayoutItem* item = currentItem()) {
        const QRectF area = areaOf(band_, *item);
        painter.setPen(QPen(QColor(accent), 2));
        painter.drawRect(area);
        painter.fillRect(handleOf(area), QColor(accent));
    }
}

void DesignCanvas::paintBand(QPainter& painter, BandKind kind) {
    const QRectF area = areaOf(kind);
    const QString size =
        u"  %1 × %2 mm"_s.arg(layout_.paper.width.toMillimetres()).arg(layout_.bands[kind].height.toMillimetres());
    painter.setPen(kind == band_ ? QColor(accent) : QColor(0x566173));
    painter.drawText(QRectF(area.left(), area.top() - captionHeight, area.width(), captionHeight), Qt::AlignVCenter,
                     nameOf(kind).in(language_) + size);
    painter.fillRect(area, Qt::white);
    painter.setPen(QColor(0x9AA5B5));
    painter.drawRect(area);
    for (const LayoutItem& item : layout_.bands[kind].items) {
        painter.save();
        painter.setPen(QPen(QColor(0xB8C2D0), 1, Qt::DashLine));
        painter.drawRect(areaOf(kind, item));
        painter.translate(area.topLeft());
        painter.setRenderHint(QPainter::Antialiasing);
        for (const PageItem& shape : placeholderFor(item)) painter_.paint(painter, shape, dpi_);
        painter.restore();
    }
}

void DesignCanvas::selectAt(QPointF position) {
    item_ = -1;
    for (const auto& [kind, band] : layout_.bands) {
        if (areaOf(kind).adjusted(0, -captionHeight, 0, 0).contains(position)) band_ = kind;
    }
    // The smallest, so that a frame does not hide what lies inside it.
    double smallest = INFINITY;
    const std::vector<LayoutItem>& items = layout_.bands[band_].items;
    for (int i = 0; i < std::ssize(items); ++i) {
        const double reach = items[i].kind == LayoutItem::Kind::line ? grip : 0;
        const QRectF area = areaOf(band_, items[i]).adjusted(-reach, -reach, reach, reach);
        if (!area.contains(position) || area.width() * area.height() > smallest) continue;
        smallest = area.width() * area.height();
        item_ = i;
    }
}

void DesignCanvas::mousePressEvent(QMouseEvent* event) {
    const bool onHandle = currentItem() && handleOf(areaOf(band_, *currentItem())).contains(event->position());
    if (!onHandle) selectAt(event->position());
    if (currentItem()) drag_ = {event->position(), currentItem()->box, onHandle};
    update();
    Q_EMIT changed();
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!currentItem()) return;
    const auto snapped = [&](double pixels) { return gridStep * std::round(Length::inches(pixels / dpi_) / gridStep); };
    const QPointF moved = event->position() - drag_.start;
    shift(drag_.box, snapped(moved.x()), snapped(moved.y()), drag_.resizing);
}

void DesignCanvas::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const int dx = int{key == Qt::Key_Right} - int{key == Qt::Key_Left};
    const int dy = int{key == Qt::Key_Down} - int{key == Qt::Key_Up};
    if (key == Qt::Key_Delete)
        removeCurrent();
    else if (currentItem() && (dx != 0 || dy != 0))
        shift(currentItem()->box, gridStep * dx, gridStep * dy, event->modifiers().testFlag(Qt::ShiftModifier));
    else
        QWidget::keyPressEvent(event);
}

void DesignCanvas::shift(const Rect& from, Length dx, Length dy, bool resizing) {
    const auto within = [](Length wanted, Length most) { return std::max(std::min(wanted, most), Length()); };
    const Size room{layout_.paper.width, layout_.bands[band_].height};
    Rect box = from;
    if (resizing) {
        box.width = within(box.width + dx, room.width - box.x);
        box.height = within(box.height + dy, room.height - box.y);
    } else {
        box.x = within(box.x + dx, room.width - box.width);
        box.y = within(box.y + dy, room.height - box.height);
    }
    currentItem()->box = box;
    update();
    Q_EMIT changed();
}

}  // namespace qm
