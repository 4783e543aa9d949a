/*
 * Switches the input method through the command-line program of the first one installed: Fcitx 5,
 * Fcitx or IBus.
 */
#include "platform/desktop/keyboard_layout.h"

#include "platform/desktop/outside_program.h"
#include "platform/values/error.h"

namespace qm::desktop {

bool activateKeyboardLayout(KeyboardLayout layout) {
    constexpr int patienceSeconds = 2;
    const bool chinese = layout == KeyboardLayout::chinesePhonetic;
    // For Fcitx, "-o" activates the input method and "-c" deactivates it.
    const QStringList onOrOff{chinese ? u"-o"_s : u"-c"_s};
    const auto command = firstInstalled({{u"fcitx5-remote"_s, onOrOff},
                                         {u"fcitx-remote"_s, onOrOff},
                                         {u"ibus"_s, {u"engine"_s, chinese ? u"chewing"_s : u"xkb:us::eng"_s}}});
    try {
        if (command) run(*command, patienceSeconds);
        // False when none of them is installed.
        return command.has_value();
    } catch (const FileError&) {
        return false;
    }
}

}  // namespace qm::desktop
