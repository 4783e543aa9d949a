/*
 * Works the on-screen keyboard by clicking its numbered keys and compares what the field holds
 * afterwards. The fixture puts one field and the keyboard button on a screen in editing state;
 * `edited` loads a value, opens the keyboard on it and runs a script while it is open, and each
 * script ends with a step that closes it again. The phonetic tests first create the dictionary
 * that the candidates come from. The last test reads the key table directly, without a window.
 */
#include "dialogs/qmkeyboard.h"

#include <QTableWidget>
#include <QTest>

#include "dialogs/dialogs.h"
#include "framework/text_fields.h"
#include "framework/windows.h"
#include "support/screen_driver.h"
#include "support/workstation.h"

namespace qm {
namespace {

constexpr int enterKey = 42;

/// Touches the keys of those numbers on whichever page shows.
void touch(QWidget& keyboard, std::initializer_list<int> numbers) {
    for (const int number : numbers) {
        // Pages can hold keys of the same number, so the visible one is picked out of all the
        // matches.
        const auto keys = keyboard.findChildren<QWidget*>(u"Shape%1"_s.arg(number));
        const auto key = std::ranges::find_if(keys, &QWidget::isVisible);
        ASSERT_NE(key, keys.end()) << number;
        const QPoint middle = (*key)->mapTo(&keyboard, (*key)->rect().center());
        // childAt gives the topmost widget at that point, so a key lying under the candidate grid
        // or another panel fails here instead of being clicked through it.
        ASSERT_EQ(keyboard.childAt(middle), *key) << number << " is covered";
        click(**key);
    }
}

class KeyboardTest : public WorkstationTest {
protected:
    KeyboardTest() {
        addDialogs(context);
        screen.pcondflag = EditState::editing;
        screen.body().addWidget(field);
        screen.titleRow().addWidget(screen.keyboardButton());
        openScreen(screen);
    }

    /// The field's value after the keyboard has been opened on `value` and worked by `script`.
    Value edited(const Value& value, const std::function<void(QWidget&)>& script) {
        field->setValue(value);
        // The keyboard edits the field that last had the focus, so the field is clicked before the
        // button.
        click(screen, u"getkey1");
        withDialog([&] { click(screen, u"keyboardbtn"); }, script);
        return field->value();
    }

    // Seventeen words start with ㄋ, three of them spelled ㄋㄧˇ, and one word is a bare ㄧ. 擬 is
    // appended ahead of 你 and 妳, so a test can tell sorted candidates from the order of entry.
    void makeDictionary() {
        Cursor& words = context.workspace().create(
            u"wordset"_s, parseFields(u"wdname C(10), s1 C(10), s2 C(10), s3 C(10), s4 C(10)"));
        for (const QChar word : u"擬你妳"_s)
            words.append({{u"wdname", QString(word)}, {u"s1", u"ㄋ"}, {u"s2", u"ㄧ"}, {u"s3", u"ˇ"}});
        for (const QChar word : u"那拿哪納娜吶鈉捺訥內奶耐奈乃"_s)
            words.append({{u"wdname", QString(word)}, {u"s1", u"ㄋ"}, {u"s2", u"ㄚ"}});
        words.append({{u"wdname", u"一"}, {u"s1", u"ㄧ"}});
    }

    stdforms screen{context, u"caller"};
    getkey* field = new getkey(screen, u"getkey1");
};

TEST_F(KeyboardTest, AnswersInTheTypeOfTheValueGiven) {
    // Key 17 empties the box and key 2 leaves without handing anything over, so 17 then 2 keeps
    // the old tea, while 17 then 42 stores an empty date. The number 0 starts as an empty box:
    // keys 4 and 5 make 12, and key 31 adds nothing to a number.
    const struct {
        Value given;
        QStringView shown;
        std::initializer_list<int> keys;
        Value answer;
    } cases[] = {
        {u" tea ", u"tea", {17, 62, 18, 56, 4, enterKey}, u"Qw 1"},
        {u"tea", u"tea", {61, 3, 60, 58, 10, 62, enterKey}, u"te&.tw"},
        {u"tea", u"tea", {58, 31, enterKey}, u"tea【"},
        {u"tea", u"tea", {17, 2}, u"tea"},
        {12.35_d, u"12.35", {enterKey}, 12.35_d},
        {0, u"", {4, 5, 31, enterKey}, 12},
        {7, u"7", {30, enterKey}, 0},
        {QDate(2024, 1, 5), u"113.01.05", {61, 3, 12, enterKey}, QDate(2024, 1, 9)},
        {QDate(2024, 1, 5), u"113.01.05", {17, enterKey}, QDate()},
    };
    for (const auto& test : cases) {
        const auto script = [&](QWidget& keyboard) {
            EXPECT_EQ(member<QLineEdit>(keyboard, u"Stextbox1").text(), test.shown.toString());
            touch(keyboard, test.keys);
        };
        EXPECT_EQ(edited(test.given, script), test.answer);
    }
}

TEST_F(KeyboardTest, MasksAPassword) {
    field->text1->setPassword();
    edited(u"secret", [](QWidget& keyboard) {
        EXPECT_EQ(member<QLineEdit>(keyboard, u"Stextbox1").displayText(), u"******"_s);
        EXPECT_LE(keyboard.width(), smallestDisplay.width());
        screenshot(keyboard, u"keyboard_upper"_s);
        type(keyboard, u"new\n");
    });
    EXPECT_EQ(field->value(), u"new");
}

TEST_F(KeyboardTest, PhoneticSymbolsOfferCandidatesInBig5Order) {
    makeDictionary();
    const auto script = [](QWidget& keyboard) {
        touch(keyboard, {55, 32, 23, 6});
        screenshot(keyboard, u"keyboard_phonetic"_s);
        EXPECT_EQ(valueOf(keyboard, u"Container4.Stextbox1"), u"ㄋㄧˇ");
        EXPECT_EQ(valueOf(keyboard, u"txWord3"), u"擬");
        touch(keyboard, {63, 23, 64});  // the second box is empty for ㄧ
        EXPECT_EQ(valueOf(keyboard, u"txWord1"), u"");
        // So far 你 has been taken. Here 62 takes ㄋ back, which leaves ㄧ alone to offer 一 in the
        // first box; the last ㄋ is still an unfinished spelling at Enter and does not reach the
        // answer.
        touch(keyboard, {32, 62, 23, 63, 32, enterKey});
    };
    EXPECT_EQ(edited(u"", script), u"你一");
}

TEST_F(KeyboardTest, TheGridHoldsEveryCandidateAndStaysOverAnyPage) {
    makeDictionary();
    const auto script = [](QWidget& keyboard) {
        auto& grid = member<QTableWidget>(keyboard, u"Showgrid1.Grid1");
        touch(keyboard, {55, 68});
        EXPECT_FALSE(grid.isVisible());
        touch(keyboard, {32, 68});
        screenshot(keyboard, u"keyboard_grid"_s);
        // Seventeen candidates at eight to a row need three rows, and 擬, the last in Big5 order,
        // stands alone in the third.
        EXPECT_EQ(grid.rowCount(), 3);
        touch(keyboard, {58});
        const QPoint last = grid.visualItemRect(grid.item(2, 0)).center();
        // Key 58 has changed the page underneath, so this proves that the grid still lies on top
        // and will get the click.
        EXPECT_EQ(keyboard.childAt(grid.viewport()->mapTo(&keyboard, last)), grid.viewport());
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, last);
        screenshot(keyboard, u"keyboard_symbols"_s);
        touch(keyboard, {enterKey});
    };
    EXPECT_EQ(edited(u"", script), u"擬");
}

TEST_F(KeyboardTest, AKeyLooksPressedOnlyWhileItIsHeldDown) {
    edited(u"", [](QWidget& keyboard) {
        for (const int number : {4, 30}) {  // a character and a command
            auto& key = member(keyboard, u"Container1.Shape%1"_s.arg(number));
            const QPoint middle = key.rect().center();
            // The pointer first rests one key height below the middle, so the reference image is
            // taken without any hover.
            QTest::mouseMove(&keyboard, key.mapTo(&keyboard, middle) + QPoint(0, key.height()));
            const QImage apart = key.grab().toImage();
            QTest::mouseMove(&key, middle);
            // Without this check the next comparison would also pass when the pointer had never
            // reached the key.
            ASSERT_TRUE(key.underMouse()) << number;
            EXPECT_EQ(key.grab().toImage(), apart) << number << " changes under a still pointer";
            QTest::mousePress(&key, Qt::LeftButton, {}, middle);
            EXPECT_NE(key.grab().toImage(), apart) << number << " does not show that it is held";
            QTest::mouseMove(&key, middle + QPoint(1, 1));
            EXPECT_NE(key.grab().toImage(), apart) << number << " lets go before the release";
            QTest::mouseRelease(&key, Qt::LeftButton, {}, middle);
            EXPECT_EQ(key.grab().toImage(), apart) << number << " still looks held after the release";
        }
        touch(keyboard, {2});
    });
}

TEST(KeyboardKeys, EveryPageHasItsCharactersUnderTheirNumbers) {
    using keyboard::Page;
    const std::tuple<Page, int, QStringView> cases[] = {
        {Page::upper, 29, u"\\"},   {Page::upper, 41, u"’"},     {Page::lower, 53, u"/"},
        {Page::lower, 59, u"。"},   {Page::symbols, 16, u"◆"},   {Page::symbols, 26, u"7"},
        {Page::symbols, 39, u"4"},  {Page::symbols, 53, u"3"},   {Page::phonetic, 14, u"ㄦ"},
        {Page::phonetic, 41, u":"}, {Page::phonetic, 53, u"ㄥ"}, {Page::phonetic, 59, u"。"}};
    for (const auto& [page, number, text] : cases) EXPECT_EQ(keyOf(page, number).text, text.toString());

    // The phonetic alphabet has 37 symbols, and four keys carry tone marks; candidate keys are
    // left out of the count.
    int symbols = 0;
    for (int number = 1; number < keyboard::firstCandidateKey; ++number)
        symbols += keyOf(Page::phonetic, number).action == keyboard::Action::symbol;
    EXPECT_EQ(symbols, 37 + 4);
}

}  // namespace
}  // namespace qm
