#pragma once

// A form's members and their properties by name, in any letter case.
// A member is a descendant with an object name; a property is a Q_PROPERTY or a dynamic property.

#include <QVariant>

#include "platform/values/value.h"

namespace qm {

/// The member at a dotted path such as "Form1.fgetkey1.text1", each step the nearest descendant of that name.
/// A screen is its own form and form set, so "Form1", "thisform" and "thisformset" stay where they are.
/// Null when the path is empty or leads nowhere.
QObject* findMember(QObject& root, QStringView path);

template <class T>
T* findMember(QObject& root, QStringView path) {
    return dynamic_cast<T*>(findMember(root, path));
}

/// Beside their own, widgets have `caption`, `left`, `top`, `width`, `height`, `fontName`, `fontSize`, `fontBold`,
/// `fontItalic`, `fontUnderline`, `foreColor` and `backColor` (red + 256 * green + 65536 * blue, or "#rrggbb").
std::optional<Value> readProperty(const QObject& object, QStringView name);

/// Throws Error when there is no such property or it refuses the value.
void writeProperty(QObject& object, QStringView name, const Value& value);

/// Properties of the types Value and Decimal travel as they are.
Value fromVariant(const QVariant& variant);
QVariant toVariant(const Value& value);

}  // namespace qm
