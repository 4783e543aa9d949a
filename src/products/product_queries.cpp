/*
 * Answers the product screens' questions with queries of their own, so the cursor that a screen
 * stands on stays put. Single lookups give a row or nothing, while `findProducts` and
 * `valuesInUse` hand the caller a new cursor to own.
 */
#include "products/product_queries.h"

#include <algorithm>

namespace qm {

std::optional<Row> storedProduct(Workspace& workspace, const QString& code) {
    return workspace.first({.from = u"goods"_s, .equal = {{u"goodno", trimRight(code)}}});
}

bool hasProducts(Workspace& workspace) {
    return workspace.first({.from = u"goods"_s, .columns = {u"goodno"_s}}).has_value();
}

std::unique_ptr<Cursor> findProducts(Workspace& workspace, const ProductSearch& search) {
    const std::pair<QStringView, QString> parts[] = {
        {u"goodname", trim(search.name)}, {u"spec", trim(search.specification)}, {u"gbarcode", trim(search.barcode)}};
    const auto holdsAll = [&](const FieldReader& product) {
        // Each part that is filled in must be found in its own field. With all three blank, every
        // product is listed.
        return std::ranges::all_of(parts, [&](const auto& part) {
            return part.second.isEmpty() || containsPattern(product.text(part.first), part.second);
        });
    };
    return workspace.cursor({.from = u"goods"_s,
                             .where = holdsAll,
                             .columns = {u"goodno"_s, u"goodname"_s, u"spec"_s, u"gbarcode"_s, u"listprice"_s},
                             .orderBy = {u"goodno"_s}});
}

bool containsPattern(QStringView text, QStringView pattern) {
    const auto matches = [](QChar held, QChar wanted) { return wanted == u'_' || held == wanted; };
    // The pieces between the percent signs must follow one another. For A%C_ in xABCD, A is found,
    // BCD remains, and C_ matches CD. The earliest match leaves the longest rest, so a later one
    // could not succeed where this fails. A pattern without pieces fits any text.
    for (const QStringView piece : pattern.tokenize(u'%', Qt::SkipEmptyParts)) {
        const auto found = std::ranges::search(text, piece, matches);
        if (found.empty()) return false;
        text = QStringView(found.end(), text.end());
    }
    return true;
}

std::unique_ptr<Cursor> valuesInUse(Workspace& workspace, const QString& field) {
    auto values = workspace.cursor({.from = u"goods"_s,
                                    .where = [&](const FieldReader& product) { return !product.get(field).isEmpty(); },
                                    .columns = {field},
                                    .distinct = true});
    values->setOrder(field);
    values->top();
    return values;
}

Row copiedValues(Row reference) {
    for (const char16_t* own : {u"goodno", u"eancode", u"gkind", u"gw"}) reference.remove(own);
    return reference;
}

}  // namespace qm
