// From the columns and values of a result set to Fields and Values.

#include <QtEndian>

#include "platform/server/odbc.h"
#include "platform/values/big5.h"

namespace qm::odbc {
namespace {

// Counted in bytes; `textField` turns a wider column into a memo.
constexpr int widestText = 254;
constexpr int widestNumber = 20;
constexpr int floatingDecimals = 6;

// What the driver reports about one column. `size` counts characters for the wide text types and
// digits for numbers, so `shapeOf` reads it by type.
struct Column {
    QString name;
    SQLSMALLINT type = SQL_UNKNOWN_TYPE;
    SQLULEN size = 0;
    SQLSMALLINT decimals = 0;
};

Column describe(const Handle& statement, SQLUSMALLINT position) {
    Column column;
    std::array<SQLWCHAR, 256> text{};
    SQLSMALLINT length = 0;
    statement.check(SQLDescribeColW(statement.get(), position, text.data(), text.size(), &length, &column.type,
                                    &column.size, &column.decimals, nullptr));
    // Copied out before the next call, which fills the same buffer. SQLDescribeColW gives the
    // length in characters, so it is not halved here.
    column.name = textIn(text, length).toLower();

    // PostgreSQL's driver passes a boolean off as text.
    statement.check(
        SQLColAttributeW(statement.get(), position, SQL_DESC_TYPE_NAME, text.data(), sizeof text, &length, nullptr));
    // SQLColAttributeW gives the length in bytes, two to a character: "bool" arrives as 8 and is
    // halved to 4. The type is replaced here because `shapeOf` switches on it.
    if (textIn(text, length / 2) == u"bool") column.type = SQL_BIT;
    return column;
}

// A size of 0 means that the driver could tell no length, so the text goes to a memo just like one
// that is too wide.
Field textField(FieldType type, SQLULEN bytes) {
    if (bytes == 0 || bytes > widestText) return {.type = FieldType::memo, .width = 4};
    return {.type = type, .width = int(bytes)};
}

// Ten digits give a width of 12, with room for a sign and a point. Nineteen would give 21 and are
// held to 20; `widenFor` may still go beyond that when a value needs it.
Field numberField(SQLULEN digits, int decimals) {
    constexpr int signAndPoint = 2;
    return {.type = FieldType::numeric,
            .width = int(std::min<SQLULEN>(digits + signAndPoint, widestNumber)),
            .decimals = std::clamp(decimals, 0, Decimal::maxDecimals)};
}

Field shapeOf(const Column& column) {
    switch (column.type) {
        case SQL_CHAR: return textField(FieldType::character, column.size);
        case SQL_VARCHAR: return textField(FieldType::varchar, column.size);
        // A wide column counts characters, each of which may take two bytes: 100 characters become
        // a width of 200, while 128 would need 256 and become a memo.
        case SQL_WCHAR: return textField(FieldType::character, column.size * 2);
        case SQL_WVARCHAR: return textField(FieldType::varchar, column.size * 2);
        case SQL_BIT: return {.type = FieldType::logical, .width = 1};
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER: return {.type = FieldType::integer, .width = 4};
        case SQL_BIGINT:
        case SQL_DECIMAL:
        case SQL_NUMERIC: return numberField(column.size, column.decimals);
        case SQL_REAL:
        case SQL_FLOAT:
        // The driver's size is left aside for floating types: every such column starts 20 wide
        // with 6 decimals.
        case SQL_DOUBLE: return numberField(widestNumber, floatingDecimals);
        case SQL_TYPE_DATE: return {.type = FieldType::date, .width = 8};
        case SQL_TYPE_TIMESTAMP: return {.type = FieldType::dateTime, .width = 8};
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY: return {.type = FieldType::general, .width = 4};
        // Long text, times and GUIDs have no case of their own and end here.
        default: return {.type = FieldType::memo, .width = 4};
    }
}

// Row cells go by field name, so names must differ: three columns called "id" become "id", "id1"
// and "id2". Columns without a name become "exp", "exp1" and so on.
QString freeName(const Fields& fields, const QString& columnName) {
    const QString wanted = columnName.isEmpty() || columnName == u"?column?" ? u"exp"_s : columnName;
    QString name = wanted;
    for (int twin = 1; indexOf(fields, name); ++twin) name = wanted + QString::number(twin);
    return name;
}

/// One value of the current row, which the driver may hand over in pieces; nothing for null.
std::optional<QByteArray> fetch(const Handle& statement, SQLUSMALLINT position, SQLSMALLINT bufferType) {
    // Aligned because the driver may write a whole timestamp structure into it.
    alignas(SQL_TIMESTAMP_STRUCT) std::array<char, 4096> piece;
    const SQLLEN room = SQLLEN(piece.size()) - (bufferType == SQL_C_WCHAR ? 2 : 0);  // a text piece ends in a zero
    for (QByteArray bytes;;) {
        SQLLEN left = 0;
        if (statement.check(SQLGetData(statement.get(), position, bufferType, piece.data(), piece.size(), &left)) ==
            SQL_NO_DATA)
            return bytes;
        // Null is told apart from an empty text, which has a length of 0 and returns as an empty
        // array.
        if (left == SQL_NULL_DATA) return std::nullopt;
        // `left` is what remained before this call. A text of 10000 bytes reports 10000, 5906 and
        // 1812, and so comes as pieces of 4094, 4094 and 1812. SQL_NO_TOTAL means that more is
        // coming but not how much.
        const bool isLast = left != SQL_NO_TOTAL && left <= room;
        bytes.append(piece.data(), isLast ? left : room);
        if (isLast) return bytes;
    }
}

// `bytes` must hold a whole structure. The fraction is in nanoseconds and QTime takes
// milliseconds: 123456789 becomes 123.
QDateTime momentIn(const QByteArray& bytes) {
    const auto stamp = qFromUnaligned<SQL_TIMESTAMP_STRUCT>(bytes.constData());
    return {QDate(stamp.year, stamp.month, stamp.day),
            QTime(stamp.hour, stamp.minute, stamp.second, int(stamp.fraction / 1'000'000))};
}

/// Numbers come as their digits, so that nothing is lost on the way; only a floating one may have an exponent.
Decimal numberIn(const QString& digits) {
    const auto exact = Decimal::parse(digits);
    return exact ? *exact : Decimal::fromDouble(digits.toDouble());
}

// Must agree with the cases in `read`, which interpret the bytes by the same value type. Dates are
// fetched as timestamps too, so `momentIn` serves both.
SQLSMALLINT bufferTypeFor(Value::Type type) {
    if (type == Value::Type::date || type == Value::Type::dateTime) return SQL_C_TYPE_TIMESTAMP;
    if (type == Value::Type::logical) return SQL_C_BIT;
    return type == Value::Type::bytes ? SQL_C_BINARY : SQL_C_WCHAR;
}

// Null becomes an empty Value whatever the field's type. Only fixed-length character fields lose
// their trailing blanks; varchar and memo text keeps them.
Value read(const Handle& statement, SQLUSMALLINT position, const Field& field) {
    const Value::Type type = field.valueType();
    const auto bytes = fetch(statement, position, bufferTypeFor(type));
    if (!bytes) return {};
    const auto text = [&] { return QString(reinterpret_cast<const QChar*>(bytes->constData()), bytes->size() / 2); };
    switch (type) {
        case Value::Type::logical: return bytes->front() != 0;
        case Value::Type::number: return numberIn(text());
        case Value::Type::date: return momentIn(*bytes).date();
        case Value::Type::dateTime: return momentIn(*bytes);
        case Value::Type::bytes: return *bytes;
        default: return field.type == FieldType::character ? trimRight(text()) : text();
    }
}

/// A driver only guesses the size of a computed column; a cursor must not cut or round what the server sent.
void widenFor(const Value& value, Field& field) {
    if (value.isText() && field.type != FieldType::memo) field.width = std::max(field.width, big5::width(value.text()));
    if (!value.isNumber() || field.type != FieldType::numeric) return;
    // Width grows along with the decimals, so the places before the point remain: width 6 with 2
    // decimals becomes 8 with 4 for 1.2345.
    for (; value.number().rounded(field.decimals) != value.number(); ++field.decimals) ++field.width;
    field.width = std::max(field.width, int(value.number().toString(field.decimals).size()));
}

}  // namespace

// `answer.fields` must be empty on entry, since the field at index i is taken for the column at
// position i + 1. The fields reach their final widths only after the last row.
void readResultSet(const Handle& statement, ServerAnswer& answer) {
    SQLSMALLINT count = 0;
    statement.check(SQLNumResultCols(statement.get(), &count));
    for (SQLUSMALLINT position = 1; position <= count; ++position) {
        const Column column = describe(statement, position);
        Field field = shapeOf(column);
        field.name = freeName(answer.fields, column.name);
        field.nullable = true;
        answer.fields.push_back(std::move(field));
    }
    while (statement.check(SQLFetch(statement.get())) != SQL_NO_DATA) {
        Row& row = answer.rows.emplace_back();
        // Columns are read from left to right, because many drivers let SQLGetData move only
        // forward within a row.
        for (size_t i = 0; i < answer.fields.size(); ++i) {
            Field& field = answer.fields[i];
            Value value = read(statement, SQLUSMALLINT(i + 1), field);
            widenFor(value, field);
            row.add({field.name, std::move(value)});
        }
    }
}

}  // namespace qm::odbc
