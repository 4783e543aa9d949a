/*
 * Hands jobs to Windows: files and programs go to the shell, running keyboards get a window
 * message, and sounds go to the multimedia API. The two shell helpers report a refusal as false.
 * The public functions turn that into an Error for the user, while playSound() passes its own
 * false on.
 */
#include <windows.h>
// Those that need its types:
#include <mmsystem.h>
#include <shellapi.h>

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "platform/desktop/desktop_programs.h"
#include "platform/values/error.h"

namespace qm::desktop {
namespace {

/// The touch keyboard of Windows 8 and later, and the on-screen keyboard that every Windows has.
QString tabletKeyboard() {
    // CommonProgramW6432 names the 64-bit Common Files folder even to a 32-bit process, whose
    // CommonProgramFiles points to the x86 one. A 32-bit Windows does not set it, hence the second
    // variable.
    return QDir(qEnvironmentVariable("CommonProgramW6432", qEnvironmentVariable("CommonProgramFiles")))
        .filePath(u"microsoft shared/ink/TabTip.exe"_s);
}

/// Hands the target to the program that Windows has for it; false when none takes it.
bool shellOpens(const QString& target, const QString& parameters = {}) {
    const std::wstring file = QDir::toNativeSeparators(target).toStdWString();
    const std::wstring arguments = parameters.toStdWString();
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
        nullptr, L"open", file.c_str(), arguments.empty() ? nullptr : arguments.c_str(), nullptr, SW_SHOWNORMAL));
    // ShellExecuteW returns a number above 32 for success and an error code otherwise: 2, for a
    // file not found, gives false.
    return result > 32;
}

/// Opens the file with the program that Windows has for files that end in `extension`, whatever the file's own end.
bool shellOpensAs(const QString& path, const wchar_t* extension) {
    const std::wstring file = QDir::toNativeSeparators(path).toStdWString();
    // CLASSNAME makes lpClass decide, so a .csv opens in the program for .xlsx. NOASYNC finishes
    // the hand-over before the call returns, and NO_UI suppresses Windows' own error box, leaving
    // the message to the caller's Error.
    SHELLEXECUTEINFOW open{.cbSize = sizeof open,
                           .fMask = SEE_MASK_CLASSNAME | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI,
                           .lpVerb = L"open",
                           .lpFile = file.c_str(),
                           .nShow = SW_SHOWNORMAL,
                           .lpClass = extension};
    return ShellExecuteExW(&open);
}

void require(bool started, const Text& job) {
    if (!started) throw Error(Text(u"這台電腦沒有安裝%1", u"This computer has no %1").arg(job));
}

}  // namespace

void openDocument(const QString& target) {
    const bool isAddress = QStringList{u"http"_s, u"https"_s, u"mailto"_s}.contains(QUrl(target).scheme());
    if (!isAddress && !QFileInfo::exists(target)) throw FileError(target, {u"檔案不存在", u"the file does not exist"});
    const QString argument = isAddress ? target : QFileInfo(target).absoluteFilePath();
    if (!shellOpens(argument))
        throw FileError(argument, {u"本機沒有可開啟此檔案的程式", u"no program on this computer opens it"});
}

void openSpreadsheet(const QString& path) {
    // Checked first, so that a missing file is not reported as a missing program.
    if (!QFileInfo::exists(path)) throw FileError(path, {u"檔案不存在", u"the file does not exist"});
    require(shellOpensAs(QFileInfo(path).absoluteFilePath(), L".xlsx"), {u"試算表程式", u"spreadsheet program"});
}

void openWordDocument(const QString& path) {
    if (!QFileInfo::exists(path)) throw FileError(path, {u"檔案不存在", u"the file does not exist"});
    require(shellOpensAs(QFileInfo(path).absoluteFilePath(), L".docx"), {u"文書處理程式", u"word processor"});
}

void startCalculator() {
    require(shellOpens(u"calc.exe"_s), {u"計算機", u"calculator"});
}

void startTouchKeyboard() {
    const QString tablet = tabletKeyboard();
    // The on-screen keyboard has its turn when TabTip.exe is absent and also when the shell
    // refuses it.
    require((QFileInfo(tablet).isFile() && shellOpens(tablet)) || shellOpens(u"osk.exe"_s),
            {u"觸控鍵盤", u"touch keyboard"});
}

void endTouchKeyboard() {
    // Closes whichever of the two is open, or both, as their system menu would. Posting does not
    // wait for the keyboard to go.
    for (const wchar_t* window : {L"IPTip_Main_Window", L"OSKMainClass"})
        if (const HWND keyboard = FindWindowW(window, nullptr)) PostMessageW(keyboard, WM_SYSCOMMAND, SC_CLOSE, 0);
}

bool playSound(const QString& path) {
    const QFileInfo sound(path);
    if (!sound.isFile()) return false;
    const std::wstring file = QDir::toNativeSeparators(sound.absoluteFilePath()).toStdWString();
    // ASYNC returns while the sound still plays; NODEFAULT keeps Windows from playing its default
    // sound in place of one it cannot find.
    return PlaySoundW(file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

}  // namespace qm::desktop
