#pragma once

// EAN-13 numbers from the serial that the free table GEAN13 keeps for all workstations of a program folder.

#include "core/context.h"

namespace qm {

/// A serial that no number can be made of. Its text says what the user is to enter.
class SerialError : public Error {
public:
    using Error::Error;
};

/// The twelve digits followed by their check digit.
QString withCheckDigit(const QString& serial);

/// Advances the serial at once and gives its number. A stored serial that is not twelve digits is emptied.
/// Throws SerialError, also when there is no serial yet or the last one has been issued.
QString issueEanNumber(Context& context);

/// Makes `serial` the last one issued and gives its number. Throws SerialError, having changed nothing, unless it is
/// twelve digits that have a successor.
QString startEanNumbers(Context& context, const QString& serial);

}  // namespace qm
