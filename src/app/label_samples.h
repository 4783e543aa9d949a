#pragma once

// Running the shipped label programs without a dialog: for the viewers' pictures, the tests and the benchmark.

#include "core/context.h"

namespace qm {

/// Gives a new context over an empty folder all that the label programs need, with print-list editors that confirm at
/// once. The result is `goods`, open and empty.
Cursor& prepareForLabels(Context& context);

/// The sample product of that code. The samples have no wine: "W005" to "W014" is one with that many user fields.
Row sampleLabelProduct(const QString& code);

/// The job values of all five label dialogs at once, for one copy of one sample product: 1.25 kg of it, at 180.
Row sampleLabelJob(int printerKind, const QString& format, const QString& productCode);

}  // namespace qm
