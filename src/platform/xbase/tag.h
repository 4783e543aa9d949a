#pragma once

#include <QString>

namespace qm {

/// An index of a table.
struct Tag {
    QString name;
    QString key;              ///< an Expression
    QString filter;           ///< an Expression that a record must meet to be listed; empty for all
    bool candidate = false;   ///< no two listed records may share a key
    bool descending = false;  ///< read from the greatest key to the least
    bool unique = false;      ///< of the records that share a key, only the first is listed

    friend bool operator==(const Tag&, const Tag&) = default;
};

}  // namespace qm
