/*
 * Reads column definitions into fields and adapts values to what a field can hold. The parser
 * splits a list, checks each definition and settles its width and decimals, which fitting later
 * relies on. Fitting first accepts or refuses null, then goes by the field's type, not the
 * value's: text is cut, numbers are rounded and measured, and the other kinds are passed on as
 * they are. The inner functions throw without the field's name, which `Field::fit` adds.
 */
#include "platform/values/field.h"

#include <QRegularExpression>

#include "platform/values/error.h"

namespace qm {
namespace {

constexpr int maxTextWidth = 254;
constexpr int maxNumberWidth = 20;

QString fitText(const Field& field, const QString& text, const CodePage& codePage) {
    const QString kept = field.type == FieldType::memo ? text : codePage.left(text, field.width);
    // Checked after the cut, so a character that the code page lacks does no harm where it is cut
    // off.
    if (const auto missing = codePage.firstMissing(kept)) codePage.encode(*missing);  // throws, naming the character
    return field.type == FieldType::character && kept.endsWith(u' ') ? trimRight(kept) : kept;
}

Decimal fitNumber(const Field& field, Decimal number) {
    // The conversion to int throws for a number outside 32 bits, so the width need not be
    // measured.
    if (field.type == FieldType::integer) return number.rounded().toInt();
    const QString digits = number.toString(field.decimals);
    // A field without room for it keeps a fraction without its leading zero: ".5".
    const bool mayDropZero = field.decimals > 0 && number.rounded(field.decimals).abs() < 1;
    // With width 2 and 1 decimal, 0.5 fits as ".5". But 0.96 rounds to "1.0", which has no zero to
    // drop and is refused; hence the test above looks at the rounded number.
    if (digits.size() - (mayDropZero ? 1 : 0) > field.width)
        throw ValueError(Text(u"數值 %1 超出欄位寬度", u"the number %1 does not fit").arg(number.toString()));
    return number.rounded(field.decimals);
}

Value fitted(const Field& field, const Value& value, const CodePage& codePage) {
    if (value.isNull()) {
        if (!field.nullable) throw ValueError({u"不接受空值", u"null is not allowed"});
        return value;
    }
    switch (field.valueType()) {
        case Value::Type::text: return fitText(field, value.text(), codePage);
        case Value::Type::number: return fitNumber(field, value.number());
        case Value::Type::logical: return value.logical();
        case Value::Type::date: return value.date();
        case Value::Type::dateTime: return value.dateTime();
        default: return value.bytes();
    }
}

/// The width that a type always has, or 0 when the definition gives it.
int fixedWidthOf(FieldType type) {
    switch (type) {
        case FieldType::logical: return 1;
        case FieldType::integer:
        case FieldType::memo:
        case FieldType::general: return 4;
        case FieldType::date:
        case FieldType::dateTime: return 8;
        default: return 0;
    }
}

Field parseField(const QString& definition) {
    static const QRegularExpression form(
        uR"(^([A-Z_]\w*)\s+([CVNIDTLMG])\s*(?:\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))?\s*(NOT\s+NULL|NULL)?$)"_s);
    const auto parts = form.match(definition.trimmed().toUpper());
    if (parts.hasMatch()) {
        // The pattern admits just the letters that FieldType names, so the cast gives a named
        // type.
        const auto type = static_cast<FieldType>(parts.captured(2).front().toLatin1());
        const bool isNumeric = type == FieldType::numeric;
        // A width written for a type of fixed width is ignored: I(9) is still 4 bytes wide. A
        // missing width reads as 0.
        const int width = fixedWidthOf(type) > 0 ? fixedWidthOf(type) : parts.captured(3).toInt();
        const int decimals = isNumeric ? parts.captured(4).toInt() : 0;
        // Since decimals are at least 0, this also refuses a width of 0, and so a C, V or N
        // without a width. Only a plain NULL makes the field nullable; NOT NULL and nothing mean
        // the same.
        if (decimals < width && width <= (isNumeric ? maxNumberWidth : maxTextWidth))
            return {parts.captured(1).toLower(), type, width, decimals, parts.captured(5) == u"NULL"};
    }
    throw ValueError(Text(u"欄位定義「%1」不正確", u"\"%1\" is not a field definition").arg(definition.trimmed()));
}

}  // namespace

Value::Type Field::valueType() const {
    switch (type) {
        case FieldType::character:
        case FieldType::varchar:
        case FieldType::memo: return Value::Type::text;
        case FieldType::numeric:
        case FieldType::integer: return Value::Type::number;
        case FieldType::date: return Value::Type::date;
        case FieldType::dateTime: return Value::Type::dateTime;
        case FieldType::logical: return Value::Type::logical;
        default: return Value::Type::bytes;
    }
}

Value Field::fit(const Value& value, const CodePage& codePage) const {
    try {
        return fitted(*this, value, codePage);
    } catch (const ValueError& error) {
        throw ValueError(Text(u"欄位 %1: %2", u"Field %1: %2").arg(name, error.text()));
    }
}

Fields parseFields(QStringView definitions) {
    // A comma is inside brackets when a closing bracket follows with no opening one before it: the
    // comma in N(14,4) stays, the one after it splits. An empty piece, as after a trailing comma,
    // is then refused as a definition.
    static const QRegularExpression commaOutsideBrackets(uR"(,(?![^(]*\)))"_s);
    Fields fields;
    for (const QString& definition : definitions.toString().split(commaOutsideBrackets)) {
        Field field = parseField(definition);
        if (indexOf(fields, field.name))
            throw ValueError(Text(u"欄位 %1 重複定義", u"The field %1 is defined twice").arg(field.name));
        fields.push_back(std::move(field));
    }
    return fields;
}

std::optional<int> indexOf(const Fields& fields, QStringView name) {
    for (size_t i = 0; i < fields.size(); ++i)
        if (sameName(fields[i].name, name)) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace qm
