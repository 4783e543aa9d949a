#pragma once

#include "platform/data/workspace.h"
#include "platform/layouts/layout.h"
#include "platform/pages/typesetter.h"

namespace qm {

/// Fills a layout with records. Its expressions see the record's fields, the workspace's other cursors, the variables
/// and procedures, and `_pageno` and `_pagetotal`. One that is wrong throws an Error that quotes it.
class LayoutEngine {
public:
    using PageSink = std::function<void(Page)>;

    /// The workspace and the paths must outlive the engine.
    LayoutEngine(Layout layout, Workspace& workspace, const Paths& paths);

    /// For a designer, which has no job: an item whose data cannot be had shows its expression instead.
    void usePlaceholders() { placeholders_ = true; }

    /// The detail band alone on the layout's paper.
    Page label(const FieldReader& record);

    /// Runs over `rows` from the top and gives the number of pages: one a row for a label layout. Without rows there
    /// is no page. `sink` may be empty, to count only.
    int run(Cursor& rows, const PageSink& sink);
    Pages pages(Cursor& rows);

private:
    class Record;
    class Report;

    /// A band with its data, from its own top.
    struct Filled {
        Length height;
        std::vector<PageItem> items;
    };
    using Totals = std::map<const LayoutItem*, Decimal>;

    Filled fill(const Band& band, const FieldReader& record, const Totals& totals);
    std::optional<PageItem> fill(const LayoutItem& item, const FieldReader& record, const Totals& totals);
    QString textOf(const LayoutItem& item, const FieldReader& record, const Totals& totals);
    QImage pictureOf(const Value& source);
    Value evaluate(const QString& source, const FieldReader& record);
    bool mentions(QStringView name) const;

    Layout layout_;
    Workspace& workspace_;
    const Paths& paths_;
    bool placeholders_ = false;
    int pageNumber_ = 1;
    int pageTotal_ = 1;
    std::map<QString, Expression> expressions_;
    std::pair<QString, QImage> lastPicture_;  // most layouts show one logo on every page
    Typesetter typesetter_;
};

/// Throws the Error of the first expression in `layout` that is malformed.
void checkExpressions(const Layout& layout);

/// How an item looks without data: a field shows its expression, a barcode or picture a frame that names it.
std::vector<PageItem> placeholderFor(const LayoutItem& item);

}  // namespace qm
