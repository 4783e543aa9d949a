#pragma once

// The bytes that a customer pole display is sent. Widths count Big5 bytes.

#include "ordering/order/host.h"

namespace qm::ordering {

/// What the customer is shown: the current line and the order's total.
struct Echo {
    QString name;
    Decimal quantity;
    Decimal price;
    Decimal amount;
    Decimal total;
    Decimals decimals;
};

enum class PoleType {
    none,
    itemText,       ///< the name, quantity and amount over the total
    priceAndTotal,  ///< "PRICE:" over "TOTAL:"
    escape,         ///< eight digits, driven by escape sequences
};

enum class CharacterMode { singleByte, fullWidth, fullWidthLongName };

/// The tiles fill a name with full-width blanks and cut every text to size; the buttons fill it with plain blanks and
/// send the price and the total as they come.
enum class PoleLayout { tile, button };

struct PoleFormat {
    PoleType type = PoleType::itemText;
    CharacterMode mode = CharacterMode::singleByte;
    int width = 30;
    PoleLayout layout = PoleLayout::tile;
};

/// The form feed that clears a text display, then its texts; each is one output.
QByteArrayList poleTexts(const Echo& echo, const PoleFormat& format);

enum class EscapeFigure { price, amount, total };

/// The figure, then the command that lights its caption.
QByteArrayList escapeSequences(const Echo& echo, EscapeFigure figure);

/// `text` with every single-byte character replaced by its double-byte twin.
QString fullWidth(QStringView text);

/// `text` with a blank for each control character and a box for each character that Big5 lacks: a name must neither
/// command the display nor blank it.
QString showable(QString text);

/// `number` with that many decimals, or as few as fit into `width`; without blanks.
QString trimmedNumber(Decimal number, int width, int decimals);

}  // namespace qm::ordering
