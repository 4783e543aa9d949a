/*
 * Opens the picture control's file dialog from its button and measures it while it is on screen:
 * its place and size, the rows of its file views and the height of its shown controls. The checks
 * run in the callback given to withDialog, which ends by rejecting the dialog without a pick.
 */
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "framework/picture_panels.h"
#include "framework/screen_base.h"
#include "support/screen_driver.h"
#include "support/workstation.h"

namespace qm {
namespace {

class FileDialog : public WorkstationTest {
protected:
    stdforms screen{context, u"pictures", {u"圖片", u"Pictures"}};
};

/// The names and heights of the shown controls that are smaller than a finger.
template <class Control>
QStringList tooSmall(const QWidget& dialog) {
    // Hidden controls are passed over, since only what is shown has to be touched. An entry is the
    // name and the height, such as "lookInCombo 24", so a failed check tells which control is too
    // low.
    QStringList small;
    for (const Control* control : dialog.findChildren<Control*>())
        if (control->isVisible() && control->height() < touchSize)
            small += control->objectName() + u' ' + QString::number(control->height());
    return small;
}

TEST_F(FileDialog, QtsOwnDialogIsTouchSizedAndFitsTheScreen) {
    // The views are later waited on until they hold a row, so the folder must not be empty.
    for (const QString& name : {u"apple.bmp"_s, u"banana.bmp"_s}) folder.write(name, "BM");
    auto* photo = new getphoto(screen, u"getphoto1");
    screen.body().addWidget(photo);
    screen.pcondflag = EditState::editing;
    openScreen(screen);
    withDialog([&] { click(screen, u"getphoto1.scmdbtn1"); },
               [&](QWidget& dialog) {
                   ASSERT_NE(qobject_cast<QFileDialog*>(&dialog), nullptr);
                   const QRect room = dialog.screen()->availableGeometry();
                   EXPECT_TRUE(room.contains(dialog.frameGeometry())) << "the dialog leaves the screen";
                   // The smaller bound counts: a room 1920 wide asks for 1024, one 1024 wide asks
                   // for 921.
                   EXPECT_GE(dialog.width(), std::min(room.width() * 9 / 10, 1024))
                       << "the dialog is not fitted to the screen";
                   EXPECT_GE(dialog.height(), std::min(room.height() * 85 / 100, 680));
                   // Room for a window's frame and a task bar on the smallest screen.
                   const QSize smallest{1024 - 16, 728 - 72};
                   // boundedTo takes the smaller value in each direction, so the two are equal
                   // only if the hint is at most 1008 wide and 656 high.
                   EXPECT_EQ(dialog.minimumSizeHint().boundedTo(smallest), dialog.minimumSizeHint())
                       << "the dialog would be clipped at 1024 x 728";

                   // The folder is read in the background; the files are seen as a list and in detail.
                   QList<QAbstractItemView*> views = dialog.findChildren<QAbstractItemView*>();
                   // A QHeaderView is itself an item view and would otherwise be measured as a
                   // list of files.
                   views.removeIf([](const QAbstractItemView* view) { return qobject_cast<const QHeaderView*>(view); });
                   for (const QStringView mode : {u"listModeButton", u"detailModeButton"}) {
                       click(member(dialog, mode));
                       EXPECT_TRUE(QTest::qWaitFor([&] {
                           // A view that is hidden in this mode counts as ready. Rows are counted
                           // below rootIndex, because the file model is a tree and the root is the
                           // folder shown.
                           return std::ranges::all_of(views, [](const QAbstractItemView* view) {
                               return !view->isVisible() || view->model()->rowCount(view->rootIndex()) > 0;
                           });
                       }));
                       for (const QAbstractItemView* view : views) {
                           if (!view->isVisible()) continue;
                           const QModelIndex first = view->model()->index(0, 0, view->rootIndex());
                           EXPECT_GE(view->visualRect(first).height(), touchSize) << view->objectName().toStdString();
                       }
                   }
                   EXPECT_THAT(tooSmall<QAbstractButton>(dialog), testing::IsEmpty());
                   EXPECT_THAT(tooSmall<QLineEdit>(dialog), testing::IsEmpty());
                   EXPECT_THAT(tooSmall<QComboBox>(dialog), testing::IsEmpty());
                   dialog.findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(u"apple.bmp"_s);
                   screenshot(dialog, u"file_dialog"_s);
                   dynamic_cast<QDialog&>(dialog).reject();
               });
}

}  // namespace
}  // namespace qm
