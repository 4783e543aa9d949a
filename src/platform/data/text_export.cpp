/*
 * Turns the rows of a cursor into Big5 lines, comma-separated or in fixed columns. Both exports
 * share one loop that formats each field with a function given to it, joins the values and encodes
 * the line. The whole text is built in memory before the file is replaced, so an error while
 * reading rows leaves the old file alone.
 */
#include "platform/data/text_export.h"

#include "platform/values/big5.h"
#include "platform/values/files.h"
#include "platform/values/picture.h"

namespace qm {
namespace {

using Format = QString (*)(const Field&, const Value&);

constexpr int integerWidth = 11;

// The title line and the data lines both take their fields from here, which keeps their columns in
// step.
Fields exportedFields(const Cursor& cursor) {
    Fields fields = cursor.fields();
    std::erase_if(fields, [](const Field& field) {
        return field.type == FieldType::memo || field.valueType() == Value::Type::bytes;
    });
    return fields;
}

QString csvValue(const Field& field, const Value& value) {
    // A quote within the text is doubled, so a"b is written as "a""b".
    if (value.isText()) return u'"' + value.text().replace(u'"', u"\"\""_s) + u'"';
    return value.isNumber() ? value.number().toString(field.decimals) : value.toString();
}

QString fixedWidthValue(const Field& field, const Value& value) {
    switch (field.type) {
        case FieldType::numeric: return formatNumber(value.number(), field.width, field.decimals);
        case FieldType::integer: return formatNumber(value.number(), integerWidth, 0);
        case FieldType::date: return compactDate(value.date());
        case FieldType::dateTime:
            // Without a valid time the text is empty, and the padding still fills the six places.
            return compactDate(value.date()) + big5::padRight(value.dateTime().toString(u"HHmmss"), 6);
        // A line break within a text would split the row in two, so it becomes a blank.
        default: return big5::padRight(value.toString().replace(u'\r', u' ').replace(u'\n', u' '), field.width);
    }
}

/// A stored byte that is no character must not keep the other rows from being written.
QByteArray encodedLine(QString line) {
    return big5::encode(line.replace(QChar::ReplacementCharacter, u'?')) + "\r\n";
}

QByteArray linesOf(Cursor& cursor, Format format, const QString& separator) {
    const Fields fields = exportedFields(cursor);
    // The loop moves the cursor; this puts it back when the function ends, also by an exception.
    const KeptPosition kept(cursor);
    QByteArray lines;
    cursor.forEach([&] {
        QStringList values;
        for (const Field& field : fields) values << format(field, cursor.get(field.name));
        lines += encodedLine(values.join(separator));
    });
    return lines;
}

}  // namespace

void exportCsv(Cursor& cursor, const QString& path) {
    QStringList names;
    for (const Field& field : exportedFields(cursor)) names << field.name;
    replaceFile(path, encodedLine(names.join(u',')) + linesOf(cursor, csvValue, u","_s));
}

void exportFixedWidth(Cursor& cursor, const QString& path) {
    replaceFile(path, linesOf(cursor, fixedWidthValue, {}));
}

}  // namespace qm
