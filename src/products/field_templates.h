#pragma once

#include <QStringList>

#include <vector>

namespace qm {

/// How many pairs of a name and a content a product has for the user's own texts.
inline constexpr int userFieldCount = 15;

/// Names for those pairs that suit a common kind of label.
struct FieldTemplate {
    QString kind;
    QString name;
    QStringList fieldNames;  ///< from the first pair on; those after the last one listed are empty
};

const std::vector<FieldTemplate>& fieldTemplates();

}  // namespace qm
