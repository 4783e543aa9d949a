#pragma once

#include <QObject>

#include <exception>
#include <functional>
#include <memory>

#include "platform/values/field.h"
#include "platform/values/row.h"

namespace qm {

/// Where a change goes.
enum class Buffering {
    none,   ///< straight to the table
    row,    ///< waits until `update`, or until the cursor leaves the row
    table,  ///< waits until `update`
};

/// The rows that `update` and `revert` work on.
enum class Extent { currentRow, allRows };

/// What `update` does about a row that someone else changed since it was read.
enum class OnConflict {
    refuse,
    override,
    /// Overrides outside a transaction. Inside the caller's a change rests on what it read, so it refuses, and has the
    /// transaction run again, which then reads what is there now.
    rereadInTransaction,
};

using Condition = std::function<bool(const FieldReader&)>;

/// A position in a table, a view or a list in memory. Deleted rows are hidden from everything but `recordCount`.
///
/// A cursor stands on a row or at its end (`eof`). At the end every field reads as its empty value and `set` and
/// `remove` do nothing. A character field reads without its trailing blanks, and every value written goes through
/// Field::fit. A cursor over a table reads only the rows it visits. Failures throw Error.
///
/// It is a QObject only so that a QPointer can tell when it has been closed.
class Cursor : public QObject, public FieldReader {
public:
    /// Its name in the workspace, in lower case; empty for a cursor outside one.
    QString alias() const { return objectName(); }
    virtual const Fields& fields() const = 0;
    const Field& field(QStringView name) const;
    bool has(QStringView field) const override;

    // ---- Moving

    /// The controlling tag; empty for the order of the records. Changing it keeps the current row.
    /// A list in memory takes the name of a field as a tag. A view seeks in its own order without one.
    virtual QString order() const = 0;
    virtual void setOrder(const QString& tag) = 0;

    virtual void top() = 0;
    virtual void bottom() = 0;

    /// Past the last row the cursor is at `eof`. Before the first it stays on the first, and `bof` holds.
    virtual void skip(int rows = 1) = 0;
    virtual bool eof() const = 0;
    virtual bool bof() const = 0;

    /// Names the current row for `go`; 0 at the end. A row that is only buffered so far may have a negative one.
    virtual int recno() const = 0;

    /// Goes to that row and reads it anew; to the end when there is no such row or it is deleted.
    virtual void go(int recno) = 0;

    /// Goes to the first row whose whole key in the controlling order equals `key`, else to the end.
    virtual bool seek(const Value& key) = 0;

    /// Goes to the first row whose key is not less than `key`; false at the end.
    virtual bool seekFrom(const Value& key) = 0;

    /// Goes to the first row from the top that fits, else to the end.
    bool locate(const Condition& condition);

    /// The same for the first row that holds all the values of `equal`. Uses a tag where one serves.
    virtual bool locate(const Row& equal) = 0;

    /// Visits every row from the top. Afterwards the cursor is at its end.
    void forEach(const std::function<void()>& visit);

    // ---- Reading; none of these moves the cursor

    Row row() const;
    virtual Rows rows() = 0;
    virtual bool isEmpty() = 0;

    /// The rows that can be seen. For a table this reads them all.
    virtual int count() = 0;

    /// The records stored, deleted ones included. Always quick.
    virtual int recordCount() = 0;

    // ---- Writing

    void set(QStringView field, const Value& value) { set(Row{{field, value}}); }

    /// Stores all of the values or, when one is refused, none.
    virtual void set(const Row& values) = 0;

    /// Adds a row, empty but for `values`, and makes it the current one.
    virtual void append(const Row& values = {}) = 0;

    /// Deletes the current row. The cursor keeps its place, so that `skip` reaches the neighbours.
    virtual void remove() = 0;
    virtual void removeAll() = 0;

    /// Appends every row of `source`, matching the fields by name.
    virtual void appendFrom(Cursor& source) = 0;

    // ---- Buffering

    virtual Buffering buffering() const = 0;
    virtual void setBuffering(Buffering buffering) = 0;
    virtual bool isModified() const = 0;

    /// Writes the waiting changes, all or none. When it throws (ConflictError, DuplicateKeyError, FileError), and
    /// also when the transaction around it is rolled back, the changes are waiting still. The cursor keeps its row.
    virtual void update(Extent extent = Extent::allRows, OnConflict onConflict = OnConflict::refuse) = 0;

    /// Drops the waiting changes. When the current row was only appended, the cursor is then at its end.
    virtual void revert(Extent extent = Extent::allRows) = 0;

    /// Runs a view's query again with its parameter as it is now, drops waiting changes and goes to the top.
    /// Any other cursor only goes to the top.
    virtual void requery() = 0;

    // ---- Locks, which only a table has: any other cursor grants them. They do not wait.

    virtual bool tryLockTable() = 0;
    virtual bool tryLockRecord() = 0;
    virtual void unlock() = 0;

    // ---- Upkeep; a table must be open exclusively

    virtual void pack() = 0;
    virtual void reindex() = 0;
    virtual void zap() = 0;
};

/// Puts a cursor back on its row when the scope ends.
class KeptPosition {
public:
    explicit KeptPosition(Cursor& cursor);

    /// Leaving a changed row under row buffering writes it, which may fail.
    ~KeptPosition() noexcept(false);
    Q_DISABLE_COPY_MOVE(KeptPosition)

private:
    QPointer<Cursor> cursor_;
    int recno_;
    int exceptionsBefore_ = std::uncaught_exceptions();
};

/// A list that only this process sees, at its first row. It takes any Unicode text; otherwise it acts as a table.
std::unique_ptr<Cursor> memoryCursor(Fields fields, const Rows& rows = {});

}  // namespace qm
