#pragma once

#include "framework/screen_base.h"
#include "ordering/order/order.h"
#include "support/pseudo_terminal.h"
#include "support/test_server.h"
#include "support/workstation.h"

class QGridLayout;

namespace qm::ordering {

/// An ordering screen with the members that the controls share: the boxes, the line grid when there is an order, the
/// three serial ports, the shapes that are clicked, and `timer1`. A test makes a second one for a host's dialog.
class OrderingScreen : public stdforms {
public:
    explicit OrderingScreen(Context& context, QStringView name = u"ordering");

    /// Makes a control and puts it into the next cell of `container`, a member that is made at its first use.
    template <class Widget>
    Widget& place(QStringView name, QStringView container = u"goodctn") {
        auto* widget = new Widget(*this, name);
        place(*widget, container);
        return *widget;
    }
    void place(QWidget& widget, QStringView container);

    QStringList clicks;                                   ///< the names of the shapes that were clicked
    std::function<void(const QString& shape)> onClick{};  ///< what the host does then

protected:
    void init(const Values&) override {}

private:
    void addBoxes(QVBoxLayout& panel);
    void addHiddenMembers();

    QVBoxLayout* containers_;
};

/// A workstation with an ordering screen on show, an empty order and empty tables of goods and customers, locally or on
/// a PostgreSQL database of its own. Quantities, prices and amounts have two decimals; the order's tax rate is 5.
///
///     table(tables::stoppedGoods, u"goodno C(20), gmark I, besdate D, eesdate D");
///     add(tables::goods, {{u"goodno", u"A"}, {u"listprice", 100}});
///     touch(screen.place<thobj>(u"thobj1"));
///     EXPECT_THAT(lines(u"goodno tradeqty saleprice"), ElementsAre(u"A|1|100"));
class OrderingHost : public Workstation {
public:
    explicit OrderingHost(Source::Mode mode = Source::Mode::local);

    bool onServer() const { return server != nullptr; }

    // ---- Tables. In server mode only the server has a table, unless it is one that stays local.

    /// Makes it, in place of any of that name.
    void table(const Table& table, QStringView fields, const Rows& rows = {});
    void add(const Table& table, const Row& row) { host.source().insert(table, row); }

    /// The named fields of each row, joined by '|' and sorted on the server by the first of them.
    QStringList stored(const Table& table, QStringView fields);

    /// Only the local twin of a table: table(locally(tables::customers), ...).
    static Table locally(const Table& table) { return {table.local}; }

    // ---- The order

    Cursor& header() { return context.workspace()[u"outp_v"]; }
    Cursor& lineCursor() { return context.workspace()[u"opitem_v"]; }

    /// Appends a line as the host would, under the next key and line number.
    void enter(Row line);

    /// The named fields of each line, joined by '|'.
    QStringList lines(QStringView fields);

    // ---- The screen

    void set(Mark mark, QStringView flag = u"1") { context.setMark(mark, flag.toString()); }
    void setDecimals(int quantity, int price, int amount);

    /// Presses and releases the mouse in the middle of the control.
    void touch(QWidget& control);

    /// What the boxes at those paths hold, joined by '|'.
    QString boxes(QStringView paths);

    /// Has `answer` stand in for a host's dialog. It finds the shared variables with `variable`, and sets them.
    void dialog(QStringView name, const std::function<void(const Values& arguments)>& answer);
    Value variable(QStringView name) { return context.variables().get(name); }
    void setVariable(QStringView name, const Value& value) { context.variables().set(name, value); }

    // ---- The customer

    /// Makes `Scr2_data`, with `more` fields beside its usual ones, and `scr2_datai`.
    void makeSecondScreenFiles(QStringView more = {});

    /// The named fields of each record of such a file, joined by '|', as another program reads them.
    QStringList secondScreen(QStringView file, QStringView fields);

    std::unique_ptr<TestServer> server;  ///< null on local tables
    std::deque<Value> scaleReadings;     ///< what `readweight` answers; reading past them fails the test
    PseudoTerminal pole;                 ///< on `pdispport`
    PseudoTerminal escapePole;           ///< on `qmmscom2`, which is open
    OrderingScreen screen;
    Host host{screen};

private:
    Context& withOrder();
};

/// The named fields of `row`, which are separated by blanks, joined by '|': numbers in their shortest form.
QString fieldsOf(const FieldReader& row, QStringView fields);

class OnLocalTables : public testing::Test, public OrderingHost {};

class OnTheServer : public testing::Test, public OrderingHost {
protected:
    OnTheServer() : OrderingHost(Source::Mode::server) {}
};

/// For TEST_P: derive a suite from it, and name that suite in IN_BOTH_MODES.
class InBothModes : public testing::TestWithParam<Source::Mode>, public OrderingHost {
protected:
    InBothModes() : OrderingHost(GetParam()) {}
};

#define IN_BOTH_MODES(suite)                                                                      \
    INSTANTIATE_TEST_SUITE_P(, suite, testing::Values(Source::Mode::local, Source::Mode::server), \
                             [](const auto& mode) { return mode.param == Source::Mode::local ? "local" : "server"; })

}  // namespace qm::ordering
