// Every product screen, sub-form and picker on the smallest display, in the state in which it is most crowded, and
// the tables on a large one.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

#include "framework/look.h"
#include "framework/windows.h"
#include "products/import_screen.h"
#include "products/phrase_screen.h"
#include "products/product_queries.h"
#include "products/product_screen.h"
#include "products/screen_parts.h"
#include "shop.h"

namespace qm {
namespace {

/// What does not fit: the window itself, or a member squeezed below the size it needs to be read.
QStringList misfits(QWidget& window) {
    // Sizes are measured only after waiting resize and layout events have run; without this the
    // loop would see the places members had before look() resized the window.
    QApplication::processEvents();
    QStringList found;
    if (window.width() > smallestDisplay.width() || window.height() > smallestDisplay.height())
        found << u"the window, %1x%2"_s.arg(window.width()).arg(window.height());
    const QRect inside = window.rect();
    for (QWidget* member : window.findChildren<QWidget*>()) {
        // isVisibleTo() asks whether the member would show once the window does, so hidden members
        // are passed over. Those laid out at no size at all are passed over too.
        if (!member->isVisibleTo(&window) || member->size().isEmpty()) continue;
        // A member may sit several containers deep, so its own corner is translated into window
        // coordinates before it is compared with the window's rectangle.
        const QRect place(member->mapTo(&window, QPoint()), member->size());
        const QString name = member->objectName().isEmpty() ? QString::fromLatin1(member->metaObject()->className())
                                                            : member->objectName();
        if (!inside.contains(place)) found << name + u" lies outside"_s;
        const QSize needed = member->minimumSizeHint();
        // Only labels and line boxes are held to their minimum hint; other kinds of member may be
        // smaller without being reported.
        const bool readable = qobject_cast<QLabel*>(member) || qobject_cast<QLineEdit*>(member);
        if (readable && (member->width() < needed.width() || member->height() < needed.height()))
            found << name + u" is squeezed to %1x%2"_s.arg(member->width()).arg(member->height());
        // The text is measured in the box's own font against the inner width less two gaps. Were
        // gap 4 and the inner width 100, a text of 93 would be reported and one of 92 would pass.
        if (const auto* box = qobject_cast<QLineEdit*>(member);
            box && box->fontMetrics().horizontalAdvance(box->text()) > box->contentsRect().width() - 2 * gap)
            found << name + u" cuts its text"_s;
    }
    // Unlike isVisibleTo(), isVisible() is true only while the window itself is shown, so this
    // check finds something only in a window that is already open.
    for (auto* area : window.findChildren<QAbstractScrollArea*>())
        if (area->isVisibleTo(&window) && area->horizontalScrollBar()->isVisible())
            found << area->objectName() + u" scrolls sideways"_s;
    return found;
}

/// Checks the window at the size it takes, a screen of the main menu at the smallest display, and shows it.
void look(QWidget& window, const QString& name) {
    // Reaching the display in one direction is enough to be given its exact size; smaller dialogs
    // keep theirs. resize() does not go below a window's minimum size, so a window that cannot
    // shrink stays too large and misfits() reports it.
    if (window.width() >= smallestDisplay.width() || window.height() >= smallestDisplay.height())
        window.resize(smallestDisplay);
    // An expectation, not an assertion, so that the picture is still taken when something does not
    // fit.
    EXPECT_THAT(misfits(window), testing::IsEmpty()) << name.toStdString();
    // value_param() is the parameter as printed text, "true" or "false". It is null in a test
    // without a parameter, so look() may be called only from a TEST_P. The suffix keeps the
    // pictures of the two runs apart: products_gcomp and products_gcomp_en.
    const bool english = testing::UnitTest::GetInstance()->current_test_info()->value_param() == std::string("true");
    screenshot(window, u"products_"_s + name + (english ? u"_en"_s : QString()));
}

/// Looks at the window and leaves it by its cancel picture, or by OK where it has none.
void lookAndLeave(QWidget& window, const QString& name) {
    look(window, name);
    // findMember() may answer null, and a cancel picture may exist but be hidden; in both cases OK
    // is clicked.
    const QWidget* cancel = findMember<QWidget>(window, u"del");
    click(window, cancel && cancel->isVisibleTo(&window) ? u"del" : u"ok");
}

/// In Chinese, and in English.
class Screens : public ShopTest, public testing::WithParamInterface<bool> {
protected:
    // The language mark is set here, before the test bodies build their screens. The two rows
    // belong together: they share a phmstno, and imaxno equals the pkno of the one phrase.
    Screens() {
        if (GetParam()) context.setMark(marks::english, u"!"_s);
        storeProducts();
        store(u"phrase"_s, {{{u"phmstno", u"商品規格"}, {u"phrasename", u"家庭號"}, {u"pkno", 1}}});
        store(u"phmst"_s, {{{u"phmstno", u"商品規格"}, {u"imaxno", 1}}});
    }
};

// Bool() gives false and then true, so every test of the suite runs twice, first in Chinese.
INSTANTIATE_TEST_SUITE_P(, Screens, testing::Bool());

// One screen is led through browsing, editing, abort, a new record and abort again, since its
// windows are opened from different states. Each window must be left before the next click on the
// screen.
TEST_P(Screens, ProductScreenAndAllItOpensFitTheSmallestDisplay) {
    goods screen(context);
    openScreen(screen);
    look(screen, u"goods_browsing"_s);
    click(screen, u"editbtn");
    look(screen, u"goods_editing"_s);

    const auto lookInto = [&](QStringView path, const QString& name) {
        clickInto(screen, path, [&](QWidget& window) { lookAndLeave(window, name); });
    };
    lookInto(u"gcomp", u"gcomp"_s);
    // This form stays open while two others are opened from it and left, so the scripts nest; its
    // own OK comes last.
    clickInto(screen, u"gooduser", [&](QWidget& form) {
        look(form, u"gooduser"_s);
        clickInto(form, u"samplein", [](QWidget& chooser) { lookAndLeave(chooser, u"samplein"_s); });
        clickInto(form, u"help", [](QWidget& help) { lookAndLeave(help, u"gooduserex"_s); });
        click(form, u"ok");
    });
    // The path names the owner first, because getkey5 and getkey7 each have a member called
    // search2.
    lookInto(u"getkey5.search2", u"lookunit"_s);
    lookInto(u"getkey7.search2", u"lookgkind"_s);
    clickInto(screen, u"copy", [](QWidget& reference) {
        look(reference, u"goodref"_s);
        clickInto(reference, u"search2", [](QWidget& search) { lookAndLeave(search, u"goodsfmt"_s); });
        click(reference, u"del");
    });
    // This list is opened straight from a query in the screen's workspace, not by a click, so
    // withDialog() is used without clickInto().
    withDialog([&] { openOnList(context, u"lookgood", findProducts(screen.workspace(), {})); },
               [](QWidget& hits) { lookAndLeave(hits, u"lookgood"_s); });
    withDialog([&] { doubleClick(screen, u"getkey2"); }, [](QWidget& list) { lookAndLeave(list, u"seekphra"_s); });
    // Editing is given up before a new record is begun; F2 is then pressed in the new record.
    click(screen, u"abortbtn");
    click(screen, u"newbtn");
    withDialog([&] { press(screen, Qt::Key_F2); }, [](QWidget& list) { lookAndLeave(list, u"seekgood"_s); });
    click(screen, u"abortbtn");
    lookInto(u"adjust", u"scr_goods"_s);
}

TEST_P(Screens, PhraseAndImportScreensFitTheSmallestDisplay) {
    {
        // The block destroys this screen before the import screen is built.
        phrase screen(context);
        openScreen(screen);
        click(screen, u"editbtn");
        look(screen, u"phrase"_s);
    }
    goodsin screen(context);
    openScreen(screen);
    look(screen, u"goodsin"_s);
}

/// How far below the heading with that text the member begins, with the window at the size of a large display.
int gapUnderHeading(QWidget& window, const QString& heading, QStringView firstLine) {
    // A large window has height to spare; a layout that shared it out between heading and lines
    // would move them apart, which does not show on the smallest display.
    window.resize(1920, 1080);
    QApplication::processEvents();
    const auto labels = window.findChildren<QLabel*>();
    const auto found = std::ranges::find(labels, heading, &QLabel::text);
    // Without this a missing heading would dereference the end iterator; the exception fails the
    // test and names the text that was sought.
    if (found == labels.end()) throw std::runtime_error("no heading " + heading.toStdString());
    const QWidget& line = member(window, firstLine);
    // Measured from the lower edge of the heading to the upper edge of the line: a heading at 200
    // that is 24 high and a line at 230 give 6.
    return line.mapTo(&window, QPoint()).y() - (*found)->mapTo(&window, QPoint()).y() - (*found)->height();
}

TEST_P(Screens, TablesKeepTheirHeadingsOnALargeDisplay) {
    // The heading is found by its exact text, so the text must follow the language of the run.
    const QString heading = GetParam() ? u"Field name"_s : u"欄位名稱"_s;
    {
        goodsin screen(context);
        openScreen(screen);
        EXPECT_LT(gapUnderHeading(screen, heading, u"Stextbox1"), 2 * gap);
    }
    goods screen(context);
    openScreen(screen);
    clickInto(screen, u"gcomp", [&](QWidget& form) {
        EXPECT_LT(gapUnderHeading(form, GetParam() ? u"Nutrient"_s : u"營養標示名稱"_s, u"getkey1"), 2 * gap);
        click(form, u"ok");
    });
}

}  // namespace
}  // namespace qm
