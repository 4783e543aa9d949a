#include "platform/layouts/layout_engine.h"

#include <algorithm>

#include "platform/pages/barcode.h"
#include "platform/values/picture.h"

namespace qm {
namespace {

using Kind = LayoutItem::Kind;

TextItem textItem(const LayoutItem& item, const QString& text) {
    return {item.box, text, item.font, item.alignment, item.wrap || item.grow, item.shrink, item.rotation};
}

PageItem shapeItem(const LayoutItem& item) {
    const Rect& box = item.box;
    if (item.kind == Kind::line) return LineItem{{box.x, box.y}, {box.right(), box.bottom()}, item.thickness};
    return BoxItem{.box = box, .thickness = item.thickness, .fill = item.filled ? Qt::black : Qt::transparent};
}

void moveDown(PageItem& item, Length distance) {
    std::visit(
        [&](auto& shape) {
            if constexpr (std::same_as<decltype(shape), LineItem&>) {
                shape.from.y += distance;
                shape.to.y += distance;
            } else {
                shape.box.y += distance;
            }
        },
        item);
}

}  // namespace

void checkExpressions(const Layout& layout) {
    QStringList sources{layout.groupBy};
    for (const auto& [kind, band] : layout.bands)
        for (const LayoutItem& item : band.items) {
            sources << item.condition;
            if (item.kind != Kind::text) sources << item.content;
        }
    for (const QString& source : sources)
        if (!isBlank(source)) [[maybe_unused]]
            const Expression parsed(source);
}

std::vector<PageItem> placeholderFor(const LayoutItem& item) {
    if (item.kind == Kind::text || item.kind == Kind::field) return {textItem(item, item.content)};
    if (item.kind == Kind::line || item.kind == Kind::box) return {shapeItem(item)};
    const QString name =
        item.kind == Kind::barcode ? u"‖|‖ %1\n%2"_s.arg(nameOf(item.symbology), item.content) : item.content;
    return {BoxItem{.box = item.box, .thickness = 0.1_mm, .color = Qt::gray, .fill = QColor(0xF1F3F5)},
            TextItem{item.box, name, {.points = 7}, Qt::AlignCenter, true, true, item.rotation}};
}

/// A record together with the page numbers.
class LayoutEngine::Record final : public FieldReader {
public:
    Record(const FieldReader& fields, const LayoutEngine& engine) : fields_(fields), engine_(engine) {}

    bool has(QStringView name) const override {
        return fields_.has(name) || sameName(name, u"_pageno") || sameName(name, u"_pagetotal");
    }

    Value get(QStringView name) const override {
        if (sameName(name, u"_pageno")) return engine_.pageNumber_;
        if (sameName(name, u"_pagetotal")) return engine_.pageTotal_;
        return fields_.get(name);
    }

private:
    const FieldReader& fields_;
    const LayoutEngine& engine_;
};

/// One pass over a report's rows: stacks the bands and breaks the pages.
class LayoutEngine::Report {
public:
    Report(LayoutEngine& engine, const PageSink& sink) : engine_(engine), layout_(engine.layout_), sink_(sink) {}

    int run(Cursor& rows) {
        engine_.pageNumber_ = 0;
        std::optional<Value> group;
        rows.forEach([&] {
            Row row = rows.row();
            const Value key = layout_.groupBy.isEmpty() ? Value() : engine_.evaluate(layout_.groupBy, row);
            if (group && key != *group) put(BandKind::groupFooter, last_);
            if (!group) beginPage(row);
            if (group != key) put(BandKind::groupHeader, row, heightOf(BandKind::detail));
            put(BandKind::detail, row);
            group = key;
            last_ = std::move(row);
        });
        if (!group) return 0;
        put(BandKind::groupFooter, last_);
        put(BandKind::summary, last_);
        endPage();
        return engine_.pageNumber_;
    }

private:
    const Band* find(BandKind kind) const {
        const auto band = layout_.bands.find(kind);
        return band != layout_.bands.end() ? &band->second : nullptr;
    }

    Length heightOf(BandKind kind) const { return find(kind) ? find(kind)->height : Length(); }
    Length footerTop() const { return layout_.paper.height - layout_.margin - heightOf(BandKind::pageFooter); }

    /// `following` is the room that must be left below, so that a heading never ends a page.
    void put(BandKind kind, const Row& row, Length following = {}) {
        const Band* band = find(kind);
        if (!band) return;
        const Length needed = engine_.fill(*band, row, totals_).height + following;
        if (top_ + needed > footerTop() && top_ > bodyTop_) {
            endPage();
            beginPage(row);
        }
        if (kind == BandKind::detail) accumulate(row);
        place(kind, row);
    }

    void place(BandKind kind, const Row& row) {
        const Band* band = find(kind);
        if (!band) return;
        Filled filled = engine_.fill(*band, row, totals_);
        for (PageItem& item : filled.items) {
            moveDown(item, top_);
            page_.items.push_back(std::move(item));
        }
        top_ += filled.height;
        if (kind == BandKind::groupFooter || kind == BandKind::pageFooter)
            for (const LayoutItem& item : band->items) totals_.erase(&item);
    }

    void accumulate(const Row& row) {
        for (const auto& [kind, band] : layout_.bands)
            for (const LayoutItem& item : band.items) {
                if (item.total == LayoutItem::Total::count) totals_[&item] += 1;
                if (item.total == LayoutItem::Total::sum)
                    totals_[&item] += engine_.evaluate(item.content, row).number();
            }
    }

    void beginPage(const Row& row) {
        page_ = {layout_.paper};
        top_ = layout_.margin;
        if (++engine_.pageNumber_ == 1) place(BandKind::title, row);
        place(BandKind::pageHeader, row);
        bodyTop_ = top_;
        if (last_.isEmpty()) last_ = row;
    }

    void endPage() {
        top_ = footerTop();
        place(BandKind::pageFooter, last_);
        if (sink_) sink_(std::move(page_));
    }

    LayoutEngine& engine_;
    const Layout& layout_;
    const PageSink& sink_;
    Page page_;
    Length top_;
    Length bodyTop_;
    Row last_;  // the record that a footer speaks of
    Totals totals_;
};

LayoutEngine::LayoutEngine(Layout layout, Workspace& workspace, const Paths& paths)
    : layout_(std::move(layout)), workspace_(workspace), paths_(paths) {}

Page LayoutEngine::label(const FieldReader& record) {
    return {layout_.paper, fill(layout_.bands[BandKind::detail], record, {}).items};
}

int LayoutEngine::run(Cursor& rows, const PageSink& sink) {
    if (layout_.kind == Layout::Kind::report) {
        if (sink && mentions(u"_pagetotal")) pageTotal_ = Report(*this, {}).run(rows);
        return Report(*this, sink).run(rows);
    }
    if (mentions(u"_pagetotal")) pageTotal_ = rows.count();
    pageNumber_ = 0;
    rows.forEach([&] {
        ++pageNumber_;
        if (sink) sink(label(rows));
    });
    return pageNumber_;
}

Pages LayoutEngine::pages(Cursor& rows) {
    Pages pages;
    run(rows, [&](Page page) { pages.push_back(std::move(page)); });
    return pages;
}

bool LayoutEngine::mentions(QStringView name) const {
    return std::ranges::any_of(layout_.bands, [&](const auto& entry) {
        return std::ranges::any_of(entry.second.items, [&](const LayoutItem& item) {
            return (item.content + item.condition).contains(name, Qt::CaseInsensitive);
        });
    });
}

LayoutEngine::Filled LayoutEngine::fill(const Band& band, const FieldReader& record, const Totals& totals) {
    Filled filled{band.height};
    for (const LayoutItem& item : band.items) {
        try {
            std::optional<PageItem> placed = fill(item, record, totals);
            if (!placed) continue;
            if (auto* text = std::get_if<TextItem>(&*placed);
                text && item.grow && layout_.kind == Layout::Kind::report) {
                text->box.height = std::max(text->box.height, typesetter_.heightOf(*text));
                filled.height = std::max(filled.height, band.height + text->box.height - item.box.height);
            }
            filled.items.push_back(std::move(*placed));
        } catch (const Error&) {
            if (!placeholders_) throw;
            std::ranges::move(placeholderFor(item), std::back_inserter(filled.items));
        }
    }
    return filled;
}

std::optional<PageItem> LayoutEngine::fill(const LayoutItem& item, const FieldReader& record, const Totals& totals) {
    if (!isBlank(item.condition) && !evaluate(item.condition, record).logical()) return std::nullopt;
    switch (item.kind) {
        case Kind::text: return textItem(item, item.content);
        case Kind::field: return textItem(item, textOf(item, record, totals));
        case Kind::line:
        case Kind::box: return shapeItem(item);
        case Kind::picture: return PictureItem{item.box, pictureOf(evaluate(item.content, record))};
        case Kind::barcode: break;
    }
    BarcodeItem barcode{item.box, item.symbology, trim(textOf(item, record, totals)), item.caption, item.rotation};
    if (placeholders_) shapeBarcode(barcode, 600);  // throws now what would spoil the whole preview later
    return barcode;
}

QString LayoutEngine::textOf(const LayoutItem& item, const FieldReader& record, const Totals& totals) {
    const auto total = totals.find(&item);
    const Value value = item.total == LayoutItem::Total::none ? evaluate(item.content, record)
                                                              : Value(total != totals.end() ? total->second : 0);
    if (value.isNumber() && !isBlank(item.format)) return trim(formatNumber(value.number(), item.format));
    if (value.isText() || value.isNumber()) return trimRight(value.toString());
    // Through the language, which knows the date format in force.
    return value.isDate() && !value.isEmpty() ? evaluate(u"DTOC(day)"_s, Row{{u"day", value}}).text()
                                              : value.toString();
}

QImage LayoutEngine::pictureOf(const Value& source) {
    if (source.isEmpty()) return {};
    if (!source.isText()) return QImage::fromData(source.bytes());
    if (const QString name = trim(source.text()); name != lastPicture_.first) {
        const auto path = paths_.find(name);
        const QImage picture = path ? QImage(*path) : QImage();
        if (picture.isNull()) throw FileError(name, {u"無法讀取圖片", u"the picture cannot be read"});
        lastPicture_ = {name, picture};
    }
    return lastPicture_.second;
}

Value LayoutEngine::evaluate(const QString& source, const FieldReader& record) {
    const Record current(record, *this);
    return workspace_.evaluate(expressions_.try_emplace(source, source).first->second, &current);
}

}  // namespace qm
