#pragma once

#include "core/context.h"
#include "ordering/order/tables.h"
#include "platform/values/error.h"

namespace qm::ordering {

/// Ends a touch where it stands. Its text is one for `msgbox`, which Host::touch shows.
class TouchEnded : public Error {
public:
    using Error::Error;
};

inline const Text noChannel{u"S 無法建立通道,請重新進入系統"};

/// What to read of a table.
struct Select {
    Row equal;            ///< the values that a row must hold; trailing blanks do not count
    Condition where;      ///< a further test, made here and not on the server; may be empty
    QStringList orderBy;  ///< empty for the table's own order; null comes before every value
    bool descending = false;
    int limit = 0;  ///< 0 for none
};

/// The tables of the ordering side: the local ones, or their twins on the server `_xConnectionid`. Cheap to copy.
///
/// Rows come with all their fields, and no cursor of the host moves. Values reach the server as parameters.
/// What the server refuses throws TouchEnded; a local failure throws what the table throws.
class Source {
public:
    enum class Mode { local, server };

    Source(Context& context, Mode mode) : context_(&context), mode_(mode) {}

    bool onServer() const { return mode_ == Mode::server; }

    /// The local tables, for the reads that stay local in server mode.
    Source local() const { return {*context_, Mode::local}; }

    /// The same source, whose failed reads say `message` in place of `noChannel`.
    Source failingWith(const Text& message) const;

    // ---- Reading

    Rows select(const Table& table, const Select& select) const;
    Rows rows(const Table& table, const Row& equal = {}, const QStringList& orderBy = {}) const;
    std::optional<Row> first(const Table& table, const Row& equal, const Condition& where = {}) const;
    Fields fields(const Table& table) const;

    /// A field of the first row with those key values; null, which reads as any empty value, when there is none.
    /// On the server this is `getsqlname`: it retries by its own rules and never ends the touch.
    Value lookUp(const Table& table, const Row& key, QStringView field) const;

    // ---- Writing. `update` and `remove` work on the rows that hold all of `equal`, and give their number. Both
    // refuse an empty `equal` with an Error naming the table, on the server and locally alike, and change nothing.

    void insert(const Table& table, const Row& values) const;
    int update(const Table& table, const Row& values, const Row& equal) const;
    int remove(const Table& table, const Row& equal) const;

    /// Runs `work` as one transaction, which is undone when it throws. Show no message inside: others are waiting.
    void transact(const std::function<void()>& work) const;

    /// Inside `transact`: rows that no other station can change until the transaction ends.
    Rows lockedRows(const Table& table, const Row& equal) const;

private:
    bool isRemote(const Table& table) const { return onServer() && !table.server.isEmpty(); }

    template <class Work>
    auto withServer(const Text& failure, Work work) const;
    int changeLocalRows(const Table& table, const Row& equal, const std::function<void(Cursor&)>& change) const;

    Context* context_;
    Mode mode_;
    Text readFailure_ = noChannel;
};

/// A field that not every installation's table has; null where it is missing.
Value optionalField(const FieldReader& row, QStringView field);

/// "day3" for ("day", 3).
QString numbered(QStringView name, int number);

}  // namespace qm::ordering
