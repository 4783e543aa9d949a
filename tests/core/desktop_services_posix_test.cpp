#include <QMainWindow>

#include "core/desktop_services_test.h"
#include "core/fax_procedures.h"
#include "core/msgbox.h"
#include "platform/values/files.h"

namespace qm {
namespace {

using testing::ElementsAre;

TEST_F(DesktopServices, WindowsNamesReachThisDesktopsPrograms) {
    const auto open = [&](const Value& file) {
        return call(u"ShellExecute", {0, u"open", file, u"", u"", 0}).integer();
    };
    // ShellExecute reports success by a number above 32, and callers test for that, so a missing
    // program must give 32 or less.
    EXPECT_LE(open(u"tabtip.exe"), 32);
    EXPECT_FALSE(ActivateKeyboardLayout(phoneticLayout));

    for (const QString& name : {u"xcalc"_s, u"xdg-open"_s, u"fcitx5-remote"_s}) programs.add(name);
    EXPECT_GT(open(u"CALC.EXE"), 32);
    programs.argumentsOf(u"xcalc"_s);
    const QString manual = folder.write(u"DOC/a.pdf"_s, "");
    // The backslash and the wrong case have to be resolved to DOC/a.pdf, because file names here
    // distinguish case.
    EXPECT_GT(open(u"doc\\A.PDF"), 32);
    EXPECT_THAT(programs.argumentsOf(u"xdg-open"_s), ElementsAre(manual));

    call(u"decl_activekb");
    // With fcitx5-remote, -o switches the input method on and -c switches it off.
    EXPECT_THAT(programs.argumentsOf(u"fcitx5-remote"_s), ElementsAre(u"-o"));
    call(u"ActivateKeyboardLayout", {englishLayout, 0});
    EXPECT_THAT(programs.argumentsOf(u"fcitx5-remote"_s), ElementsAre(u"-c"));
}

TEST_F(DesktopServices, AFaxGoesToTheFaxQueueStepByStep) {
    // The procedures leave their results in variables of the caller, so these must exist before
    // the first step.
    const Variables::Frame caller(context.variables(), {{u"ofaxdoc", false}, {u"npassokmark", 0}, {u"njobno", 0}});
    // Returns the mark left by the step: its number when it succeeded, 1 to 3, and the same number
    // negated when it failed.
    const auto step = [&](QStringView name, const Values& arguments) {
        call(name, arguments);
        return context.get(npassokmark);
    };
    const QString document = folder.write(u"order.pdf"_s, "");
    EXPECT_EQ(step(u"MSFaxon", {}), -1);
    EXPECT_EQ(step(u"MSFaxSetdoc", {u"order.pdf"}), -2);

    // Of the two queues listed, the one named Shop-Fax must be chosen. The job number 12 is the
    // end of the request id that lp prints.
    programs.add(u"lpstat"_s, "echo Laser; echo Shop-Fax");
    programs.add(u"lp"_s, "echo 'request id is Shop-Fax-12 (1 file(s))'");
    EXPECT_EQ(step(u"MSFaxon", {u"OFFICE # lin"}), 1);
    EXPECT_EQ(step(u"MSFaxSetdoc", {}), -2);
    EXPECT_EQ(step(u"MSFaxSetdoc", {u"order.pdf"}), 2);
    EXPECT_EQ(step(u"MSFaxsend", {u"林"}), -3);
    // Text after the number could pass a further option to lp, so this is refused rather than cut
    // down to its digits.
    EXPECT_EQ(step(u"MSFaxsend", {u"林", u"1 copies=99"}), -3);
    EXPECT_THAT(messages.take(), ElementsAre(u"未設定傳真文件檔!", u"未設定傳真號碼!"));

    EXPECT_EQ(step(u"MSFaxsend", {u"林", u"(02) 2345-6789"}), 3);
    EXPECT_EQ(context.get(njobno), 12);
    EXPECT_THAT(programs.argumentsOf(u"lp"_s),
                testing::IsSupersetOf({u"OFFICE"_s, u"Shop-Fax"_s, u"phone=0223456789"_s, document}));
    EXPECT_TRUE(context.variables().get(u"ofaxdoc").object());
    call(u"MSFaxoff");
    EXPECT_FALSE(context.variables().get(u"ofaxdoc").object());
}

TEST_F(DesktopServices, TheMailDialogGetsWhatIsFilledWithTheAttachmentsRealPath) {
    programs.add(u"xdg-mime"_s, "echo mailer.desktop");
    programs.add(u"xdg-email"_s);
    call(u"qmmail", {u"", u" ", u"", u""});
    // An exact match: a blank field, even one holding a space, must not add an option with nothing
    // after it.
    EXPECT_THAT(programs.argumentsOf(u"xdg-email"_s), ElementsAre(u"--utf8", u"mailto:"));

    const QString report = folder.write(u"upd/report.pdf"_s, "%PDF");
    call(u"qmmail", {u"shop@example.tw", u"月報", u"請查收", u"UPD\\REPORT.PDF"});
    EXPECT_THAT(programs.argumentsOf(u"xdg-email"_s),
                ElementsAre(u"--utf8", u"--subject", u"月報", u"--body", u"請查收", u"--attach", report,
                            u"mailto:shop@example.tw"));
    EXPECT_THAT(errorOf([&] { call(u"qmmail", {u"", u"", u"", u"missing.pdf"}); }), Mentions(u"missing.pdf"));
}

TEST_F(DesktopServices, AShortcutOnTheDesktopStartsTheProgramInItsFolder) {
    const QString program = folder.write(u"qmbrisk_label"_s, "");
    // A launcher needs a program that may be executed, and a newly written file is not.
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    QMainWindow main;
    msgbox(context, u"C建立捷徑中");
    call(u"genlnk", {u"條碼管理系統", u"qmbrisk_label", u"", u"."});
    // The window was not shown before, so genlnk itself brings it up, and it takes away the status
    // message set above.
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(messages.statusShown);
    const QString launcher = QString::fromUtf8(readFile(programs.home() + u"/Desktop/條碼管理系統.desktop"_s));
    EXPECT_THAT(launcher, Mentions(u"Exec=\""_s + program + u'"'));
    EXPECT_THAT(launcher, Mentions(u"Path="_s + folder.path()));
    EXPECT_THAT(launcher, Mentions(u"Comment=條碼管理系統的捷徑"));
}

}  // namespace
}  // namespace qm
