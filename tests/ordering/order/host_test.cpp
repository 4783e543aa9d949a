/*
 * Checks the host that ordering code works through: how it reports a missing member, how it shares
 * variables with a dialog, and how it moves the grid's focus.
 */
#include <QApplication>

#include "framework/detail_grid.h"
#include "ordering/order/promotions.h"
#include "support/ordering_host.h"

namespace qm::ordering {
namespace {

using testing::ElementsAre;
using Hosts = OnLocalTables;

TEST_F(Hosts, AMissingMemberEndsTheTouchByName) {
    EXPECT_FALSE(host.touch([&] { host.setBox(u"getkey99.text1", 1); }));
    EXPECT_THAT(messages.take(), ElementsAre(Mentions(u"getkey99.text1")));
}

TEST_F(Hosts, ADialogSharesItsVariablesOnlyWhileItIsOpen) {
    // The handler plays the dialog: it loads the offer from the shared variables and stores its
    // answer there, from where ask() copies it back into the caller's struct before the variables
    // go.
    dialog(u"getitemg", [&](const Values&) {
        AddOnOffer seen;
        host.load(seen);
        seen.quantity = seen.most;
        host.store(seen);
    });
    AddOnOffer offer{.most = 2.5_d};
    host.ask(u"getitemg", offer);
    EXPECT_EQ(offer.quantity, 2.5_d);
    EXPECT_EQ(context.variables().find(u"lnRet_gqty"), nullptr);
}

TEST_F(Hosts, TheGridTakesTheFocusAndStaysOnTheLastLine) {
    for (int line = 0; line < 3; ++line) enter({{u"goodno", u"A"}});
    QCoreApplication::processEvents();
    const auto& browser = host.member<xbrowse>(u"xbrowse1");
    host.refreshGrid();
    host.focusGridColumn(2);
    // The cursor is already on the third and last line, so there is no next row to move to.
    host.activateNextGridRow();
    EXPECT_TRUE(browser.isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(browser.pactivecol, 2);
    EXPECT_EQ(lineCursor().integer(u"pkno"), 3);
}

}  // namespace
}  // namespace qm::ordering
