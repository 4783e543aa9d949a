#pragma once

// The main program `qmbrisk_label`, from start-up to shutdown. It reaches the screens above it by name:
//
//   form `autondx`       answers false when a maintenance failed part-way; anything else counts as done, also
//                        leaving it without running one
//   form `funlabel`      the main menu, given the main window's width and height; sets `_xBackmk` and `lReadok`
//   procedure `backup7`  ends the application once it has begun copying; answers false when it could not begin
//   procedure `qmtool`   the service console

#include <QSize>

#include "core/context.h"

namespace qm {

inline const QString programVersion = u"06.00.0014"_s;
inline const QString programTitle = u"條碼管理系統(嵐石版)"_s;
inline const QString standardDataFolders = u"data;jpg;prg;rpt;forms;upt;lib"_s;

/// The tool folders, then those of `_xsyspath`, which becomes the standard list when it is too short to be one.
void setSearchPath(Context& context);

/// Sets what every run sets for its screens, whatever the settings file holds: colour, touch mode and width class.
void prepareScreens(Context& context, int displayWidth);

/// The window behind all the screens.
class MainWindow {
public:
    struct Dress {
        QString caption;
        QString icon;     ///< a real path; the built-in one serves when there is no such file
        QString picture;  ///< the same, for the background
        bool statusBar = false;

        /// With a size it has a title bar. Without one it fills the display, and has neither title bar nor border.
        std::optional<QSize> size;
    };

    virtual ~MainWindow() = default;

    virtual int displayWidth() const = 0;

    /// Shows the window, and gives its size.
    virtual QSize dress(const Dress& dress) = 0;
    virtual void undress() = 0;
};

/// How a run ended. Only `shutDown` has been through `Init` with 0.
enum class RunEnd { shutDown, serviceConsole, updateDeclined, backup };

/// Throws when the application cannot start.
RunEnd qmbrisk_label(Context& context, MainWindow& window);

}  // namespace qm
