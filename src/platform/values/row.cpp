#include "platform/values/row.h"

#include <algorithm>

#include "platform/values/error.h"

namespace qm {

std::vector<Row::Cell>::const_iterator Row::find(QStringView field) const {
    return std::ranges::find_if(cells_, [&](const Cell& cell) { return sameName(cell.name, field); });
}

Value Row::get(QStringView field) const {
    const auto cell = find(field);
    if (cell == end()) throw Error(Text(u"找不到欄位 %1", u"There is no field %1").arg(field));
    return cell->value;
}

bool Row::has(QStringView field) const {
    return find(field) != end();
}

void Row::set(QStringView field, Value value) {
    if (const auto cell = find(field); cell != end())
        cells_[cell - begin()].value = std::move(value);
    else
        add({field, std::move(value)});
}

void Row::set(QString field, Value value) {
    if (const auto cell = find(field); cell != end())
        cells_[cell - begin()].value = std::move(value);
    else
        add({std::move(field), std::move(value)});
}

void Row::remove(QStringView field) {
    if (const auto cell = find(field); cell != end()) cells_.erase(cell);
}

}  // namespace qm
