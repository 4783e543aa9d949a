// A touch on a sales tile must not slow down as the goods table grows.

#include <QTemporaryDir>

#include "bench.h"
#include "core/init.h"
#include "core/mark_store.h"
#include "framework/detail_grid.h"
#include "framework/screen_base.h"
#include "framework/text_fields.h"
#include "framework/window_messages.h"
#include "ordering/tiles/marks.h"
#include "ordering/tiles/sale.h"

namespace qm::bench {
namespace {

using namespace ordering;

constexpr int orderLines = 50;
constexpr int fewGoods = 100;
// An odd number, so the median is one measured touch, the 101st in order of time.
constexpr int touches = 201;

// Fills the goods in one transaction, then closes all tables and opens them again, so `goods` must
// not be used after that point. The two cursors in memory are adopted last.
void makeTables(Workspace& workspace, int goodsCount) {
    Cursor& goods = workspace.create(
        u"goods"_s,
        parseFields(u"goodno C(20), goodname C(60), gbarcode C(25), listprice N(14,4), cost N(14,4), stax N(14,4), "
                    u"notaxmk I, staxmk I, shmark I, zmark I, cobmk I, pgmark I"),
        {{u"goodn"_s, u"goodno"_s}, {u"goodbc"_s, u"gbarcode"_s}});
    Transaction transaction(workspace);
    for (int i = 0; i < goodsCount; ++i)
        goods.append({{u"goodno", numbered(u"G", i)},
                      {u"goodname", numbered(u"商品", i)},
                      {u"gbarcode", numbered(u"471", i)},
                      {u"listprice", 10 + i % 90}});
    transaction.commit();
    workspace.create(u"ctm"_s, parseFields(u"ctmno C(10), outside I, discrate N(6,2)"));
    workspace.create(u"endsales"_s, parseFields(u"goodno C(20), gmark I, besdate D, eesdate D"));

    // Shared, as in a shop.
    workspace.closeAll();
    for (const QString& table : {u"goods"_s, u"ctm"_s, u"endsales"_s}) workspace.open(table);

    // The single empty Row gives outp_v one blank record, while opitem_v starts with none.
    workspace.adopt(u"outp_v"_s,
                    memoryCursor(parseFields(u"imaxno I, taxrate I, taxamount N(14,4), taxamount0 N(14,4)"), {Row()}));
    workspace.adopt(u"opitem_v"_s,
                    memoryCursor(parseFields(
                        u"pkno I, line_no I, goodno C(20), okind C(4), tradeqty N(14,4), saleprice N(14,4), "
                        u"saleprice2 N(14,4), cost N(14,4), stax N(14,4), rem C(40), prodno C(20), gnote15 C(20)")));
}

void addMembers(stdforms& screen) {
    for (const int number : {1, 2, 3, 8, 9, 10})
        screen.body().addWidget(new stextbox(screen, numbered(u"stextbox", number)));
    for (const QString& name : {u"fgetkey2"_s, u"getkey6"_s, u"getkey7"_s, u"getkey11"_s})
        screen.body().addWidget(new getkey(screen, name));
    auto* browser = new xbrowse(screen);
    // The cursor is looked up by name, so `makeTables` must have adopted opitem_v before this
    // runs.
    browser->setSource(screen.workspace()[u"opitem_v"], {{u"goodno"_s}, {u"tradeqty"_s}, {u"saleprice"_s}});
    screen.body().addWidget(browser);
}

/// The goods is found by its bar code, and the tax looks up the goods of every line.
double touchMilliseconds(int goodsCount) {
    // Declared before the context and the screen, the folder outlives both.
    const QTemporaryDir folder;
    WindowMessages messages;
    Context context(folder.path(), messages);
    normaliseMarks(context);
    applyDecimals(context);
    context.setMark(ordering::marks::salesAccumulation, u"1"_s);
    context.setMark(ordering::marks::salesTaxByGoods, u"!"_s);
    makeTables(context.workspace(), goodsCount);

    stdforms screen(context, u"sales");
    addMembers(screen);
    screen.start();
    const Host host(screen);
    int next = 0;
    const auto touch = [&] {
        // Spreads fifty goods evenly over the table, then starts again. With 100,000 goods the
        // step is 2,000, giving numbers 0, 2,000 up to 98,000; with 100 it is 2, up to 98.
        // `goodsCount` must be at least `orderLines`, or the step is 0.
        sell(host, localSale(), numbered(u"471", next++ % orderLines * (goodsCount / orderLines)));
    };
    while (next < orderLines) touch();
    // The first fifty touches were not timed; these sell the same fifty goods again.
    return medianMilliseconds(touches, touch);
}

}  // namespace

void orderingJobs(int rows) {
    // The reference is the same touch with 100 goods, so a ratio near 1 means that table size does
    // not matter. Each call builds its own folder, tables and screen, so it makes no difference
    // which is evaluated first.
    report("touch", touchMilliseconds(rows), touchMilliseconds(fewGoods));
}

}  // namespace qm::bench
