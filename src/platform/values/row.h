#pragma once

#include <initializer_list>
#include <vector>

#include "platform/values/value.h"

namespace qm {

/// Typed reading of anything that has fields by name: a Row, or a cursor's current record.
/// Null reads as the empty value. A field that does not exist throws Error.
class FieldReader {
public:
    virtual Value get(QStringView field) const = 0;
    virtual bool has(QStringView field) const = 0;

    QString text(QStringView field) const { return get(field).text(); }
    Decimal number(QStringView field) const { return get(field).number(); }
    int integer(QStringView field) const { return get(field).integer(); }
    QDate date(QStringView field) const { return get(field).date(); }
    bool logical(QStringView field) const { return get(field).logical(); }

protected:
    ~FieldReader() = default;
};

/// Values by field name, detached from any table: Row{{u"goodno", code}, {u"listprice", 25}}.
class Row final : public FieldReader {
public:
    struct Cell {
        Cell(QStringView field, Value content) : name(field.toString()), value(std::move(content)) {}
        /// Shares the name's characters instead of copying them.
        Cell(QString field, Value content) : name(std::move(field)), value(std::move(content)) {}
        friend bool operator==(const Cell&, const Cell&) = default;

        QString name;
        Value value;
    };

    Row() = default;
    Row(std::initializer_list<Cell> cells) : cells_(cells) {}

    Value get(QStringView field) const override;
    bool has(QStringView field) const override;

    /// Replaces the field's value, or adds the field at the end.
    void set(QStringView field, Value value);
    void set(QString field, Value value);
    void remove(QStringView field);

    /// Adds a field that the row does not have yet, without looking.
    void add(Cell cell) { cells_.push_back(std::move(cell)); }
    void reserve(size_t fields) { cells_.reserve(fields); }

    bool isEmpty() const { return cells_.empty(); }
    auto begin() const { return cells_.begin(); }
    auto end() const { return cells_.end(); }

    friend bool operator==(const Row& left, const Row& right) { return left.cells_ == right.cells_; }

private:
    std::vector<Cell>::const_iterator find(QStringView field) const;

    std::vector<Cell> cells_;
};

using Rows = std::vector<Row>;

}  // namespace qm
