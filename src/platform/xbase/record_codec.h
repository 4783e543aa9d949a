#pragma once

#include "platform/xbase/layout.h"
#include "platform/xbase/memo_file.h"

namespace qm::xbase {

/// Turns the fields of a table's records into values and back. A field of a type that Value lacks is its bytes.
class RecordCodec {
public:
    /// `memos` is null for a table without memo fields.
    RecordCodec(const Layout& layout, MemoFile* memos) : layout_(layout), memos_(memos) {}

    const Layout& layout() const { return layout_; }

    Value get(QByteArrayView record, int field) const;

    /// Throws ValueError as Field::fit does.
    void set(QByteArray& record, int field, const Value& value) const;

    /// Takes a field of another table's record; text goes over as its bytes, since some do not survive decoding.
    void copy(QByteArray& record, int field, const RecordCodec& from, QByteArrayView source, int sourceField) const;

    /// Replaces the bytes of a text field by what `recoding` makes of them. Throws ValueError when those do not fit.
    void recode(QByteArray& record, int field, const std::function<QByteArray(const QByteArray&)>& recoding) const;

    /// Copies the memos of `record` into another file, and makes the record refer to those.
    void moveMemos(std::span<char> record, MemoFile& target) const;

    /// The bytes that a field holds, be they in the record or in the memo file.
    QByteArray content(QByteArrayView record, const Column& column) const;

private:
    QByteArrayView inRecord(QByteArrayView record, const Column& column) const;
    void store(QByteArray& record, const Column& column, QByteArrayView content) const;

    const Layout& layout_;
    MemoFile* memos_;
};

/// `bytes` without the run of `fill` at its end.
QByteArrayView withoutTrailing(QByteArrayView bytes, char fill);

}  // namespace qm::xbase
