#pragma once

#include "ordering/order/order.h"
#include "ordering/order/second_screen.h"

namespace qm::ordering {

/// The settings of a control's pole display. At `type`, '0' is the item text and '1' the price and total.
struct PoleProfile {
    Switch on;
    Mark type;
    PoleType atTwo = PoleType::escape;
    PoleType otherwise = PoleType::none;

    /// Without these, the item text is full-width in 30 bytes, and the price and total single-byte in 20.
    std::optional<Mark> mode;
    std::optional<Mark> width;

    std::optional<Mark> escapeShows;  ///< '0': the line's figure, else the total; without it the common setting
    EscapeFigure lineFigure = EscapeFigure::price;
    /// Nothing is sent unless `qmmscom` can be opened and closed first; the restaurant's button asks this also of the
    /// escape-sequence display that a type other than '0', '1' and '2' chooses.
    Switch testsPort;
};

/// The settings of a control's second screen.
struct ScreenProfile {
    Switch on;
    QStringView itemCount = members::quantity;  ///< the box that holds it

    // The rows are kept line by line as the control asks, or for the whole order whenever the record is written.
    Switch rowsByLine;
    bool rowsOfWholeOrder = false;
    QStringList rowFields;  ///< beside `pkno`
};

/// What a control shows the customer. A tile names a line by its goods; a button by its `goodname2`, followed on the
/// second screen's record by its `rem`.
struct OutputProfile {
    PoleLayout layout = PoleLayout::tile;
    PoleProfile pole;
    ScreenProfile screen;
};

/// The profiles, by control.
namespace outputs {
const OutputProfile& thobj();
const OutputProfile& thobjs();
const OutputProfile& thobjpr();
const OutputProfile& thobjr();
const OutputProfile& thobjtax();
const OutputProfile& thobjp();  ///< also `thobjps` and `thobjpst`
const OutputProfile& thobjmp();
const OutputProfile& thobjmt();
const OutputProfile& gmenubtn();
const OutputProfile& tgmenubtn();
const OutputProfile& tamenubtn();
}  // namespace outputs

/// Echoes an order to the customer as one control's settings ask. What is off, or cannot be reached, is skipped.
/// The order's current line stays. Lives for one touch.
class CustomerOutput {
public:
    CustomerOutput(const Order& order, const Source& source, const OutputProfile& profile)
        : order_(order), source_(source), profile_(profile), screen_(order.host().context()) {}

    /// Shows the current line and `total`. `more` holds further fields of the second screen's record.
    void show(Decimal total, const Row& more = {}) const;

    // ---- The second screen's rows, for the controls that keep them line by line

    /// For the current line, with `instead` in place of its own values.
    void appendRow(const Row& instead = {}) const;
    void rewriteRow() const;
    void rewriteAllRows() const;

    /// Takes the rows of the lines with those keys off the customer's screen: a refused item was never sold.
    void dropRows(const std::set<int>& keys) const;

private:
    QString nameOf(const FieldReader& line) const;
    Row rowOf(const FieldReader& line) const;
    Rows allRows() const;
    Echo echoOf(Decimal total) const;
    bool keepsRows() const { return order_.host().has(profile_.screen.rowsByLine); }

    const Order& order_;
    Source source_;
    const OutputProfile& profile_;
    SecondScreen screen_;
};

}  // namespace qm::ordering
