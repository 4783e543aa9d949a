#pragma once

#include "platform/values/field.h"

namespace qm {

/// How a value is shown in a box, what may be typed there, and what the typed text means.
struct EntryFormat {
    /// The type, width and decimals of `field`.
    static EntryFormat of(const Field& field);

    /// Numbers and dates without padding; null and the empty date as empty text.
    QString show(const Value& value) const;

    /// Whether `text`, just changed before `caret`, may stand in the box. It is mended where that is enough:
    /// put into upper case, given the mask's own characters, or relieved of what was inserted beyond the width.
    bool admit(QString& text, int& caret) const;

    /// Throws ValueError for a text that is no date or number, is too large, or has a character that Big5 lacks.
    Value read(const QString& text) const;

    Value::Type type = Value::Type::text;
    QString mask;                 ///< a picture (see picture.h); empty for none
    int width = 0;                ///< of a text in Big5 bytes, of a number in characters; 0 for any text or number
    std::optional<int> decimals;  ///< of a number without a mask; nothing for as many as it has
    DateFormat dateFormat = DateFormat::taiwan;
    bool strictDate = false;  ///< a date must be typed in full
    bool upperCase = false;
};

}  // namespace qm
