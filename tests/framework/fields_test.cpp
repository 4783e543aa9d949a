#include <QMenu>
#include <QTest>

#include "core/globals.h"
#include "core/marks.h"
#include "framework/code_fields.h"
#include "framework/framework.h"
#include "framework/panels.h"
#include "framework/screen_base.h"
#include "platform/programs/program_runner.h"
#include "platform/server/connections.h"
#include "support/screen_driver.h"
#include "support/test_server.h"
#include "support/workstation.h"

namespace qm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The table is opened in key order, so the record in hand is A1 although B2 was appended first.
// A1's price has four decimals, more than the mask on the price box shows.
Cursor& openGoods(Context& context) {
    Cursor& table = context.workspace().create(
        u"goods"_s, parseFields(u"goodno C(8), goodname C(10), listprice N(10,4), made D, madefrom C(8), desc2 M"),
        {{.name = u"goodn"_s, .key = u"goodno"_s}});
    table.append({{u"goodno", u"B2"}, {u"goodname", u"綠茶"}});
    table.append({{u"goodno", u"A1"}, {u"goodname", u"紅茶"}, {u"listprice", 12.3456_d}});
    return context.workspace().open(u"goods"_s, {.order = u"goodn"_s, .buffering = Buffering::row});
}

class FieldsTest : public WorkstationTest {
protected:
    FieldsTest() {
        code->lookUpIn(u"goods", u"goodn", u"goodno", u"seekgood");
        code->pmainkey = true;
        source->lookUpIn(u"goods", u"goodn", u"goodno", u"seekgood");
        name->penablephrase = remark->penablephrase = made->penablecalendar = true;
        price->text1->setInputMask(u"99999.99"_s);
        auto* grid = new FieldGrid(screen.body(), 2);
        // This is also the order in which Enter leads through the fields, and the long typing test
        // depends on it.
        for (const auto& [field, column] :
             std::initializer_list<std::pair<LabelledField*, QStringView>>{{code, u"goodno"},
                                                                           {name, u"goodname"},
                                                                           {price, u"listprice"},
                                                                           {made, u"made"},
                                                                           {source, u"madefrom"}}) {
            field->bind(goods, column);
            grid->add(field);
        }
        remark->bind(goods, u"desc2");
        screen.body().addWidget(remark);
        openScreen(screen);
    }

    void edit() { screen.pcondflag = EditState::editing; }
    // A blank record has to exist before the screen is refreshed, or the boxes would still show
    // A1.
    void add() {
        goods.append();
        screen.pcondflag = EditState::adding;
        screen.refresh();
    }
    // Registers a form that keeps its arguments in `given` and returns a set answer. Calling it
    // again for the same form replaces the answer.
    void answerFrom(QStringView form, const Value& answer) {
        context.forms().add(form, [this, answer](const Values& arguments) { return given = arguments, answer; });
    }

    // Members are constructed in this order, so the table is open before the screen and the fields
    // that the constructor binds to it.
    Cursor& goods = openGoods(context);
    stdforms screen{context, u"goods"};
    fgetkey* code = new fgetkey(screen, u"fgetkey1", u"代號");
    getkey* name = new getkey(screen, u"getkey1", {u"商品名稱", u"Name"});
    getkey* price = new getkey(screen, u"getkey2", u"售價");
    getkey* made = new getkey(screen, u"getkey3", u"日期");
    fgetkey* source = new fgetkey(screen, u"fgetkey2", u"原料");
    textget* remark = new textget(screen, u"textget1");
    Values given;
};

TEST_F(FieldsTest, TakeInputOnlyWhileEditingAndTheMainKeyOnlyWhileAdding) {
    for (const QStringView path : {u"getkey1", u"getkey2"}) click(screen, path);
    click(screen, u"textget1");
    type(screen, u"x");
    // Clicks and typing while browsing must leave no pending change in the buffered record.
    EXPECT_FALSE(goods.isModified());
    EXPECT_EQ(name->value(), u"紅茶");

    edit();
    click(screen, u"fgetkey1");
    EXPECT_FALSE(hasFocus(screen, u"fgetkey1"));
    // The main key cannot be entered while editing, so F7 lands on the name, and F5 does not lead
    // back to the code.
    press(screen, Qt::Key_F7);
    EXPECT_TRUE(hasFocus(screen, u"getkey1"));
    press(screen, Qt::Key_F5);
    EXPECT_TRUE(hasFocus(screen, u"getkey1"));
}

TEST_F(FieldsTest, EnterStoresAndMovesOnAsAScannerNeeds) {
    add();
    context.setMark(marks::upperCaseCodes, u"1"_s);
    click(screen, u"fgetkey1");
    // Enter ends each field, but in the memo it starts a new line, so a Tab has to end that one.
    // The name column holds ten bytes, which is five Chinese characters, and the sixth is dropped.
    // The date needs no dots here, and both codes become upper case through the mark.
    type(screen, u"c3\n許功蓋烏龍茶\n35.5\n1130105\na1\n第一行\n第二行\t");
    EXPECT_EQ(goods.row(), (Row{{u"goodno", u"C3"},
                                {u"goodname", u"許功蓋烏龍"},
                                {u"listprice", 35.5_d},
                                {u"made", QDate(2024, 1, 5)},
                                {u"madefrom", u"A1"},
                                {u"desc2", u"第一行\r\n第二行"}}));
    EXPECT_EQ(price->text1->text(), u"35.50"_s);
    EXPECT_THAT(messages.take(), IsEmpty());
}

TEST_F(FieldsTest, AnEmptyValueIsSelectedOnEntryUnlessTheBoxIsToldNot) {
    add();
    name->setValue(u"烏龍"_s);
    const struct {
        bool selects;
        bool byTab;  // from the name, else by a click
        bool selected;
    } cases[] = {{true, false, true}, {true, true, true}, {false, false, false}, {false, true, false}};
    for (const auto& test : cases) {
        // Each round ends by storing what was typed, so the empty value has to be put back before
        // the next.
        price->setValue(0);
        price->text1->selectsOnEntry = test.selects;
        // Entering counts only if the focus comes from elsewhere: from the name, the field just
        // before the price, or from the later code field.
        click(screen, test.byTab ? u"getkey1" : u"fgetkey2");
        if (test.byTab)
            press(screen, Qt::Key_Tab);
        else
            click(screen, u"getkey2");
        ASSERT_TRUE(hasFocus(screen, u"getkey2"));
        EXPECT_EQ(price->text1->hasSelectedText(), test.selected) << test.selects << test.byTab;
        type(screen, u"7");
        EXPECT_EQ(price->text1->text() == u"7", test.selected) << "the first key replaces the value";
        type(screen, u"\n");
    }
}

TEST_F(FieldsTest, PassingThroughAMaskDoesNotRoundTheStoredNumber) {
    edit();
    click(screen, u"getkey2");
    // The box shows 12.3456 with two decimals. Leaving it untouched must not write the shorter
    // number back over the stored one.
    type(screen, u"\n");
    ASSERT_TRUE(screen.commitTyping());
    EXPECT_FALSE(goods.isModified());
}

TEST_F(FieldsTest, CommitTakesTextStillBeingTypedOrSetByAProgram) {
    edit();
    fill(screen, u"textget1", u"熱");
    // This text is set without any focus or key, so no leaving of the field would ever store it;
    // the commit has to look at the boxes themselves.
    price->text1->setText(u"7"_s);
    ASSERT_TRUE(screen.commitTyping());
    EXPECT_EQ(goods.text(u"desc2"), u"熱"_s);
    EXPECT_EQ(goods.number(u"listprice"), 7);
}

TEST_F(FieldsTest, ARefusedTextKeepsTheFocusAndIsToldOnce) {
    edit();
    fill(screen, u"getkey1", u"简");
    QWidget other;
    // Activating another window takes the focus away too, but the check waits until the user moves
    // to another field of the same screen.
    activate(other);
    activate(screen);
    EXPECT_THAT(messages.take(), IsEmpty()) << "another window does not leave the field";

    click(screen, u"getkey2");
    EXPECT_THAT(messages.take(), ElementsAre(Mentions(u"简")));
    EXPECT_TRUE(hasFocus(screen, u"getkey1"));
    // The commit fails for as long as the refused text stands in the box, and the record keeps its
    // old name.
    EXPECT_FALSE(screen.commitTyping());
    EXPECT_EQ(goods.text(u"goodname"), u"紅茶"_s);
}

TEST_F(FieldsTest, CodesAreCheckedAgainstTheirTable) {
    add();
    fill(screen, u"fgetkey1", u"B2\n");
    EXPECT_THAT(messages.take(), ElementsAre(u"此編號已存在檔內"_s));
    // A duplicate main key is wiped from the box, whereas an unknown code, further down, stays
    // there to be corrected.
    EXPECT_EQ(code->value(), u"");
    EXPECT_TRUE(hasFocus(screen, u"fgetkey1"));

    // B passes although B2 begins with it: only a whole code counts as a duplicate. In the same
    // way A is not found below, even though A1 exists.
    type(screen, u"B\n");
    context.set(_xTouchmode, QString());
    source->pquickseek = true;
    fill(screen, u"fgetkey2", u"A\t");
    EXPECT_THAT(messages.take(), ElementsAre(u"此資料不在檔內"_s));
    EXPECT_EQ(source->value(), u"A");
    // The lookup goes through the very table that is being edited, so moving its record pointer or
    // dropping its buffer would lose the new record.
    EXPECT_EQ(goods.text(u"goodno"), u"B"_s) << "the check has left the record in hand alone";

    source->pexitcond = true;
    EXPECT_TRUE(screen.commitTyping());
}

TEST_F(FieldsTest, APickPassesOnceButNeverAsADuplicateKey) {
    add();
    // ZZ is not in the table. A value picked from the form is accepted without the check, so the
    // following Enter brings no message.
    answerFrom(u"seekgood", u"ZZ");
    doubleClick(screen, u"fgetkey2");
    EXPECT_THAT(given, ElementsAre(u"", 5, 20));
    EXPECT_TRUE(screen.pshowmark);
    type(screen, u"\n");
    EXPECT_THAT(messages.take(), IsEmpty());

    // A form that gives no answer leaves the earlier pick in place.
    answerFrom(u"seekgood", noShow);
    click(screen, u"fgetkey2");
    press(screen, Qt::Key_F2);
    EXPECT_EQ(source->value(), u"ZZ");
    // Typing after a pick ends its exemption, and the changed code is checked again.
    type(screen, u"9\n");
    EXPECT_THAT(messages.take(), ElementsAre(u"此資料不在檔內"_s));

    // The answer is padded to the width of the column. It must still count as the existing A1, and
    // being picked does not excuse a duplicate main key.
    answerFrom(u"seekgood", u"A1      ");
    doubleClick(screen, u"fgetkey1");
    EXPECT_FALSE(screen.commitTyping());
    EXPECT_THAT(messages.take(), ElementsAre(u"此編號已存在檔內"_s));
}

TEST_F(FieldsTest, TheServerChecksCodesAndOffersPhrases) {
    edit();
    source->psqlview = true;
    source->psqlwhere = u"and sold = 1"_s;
    // No connection is open yet, so the check cannot run; the text stays in the box and a plain
    // Enter repeats the check later.
    fill(screen, u"fgetkey2", u"it's\n");
    EXPECT_THAT(messages.take(), ElementsAre(u"無法連接資料通道,請重新執行"_s));
    EXPECT_EQ(source->value(), u"it's");

    TestServer server;
    server.run(
        uR"(create table goods (goodno varchar(8), sold int); insert into goods values ('it''s', 1), ('old', 0);
                   create table pub_phrase (phmstno varchar(40), phrasename varchar(60), phrefdata varchar(8));
                   insert into pub_phrase values ('商品名稱', '大', 'B2'), ('共用片語', '小', 'A1'))"_s);
    context.set(_xConnectionid, context.connections().open(server.connectionText()));
    // The apostrophe has to reach the server as part of the value. Further down, old does exist
    // there but fails the added condition on sold.
    type(screen, u"\n");
    EXPECT_EQ(goods.text(u"madefrom"), u"it's"_s);
    fill(screen, u"fgetkey2", u"old\n");
    EXPECT_THAT(messages.take(), ElementsAre(u"此資料不在檔內"_s));

    context.setMark(marks::phraseSource, u"2"_s);
    // Phrases are narrowed to those whose phrefdata equals the goodno of the record in hand. That
    // is A1, so 小 remains and 大, kept for B2, is left out.
    name->prefdata = u"goods.goodno"_s;
    context.forms().add(u"lookphrase", [&](const Values&) {
        EXPECT_EQ(context.workspace().selected()->count(), 1);
        return context.workspace().selected()->get(u"phrasename");
    });
    doubleClick(screen, u"getkey1");
    EXPECT_EQ(name->value(), u"紅茶小");
}

TEST_F(FieldsTest, ADoubleClickPicksAPhraseOrADate) {
    answerFrom(u"seekphra", u" 拿鐵 ");
    doubleClick(screen, u"getkey1");
    EXPECT_THAT(given, IsEmpty()) << "not while browsing";

    edit();
    doubleClick(screen, u"getkey1");
    doubleClick(screen, u"textget1");
    // In the name the phrase is added without its outer blanks; the memo takes it exactly as it
    // came.
    EXPECT_EQ(goods.text(u"goodname"), u"紅茶拿鐵"_s);
    EXPECT_EQ(goods.text(u"desc2"), u" 拿鐵 "_s);

    // The second answer is an empty date, as from a calendar closed without a choice, and must
    // leave the first date standing.
    for (const QDate answer : {QDate(2024, 3, 1), QDate()}) {
        answerFrom(u"qmcalendar", answer);
        doubleClick(screen, u"getkey3");
        EXPECT_EQ(made->text1->text(), u"113.03.01"_s);
    }
}

TEST_F(FieldsTest, ALocalPhraseListHoldsTheOwnAndTheSharedGroups) {
    addFramework(context);
    Cursor& phrases = context.workspace().create(u"phrase"_s, parseFields(u"phmstno C(40), phrasename C(60)"));
    // Three of the five rows are to be listed. The group 商品名稱二 counts for the name field because
    // it begins with that field's caption, while 售價 belongs to another field. The row c is
    // appended first yet is picked from the bottom, so the list has to be sorted.
    const std::pair<Value, Value> rows[] = {
        {u"商品名稱二", u"c"}, {u"售價", u"0"}, {u"共用片語", u"b"}, {u"COMMDATA", u"a"}, {u"Common", u"1"}};
    for (const auto& [group, phrase] : rows) phrases.append({{u"phmstno", group}, {u"phrasename", phrase}});
    context.setMark(marks::phraseSource, u"1"_s);
    context.workspace().select(&goods);
    // The list works in a table area of its own, so the open aliases and the selected table are
    // noted here and must be the same after it closes.
    const QStringList before = context.workspace().aliases();

    edit();
    withDialog([&] { doubleClick(screen, u"getkey1"); },
               [&](QWidget& list) {
                   screenshot(list, u"lookphrase"_s);
                   EXPECT_EQ(context.workspace().selected()->count(), 3);
                   click(list, u"bottom_2");
                   click(list, u"ok");
               });
    EXPECT_EQ(name->value(), u"紅茶c");
    EXPECT_EQ(context.workspace().aliases(), before);
    EXPECT_EQ(context.workspace().selected(), &goods);
}

TEST_F(FieldsTest, TheEditPopupWorksOnTheBox) {
    edit();
    fill(screen, u"getkey1", u"奶茶");
    const auto choose = [&](int entry) {
        withDialog([&] { rightClick(screen, u"getkey1"); },
                   [&](QWidget& popup) {
                       const auto& menu = static_cast<QMenu&>(popup);
                       QTest::mouseClick(&popup, Qt::LeftButton, {},
                                         menu.actionGeometry(menu.actions()[entry]).center());
                   });
    };
    // Entry 3 selects the text, 0 puts it on the clipboard and 2 pastes. The first paste leaves 奶茶
    // alone in the box and the second adds another copy.
    for (const int entry : {3, 0, 2, 2}) choose(entry);
    EXPECT_EQ(name->value(), u"奶茶奶茶");
}

TEST_F(FieldsTest, TheKeyboardEditsTheBoxThatLastHadTheFocus) {
    context.forms().add(u"qmkeyboard", [&](const Values& arguments) {
        given = arguments;
        // The answer comes back through this variable; what the form itself returns is empty and
        // plays no part.
        context.variables().set(u"lcRetvalue", 8.5_d);
        return Value();
    });
    edit();
    // With no field name remembered, the keyboard must not open at all.
    screen.pobjname.clear();
    screen.callKeyboard();
    EXPECT_THAT(given, IsEmpty());

    price->text1->setPassword();
    fill(screen, u"getkey2", u"3");
    click(screen, u"textget1");
    screen.callKeyboard();
    // The memo was clicked last, yet the keyboard still receives the price, with a star as second
    // argument because that box is a password box.
    EXPECT_THAT(given, ElementsAre(3, u"*"));
    EXPECT_EQ(goods.number(u"listprice"), 8.5_d);
}

TEST_F(WorkstationTest, ABoxShowsAFieldWithoutAValueAsTheStartChose) {
    Cursor& lines = context.workspace().adopt(u"lines"_s, memoryCursor(parseFields(u"name C(6) NULL")));
    lines.append({{u"name", Value()}});
    context.setNullText(u".NULL."_s);
    stdforms screen{context, u"lines"};
    auto* bound = new getkey(screen, u"getkey1", u"品名");
    auto* cleared = new getkey(screen, u"getkey2", u"備註");
    screen.body().addWidget(bound);
    screen.body().addWidget(cleared);
    bound->bind(lines, u"name");
    cleared->text1->setValue(u"x"_s);
    cleared->text1->setValue(Value());
    // The chosen null text appears only where the field of a table has no value; a box emptied by
    // a program shows nothing.
    EXPECT_EQ(bound->text1->text(), u".NULL.");
    EXPECT_EQ(cleared->text1->text(), u"");
}

TEST_F(WorkstationTest, ARangeStartsWithTheLowestAndHighestKey) {
    Cursor& goods = openGoods(context);
    // Each setting of the mark must lead to the same keys and prices.
    for (const QString& byQuery : {u"1"_s, u"0"_s}) {
        context.setMark(marks::keysByQuery, byQuery);
        stdforms screen(context, u"range");
        screen.pcondflag = EditState::editing;
        auto* codes = new pchoice_w(screen, u"pchoice_w1");
        codes->span(u"goods", u"goodn", u"goodno", u"seekgood");
        auto* names = new pchoice_x(screen, u"pchoice_x1");
        // The end box of this panel takes its start from listprice instead of a code: the higher
        // price is A1's 12.3456, as B2 was given none.
        names->xendno->pdispvalue = 2;
        names->xendno->pdispselect = goods.alias();
        names->xendno->pdispkey = u"listprice"_s;
        screen.body().addWidget(codes);
        screen.body().addWidget(names);
        openScreen(screen);
        EXPECT_EQ(codes->xbeginno->value(), u"A1");
        EXPECT_EQ(codes->xendno->value(), u"B2");
        EXPECT_EQ(names->xendno->value(), 12.3456_d);

        // A right click on the second label copies the start of the range to its end.
        rightClick(screen, u"pchoice_w1.Slabel2");
        EXPECT_EQ(codes->xendno->value(), u"A1");
        fill(screen, u"xendno", u"B2\n");
        EXPECT_EQ(codes->xendno->value(), u"B2");
        fill(screen, u"xendno", u"B\n");
        EXPECT_THAT(messages.take(), ElementsAre(u"此資料不在檔內"_s));
    }
}

TEST_F(WorkstationTest, ARangeOverAnEmptyTableStartsWithABlank) {
    context.workspace().create(u"goods"_s, parseFields(u"goodno C(8), goodname C(10)"),
                               {{.name = u"goodn"_s, .key = u"goodno"_s}});
    for (const QString& byQuery : {u"1"_s, u"0"_s}) {
        context.setMark(marks::keysByQuery, byQuery);
        stdforms screen(context, u"range");
        screen.pcondflag = EditState::editing;
        auto* codes = new pchoice_w(screen, u"pchoice_w1");
        codes->span(u"goods", u"goodn", u"goodno", u"seekgood");
        screen.body().addWidget(codes);
        openScreen(screen);
        // The frame makes the screen known to the program under the name ooKey for as long as this
        // round lasts.
        const Variables::Frame variables(context.variables(), {{u"ooKey", &screen}});
        for (const TextBox* box : {static_cast<TextBox*>(codes->xbeginno), static_cast<TextBox*>(codes->xendno)}) {
            // With no key to be found, both ends hold a single blank, and a program that reads the
            // box must get that same blank.
            EXPECT_EQ(box->text(), u" ") << byQuery.toStdString();
            const QString read = u"return ooKey.pchoice_w1.%1.value"_s.arg(box->objectName());
            EXPECT_EQ(context.programs().runCommand(read).text(), u" ") << byQuery.toStdString();
        }
    }
}

}  // namespace
}  // namespace qm
