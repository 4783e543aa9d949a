#pragma once

#include <QHash>
#include <QStringList>

#include "platform/values/code_page.h"
#include "platform/values/field.h"
#include "platform/xbase/file_access.h"

namespace qm::xbase {

// Fields that hold bytes, not text: no code page applies to them. The letters of a memo and of a variable-length
// field are those of the format; a character field keeps its letter on disk, with the mark "binary".
inline constexpr auto binaryMemo = static_cast<FieldType>('W');
inline constexpr auto varbinary = static_cast<FieldType>('Q');
inline constexpr auto binaryCharacter = static_cast<FieldType>('c');

/// Where and how a record holds a field.
struct Column {
    FieldType type;
    int offset = 0;
    int width = 0;
    std::optional<int> shortBit;  ///< of the record; when set, the field's last byte is its length
    std::optional<int> nullBit;

    bool isInMemoFile() const { return type == FieldType::memo || type == FieldType::general || type == binaryMemo; }
};

/// What the header of a table says about its records.
class Layout {
public:
    /// Where the header has the date of the last change and, after it, the number of records.
    static constexpr int stampOffset = 1;
    static constexpr int countOffset = 4;

    static Layout read(const File& table);

    /// The layout of a new table at `path`. Only a table of a container may have names of more than ten letters.
    static Layout define(const QString& path, const Fields& fields, const QString& container);

    /// The bytes at `stampOffset` for a table that has `count` records as of today.
    static QByteArray stamp(int count);

    /// For the errors that a record's content can cause.
    const QString& path() const { return path_; }
    const QByteArray& header() const { return header_; }
    int recordLength() const { return static_cast<int>(blank_.size()); }
    qint64 offsetOf(int recno) const { return header_.size() + qint64{recno - 1} * recordLength(); }
    const QByteArray& blankRecord() const { return blank_; }

    const Fields& fields() const { return fields_; }
    const std::vector<Column>& columns() const { return columns_; }
    std::optional<int> find(QStringView name) const;

    /// What the header names. 0, "not stated", is Big5 like our own tables.
    const CodePage& codePage() const { return *codePage_; }

    /// Takes one name for each field.
    void rename(const QStringList& names);

    bool hasMemoFile() const;
    bool hasIndex() const;
    void setHasIndex();

    /// The path of the container, from the table's folder; empty for a free table.
    const QString& container() const { return container_; }

private:
    Layout(QString path, QByteArray header);

    void addColumn(QByteArrayView descriptor, int offset);
    void placeFlags(int offset, int width);
    void fillBlankRecord();

    QString path_;
    QByteArray header_;
    const CodePage* codePage_ = &CodePage::big5();
    QByteArray blank_;
    Fields fields_;
    std::vector<Column> columns_;
    QHash<QString, int> positions_;
    QString container_;
};

inline bool bitOf(QByteArrayView record, std::optional<int> bit) {
    return bit && (record[*bit / 8] >> (*bit % 8) & 1) != 0;
}

inline void setBit(char* record, std::optional<int> bit, bool on) {
    if (!bit) return;
    const int mask = 1 << (*bit % 8);
    record[*bit / 8] = static_cast<char>(on ? record[*bit / 8] | mask : record[*bit / 8] & ~mask);
}

}  // namespace qm::xbase
