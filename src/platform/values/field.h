#pragma once

#include <vector>

#include "platform/values/code_page.h"
#include "platform/values/value.h"

namespace qm {

/// The xBase type letter. A table of another program may hold letters that are not named here.
enum class FieldType : char {
    character = 'C',
    varchar = 'V',
    numeric = 'N',
    integer = 'I',
    date = 'D',
    dateTime = 'T',
    logical = 'L',
    memo = 'M',
    general = 'G',  ///< an embedded object, such as a picture
};

/// One column of a table or cursor.
struct Field {
    QString name;  ///< in lower case
    FieldType type = FieldType::character;
    int width = 0;  ///< in bytes; for a number, with its sign and point
    int decimals = 0;
    bool nullable = false;

    Value::Type valueType() const;

    /// `value` as this field keeps it: text cut to the width between characters (for a character field also without
    /// trailing blanks), a number rounded to the decimals. Throws ValueError, naming the field, for a value of
    /// another type, a refused null, a number that does not fit, or a character that the code page lacks.
    Value fit(const Value& value, const CodePage& codePage = CodePage::big5()) const;

    friend bool operator==(const Field&, const Field&) = default;
};

using Fields = std::vector<Field>;

/// Reads definitions such as "goodno C(20), listprice N(14,4), desc2 M, okind C(4) NULL".
Fields parseFields(QStringView definitions);

/// The position of the field of that name, in any letter case.
std::optional<int> indexOf(const Fields& fields, QStringView name);

}  // namespace qm
