#pragma once

// Questions about the stored products. None sees a change that is not saved yet, and none moves a cursor.

#include "platform/data/workspace.h"

namespace qm {

inline constexpr int productCodeWidth = 20;

std::optional<Row> storedProduct(Workspace& workspace, const QString& code);
bool hasProducts(Workspace& workspace);

/// Parts of a product's texts. A blank one asks nothing.
struct ProductSearch {
    QString name;
    QString specification;
    QString barcode;
};

/// The code, name, specification, barcode and price of the products that hold all the parts, in code order.
std::unique_ptr<Cursor> findProducts(Workspace& workspace, const ProductSearch& search);

/// Whether `pattern` stands anywhere in `text`. In it '%' is any run of characters and '_' any one.
bool containsPattern(QStringView text, QStringView pattern);

/// The values that `field` has in any product, each once and in ascending order, without the blank one.
std::unique_ptr<Cursor> valuesInUse(Workspace& workspace, const QString& field);

/// What a product that is copied from `reference` takes over: all but what identifies it, its category and its tare.
Row copiedValues(Row reference);

}  // namespace qm
