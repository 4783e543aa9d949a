/*
 * Builds an order screen over local or remote views, and a fixture that fills the tables below it
 * and reads them from outside. The constructor of OrderScreen opens outp_v and then opitem_v,
 * whose rows depend on the order current in outp_v, and afterwards ties fields, grid and bars to
 * them. OrderDesk::open makes the tables and their rows before the screen, because the screen
 * opens its views at once. Whether server holds a value decides if the helpers work on the server
 * or on the colleague's workspace.
 */
#pragma once

// A master/detail screen of orders with their lines, in any of the toolbar's data modes.

#include "core/globals.h"
#include "core/marks.h"
#include "framework/code_fields.h"
#include "framework/command_toolbar.h"
#include "framework/detail_grid.h"
#include "framework/panels.h"
#include "framework/record_navigator.h"
#include "grid_driver.h"
#include "platform/server/connections.h"
#include "platform/server/remote_view.h"
#include "support/screen_driver.h"
#include "support/test_server.h"
#include "support/workstation.h"

namespace qm {

// cursor and localKey both work on local tables. localKey limits outp_v to the order named in
// pdispkey, while cursor opens it with all orders.
enum class DataMode { cursor, localKey, remoteView };

class OrderScreen : public stdforms {
public:
    OrderScreen(Context& context, DataMode mode) : stdforms(context, u"orders", {u"訂單管理", u"Orders"}) {
        // Both settings must stand before the views are opened: openLocalViews asks pcsview, and
        // the views take the order's number from pdispkey.
        pdispkey = u"A2";
        pcsview = mode == DataMode::localKey;
        mode == DataMode::remoteView ? openRemoteViews() : openLocalViews();
        Cursor& orders = workspace()[u"outp_v"];
        // Table buffering lets changes to several lines wait together; the order itself is one
        // row.
        workspace()[u"opitem_v"].setBuffering(Buffering::table);
        orders.setBuffering(Buffering::row);

        for (RecordBar* bar : std::initializer_list<RecordBar*>{navigator, toolbar}) {
            bar->potom = bar->pviewdbf = true;
            bar->psqlview = mode == DataMode::remoteView;
            buttonRow().addWidget(bar);
        }
        navigator->pmainkey = u"tradeno"_s;
        toolbar->beforeWrite = [this] { return giveLinesTheirKeys(); };

        number->lookUpIn(u"outp", u"outpn", u"tradeno", u"none");
        number->pmainkey = true;
        // Copied from the toolbar, so this has to follow the loop that sets it there.
        number->psqlview = toolbar->psqlview;
        number->bind(orders, u"tradeno");
        note->bind(orders, u"note");
        auto* fields = new FieldGrid(body(), 2);
        fields->add(number);
        fields->add(note);
        lines->pbrowmark = u"110"_s;
        lines->setSource(workspace()[u"opitem_v"],
                         {{u"goodname"_s, u"品名"}, {u"qty"_s, u"數量", 8, u"999.9"_s}, {u"line_no"_s, u"序", 4}});
        body().addWidget(lines, 1);
        setScreenSize(ScreenSize::large);
    }

    // These initializers run before the constructor's body, so the controls exist when it sets
    // them up.
    fgetkey* const number = new fgetkey(*this, u"fgetkey1", u"單號");
    getkey* const note = new getkey(*this, u"getkey1", u"備註");
    xbrowse* const lines = new xbrowse(*this);
    fpointer* const navigator = new fpointer(*this);
    cmdmenu* const toolbar = new cmdmenu(*this);

private:
    void openLocalViews() {
        View orders{.name = u"outp_v"_s, .table = u"outp"_s, .orderBy = u"tradeno"_s, .key = {u"tradeno"_s}};
        // Without this parameter the view holds every order, and the screen can move among them
        // locally.
        if (pcsview) orders.parameter = {.field = u"tradeno"_s, .expression = u"pdispkey"_s};
        context().environment().views = {orders,
                                         {.name = u"opitem_v"_s,
                                          .table = u"opitem"_s,
                                          .parameter = {{.field = u"tradeno"_s, .expression = u"outp_v.tradeno"_s}},
                                          .orderBy = u"line_no"_s,
                                          .key = {u"tradeno"_s, u"line_no"_s}}};
        // The orders are sorted by number, so the bottom is A2. It has to be current before
        // opitem_v is opened, whose parameter is the number in outp_v.
        workspace().open(u"outp_v"_s).bottom();
        workspace().open(u"opitem_v"_s);
    }

    void openRemoteViews() {
        const auto open = [this](const QString& alias, RemoteView view) {
            workspace().adopt(alias, openRemoteView(context().connections(), context().get(_xConnectionid), view));
        };
        // The parameters are functions and not values, so a later query can take the number that
        // pdispkey holds by then.
        open(u"outp_v"_s, {.select = u"select * from outp where tradeno = ?"_s,
                           .parameters = [this] { return Values{pdispkey}; },
                           .table = u"outp"_s,
                           .key = {u"tradeno"_s}});
        // Reads the number from outp_v, which must be in the workspace first. The rows are ordered
        // by the server.
        open(u"opitem_v"_s, {.select = u"select * from opitem where tradeno = ? order by line_no"_s,
                             .parameters = [this] { return Values{workspace()[u"outp_v"].text(u"tradeno")}; },
                             .table = u"opitem"_s,
                             .key = {u"tradeno"_s, u"line_no"_s}});
    }

    // Set as the toolbar's beforeWrite. It returns a text if the order has no number, before any
    // line is touched, and nothing once the lines are ready.
    std::optional<Text> giveLinesTheirKeys() {
        if (number->value().isEmpty()) return Text(u"沒有單號");
        Cursor& items = workspace()[u"opitem_v"];
        const KeptPosition kept(items);
        int line = 0;
        // A line without a name is removed and does not count: of rice 1, blank 2 and soup 3, soup
        // becomes 2. The counter goes up for each line kept, but the number is set only where it
        // differs.
        items.forEach([&] {
            if (items.get(u"goodname").isEmpty()) return items.remove();
            items.set(u"tradeno", number->value());
            if (items.integer(u"line_no") != ++line) items.set(u"line_no", line);
        });
        return std::nullopt;
    }
};

/// The orders A1 (tea) and A2 (rice, soup), the screen on A2, and a colleague at another workstation.
class OrderDesk : public WorkstationTest {
protected:
    void open(DataMode mode) {
        context.setMark(marks::skipContinueQuestion, u"1"_s);
        mode == DataMode::remoteView ? makeServerTables() : makeLocalTables();
        colleagueAdds(u"outp"_s, {{u"tradeno", u"A1"}, {u"note", u"first"}});
        colleagueAdds(u"outp"_s, {{u"tradeno", u"A2"}, {u"note", u"second"}});
        for (const auto& [order, line, name] : {std::tuple{u"A1", 1, u"tea"}, {u"A2", 1, u"rice"}, {u"A2", 2, u"soup"}})
            colleagueAdds(u"opitem"_s, {{u"tradeno", order}, {u"line_no", line}, {u"goodname", name}, {u"qty", 1}});
        // The tables, the rows and, for the server, the connection must be there by now, since the
        // constructor opens the views.
        screen.emplace(context, mode);
        openScreen(*screen);
    }

    // Writes past the screen's own workspace, as another user would.
    void colleagueAdds(const QString& table, const Row& row) {
        server ? server->connection().insert(table, row) : colleague.use(table).append(row);
    }

    void colleagueChanges(const QString& order, const Row& values) {
        const Row key{{u"tradeno", order}};
        // The cast drops the result of update, as this function returns nothing. ASSERT_TRUE below
        // needs that too, and on failure it leaves only this function, not the test.
        if (server) return void(server->connection().update(u"outp"_s, values, key));
        ASSERT_TRUE(colleague.use(u"outp"_s).locate(key));
        colleague[u"outp"].set(values);
    }

    /// All that is stored, as the colleague sees it: "A1 first: tea".
    QStringList stored() {
        const auto rowsOf = [this](const QString& table, const QStringList& order) {
            return server ? server->rows(u"select * from %1 order by %2"_s.arg(table, order.join(u',')))
                          : colleague.rows({.from = table, .orderBy = order});
        };
        // The map sorts by order number, so A1 comes before A2 in the result. The orders are read
        // first to begin each text, such as "A2 second:", and the lines then add " rice" and "
        // soup".
        QMap<QString, QString> orders;
        for (const Row& row : rowsOf(u"outp"_s, {u"tradeno"_s}))
            orders[row.text(u"tradeno")] = row.text(u"tradeno") + u' ' + row.text(u"note") + u':';
        for (const Row& row : rowsOf(u"opitem"_s, {u"tradeno"_s, u"line_no"_s}))
            orders[row.text(u"tradeno")] += u' ' + row.text(u"goodname");
        return orders.values();
    }

    /// The names of the buttons of a bar that are on, without their "btn".
    static QString buttonsOn(const QWidget& bar) {
        QStringList names;
        // Asks whether a button is enabled and not whether it is visible, so a hidden button can
        // be listed too.
        for (const auto* button : bar.findChildren<QAbstractButton*>())
            if (button->isEnabled()) names << button->objectName().chopped(3);
        return names.join(u' ');
    }

    QString shownOrder() const { return screen->number->value().text(); }
    QStringList shownLines() const { return linesOf(*screen->lines->grid1); }
    EditState state() const { return screen->pcondflag; }

    Workspace colleague{context.environment()};
    std::optional<TestServer> server;
    // Declared last and so destroyed first, while the server and the colleague are still there.
    std::optional<OrderScreen> screen;

private:
    void makeLocalTables() {
        // The filter keeps deleted orders out of the index, so the number of one can be given
        // again without breaking the candidate key.
        colleague.create(u"outp"_s, parseFields(u"tradeno C(10), note C(10), dtgno C(4)"),
                         {{.name = u"outpn"_s, .key = u"tradeno"_s, .filter = u".NOT.DELETED()"_s, .candidate = true}});
        colleague.create(u"opitem"_s, parseFields(u"tradeno C(10), line_no N(3,0), goodname C(10), qty N(5,1)"));
        // The tables are closed once made; colleagueAdds opens them again through use.
        colleague.closeAll();
    }

    void makeServerTables() {
        server.emplace();
        // The check gives the server something to refuse: 950 fits both numeric(4,1) and the
        // grid's format 999.9, but not the limit of 900.
        server->run(
            u"create table outp (tradeno varchar(10) primary key, note varchar(10), delmark numeric(1), deldate date,"
            u" titleno varchar(10));"
            u"create table opitem (tradeno varchar(10), line_no numeric(3), goodname varchar(10),"
            u" qty numeric(4,1) check (qty < 900), primary key (tradeno, line_no))"_s);
        // openRemoteViews reads this connection from the context, so it is set before the screen
        // is made.
        context.set(_xConnectionid, context.connections().open(server->connectionText()));
    }
};

}  // namespace qm
