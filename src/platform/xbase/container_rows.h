#pragma once

// The rows of a container: one for each table, view, field and index.

#include <QStringList>

#include "platform/values/field.h"

namespace qm::xbase {

class Layout;
class Store;

/// The content of a row's `property` field.
class Properties {
public:
    enum Id : char {
        fileName = 1,
        objectClass = 2,
        isCandidate = 17,
        version = 24,
        batchCount = 28,
        sourceColumn = 35,
        fetchesMemos = 36,
        fetchSize = 37,
        isKeyColumn = 38,
        rowLimit = 39,
        sourceKind = 41,
        select = 42,
        tables = 43,
        sendsUpdates = 44,
        isUpdatable = 45,
        updateMethod = 46,
        memoThreshold = 47,
        conflictTest = 48,
        columnType = 77,
        comparesMemos = 81,
    };

    Properties() = default;
    explicit Properties(QByteArray bytes) : bytes_(std::move(bytes)) {}

    const QByteArray& bytes() const { return bytes_; }

    /// Empty when there is no such property.
    QString text(Id id) const;

    Properties& addText(Id id, const QString& text);
    Properties& addByte(Id id, int byte);
    Properties& addNumber(Id id, qint32 number);

private:
    Properties& add(Id id, const QByteArray& value);

    QByteArray bytes_;
};

/// The names that a container has for the fields of the table; none when it does not list the table. Throws FileError
/// when they cannot be the table's: not names, twice the same, another number, or unlike the table's own names.
QStringList longFieldNames(Store& container, const Layout& table);

}  // namespace qm::xbase
