#pragma once

// Between Big5 and the mainland's GB. A GB text is bytes, since nothing else here can read it.

#include "core/context.h"

namespace qm {

/// Throws ValueError for a character that GB lacks.
QByteArray big2gb(const QString& text, bool simplify);

/// In Traditional characters. Throws ValueError for bytes that are not GB, or a character that Big5 lacks.
QString gb2big(const QByteArray& text);

/// Converts every text and memo field of a table that nobody has open, all or nothing, and leaves it closed.
/// `target` is "BIG", "GB" (Simplified) or "GB2" (the characters as they are); any other changes nothing.
void setdb_code(Context& context, const QString& table, const QString& target);

void addCodePages(Context& context);

}  // namespace qm
