#include "platform/desktop/keyboard_layout.h"

#include <windows.h>

namespace qm::desktop {

bool activateKeyboardLayout(KeyboardLayout layout) {
    // Chinese (Taiwan), whose input method is the user's own (Bopomofo by default), or US English, for this thread.
    const bool chinese = layout == KeyboardLayout::chinesePhonetic;
    const WORD language = chinese ? 0x0404 : 0x0409;
    const HKL loaded = LoadKeyboardLayoutW(chinese ? L"00000404" : L"00000409", KLF_ACTIVATE);
    // Windows gives another layout where it has not the one asked for.
    return loaded != nullptr && LOWORD(reinterpret_cast<UINT_PTR>(loaded)) == language &&
           LOWORD(reinterpret_cast<UINT_PTR>(GetKeyboardLayout(0))) == language;
}

}  // namespace qm::desktop
