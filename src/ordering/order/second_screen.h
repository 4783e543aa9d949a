#pragma once

#include <set>

#include "ordering/order/pole_display.h"

namespace qm::ordering {

/// The two tables in the program folder that the outside second-screen program reads: `Scr2_data`, with one record,
/// and `scr2_datai`, with a row for each line. Each write opens its table shared and closes it again, and is skipped
/// when the table is missing or cannot be opened: no sale should stop for the customer's screen.
class SecondScreen {
public:
    explicit SecondScreen(Context& context) : context_(context) {}

    /// `more` holds the further fields that some hosts' records have. A count with a fraction, as a total weight has,
    /// is stored as the table stores any number in a whole-number field: rounded half away from zero.
    void show(const Echo& echo, Decimal itemCount, const Row& more = {}) const;

    // Each of `rows` holds its line's `pkno`.
    void append(const Rows& rows) const;

    /// A line that has no row gets none.
    void rewrite(const Rows& rows) const;

    /// Sets `delmark` in the rows of the lines with those keys: lines that a refused touch took back.
    void drop(const std::set<int>& keys) const;

    /// Rewrites or appends the rows of a whole order, and sets `delmark` in those of the lines that have left it.
    void mirror(const Rows& rows) const;

    /// Makes the record's table when it is missing. When the record says that the program is not running, resets it and
    /// gives true: the caller is to start the program. Unlike the writes above it throws when it fails.
    bool claimStart() const;

private:
    void write(const QString& table, const std::function<void(Cursor&)>& change) const;

    Context& context_;
};

}  // namespace qm::ordering
