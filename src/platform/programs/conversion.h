#pragma once

// Between the Value that a program holds and the type that C++ code asks for.

#include <QStringList>

#include "platform/values/row.h"

namespace qm {

[[noreturn]] void throwWrongObject(const Value& value);

/// A program's {name: value} arrives as a list of [name, value] pairs.
Row rowOfPairs(const Value& pairs);

template <class T>
inline constexpr bool isOptional = false;
template <class T>
inline constexpr bool isOptional<std::optional<T>> = true;

/// Null gives the empty value of T, or nothing for an optional. Any other wrong type throws ValueError.
template <class T>
T valueAs(const Value& value) {
    if constexpr (isOptional<T>) {
        return value.isNull() ? T() : T(valueAs<typename T::value_type>(value));
    } else if constexpr (std::is_pointer_v<T>) {
        const T object = dynamic_cast<T>(value.object());
        if (!object) throwWrongObject(value);
        return object;
    } else if constexpr (std::same_as<T, bool>) {
        return value.logical();
    } else if constexpr (std::integral<T> || std::is_enum_v<T>) {
        return static_cast<T>(value.integer());
    } else if constexpr (std::same_as<T, Decimal>) {
        return value.number();
    } else if constexpr (std::same_as<T, QString>) {
        return value.text();
    } else if constexpr (std::same_as<T, QDate>) {
        return value.date();
    } else if constexpr (std::same_as<T, QByteArray>) {
        return value.bytes();
    } else if constexpr (std::same_as<T, Values>) {
        return value.list();
    } else if constexpr (std::same_as<T, Row>) {
        return rowOfPairs(value);
    } else if constexpr (std::same_as<T, QStringList>) {
        QStringList texts;
        for (const Value& item : value.list()) texts << item.text();
        return texts;
    } else {
        static_assert(std::same_as<T, Value>, "a program cannot pass this type");
        return value;
    }
}

template <class T>
Value toValue(const T& result) {
    if constexpr (isOptional<T>)
        return result ? toValue(*result) : Value();
    else if constexpr (std::is_enum_v<T>)
        return static_cast<int>(result);
    else if constexpr (std::same_as<T, QStringList>)
        return Value(Values(result.begin(), result.end()));
    else
        return Value(result);
}

}  // namespace qm
