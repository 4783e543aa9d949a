#include <windows.h>
// Those that need its types:
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include <QDir>
#include <QMainWindow>
#include <QtEndian>

#include "core/desktop_services_test.h"
#include "core/fax_procedures.h"
#include "core/msgbox.h"
#include "platform/values/files.h"

namespace qm {
namespace {

using testing::ElementsAre;

/// A shortcut file as the shell reads it.
struct Link {
    QString target, workingFolder, description;
    WORD hotKey = 0;
    int show = 0;
};

// Reports a test failure if the shell cannot load the file, but still returns a Link, whose fields
// then keep their defaults.
Link readLink(const QString& path) {
    Link read;
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    // One buffer serves three calls. A shorter text leaves the end of a longer one behind it, so
    // taken() reads up to the first zero and not the whole buffer.
    std::wstring text(MAX_PATH, L'\0');
    const auto taken = [&] { return QString::fromWCharArray(text.c_str()); };
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // The chain stops at the first failure, which leaves the later pointers null; the releases
    // below test for that.
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link))) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Load(name.c_str(), STGM_READ))) {
        link->GetPath(text.data(), MAX_PATH, nullptr, SLGP_RAWPATH);
        read.target = taken();
        link->GetWorkingDirectory(text.data(), MAX_PATH);
        read.workingFolder = taken();
        link->GetDescription(text.data(), MAX_PATH);
        read.description = taken();
        link->GetHotkey(&read.hotKey);
    } else {
        ADD_FAILURE() << "the shell cannot read " << path.toStdString();
    }
    // Both interfaces hold a reference of their own, and both must be given back before COM is
    // closed.
    if (file) file->Release();
    if (link) link->Release();
    CoUninitialize();
    // Wine's shell gives the show command of any shortcut as SW_SHOWNORMAL, so it is read from the file: the header's
    // 32-bit field at byte 60.
    const QByteArray header = readFile(path).left(64);
    // The field takes bytes 60 to 63, so a file shorter than 64 bytes gives 0 instead of a read
    // past its end.
    read.show = header.size() == 64 ? qFromLittleEndian<qint32>(header.constData() + 60) : 0;
    return read;
}

TEST_F(DesktopServices, WindowsNamesReachThisDesktopsPrograms) {
    const auto open = [&](const Value& file) {
        return call(u"ShellExecute", {0, u"open", file, u"", u"", 0}).integer();
    };
    // Above 32 means that ShellExecute succeeded, so a program that does not exist must stay at 32
    // or below.
    EXPECT_LE(open(u"nosuch.exe"), 32);
    // Windows 8 and later have the touch keyboard TabTip; under Wine, as on older ones, the on-screen keyboard stands
    // in for it.
    for (const QString& name : {u"calc"_s, u"osk"_s}) programs.add(name);
    EXPECT_GT(open(u"CALC.EXE"), 32);
    programs.argumentsOf(u"calc"_s);
    EXPECT_GT(open(u"tabtip.exe"), 32);
    programs.argumentsOf(u"osk"_s);
    programs.addDocumentOpener(u".pdf"_s);
    const QString manual = folder.write(u"DOC/a.pdf"_s, "");
    EXPECT_GT(open(u"doc\\A.PDF"), 32);
    // Compared without case, since Windows may pass the path on as it was typed.
    EXPECT_EQ(programs.openedDocument().toLower(), manual.toLower());

    call(u"decl_activekb");
    // The low word of a layout handle is its language: 0x0404 is Chinese (Taiwan) and 0x0409
    // English (United States).
    EXPECT_EQ(LOWORD(reinterpret_cast<UINT_PTR>(GetKeyboardLayout(0))), 0x0404);
    call(u"ActivateKeyboardLayout", {englishLayout, 0});
    EXPECT_EQ(LOWORD(reinterpret_cast<UINT_PTR>(GetKeyboardLayout(0))), 0x0409);
}

TEST_F(DesktopServices, AFaxGoesToTheFaxQueueStepByStep) {
    const Variables::Frame caller(context.variables(), {{u"ofaxdoc", false}, {u"npassokmark", 0}, {u"njobno", 0}});
    // Returns the mark a step leaves behind: 1, 2 or 3 for its success and the negative of that
    // for its failure.
    const auto step = [&](QStringView name, const Values& arguments) {
        call(name, arguments);
        return context.get(npassokmark);
    };
    const QString document = folder.write(u"order.pdf"_s, "");
    // A named computer that cannot be reached fails the first step, and without it a document
    // cannot be set either.
    EXPECT_EQ(step(u"MSFaxon", {u"NO-SUCH-PC # lin"}), -1);
    EXPECT_EQ(step(u"MSFaxSetdoc", {u"order.pdf"}), -2);

    programs.addFaxService();
    // Without a name the fax service of this computer is used, as the recorded server line shows
    // further down.
    EXPECT_EQ(step(u"MSFaxon", {}), 1);
    EXPECT_EQ(step(u"MSFaxSetdoc", {}), -2);
    EXPECT_EQ(step(u"MSFaxSetdoc", {u"order.pdf"}), 2);
    EXPECT_EQ(step(u"MSFaxsend", {u"林"}), -3);
    // Refused as a whole: the leading 1 must not be dialled as if it were the number.
    EXPECT_EQ(step(u"MSFaxsend", {u"林", u"1 copies=99"}), -3);
    EXPECT_THAT(messages.take(), ElementsAre(u"未設定傳真文件檔!", u"未設定傳真號碼!"));

    EXPECT_EQ(step(u"MSFaxsend", {u"林", u"(02) 2345-6789", u"嵐石商行", u"02-8765-4321"}), 3);
    EXPECT_EQ(context.get(njobno), 12);
    // The number to dial is reduced to its digits, while the sender's own number is passed on as
    // written, with its hyphens.
    EXPECT_THAT(programs.argumentsOf(u"fax"_s),
                ElementsAre(u"server (this computer)", u"0223456789", u"林", u"嵐石商行", u"02-8765-4321",
                            u"document "_s + QDir::toNativeSeparators(document)));
    EXPECT_TRUE(context.variables().get(u"ofaxdoc").object());
    call(u"MSFaxoff");
    EXPECT_FALSE(context.variables().get(u"ofaxdoc").object());
}

TEST_F(DesktopServices, TheMailDialogGetsWhatIsFilledWithTheAttachmentsRealPath) {
    programs.addMailClient();
    call(u"qmmail", {u"", u" ", u"", u""});
    // With nothing filled in the dialog still opens, but no recipient, subject or text is handed
    // over.
    EXPECT_THAT(programs.argumentsOf(u"mail"_s), ElementsAre(u"dialog"));

    const QString report = folder.write(u"upd/report.pdf"_s, "%PDF");
    call(u"qmmail", {u"shop@example.tw", u"月報", u"請查收", u"UPD\\REPORT.PDF"});
    // The path typed in capitals has to reach the mail program as the file's real one, with the
    // separators of Windows.
    EXPECT_THAT(programs.argumentsOf(u"mail"_s),
                ElementsAre(u"to shop@example.tw <SMTP:shop@example.tw>", u"subject 月報", u"text 請查收",
                            u"attach "_s + QDir::toNativeSeparators(report), u"dialog"));
    EXPECT_THAT(errorOf([&] { call(u"qmmail", {u"", u"", u"", u"missing.pdf"}); }), Mentions(u"missing.pdf"));
}

TEST_F(DesktopServices, AShortcutOnTheDesktopStartsTheProgramInItsFolder) {
    const QString program = folder.write(u"qmbrisk_label.exe"_s, "");
    QMainWindow main;
    // Puts up a status message first, so that the check after genlnk can show it was taken away.
    msgbox(context, u"C建立捷徑中");
    call(u"genlnk", {u"條碼管理系統", u"qmbrisk_label.exe", u"", u"."});
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(messages.statusShown);
    const Link link = readLink(programs.home() + u"/Desktop/條碼管理系統.lnk"_s);
    EXPECT_EQ(link.target, QDir::toNativeSeparators(program));
    EXPECT_EQ(link.workingFolder, QDir::toNativeSeparators(folder.path()));
    EXPECT_EQ(link.description, u"條碼管理系統的捷徑");
    // The key is in the low byte and its modifiers in the high one: Ctrl+Shift+F.
    EXPECT_EQ(link.hotKey, MAKEWORD('F', HOTKEYF_CONTROL | HOTKEYF_SHIFT));
    EXPECT_EQ(link.show, SW_SHOWMAXIMIZED);
}

}  // namespace
}  // namespace qm
