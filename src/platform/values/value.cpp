#include "platform/values/value.h"

#include <QStringList>

#include <algorithm>

#include "platform/values/big5.h"
#include "platform/values/error.h"

namespace qm {

Value::Value() = default;
Value::Value(bool logical) : content_(logical) {}
Value::Value(Decimal number) : content_(number) {}
Value::Value(QString text) : content_(std::move(text)) {}
Value::Value(const char16_t* text) : content_(QString::fromUtf16(text)) {}
Value::Value(QDate date) : content_(date) {}
Value::Value(QDateTime moment) : content_(std::move(moment)) {}
Value::Value(QByteArray bytes) : content_(std::move(bytes)) {}
Value::Value(Values list) : content_(std::move(list)) {}
Value::Value(QObject* object) : content_(QPointer<QObject>(object)) {}
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

Value Value::emptyOf(Type type) {
    switch (type) {
        case Type::logical: return false;
        case Type::number: return 0;
        case Type::text: return QString();
        case Type::date: return QDate();
        case Type::dateTime: return QDateTime();
        case Type::bytes: return QByteArray();
        case Type::list: return Value(Values());
        case Type::object: return static_cast<QObject*>(nullptr);
        case Type::null: break;
    }
    return {};
}

bool Value::isEmpty() const {
    return *this == emptyOf(type());
}

template <Value::Type wanted>
auto Value::as() const {
    constexpr auto index = static_cast<size_t>(wanted);
    if (const auto* held = std::get_if<index>(&content_)) return *held;
    if (isNull()) return std::variant_alternative_t<index, decltype(content_)>{};
    throw ValueError(Text(u"需要%1,卻得到%2「%3」", u"Expected %1 but got %2 \"%3\"")
                         .arg(nameOf(wanted), nameOf(type()), toString()));
}

bool Value::logical() const {
    return as<Type::logical>();
}

Decimal Value::number() const {
    return as<Type::number>();
}

QString Value::text() const {
    return as<Type::text>();
}

QDate Value::date() const {
    return type() == Type::dateTime ? as<Type::dateTime>().date() : as<Type::date>();
}

QDateTime Value::dateTime() const {
    return isDate() ? as<Type::date>().startOfDay() : as<Type::dateTime>();
}

QByteArray Value::bytes() const {
    return as<Type::bytes>();
}

Values Value::list() const {
    return as<Type::list>();
}

QObject* Value::object() const {
    return as<Type::object>();
}

QString Value::toString(DateFormat format) const {
    switch (type()) {
        case Type::logical: return logical() ? u"T"_s : u"F"_s;
        case Type::number: return number().toString();
        case Type::text: return text();
        case Type::date: return isEmpty() ? QString() : formatDate(date(), format);
        case Type::dateTime:
            return isEmpty() ? QString() : formatDate(date(), format) + dateTime().toString(u" HH:mm:ss");
        case Type::bytes: return big5::decode(bytes());
        case Type::object: return object() ? object()->objectName() : QString();
        case Type::null: return {};
        case Type::list: break;
    }
    QStringList items;
    for (const Value& item : list()) items << item.toString(format);
    return items.join(u',');
}

std::weak_ordering operator<=>(const Value& left, const Value& right) {
    using enum Value::Type;
    if (left.type() != right.type()) return left.type() <=> right.type();
    switch (left.type()) {
        case logical: return left.logical() <=> right.logical();
        case number: return left.number() <=> right.number();
        case text: return big5::compare(std::get<QString>(left.content_), std::get<QString>(right.content_));
        case date: return left.date().toJulianDay() <=> right.date().toJulianDay();
        case dateTime: return int{right.dateTime() < left.dateTime()} <=> int{left.dateTime() < right.dateTime()};
        case bytes: return left.bytes().compare(right.bytes()) <=> 0;
        case list: return std::get<Values>(left.content_) <=> std::get<Values>(right.content_);
        case object: return std::compare_three_way()(left.object(), right.object());
        case null: break;
    }
    return std::weak_ordering::equivalent;
}

bool operator==(const Value& left, const Value& right) {
    return std::is_eq(left <=> right);
}

Text nameOf(Value::Type type) {
    switch (type) {
        case Value::Type::logical: return {u"邏輯值", u"a logical value"};
        case Value::Type::number: return {u"數值", u"a number"};
        case Value::Type::text: return {u"文字", u"a text"};
        case Value::Type::date: return {u"日期", u"a date"};
        case Value::Type::dateTime: return {u"日期時間", u"a date and time"};
        case Value::Type::bytes: return {u"二進位資料", u"binary data"};
        case Value::Type::list: return {u"陣列", u"a list"};
        case Value::Type::object: return {u"物件", u"an object"};
        case Value::Type::null: break;
    }
    return {u"空值", u"null"};
}

}  // namespace qm
