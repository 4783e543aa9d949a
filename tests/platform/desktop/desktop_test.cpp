/*
 * Checks what the desktop functions hand to other programs and to the system, and how they convert
 * text and draw charts. Scripts stand in for the real programs: they record their arguments or act
 * out a failure, and their home folder takes the files that the tests look for. The tests of
 * system names, Chinese text and charts work on values alone.
 */
#include <QFile>
#include <QImage>
#include <QTest>

#include "platform/desktop/chart.h"
#include "platform/desktop/chinese_conversion.h"
#include "platform/desktop/desktop_programs.h"
#include "platform/desktop/machine.h"
#include "platform/desktop/operating_system.h"
#include "platform/desktop/shortcut.h"
#include "platform/values/error.h"
#include "platform/values/files.h"
#include "support/stand_in_programs.h"

namespace qm::desktop {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(DesktopPrograms, AFileNameReachesItsProgramAsOneArgument) {
    const StandInPrograms programs;
    const ScratchFolder folder;
    const QString file = folder.write(u"a; $(touch b) 單.wav"_s, "");
    // No opener has been added yet. The error names xdg-open, while a sound that cannot be played
    // only gives false.
    EXPECT_THAT(errorOf([&] { openDocument(file); }), Mentions(u"xdg-open"));
    EXPECT_FALSE(playSound(file));

    programs.add(u"gio"_s);
    programs.add(u"aplay"_s);
    openDocument(file);
    // Spaces, the semicolon and the $( ) arrive unchanged in one argument, so no shell has split
    // or run the name.
    EXPECT_THAT(programs.argumentsOf(u"gio"_s), ElementsAre(u"open", file));
    EXPECT_TRUE(playSound(file));
    EXPECT_THAT(programs.argumentsOf(u"aplay"_s), ElementsAre(file));
    EXPECT_THROW(openDocument(folder.path(u"missing"_s)), FileError);
}

TEST(DesktopPrograms, AFileThatNothingOpensIsSaidWithItsPlace) {
    const StandInPrograms programs;
    const ScratchFolder folder;
    const QString file = folder.write(u"labels.pdf"_s, "%PDF-1.4");
    programs.add(u"gio"_s,
                 R"(echo "Failed to find default application for content type 'application/pdf'" >&2; exit 2)");
    try {
        openDocument(file);
        ADD_FAILURE() << "nothing said";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), file);
        EXPECT_THAT(error.what(), HasSubstr("opens it"));
    }
}

TEST(DesktopPrograms, TheTouchKeyboardStartsAndEnds) {
    const StandInPrograms programs;
    // The trap is set before the sign "shown" appears, so a wait for that sign ensures that the
    // end signal is caught. The sleeps are short because the shell runs a trap only between
    // commands, and 200 of them end the script after some 20 seconds if no signal comes.
    programs.add(u"onboard"_s, R"(trap 'touch "$HOME/ended"; exit' TERM
                                  touch "$HOME/shown"; for i in $(seq 200); do sleep 0.1; done)");
    const auto awaitSign = [&](const QString& name) {
        return QTest::qWaitFor([&] { return QFile::exists(programs.home() + name); }, 20'000);
    };
    startTouchKeyboard();
    ASSERT_TRUE(awaitSign(u"/shown"_s));
    endTouchKeyboard();
    EXPECT_TRUE(awaitSign(u"/ended"_s));
}

TEST(DesktopShortcut, NothingInItsTextsBecomesAnotherLineOrWord) {
    const StandInPrograms programs;
    const QString path = placeOnDesktop({.name = u"條碼"_s, .target = u"/a $b\"%f\nExec=x"_s});
    EXPECT_EQ(path, programs.home() + u"/Desktop/條碼.desktop"_s);
    // Quoting the argument puts a backslash before $ and the quote, and the escaping of the whole
    // value doubles it. A percent sign is doubled so that %f is no field code, and the line break
    // becomes \n, so no second Exec line arises.
    EXPECT_THAT(readFile(path).toStdString(), HasSubstr(R"(Exec=xdg-open "/a \\$b\\"%%f\nExec=x")"));
    EXPECT_THROW(placeOnDesktop({.name = u"../x"_s}), ValueError);
}

TEST(Machine, AForwardedDisplayIsRemote) {
    qputenv("DISPLAY", ":0");
    const bool atTheConsole = isRemoteDesktop();
    qputenv("DISPLAY", "localhost:10.0");
    EXPECT_TRUE(isRemoteDesktop());
    // The tests may themselves run in a remote session, so the answer for the local display is
    // compared with the variables that tell of one.
    EXPECT_EQ(atTheConsole, qEnvironmentVariableIsSet("XRDP_SESSION") || qEnvironmentVariableIsSet("VNCDESKTOP"));
}

TEST(Machine, SystemsAreNamedByTheFirstReleaseThatFits) {
    EXPECT_EQ(shortName({u"Windows 6.01"_s, true, true}), u"WIN7 (64-bit)");
    // The same version number gives WIN7 or WIN2008R2 by the second value alone.
    EXPECT_EQ(shortName({u"Windows 6.01"_s, false, true}), u"WIN2008R2 (64-bit)");
    EXPECT_EQ(shortName({u"Windows 5.01"_s, true, false}), u"WINXP (32-bit)");
    EXPECT_EQ(shortName({u"Windows 6.02"_s, false, true}), u"(Unknown) (64-bit)");
}

TEST(ChineseText, GoesToGbAndBack) {
    ChineseConversion conversion;
    EXPECT_EQ(conversion.toGb(u"A鳳梨"_s, true), "A\xb7\xef\xc0\xe6");
    EXPECT_EQ(conversion.toGb(u"A鳳梨"_s, false), "A\xf8\x50\xc0\xe6");
    // Simplifying turns both 髮 and 發 into 发, so the way back has to choose the right one for 頭髮
    // and for 發票.
    for (const QString& text : {u"烏龍茶 600ml,頭髮與發票"_s, u"許功蓋"_s, QString()})
        for (const bool simplify : {true, false}) EXPECT_EQ(conversion.fromGb(conversion.toGb(text, simplify)), text);

    EXPECT_THROW(conversion.toGb(u"😀"_s, true), ValueError);
    // A lone first byte of a two-byte character is refused.
    EXPECT_THROW(conversion.fromGb("\xb7"), ValueError);
}

TEST(Chart, KeepsItsKindAndItsData) {
    const QString sheet = u" \t銷售額\r\n一月\t120\t80\r\n二月\t340\t-40\r\n三月\t260\t190\r\n"_s;
    const QByteArray pie = chartWithData(emptyChart(ChartKind::pie), sheet);
    EXPECT_EQ(dataSheetOf(pie), sheet);
    // The kind comes from the chart passed in, so filling the pie again with the same sheet gives
    // the same picture.
    EXPECT_EQ(QImage::fromData(chartWithData(pie, sheet)), QImage::fromData(pie));
    EXPECT_NE(QImage::fromData(chartWithData(emptyChart(ChartKind::lines), sheet)), QImage::fromData(pie));
    for (const ChartKind kind : {ChartKind::columns, ChartKind::lines, ChartKind::pie}) {
        EXPECT_FALSE(QImage::fromData(chartWithData(emptyChart(kind), u" \tno rows\r\n"_s)).isNull());
    }
}

}  // namespace
}  // namespace qm::desktop
