#include "floor_fixture.h"

namespace qm::ordering {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

IN_BOTH_MODES(FloorPlanInBothModes);

// ---- Ordering

TEST_P(FloorPlanInBothModes, AnOrderMarksTheTableWhileTheFormIsOpenAndShowsItAfterwards) {
    set(marks::unpaidSurcharge, u"10");
    set(marks::amountAfterDiners);
    setDecimals(2, 2, 0);
    tablebtn& a1 = draw(u"A1", 1);
    duringOrder = [&] {
        EXPECT_EQ(row(u"A1", u"opmark opuser"), u"1|_RUN000001");
        host.source().update(
            tables::diningTables,
            {{u"nowcond", u"用餐中"}, {u"intime", u"09:11"}, {u"inpeople", 4}, {u"Tamount", 1000}, {u"usetime", 60}},
            {{u"tableno", u"A1"}});
    };
    touch(a1);

    ASSERT_EQ(forms.size(), 1U);
    EXPECT_EQ(Value(forms[0]).toString(), Value(Values{5, 1, u"A1"_s, u"09:41"_s, u"A"_s, u"S01"_s, true}).toString());
    EXPECT_THAT(messages.take(), IsEmpty());
    EXPECT_EQ(row(u"A1", u"opmark opuser"), u"0|");
    EXPECT_EQ(shown(a1), u"09:11|4人$1100|用餐中");
    EXPECT_EQ(colour(a1), diningColour);
    EXPECT_EQ(bar(a1), 65);  // half of the hour, half of the table
    EXPECT_FALSE(lit(a1, u"notelight"));
    EXPECT_FALSE(host.property(u"paddmode").logical());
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
    for (const Case& c : {Case{u"用餐中", 1000, u"4人$1100"}, Case{u"已結帳", 1000, u"4人$1000"},
                          Case{u"待結帳", 0, u"4人"}, Case{u"", 15, u"4人$17"}})
        EXPECT_EQ(dinersText(context, 4, c.amount, shownAmount(context, c.status, c.amount)), c.shown) << c.amount;
}

TEST_P(FloorPlanInBothModes, ATableHeldByAnotherStationDoesNotOpenAndOneHeldByThisStationStaysHeld) {
    tablebtn& other = draw(u"A1", 1, {{u"opmark", 1}, {u"opuser", u"_RUN000002"}, {u"nowcond", u"用餐中"}});
    tablebtn& ours = draw(u"A2", 2, {{u"opmark", 1}, {u"opuser", u"_RUN000001"}});
    host.source().update(tables::diningTables, {{u"inpeople", 3}}, {{u"tableno", u"A1"}});
    touch(other);
    EXPECT_THAT(messages.take(), ElementsAre(u"目前此桌_RUN000002已在點餐中"));
    EXPECT_TRUE(forms.empty());
    EXPECT_EQ(shown(other), u"|3人|用餐中") << "the display is refreshed all the same";

    touch(ours);
    EXPECT_EQ(forms.size(), 1U);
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
    touch(a1);
    EXPECT_TRUE(forms.empty());
    EXPECT_THAT(messages.take(), ElementsAre(u"目前此桌_RUN000009已在點餐中"));
    EXPECT_EQ(row(u"A1", u"opmark opuser"), u"1|_RUN000009");
}

TEST_P(FloorPlanInBothModes, AnOrderingFormThatFailsLeavesTheTableToOtherStations) {
    tablebtn& a1 = draw(u"A1", 1);
    duringOrder = [] { throw Error(Text(u"the ordering form broke")); };
    touch(a1);
    EXPECT_THAT(messages.take(), ElementsAre(Mentions(u"the ordering form broke")));
    EXPECT_EQ(row(u"A1", u"opmark opuser"), u"0|");

    duringOrder = nullptr;
    context.set(_xSysrunid, u"_RUN000002"_s);
    touch(a1);
    EXPECT_EQ(forms.size(), 2U);
    EXPECT_THAT(messages.take(), IsEmpty());
}

TEST_F(FloorPlanOnTheServer, AMarkThatCannotBeWrittenStopsTheOrder) {
    tablebtn& a1 = draw(u"A1", 1);
    server->run(
        u"create function refuse() returns trigger as $$ begin if new.opmark = 1 then raise exception 'disk full'; "
        u"end if; return new; end $$ language plpgsql; "
        u"create trigger refuse before update on st_tstable for each row execute function refuse()"_s);
    touch(a1);
    EXPECT_TRUE(forms.empty());
    EXPECT_THAT(messages.take(), ElementsAre(u"通道無法建立,請重新進入"));
    EXPECT_EQ(row(u"A1", u"opmark opuser"), u"0|");
}

TEST_F(LocalFloorPlan, AMarkThatCannotBeWrittenStopsTheOrder) {
    tablebtn& a1 = draw(u"A1", 1);
    // Another station is in the middle of its own writes to the table's row.
    Workspace station(context.environment());
    Transaction holding(station);
    Cursor& tables = station.use(u"tstable"_s);
    tables.top();
    tables.set(u"inpeople", 0);
    touch(a1);
    EXPECT_TRUE(forms.empty());
    EXPECT_THAT(messages.take(), ElementsAre(Mentions(u"tstable")));
    EXPECT_EQ(row(u"A1", u"opmark opuser"), u"0|");
}

TEST_P(FloorPlanInBothModes, ReservedAndPaidTablesAndAMissingOrderTakerAreRefused) {
    tablebtn& reserved = draw(u"A1", 1, {{u"nowcond", u"保留中"}});
    tablebtn& paid = draw(u"A2", 2, {{u"nowcond", u"已結帳"}});
    touch(reserved);
    EXPECT_THAT(messages.take(), ElementsAre(u"本桌保留中,無法執行點餐作業!"));
    EXPECT_FALSE(host.member<QTimer>(u"timer1").isActive()) << "a reserved table leaves the refresh off";
    for (const int command : {0, 2, 3, 4, 5, 6}) {
        this->command(command);
        touch(paid);
        EXPECT_THAT(messages.take(), ElementsAre(u"請先清桌後,再行點餐!")) << command;
    }
    paid.prunmode = 1;
    touch(paid);
    EXPECT_THAT(messages.take(), ElementsAre(u"請先清桌後,再行點餐!"));
    paid.prunmode = 0;
    command(TableButton::clearing);
    touch(paid);
    EXPECT_EQ(property(u"pPklist"), u",2");

    command(TableButton::ordering);
    context.set(_xNowuser, u"nobody"_s);
    tablebtn& free = draw(u"A3", 3);
    touch(free);
    EXPECT_THAT(messages.take(), ElementsAre(u"請輸入正確的資訊"));
    EXPECT_TRUE(forms.empty());
}

TEST_F(FloorPlanOnTheServer, TheLockRequestTogglesTheCheckoutLock) {
    tablebtn& a1 = draw(u"A1", 1);
    host.setBox(u"stextbox1", u"鎖定處理"_s);
    host.setProperty(u"paddlock", true);
    touch(a1);
    EXPECT_THAT(messages.take(), ElementsAre(u"A1用餐結帳鎖定,目前無法再加點餐!"));
    EXPECT_TRUE(forms.empty());
    EXPECT_EQ(row(u"A1", u"paylock"), u"1");
    EXPECT_EQ(boxes(u"stextbox1"), u"");

    touch(a1);
    EXPECT_THAT(messages.take(), ElementsAre(u"A1目前此桌用餐結帳鎖定,無法加點餐!"));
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
    for (const Case& c :
         {Case{QTime(13, 30), u"12:00", 130, true, true}, Case{QTime(12, 30), u"12:00", 43, false, false},
          Case{QTime(0, 10), u"23:50", 29, false, false}, Case{QTime(1, 5), u"23:50", 108, true, false}}) {
        now.setTime(c.now);
        tablebtn& table = draw(u"T", 1, {{u"nowcond", u"用餐中"}, {u"intime", c.seated.toString()}, {u"usetime", 90}});
        EXPECT_EQ(bar(table), c.bar) << c.now.toString().toStdString();
        EXPECT_EQ(lit(table, u"notelight"), c.first);
        EXPECT_EQ(lit(table, u"notelight2"), c.second);
        host.source().remove(tables::diningTables, {{u"tableno", u"T"}});
        delete &table;
    }
    EXPECT_EQ(minutesSeated(u"23:50", QDateTime(QDate(2024, 1, 6), QTime(0, 10))), 20);
}

TEST_P(FloorPlanInBothModes, JoinedTablesFollowTheirMainTable) {
    tablebtn& main = draw(u"A1", 1, {{u"tablebind", 1}});
    tablebtn& joined = draw(u"A2", 2, {{u"tablebind", 1}, {u"btableno", u"A1"}});
    duringOrder = [&] {
        host.source().update(tables::diningTables,
                             {{u"nowcond", u"待結帳"}, {u"intime", u"09:00"}, {u"inpeople", 6}, {u"usetime", 0}},
                             {{u"tableno", u"A1"}});
    };
    touch(main);
    EXPECT_EQ(row(u"A2", u"nowcond intime inpeople"), u"待結帳|09:00|6");
    EXPECT_EQ(shown(joined), u"09:00|6人|待結帳");
    EXPECT_EQ(colour(joined), diningColour);
    EXPECT_EQ(bar(joined), 0);

    // A wider joined table shows the main table's bar at the main table's length.
    joined.resize(200, 105);
    duringOrder = [&] {
        host.source().update(tables::diningTables, {{u"intime", u"08:45"}, {u"usetime", 60}}, {{u"tableno", u"A1"}});
    };
    touch(main);
    EXPECT_EQ(bar(main), 121);  // 56 minutes of the hour
    EXPECT_EQ(bar(joined), 121);
    EXPECT_TRUE(lit(joined, u"notelight"));
}

TEST_F(LocalFloorPlan, TheSecondScreenProgramIsStartedWhenItsRecordAsks) {
    set(marks::customerOutput, u"2");
    const QString started = folder.path(u"started"_s);
    const QString program = folder.write(u"scr2show"_s, u"#!/bin/sh\ntouch started\n"_s.toUtf8());
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    touch(draw(u"A1", 1));
    EXPECT_THAT(secondScreen(u"Scr2_data", u"autoexit"), ElementsAre(u"1"));
    for (int tries = 0; tries < 100 && !QFile::exists(started); ++tries) QThread::msleep(50);
    EXPECT_TRUE(QFile::exists(started));

    QFile::remove(started);
    touch(*button(1));
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(started)) << "the program runs already";
}

// ---- Clearing, reserving, changing

TEST_P(FloorPlanInBothModes, ClearingChoosesAJoinedGroupOnceAndReservingAppendsAgain) {
    tablebtn& main = draw(u"A1", 1, {{u"tablebind", 1}});
    draw(u"A2", 2, {{u"tablebind", 1}, {u"btableno", u"A1"}});
    tablebtn& lone = draw(u"A3", 3, {{u"tablebind", 1}, {u"btableno", u"A9"}});
    command(TableButton::clearing);
    touch(main);
    touch(lone);
    touch(main);
    EXPECT_THAT(messages.take(), ElementsAre(u"本桌已選入,不必重覆選取"));
    EXPECT_EQ(property(u"pPklist"), u",1,2,3");
    EXPECT_EQ(button(2)->choice(), Choice::chosen);

    host.setProperty(u"pPklist", u""_s);
    command(TableButton::reserving);
    touch(lone);
    touch(lone);
    EXPECT_EQ(property(u"pPklist"), u",3,3");
    EXPECT_EQ(lone.findChild<TableSurface*>(u"execbtn"_s)->borderWidth(), 3);
}

TEST_P(FloorPlanInBothModes, AChangeMovesTheOrderAndTheStatusToAFreeTable) {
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

    touch(taken);
    EXPECT_EQ(property(u"pcmdtype"), u"0");
    command(TableButton::changing);
    touch(empty);
    EXPECT_THAT(messages.take(), ElementsAre(u"本桌待結帳,無法執行換桌作業!", u"本桌無點餐資料,不須執行換桌作業!"));
    command(TableButton::changing);
    touch(from);
    touch(taken);
    EXPECT_THAT(messages.take(), ElementsAre(u"本桌不是空桌,無法執行換桌作業,請重新點選"));
    EXPECT_EQ(property(u"pcmdtype"), u"0");
    EXPECT_EQ(property(u"poldpkno"), u"1") << "a refused destination keeps the source";

    command(TableButton::changing);
    messages.answers = {Button::yes};
    touch(to);
    EXPECT_THAT(messages.take(), ElementsAre(u"確定換桌至A3?", u"換桌完成!"));
    EXPECT_EQ(row(u"A1", u"nowcond intime inpeople tamount btableno prncond savemark"), u"||0|0||0|0");
    EXPECT_EQ(row(u"A3", u"nowcond intime inpeople tamount btableno prncond savemark"), u"用餐中|09:00|2|300|A7|1|0");
    EXPECT_THAT(stored(tables::openOrders, u"tradeno deskno"), ElementsAre(u"T0001|A3"));
    EXPECT_EQ(from.choice(), Choice::none);
    EXPECT_EQ(bar(from), 0);
    EXPECT_FALSE(lit(from, u"prnlight"));
    EXPECT_EQ(property(u"poldpkno") + property(u"pOldtradeno") + property(u"pcmdtype"), u"00");

    command(TableButton::changing);
    touch(to);
    messages.answers = {Button::no};
    touch(empty);
    EXPECT_THAT(messages.take(), ElementsAre(u"確定換桌至A4?"));
    EXPECT_EQ(row(u"A3", u"nowcond"), u"用餐中");
    EXPECT_EQ(property(u"poldpkno"), u"0");
}

TEST_P(FloorPlanInBothModes, AChangeToATableThatWasRemovedOrTakenMeanwhileStops) {
    draw(u"A1", 1, {{u"nowcond", u"用餐中"}, {u"inpeople", 2}});
    tablebtn& gone = draw(u"A2", 2);
    tablebtn& taken = draw(u"A3", 3);
    add(tables::openOrders, {{u"tradeno", u"T0001"}, {u"deskno", u"A1"}});
    command(TableButton::changing);
    touch(*button(1));
    host.source().remove(tables::diningTables, {{u"tableno", u"A2"}});
    messages.answers = {Button::yes};
    touch(gone);
    // Refused as a table seen taken is: the command ends, the refresh runs again, and the source stays chosen.
    EXPECT_EQ(property(u"pcmdtype") + property(u"poldpkno") + property(u"pOldtradeno"), u"01T0001");
    EXPECT_TRUE(host.member<QTimer>(u"timer1").isActive());
    command(TableButton::changing);
    host.source().update(tables::diningTables, {{u"nowcond", u"保留中"}}, {{u"tableno", u"A3"}});
    messages.answers = {Button::yes};
    touch(taken);
    EXPECT_THAT(messages.take(), ElementsAre(u"確定換桌至A2?", u"本桌已撤桌無法執行換桌作業,請重新選擇",
                                             u"確定換桌至A3?", u"本桌不是空桌,無法執行換桌作業,請重新點選"));
    EXPECT_EQ(property(u"pcmdtype") + property(u"poldpkno"), u"01");
    EXPECT_TRUE(host.member<QTimer>(u"timer1").isActive());
    EXPECT_EQ(row(u"A1", u"nowcond inpeople"), u"用餐中|2");
    EXPECT_THAT(stored(tables::openOrders, u"deskno"), ElementsAre(u"A1"));
}

TEST_F(FloorPlanOnTheServer, AWriteThatFailsInTheMiddleOfAChangeLeavesBothTablesAsTheyWere) {
    draw(u"A1", 1, {{u"nowcond", u"用餐中"}, {u"intime", u"09:00"}, {u"inpeople", 2}, {u"Tamount", 300}});
    tablebtn& to = draw(u"A3", 3);
    add(tables::openOrders, {{u"tradeno", u"T0001"}, {u"deskno", u"A1"}});
    server->run(
        u"create function refuse() returns trigger as $$ begin if new.tableno = 'A3' and new.nowcond <> '' then "
        u"raise exception 'disk full'; end if; return new; end $$ language plpgsql; "
        u"create trigger refuse before update on st_tstable for each row execute function refuse()"_s);
    command(TableButton::changing);
    touch(*button(1));
    messages.answers = {Button::yes};
    touch(to);
    EXPECT_THAT(messages.take(), ElementsAre(u"確定換桌至A3?", u"通道無法建立,請重新進入"));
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
    Transaction holding(station);
    Cursor& orders = station.use(u"toutp"_s);
    orders.top();
    orders.set(u"tradeno", u"T0001"_s);
    messages.answers = {Button::yes};
    touch(to);
    EXPECT_THAT(messages.take(), ElementsAre(u"確定換桌至A3?", Mentions(u"toutp")));
    EXPECT_EQ(row(u"A1", u"nowcond intime inpeople tamount"), u"用餐中|09:00|2|300");
    EXPECT_EQ(row(u"A3", u"nowcond intime inpeople tamount"), u"||0|0");
}

// ---- Joining, laying out, and the look

TEST_P(FloorPlanInBothModes, AJoinChoosesAMainTableAndFurtherTablesEachOnce) {
    tablebtn& main = draw(u"A1", 1, {{u"nowcond", u"用餐中"}});
    tablebtn& dining = draw(u"A2", 2, {{u"nowcond", u"用餐中"}});
    tablebtn& free = draw(u"A3", 3);
    tablebtn& joined = draw(u"A4", 4, {{u"tablebind", 1}});
    command(TableButton::joining);
    touch(joined);
    touch(main);
    touch(dining);
    touch(main);
    touch(free);
    touch(free);
    EXPECT_THAT(messages.take(),
                ElementsAre(u"本桌已併桌,無法再執行併桌作業,請重新選擇", u"本桌用餐中無法執行併桌作業,請重新選擇",
                            u"本桌用餐中無法執行併桌作業,請重新選擇", u"本桌已選入,不必重覆選取"));
    EXPECT_EQ(property(u"paddtableno") + property(u"paddtablepk") + property(u"pPklist"), u"A11,3");
    EXPECT_EQ(main.choice(), Choice::chosen);
    EXPECT_EQ(free.choice(), Choice::further);

    command(TableButton::joiningForOneBill);
    touch(dining);
    touch(main);
    EXPECT_THAT(messages.take(), ElementsAre(u"本桌已選入,不必重覆選取"));
    EXPECT_EQ(property(u"pPklist"), u",3,2");
}

TEST_F(LocalFloorPlan, ALayoutEditClickFillsTheEditFieldsAndMovesTheRedMark) {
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
    touch(first);
    touch(second);
    EXPECT_EQ(first.choice(), Choice::none);
    EXPECT_EQ(second.choice(), Choice::layout);
    EXPECT_EQ(property(u"pprepkno"), u"2");
    EXPECT_EQ(boxes(u"getkey2.text1 getkey3.text1 getkey4.text1 getkey5.text1 getkey6.text1 getkey7.text1 "
                    u"getkey8.text1 getkey9.text1 getkey10.text1 getkey11.text1"),
              u"99|130|105|255|細明體,12,|A2|包廂|2|155|10");

    host.setProperty(u"pTablemove", true);
    touch(first);
    EXPECT_EQ(second.choice(), Choice::layout);
    EXPECT_TRUE(forms.empty());
}

TEST_F(LocalFloorPlan, AFloorPlanInEveryStatus) {
    set(marks::amountAfterDiners);
    set(marks::secondWarning, u"95");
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
    chosen.setChoice(Choice::chosen);
    draw(u"A9", 9, {{u"tablebind", 1}, {u"nowcond", u"用餐中"}, {u"intime", u"13:20"}, {u"inpeople", 8}});
    draw(u"A10", 10,
         {{u"tablebind", 1}, {u"btableno", u"A9"}, {u"nowcond", u"用餐中"}, {u"intime", u"13:20"}, {u"inpeople", 8}})
        .setChoice(Choice::further);
    for (const QRect& place : {button(1)->geometry(), button(10)->geometry()})
        EXPECT_TRUE(plan->rect().contains(place));
    screenshot(screen, u"floor_plan_statuses"_s);
}

}  // namespace
}  // namespace qm::ordering
