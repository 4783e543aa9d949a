#pragma once

#include <QDateTime>
#include <QPointer>

#include <variant>
#include <vector>

#include "platform/values/dates.h"
#include "platform/values/decimal.h"
#include "platform/values/text.h"

namespace qm {

class Value;
using Values = std::vector<Value>;

/// What a field, a variable, an argument or an expression holds.
class Value {
public:
    enum class Type { null, logical, number, text, date, dateTime, bytes, list, object };

    Value();
    template <std::integral Whole>
    Value(Whole whole) : Value(Decimal(whole)) {}
    Value(bool logical);
    Value(double) = delete;  // write 12.5_d
    Value(Decimal number);
    Value(QString text);
    Value(const char16_t* text);
    Value(const char*) = delete;  // write u"text"
    Value(QDate date);
    Value(QDateTime moment);
    Value(QByteArray bytes);
    explicit Value(Values list);
    /// A form or a control, as a program sees it. The value does not own it.
    Value(QObject* object);

    // Out of line, so that the variant's machinery is compiled once.
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    /// Empty text, 0, false, the empty date.
    static Value emptyOf(Type type);

    Type type() const { return static_cast<Type>(content_.index()); }
    bool isNull() const { return type() == Type::null; }
    bool isText() const { return type() == Type::text; }
    bool isNumber() const { return type() == Type::number; }
    bool isDate() const { return type() == Type::date; }

    /// Null, blank text, 0, false or the empty date.
    bool isEmpty() const;

    // Null reads as the empty value of the type asked for. Any other wrong type throws ValueError.
    bool logical() const;
    Decimal number() const;
    int integer() const { return number().toInt(); }
    QString text() const;
    QDate date() const;          ///< also the day of a date-time
    QDateTime dateTime() const;  ///< also the start of a date
    QByteArray bytes() const;
    Values list() const;
    QObject* object() const;

    /// Any value as a person reads it. Null and the empty date give empty text.
    QString toString(DateFormat format = DateFormat::yearMonthDay) const;

    /// Text goes by its Big5 bytes with trailing blanks ignored. Values of different types are unequal and go by type.
    friend std::weak_ordering operator<=>(const Value& left, const Value& right);
    friend bool operator==(const Value& left, const Value& right);

private:
    template <Type wanted>
    auto as() const;

    std::variant<std::monostate, bool, Decimal, QString, QDate, QDateTime, QByteArray, Values, QPointer<QObject>>
        content_;
};

/// The type's name, for messages.
Text nameOf(Value::Type type);

}  // namespace qm
