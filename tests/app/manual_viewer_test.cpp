/*
 * Checks the manuals that an installation carries and the window that shows them: the text and
 * pictures in the PDFs, the choice by caption, the width buttons and the change to another manual.
 * The last test covers the year picker, which answers through a variable of its caller. The
 * fixture holds one viewer at a time and reads its state from the child widgets, while the free
 * functions work on any window with a `grid1`.
 */
#include "shell/manual_viewer.h"

#include <QApplication>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include "core/globals.h"
#include "framework/cursor_grid.h"
#include "platform/data/fetched_cursor.h"
#include "platform/desktop/pdf_view.h"
#include "products/screen_parts.h"
#include "shell/advanced_settings.h"
#include "shell/main_menu.h"
#include "shell/table_pickers.h"
#include "support/installation.h"
#include "support/screen_driver.h"

namespace qm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ManualViewer : public InstallationTest {
protected:
    // `emplace` destroys the viewer opened before, so a reference from an earlier call must not be
    // used after the next one.
    ebook& open(const QString& caption) {
        openScreen(viewer_.emplace(context), {caption});
        return *viewer_;
    }

    QString shownPath() { return valueOf(*viewer_, u"Stextbox1").text(); }

    /// The pages that the viewer shows; 0 when it shows why it cannot.
    int shownPages() {
        auto& pages = member<QStackedWidget>(*viewer_, u"Olecontrol1");
        // The stack holds a different widget when there is no document to show. The cast then
        // gives null, and the count becomes 0.
        auto* view = dynamic_cast<desktop::PdfView*>(pages.currentWidget());
        return view ? view->pageCount() : 0;
    }

    Decimal widthAfterClicking(QStringView button) {
        click(*viewer_, button);
        return viewer_->widthInCells();
    }

private:
    std::optional<ebook> viewer_;
};

QStringList listed(QWidget& window) {
    // Pending events are handled first, so the grid is read in its settled state.
    QApplication::processEvents();
    const auto& grid = member<CursorGrid>(window, u"grid1");
    QStringList texts;
    for (int line = 0; line < grid.lineCount(); ++line) texts << grid.cellText(line, 0);
    return texts;
}

void clickRow(QWidget& window, int line) {
    auto& grid = member<CursorGrid>(window, u"grid1");
    // The click goes to the viewport because cell rectangles are given in its coordinates. Lines
    // count from 0, and the row has to be in view.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(line, 0).center());
}

QString textOf(const QString& path) {
    QPdfDocument document;
    // `EXPECT` rather than `ASSERT`, which cannot be used in a function that returns a value.
    EXPECT_EQ(document.load(path), QPdfDocument::Error::None) << path.toStdString();
    QString text;
    for (int page = 0; page < document.pageCount(); ++page) text += document.getAllText(page).text();
    return text;
}

TEST_F(ManualViewer, ANewInstallationHasAnIllustratedManualForTheMenuAndTheAdvancedSettings) {
    const QString menuManual = manuals::pathOf(context, mainMenuCaption);
    const QString main = textOf(menuManual);
    for (const char16_t* chapter : {u"主選單", u"商品資料", u"列印標籤", u"參數設定", u"資料維護與備份"})
        EXPECT_TRUE(main.contains(chapter)) << QStringView(chapter).toString().toStdString();
    EXPECT_TRUE(textOf(manuals::pathOf(context, advancedSettingsCaption)).contains(u"預留精靈"));

    // The pictures are the screens: the page with the main menu is mostly its colours, not paper.
    QPdfDocument document;
    ASSERT_EQ(document.load(menuManual), QPdfDocument::Error::None);
    EXPECT_GE(document.pageCount(), 6);
    // Pages count from 0, so this is the second one. At 420 by 594 it has 249480 pixels, and more
    // than a twentieth of them, 12474, must be clearly coloured.
    const QImage page = document.render(1, QSize(420, 594));
    int coloured = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) coloured += page.pixelColor(x, y).saturation() > 60;
    EXPECT_GT(coloured, page.width() * page.height() / 20);
}

TEST_F(ManualViewer, ShowsTheManualOfTheCallersCaptionAndSaysWhenThereIsNone) {
    ebook& viewer = open(mainMenuCaption);
    screenshot(viewer, u"ebook"_s);
    EXPECT_EQ(shownPath(), context.paths().resolve(uR"(DOC\澄岳耘松管理系統(嵐石版).pdf)"_s));
    EXPECT_GE(shownPages(), 6);
    EXPECT_EQ(viewer.size(), QSize(320, 650));
    // The status text appears once for the one manual opened so far.
    EXPECT_THAT(messages.statuses, ElementsAre(u"檔案讀取中...."_s));

    ebook& missing = open(u"沒有這本手冊"_s);
    EXPECT_EQ(shownPages(), 0);
    EXPECT_THAT(member<QLabel>(missing, u"note").text().toStdString(), HasSubstr("找不到手冊檔案"));
}

TEST_F(ManualViewer, NarrowsWidensAndGoesBack) {
    // The full width is `helpWidth` less 32 pixels, at 8 pixels a cell: (400 - 32) / 8 = 46, and
    // later (1366 - 32) / 8 = 166.75.
    context.set(helpWidth, 400);  // the full width is then 46 cells
    ebook& viewer = open(mainMenuCaption);
    EXPECT_EQ(widthAfterClicking(u"ebook4"), 46);
    // A braced list is evaluated from left to right, so these are four clicks in sequence. Each
    // takes 3 cells off until the lower limit: 46, 43, 40, then 39.88 instead of 37. The limit is
    // 319 pixels, 39.875 cells before rounding.
    const Decimal clicks[] = {widthAfterClicking(u"ebook1"), widthAfterClicking(u"ebook1"),
                              widthAfterClicking(u"ebook1"), widthAfterClicking(u"ebook1")};
    EXPECT_THAT(clicks, ElementsAre(43, 40, 39.88_d, 39.88_d));
    EXPECT_EQ(viewer.width(), 319);

    EXPECT_EQ(widthAfterClicking(u"ebook4"), 46);
    auto& narrow = member<QAbstractButton>(viewer, u"ebook1");
    // Holding the button repeats the step, which `qWaitFor` lets happen by handling events. At 40
    // the release brings the last step to 39.88, and the timer must then be idle, with an interval
    // of 0.
    QTest::mousePress(&narrow, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.widthInCells() == 40; }));
    QTest::mouseRelease(&narrow, Qt::LeftButton);
    EXPECT_EQ(viewer.widthInCells(), 39.88_d);
    EXPECT_EQ(member<QTimer>(viewer, u"Timer2").interval(), 0);

    context.set(helpWidth, 1366);
    EXPECT_EQ(widthAfterClicking(u"ebook4"), 166.75_d);
    screenshot(viewer, u"ebook-full-width"_s);
    // This button returns to the opening size, 40 cells or 320 pixels, and not to the width before
    // the last click.
    EXPECT_EQ(widthAfterClicking(u"ebook2"), 40);
    EXPECT_EQ(viewer.size(), QSize(320, 650));
    click(viewer, u"ebook3");
    EXPECT_TRUE(viewer.isReleased());
}

TEST_F(ManualViewer, SwitchesToAnyManualOfTheFolderAndStaysWhenNoneIsChosen) {
    ebook& viewer = open(mainMenuCaption);
    const QString menuManual = shownPath();
    withDialog([&] { click(viewer, u"ebook5"); },
               [&](QWidget& picker) {
                   screenshot(picker, u"lookpdf"_s);
                   EXPECT_THAT(listed(picker),
                               ElementsAre(u"澄岳耘松管理系統(嵐石版).pdf"_s, u"進階系統參數設定.pdf"_s));
                   // Closing the picker without a choice leaves the manual as it was.
                   click(picker, u"del");
               });
    EXPECT_EQ(shownPath(), menuManual);

    withDialog([&] { click(viewer, u"ebook5"); }, [&](QWidget& picker) { clickRow(picker, 1); });
    EXPECT_EQ(shownPath(), manuals::pathOf(context, advancedSettingsCaption));
    EXPECT_GE(shownPages(), 1);

    withDialog([&] { click(viewer, u"ebook5"); },
               [&](QWidget& picker) {
                   clickRow(picker, 0);  // a touch on the list picks at once
               });
    EXPECT_EQ(shownPath(), menuManual);
    EXPECT_THAT(messages.take(), testing::IsEmpty());
}

TEST_F(ManualViewer, TheYearPickerAnswersInTheCallersVariable) {
    const auto pick = [&](const std::function<void(QWidget&)>& script) {
        RowSource years{.fields = parseFields(u"yearno N(4)"), .fetch = [] {
                            return Rows{{{u"yearno", 2023}}, {{u"yearno", 2024}}};
                        }};
        // The frame plays the caller: it declares the variable that the picker fills, and lasts
        // until this lambda returns. The value therefore has to be copied into the pair before
        // that.
        Variables::Frame caller(context.variables());
        caller.declare(lnYearno, 0);
        Value answer;
        withDialog([&] { answer = openOnList(context, u"lookyear", fetchedCursor(std::move(years))); }, script);
        return std::pair(answer, context.get(lnYearno));
    };
    EXPECT_EQ(pick([](QWidget& picker) {
                  // The list opens on its first row, 2023, so one step down reaches 2024.
                  press(picker, Qt::Key_Down);
                  press(picker, Qt::Key_Return);
              }),
              std::pair(Value(2024), Decimal(2024)));
    // Leaving without a choice answers an empty string and does not touch the caller's 0.
    EXPECT_EQ(pick([](QWidget& picker) { click(picker, u"del"); }), std::pair(Value(QString()), Decimal(0)));
}

}  // namespace
}  // namespace qm
