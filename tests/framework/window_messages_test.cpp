/*
 * Raises message boxes and status windows and checks what the user would see, press and get back.
 * A box is answered by a script handed to withDialog together with the msgbox call, whereas a
 * status window is looked up afterwards among the top-level widgets by its object name. Some tests
 * queue key presses with postKey, so that the messages object meets them while it handles events
 * during work or a wait.
 */
#include "framework/window_messages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>

#include "core/marks.h"
#include "framework/screen_base.h"
#include "framework/windows.h"
#include "support/screen_driver.h"
#include "support/workstation.h"

namespace qm {
namespace {

class WindowMessagesTest : public testing::Test {
protected:
    // The context is built from messages, so the link back from messages to the context can be
    // made only once both exist.
    WindowMessagesTest() { messages.follow(context); }

    Button answerTo(const Text& message, const std::function<void(QWidget&)>& script) {
        Button answer = Button::none;
        withDialog([&] { answer = msgbox(context, message); }, script);
        return answer;
    }

    // Queues the press instead of delivering it, so it is still pending when the code under test
    // handles events. Qt's queue takes ownership of the event, hence the plain new.
    static void postKey(QWidget& widget, Qt::Key key) {
        QApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, key, {}, u"x"_s));
    }

    static QWidget* shownStatus() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == u"status" && window->isVisible()) return window;
        return nullptr;
    }

    static bool statusIsShown() {
        return std::ranges::any_of(QApplication::topLevelWidgets(), [](const QWidget* window) {
            return window->objectName() == u"status" && window->isVisible();
        });
    }

    ScratchFolder folder;
    WindowMessages messages;
    Context context{folder.path(), messages};
};

TEST_F(WindowMessagesTest, ABoxIsAnsweredByTouchOrByKey) {
    const auto pressing = [](Qt::Key key) { return [key](QWidget& box) { press(box, key); }; };
    EXPECT_EQ(answerTo(u"Z請確認已先作備份及所有使用者已離線,是否繼續",
                       [](QWidget& box) {
                           screenshot(box, u"msgbox"_s);
                           click(box, u"no");
                       }),
              Button::no);
    // The first letter of the message sets the kind of box: after Y, Return answers yes and Escape
    // no; after I, the R key answers retry.
    EXPECT_EQ(answerTo(u"Y?", pressing(Qt::Key_Return)), Button::yes);
    EXPECT_EQ(answerTo(u"Y?", pressing(Qt::Key_Escape)), Button::no);
    EXPECT_EQ(answerTo(u"I?", pressing(Qt::Key_R)), Button::retry);

    context.setMark(marks::english, u"!"_s);
    answerTo(u"W"_s + u"a very long text "_s.repeated(400), [](QWidget& box) {
        EXPECT_LE(box.height(), smallestDisplay.height());
        EXPECT_EQ(member<QAbstractButton>(box, u"ok").text(), u"OK"_s);
        click(box, u"ok");
    });
}

TEST_F(WindowMessagesTest, APlainBoxShowsNoSign) {
    for (const auto& [icon, hasSign] :
         {std::pair{MessageBox::Icon::information, true}, {MessageBox::Icon::none, false}})
        withDialog([&] { notify(context, icon, u"傳送完成!"); },
                   [&](QWidget& box) {
                       EXPECT_EQ(member<QLabel>(box, u"sign").isVisibleTo(&box), hasSign);
                       if (!hasSign) screenshot(box, u"msgbox-plain"_s);
                       click(box, u"ok");
                   });
}

TEST_F(WindowMessagesTest, InputDuringLongWorkReachesNoWindowButCanBeTaken) {
    QLineEdit box;
    activate(box);
    postKey(box, Qt::Key_Escape);
    // The Escape is still queued here. keepPainted meets it and keeps it for takeKey, which hands
    // it over once and then gives nullopt.
    messages.keepPainted();
    EXPECT_EQ(messages.takeKey(), Qt::Key_Escape);
    EXPECT_EQ(messages.takeKey(), std::nullopt);
    type(box, u"a");
    EXPECT_EQ(box.text(), u"a"_s);
}

TEST_F(WindowMessagesTest, AStatusGoesAtTheNextKeyUnlessItWaitedForOne) {
    QLineEdit box;
    activate(box);
    msgbox(context, u"C處理中");
    EXPECT_TRUE(statusIsShown());
    type(box, u"a");
    EXPECT_FALSE(statusIsShown());

    // This msgbox call does not return before a key comes, so the press has to come from a timer
    // that fires inside the wait. It repeats every 20 ms, so the test does not hang on a single
    // press made too early.
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [&] { postKey(box, Qt::Key_X); });
    typist.start(20);
    msgbox(context, u"D請按任一鍵");
    typist.stop();
    // The key that ended the wait neither closes the status nor reaches the line edit, whose text
    // would otherwise be "ax".
    EXPECT_TRUE(statusIsShown());
    EXPECT_EQ(box.text(), u"a"_s);
}

TEST_F(WindowMessagesTest, AStatusStandsAtRowTwelveColumnThirtyOfTheMainWindow) {
    QMainWindow main;
    main.setGeometry(20, 20, 700, 500);
    main.show();
    // The column gives x and the row gives y, counted from the top left of the main window's
    // geometry, which leaves out the window frame.
    const QPoint cell{30 * characterCell, 12 * characterCell};
    msgbox(context, u"C處理中");
    ASSERT_TRUE(shownStatus());
    EXPECT_EQ(shownStatus()->pos(), main.geometry().topLeft() + cell);

    // The next one replaces it at the same cell of the main window, wherever that stands now.
    main.move(60, 40);
    msgbox(context, u"C資料處理完畢");
    EXPECT_EQ(shownStatus()->pos(), main.geometry().topLeft() + cell);

    // Other work's status windows stand where every notice stands.
    messages.showStatus(u"遠端存取中.........#3"_s, StatusPlace::notice);
    EXPECT_EQ(shownStatus()->geometry().center(), main.geometry().center());
}

}  // namespace
}  // namespace qm
