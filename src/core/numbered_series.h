#pragma once

#include "core/context.h"

namespace qm {

/// A number of the series whose last one, a prefix and five digits, stands in `field` of the first record of `table`.
///
/// Type "0" looks at the next number, "1" takes it, and "2" gives `previous` back when it is the last one taken, and
/// answers what the counter then holds (else the next number). Any other type gives false. Throws after 99999.
Value getbotno(Context& context, const QString& table, const QString& field, const QString& prefix, const QString& type,
               const std::optional<QString>& previous = {});

}  // namespace qm
