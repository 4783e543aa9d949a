#pragma once

#include <QFileDialog>
#include <QLineEdit>

#include "framework/screen_base.h"
#include "support/screen_driver.h"
#include "support/stand_in_programs.h"
#include "support/workstation.h"

namespace qm {

/// A screen to place the panels on, with stand-ins for the desktop's programs.
class Panels : public WorkstationTest {
protected:
    template <class Panel>
    Panel& place(QStringView name) {
        // The screen's widget tree owns the panel, so the reference is good only while `screen`
        // lives.
        auto* panel = new Panel(screen, name);
        screen.body().addWidget(panel);
        return *panel;
    }

    static QString savePicture(const QString& path, Qt::GlobalColor colour) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(colour);
        EXPECT_TRUE(picture.save(path));
        return path;
    }

    void choose(QStringView button, const QString& file) {
        withDialog([&] { click(screen, button); },
                   [&](QWidget& dialog) {
                       // This is the object name inside Qt's own file dialog; a native dialog has
                       // no such child.
                       dialog.findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(file);
                       dynamic_cast<QDialog&>(dialog).accept();
                   });
    }

    StandInPrograms programs;
    stdforms screen{context, u"panels", {u"面板", u"Panels"}};
};

}  // namespace qm
