/*
 * Drives the main program's menu through real widgets and checks which screens it opens, whom it
 * lets in and how it ends. The fixture replaces the screens behind the tiles with recorders that
 * write their names into `opened`, and the backup procedure with one that sets `backedUp`. A test
 * sets its marks in the context first and then calls `run`, which saves them, starts the program
 * and hands the open menu to a script. The script has to click a way out, because `run` returns
 * when the program does. Messages are collected meanwhile, and `take` hands over those shown since
 * it was last called.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include "app/application_window.h"
#include "core/globals.h"
#include "core/marks.h"
#include "core/settings_file.h"
#include "core/settings_marks.h"
#include "framework/text_box.h"
#include "products/products.h"
#include "shell/passwords.h"
#include "support/installation.h"
#include "support/screen_driver.h"

namespace qm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The messages are compared as whole strings, so a change of wording or punctuation in the menu
// has to be repeated here.
const QString notLoggedIn = u"請先登入!"_s;
const QString notAllowed = u"權限不足,無法使用此功能!"_s;
const QString refused = u"密碼/帳號不符;請重新輸入"_s;
const QString backupQuestion = u"離開系統是否進行備份(Y/N)?"_s;

/// The installation, started by the main program in a real window, with the menu that it opens.
class MainMenu : public InstallationTest {
protected:
    MainMenu() {
        // A `QStringView` may be kept in the lambdas because it points at a string literal, which
        // lives as long as the program.
        for (const QStringView form :
             {u"goods", u"phrase", u"goodsin", u"plabelg2", u"plabelg3", u"plabelg4", u"plabelgsm", u"plabelguf",
              u"autondx", u"setmark", u"advmark", u"settitle", u"ebook"})
            context.forms().add(form, [this, form](const Values& arguments) {
                // The first argument follows the name after a space, so the manual shows up as
                // "ebook" plus the caption it was opened for, while a form opened without
                // arguments leaves just its name.
                opened << form.toString() + (arguments.empty() ? QString() : u" "_s + arguments[0].toString());
                return Value();
            });
        // The comma expression sets the flag and then answers false to the caller.
        context.procedures().add(u"backup7", [this](const Values&) { return backedUp = true, Value(false); });
    }

    /// With an administrator whose password is stored as a digest, and a user of an older file, stored in clear.
    void requireLogin() {
        // The two accounts cover both ways a password can be stored: the administrator's has to be
        // compared through its digest, the user's as plain text.
        context.setMark(marks::login, u"1"_s);
        context.setMark(marks::administratorAccount, u"BOSS"_s);
        context.setMark(marks::administratorPassword, digestOf(u"1234"_s));
        context.setMark(marks::userAccount, u"clerk"_s);
        context.setMark(marks::userPassword, u"A7"_s);
    }

    /// Runs the main program, with `script` working its menu. The script must leave it.
    RunEnd run(const std::function<void(QWidget& menu)>& script) {
        // Saving comes before the start, so that the settings file agrees with the marks that the
        // test has put into the context.
        saveSettings(context);
        ApplicationWindow window(context);
        RunEnd end{};
        // The program blocks inside the first lambda while the script works the menu, so `end` has
        // its real value only after `withDialog` returns.
        withDialog([&] { end = qmbrisk_label(context, window); }, script);
        return end;
    }

    /// Logs in with the keypad and its letter keys, then OK.
    void logIn(QWidget& menu, QStringView account, QStringView password) {
        // Nothing is checked here, since callers also use this for logins that must fail. They
        // look at `_xPassok`, the panels or the messages afterwards.
        fill(menu, u"account", account);
        fill(menu, u"password", password);
        click(menu, u"ok");
    }

    // Names of the opened forms in the order of opening, repeats included.
    QStringList opened;
    // Set when the program calls the backup procedure, which tells a backup from a mere question
    // about one.
    bool backedUp = false;
};

TEST_F(MainMenu, WithoutLoginEveryEntryOpensAndTheStripExitsWithABackup) {
    context.setMark(marks::askBackupOnExit, u"1"_s);
    // The answer has to be in place before the run, because the question comes up while the
    // script's last click is still being handled.
    messages.answers = {Button::yes};
    const RunEnd end = run([&](QWidget& menu) {
        EXPECT_FALSE(member(menu, u"loginPanel").isVisible());
        // The nineteen clicks match the nineteen names expected below one for one. The strip has
        // its own order: `tb06` opens advmark, `tb08` plabelguf and `tb09` plabelgsm, and `key`
        // opens settitle.
        for (const QStringView tile : {u"f01", u"f02", u"f03", u"f04", u"f05", u"f06", u"f07", u"f08", u"f09", u"f10",
                                       u"f11", u"tb01", u"tb03", u"tb04", u"tb05", u"tb06", u"tb08", u"tb09", u"key"})
            click(menu, tile);
        // Anchors are numbered from 1 here but stored from 0, so `anchor(3, false)` reads the left
        // variable of `windowAnchors[2]`. `at` throws on a number outside the table instead of
        // reading past it.
        const auto anchor = [&](int number, bool top) {
            const WindowAnchor& anchor = windowAnchors.at(number - 1);
            return context.get(top ? anchor.top : anchor.left);
        };
        EXPECT_EQ(anchor(1, true), 0);
        EXPECT_EQ(anchor(2, true), 3.75_d);
        EXPECT_EQ(anchor(3, true), 4.38_d);
        EXPECT_EQ(anchor(3, false), 43.75_d);
        EXPECT_EQ(anchor(4, true), 3.6_d);
        EXPECT_EQ(anchor(4, false), 0.5_d);
        click(menu, u"tb07");
    });
    EXPECT_EQ(end, RunEnd::shutDown);
    EXPECT_THAT(opened, ElementsAre(u"goods", u"phrase", u"plabelg2", u"plabelg3", u"plabelg4", u"plabelgsm",
                                    u"plabelguf", u"goodsin", u"autondx", u"setmark", u"ebook 澄岳耘松管理系統(嵐石版)",
                                    u"goods", u"plabelg2", u"plabelg3", u"plabelg4", u"advmark", u"plabelguf",
                                    u"plabelgsm", u"settitle"));
    EXPECT_THAT(messages.take(), ElementsAre(backupQuestion));
    // Leaving clears `lReadok`. The test for the unset login mark expects the same from both ways
    // out.
    EXPECT_EQ(context.get(lReadok), false);
    EXPECT_TRUE(backedUp);
}

TEST_F(MainMenu, TheGateAsksForALoginAndKeepsAnOrdinaryUserOut) {
    requireLogin();
    run([&](QWidget& menu) {
        EXPECT_TRUE(member(menu, u"loginPanel").isVisible());
        EXPECT_FALSE(member(menu, u"tilePanel").isVisible());
        // `_xPassok` is 0 before a login, 1 for the administrator and 2 for the ordinary user.
        EXPECT_EQ(context.get(_xPassok), 0);
        // Both clicks are refused with a message of their own, hence the same text twice.
        click(menu, u"tb01");
        click(menu, u"key");
        EXPECT_THAT(messages.take(), ElementsAre(notLoggedIn, notLoggedIn));

        // Only the case of the account differs from the stored "clerk". A refusal empties both
        // boxes and puts the focus back on the account, ready for another try.
        logIn(menu, u"CLERK", u"A7");
        EXPECT_THAT(messages.take(), ElementsAre(refused)) << "letter case counts";
        EXPECT_EQ(valueOf(menu, u"account"), u"");
        EXPECT_EQ(valueOf(menu, u"password"), u"");
        EXPECT_TRUE(hasFocus(menu, u"account"));

        logIn(menu, u"clerk", u"A7");
        EXPECT_EQ(context.get(_xPassok), 2);
        EXPECT_FALSE(member(menu, u"loginPanel").isVisible());
        // Of these three the ordinary user gets only the manual: `f01` and `tb06` each bring a
        // refusal, `f11` opens ebook.
        click(menu, u"f01");
        click(menu, u"tb06");
        click(menu, u"f11");
        EXPECT_THAT(messages.take(), ElementsAre(notAllowed, notAllowed));
        click(menu, u"f12");
    });
    EXPECT_THAT(opened, ElementsAre(u"ebook 澄岳耘松管理系統(嵐石版)"));
    EXPECT_FALSE(backedUp) << "no question was asked";
}

TEST_F(MainMenu, AStoredDigestOpensOnlyForItsPassword) {
    requireLogin();
    // Read before the run, so that the loop can offer the stored text itself as a password.
    const QString digest = context.mark(marks::administratorPassword);
    run([&](QWidget& menu) {
        auto& password = member<QLineEdit>(menu, u"password");
        // The stored digest comes first because a plain comparison with the mark would accept it.
        // The others are one character too long, one too short and empty, so neither a matching
        // beginning nor a blank gets in.
        for (const QString& wrong : {digest, u"12345"_s, u"123"_s, QString()}) {
            fill(menu, u"account", u"BOSS");
            password.setText(wrong);  // a digest cannot be typed
            click(menu, u"ok");
            EXPECT_THAT(messages.take(), ElementsAre(refused)) << wrong.toStdString();
        }
        // What follows the account's name and its blanks does not count, so this still logs in as
        // BOSS.
        logIn(menu, u"BOSS      and more", u"1234");
        EXPECT_THAT(messages.take(), IsEmpty());
        EXPECT_EQ(context.get(_xPassok), 1);
        EXPECT_TRUE(member(menu, u"tilePanel").isVisible());

        // The real product screen, and back.
        addProducts(context);
        // `addProducts` has put the real form in place of the recorder for goods, which is why
        // `opened` stays empty. The outer lambda blocks in the click until the inner script closes
        // the product screen.
        withDialog([&] { click(menu, u"f01"); }, [&](QWidget& products) { click(products, u"closebtn"); });
        EXPECT_TRUE(member(menu, u"tilePanel").isVisible());
        EXPECT_THAT(messages.take(), IsEmpty());
        click(menu, u"tb07");
    });
    EXPECT_THAT(opened, IsEmpty());
}

TEST_F(MainMenu, TheKeypadTypesIntoTheBoxThatLastHadTheFocus) {
    requireLogin();
    // The account is what the steps below leave in the box, and the password is made of the two
    // digits clicked later, so the keypad alone can complete the login.
    context.setMark(marks::userAccount, u"AB"_s);
    context.setMark(marks::userPassword, u"19"_s);
    run([&](QWidget& menu) {
        // The account box has the focus when the menu opens. Each step is a key and what the box holds after it.
        EXPECT_TRUE(hasFocus(menu, u"account"));
        // `ka` appends an A. `ka1` and `ka2` move the last character one back or forward: A stays
        // A at the lower end, B follows A, and BA1 becomes BA2, so digits move too. Backspace on
        // an empty box leaves it empty.
        const std::pair<QStringView, QStringView> steps[] = {
            {u"ka", u"A"},        {u"ka1", u"A"},   {u"ka2", u"B"},   {u"ka", u"BA"},         {u"ka2", u"BB"},
            {u"ka1", u"BA"},      {u"k01", u"BA1"}, {u"ka2", u"BA2"}, {u"kbackspace", u"BA"}, {u"kclear", u""},
            {u"kbackspace", u""}, {u"ka", u"A"},    {u"ka", u"AA"},   {u"ka2", u"AB"}};
        for (const auto& [key, after] : steps) {
            click(menu, key);
            EXPECT_EQ(valueOf(menu, u"account"), after.toString()) << "after " << key.toString().toStdString();
        }
        // Clicking keys must not take the focus from the box, and the cursor has to stand behind
        // the last character, here at 2 after "AB".
        EXPECT_TRUE(hasFocus(menu, u"account"));
        auto& account = member<QLineEdit>(menu, u"account");
        EXPECT_EQ(account.cursorPosition(), 2);

        // Clicking the password box redirects the keypad to it. The line break then logs in
        // without a click on OK.
        click(menu, u"password");
        for (const QStringView key : {u"k01", u"k09"}) click(menu, key);
        type(menu, u"\n");
        EXPECT_EQ(context.get(_xPassok), 2);
        click(menu, u"f12");
    });
}

TEST_F(MainMenu, TheKeyboardEditsTheLoginBoxMasked) {
    requireLogin();
    Values given;
    context.forms().add(u"qmkeyboard", [&](const Values& arguments) {
        given = arguments;
        // The keyboard hands its text back in the variable `lcRetvalue`; the value returned by the
        // form is empty.
        context.variables().set(u"lcRetvalue", u"1234"_s);
        return Value();
    });
    run([&](QWidget& menu) {
        fill(menu, u"account", u"BOSS");
        click(menu, u"password");
        click(menu, u"winkey");
        // The keyboard receives the box's present text, still empty, and the mask character.
        EXPECT_THAT(given, ElementsAre(u"", u"*"));
        EXPECT_EQ(member<QLineEdit>(menu, u"password").displayText(), u"****");
        click(menu, u"ok");
        EXPECT_EQ(context.get(_xPassok), 1);
        click(menu, u"f12");
    });
}

TEST_F(MainMenu, WithTheLoginMarkUnsetOnlyTheWaysOutAct) {
    context.setMark(marks::login, u" "_s);
    context.setMark(marks::askBackupOnExit, u"1"_s);
    for (const QStringView exit : {u"cancel", u"tb07"}) {
        // Set again for each pass. `cancel` asks nothing and would leave the answer unused.
        messages.answers = {Button::no};
        run([&](QWidget& menu) {
            EXPECT_TRUE(member(menu, u"loginPanel").isVisible());
            // An empty login is passed over in silence: the single message below comes from
            // `tb01`.
            logIn(menu, u"", u"");
            click(menu, u"tb01");
            EXPECT_THAT(messages.take(), ElementsAre(notLoggedIn));
            EXPECT_TRUE(member(menu, u"loginPanel").isVisible());
            click(menu, exit);
        });
        // Only the strip's exit asks about the backup.
        EXPECT_EQ(messages.take(), exit == u"tb07" ? QStringList{backupQuestion} : QStringList());
        EXPECT_EQ(context.get(lReadok), false);
        EXPECT_EQ(context.get(_xBackmk), 0);
    }
    EXPECT_THAT(opened, IsEmpty());
    EXPECT_FALSE(backedUp);
}

TEST_F(MainMenu, SpeaksChineseAlsoInTheEnglishInterface) {
    // With the mark for English set, the captions and the dealer's line still have to be the
    // Chinese ones.
    context.setMark(marks::english, u"!"_s);
    run([&](QWidget& menu) {
        EXPECT_EQ(member<QAbstractButton>(menu, u"f01").text(), u"商品資料"_s);
        EXPECT_EQ(member<QAbstractButton>(menu, u"tb07").text(), u"離開系統"_s);
        EXPECT_EQ(member<QLabel>(menu, u"telephone").text(), u"請洽您的經銷商"_s);
        click(menu, u"f12");
    });
}

TEST_F(MainMenu, TheKeyboardFindsWordsInTheInstalledDictionary) {
    requireLogin();
    run([&](QWidget& menu) {
        withDialog([&] { click(menu, u"winkey"); },
                   [&](QWidget& keyboard) {
                       // The phonetic page, then ㄋ ㄧ ˇ; the first candidate; Enter.
                       for (const int number : {55, 32, 23, 6}) {
                           // Several keys can bear the same name on different pages, so the
                           // visible one is clicked. The first star dereferences the iterator, the
                           // second the pointer, and one of them has to be visible.
                           const auto keys = keyboard.findChildren<QWidget*>(u"Shape%1"_s.arg(number));
                           click(**std::ranges::find_if(keys, &QWidget::isVisible));
                       }
                       EXPECT_EQ(valueOf(keyboard, u"txWord1"), u"你");
                       // Here the container is part of the name, which picks one key among those
                       // that share a number.
                       for (const int number : {63, 42}) click(member(keyboard, u"Container4.Shape%1"_s.arg(number)));
                   });
        EXPECT_EQ(valueOf(menu, u"account"), u"你");
        click(menu, u"cancel");
    });
}

/// The menu at the two sizes that shops have, with its login and its tiles.
class MenuLook : public MainMenu, public testing::WithParamInterface<QSize> {};

// The empty first argument leaves the suite without a prefix.
INSTANTIATE_TEST_SUITE_P(, MenuLook, testing::Values(QSize(1024, 728), QSize(1920, 1080)));

TEST_P(MenuLook, FitsItsPanelsAndTiles) {
    requireLogin();
    const QSize size = GetParam();
    // The narrow size goes with the touch layout, the wide one without it.
    context.setMark(marks::touchLayout, size.width() == 1024 ? u"1"_s : u"0"_s);
    context.set(_xTitle, u"嵐石商行"_s);
    const QString name = u"main_menu_%1x%2"_s.arg(size.width()).arg(size.height());
    run([&](QWidget& menu) {
        menu.resize(size);
        // The layout has to be worked out before any geometry is read.
        QApplication::processEvents();
        const QRect whole = menu.rect();
        auto& login = member(menu, u"loginPanel");
        EXPECT_TRUE(whole.contains(login.geometry()));
        EXPECT_GE(login.findChild<QWidget*>(u"k01"_s)->height(), 44);
        screenshot(menu, name + u"_login"_s);

        logIn(menu, u"BOSS", u"1234");
        auto& tiles = member(menu, u"tilePanel");
        EXPECT_TRUE(whole.contains(tiles.geometry()));
        EXPECT_LE(menu.minimumSizeHint().width(), size.width());
        auto& lastOfStrip = member(menu, u"tb07");
        // `mapTo` converts to the menu's coordinates, since the button's own position is relative
        // to its parent.
        EXPECT_TRUE(whole.contains(QRect(lastOfStrip.mapTo(&menu, QPoint()), lastOfStrip.size())));
        if (size.width() == 1024) {
            EXPECT_EQ(tiles.y(), 132);
        }
        for (int number = 1; number <= 12; ++number) {
            // The number is padded to two digits with zeros, giving f01 to f12.
            auto& tile = member(menu, u"f%1"_s.arg(number, 2, 10, QChar(u'0')));
            EXPECT_GE(tile.height(), 2 * 44);
            EXPECT_TRUE(tiles.rect().contains(QRect(tile.mapTo(&tiles, QPoint()), tile.size())));
        }
        screenshot(menu, name);
        click(menu, u"f12");
    });
}

}  // namespace
}  // namespace qm
