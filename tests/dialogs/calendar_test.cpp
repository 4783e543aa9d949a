#include "dialogs/calendar.h"

#include <QLineEdit>

#include "core/marks.h"
#include "dialogs/dialogs.h"
#include "framework/text_fields.h"
#include "platform/programs/program_runner.h"
#include "platform/programs/variables.h"
#include "support/screen_driver.h"
#include "support/workstation.h"

namespace qm {
namespace {

class Calendar : public WorkstationTest {
protected:
    void open(QDate date) { openScreen(picker.emplace(context), {date}); }
    DayCell& cell(int number) { return member<DayCell>(*picker, u"Container%1"_s.arg(number)); }

    /// The numbers of the first and the last cell that hold a day.
    std::pair<int, int> filled() {
        std::vector<int> numbers;
        for (int number = 1; number <= 42; ++number)
            if (!cell(number).text().isEmpty()) numbers.push_back(number);
        return {numbers.front(), numbers.back()};
    }

    std::optional<calendar> picker;
};

TEST_F(Calendar, LaysTheMonthOutFromSunday) {
    const std::pair<QDate, std::pair<int, int>> months[] = {
        {{2024, 2, 29}, {5, 33}}, {{2025, 3, 1}, {7, 37}}, {{2024, 6, 1}, {7, 36}}, {{2026, 2, 1}, {1, 28}}};
    for (const auto& [date, cells] : months) {
        open(date);
        EXPECT_EQ(filled(), cells);
    }
}

TEST_F(Calendar, SteppingKeepsTheSelectionAndAClickMovesIt) {
    open({});
    EXPECT_EQ(cell(6).look(), DayCell::Look::selected);
    click(cell(18));
    click(cell(1));
    EXPECT_EQ(cell(6).look(), DayCell::Look::today);
    screenshot(*picker, u"calendar"_s);

    click(*picker, u"Scmdbtn6");
    EXPECT_EQ(valueOf(*picker, u"Getkey3"), 112);
    EXPECT_EQ(valueOf(*picker, u"Getkey4"), 12);
    click(*picker, u"Getkey3");
    type(*picker, u"9\n");
    click(*picker, u"Image6");
    EXPECT_EQ(valueOf(*picker, u"Getkey3"), 113);
    click(*picker, u"Scmdbtn5");
    EXPECT_EQ(picker->answer(), QDate(2024, 1, 17));
}

TEST_F(Calendar, TheYearBoxTakesTheFocusButNeitherTypingNorASelection) {
    open({2024, 5, 20});
    auto& year = member<QLineEdit>(*picker, u"Getkey3.Text1");
    for (int presses = 0; presses < 8 && !year.hasFocus(); ++presses) press(*picker, Qt::Key_Tab);
    ASSERT_TRUE(year.hasFocus());
    EXPECT_FALSE(year.hasSelectedText());
    type(*picker, u"9");
    EXPECT_EQ(year.text(), u"113"_s);
}

TEST_F(Calendar, AProgramReachesOkByItsPictureToo) {
    open({2024, 5, 20});
    click(cell(24));
    const Variables::Frame variables(context.variables(), {{u"ooKey", &*picker}});
    EXPECT_EQ(context.programs().runCommand(u"return ooKey.image4.caption"_s), Value(u"確定"));
    context.programs().runCommand(u"ooKey.Image4.click()"_s);
    EXPECT_EQ(picker->answer(), QDate(2024, 5, 21));
}

TEST_F(Calendar, CancelAnswersTheDateGiven) {
    context.setMark(marks::dateFormat, u"2"_s);
    open({});
    EXPECT_EQ(valueOf(*picker, u"Getkey3"), 2024);
    press(*picker, Qt::Key_Escape);
    EXPECT_FALSE(picker->isReleased());
    click(*picker, u"Image3");
    EXPECT_EQ(picker->answer(), QDate());
}

TEST_F(Calendar, FillsADateFieldOnADoubleClick) {
    addDialogs(context);
    stdforms screen(context, u"dates");
    auto* field = new getkey(screen, u"getkey1");
    field->penablecalendar = true;
    field->setValue(QDate(2025, 3, 9));
    screen.body().addWidget(field);
    screen.pcondflag = EditState::editing;
    openScreen(screen);
    withDialog([&] { doubleClick(screen, u"getkey1"); },
               [](QWidget& dialog) {
                   click(dialog, u"Container37");
                   click(dialog, u"Scmdbtn5");
               });
    EXPECT_EQ(field->value(), QDate(2025, 3, 31));
}

}  // namespace
}  // namespace qm
