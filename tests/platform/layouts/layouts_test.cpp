/*
 * Tests layouts from three sides: the engine that turns a layout and a cursor into pages, the file
 * that stores a layout, and the designer worked with simulated mouse and keys. The fixture gives
 * them one workspace with three goods records. Because designLayout runs a modal dialog and
 * returns when it closes, each designer test queues its script on a zero timer first, lets the
 * script save and close, and then reads the stored layout back to see what the clicks did.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/layouts/layout_designer.h"
#include "platform/layouts/layout_engine.h"
#include "platform/layouts/layout_file.h"
#include "platform/values/files.h"
#include "support/testing.h"

namespace qm {
namespace {

using Kind = LayoutItem::Kind;
using Total = LayoutItem::Total;

// The box is the same for each field, at the top of its band, so a band 5 mm high holds it exactly
// and the tests need to think about band heights only.
LayoutItem field(const QString& expression, Total total = Total::none) {
    return {.kind = Kind::field, .box = {10_mm, 0_mm, 30_mm, 5_mm}, .content = expression, .total = total};
}

// Keeps the order of the page's items and passes over those that are not text, such as barcodes.
QStringList textsOf(const Page& page) {
    QStringList texts;
    for (const PageItem& item : page.items)
        if (const auto* text = std::get_if<TextItem>(&item)) texts << text->text;
    return texts;
}

class Layouts : public testing::Test {
protected:
    Layouts() {
        // The records come sorted by gkind, so grouping by it breaks once, after A2. The prices
        // add up to 1200.5 for the first group, 7 for the second and 1207.5 in all.
        goods.append({{u"goodno", u"A1"}, {u"gkind", u"茶"}, {u"price", 1200}});
        goods.append({{u"goodno", u"A2"}, {u"gkind", u"茶"}, {u"price", 0.5_d}});
        goods.append({{u"goodno", u"B1"}, {u"gkind", u"米"}, {u"price", 7}});
        workspace.select(&goods);
    }

    Pages run(const Layout& layout) { return LayoutEngine(layout, workspace, environment.paths).pages(goods); }

    // The order of these members matters, as each is built from those above it: environment from
    // the folder's path, workspace from environment, and goods from workspace.
    ScratchFolder folder;
    Environment environment{.paths = Paths(folder.path())};
    Workspace workspace{environment};
    Cursor& goods = workspace.adopt(u"goods"_s, memoryCursor(parseFields(u"goodno C(8), gkind C(8), price N(8,2)")));
};

TEST_F(Layouts, ReportBreaksPagesAndTotalsEachGroupPageAndTheWhole) {
    // Of the 35 mm, the page header and footer take 5 each, which leaves 25 for the other bands.
    // Heading, A1, A2 and group total fill 20 of them on the first page, so 5 mm remain.
    Layout layout{.kind = Layout::Kind::report, .paper = {100_mm, 35_mm}, .groupBy = u"gkind"_s};
    // The first page already has to print 1/2, although the number of pages is known only when the
    // records have been laid out.
    layout.bands = {{BandKind::pageHeader, {5_mm, {field(uR"(STR(_pageno,1)+"/"+STR(_pagetotal,1))"_s)}}},
                    {BandKind::groupHeader, {5_mm, {field(u"gkind"_s)}}},
                    {BandKind::detail, {5_mm, {field(u"goodno"_s)}}},
                    {BandKind::groupFooter, {5_mm, {field(u"price"_s, Total::sum)}}},
                    {BandKind::summary, {5_mm, {field(u"price"_s, Total::sum)}}},
                    {BandKind::pageFooter, {5_mm, {field({}, Total::count)}}}};
    // Only the summary has a format, so its 1207.5 prints as 1,207.50, while the group totals
    // print plainly as 1200.5 and 7.
    layout.bands[BandKind::summary].items[0].format = u"99,999.99"_s;

    const Pages pages = run(layout);
    ASSERT_EQ(pages.size(), 2U);
    // The heading of the second group would fit on the first page, but not with its first line.
    EXPECT_EQ(textsOf(pages[0]).join(u' '), u"1/2 茶 A1 A2 1200.5 2");
    // Each total starts again with its own band: the group's sum is 7 after 1200.5, the page's
    // count is 1 after 2, and the summary still adds all three records.
    EXPECT_EQ(textsOf(pages[1]).join(u' '), u"2/2 米 B1 7 1,207.50 1");
    // The footer stands at the bottom of the paper, 35 less its own 5 mm, although the summary
    // above it ends at 25.
    EXPECT_EQ(std::get<TextItem>(pages[1].items.back()).box.y, 30_mm);
}

TEST_F(Layouts, LabelIsOnePageARecordAndNamesWhatIsWrong) {
    Layout layout = Layout::label({40_mm, 30_mm});
    // A reference into the layout, so assigning to items below changes what the next run prints.
    std::vector<LayoutItem>& items = layout.bands[BandKind::detail].items;
    // The text is printed where price is below 10: A1 at 1200 leaves the barcode alone on its
    // page, A2 at 0.5 gets both items.
    items = {{.kind = Kind::barcode, .box = {2_mm, 2_mm, 36_mm, 12_mm}, .content = u"goods.goodno"_s},
             {.content = u"特價"_s, .condition = u"price < 10"_s}};
    const Pages pages = run(layout);
    ASSERT_EQ(pages.size(), 3U);
    EXPECT_EQ(std::get<BarcodeItem>(pages[2].items[0]).data, u"B1");
    EXPECT_EQ(pages[0].items.size(), 1U);
    EXPECT_EQ(pages[1].items.size(), 2U);

    items = {field(u"prize"_s)};
    EXPECT_THAT(errorOf([&] { run(layout); }), Mentions(u"prize"));
    // The content of a picture is an expression, hence the inner quotes around the file name.
    items = {{.kind = Kind::picture, .content = u"'logo.png'"_s}};
    EXPECT_THAT(errorOf([&] { run(layout); }), Mentions(u"logo.png"));
}

TEST_F(Layouts, FileKeepsEverythingAndSurvivesARefusedSave) {
    Layout layout = Layout::report({297_mm, 210_mm});
    layout.groupBy = u"gkind"_s;
    // Initialised by position, so the values must follow the order in which LayoutItem declares
    // its members. A member that the file loses shows in the comparison below only if its value
    // here differs from the default.
    layout.bands[BandKind::pageFooter].items = {{Kind::barcode,
                                                 {1.25_mm, 2_mm, 3_mm, 4_mm},
                                                 u"許功蓋"_s,
                                                 u".T."_s,
                                                 {u"明體"_s, 8.5, true, true, true},
                                                 Qt::AlignCenter,
                                                 true,
                                                 true,
                                                 true,
                                                 Rotation::quarter,
                                                 u"9.9"_s,
                                                 Total::sum,
                                                 Symbology::code39,
                                                 false,
                                                 0.5_mm,
                                                 true}};
    // Written first so that the second write has to replace an existing layout. Reading it as LIST
    // shows that the case of the name does not matter.
    writeLayout(environment, u"list"_s, Layout::report());
    writeLayout(environment, u"list"_s, layout);
    EXPECT_TRUE(readLayout(environment, u"LIST"_s) == layout);

    Layout unwritable = layout;
    // This character cannot be stored, so the write throws, and the layout saved before must still
    // be read back whole.
    unwritable.bands[BandKind::detail].items = {{.content = u"😀"_s}};
    EXPECT_THROW(writeLayout(environment, u"list"_s, unwritable), ValueError);
    EXPECT_TRUE(readLayout(environment, u"list"_s) == layout);

    // A table that exists but has other fields than a layout. It is closed before reading, and its
    // error differs from that of a name with no file.
    workspace.create(u"other"_s, parseFields(u"a C(1)"));
    workspace.close(u"other");
    EXPECT_THAT(errorOf([&] { readLayout(environment, u"other"_s); }), Mentions(u"not a usable layout"));
    EXPECT_THAT(errorOf([&] { readLayout(environment, u"absent"_s); }), Mentions(u"absent"));
}

TEST_F(Layouts, DesignerAddsMovesResizesDeletesAndSaves) {
    // Runs inside designLayout's event loop, once the designer is the active modal widget. The
    // last click closes it, without which designLayout would not return.
    QTimer::singleShot(0, [] {
        QWidget* designer = QApplication::activeModalWidget();
        auto* canvas = designer->findChild<QWidget*>(u"canvas"_s);
        const auto click = [&](const QString& name) {
            QTest::mouseClick(designer->findChild<QPushButton*>(name), Qt::LeftButton);
        };
        designer->findChild<QDoubleSpinBox*>(u"paperWidth"_s)->setValue(50);
        // The new box is selected at once, so Delete on the canvas removes it; the two items
        // counted at the end are the barcode and the field.
        click(u"addBox"_s);
        QTest::keyClick(canvas, Qt::Key_Delete);
        click(u"addBarcode"_s);
        // With Shift the arrow key resizes instead of moving: the saved barcode still begins at 2
        // mm, and its width is 36.5.
        QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);
        const QPoint inside(canvas->width() / 3, canvas->height() / 3);
        QTest::mousePress(canvas, Qt::LeftButton, {}, inside);
        // Far below the canvas on purpose: the barcode stops at 18 mm, where its height of 12
        // reaches the label's edge at 30.
        QTest::mouseMove(canvas, inside + QPoint(0, 5000));
        QTest::mouseRelease(canvas, Qt::LeftButton);
        click(u"addField"_s);
        designer->findChild<QComboBox*>(u"content"_s)->setEditText(u"gkind"_s);
        // Queued before the click on preview, because the preview is modal too and that click does
        // not return until it is closed.
        QTimer::singleShot(0, [] {
            EXPECT_EQ(QApplication::activeModalWidget()->objectName(), u"layoutPreview");
            QApplication::activeModalWidget()->close();
        });
        click(u"preview"_s);
        click(u"save"_s);
        click(u"close"_s);
    });
    designLayout(u"mine"_s, Layout::Kind::label, {environment, workspace});

    Layout layout = readLayout(environment, u"mine"_s);
    const std::vector<LayoutItem>& items = layout.bands[BandKind::detail].items;
    EXPECT_EQ(layout.paper.width, 50_mm);
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0].box, (Rect{2_mm, 18_mm, 36.5_mm, 12_mm})) << "dragged as far as the label's edge";
    EXPECT_EQ(items[1].content, u"gkind");
}

/// Where a point of the label, in mm from its top left corner, lies on the designer's canvas.
QPoint onCanvas(const QWidget& canvas, Size paper, double x, double y) {
    // Pixels around the drawn paper: 14 at each side, and 24 more above it. Both must agree with
    // the canvas, or clicks land beside their items.
    constexpr int border = 14;
    constexpr int caption = 24;
    // One scale, taken from the width, serves both directions. On a canvas 428 pixels wide, a 40
    // mm label gets 400 / 40 = 10 pixels per mm, so the point 6, 4 lies at 74, 78.
    const double perMillimetre = (canvas.width() - 2 * border) / paper.width.toMillimetres();
    return QPoint(qRound(border + x * perMillimetre), qRound(border + caption + y * perMillimetre));
}

/// Saves a picture of the window where the environment variable QM_SCREENSHOTS says, if it says.
void keep(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("QM_SCREENSHOTS");
    if (folder.isEmpty()) return;
    // Lets pending layout and paint events run, so that the picture shows the window's latest
    // state.
    QApplication::processEvents();
    QDir().mkpath(folder);
    EXPECT_TRUE(window.grab().save(QDir(folder).filePath(name + u".png"_s)));
}

void drag(QWidget& canvas, QPoint from, QPoint to) {
    QTest::mousePress(&canvas, Qt::LeftButton, {}, from);
    // In steps, as a hand moves, so that each move is taken from where the press was.
    for (int step = 1; step <= 4; ++step) {
        // Built by hand to carry the left button as held down, which tells a drag from mere
        // hovering. Multiplying before dividing keeps the steps even: from 60 to 140 they are 80,
        // 100, 120 and 140, so the last one lies exactly on the target.
        QMouseEvent move(QEvent::MouseMove, from + (to - from) * step / 4,
                         canvas.mapToGlobal(from + (to - from) * step / 4), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&canvas, &move);
    }
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, to);
}

TEST_F(Layouts, DesignerIsWorkedWithTheMouseAndItsSheet) {
    const Size paper{40_mm, 30_mm};
    // The picture lies below the program folder given to environment, which is why its path can be
    // stored relative to it.
    makeFolder(folder.path(u"jpg"_s));
    const QString logo = folder.path(u"jpg/logo2.png"_s);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(logo);
    QTimer::singleShot(0, [&] {
        auto* designer = QApplication::activeModalWidget();
        ASSERT_NE(designer, nullptr);
        // The size is fixed and the events handled before any point is worked out, since onCanvas
        // takes its scale from the canvas's current width.
        designer->resize(1024, 728);
        QApplication::processEvents();
        QWidget& canvas = *designer->findChild<QWidget*>(u"canvas"_s);
        const auto click = [&](const QString& name) {
            QTest::mouseClick(designer->findChild<QAbstractButton*>(name), Qt::LeftButton);
            QApplication::processEvents();
        };
        const auto at = [&](double x, double y) { return onCanvas(canvas, paper, x, y); };

        click(u"addText"_s);  // at 2, 2, 20 x 5 mm
        // Moves the text by 8, 5 mm, from 2, 2 to 10, 7. The next drag pulls its corner by 6, 3,
        // so 20 x 5 grows to 26 x 8, the box expected at the end.
        drag(canvas, at(6, 4), at(14, 9));
        drag(canvas, at(30, 12), at(36, 15));  // its corner, now at 30, 12
        auto* words = designer->findChild<QLineEdit*>(u"content"_s);
        // The typed letters replace the text the item was created with, rather than being added to
        // it.
        words->selectAll();
        QTest::keyClicks(words, u"TEA"_s);
        auto* bold = designer->findChild<QCheckBox*>(u"bold"_s);
        // Aimed at the left end, where the tick box is. The middle of a wide check box can lie
        // beyond its label, where a click does nothing.
        QTest::mouseClick(bold, Qt::LeftButton, {}, QPoint(10, bold->height() / 2));

        click(u"addBox"_s);                                          // at 2, 2, 20 x 10 mm
        // Outside the text and the new box, so nothing stays selected and the sheet shows the
        // paper's own fields.
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, at(20, 28));  // a blank spot: the paper
        EXPECT_NE(designer->findChild<QDoubleSpinBox*>(u"paperWidth"_s), nullptr);
        // Inside the box, which spans 2 to 22 by 2 to 12 mm, but not on the text, which now begins
        // at 10, 7. So remove takes the box.
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, at(3, 3));
        click(u"remove"_s);

        click(u"addLine"_s);
        click(u"addPicture"_s);
        // Again queued ahead of the click that opens a modal dialog. The name fileNameEdit belongs
        // to the line edit of Qt's own file dialog, so a native one would not do here.
        QTimer::singleShot(0, [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(files, nullptr);
            auto* name = files->findChild<QLineEdit*>(u"fileNameEdit"_s);
            name->setText(logo);
            QTest::keyClick(name, Qt::Key_Return);
        });
        click(u"choosePicture"_s);
        click(u"addBarcode"_s);
        auto* symbology = designer->findChild<QComboBox*>(u"symbology"_s);
        // Looked up by its data, so the order and wording of the list may change.
        symbology->setCurrentIndex(symbology->findData(static_cast<int>(Symbology::code39)));
        // For a barcode the sheet offers content as a combo box, where the text item had a line
        // edit under the same name.
        designer->findChild<QComboBox*>(u"content"_s)->setEditText(u"goodno"_s);

        keep(*designer, u"layout-designer"_s);
        QTimer::singleShot(0, [] {
            QWidget* preview = QApplication::activeModalWidget();
            ASSERT_EQ(preview->objectName(), u"layoutPreview");
            keep(*preview, u"layout-preview"_s);
            preview->close();
        });
        click(u"preview"_s);
        click(u"save"_s);
        click(u"close"_s);
    });
    designLayout(u"mouse"_s, Layout::Kind::label, {environment, workspace});

    Layout layout = readLayout(environment, u"mouse"_s);
    const std::vector<LayoutItem>& items = layout.bands[BandKind::detail].items;
    ASSERT_EQ(items.size(), 4U);
    EXPECT_EQ(items[0].box, (Rect{10_mm, 7_mm, 26_mm, 8_mm}));
    EXPECT_EQ(items[0].content, u"TEA");
    EXPECT_TRUE(items[0].font.bold);
    EXPECT_EQ(items[1].kind, Kind::line);
    EXPECT_EQ(items[2].kind, Kind::picture);
    EXPECT_EQ(items[2].content, uR"("jpg\logo2.png")") << "from the program folder, as the layouts write paths";
    EXPECT_EQ(items[3].kind, Kind::barcode);
    EXPECT_EQ(items[3].symbology, Symbology::code39);
    // New items step away from corners already taken. The line gets 2, 2, since the text was
    // dragged from there and the box removed; the picture goes on to 4, 4, and the barcode only
    // down to 4, 6.
    const auto corner = [&](size_t i) { return std::pair{items[i].box.x, items[i].box.y}; };
    EXPECT_EQ(corner(1), std::pair(2_mm, 2_mm));
    EXPECT_EQ(corner(2), std::pair(4_mm, 4_mm)) << "below and beside the line, not over it";
    EXPECT_EQ(corner(3), std::pair(4_mm, 6_mm)) << "as near as the label's edge lets it";
}

TEST_F(Layouts, DesignerGivesAReportBandsAndPutsItemsInTheBandClicked) {
    writeLayout(environment, u"list"_s, Layout::report());
    QTimer::singleShot(0, [&] {
        auto* designer = QApplication::activeModalWidget();
        ASSERT_NE(designer, nullptr);
        designer->resize(1024, 728);
        QApplication::processEvents();
        QWidget& canvas = *designer->findChild<QWidget*>(u"canvas"_s);
        // Must equal the paper of Layout::report(), since onCanvas derives its scale from it.
        const Size paper{210_mm, 297_mm};

        QTest::mouseClick(&canvas, Qt::LeftButton, {}, onCanvas(canvas, paper, 150, 15));  // the page header
        auto* title = designer->findChild<QDoubleSpinBox*>(u"band0"_s);
        ASSERT_NE(title, nullptr);
        title->setFocus();
        // Selects the old height, so that the typed 15 replaces it.
        QTest::keyClick(title, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(title, u"15"_s);
        // The text belongs in the page header, the band clicked last on the canvas, even though
        // the title's height was edited in between. That is why the title is checked to be empty.
        QTest::mouseClick(designer->findChild<QPushButton*>(u"addText"_s), Qt::LeftButton);
        keep(*designer, u"report-designer"_s);
        QTest::mouseClick(designer->findChild<QPushButton*>(u"save"_s), Qt::LeftButton);
        QTest::mouseClick(designer->findChild<QPushButton*>(u"close"_s), Qt::LeftButton);
    });
    designLayout(u"list"_s, Layout::Kind::report, {environment, workspace});

    Layout layout = readLayout(environment, u"list"_s);
    ASSERT_TRUE(layout.bands.contains(BandKind::title));
    EXPECT_EQ(layout.bands[BandKind::title].height, 15_mm);
    EXPECT_TRUE(layout.bands[BandKind::title].items.empty());
    ASSERT_EQ(layout.bands[BandKind::pageHeader].items.size(), 1U);
    EXPECT_EQ(layout.bands[BandKind::pageHeader].items[0].content, u"文字");
}

}  // namespace
}  // namespace qm
