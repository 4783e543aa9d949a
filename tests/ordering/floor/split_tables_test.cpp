#include "floor_fixture.h"

namespace qm::ordering {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// ---- Splitting and undoing a split

class Splitting : public FloorPlanInBothModes {
protected:
    /// Has the split form draw these tables: number, left, top.
    void drawInForm(std::vector<std::tuple<QString, int, int>> parts, bool abandon = false) {
        dialog(u"sptable", [this, parts, abandon](const Values& arguments) {
            splitArguments = arguments;
            Cursor& work = *context.workspace().selected();
            for (const auto& [number, left, top] : parts)
                work.append({{u"tableno", number},
                             {u"tbleft", left},
                             {u"tbtop", top},
                             {u"tbwidth", 100},
                             {u"tbHeight", 80},
                             {u"tbpamt", 1}});
            if (abandon) setVariable(u"lcWork_mark", u"0"_s);
        });
    }
    /// Touches the button while a write of the table files fails: on the server by the trigger that `statements`
    /// make, locally as another station holds the record that `hold` changes in its open transaction.
    void touchWhileAWriteFails(TableButton& button, const QString& statements,
                               const std::function<void(Workspace&)>& hold) {
        std::optional<Workspace> station;
        std::optional<Transaction> holding;
        if (onServer()) {
            server->run(statements);
        } else {
            station.emplace(context.environment());
            holding.emplace(*station);
            hold(*station);
        }
        touch(button);
    }

    Values splitArguments;
};
IN_BOTH_MODES(Splitting);

TEST_P(Splitting, ASplitKeepsTheMotherAndAddsChildrenUnderNewKeys) {
    set(marks::splitTablesInFull);
    for (int key = 1; key <= 4; ++key) draw(numbered(u"B", key), key, {{u"line_no", key == 4 ? 30 : key}});
    tablebtn& mother = draw(u"A3", 5, {{u"nowcond", u"用餐中"}, {u"inpeople", 3}, {u"tbcolor", 0xFFFFFF}});
    drawInForm({{u"A3"_s, 10, 250}, {u"A3-1"_s, 120, 250}, {u"A3-2"_s, 230, 250}});
    command(TableButton::splitting);
    touch(mother);

    EXPECT_EQ(Value(Values(splitArguments.begin(), splitArguments.begin() + 3)).toString(),
              Value(Values{u"A3"_s, u"A"_s, 5}).toString());
    EXPECT_THAT(messages.take(), ElementsAre(u"A3拆桌作業完成!"));
    EXPECT_EQ(row(u"A3", u"pkno tablebind qmmark sonmark mpkno mtableno actleft tbleft nowcond"),
              u"5|2|1|0|5|A3|10|10|用餐中");
    EXPECT_EQ(row(u"A3-1", u"pkno line_no tablebind qmmark sonmark mpkno tbleft actleft nowcond tbcolor"),
              u"21|31|2|1|1|5|120|120||16777215");
    EXPECT_EQ(row(u"A3-2", u"pkno line_no"), u"22|32");
    EXPECT_THAT(stored(tables::areas, u"imaxno"), ElementsAre(u"22"));
    ASSERT_TRUE(button(22));
    EXPECT_EQ(button(22)->geometry(), QRect(230, 250, 100, 80));
    EXPECT_EQ(shown(mother), u"|3人|用餐中");
    EXPECT_TRUE(lit(mother, u"tbinpno") && lit(mother, u"tbnowcond"));
    EXPECT_EQ(mother.pos(), QPoint(10, 250));
    EXPECT_EQ(property(u"pcmdtype"), u"0");
    EXPECT_THAT(context.workspace().find(QFileInfo(splitArguments[3].text()).baseName()), nullptr);
    if (!onServer()) screenshot(screen, u"floor_plan_split"_s);
}

TEST_P(Splitting, ChildKeysPassEveryKeyInUseAlsoWithoutTheAreasRow) {
    tablebtn& mother = draw(u"A1", 1);
    draw(u"A9", 25);
    host.source().remove(tables::areas, {{u"areano", u"A"}});
    set(marks::splitTablesInFull, u"0");  // split tables show their number and time alone
    drawInForm({{u"A1-1"_s, 300, 10}});
    command(TableButton::splitting);
    touch(mother);
    EXPECT_EQ(row(u"A1-1", u"pkno"), u"26");
    EXPECT_TRUE(lit(*button(26), u"tbintime"));
    EXPECT_FALSE(lit(*button(26), u"tbinpno") || lit(*button(26), u"tbnowcond"));
    EXPECT_EQ(button(26)->findChild<QWidget*>(u"tbname"_s)->pos(), QPoint(5, 3));
    EXPECT_EQ(button(26)->findChild<QWidget*>(u"tbintime"_s)->y(), 14);
    if (!onServer()) screenshot(screen, u"floor_plan_compact_split"_s);

    // Drawn as itself alone, a table waiting for its bill only moves; the split draws it in its free colour.
    drawInForm({{u"A2"_s, 300, 250}});
    tablebtn& lone = draw(u"A2", 2, {{u"nowcond", u"待結帳"}, {u"tbcolor", 0xD0E8FF}});
    EXPECT_EQ(colour(lone), diningColour);
    command(TableButton::splitting);
    touch(lone);
    EXPECT_EQ(row(u"A2", u"qmmark tablebind actleft nowcond"), u"1|2|300|待結帳");
    EXPECT_EQ(colour(lone), 0xD0E8FF);
    EXPECT_EQ(shown(lone), u"|0人|待結帳");
    EXPECT_EQ(stored(tables::diningTables, u"pkno").size(), 4);
    drawInForm({}, true);
    tablebtn& other = draw(u"A4", 4);
    command(TableButton::splitting);
    touch(other);
    EXPECT_THAT(messages.take(), ElementsAre(u"A1拆桌作業完成!", u"A2拆桌作業完成!", u"放棄拆桌作業"));
    EXPECT_EQ(row(u"A4", u"tablebind qmmark"), u"0|0");
}

TEST_P(Splitting, AnUndoIsAskedOfTheMotherAndRefusedWhileAnyPartIsDinedAt) {
    tablebtn& mother = draw(u"A3", 5, {{u"tbleft", 130}, {u"tbtop", 10}, {u"tablename", u"窗邊"}});
    drawInForm({{u"A3"_s, 300, 10}, {u"A3-1"_s, 370, 10}});
    command(TableButton::splitting);
    touch(mother);
    messages.take();

    command(TableButton::splitting);
    touch(*button(21));
    EXPECT_THAT(messages.take(), ElementsAre(u"還原拆桌請點選主桌,請重新選擇"));
    EXPECT_EQ(property(u"pcmdtype"), u"4");

    for (const QStringView now : {u"用餐中", u"待結帳"}) {
        host.source().update(tables::diningTables, {{u"nowcond", now.toString()}}, {{u"pkno", 21}});
        messages.answers = {Button::yes};
        touch(mother);
        EXPECT_THAT(messages.take(),
                    ElementsAre(u"確定執行還原拆桌處理?", u"桌位A3-1"_s + now.toString() + u"無法取消拆桌!"_s));
        command(TableButton::splitting);
    }
    // A part seated meanwhile at another station refuses the undo inside its transaction too.
    const std::optional<Text> refusal = undoSplit(host.source(), u"A", 5);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->in(Language::chinese), u"W桌位A3-1待結帳無法取消拆桌!");
    EXPECT_EQ(row(u"A3", u"qmmark tablebind"), u"1|2");
    EXPECT_EQ(row(u"A3-1", u"pkno"), u"21");
    host.source().update(tables::diningTables, {{u"nowcond", u""}}, {{u"pkno", 21}});
    host.source().update(tables::diningTables, {{u"nowcond", u"待結帳"}}, {{u"pkno", 5}});
    mother.pnowcond = u"待結帳"_s;
    touch(mother);
    EXPECT_THAT(messages.take(), ElementsAre(u"本桌待結帳,無法取消拆桌作業,請重新選擇"));

    host.source().update(tables::diningTables, {{u"nowcond", u""}, {u"inpeople", 2}}, {{u"pkno", 5}});
    command(TableButton::splitting);
    messages.answers = {Button::yes};
    touch(mother);
    EXPECT_THAT(messages.take(), ElementsAre(u"確定執行還原拆桌處理?", u"桌位併桌已取消完成!"));
    EXPECT_EQ(row(u"A3", u"qmmark tablebind actleft nowcond inpeople mpkno"), u"0|0|0||0|5");
    EXPECT_EQ(row(u"A3-1", u"pkno"), u"none");
    QCoreApplication::processEvents();
    EXPECT_EQ(button(21), nullptr);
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
                              Cursor& areas = station.use(u"tsarea"_s);
                              areas.top();
                              areas.set(u"imaxno", 20);
                          });
    EXPECT_THAT(messages.take(), ElementsAre(onServer() ? Mentions(u"通道無法建立") : Mentions(u"tsarea")));
    EXPECT_EQ(row(u"A3", u"qmmark tablebind mpkno nowcond"), u"0|0|0|用餐中");
    EXPECT_THAT(stored(tables::diningTables, u"tableno"), ElementsAre(u"A3"));
    EXPECT_THAT(stored(tables::areas, u"imaxno"), ElementsAre(u"20"));
    EXPECT_EQ(button(21), nullptr);
    EXPECT_EQ(mother.ptablebind, 0);

    if (onServer()) server->run(u"drop trigger refuse on st_tstable"_s);
    command(TableButton::splitting);
    touch(mother);
    EXPECT_THAT(messages.take(), ElementsAre(u"A3拆桌作業完成!"));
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
                              rows.bottom();
                              rows.set(u"inpeople", 0);
                          });
    EXPECT_THAT(messages.take(),
                ElementsAre(u"確定執行還原拆桌處理?", onServer() ? Mentions(u"通道無法建立") : Mentions(u"tstable")));
    EXPECT_EQ(row(u"A3", u"qmmark tablebind actleft"), u"1|2|300");
    EXPECT_EQ(stored(tables::diningTables, u"tableno").size(), 3);
    EXPECT_NE(button(21), nullptr);
    EXPECT_NE(button(22), nullptr);
    EXPECT_EQ(mother.pos(), QPoint(300, 10));
}

}  // namespace
}  // namespace qm::ordering
