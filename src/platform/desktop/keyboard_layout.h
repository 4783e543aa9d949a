#pragma once

namespace qm::desktop {

enum class KeyboardLayout { english, chinesePhonetic };

/// Switches the desktop's input method (Fcitx or IBus; on Windows the keyboard layout of the calling thread). False
/// when there is none or it refuses: typing goes on as it was, which is no reason to interrupt the user.
bool activateKeyboardLayout(KeyboardLayout layout);

}  // namespace qm::desktop
