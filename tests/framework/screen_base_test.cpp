/*
 * Tests the base screen through its whole life: opening by name or directly, taking rights and
 * keys at the start, running an adjustment program, working its controls, and releasing with an
 * answer. Most tests use a sampler screen with one control of each kind, others a plain
 * `stdforms`. Input comes from simulated keys and clicks or from program text that reaches the
 * screen as `ooKey`. Settings, globals and tables are prepared before a screen starts, since that
 * is when it reads them.
 */
#include "framework/screen_base.h"

#include <QDir>
#include <QMenu>
#include <QTest>

#include "core/change_log.h"
#include "core/globals.h"
#include "core/marks.h"
#include "framework/composites.h"
#include "framework/framework.h"
#include "framework/tool_panel.h"
#include "framework/windows.h"
#include "platform/programs/program_runner.h"
#include "platform/programs/variables.h"
#include "platform/server/connections.h"
#include "support/screen_driver.h"
#include "support/test_server.h"
#include "support/workstation.h"

namespace qm {
namespace {

using testing::ElementsAre;

/// One of each simple control.
class Sampler : public stdforms {
public:
    explicit Sampler(Context& context) : stdforms(context, u"sampler", {u"一般參數設定", u"Settings"}, u"gear") {
        // Editing is switched on from the outset; while browsing, the controls would refuse the
        // input of the tests.
        pcondflag = EditState::editing;
        auto* pages = new stdpage(*this, u"Stdpage1", {u"一般設定", u"條碼列印"});
        auto* card = new Card(*this, u"基本參數設定");
        auto* grid = new FieldGrid(card->body(), 2);
        grid->add(new getkey(*this, u"getkey1", u"商品名稱"));
        grid->add(new slabel(*this, u"Slabel1", u"格式"), new combo(*this, u"Combo1", {u"32x25mm"_s, u"40x30mm"_s}));
        grid->add(new slabel(*this, u"Slabel2", u"日期型態"),
                  new opkey(*this, u"Opkey1", {u"台灣年", u"月日年", u"年月日"}));
        grid->add(new slabel(*this, u"Slabel3", u"單價小數位"), new spin(*this, u"Spin1", 0, 4));
        grid->add(new slabel(*this, u"Slabel4", u"選項"), new chkbox(*this, u"Chkbox1"));
        pages->page(1).addWidget(card);
        pages->page(1).addWidget(new fhelp(*this, u"Fhelp1"));
        pages->page(2).addWidget(new db3getkey(*this, u"Db3getkey1"));
        pages->page(2).addWidget(new dbwgetkey(*this, u"Dbwgetkey1"));
        body().addWidget(pages);
        titleRow().addWidget(keyboardButton());
        // The value handed to `releaseWith` becomes the result of `openForm`, so the caller
        // receives the text of `getkey1`.
        buttonRow().addWidget(acceptButton(faces::ok, [this] { releaseWith(valueOf(*this, u"getkey1")); }));
        buttonRow().addWidget(closeButton(faces::cancel));
    }
};

using ScreenTest = WorkstationTest;

TEST_F(ScreenTest, OpensByNameAnswersAndCleansUp) {
    // Registered in small letters and opened in capitals, so the look-up must ignore case.
    addScreen<Sampler>(context, u"sampler");
    Workspace& workspace = context.workspace();
    Cursor& kept = workspace.adopt(u"kept"_s, memoryCursor(parseFields(u"a C(1)")));
    workspace.select(&kept);
    Value answer;
    withDialog([&] { answer = context.openForm(u"SAMPLER"); },
               [&](QWidget& screen) {
                   // Adds and selects a cursor while the screen is open. Closing must drop it and
                   // select `kept` again, as the caller had it.
                   workspace.select(&workspace.adopt(u"scratch"_s, memoryCursor(parseFields(u"a C(1)"))));
                   // The line breaks press Enter more often than needed to leave the first field;
                   // none of them may close the screen.
                   type(screen, u"紅茶\n\n\n\n\n");
                   press(screen, Qt::Key_Escape);
                   screen.close();
                   ASSERT_TRUE(screen.isVisible()) << "neither Enter, Esc nor the close box ends an edit";
                   screenshot(screen, u"sampler"_s);
                   click(screen, u"ok");
               });
    EXPECT_EQ(answer, u"紅茶");
    EXPECT_THAT(workspace.aliases(), ElementsAre(u"kept"_s));
    EXPECT_EQ(workspace.selected(), &kept);
    // The screen's own variables must vanish with it.
    EXPECT_EQ(context.variables().find(u"pkeyvalue"), nullptr);
}

TEST_F(ScreenTest, SimpleControlsObeyTheGate) {
    Sampler screen(context);
    openScreen(screen);
    // The spin box allows 0 to 4, but this holds its steps to 1, so the two Up keys below end at
    // 1, not 2.
    member<spin>(screen, u"Spin1").setHighestStep(1);
    // The same actions run twice, so any difference between the two results comes from `pcondflag`
    // alone.
    const auto workThemAll = [&] {
        click(screen, u"Opkey1.Option3");
        click(screen, u"Chkbox1");
        for (int i = 0; i < 2; ++i) QTest::keyClick(&member(screen, u"Spin1"), Qt::Key_Up);
        QTest::keyClick(&member(screen, u"Combo1"), Qt::Key_Down);
        return Values{valueOf(screen, u"Opkey1"), valueOf(screen, u"Chkbox1"), valueOf(screen, u"Spin1"),
                      valueOf(screen, u"Combo1")};
    };
    screen.pcondflag = EditState::browsing;
    EXPECT_THAT(workThemAll(), ElementsAre(1, false, 0, u"32x25mm"));
    screenshot(screen, u"sampler_browsing"_s);
    // Sets the state by name and number, as a program does, and must open the controls just like
    // the enum value.
    writeProperty(screen, u"pcondflag", 3);
    EXPECT_THAT(workThemAll(), ElementsAre(3, true, 1, u"40x30mm"));

    screen.pfocus_f8 = u"Form1.Opkey1"_s;
    press(screen, Qt::Key_F8);
    // Focus goes to the option chosen at the time, the third, and not to the first of the group.
    EXPECT_TRUE(hasFocus(screen, u"Opkey1.Option3"));
}

TEST_F(ScreenTest, RunsItsAdjustmentProgramAndLogsItsEntry) {
    // Creates the log table and must come before the screen opens, which is when the entry is
    // written.
    Crtqmlog(context);
    context.setMark(marks::changeLog, u"1"_s);
    // The file's name differs in case from the one in the message, and is found all the same. The
    // last statement fails on an unknown function; the three before it must keep their effect, and
    // the screen must still open.
    folder.write(u"prg/scr_SAMPLER.js"_s, R"(ooKey.getkey1.label1.text = "品名"; ooKey.getkey1.value = "茶";
                                             pkeyvalue = "K"; nosuch();)");
    Sampler screen(context);
    openScreen(screen);
    EXPECT_EQ(member<QLabel>(screen, u"getkey1.label1").text(), u"品名"_s);
    EXPECT_EQ(valueOf(screen, u"getkey1.text1"), u"茶");
    EXPECT_EQ(screen.pkeyvalue, u"K");
    EXPECT_THAT(messages.take(),
                ElementsAre(u"調整程式%1有誤,請修正"_s.arg(QDir::toNativeSeparators(u"prg/Scr_sampler.js"_s))));

    const Rows log = context.workspace().rows({.from = u"sysqmlog"_s});
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].text(u"sysname"), u"一般參數設定"_s);
    EXPECT_EQ(log[0].text(u"tradeno"), u"進入處理"_s);
}

TEST_F(ScreenTest, ALabelTakesAClickFromAProgramAsFromATouch) {
    Sampler screen(context);
    int clicks = 0;
    screen.on(&member<slabel>(screen, u"Slabel4"), &slabel::clicked, [&] { ++clicks; });
    openScreen(screen);
    const Variables::Frame variables(context.variables(), {{u"ooKey", &screen}});
    // The full path through the pages and the short `ooKey.slabel4` further down must both lead to
    // the same label.
    context.programs().runCommand(u"ooKey.stdpage1.page1.SLABEL4.click()"_s);
    EXPECT_EQ(clicks, 1);
    click(screen, u"Slabel4");
    EXPECT_EQ(clicks, 2);
    member<slabel>(screen, u"Slabel4").setEnabled(false);
    // A disabled label ignores a program's click too, so the count stays at 2.
    context.programs().runCommand(u"ooKey.slabel4.click()"_s);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScreenTest, TakesItsRightsFromItsArguments) {
    // Two sources of rights: `_xUrt` is searched by program name and number, so F7 with 0 matches;
    // `_xUr` is indexed by row and column from 1, so 1, 2 gives "1101111111".
    context.set(_xUrt, {Value(Values{0, u"F7", 0, u"1011111111"})});
    context.set(_xUr, {Value(Values{false, u"1101111111"})});
    const struct {
        QStringView login;
        Values arguments;
        // Anything not found gives full rights: F8 is not listed, 1, 1 holds no string, and 61,
        // 201 lies outside the table. With the login mark at "0" the arguments don't count and the
        // rights are ten blanks.
        QStringView rights;
    } cases[] = {
        {u"1", {}, u"1111111111"},     {u"1", {u"F7", 0}, u"1011111111"}, {u"1", {u"F8", 0}, u"1111111111"},
        {u"1", {1, 2}, u"1101111111"}, {u"1", {1, 1}, u"1111111111"},     {u"1", {61, 201}, u"1111111111"},
        {u"0", {1, 2}, u"          "},
    };
    for (const auto& [login, arguments, rights] : cases) {
        context.setMark(marks::login, login.toString());
        stdforms screen(context, u"plain");
        screen.start(arguments);
        EXPECT_EQ(screen.puserright, rights.toString());
        // The second character is the right to add. Only '0' forbids, so a blank allows.
        EXPECT_EQ(screen.allows(Right::add), rights[1] != u'0');
    }
}

TEST_F(ScreenTest, LoadsTheHighestKeyFromTheServer) {
    context.workspace().adopt(u"outp_v"_s, memoryCursor(parseFields(u"tradeno C(8)")));
    const auto keyAtOpening = [&] {
        stdforms screen(context, u"orders");
        screen.psqlquery = true;
        screen.start();
        // A screen that could not load its key releases itself, reported here as a null value; an
        // empty string means that it opened on an empty table.
        return screen.isReleased() ? Value() : context.variables().get(u"pdispkey");
    };
    EXPECT_EQ(keyAtOpening(), Value());
    TestServer server;
    server.run(u"create table outp (tradeno varchar(8), titleno varchar(8))"_s);
    context.set(_xConnectionid, context.connections().open(server.connectionText()));
    EXPECT_EQ(keyAtOpening(), u"");
    // One message from each opening so far: first without a connection, then with an empty table.
    EXPECT_THAT(messages.take(), ElementsAre(u"通道無法建立,請重新進入"_s, u"檔內無任何資料"_s));

    server.run(u"insert into outp values ('T1', 'O''Neil'), ('T2', 'other')"_s);
    EXPECT_EQ(keyAtOpening(), u"T2");
    // These two globals limit the search to one title, so T1 is found although T2 is higher. The
    // apostrophe in the title must reach the server as data and not end the text in the query.
    context.set(_xCpymk, 1);
    context.set(_xStitleno, u"O'Neil"_s);
    EXPECT_EQ(keyAtOpening(), u"T1");
}

TEST_F(ScreenTest, ItsMenuHoldsTheShortcutsUpToTheFirstEmptyOne) {
    stdforms screen(context, u"plain");
    // Caption and command are split at the first @ only; the second one belongs to the command and
    // must arrive in `pfuture1`.
    screen.pshortcut1 = u"標記@ thisform.pfuture1 = 'a@b'"_s;
    // `pshortcut2` is empty, so the menu ends before this entry is reached.
    screen.pshortcut3 = u"不出現@quit()"_s;
    openScreen(screen);
    withDialog([&] { rightClick(screen, u"Form1"); },
               [&](QWidget& popup) {
                   const auto entries = popup.actions();
                   EXPECT_EQ(entries.size(), 6);
                   EXPECT_EQ(entries.last()->text(), u"標記"_s);
                   entries.last()->trigger();
                   // Triggering an entry from code doesn't close the popup, and `withDialog` waits
                   // for that.
                   popup.close();
               });
    EXPECT_EQ(screen.pfuture1, u"a@b"_s);
}

TEST_F(ScreenTest, OpensAtItsAnchorButNeverOffTheDisplay) {
    const auto placeFor = [&](Decimal left) {
        // `pxytype` counts from 1, so type 2 uses the anchor at index 1. One unit is 8 pixels:
        // 3.75 gives 30 and 5 gives 40.
        context.set(windowAnchors[1].top, 3.75_d);
        context.set(windowAnchors[1].left, left);
        stdforms screen(context, u"plain");
        screen.pxytype = 2;
        openScreen(screen);
        return QRect(screen.pos(), screen.size());
    };
    EXPECT_EQ(placeFor(5).topLeft(), QPoint(40, 30));
    // 5000 units would be 40000 pixels to the right; the window has to be moved back until all of
    // it is on the display.
    EXPECT_TRUE(displayArea().contains(placeFor(5000)));
}

TEST_F(ScreenTest, AnInstalledPictureReplacesTheIcon) {
    for (const auto& [name, colour] : {std::pair{u"jpg/OK.png"_s, Qt::red}, std::pair{u"jpg/okf.png"_s, Qt::green}}) {
        QPixmap picture(32, 32);
        picture.fill(colour);
        // `write` creates the file and returns its path, and `save` then fills it with the
        // picture.
        picture.save(folder.write(name, {}));
    }
    const PictureButton button(context, faces::ok, nullptr);
    EXPECT_EQ(button.icon().pixmap(32).toImage().pixelColor(9, 9), Qt::red);
    // The second file, with an f after the name, supplies the disabled look; the red one alone
    // would not turn green.
    EXPECT_EQ(button.icon().pixmap(32, QIcon::Disabled).toImage().pixelColor(9, 9), Qt::green);
}

TEST_F(ScreenTest, TheToolPanelShowsHelpAndACalendar) {
    Sampler screen(context);
    openScreen(screen);
    // Comes first, as the buttons `Image3` and `cale` are clicked after it.
    click(screen, u"qmhelp");
    context.workspace()
        .create(u"helpqm"_s, parseFields(u"topic C(30), details M"))
        .append({{u"topic", u"售價"}, {u"details", u"含稅"}});
    context.variables().set(u"_Helpsource", u"helpqm");
    // The trailing blank must not keep the topic from being found in the table.
    member<fhelp>(screen, u"Fhelp1").ptopic = u"售價 "_s;
    withDialog([&] { click(screen, u"Image3"); },
               [](QWidget& help) {
                   EXPECT_EQ(help.findChild<QPlainTextEdit*>()->toPlainText(), u"含稅"_s);
                   help.close();
               });
    withDialog([&] { click(screen, u"cale"); },
               [](QWidget& calendar) {
                   EXPECT_EQ(calendar.windowTitle(), u"萬年曆"_s);
                   screenshot(calendar, u"fhelp_calendar"_s);
                   calendar.close();
               });
}

TEST_F(ScreenTest, TheDefaultFormsPickAPhotoAndEditAProgram) {
    addFramework(context);
    // The name passed to `showphoto` has no folder; the picture is looked up in `jpg`.
    builtInIcon(u"cup-hot").pixmap(200).save(folder.write(u"jpg/tea.png"_s, {}));
    // Confirming returns the name that was passed in, and deleting returns `noShow`. The captures
    // below give the lambdas ordinary references, since not every compiler captures structured
    // bindings by default.
    for (const auto& [button, expected] : {std::pair{u"ok"_s, u"tea.png"_s}, std::pair{u"del"_s, noShow}})
        withDialog(
            [&, &expected = expected] {
                EXPECT_EQ(context.openForm(u"showphoto", {u"tea.png", 5, 20, 1}), expected);
            },
            [&, &button = button](QWidget& form) {
                EXPECT_FALSE(member<QLabel>(form, u"Image1").pixmap().isNull());
                screenshot(form, u"showphoto"_s);
                click(form, button);
            });

    // The program breaks off in the middle of a statement, which must lead to exactly one message
    // naming it.
    folder.write(u"prg/Scr_goods.js"_s, "if (");
    context.variables().set(u"cAdjPrgname", u"Scr_goods");
    withDialog([&] { context.openForm(u"scr_stdadj"); },
               [](QWidget& form) {
                   screenshot(form, u"scr_stdadj"_s);
                   // The editor opens on top of the form and has to be closed before Esc can reach
                   // the form itself.
                   withDialog([&] { click(form, u"ok"); }, [](QWidget& editor) { editor.close(); });
                   press(form, Qt::Key_Escape);
               });
    EXPECT_THAT(messages.take(), ElementsAre(Mentions(u"Scr_goods")));
}

}  // namespace
}  // namespace qm
