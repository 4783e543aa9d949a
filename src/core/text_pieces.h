#pragma once

#include "core/context.h"

namespace qm {

/// The field of that number, counted from 1; empty when the text has fewer.
QString getMarkStr(const QString& text, const QString& separator, int number);

/// Fills every element of `array` with the next piece of the text, or with empty text after the last.
/// The separator is trimmed; an empty one means a blank.
void M_Carray(const QString& text, const QString& separator, QStringList& array);

void addTextPieces(Context& context);

}  // namespace qm
