/*
 * Inserts and deletes detail lines by taking all rows out, editing that list and writing it back,
 * and copies a line by appending it and renumbering. Places count from 0 in the order of the
 * cursor. Numbering is skipped where the field is absent or not numeric.
 */
#include "framework/detail_lines.h"

namespace qm {
namespace {

bool hasNumber(const Cursor& lines, QStringView field) {
    return lines.has(field) && lines.field(field).valueType() == Value::Type::number;
}

QStringView numberField(const Cursor& lines) {
    return hasNumber(lines, u"line_no") ? QStringView(u"line_no") : QStringView(u"no");
}

std::vector<int> recordNumbers(Cursor& lines) {
    const KeptPosition kept(lines);
    std::vector<int> numbers;
    lines.forEach([&] { numbers.push_back(lines.recno()); });
    return numbers;
}

/// Of the current line, counted from 0; the number of lines when there is none.
int placeOf(Cursor& lines) {
    // recordNumbers has to leave the cursor on its line, since the recno sought next is that of
    // the current line.
    const std::vector<int> numbers = recordNumbers(lines);
    return int(std::ranges::find(numbers, lines.recno()) - numbers.begin());
}

void rewrite(Cursor& lines, Rows rows, bool renumber, int current) {
    const QStringView field = numberField(lines);
    renumber = renumber && hasNumber(lines, field);
    lines.removeAll();
    int number = 0;
    for (Row& row : rows) {
        if (renumber) row.set(field, ++number);
        lines.append(row);
    }
    lines.top();
    lines.skip(current);
}

}  // namespace

void insertLine(Cursor& lines) {
    if (lines.eof()) return;
    const int place = placeOf(lines) + 1;
    Rows rows = lines.rows();
    // With three lines and the second current, place is 2: the blank row becomes the third and the
    // old third gets number 4.
    rows.emplace(rows.begin() + place);
    rewrite(lines, std::move(rows), true, place);
}

void deleteLine(Cursor& lines, bool renumber) {
    const int place = placeOf(lines);
    Rows rows = lines.rows();
    // Past the end, placeOf gives the number of lines, so nothing is erased and the last line
    // becomes current.
    if (place < std::ssize(rows)) rows.erase(rows.begin() + place);
    rewrite(lines, std::move(rows), renumber, std::max(place - 1, 0));
}

void copyLine(Cursor& lines) {
    Row copy = lines.row();
    for (const Field& field : lines.fields())
        if (field.type == FieldType::memo) copy.remove(field.name);
    lines.append(copy);
    numberLines(lines, numberField(lines));
}

void numberLines(Cursor& lines, QStringView field) {
    if (!hasNumber(lines, field)) return;
    const KeptPosition kept(lines);
    int number = 0;
    for (const int recno : recordNumbers(lines)) {
        lines.go(recno);
        if (lines.number(field) != ++number) lines.set(field, number);
    }
}

}  // namespace qm
