/*
 * Detects Wine by a function that only Wine's ntdll.dll exports, and adapts the test run to it.
 * Before the tests start, the tables of gaps are matched against the registered tests, the chosen
 * ones among them are printed with their reason, and the patterns join the negative part of
 * GoogleTest's filter. During the tests, hostPath and runHostProgram bridge to Linux programs:
 * paths are translated by Wine, and results come back through files in a temporary folder. On a
 * real Windows no test is left out and no font is added.
 */
#include "support/system_gaps.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

using namespace Qt::StringLiterals;

namespace {

struct Gap {
    // The patterns go into GoogleTest's filter as they stand, behind its '-', so they must hold no
    // '-' themselves.
    std::string_view tests;  ///< a GoogleTest filter: patterns with * and ?, apart by ':'
    std::string_view reason;
};

/// What Wine, on which the Windows build's tests run, lacks. Keep it short: each line is a test that proves nothing on
/// Windows until it runs on a real one.
constexpr Gap wineGaps[] = {
    {"Serial.AProgramTalksThroughItsProperties:Scale.IsReadInTheUnitOfTheSettingsAndItsPortClosedAgain:"
     "LocalSalesTile.TakesTheWeightFromTheScaleOnItsPort:LabelDialogs.TheScaleWeighsAndNoLabelCarriesAnotherProduct",
     "the application never reads what the scale sends: QSerialPort waits for it with WaitCommEvent, which Wine ends "
     "at once on the pseudo-terminal behind the COM port, whose modem lines it cannot read (TIOCMGET)"},
    {"Serial.WhatCannotBeUsedIsNamed",
     "Wine opens a COM port that is open already a second time, where Windows refuses it as in use"},
    {"CustomerOutputs.TheSecondScreenMirrorsAWholeOrder:CustomerOutputs.ACountWithAFractionIsStoredRounded:"
     "CustomerOutputs.TheSecondScreensProgramIsStartedOnce:LocalSalesTile.RepeatedTouchesNeitherCompound*:"
     "LocalSalesTile.ARefusedItemLeavesNoLiveRowOnTheSecondScreen:LocalSalesTile."
     "AStoppedSaleLeavesTheSecondScreenAlone:"
     "TimedTile.KeepsTheSecondScreenWithTheCustomer/*:PhotoTile.EchoesTheWholeOrder/*:"
     "PhotoTile.AfterAnAccumulationShowsTheLineAddedTo/*:LocalQuickSeries.ALineThatTheHostWroteWithoutAKey*:"
     "QuickSeriesInBothModes.AnOrderOfItemsSetMealsAndTastes/*:GoodsButtons.AWholeOrderGoesThroughByTouch/*:"
     "GoodsButtons.TimedSalesAndTimedPromotionsPriceOrRefuseTheItem/*:"
     "LocalFloorPlan.TheSecondScreenProgramIsStartedWhenItsRecordAsks",
     "the second screen's table is read back by Python's dbfread, a Linux program, which cannot open a Windows path"},
    {"Smtp.*", "the mail server of the test is a Linux Python program, which cannot run from Wine"},
    {"DesktopPrograms.*:DesktopShortcut.*:Machine.AForwardedDisplayIsRemote",
     "they check what is handed to the Linux desktop's programs (xdg-open, gio, aplay, onboard, a .desktop "
     "file, a forwarded X display), played by shell scripts, which Windows neither has nor runs"},
    {"Pdf.EachPageHasItsSizeItsTextAndBarsThatScan:Exports.EveryKindIsAFileThatOtherProgramsRead:"
     "Exports.APasswordProtectsThePdf:Printing.APdfHoldsThePrintersOwnDots:Database.IsReadByAnotherProgram:"
     "NewInstallation.StoresTheSamplesZerosAsZerosForOtherPrograms:Reports.EveryExportIsAFileThatOtherProgramsRead:"
     "Reports.ExportsKeepToThePageRange:Reports.PrintingWithoutAPrinterShowsThePagesAndWhereTheyAre:"
     "Reports.PrintingWithoutAPrinterOpensThePdfInTheDesktopsProgramWhenAsked:"
     "Reports.FirstRunnerAsksForPagesAsItsSettingSaysAndWritesByKind:Reports.PdfFileIsProtectedByTheGivenPassword",
     "what we wrote is read back by Linux programs (pdftotext, pdfimages, Python's dbfread and spreadsheet readers), "
     "which cannot open a Windows path; the same code writes it on both systems"},
    {"WeekdayBackup.*",
     "the backup drive D: is played by the folder drive_d, as on Linux, where Windows has a real drive D:"},
    {"PrinterPorts.OnlyThePortNamesOfPrintersAreTakenForDevicesThatAreNotThere",
     "it is about Linux's device names under /dev and an installation in /dev/shm, which Windows has not"},
    {"PrintServer.*",
     "the print server of the test is a CUPS daemon that it starts, which Wine's spooler cannot be sent to"},
    {"OtherPrograms*:ForeignFiles.AKeyWithTheTablesOwnAliasIsThatField:TheirCodePages.TextIsRead*:"
     "TheirCodePages.Widths*:TheirCodePages.ATableInACodePageThatCannotBeConverted*",
     "the other xBase programs here (Perl's XBase, Python's dbfread) are Linux programs, which cannot open a Windows "
     "path"},
    {"ManyProcesses.AReaderSeesAnotherProcesssSaveAtOnce",
     "Windows maps no table (a mapped file cannot be cut shorter), so a record is read when it is found, not when "
     "its first field is"},
};

/// Where no pairs of COM ports are joined back to back (scripts/serial-pairs.py, which scripts/windows-check.sh
/// starts), the tests whose serial device is played by one of them.
constexpr std::string_view serialPairs = "C:/serial-pairs";
// Used in addition to wineGaps, not in its place. The '*' in front of a suite's name also takes in
// the instances of a parameterised suite, whose names begin with a prefix and a slash.
constexpr Gap gapsWithoutSerialPairs[] = {
    {"SerialPort*:Scale*:*ScaleTest*:Serial.*:Printing.ASerialDeviceGetsTheBytesUnchanged:"
     "LabelDialogs.TheScaleWeighsAndNoLabelCarriesAnotherProduct",
     "the serial device is a pair of COM ports joined back to back, which scripts/serial-pairs.py makes and this "
     "Wine prefix has not"},
    // Every ordering screen's fixture (support/ordering_host.h) plugs one in as the pole display.
    {"*Basket.*:*CurrencyTile.*:*ImageTiles.*:*Lending.*:*LocalSalesTile.*:*OnLocalTables.*:"
     "*PhotoTextTile.*:*PhotoTile.*:*PointsTile.*:*ProcessTile.*:*RentalTile.*:*SalesTiles.*:"
     "*ServerSalesTile.*:*SwitchedPhotoTile.*:*TextPhotoTile.*:*TextTiles.*:*TilesOnTheServer.*:"
     "*TimedTile.*:*WeighAndLabelTile.*:*GoodsButtons.*:*LocalQuickSeries.*:*OptionDialogs.*:"
     "*QuickSeriesInBothModes.*:*RestaurantRows.*:*ServerGoodsButtons.*:*ServerQuickSeries.*:"
     "*ServerRestaurantRows.*:*TasteToggles.*:*AreaRows.*:*FloorPlanInBothModes.*:"
     "*FloorPlanOnTheServer.*:*LocalFloorPlan.*:*Splitting.*:*CustomerOutputs.*:*Hosts.*:*Sources.*",
     "the pole display of the ordering screens is a pair of COM ports joined back to back, which "
     "scripts/serial-pairs.py makes and this Wine prefix has not"},
};

// A folder that does not exist counts as empty, so both cases mean that there are no pairs. Only
// files count, not folders inside it.
bool hasSerialPairs() {
    return !QDir(QString::fromUtf8(serialPairs)).isEmpty(QDir::Files);
}

// Matches the whole name, not a part of it: the pattern "Smtp" does not match "Smtp.Sends", but
// "Smtp.*" does. Each call settles one character and leaves the rest to the next call.
bool matches(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return name.empty();
    // A '*' either stands for nothing, and the pattern moves on, or takes one character of the
    // name and stays. For "*b" and "ab", the first way fails at 'a', the second takes the 'a', and
    // then "b" matches "b".
    if (pattern.front() == '*')
        return matches(pattern.substr(1), name) || (!name.empty() && matches(pattern, name.substr(1)));
    return !name.empty() && (pattern.front() == '?' || pattern.front() == name.front()) &&
           matches(pattern.substr(1), name.substr(1));
}

bool matchesAny(std::string_view patterns, std::string_view name) {
    // With "A.*:B.x", of 7 characters, start is 0, then 4, then 8, which ends the loop. After the
    // last pattern, start is one past the size, so the <= cannot run it twice.
    for (size_t start = 0; start <= patterns.size();) {
        const size_t end = std::min(patterns.find(':', start), patterns.size());
        if (matches(patterns.substr(start, end - start), name)) return true;
        start = end + 1;
    }
    return false;
}

/// Whether GoogleTest's filter (positive patterns, then after '-' the negative ones) chooses the test.
bool isChosen(std::string_view filter, std::string_view name) {
    // For "Reports.*-Reports.Slow" the positive part is "Reports.*" and the negative one
    // "Reports.Slow". Without a dash, substr takes the whole filter as positive. A filter that
    // begins with the dash has an empty positive part, which stands for every test.
    const size_t dash = filter.find('-');
    const std::string_view positive = filter.substr(0, dash);
    const std::string_view negative = dash == std::string_view::npos ? std::string_view() : filter.substr(dash + 1);
    return matchesAny(positive.empty() ? "*" : positive, name) && (negative.empty() || !matchesAny(negative, name));
}

}  // namespace

void leaveOutWhatTheSystemLacks() {
    // The list is left whole, so that CTest, which runs each test alone, counts a left-out one as skipped.
    if (!isUnderWine() || GTEST_FLAG_GET(list_tests)) return;
    // InitGoogleTest has put the command line's filter here. Adding to it, not replacing it, keeps
    // a run of a single test to that test.
    std::string filter = GTEST_FLAG_GET(filter);
    // The filter as it was before any gap was added. Asking the growing one would hide a test from
    // the later gaps that name it too; as it is, such a test is printed with each reason.
    const std::string chosen = filter;
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    std::vector<Gap> gaps(std::begin(wineGaps), std::end(wineGaps));
    if (!hasSerialPairs())
        gaps.insert(gaps.begin(), std::begin(gapsWithoutSerialPairs), std::end(gapsWithoutSerialPairs));
    for (const Gap& gap : gaps) {
        for (int suite = 0; suite < tests.total_test_suite_count(); ++suite) {
            const testing::TestSuite& cases = *tests.GetTestSuite(suite);
            for (int test = 0; test < cases.total_test_count(); ++test) {
                const std::string name = std::string(cases.name()) + '.' + cases.GetTestInfo(test)->name();
                // Which tests run is known only once they start, so the filter is asked here.
                if (matchesAny(gap.tests, name) && isChosen(chosen, name))
                    std::cout << "[  SKIPPED ] " << name << ": " << gap.reason << '\n';
            }
        }
        // A filter has only one '-', and all that follows it is negative. So "Reports.*" first
        // gets "-" and the gap's patterns, and each later gap follows after ':'. A filter that
        // came with negative patterns gets ':' from the start.
        filter += (filter.find('-') == std::string::npos ? "-" : ":") + std::string(gap.tests);
    }
    // GoogleTest reads the flag when the tests are run, so this has to come before RUN_ALL_TESTS.
    GTEST_FLAG_SET(filter, filter);
}

// A missing font is only reported, and the tests run all the same.
void lendWhatTheSystemLacks() {
    if (!isUnderWine()) return;
    // Qt's offscreen platform finds no fonts on Windows: the tests draw with the machine's, which Wine reaches as Z:.
    if (QFontDatabase::addApplicationFont(QStringLiteral("Z:/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc")) < 0)
        std::cerr << "The font WenQuanYi Zen Hei is not there: text is drawn as boxes\n";
}

bool isUnderWine() {
    const HMODULE system = GetModuleHandleW(L"ntdll.dll");
    return system != nullptr && GetProcAddress(system, "wine_get_version") != nullptr;
}

// Gives the path back unchanged where Wine's function is not there, as on a real Windows, or where
// it finds no Linux path.
QString hostPath(const QString& path) {
    // Wine's own call: the Linux path of a Windows one, in a buffer that Wine allocates.
    using UnixName = char* (*)(const wchar_t*);
    const auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (unixName == nullptr) return path;
    const std::wstring windows = QDir::toNativeSeparators(path).toStdWString();
    char* name = unixName(windows.c_str());
    if (name == nullptr) return path;
    const QString linux = QString::fromUtf8(name);
    // The QString above holds a copy, so the buffer can go; it came from the process heap and has
    // to return there.
    HeapFree(GetProcessHeap(), 0, name);
    return linux;
}

// Starts the program through a Linux shell and then waits for the shell's status file, as there is
// no process to wait for. The default HostRun, with exit code -1, comes back when the shell cannot
// be started or no status appears in time.
HostRun runHostProgram(const QString& program, const QStringList& arguments, int seconds) {
    const QTemporaryDir notes;
    const QString folder = hostPath(notes.path());
    // The shell takes "sh" as $0 and the folder as $1; after the shift, "$@" is the program and
    // its arguments, each kept whole even with spaces in it. The status is written last and
    // renamed into place, so once it exists, the output and errors are complete and the number is
    // not half written.
    const QString script =
        uR"(o=$1; shift; "$@" >"$o/output" 2>"$o/errors"; echo $? >"$o/status.part"; mv "$o/status.part" "$o/status")"_s;
    if (!QProcess::startDetached(u"/bin/sh"_s, QStringList{u"-c"_s, script, u"sh"_s, folder, program} + arguments))
        return {};
    QFile status(notes.filePath(u"status"_s));
    // qWaitFor keeps handling events while it waits, so timers and windows of the test go on.
    if (!QTest::qWaitFor([&] { return status.exists(); }, seconds * 1000) || !status.open(QIODevice::ReadOnly))
        return {};
    const auto content = [&](const QString& name) {
        QFile file(notes.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The file holds a number and a line end, such as "0\n", hence the trimming. A program that
    // the shell cannot find gives the shell's own 127, not -1.
    return {status.readAll().trimmed().toInt(), content(u"output"_s), content(u"errors"_s)};
}

}  // namespace qm
