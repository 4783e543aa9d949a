#include "app/application_window.h"

#include <QImage>

#include "framework/windows.h"
#include "support/workstation.h"

namespace qm {
namespace {

using Window = WorkstationTest;

TEST_F(Window, FillsTheDisplayShowsThePictureAndCannotBeClosed) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder.path(u"back.png"_s)));
    ApplicationWindow window(context);
    EXPECT_EQ(window.dress({.caption = u"店"_s, .picture = folder.path(u"back.png"_s)}), displayArea().size());
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window.grab().toImage().pixelColor(50, 50), QColor(Qt::red));
    EXPECT_FALSE(window.close());

    window.dress({.size = QSize(1024, 728)});
    EXPECT_EQ(window.size(), QSize(1024, 728));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
}

}  // namespace
}  // namespace qm
