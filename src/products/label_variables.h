#pragma once

#include <span>

#include "core/context.h"

namespace qm {

/// A token that stands for one value of a product in the texts of a label.
struct LabelVariable {
    QStringView token;
    QStringView caption;
    QString (*value)(const Context& context, const FieldReader& product);
};

/// In the order of their replacement.
std::span<const LabelVariable> labelVariables();

/// The trimmed `text` with every label variable replaced by the product's value; empty when no product has `code`.
/// Leaves `goods` in code order on that product, or at its end. Opens `goods` when the caller has not.
QString readvar(Context& context, const QString& text, const QString& code);

}  // namespace qm
