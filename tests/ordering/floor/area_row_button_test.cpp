/*
 * Checks the table buttons whose data lies in numbered slots of one row per area: ordering,
 * refusal, changing tables and marking in layout. The fixture adds area rows to the floor plan,
 * place() draws a button from its slot, seat() writes a slot as another station would, and slot()
 * reads it back. Buttons keep what they were drawn with, so a test can change the row behind them
 * before the next touch.
 */
#include "floor_fixture.h"

namespace qm::ordering {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// ---- The area-row button

constexpr int slots = 4;

// Builds one group of columns per slot. The number replaces %1 wherever it stands in the group, so
// slot 2 gives tabno2, ttime2 and so on up to opuser2.
QString areaFields() {
    QString fields = u"areano C(10), usetime N(5)"_s;
    for (int slot = 1; slot <= slots; ++slot)
        fields +=
            u", tabno%1 C(20), ttime%1 C(5), tmqty%1 N(5), tamo%1 N(14,4), tabcolor%1 N(10), btrem%1 C(20), "
            u"opuser%1 C(30)"_s.arg(slot);
    return fields;
}

// Holds areas A and B with four free tables each, A1 to A4 and B1 to B4, and a dining time of 100
// minutes that the bar lengths are reckoned from.
class AreaRows : public testing::TestWithParam<Source::Mode>, public FloorPlan {
protected:
    AreaRows() : FloorPlan(GetParam()) {
        table(tables::areaRows, areaFields());
        for (const QStringView area : {u"A", u"B"}) {
            Row row{{u"areano", area.toString()}, {u"usetime", 100}};
            for (int slot = 1; slot <= slots; ++slot) {
                row.set(numbered(u"tabno", slot), area.toString() + QString::number(slot));
                // The slots are filled with empty texts and zeros, so that a test comparing a slot
                // sees plain empty values before anyone sits there.
                for (const QString& field : {u"ttime"_s, u"btrem"_s, u"opuser"_s})
                    row.set(numbered(field, slot), u""_s);
                for (const QString& field : {u"tmqty"_s, u"tamo"_s, u"tabcolor"_s}) row.set(numbered(field, slot), 0);
            }
            add(tables::areaRows, row);
        }
    }

    // Draws the button from the area named by the first letter of its number, and that area must
    // have a row, as the result of the lookup is used unchecked. joinedTo is set after showSlot,
    // so it stands whatever the slot holds.
    qmtablebtn& place(QStringView number, int slot, QStringView joinedTo = {}) {
        qmtablebtn& button = slotButton(number, slot);
        button.setCaption(number.toString());
        button.showSlot(*host.source().first(tables::areaRows, {{u"areano", number.left(1).toString()}}), slot);
        button.pbtrem = joinedTo.toString();
        return button;
    }

    // Takes field names without their number and adds the slot, so ttime for slot 4 is written to
    // ttime4. The buttons are not redrawn.
    void seat(QStringView area, int slot, const Row& values) {
        Row changes;
        for (const Row::Cell& cell : values) changes.set(numbered(cell.name, slot), cell.value);
        host.source().update(tables::areaRows, changes, {{u"areano", area.toString()}});
    }

    // Reads the fields from the table file and not from a button, joined with bars. The area must
    // have a row.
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
    // The order changes the slot while its form is open, and the button has to pick the new values
    // up once the form returns.
    duringOrder = [&] { seat(u"B", 4, {{u"ttime", u"09:21"}, {u"tmqty", 5}, {u"btrem", u"B1"}}); };
    touch(b4);
    ASSERT_EQ(forms.size(), 1U);
    // The form gets B1, the table that B4 is joined to, though B4 was touched; the time, diners
    // and status shown below are still those of B4's own slot.
    EXPECT_EQ(Value(forms[0]).toString(), Value(Values{5, 1, u"B1"_s, u"09:41"_s, u"B"_s, u"amy"_s, true}).toString());
    EXPECT_EQ(shown(b4), u"09:21|5人|用餐中");
    EXPECT_EQ(colour(b4), joinedColour);
    // From 09:21 to 09:41 are 20 of the 100 minutes, and 20 / 100 of the 130 wide button are 26.
    EXPECT_EQ(bar(b4), 26);
    EXPECT_EQ(b4.pbtrem, u"B1");
    place(u"B1", 1);
    if (!onServer()) screenshot(screen, u"floor_plan_area_row"_s);

    auto& status = *b4.findChild<DisplayBox*>(u"tbnowcond"_s);
    EXPECT_EQ(status.ink(), 0);
    // The paid status is written into the display box alone, not into the row, and still stops the
    // order.
    status.setValue(u"已結帳"_s);
    touch(b4);
    EXPECT_EQ(status.ink(), 0x00FF00);
    EXPECT_THAT(messages.take(), ElementsAre(u"請先清桌後,再行點餐!"));
    if (onServer()) {
        // On the server the slot still names this station's user after the form has closed.
        EXPECT_EQ(slot(u"B", 4, u"opuser"), stationUser(context));
    }
}

TEST_P(AreaRows, AJoinedTableThatNoSlotHoldsSaysSoAndOpensNothing) {
    // B9 is in no slot of area B's row, and area C has no row at all.
    for (const auto& [number, joinedTo, area] : {std::tuple{u"B9"_s, u"B1"_s, u"B"_s}, {u"A4"_s, u"C1"_s, u"C"_s}}) {
        // The area searched is that of the table joined to: A4 with C1 is looked for in area C,
        // although A4 has a slot in area A.
        qmtablebtn& button = place(number, 4, joinedTo);
        touch(button);
        EXPECT_TRUE(forms.empty());
        EXPECT_THAT(messages.take(),
                    ElementsAre(u"本桌"_s + number + u"不在"_s + area + u"區的桌位中,無法點餐,請檢查區域桌位設定"_s));
        // The refresh timer must run again after the refusal, or the plan would stand still.
        EXPECT_TRUE(host.member<QTimer>(u"timer1").isActive());
    }
    EXPECT_EQ(slot(u"B", 4, u"opuser"), u"") << "no slot is held for it";
}

TEST_P(AreaRows, AChangeBetweenAreasMovesTheSlot) {
    set(qm::marks::english, u"!");
    seat(u"A", 2, {{u"ttime", u"09:00"}, {u"tmqty", 3}, {u"tamo", 450}, {u"btrem", u"A1"}});
    add(tables::openOrders, {{u"tradeno", u"T0002"}, {u"deskno", u"A2"}});
    qmtablebtn& from = place(u"A2", 2);
    touch(from);
    forms.clear();
    qmtablebtn& to = place(u"B3", 3);
    // A change takes two touches under one command, first the source and then the destination, and
    // the answer must be ready before the second touch asks for it.
    command(TableButton::changing);
    touch(from);
    messages.answers = {Button::yes};
    touch(to);
    EXPECT_THAT(messages.take(), ElementsAre(u"Change table to B3?", u"In other tables to complete!"));
    // Time, diners and amount leave the source, but btrem stays: A2 keeps its A1 and B3 does not
    // receive it.
    EXPECT_EQ(slot(u"A", 2, u"ttime tmqty tamo btrem"), u"|0|0|A1");
    EXPECT_EQ(slot(u"B", 3, u"ttime tmqty tamo btrem"), u"09:00|3|450|");
    EXPECT_THAT(stored(tables::openOrders, u"deskno"), ElementsAre(u"B3"));
    EXPECT_EQ(from.pnowcond, u"");

    command(TableButton::changing);
    // The statuses are set on the buttons themselves, without a write to the rows. The refusal
    // puts the status into the English sentence just as the button holds it.
    to.pnowcond = u"Dine In"_s;
    to.setChoice(Choice::none);
    from.pnowcond = u"保留"_s;
    touch(from);
    EXPECT_THAT(messages.take(), ElementsAre(u"The table保留,can not change table!"));
    command(TableButton::clearing);
    // Clearing collects tables, so the second touch on the same one is answered with a message.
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
    // The write comes after the source was chosen, and A2's button still looks free. The refusal
    // therefore has to come from a fresh look at the row, after the question was answered with
    // yes.
    seat(u"A", 2, {{u"ttime", u"09:30"}});  // another station seats guests there
    messages.answers = {Button::yes};
    touch(to);
    EXPECT_THAT(messages.take(), ElementsAre(u"確定換桌至A2?", u"本桌不是空桌,無法執行換桌作業,請重新點選"));
    // The command is back at 0 while poldpkno keeps 1, the key of A1, so another destination can
    // be chosen without touching the source again.
    EXPECT_EQ(property(u"pcmdtype") + property(u"poldpkno"), u"01");
    EXPECT_TRUE(host.member<QTimer>(u"timer1").isActive());
    EXPECT_EQ(slot(u"A", 1, u"ttime tmqty"), u"09:00|2");
    EXPECT_EQ(slot(u"A", 2, u"ttime tmqty"), u"09:30|0");
    EXPECT_THAT(stored(tables::openOrders, u"deskno"), ElementsAre(u"A1"));

    // While the plan is laid out, a touch only moves the red mark.
    from.prunmode = to.prunmode = 1;
    // The change above left its mark on the source, so it is taken off before the layout touches
    // are checked.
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
    // The button was drawn from no row, so the touch has to read the slot itself. In local mode
    // the foreign user in opuser1 does not stop the order.
    touch(slotButton(u"A1", 1));
    EXPECT_EQ(forms.size(), 1U);
    EXPECT_THAT(messages.take(), IsEmpty());
}

TEST_F(FloorPlanOnTheServer, AnAreaRowTableHeldByAnotherStationIsRefused) {
    table(tables::areaRows, areaFields(), {{{u"areano", u"A"}, {u"tabno1", u"A1"}, {u"opuser1", u"ELSEWHERE"}}});
    qmtablebtn& button = slotButton(u"A1", 1);
    // The same slot contents that let the order through in local mode refuse it on the server and
    // name the holder.
    touch(button);
    EXPECT_TRUE(forms.empty());
    EXPECT_THAT(messages.take(), ElementsAre(u"目前此桌ELSEWHERE已在點餐中"));
    set(marks::noOccupancyCheck, u"!");
    // With noOccupancyCheck set, the same button opens the form although opuser1 was not changed
    // by the test.
    touch(button);
    EXPECT_EQ(forms.size(), 1U);
}

}  // namespace
}  // namespace qm::ordering
