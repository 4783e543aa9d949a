#include <windows.h>
// Those that need its types:
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include <QDir>
#include <QKeySequence>

#include "platform/desktop/shortcut.h"
#include "platform/values/error.h"

namespace qm::desktop {
namespace {

/// One reference to a COM object, released at the end of its scope.
template <class Interface>
class Held {
public:
    Held() = default;
    ~Held() {
        if (object_) object_->Release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    Interface* operator->() const { return object_; }
    void** place() { return reinterpret_cast<void**>(&object_); }

private:
    Interface* object_ = nullptr;
};

/// COM for the calling thread while it lives, unless the thread has it already, in whatever model.
class ComForThisThread {
public:
    ComForThisThread() : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComForThisThread() {
        if (started_) CoUninitialize();
    }
    ComForThisThread(const ComForThisThread&) = delete;
    ComForThisThread& operator=(const ComForThisThread&) = delete;

private:
    bool started_;
};

/// The shell's hot key (the virtual key in the low byte, HOTKEYF_ flags in the high one); 0 for none or for one that
/// the shell cannot take.
WORD hotKeyOf(const QString& text) {
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    if (sequence.isEmpty()) return 0;
    const QKeyCombination combination = sequence[0];
    const int key = combination.key();
    int virtualKey = 0;
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) virtualKey = key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) virtualKey = VK_F1 + (key - Qt::Key_F1);
    if (virtualKey == 0) return 0;
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    const int flags = (modifiers & Qt::ShiftModifier ? HOTKEYF_SHIFT : 0) |
                      (modifiers & Qt::ControlModifier ? HOTKEYF_CONTROL : 0) |
                      (modifiers & Qt::AltModifier ? HOTKEYF_ALT : 0);
    return WORD(flags << 8 | virtualKey);
}

std::wstring native(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

}  // namespace

QString placeOnDesktop(const Shortcut& shortcut) {
    QString path = pathOnDesktop(shortcut.name, u"lnk");
    const auto check = [&](HRESULT result) {
        if (FAILED(result))
            throw FileError(path, Text(u"無法建立捷徑 (%1)", u"the shortcut cannot be made (%1)")
                                      .arg(QString::number(ulong(result), 16)));
    };
    const ComForThisThread com;
    Held<IShellLinkW> link;
    check(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.place()));
    check(link->SetPath(native(shortcut.target).c_str()));
    check(link->SetWorkingDirectory(native(shortcut.workingFolder).c_str()));
    check(link->SetDescription(shortcut.description.toStdWString().c_str()));
    if (!shortcut.icon.isEmpty()) check(link->SetIconLocation(native(shortcut.icon).c_str(), 0));
    check(link->SetHotkey(hotKeyOf(shortcut.hotKey)));
    check(link->SetShowCmd(shortcut.maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL));
    Held<IPersistFile> file;
    check(link->QueryInterface(IID_IPersistFile, file.place()));
    check(file->Save(native(path).c_str(), TRUE));
    return path;
}

}  // namespace qm::desktop
