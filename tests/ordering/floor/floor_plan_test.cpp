/*
 * Drives the table buttons of a floor plan by touches and checks the stored rows, the buttons, the
 * host properties and the messages. What a touch does depends on the command in pcmdtype: with 0
 * it orders, otherwise it chooses tables for clearing, reserving, changing, splitting or joining.
 * Many tests change a row after its button was drawn, to show that the row is looked at again
 * before anything is written. Failing writes are provoked by a trigger on the server and by a
 * second workspace's open transaction locally. The last part does the same for buttons fed from
 * area rows.
 */
#include "ordering/floor/floor_plan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QThread>
#include <QTimer>

#include "core/globals.h"
#include "ordering/floor/dining_tables.h"
#include "ordering/floor/marks.h"
#include "ordering/floor/table_buttons.h"
#include "support/ordering_host.h"
#include "support/screen_driver.h"

namespace qm::ordering {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Holds the status, the occupancy mark and the fields of split and joined tables side by side, as
// one touch can change several of them.
constexpr QStringView tableFields =
    u"areano C(10), pkno N(5), line_no N(5), tableno C(20), tablename C(20), tbtype N(2), tbcolor N(10), "
    u"tbfont C(30), tbtop N(14,4), tbleft N(14,4), tbwidth N(14,4), tbHeight N(14,4), acttop N(14,4), "
    u"actleft N(14,4), actWidth N(14,4), actheight N(14,4), tbpamt N(14,4), nowcond C(10), intime C(5), "
    u"inpeople N(5), Tamount N(14,4), prncond N(1), usetime N(5), opmark N(1), opuser C(30), paylock N(1), "
    u"tablebind N(1), btableno C(20), qmmark N(1), sonmark N(1), mpkno N(5), mtableno C(20), savemark N(1)";

// A test names the colour it expects by status, so no two of these values may be equal.
constexpr int emptyColour = 0xE0F0E0;
constexpr int reservedColour = 0x80E0FF;
constexpr int diningColour = 0x6060F0;
constexpr int paidColour = 0xC0C0C0;
constexpr int joinedColour = 0xF0A040;

/// A floor plan of area A on the test host: the table file, the areas, the open orders, the users, and the buttons
/// in `tablectn`, each drawn from its row.
class FloorPlan : public OrderingHost {
protected:
    explicit FloorPlan(Source::Mode mode) : OrderingHost(mode) {
        table(tables::diningTables, tableFields);
        // imaxno is the highest key given out in the area so far; a split takes its new keys from
        // 21 on.
        table(tables::areas, u"areano C(10), imaxno N(5)", {{{u"areano", u"A"}, {u"imaxno", 20}}});
        table(tables::openOrders, u"tradeno C(20), deskno C(20)");
        table(tables::users, u"logno C(20), salesno C(10)", {{{u"logno", u"amy"}, {u"salesno", u"S01"}}});
        context.set(_xNowuser, u"amy"_s);
        // The text that marks a table as held by this station. A test changes it to act as a
        // different one.
        context.set(_xSysrunid, u"_RUN000001"_s);
        for (const auto& [name, colour] : {std::pair{colours::free, emptyColour},
                                           {colours::reserved, reservedColour},
                                           {colours::dining, diningColour},
                                           {colours::paid, paidColour},
                                           {colours::joined, joinedColour}})
            setVariable(name, colour);
        set(marks::takerAsked);  // the order taker is the user's own
        host.setProperty(u"pnowareano", u"A"_s);
        host.setProperty(u"pcmdtype", 0);
        host.setProperty(u"poldpkno", 0);
        host.setProperty(u"pPklist", u""_s);
        host.setProperty(u"paddtableno", u""_s);
        // Starts as true so that a test can see an order set it to false.
        host.setProperty(u"paddmode", true);
        plan->setObjectName(u"tablectn"_s);
        plan->setGeometry(12, 70, 600, 640);
        QPalette floor = plan->palette();
        floor.setColor(QPalette::Window, QColor(244, 241, 234));
        plan->setPalette(floor);
        plan->setAutoFillBackground(true);
        plan->show();
        plan->raise();
        // Stands in for the ordering form. Whatever duringOrder writes happens between the marking
        // of the table and the refresh of its button, and what it throws counts as a failure of
        // the form.
        dialog(u"output4", [this](const Values& arguments) {
            forms.push_back(arguments);
            if (duringOrder) duringOrder();
        });
    }

    /// Adds the table's row and draws its button; `at` counts the places of a 4 by 4 plan.
    tablebtn& draw(QStringView number, int key, const Row& more = {}) {
        // Key 10 gives at = 9, so column 1 and row 2: left 155, top 250.
        const int at = key - 1;
        Row row{{u"areano", u"A"},
                {u"pkno", key},
                {u"line_no", key},
                {u"tableno", number.toString()},
                {u"tablename", u""},
                {u"tbtype", 20},
                {u"tbcolor", 0},
                {u"tbfont", u""},
                {u"tbleft", 10 + at % 4 * 145},
                {u"tbtop", 10 + at / 4 * 120},
                {u"tbwidth", 130},
                {u"tbHeight", 105},
                {u"nowcond", u""},
                {u"intime", u""},
                {u"inpeople", 0},
                {u"Tamount", 0},
                {u"prncond", 0},
                {u"usetime", 0},
                {u"opmark", 0},
                {u"opuser", u""},
                {u"paylock", 0},
                {u"tablebind", 0},
                {u"btableno", u""},
                {u"qmmark", 0},
                {u"sonmark", 0},
                {u"mpkno", 0}};
        // The caller's values replace defaults, so a test names just the fields that matter to it.
        for (const Row::Cell& cell : more) row.set(cell.name, cell.value);
        add(tables::diningTables, row);
        auto* button = new tablebtn(screen, numbered(u"Tablebtn", key));
        // Changing the parent hides the widget in Qt, so it is shown again once it is complete.
        button->setParent(plan);
        button->ppkno = key;
        button->pnowtableno = number.toString();
        button->ptablebind = row.integer(u"tablebind");
        // The button is 130 wide whatever the row says, and the bar lengths in the tests are parts
        // of that 130.
        button->setGeometry(row.integer(u"tbleft"), row.integer(u"tbtop"), 130, 105);
        button->setCaption(number.toString());
        button->findChild<FloorShape*>(u"tableform"_s)->setCurvature(row.integer(u"tbtype"));
        button->showRow(row);
        button->show();
        return *button;
    }

    void command(int command) { host.setProperty(u"pcmdtype", command); }
    void touch(TableButton& button) { OrderingHost::touch(button); }

    /// The named fields of the table's row in area A.
    QString row(QStringView number, QStringView fields) {
        // Looks in area A, the only area these rows are drawn in, and reads the stored row, not
        // the button.
        const std::optional<Row> found = tableByNumber(host.source(), {u"A"_s, number.toString()});
        return found ? fieldsOf(*found, fields) : u"none"_s;
    }

    QString shown(const TableButton& button) {
        return QStringList{button.findChild<DisplayBox*>(u"tbintime"_s)->text(),
                           button.findChild<DisplayBox*>(u"tbinpno"_s)->text(),
                           button.findChild<DisplayBox*>(u"tbnowcond"_s)->text()}
            .join(u'|');
    }
    static int colour(const TableButton& button) { return button.findChild<FloorShape*>(u"tableform"_s)->backColor(); }
    static int bar(const TableButton& button) { return button.findChild<FloorShape*>(u"timebar"_s)->width(); }
    // True when the light is visible within its button, even if the windows around it are not
    // shown.
    static bool lit(const TableButton& button, QStringView light) {
        return button.findChild<QWidget*>(light.toString())->isVisibleTo(&button);
    }
    // Null when there is no such button, so a test can check that a child table was not drawn.
    TableButton* button(int key) { return host.find<TableButton>(u"tablectn."_s + numbered(u"Tablebtn", key)); }
    QString property(QStringView name) { return host.property(name).toString(); }

    QWidget* plan = new QWidget(&screen);
    std::vector<Values> forms;  ///< the arguments of each ordering form opened
    std::function<void()> duringOrder;
};

// The tests on this fixture run once for each source mode and must give the same result in both.
class FloorPlanInBothModes : public testing::TestWithParam<Source::Mode>, public FloorPlan {
protected:
    FloorPlanInBothModes() : FloorPlan(GetParam()) {}
};
IN_BOTH_MODES(FloorPlanInBothModes);

class FloorPlanOnTheServer : public testing::Test, public FloorPlan {
protected:
    FloorPlanOnTheServer() : FloorPlan(Source::Mode::server) {}
};

class LocalFloorPlan : public testing::Test, public FloorPlan {
protected:
    LocalFloorPlan() : FloorPlan(Source::Mode::local) {}
};

// ---- Ordering

TEST_P(FloorPlanInBothModes, AnOrderMarksTheTableWhileTheFormIsOpenAndShowsItAfterwards) {
    set(marks::unpaidSurcharge, u"10");
    set(marks::amountAfterDiners);
    // With a surcharge of 10 percent, the 1000 written below appears as 1100, without decimals.
    setDecimals(2, 2, 0);
    tablebtn& a1 = draw(u"A1", 1);
    duringOrder = [&] {
        // The mark and this station's run id must be stored by the time the form opens, or another
        // station could open the same table.
        EXPECT_EQ(row(u"A1", u"opmark opuser"), u"1|_RUN000001");
        // Writes what a real order would leave behind, so the button can show it once the form has
        // closed.
        host.source().update(
            tables::diningTables,
            {{u"nowcond", u"用餐中"}, {u"intime", u"09:11"}, {u"inpeople", 4}, {u"Tamount", 1000}, {u"usetime", 60}},
            {{u"tableno", u"A1"}});
    };
    touch(a1);

    ASSERT_EQ(forms.size(), 1U);
    // The form receives the table, its area, the present time 09:41 and S01, the taker found for
    // the user amy.
    EXPECT_EQ(Value(forms[0]).toString(), Value(Values{5, 1, u"A1"_s, u"09:41"_s, u"A"_s, u"S01"_s, true}).toString());
    EXPECT_THAT(messages.take(), IsEmpty());
    // The mark set for the form is gone again, with its user.
    EXPECT_EQ(row(u"A1", u"opmark opuser"), u"0|");
    EXPECT_EQ(shown(a1), u"09:11|4人$1100|用餐中");
    EXPECT_EQ(colour(a1), diningColour);
    EXPECT_EQ(bar(a1), 65);  // half of the hour, half of the table
    // Half of the dining time is too early for the warning light.
    EXPECT_FALSE(lit(a1, u"notelight"));
    EXPECT_FALSE(host.property(u"paddmode").logical());
    // The refresh timer must run again after the form, or the plan would no longer follow other
    // stations.
    EXPECT_TRUE(host.member<QTimer>(u"timer1").isActive());
}

TEST_F(LocalFloorPlan, TheAmountShownCarriesTheSurchargeUnlessThePlanIsPaid) {
    set(marks::unpaidSurcharge, u"10");
    set(marks::amountAfterDiners);
    setDecimals(2, 2, 0);
    struct Case {
        QStringView status;
        int amount;
        QStringView shown;
    };
    // 1000 unpaid gives 1100, and 1000 already paid stays 1000. An amount of 0 is left out
    // altogether, and 15 becomes 16.5, shown rounded as 17.
    for (const Case& c : {Case{u"用餐中", 1000, u"4人$1100"}, Case{u"已結帳", 1000, u"4人$1000"},
                          Case{u"待結帳", 0, u"4人"}, Case{u"", 15, u"4人$17"}})
        EXPECT_EQ(dinersText(context, 4, c.amount, shownAmount(context, c.status, c.amount)), c.shown) << c.amount;
}

TEST_P(FloorPlanInBothModes, ATableHeldByAnotherStationDoesNotOpenAndOneHeldByThisStationStaysHeld) {
    tablebtn& other = draw(u"A1", 1, {{u"opmark", 1}, {u"opuser", u"_RUN000002"}, {u"nowcond", u"用餐中"}});
    // Marked by this very run id before the touch, as if the table were already open here.
    tablebtn& ours = draw(u"A2", 2, {{u"opmark", 1}, {u"opuser", u"_RUN000001"}});
    // Changed after the button was drawn, so the 3 can reach the display through the refresh
    // alone.
    host.source().update(tables::diningTables, {{u"inpeople", 3}}, {{u"tableno", u"A1"}});
    touch(other);
    EXPECT_THAT(messages.take(), ElementsAre(u"目前此桌_RUN000002已在點餐中"));
    EXPECT_TRUE(forms.empty());
    EXPECT_EQ(shown(other), u"|3人|用餐中") << "the display is refreshed all the same";

    touch(ours);
    EXPECT_EQ(forms.size(), 1U);
    // The mark was there before the touch and is kept afterwards, whereas a mark that the touch
    // itself set is taken away when the form closes.
    EXPECT_EQ(row(u"A2", u"opmark opuser"), u"1|_RUN000001");
}

TEST_P(FloorPlanInBothModes, AStationThatIsOvertakenBetweenItsReadAndItsMarkDoesNotOpenTheTable) {
    tablebtn& a1 = draw(u"A1", 1);
    // The other station marks the table while this one asks for the order taker.
    set(marks::takerAsked, u"0");
    dialog(u"class2", [this](const Values&) {
        setVariable(u"cUserno", u"S02"_s);
        host.source().update(tables::diningTables, {{u"opmark", 1}, {u"opuser", u"_RUN000009"}}, {{u"tableno", u"A1"}});
    });
    // The table is free when the touch begins and taken before the mark is written, so writing the
    // mark has to check the holder once more.
    touch(a1);
    EXPECT_TRUE(forms.empty());
    EXPECT_THAT(messages.take(), ElementsAre(u"目前此桌_RUN000009已在點餐中"));
    // The loser must leave the winner's mark alone, both the flag and the run id.
    EXPECT_EQ(row(u"A1", u"opmark opuser"), u"1|_RUN000009");
}

TEST_P(FloorPlanInBothModes, AnOrderingFormThatFailsLeavesTheTableToOtherStations) {
    tablebtn& a1 = draw(u"A1", 1);
    // The error leaves the form while the table is marked, so the mark has to be removed on the
    // way out as well.
    duringOrder = [] { throw Error(Text(u"the ordering form broke")); };
    touch(a1);
    EXPECT_THAT(messages.take(), ElementsAre(Mentions(u"the ordering form broke")));
    EXPECT_EQ(row(u"A1", u"opmark opuser"), u"0|");

    duringOrder = nullptr;
    // Another run id makes this a second station, which can open the table because no mark was
    // left behind.
    context.set(_xSysrunid, u"_RUN000002"_s);
    touch(a1);
    EXPECT_EQ(forms.size(), 2U);
    EXPECT_THAT(messages.take(), IsEmpty());
}

TEST_F(FloorPlanOnTheServer, AMarkThatCannotBeWrittenStopsTheOrder) {
    tablebtn& a1 = draw(u"A1", 1);
    // The trigger refuses an update that leaves opmark at 1, so the marking fails while other
    // writes to the table pass.
    server->run(
        u"create function refuse() returns trigger as $$ begin if new.opmark = 1 then raise exception 'disk full'; "
        u"end if; return new; end $$ language plpgsql; "
        u"create trigger refuse before update on st_tstable for each row execute function refuse()"_s);
    touch(a1);
    // Without a stored mark the form must not open, as nothing would keep other stations away.
    EXPECT_TRUE(forms.empty());
    EXPECT_THAT(messages.take(), ElementsAre(u"通道無法建立,請重新進入"));
    EXPECT_EQ(row(u"A1", u"opmark opuser"), u"0|");
}

TEST_F(LocalFloorPlan, AMarkThatCannotBeWrittenStopsTheOrder) {
    tablebtn& a1 = draw(u"A1", 1);
    // Another station is in the middle of its own writes to the table's row.
    Workspace station(context.environment());
    // The open transaction keeps the changed row from other writers until the end of the test. It
    // is declared after the workspace it belongs to and therefore ends before it.
    Transaction holding(station);
    Cursor& tables = station.use(u"tstable"_s);
    // The table file has a single row, so the first record is the one that the touch wants to
    // mark.
    tables.top();
    tables.set(u"inpeople", 0);
    touch(a1);
    EXPECT_TRUE(forms.empty());
    // The message names the file that could not be written, and the row reads as unmarked.
    EXPECT_THAT(messages.take(), ElementsAre(Mentions(u"tstable")));
    EXPECT_EQ(row(u"A1", u"opmark opuser"), u"0|");
}

TEST_P(FloorPlanInBothModes, ReservedAndPaidTablesAndAMissingOrderTakerAreRefused) {
    tablebtn& reserved = draw(u"A1", 1, {{u"nowcond", u"保留中"}});
    tablebtn& paid = draw(u"A2", 2, {{u"nowcond", u"已結帳"}});
    touch(reserved);
    EXPECT_THAT(messages.take(), ElementsAre(u"本桌保留中,無法執行點餐作業!"));
    EXPECT_FALSE(host.member<QTimer>(u"timer1").isActive()) << "a reserved table leaves the refresh off";
    // A paid table is refused under each of these commands, so the check for it comes before the
    // command is looked at.
    for (const int command : {0, 2, 3, 4, 5, 6}) {
        this->command(command);
        touch(paid);
        EXPECT_THAT(messages.take(), ElementsAre(u"請先清桌後,再行點餐!")) << command;
    }
    // Layout mode does not get round the refusal either.
    paid.prunmode = 1;
    touch(paid);
    EXPECT_THAT(messages.take(), ElementsAre(u"請先清桌後,再行點餐!"));
    paid.prunmode = 0;
    // Clearing accepts the paid table, as it is what the refusal asks for, and its key 2 enters
    // the list.
    command(TableButton::clearing);
    touch(paid);
    EXPECT_EQ(property(u"pPklist"), u",2");

    command(TableButton::ordering);
    // This user has no row in the users table, so no order taker is found and a free table still
    // does not open.
    context.set(_xNowuser, u"nobody"_s);
    tablebtn& free = draw(u"A3", 3);
    touch(free);
    EXPECT_THAT(messages.take(), ElementsAre(u"請輸入正確的資訊"));
    EXPECT_TRUE(forms.empty());
}

TEST_F(FloorPlanOnTheServer, TheLockRequestTogglesTheCheckoutLock) {
    tablebtn& a1 = draw(u"A1", 1);
    // The request is a text in the box together with paddlock. The touch that carries it locks the
    // table and opens no form.
    host.setBox(u"stextbox1", u"鎖定處理"_s);
    host.setProperty(u"paddlock", true);
    touch(a1);
    EXPECT_THAT(messages.take(), ElementsAre(u"A1用餐結帳鎖定,目前無法再加點餐!"));
    EXPECT_TRUE(forms.empty());
    EXPECT_EQ(row(u"A1", u"paylock"), u"1");
    // The box is emptied, so the next touch is an ordinary one and does not unlock the table by
    // accident.
    EXPECT_EQ(boxes(u"stextbox1"), u"");

    // Without the request the locked table refuses the order.
    touch(a1);
    EXPECT_THAT(messages.take(), ElementsAre(u"A1目前此桌用餐結帳鎖定,無法加點餐!"));
    // Only the box is filled again here. The same request on a locked table takes the lock off,
    // and this touch goes on to open the form.
    host.setBox(u"stextbox1", u"鎖定處理"_s);
    touch(a1);
    EXPECT_THAT(messages.take(), ElementsAre(u"A1用餐結帳鎖定已解鎖,目前可再加點餐!"));
    EXPECT_EQ(forms.size(), 1U);
    EXPECT_EQ(row(u"A1", u"paylock"), u"0");
    EXPECT_FALSE(host.property(u"paddlock").logical());
}

TEST_F(LocalFloorPlan, TheDiningTimeRunsOnOverMidnightAndWarns) {
    set(marks::secondWarning, u"95");
    struct Case {
        QTime now;
        QStringView seated;
        int bar;
        bool first;
        bool second;
    };
    // The bar is the share of 90 minutes on a width of 130: 30 minutes give 43, 20 give 29, 75
    // give 108 and 90 the full 130. At 75 of 90, about 83 percent, the first light is on and the
    // second, set to 95, is not.
    for (const Case& c :
         {Case{QTime(13, 30), u"12:00", 130, true, true}, Case{QTime(12, 30), u"12:00", 43, false, false},
          Case{QTime(0, 10), u"23:50", 29, false, false}, Case{QTime(1, 5), u"23:50", 108, true, false}}) {
        // The clock is set before the drawing, as the bar and the lights are worked out then.
        now.setTime(c.now);
        tablebtn& table = draw(u"T", 1, {{u"nowcond", u"用餐中"}, {u"intime", c.seated.toString()}, {u"usetime", 90}});
        EXPECT_EQ(bar(table), c.bar) << c.now.toString().toStdString();
        EXPECT_EQ(lit(table, u"notelight"), c.first);
        EXPECT_EQ(lit(table, u"notelight2"), c.second);
        // Row and button go together, so the next case can use key 1 and its widget name again.
        host.source().remove(tables::diningTables, {});
        delete &table;
    }
    // From 23:50 to 00:10 on the next day are 20 minutes and not a negative number.
    EXPECT_EQ(minutesSeated(u"23:50", QDateTime(QDate(2024, 1, 6), QTime(0, 10))), 20);
}

TEST_P(FloorPlanInBothModes, JoinedTablesFollowTheirMainTable) {
    tablebtn& main = draw(u"A1", 1, {{u"tablebind", 1}});
    // btableno names the main table. A1 itself has tablebind set but names no other table, which
    // makes it the main one.
    tablebtn& joined = draw(u"A2", 2, {{u"tablebind", 1}, {u"btableno", u"A1"}});
    duringOrder = [&] {
        // The order writes to A1 alone; that A2 has the same values afterwards is the work of the
        // touch.
        host.source().update(tables::diningTables,
                             {{u"nowcond", u"待結帳"}, {u"intime", u"09:00"}, {u"inpeople", 6}, {u"usetime", 0}},
                             {{u"tableno", u"A1"}});
    };
    touch(main);
    EXPECT_EQ(row(u"A2", u"nowcond intime inpeople"), u"待結帳|09:00|6");
    EXPECT_EQ(shown(joined), u"09:00|6人|待結帳");
    EXPECT_EQ(colour(joined), diningColour);
    // A dining time of 0 sets no limit to measure against, so there is no bar.
    EXPECT_EQ(bar(joined), 0);

    // A wider joined table shows the main table's bar at the main table's length.
    joined.resize(200, 105);
    duringOrder = [&] {
        host.source().update(tables::diningTables, {{u"intime", u"08:45"}, {u"usetime", 60}}, {{u"tableno", u"A1"}});
    };
    touch(main);
    // From 08:45 to 09:41 are 56 of 60 minutes, and 130 * 56 / 60 gives 121.
    EXPECT_EQ(bar(main), 121);  // 56 minutes of the hour
    // Reckoned on its own width of 200 the joined table would show 187.
    EXPECT_EQ(bar(joined), 121);
    EXPECT_TRUE(lit(joined, u"notelight"));
}

TEST_F(LocalFloorPlan, TheSecondScreenProgramIsStartedWhenItsRecordAsks) {
    set(marks::customerOutput, u"2");
    const QString started = folder.path(u"started"_s);
    // A small script takes the place of the program and leaves a file as proof that it ran.
    const QString program = folder.write(u"scr2show"_s, u"#!/bin/sh\ntouch started\n"_s.toUtf8());
    // Adds the right to execute to those the file already has, without which the script could not
    // be started.
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    touch(draw(u"A1", 1));
    EXPECT_THAT(secondScreen(u"Scr2_data", u"autoexit"), ElementsAre(u"1"));
    // The program is a process of its own, so the test looks for its file up to 100 times at 50
    // milliseconds, five seconds in all.
    for (int tries = 0; tries < 100 && !QFile::exists(started); ++tries) QThread::msleep(50);
    EXPECT_TRUE(QFile::exists(started));

    QFile::remove(started);
    touch(*button(1));
    // There is nothing to wait for when no program starts, so a short pause gives a wrong start
    // the time to show itself.
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(started)) << "the program runs already";
}

// ---- Clearing, reserving, changing

TEST_P(FloorPlanInBothModes, ClearingChoosesAJoinedGroupOnceAndReservingAppendsAgain) {
    tablebtn& main = draw(u"A1", 1, {{u"tablebind", 1}});
    draw(u"A2", 2, {{u"tablebind", 1}, {u"btableno", u"A1"}});
    // Names A9 as its main table, which is not on the plan, so a touch on it chooses A3 alone.
    tablebtn& lone = draw(u"A3", 3, {{u"tablebind", 1}, {u"btableno", u"A9"}});
    command(TableButton::clearing);
    touch(main);
    touch(lone);
    touch(main);
    EXPECT_THAT(messages.take(), ElementsAre(u"本桌已選入,不必重覆選取"));
    // The first touch brings in keys 1 and 2 as a group and the second key 3; the repeated touch
    // on A1 adds nothing.
    EXPECT_EQ(property(u"pPklist"), u",1,2,3");
    EXPECT_EQ(button(2)->choice(), Choice::chosen);

    // The list belongs to the host and outlives a change of command, so it is emptied by hand.
    host.setProperty(u"pPklist", u""_s);
    command(TableButton::reserving);
    touch(lone);
    touch(lone);
    // Reserving does not look for repeats, so the same key stands twice. Code that reads this list
    // must cope with that.
    EXPECT_EQ(property(u"pPklist"), u",3,3");
    EXPECT_EQ(lone.findChild<TableSurface*>(u"execbtn"_s)->borderWidth(), 3);
}

TEST_P(FloorPlanInBothModes, AChangeMovesTheOrderAndTheStatusToAFreeTable) {
    // Each field that a change carries has a value here, so that a field left behind would be
    // seen.
    tablebtn& from = draw(u"A1", 1,
                          {{u"nowcond", u"用餐中"},
                           {u"intime", u"09:00"},
                           {u"inpeople", 2},
                           {u"Tamount", 300},
                           {u"prncond", 1},
                           {u"usetime", 60},
                           {u"btableno", u"A7"}});
    tablebtn& taken = draw(u"A2", 2, {{u"nowcond", u"待結帳"}});
    tablebtn& to = draw(u"A3", 3);
    tablebtn& empty = draw(u"A4", 4);
    add(tables::openOrders, {{u"tradeno", u"T0001"}, {u"deskno", u"A1"}});
    command(TableButton::changing);

    // A table waiting for its bill cannot be the source. The refusal ends the command, which is
    // why the command is given again before each new attempt.
    touch(taken);
    EXPECT_EQ(property(u"pcmdtype"), u"0");
    command(TableButton::changing);
    // A table without an order has nothing to move, so it is refused as a source too.
    touch(empty);
    EXPECT_THAT(messages.take(), ElementsAre(u"本桌待結帳,無法執行換桌作業!", u"本桌無點餐資料,不須執行換桌作業!"));
    command(TableButton::changing);
    touch(from);
    // The source is accepted, and the occupied destination is refused without a question being
    // asked.
    touch(taken);
    EXPECT_THAT(messages.take(), ElementsAre(u"本桌不是空桌,無法執行換桌作業,請重新點選"));
    EXPECT_EQ(property(u"pcmdtype"), u"0");
    EXPECT_EQ(property(u"poldpkno"), u"1") << "a refused destination keeps the source";

    // Since poldpkno still holds 1, the next touch counts as the destination and A1 need not be
    // touched again.
    command(TableButton::changing);
    messages.answers = {Button::yes};
    touch(to);
    EXPECT_THAT(messages.take(), ElementsAre(u"確定換桌至A3?", u"換桌完成!"));
    // The source is left as a free table, also without its btableno and print mark.
    EXPECT_EQ(row(u"A1", u"nowcond intime inpeople tamount btableno prncond savemark"), u"||0|0||0|0");
    // The destination takes over all the values, including the A7 of btableno.
    EXPECT_EQ(row(u"A3", u"nowcond intime inpeople tamount btableno prncond savemark"), u"用餐中|09:00|2|300|A7|1|0");
    EXPECT_THAT(stored(tables::openOrders, u"tradeno deskno"), ElementsAre(u"T0001|A3"));
    EXPECT_EQ(from.choice(), Choice::none);
    EXPECT_EQ(bar(from), 0);
    EXPECT_FALSE(lit(from, u"prnlight"));
    // Joined, the three read 0, nothing and 0: no source, no order number and no command are left.
    EXPECT_EQ(property(u"poldpkno") + property(u"pOldtradeno") + property(u"pcmdtype"), u"00");

    command(TableButton::changing);
    // A3 now holds the order, so it can serve as the source of a second change.
    touch(to);
    messages.answers = {Button::no};
    touch(empty);
    EXPECT_THAT(messages.take(), ElementsAre(u"確定換桌至A4?"));
    EXPECT_EQ(row(u"A3", u"nowcond"), u"用餐中");
    // Answering no forgets the source, unlike a refused destination, which keeps it.
    EXPECT_EQ(property(u"poldpkno"), u"0");
}

TEST_P(FloorPlanInBothModes, AChangeToATableThatWasRemovedOrTakenMeanwhileStops) {
    draw(u"A1", 1, {{u"nowcond", u"用餐中"}, {u"inpeople", 2}});
    tablebtn& gone = draw(u"A2", 2);
    tablebtn& taken = draw(u"A3", 3);
    add(tables::openOrders, {{u"tradeno", u"T0001"}, {u"deskno", u"A1"}});
    command(TableButton::changing);
    touch(*button(1));
    // The row goes after the source was chosen, while the button of A2 is still on the plan and
    // can be touched.
    host.source().remove(tables::diningTables, {{u"tableno", u"A2"}});
    messages.answers = {Button::yes};
    touch(gone);
    // Refused as a table seen taken is: the command ends, the refresh runs again, and the source stays chosen.
    EXPECT_EQ(property(u"pcmdtype") + property(u"poldpkno") + property(u"pOldtradeno"), u"01T0001");
    EXPECT_TRUE(host.member<QTimer>(u"timer1").isActive());
    command(TableButton::changing);
    // The button of A3 still shows a free table, so the refusal can come from the stored row
    // alone.
    host.source().update(tables::diningTables, {{u"nowcond", u"保留中"}}, {{u"tableno", u"A3"}});
    messages.answers = {Button::yes};
    touch(taken);
    // Both questions are answered with yes before the refusals, so the rows are checked after the
    // answer, just before the move.
    EXPECT_THAT(messages.take(), ElementsAre(u"確定換桌至A2?", u"本桌已撤桌無法執行換桌作業,請重新選擇",
                                             u"確定換桌至A3?", u"本桌不是空桌,無法執行換桌作業,請重新點選"));
    EXPECT_EQ(property(u"pcmdtype") + property(u"poldpkno"), u"01");
    EXPECT_TRUE(host.member<QTimer>(u"timer1").isActive());
    // Neither attempt may have touched the source or the order.
    EXPECT_EQ(row(u"A1", u"nowcond inpeople"), u"用餐中|2");
    EXPECT_THAT(stored(tables::openOrders, u"deskno"), ElementsAre(u"A1"));
}

TEST_F(FloorPlanOnTheServer, AWriteThatFailsInTheMiddleOfAChangeLeavesBothTablesAsTheyWere) {
    draw(u"A1", 1, {{u"nowcond", u"用餐中"}, {u"intime", u"09:00"}, {u"inpeople", 2}, {u"Tamount", 300}});
    tablebtn& to = draw(u"A3", 3);
    add(tables::openOrders, {{u"tradeno", u"T0001"}, {u"deskno", u"A1"}});
    // The trigger refuses to give A3 a status, which happens in the middle of the move. Updates of
    // other tables, or of A3 with an empty status, still pass.
    server->run(
        u"create function refuse() returns trigger as $$ begin if new.tableno = 'A3' and new.nowcond <> '' then "
        u"raise exception 'disk full'; end if; return new; end $$ language plpgsql; "
        u"create trigger refuse before update on st_tstable for each row execute function refuse()"_s);
    command(TableButton::changing);
    touch(*button(1));
    messages.answers = {Button::yes};
    touch(to);
    EXPECT_THAT(messages.take(), ElementsAre(u"確定換桌至A3?", u"通道無法建立,請重新進入"));
    // The move is one unit: whatever was written before the refusal must be undone, or the guests
    // would be at no table or at two.
    EXPECT_EQ(row(u"A1", u"nowcond intime inpeople tamount"), u"用餐中|09:00|2|300");
    EXPECT_EQ(row(u"A3", u"nowcond intime inpeople tamount"), u"||0|0");
    EXPECT_THAT(stored(tables::openOrders, u"deskno"), ElementsAre(u"A1"));
}

TEST_F(LocalFloorPlan, AWriteThatFailsInTheMiddleOfAChangeLeavesBothTablesAsTheyWere) {
    draw(u"A1", 1, {{u"nowcond", u"用餐中"}, {u"intime", u"09:00"}, {u"inpeople", 2}, {u"Tamount", 300}});
    tablebtn& to = draw(u"A3", 3);
    add(tables::openOrders, {{u"tradeno", u"T0001"}, {u"deskno", u"A1"}});
    command(TableButton::changing);
    touch(*button(1));

    // Another station is in the middle of its own writes to the order headers, and keeps them until the wait ends.
    Workspace station(context.environment());
    // Declared after its workspace, so it ends first; until then the changed order header cannot
    // be written by others.
    Transaction holding(station);
    Cursor& orders = station.use(u"toutp"_s);
    orders.top();
    orders.set(u"tradeno", u"T0001"_s);
    messages.answers = {Button::yes};
    touch(to);
    // The order header is a different file from the table rows, so this failure tests that the
    // rows are undone along with it.
    EXPECT_THAT(messages.take(), ElementsAre(u"確定換桌至A3?", Mentions(u"toutp")));
    EXPECT_EQ(row(u"A1", u"nowcond intime inpeople tamount"), u"用餐中|09:00|2|300");
    EXPECT_EQ(row(u"A3", u"nowcond intime inpeople tamount"), u"||0|0");
}

// ---- Splitting and joining

class Splitting : public FloorPlanInBothModes {
protected:
    /// Has the split form draw these tables: number, left, top.
    void drawInForm(std::vector<std::tuple<QString, int, int>> parts, bool abandon = false) {
        dialog(u"sptable", [this, parts, abandon](const Values& arguments) {
            splitArguments = arguments;
            // The form hands its result over through the work area selected at that moment, so the
            // touch must have opened and selected it before.
            Cursor& work = *context.workspace().selected();
            for (const auto& [number, left, top] : parts)
                work.append({{u"tableno", number},
                             {u"tbleft", left},
                             {u"tbtop", top},
                             {u"tbwidth", 100},
                             {u"tbHeight", 80},
                             {u"tbpamt", 1}});
            // A 0 in lcWork_mark tells the caller that the split was given up, whatever rows the
            // form has added.
            if (abandon) setVariable(u"lcWork_mark", u"0"_s);
        });
    }
    /// Touches the button while a write of the table files fails: on the server by the trigger that `statements`
    /// make, locally as another station holds the record that `hold` changes in its open transaction.
    void touchWhileAWriteFails(TableButton& button, const QString& statements,
                               const std::function<void(Workspace&)>& hold) {
        // The transaction is declared after its workspace and so ends first when the function
        // returns. Both must live through the touch.
        std::optional<Workspace> station;
        std::optional<Transaction> holding;
        if (onServer()) {
            // The trigger is still there after the touch, so a test that wants the next write to
            // succeed has to drop it.
            server->run(statements);
        } else {
            station.emplace(context.environment());
            holding.emplace(*station);
            hold(*station);
        }
        touch(button);
    }

    // The arguments of the last split form, kept for checking after the touch.
    Values splitArguments;
};
IN_BOTH_MODES(Splitting);

TEST_P(Splitting, ASplitKeepsTheMotherAndAddsChildrenUnderNewKeys) {
    set(marks::splitTablesInFull);
    // The line numbers run ahead of the keys, with 30 at key 4, so a child's line number and key
    // cannot be mixed up unseen.
    for (int key = 1; key <= 4; ++key) draw(numbered(u"B", key), key, {{u"line_no", key == 4 ? 30 : key}});
    tablebtn& mother = draw(u"A3", 5, {{u"nowcond", u"用餐中"}, {u"inpeople", 3}, {u"tbcolor", 0xFFFFFF}});
    drawInForm({{u"A3"_s, 10, 250}, {u"A3-1"_s, 120, 250}, {u"A3-2"_s, 230, 250}});
    command(TableButton::splitting);
    touch(mother);

    // The form is told the number, the area and the key of the mother. The next argument holds the
    // name of the work file and is checked on its own below.
    EXPECT_EQ(Value(Values(splitArguments.begin(), splitArguments.begin() + 3)).toString(),
              Value(Values{u"A3"_s, u"A"_s, 5}).toString());
    EXPECT_THAT(messages.take(), ElementsAre(u"A3拆桌作業完成!"));
    // The mother keeps her key and status and points to herself in mpkno and mtableno.
    EXPECT_EQ(row(u"A3", u"pkno tablebind qmmark sonmark mpkno mtableno actleft tbleft nowcond"),
              u"5|2|1|0|5|A3|10|10|用餐中");
    EXPECT_EQ(row(u"A3-1", u"pkno line_no tablebind qmmark sonmark mpkno tbleft actleft nowcond tbcolor"),
              u"21|31|2|1|1|5|120|120||16777215");
    EXPECT_EQ(row(u"A3-2", u"pkno line_no"), u"22|32");
    // Two children raise the area's count from 20 to 22, so the next split starts at 23.
    EXPECT_THAT(stored(tables::areas, u"imaxno"), ElementsAre(u"22"));
    ASSERT_TRUE(button(22));
    EXPECT_EQ(button(22)->geometry(), QRect(230, 250, 100, 80));
    EXPECT_EQ(shown(mother), u"|3人|用餐中");
    EXPECT_TRUE(lit(mother, u"tbinpno") && lit(mother, u"tbnowcond"));
    // The mother moves to the place that the form gave her, top 250, from the 130 she was drawn
    // at.
    EXPECT_EQ(mother.pos(), QPoint(10, 250));
    EXPECT_EQ(property(u"pcmdtype"), u"0");
    // The work file must be closed after the split, or it would stay open under its name.
    EXPECT_THAT(context.workspace().find(QFileInfo(splitArguments[3].text()).baseName()), nullptr);
    if (!onServer()) screenshot(screen, u"floor_plan_split"_s);
}

TEST_P(Splitting, ChildKeysPassEveryKeyInUseAlsoWithoutTheAreasRow) {
    tablebtn& mother = draw(u"A1", 1);
    draw(u"A9", 25);
    // Without this row there is no count to go by, so the new key has to come from the highest one
    // in use.
    host.source().remove(tables::areas, {{u"areano", u"A"}});
    set(marks::splitTablesInFull, u"0");  // split tables show their number and time alone
    drawInForm({{u"A1-1"_s, 300, 10}});
    command(TableButton::splitting);
    touch(mother);
    // One more than the 25 of A9. Counting the rows would give a key that could meet an existing
    // one.
    EXPECT_EQ(row(u"A1-1", u"pkno"), u"26");
    EXPECT_TRUE(lit(*button(26), u"tbintime"));
    EXPECT_FALSE(lit(*button(26), u"tbinpno") || lit(*button(26), u"tbnowcond"));
    // A compact part puts the name in the corner and the time right below it, since the diners and
    // the status are not shown.
    EXPECT_EQ(button(26)->findChild<QWidget*>(u"tbname"_s)->pos(), QPoint(5, 3));
    EXPECT_EQ(button(26)->findChild<QWidget*>(u"tbintime"_s)->y(), 14);
    if (!onServer()) screenshot(screen, u"floor_plan_compact_split"_s);

    // Drawn as itself alone, a table waiting for its bill only moves; the split draws it in its free colour.
    drawInForm({{u"A2"_s, 300, 250}});
    tablebtn& lone = draw(u"A2", 2, {{u"nowcond", u"待結帳"}, {u"tbcolor", 0xD0E8FF}});
    // Before the split the status sets the colour.
    EXPECT_EQ(colour(lone), diningColour);
    command(TableButton::splitting);
    touch(lone);
    EXPECT_EQ(row(u"A2", u"qmmark tablebind actleft nowcond"), u"1|2|300|待結帳");
    EXPECT_EQ(colour(lone), 0xD0E8FF);
    EXPECT_EQ(shown(lone), u"|0人|待結帳");
    // A1, A1-1, A9 and A2 make four rows: a form that returns the mother alone adds no child.
    EXPECT_EQ(stored(tables::diningTables, u"pkno").size(), 4);
    // An empty result with the mark at 0 is a split given up.
    drawInForm({}, true);
    tablebtn& other = draw(u"A4", 4);
    command(TableButton::splitting);
    touch(other);
    // No messages were taken since the test began, so the three outcomes are checked together.
    EXPECT_THAT(messages.take(), ElementsAre(u"A1拆桌作業完成!", u"A2拆桌作業完成!", u"放棄拆桌作業"));
    EXPECT_EQ(row(u"A4", u"tablebind qmmark"), u"0|0");
}

TEST_P(Splitting, AnUndoIsAskedOfTheMotherAndRefusedWhileAnyPartIsDinedAt) {
    // The row's own place, 130 and 10, differs from the one the form gives, 300 and 10, so the
    // undo shows which of the two it returns to.
    tablebtn& mother = draw(u"A3", 5, {{u"tbleft", 130}, {u"tbtop", 10}, {u"tablename", u"窗邊"}});
    drawInForm({{u"A3"_s, 300, 10}, {u"A3-1"_s, 370, 10}});
    command(TableButton::splitting);
    touch(mother);
    // Drops the message of the split, so the later checks see the undo's messages alone.
    messages.take();

    command(TableButton::splitting);
    // A child cannot start the undo, and the command stays in force so that the mother can be
    // touched next.
    touch(*button(21));
    EXPECT_THAT(messages.take(), ElementsAre(u"還原拆桌請點選主桌,請重新選擇"));
    EXPECT_EQ(property(u"pcmdtype"), u"4");

    for (const QStringView now : {u"用餐中", u"待結帳"}) {
        // The status is set on the child while the mother stays free, so the undo has to look at
        // all the parts.
        host.source().update(tables::diningTables, {{u"nowcond", now.toString()}}, {{u"pkno", 21}});
        messages.answers = {Button::yes};
        touch(mother);
        EXPECT_THAT(messages.take(),
                    ElementsAre(u"確定執行還原拆桌處理?", u"桌位A3-1"_s + now.toString() + u"無法取消拆桌!"_s));
        // The command is given again after each refusal; the last time serves the touch on the
        // mother further down.
        command(TableButton::splitting);
    }
    // A part seated meanwhile at another station refuses the undo inside its transaction too.
    const std::optional<Text> refusal = undoSplit(host.source(), u"A", 5);
    // Called directly, without the question and the check before it, the undo has to refuse by
    // itself.
    ASSERT_TRUE(refusal);
    // The text returned begins with a W that the message shown to the user above does not have.
    EXPECT_EQ(refusal->in(Language::chinese), u"W桌位A3-1待結帳無法取消拆桌!");
    EXPECT_EQ(row(u"A3", u"qmmark tablebind"), u"1|2");
    EXPECT_EQ(row(u"A3-1", u"pkno"), u"21");
    host.source().update(tables::diningTables, {{u"nowcond", u""}}, {{u"pkno", 21}});
    host.source().update(tables::diningTables, {{u"nowcond", u"待結帳"}}, {{u"pkno", 5}});
    // The button is told of the status as well, and the mother is refused before any question is
    // asked.
    mother.pnowcond = u"待結帳"_s;
    touch(mother);
    EXPECT_THAT(messages.take(), ElementsAre(u"本桌待結帳,無法取消拆桌作業,請重新選擇"));

    // Two diners without a status do not count as dining, so the undo goes ahead.
    host.source().update(tables::diningTables, {{u"nowcond", u""}, {u"inpeople", 2}}, {{u"pkno", 5}});
    command(TableButton::splitting);
    messages.answers = {Button::yes};
    touch(mother);
    EXPECT_THAT(messages.take(), ElementsAre(u"確定執行還原拆桌處理?", u"桌位併桌已取消完成!"));
    // The split marks, the split place and the diners are cleared, while mpkno keeps the 5.
    EXPECT_EQ(row(u"A3", u"qmmark tablebind actleft nowcond inpeople mpkno"), u"0|0|0||0|5");
    EXPECT_EQ(row(u"A3-1", u"pkno"), u"none");
    // Gives the event queue a turn before the child's button is looked up, so the check does not
    // rest on the button being gone when the touch returns.
    QCoreApplication::processEvents();
    EXPECT_EQ(button(21), nullptr);
    // Back at the place and size stored in the row before the split.
    EXPECT_EQ(mother.geometry(), QRect(130, 10, 130, 105));
    EXPECT_EQ(shown(mother), u"|0人|");
    EXPECT_EQ(mother.findChild<QLabel*>(u"tbname"_s)->text(), u"A3窗邊");
}

TEST_P(Splitting, ASplitOrAnUndoWhoseWriteFailsChangesNothingAndSaysNothingDone) {
    tablebtn& mother = draw(u"A3", 5, {{u"nowcond", u"用餐中"}, {u"inpeople", 3}});
    drawInForm({{u"A3"_s, 300, 10}, {u"A3-1"_s, 370, 10}, {u"A3-2"_s, 440, 10}});
    command(TableButton::splitting);
    // The last write of a split fails: on the server the second child, locally the area's count.
    touchWhileAWriteFails(mother,
                          u"create function refuse() returns trigger as $$ begin if new.tableno = 'A3-2' then raise "
                          u"exception 'disk full'; end if; return new; end $$ language plpgsql; "
                          u"create trigger refuse before insert on st_tstable for each row execute function refuse()"_s,
                          [](Workspace& station) {
                              // Changing the area's record, even to the 20 it already has, holds
                              // it for this transaction, so the split cannot raise the count.
                              Cursor& areas = station.use(u"tsarea"_s);
                              areas.top();
                              areas.set(u"imaxno", 20);
                          });
    EXPECT_THAT(messages.take(), ElementsAre(onServer() ? Mentions(u"通道無法建立") : Mentions(u"tsarea")));
    EXPECT_EQ(row(u"A3", u"qmmark tablebind mpkno nowcond"), u"0|0|0|用餐中");
    // The children written before the failure are gone too.
    EXPECT_THAT(stored(tables::diningTables, u"tableno"), ElementsAre(u"A3"));
    EXPECT_THAT(stored(tables::areas, u"imaxno"), ElementsAre(u"20"));
    EXPECT_EQ(button(21), nullptr);
    // The button must not take on the state of a split that was undone.
    EXPECT_EQ(mother.ptablebind, 0);

    // Locally there is nothing to remove, as the other station's transaction ended with the
    // helper.
    if (onServer()) server->run(u"drop trigger refuse on st_tstable"_s);
    command(TableButton::splitting);
    // The same split succeeds now, which shows that the failure left no half-finished state in its
    // way.
    touch(mother);
    EXPECT_THAT(messages.take(), ElementsAre(u"A3拆桌作業完成!"));
    // An undo refuses a table that is dined at, so the status of the mother is cleared first.
    host.source().update(tables::diningTables, {{u"nowcond", u""}}, {{u"pkno", 5}});

    // The undo fails at a child's row.
    command(TableButton::splitting);
    messages.answers = {Button::yes};
    touchWhileAWriteFails(mother,
                          u"create function keep() returns trigger as $$ begin if old.tableno = 'A3-2' then raise "
                          u"exception 'disk full'; end if; return old; end $$ language plpgsql; "
                          u"create trigger keep before delete on st_tstable for each row execute function keep()"_s,
                          [](Workspace& station) {
                              Cursor& rows = station.use(u"tstable"_s);
                              // The last record is one of the children that the split added, and
                              // holding it stops the undo there.
                              rows.bottom();
                              rows.set(u"inpeople", 0);
                          });
    EXPECT_THAT(messages.take(),
                ElementsAre(u"確定執行還原拆桌處理?", onServer() ? Mentions(u"通道無法建立") : Mentions(u"tstable")));
    // The mother still counts as split and keeps the place 300 from the form.
    EXPECT_EQ(row(u"A3", u"qmmark tablebind actleft"), u"1|2|300");
    EXPECT_EQ(stored(tables::diningTables, u"tableno").size(), 3);
    // The buttons of the children may go only when their rows have gone.
    EXPECT_NE(button(21), nullptr);
    EXPECT_NE(button(22), nullptr);
    EXPECT_EQ(mother.pos(), QPoint(300, 10));
}

TEST_P(FloorPlanInBothModes, AJoinChoosesAMainTableAndFurtherTablesEachOnce) {
    tablebtn& main = draw(u"A1", 1, {{u"nowcond", u"用餐中"}});
    tablebtn& dining = draw(u"A2", 2, {{u"nowcond", u"用餐中"}});
    tablebtn& free = draw(u"A3", 3);
    tablebtn& joined = draw(u"A4", 4, {{u"tablebind", 1}});
    command(TableButton::joining);
    // A table already joined is refused at once, before a main table is chosen.
    touch(joined);
    // The first table accepted becomes the main one and may be dined at; further tables may not,
    // so A2 and the second touch on A1 get the same refusal.
    touch(main);
    touch(dining);
    touch(main);
    touch(free);
    touch(free);
    EXPECT_THAT(messages.take(),
                ElementsAre(u"本桌已併桌,無法再執行併桌作業,請重新選擇", u"本桌用餐中無法執行併桌作業,請重新選擇",
                            u"本桌用餐中無法執行併桌作業,請重新選擇", u"本桌已選入,不必重覆選取"));
    // Joined, the properties read number A1, key 1 and the list with A3, whose key is 3. The main
    // table is not in the list.
    EXPECT_EQ(property(u"paddtableno") + property(u"paddtablepk") + property(u"pPklist"), u"A11,3");
    EXPECT_EQ(main.choice(), Choice::chosen);
    EXPECT_EQ(free.choice(), Choice::further);

    command(TableButton::joiningForOneBill);
    // For one bill a table that is dined at is accepted as a further one, and its key is added to
    // the list already there.
    touch(dining);
    // The main table is still chosen from the earlier command, so here it is a repeat.
    touch(main);
    EXPECT_THAT(messages.take(), ElementsAre(u"本桌已選入,不必重覆選取"));
    EXPECT_EQ(property(u"pPklist"), u",3,2");
}

TEST_F(LocalFloorPlan, ALayoutEditClickFillsTheEditFieldsAndMovesTheRedMark) {
    // The edit view holds a form of 99 while A2 is drawn with 20, so the edit fields show which of
    // the two they were filled from.
    context.workspace().adopt(
        u"tstable_v"_s,
        memoryCursor(parseFields(u"pkno N(5), tbtype N(2), tbwidth N(9,2), tbHeight N(9,2), tbcolor N(10), "
                                 u"tbfont C(30), tableno C(20), tablename C(20), tbleft N(9,2), tbtop N(9,2)"),
                     {{{u"pkno", 2},
                       {u"tbtype", 99},
                       {u"tbwidth", 130},
                       {u"tbHeight", 105},
                       {u"tbcolor", 255},
                       {u"tbfont", u"細明體,12,"},
                       {u"tableno", u"A2"},
                       {u"tablename", u"包廂"},
                       {u"tbleft", 155},
                       {u"tbtop", 10}}}));
    tablebtn& first = draw(u"A1", 1);
    tablebtn& second = draw(u"A2", 2);
    first.prunmode = second.prunmode = 1;
    // The first table takes the mark and loses it to the second, so one table at a time is marked.
    touch(first);
    touch(second);
    EXPECT_EQ(first.choice(), Choice::none);
    EXPECT_EQ(second.choice(), Choice::layout);
    EXPECT_EQ(property(u"pprepkno"), u"2");
    // The fields follow the view: form, width, height, colour, font, number, name, key, left and
    // top.
    EXPECT_EQ(boxes(u"getkey2.text1 getkey3.text1 getkey4.text1 getkey5.text1 getkey6.text1 getkey7.text1 "
                    u"getkey8.text1 getkey9.text1 getkey10.text1 getkey11.text1"),
              u"99|130|105|255|細明體,12,|A2|包廂|2|155|10");

    // While a table is being moved, the touch neither shifts the mark nor opens an order.
    host.setProperty(u"pTablemove", true);
    touch(first);
    EXPECT_EQ(second.choice(), Choice::layout);
    EXPECT_TRUE(forms.empty());
}

TEST_F(LocalFloorPlan, AFloorPlanInEveryStatus) {
    set(marks::amountAfterDiners);
    set(marks::secondWarning, u"95");
    // Fixed so that the bars come out the same on each run: A3 has used 30 of its 90 minutes and
    // A4 all of them.
    now.setTime(QTime(13, 30));
    draw(u"A1", 1);
    draw(u"A2", 2, {{u"nowcond", u"保留中"}});
    draw(u"A3", 3,
         {{u"nowcond", u"用餐中"}, {u"intime", u"13:00"}, {u"inpeople", 4}, {u"Tamount", 1280}, {u"usetime", 90}});
    draw(u"A4", 4,
         {{u"nowcond", u"用餐中"},
          {u"intime", u"12:00"},
          {u"inpeople", 2},
          {u"Tamount", 560},
          {u"usetime", 90},
          {u"prncond", 1}});
    draw(u"A5", 5,
         {{u"nowcond", u"待結帳"}, {u"intime", u"12:10"}, {u"inpeople", 6}, {u"Tamount", 2400}, {u"usetime", 90}});
    draw(u"A6", 6, {{u"nowcond", u"已結帳"}, {u"intime", u"11:40"}, {u"inpeople", 3}, {u"Tamount", 990}});
    draw(u"A7", 7, {{u"tbcolor", 0xD0E8FF}, {u"tbtype", 99}});
    tablebtn& chosen = draw(u"A8", 8);
    // Set on the button itself, as no command is given in this test.
    chosen.setChoice(Choice::chosen);
    draw(u"A9", 9, {{u"tablebind", 1}, {u"nowcond", u"用餐中"}, {u"intime", u"13:20"}, {u"inpeople", 8}});
    draw(u"A10", 10,
         {{u"tablebind", 1}, {u"btableno", u"A9"}, {u"nowcond", u"用餐中"}, {u"intime", u"13:20"}, {u"inpeople", 8}})
        .setChoice(Choice::further);
    // Checks the first and the last table, so the picture does not cut off what it is to show.
    for (const QRect& place : {button(1)->geometry(), button(10)->geometry()})
        EXPECT_TRUE(plan->rect().contains(place));
    screenshot(screen, u"floor_plan_statuses"_s);
}

// ---- The area-row button

constexpr int slots = 4;

// Slots are groups of numbered columns in one row, so the number of tables in an area is fixed by
// the columns and not by the count of rows.
QString areaFields() {
    QString fields = u"areano C(10), usetime N(5)"_s;
    for (int slot = 1; slot <= slots; ++slot)
        fields +=
            u", tabno%1 C(20), ttime%1 C(5), tmqty%1 N(5), tamo%1 N(14,4), tabcolor%1 N(10), btrem%1 C(20), "
            u"opuser%1 C(30)"_s.arg(slot);
    return fields;
}

// Adds the rows of areas A and B to the floor plan. Tables of both areas can be placed on the plan
// together, which the change between areas needs.
class AreaRows : public testing::TestWithParam<Source::Mode>, public FloorPlan {
protected:
    AreaRows() : FloorPlan(GetParam()) {
        table(tables::areaRows, areaFields());
        for (const QStringView area : {u"A", u"B"}) {
            // A dining time of 100 minutes makes a minute worth 1.3 of the 130 wide button.
            Row row{{u"areano", area.toString()}, {u"usetime", 100}};
            for (int slot = 1; slot <= slots; ++slot) {
                row.set(numbered(u"tabno", slot), area.toString() + QString::number(slot));
                for (const QString& field : {u"ttime"_s, u"btrem"_s, u"opuser"_s})
                    row.set(numbered(field, slot), u""_s);
                for (const QString& field : {u"tmqty"_s, u"tamo"_s, u"tabcolor"_s}) row.set(numbered(field, slot), 0);
            }
            add(tables::areaRows, row);
        }
    }

    // The first letter of the number picks the area's row, which has to exist, and slot picks the
    // columns in it. Slots on one plan should differ, as the widget name and the place come from
    // the slot.
    qmtablebtn& place(QStringView number, int slot, QStringView joinedTo = {}) {
        auto* button = new qmtablebtn(screen, numbered(u"Tablebtn", slot));
        button->setParent(plan);
        button->ppkno = slot;
        button->pnowtableno = number.toString();
        button->setGeometry(10 + (slot - 1) * 145, 10, 130, 105);
        button->setCaption(number.toString());
        button->showSlot(*host.source().first(tables::areaRows, {{u"areano", number.left(1).toString()}}), slot);
        // Set after showSlot, so a test can join a table that its slot does not show as joined.
        button->pbtrem = joinedTo.toString();
        button->show();
        return *button;
    }

    // Writes to the row behind the buttons, as another station would; a button drawn before keeps
    // its old display.
    void seat(QStringView area, int slot, const Row& values) {
        Row changes;
        for (const Row::Cell& cell : values) changes.set(numbered(cell.name, slot), cell.value);
        host.source().update(tables::areaRows, changes, {{u"areano", area.toString()}});
    }

    // Adds the slot to each name, so ttime and tmqty for slot 2 read ttime2 and tmqty2.
    QString slot(QStringView area, int slot, QStringView fields) {
        const std::optional<Row> row = host.source().first(tables::areaRows, {{u"areano", area.toString()}});
        QStringList texts;
        for (const QStringView field : fields.split(u' ')) texts << row->get(numbered(field, slot)).toString();
        return texts.join(u'|');
    }
};
IN_BOTH_MODES(AreaRows);

TEST_P(AreaRows, AJoinedTableOrdersOnItsMainTableAndShowsItsOwnSlot) {
    qmtablebtn& b4 = place(u"B4", 4, u"B1");
    duringOrder = [&] { seat(u"B", 4, {{u"ttime", u"09:21"}, {u"tmqty", 5}, {u"btrem", u"B1"}}); };
    touch(b4);
    ASSERT_EQ(forms.size(), 1U);
    // Expects the order under B1, the main table, while B4 was touched.
    EXPECT_EQ(Value(forms[0]).toString(), Value(Values{5, 1, u"B1"_s, u"09:41"_s, u"B"_s, u"amy"_s, true}).toString());
    EXPECT_EQ(shown(b4), u"09:21|5人|用餐中");
    // A joined table shows the joined colour even while guests are dining at it.
    EXPECT_EQ(colour(b4), joinedColour);
    // 20 of the 100 minutes, at 1.3 each, are 26.
    EXPECT_EQ(bar(b4), 26);
    EXPECT_EQ(b4.pbtrem, u"B1");
    place(u"B1", 1);
    if (!onServer()) screenshot(screen, u"floor_plan_area_row"_s);

    auto& status = *b4.findChild<DisplayBox*>(u"tbnowcond"_s);
    EXPECT_EQ(status.ink(), 0);
    // Puts the paid status into the display alone, and the touch then refuses the order and turns
    // the text green.
    status.setValue(u"已結帳"_s);
    touch(b4);
    EXPECT_EQ(status.ink(), 0x00FF00);
    EXPECT_THAT(messages.take(), ElementsAre(u"請先清桌後,再行點餐!"));
    if (onServer()) {
        EXPECT_EQ(slot(u"B", 4, u"opuser"), stationUser(context));
    }
}

TEST_P(AreaRows, AChangeBetweenAreasMovesTheSlot) {
    set(qm::marks::english, u"!");
    seat(u"A", 2, {{u"ttime", u"09:00"}, {u"tmqty", 3}, {u"tamo", 450}, {u"btrem", u"A1"}});
    add(tables::openOrders, {{u"tradeno", u"T0002"}, {u"deskno", u"A2"}});
    // A2 is drawn after its slot was filled, so the button knows the guests from the start.
    qmtablebtn& from = place(u"A2", 2);
    touch(from);
    // Forgets the form that the plain touch above opened.
    forms.clear();
    qmtablebtn& to = place(u"B3", 3);
    command(TableButton::changing);
    touch(from);
    messages.answers = {Button::yes};
    touch(to);
    EXPECT_THAT(messages.take(), ElementsAre(u"Change table to B3?", u"In other tables to complete!"));
    EXPECT_EQ(slot(u"A", 2, u"ttime tmqty tamo btrem"), u"|0|0|A1");
    // The joining text A1 stays behind in area A, as it belongs to the table and not to its
    // guests.
    EXPECT_EQ(slot(u"B", 3, u"ttime tmqty tamo btrem"), u"09:00|3|450|");
    EXPECT_THAT(stored(tables::openOrders, u"deskno"), ElementsAre(u"B3"));
    EXPECT_EQ(from.pnowcond, u"");

    command(TableButton::changing);
    to.pnowcond = u"Dine In"_s;
    to.setChoice(Choice::none);
    // A reserved source is refused, and its status stands in the message as it was set, whatever
    // the language.
    from.pnowcond = u"保留"_s;
    touch(from);
    EXPECT_THAT(messages.take(), ElementsAre(u"The table保留,can not change table!"));
    command(TableButton::clearing);
    touch(to);
    touch(to);
    EXPECT_THAT(messages.take(), ElementsAre(u"This table has been selected,do not have to repeat the selected"));
}

TEST_P(AreaRows, AChangeToASlotTakenMeanwhileIsRefusedAndKeepsTheSource) {
    seat(u"A", 1, {{u"ttime", u"09:00"}, {u"tmqty", 2}});
    add(tables::openOrders, {{u"tradeno", u"T0003"}, {u"deskno", u"A1"}});
    qmtablebtn& from = place(u"A1", 1);
    qmtablebtn& to = place(u"A2", 2);
    command(TableButton::changing);
    touch(from);
    // The button of A2 was drawn free before this write, so the row has to be read again when the
    // change is carried out.
    seat(u"A", 2, {{u"ttime", u"09:30"}});  // another station seats guests there
    messages.answers = {Button::yes};
    touch(to);
    EXPECT_THAT(messages.take(), ElementsAre(u"確定換桌至A2?", u"本桌不是空桌,無法執行換桌作業,請重新點選"));
    // Command 0 and source 1: the change has ended, but the source is kept for another try.
    EXPECT_EQ(property(u"pcmdtype") + property(u"poldpkno"), u"01");
    EXPECT_TRUE(host.member<QTimer>(u"timer1").isActive());
    EXPECT_EQ(slot(u"A", 1, u"ttime tmqty"), u"09:00|2");
    // The destination keeps the other station's time, and none of the source's diners have reached
    // it.
    EXPECT_EQ(slot(u"A", 2, u"ttime tmqty"), u"09:30|0");
    EXPECT_THAT(stored(tables::openOrders, u"deskno"), ElementsAre(u"A1"));

    // While the plan is laid out, a touch only moves the red mark.
    from.prunmode = to.prunmode = 1;
    // Clears the mark left by the change, so that the layout check starts from an unmarked table.
    from.setChoice(Choice::none);
    touch(from);
    touch(to);
    EXPECT_EQ(from.choice(), Choice::none);
    EXPECT_EQ(to.choice(), Choice::layout);
    EXPECT_EQ(property(u"pprepkno"), u"2");
    EXPECT_TRUE(forms.empty());
}

TEST_F(LocalFloorPlan, AreaRowsLetTwoStationsInLocally) {
    table(tables::areaRows, areaFields(), {{{u"areano", u"A"}, {u"tabno1", u"A1"}, {u"opuser1", u"ELSEWHERE"}}});
    // The button is made by a function called on the spot and passed on as a TableButton. It was
    // never drawn from the row, so the touch has to read the slot itself.
    touch(static_cast<TableButton&>(*[&] {
        auto* button = new qmtablebtn(screen, u"Tablebtn1");
        button->setParent(plan);
        button->ppkno = 1;
        button->pnowtableno = u"A1"_s;
        button->setGeometry(10, 10, 130, 105);
        button->show();
        return button;
    }()));
    // In local mode the user noted in the slot does not keep a second station out.
    EXPECT_EQ(forms.size(), 1U);
    EXPECT_THAT(messages.take(), IsEmpty());
}

TEST_F(FloorPlanOnTheServer, AnAreaRowTableHeldByAnotherStationIsRefused) {
    table(tables::areaRows, areaFields(), {{{u"areano", u"A"}, {u"tabno1", u"A1"}, {u"opuser1", u"ELSEWHERE"}}});
    auto* button = new qmtablebtn(screen, u"Tablebtn1");
    button->setParent(plan);
    button->ppkno = 1;
    button->pnowtableno = u"A1"_s;
    button->setGeometry(10, 10, 130, 105);
    button->show();
    // On the server the slot's user is a bar to the order, and the message names that user.
    touch(*button);
    EXPECT_TRUE(forms.empty());
    EXPECT_THAT(messages.take(), ElementsAre(u"目前此桌ELSEWHERE已在點餐中"));
    set(marks::noOccupancyCheck, u"!");
    // The slot still names the other user unless the touch changes it, but with the check switched
    // off the form opens.
    touch(*button);
    EXPECT_EQ(forms.size(), 1U);
}

}  // namespace
}  // namespace qm::ordering
