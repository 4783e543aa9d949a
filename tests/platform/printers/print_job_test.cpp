/*
 * Sends labels through a Spooler to files, PDFs, a pseudo terminal and a private CUPS server, then
 * reads back what arrived. Pages become dots, the dots are wrapped in a printer language or a PDF,
 * and findPort decides from the printer's name where they go. Jobs run inside allOrNothing, so an
 * error in one page must keep the whole job from being sent. The readers from the support folder
 * turn the bytes back into commands and dots, which are then compared or scanned.
 */
#include "platform/printers/print_job.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <span>

#include "platform/values/files.h"
#include "platform/values/paths.h"
#include "support/print_server.h"
#include "support/pseudo_terminal.h"
#include "support/scanning.h"
#include "support/testing.h"

namespace qm {
namespace {

using enum PrinterLanguage;

// The name wraps and shrinks to stay in its box, so a long one does not make the label fail; the
// code has no such room and is refused if it is too wide.
Page labelOf(const QString& code, const QString& name = u"烏龍茶"_s) {
    return {{40_mm, 30_mm},
            {TextItem{.box = {2_mm, 2_mm, 36_mm, 10_mm}, .text = name, .wrap = true, .shrink = true},
             BarcodeItem{{0_mm, 14_mm, 40_mm, 14_mm}, Symbology::code128, code}}};
}

class Printing : public testing::Test {
protected:
    // Points the CUPS client at a socket inside the scratch folder. Nothing listens there unless a
    // derived fixture starts a server, so the queues of the machine that runs the tests play no
    // part.
    Printing() { usePrintServerAt(folder.path(u"cups.socket"_s)); }

    // Puts all pages into one job. jobFor is asked again for each page and must return the job
    // already begun, or the setup commands would be repeated.
    void print(const QString& printer, const PrinterSetup& setup, const Pages& pages, int copies = 1) {
        spooler.allOrNothing([&] {
            for (const Page& page : pages) spooler.jobFor(printer, setup).add(page, copies);
        });
    }

    // Declared first because the paths and the spooler below are built from it, and members are
    // initialised in the order of their declaration.
    ScratchFolder folder;
    Paths paths{folder.path()};
    QStringList shown;
    // The callback stands in for a viewer and records the path of each PDF that would be shown.
    Spooler spooler{paths, [this](const QString& path) { shown << path; }};
};

TEST(Languages, EachHasItsOwnPolarityAndRowOrder) {
    // The rows are 80 00 and FF C0 with black as one. TSPL wants black as zero, so its bytes are
    // inverted, padding included: 7F FF and 00 3F. PPLA sends the bottom row first, as hex text,
    // and EZPL sends the bytes as they are from the top.
    Bitmap dots({10, 2});
    dots.fill({0, 0, 1, 1});
    dots.fill({0, 1, 10, 1});
    EXPECT_EQ(tspl::label(dots, 3), "CLS\r\nBITMAP 0,0,2,2,0," + QByteArray::fromHex("7FFF003F") + "\r\nPRINT 1,3\r\n");
    EXPECT_EQ(ppla::label(dots, 3, {.darkness = 10}),
              "\002qA\r\002IAFLABEL\r8002FFC0\r80028000\rFFFF\r\002L\rD11\rH10\r1Y1100000000000LABEL\rQ0003\rE\r");
    EXPECT_EQ(ezpl::label(dots, 3), "^P3\r^C1\r^L\rQ0,0,2,2\r" + QByteArray::fromHex("8000FFC0") + "\rE\r");
    // PPLA counts a row's bytes in two hex digits.
    EXPECT_NO_THROW(ppla::label(Bitmap({2040, 1}), 1, {}));
    // 2040 dots make 255 bytes, FF in hex. One dot more needs a 256th byte, which two digits
    // cannot count.
    EXPECT_THROW(ppla::label(Bitmap({2041, 1}), 1, {}), ValueError);
}

TEST_F(Printing, LabelsScanFromTheBytesOfEveryLanguageAndTheirTextNeverReachesACommand) {
    const QString hostile = u"許功蓋\"\r\nPRINT 99\r\nE\r\x1b!R^D~Z\x01#"_s;
    for (const PrinterLanguage language : {tspl, ppla, ezpl}) {
        for (const int dpi : {203, 300}) {
            // Prints two labels, three copies of each, and parses the file. It runs twice for each
            // language and resolution, and the second job has to replace the first one's file for
            // the commands to compare equal.
            const auto printed = [&](const QString& name) {
                print(u"labels.prn"_s, {language, dpi}, {labelOf(u"A\"^~1"_s, name), labelOf(u"B2"_s, name)}, 3);
                const QByteArray job = readFile(folder.path(u"labels.prn"_s));
                return language == tspl ? readTspl(job) : language == ppla ? readPpla(job) : readEzpl(job, dpi);
            };
            const Printout printout = printed(hostile);
            ASSERT_EQ(printout.labels.size(), 2U);
            EXPECT_EQ(printout.labels[0].copies, 3);
            EXPECT_EQ(scan(printout.labels[0].dots), QStringList{u"Code128 A\"^~1"_s});
            EXPECT_EQ(scan(printout.labels[1].dots), QStringList{u"Code128 B2"_s});
            // In EZPL these commands carry the drawing, which changes with the name, so they are
            // left out of the comparison. What remains must be the same whatever the name
            // contains.
            const auto isStrip = [](const QByteArray& command) { return command.startsWith("Q0,"); };
            QByteArrayList commands = printout.commands;
            QByteArrayList harmless = printed(u"Tea"_s).commands;
            commands.removeIf(isStrip);
            harmless.removeIf(isStrip);
            EXPECT_EQ(commands, harmless);
        }
    }
}

TEST_F(Printing, TheStockIsToldOnceAndASidewaysLabelIsTurnedOntoIt) {
    print(u"labels.prn"_s, {.language = tspl, .gap = 2.5_mm, .darkness = 9, .sideways = true},
          {labelOf(u"A1"_s), labelOf(u"A2"_s)});
    // The 40 by 30 mm label becomes 30 by 40 on the stock: 240 dots, or 30 bytes, across and 320
    // rows down. The five setup commands come once, then three commands for each label.
    EXPECT_THAT(
        readTspl(readFile(folder.path(u"labels.prn"_s))).commands,
        testing::ElementsAre("SIZE 30 mm,40 mm", "GAP 2.5 mm,0 mm", "DENSITY 9", "DIRECTION 1,0", "REFERENCE 0,0",
                             "CLS", "BITMAP 0,0,30,320,0", "PRINT 1,1", "CLS", "BITMAP 0,0,30,320,0", "PRINT 1,1"));
}

TEST_F(Printing, ABadLabelStopsTheWholeJobAndLeavesNothingForTheNext) {
    for (const QString& printer : {u"labels.prn"_s, u"labels.pdf"_s}) {
        EXPECT_THAT(errorOf([&] {
                        // The first label is good and only the second fails, so a file here would
                        // mean that part of a job had been sent.
                        print(printer, {tspl}, {labelOf(u"A1"_s), labelOf(u"TOO-LONG-FOR-40MM"_s)});
                    }),
                    Mentions(u"too wide"_s));
        EXPECT_THAT(errorOf([&] { print(printer, {tspl}, {labelOf(u"A1"_s)}, 0); }), Mentions(u"copies"_s));
        EXPECT_FALSE(paths.exists(printer));
    }
    // The same spooler goes on to a good job for the same printer. Two pages, and not more, show
    // that A1 from the failed jobs was dropped.
    print(u"labels.pdf"_s, {tspl}, {labelOf(u"A2"_s)}, 2);
    const std::vector<QImage> pages = pdfPages(folder.path(u"labels.pdf"_s), 300);
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_EQ(scan(pages[1]), QStringList{u"Code128 A2"_s});
}

TEST_F(Printing, APdfHoldsThePrintersOwnDots) {
    for (const PrinterSetup& setup : {PrinterSetup{driver, 300}, PrinterSetup{tspl, 203}}) {
        print(u"labels.pdf"_s, setup, {labelOf(u"A1"_s, u"凍頂烏龍茶 Tea"_s)}, 2);
        const ScratchFolder pictures;
        // pdfimages takes out the embedded pictures without drawing the page again, so the dots
        // can be checked at the resolution they were made for.
        ASSERT_EQ(QProcess::execute(u"pdfimages"_s, {u"-png"_s, folder.path(u"labels.pdf"_s), pictures.path(u"p"_s)}),
                  0);
        const QStringList found = QDir(pictures.path()).entryList(QDir::Files);
        ASSERT_EQ(found.size(), 2) << "one picture a page";
        const QImage dots = QImage(pictures.path(found[0])).convertToFormat(QImage::Format_Grayscale8);
        EXPECT_EQ(dots.size(), QSize((40_mm).toDots(setup.dpi), (30_mm).toDots(setup.dpi)));
        EXPECT_EQ(scan(dots), QStringList{u"Code128 A1"_s});
        int greyDots = 0;
        // The remainder is zero only for 0 and 255, so each grey value from 1 to 254 counts. The
        // span stops at the picture's width because a scan line may be padded beyond it.
        for (int y = 0; y < dots.height(); ++y)
            for (const uchar dot : std::span(dots.constScanLine(y), size_t(dots.width()))) greyDots += dot % 255 != 0;
        EXPECT_EQ(greyDots, 0) << "black and white, with no grey edge for a driver to dither";
        QFile::remove(folder.path(u"labels.pdf"_s));
    }
}

TEST_F(Printing, ANamedPrinterMustBeThereAndWithoutAnyThePagesAreShown) {
    for (const QString& name : {u"TSC TTP-244"_s, u"/dev/lp99"_s, u"nowhere\\labels.prn"_s})
        EXPECT_THAT(errorOf([&] { findPort(name, paths); }), Mentions(name));

    print({}, {tspl}, {labelOf(u"A1"_s)});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(pdfPages(shown[0], 72).size(), 1U);
    // The shown PDF is left on disk for its viewer, so the test removes it itself.
    QFile::remove(shown[0]);
}

TEST(PrinterPorts, OnlyThePortNamesOfPrintersAreTakenForDevicesThatAreNotThere) {
    // An installation kept in memory, as some shops do with /dev/shm, prints to its files like any other.
    const QTemporaryDir shop(u"/dev/shm/shop-XXXXXX"_s);
    if (!shop.isValid()) GTEST_SKIP() << "no /dev/shm to make a folder in";
    const Paths paths(shop.path());
    // Relative names are resolved in the shop's folder even though that lies under /dev, and the
    // suffix chooses between raw bytes and PDF. The absent ports further down must raise an error,
    // not become new files.
    EXPECT_EQ(findPort(u"labels.prn"_s, paths), (Port{Port::Kind::file, shop.filePath(u"labels.prn"_s)}));
    EXPECT_EQ(findPort(u"labels.pdf"_s, paths), (Port{Port::Kind::pdf, shop.filePath(u"labels.pdf"_s)}));
    EXPECT_EQ(findPort(u"/dev/null"_s, paths), (Port{Port::Kind::device, u"/dev/null"_s}));
    for (const QString& unplugged :
         {u"/dev/usb/lp97"_s, u"/dev/lp97"_s, u"/dev/ttyS97"_s, u"/dev/ttyUSB97"_s, u"/dev/ttyACM97"_s})
        EXPECT_THAT(errorOf([&] { findPort(unplugged, paths); }), Mentions(unplugged));
}

TEST_F(Printing, ASerialDeviceGetsTheBytesUnchanged) {
    const PseudoTerminal printer;
    // A terminal's usual output processing would turn the lone newline into a carriage return and
    // newline, so equal bytes show that the line is in raw mode.
    spooler.allOrNothing([&] { spooler.jobFor(printer.path(), {tspl}).write("CLS\r\n\n"); });
    EXPECT_EQ(printer.received(), "CLS\r\n\n");
    EXPECT_THAT(errorOf([&] { print(printer.path(), {driver}, {labelOf(u"A1"_s)}); }), Mentions(u"print queue"_s));
}

/// A print server of its own, whose queues leave each job and its options in files.
class PrintServer : public Printing {
protected:
    // Lays out a complete server in the scratch folder, then starts it. The backend, its links and
    // the configuration must exist first, since cupsd reads its settings as it starts.
    void SetUp() override {
        const QByteArray root = folder.path().toUtf8();
        // The server runs its programs as another user.
        makeFolder(folder.path(u"out"_s));
        for (const QString& open : {folder.path(), folder.path(u"out"_s)})
            QFile::setPermissions(open, QFile::Permissions(0x7777));
        // CUPS passes a backend the job number as its first argument, the options as its fifth and
        // a file, if there is one, as its sixth; without it, cat reads standard input. The rename
        // comes last, so out/job1 appears only once the job and its options are fully written.
        const QString backend = folder.write(u"bin/backend/keep"_s, "#!/bin/sh\ncd " + root +
                                                                        "/out\necho \"$5\" >options\ncat $6 >job\n"
                                                                        "mv job job$1\n");
        QFile::setPermissions(backend, QFile::Permissions(0x7755));
        QFile::link(u"/usr/lib/cups/daemon"_s, folder.path(u"bin/daemon"_s));
        // The queue's scheme, keep, is the name of the backend script that CUPS runs for it. One
        // queue is the idle default and the other is stopped.
        folder.write(u"printers.conf"_s,
                     "<DefaultPrinter TSC_244>\nDeviceURI keep:/\nState Idle\nAccepting Yes\n</DefaultPrinter>\n"
                     "<Printer paused>\nDeviceURI keep:/\nState Stopped\nAccepting Yes\n</Printer>\n");
        const QByteArray files =
            QByteArray(
                "ServerRoot @\nStateDir @\nCacheDir @/cache\nRequestRoot @/spool\nServerBin @/bin\n"
                "AccessLog @/log\nErrorLog @/log\nPageLog @/log\nPrintcap @/printcap\n")
                .replace('@', root);
        const QByteArray settings = "Listen " + root +
                                    "/cups.socket\nBrowsing No\n"
                                    "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n";
        // With -f the server stays in the foreground, so it remains the child process that
        // TearDown can end.
        server.start(u"/usr/sbin/cupsd"_s, {u"-f"_s, u"-c"_s, folder.write(u"cupsd.conf"_s, settings), u"-s"_s,
                                            folder.write(u"cups-files.conf"_s, files)});
        ASSERT_TRUE(appears(u"cups.socket"_s)) << server.readAllStandardError().toStdString();
    }

    void TearDown() override {
        // Ends the server and waits for it while the base class's folder, which holds its files,
        // still exists.
        server.terminate();
        server.waitForFinished();
    }

    bool appears(const QString& file) {
        // qWaitFor handles events while it waits and gives up after 20 seconds.
        return QTest::qWaitFor([&] { return QFileInfo::exists(folder.path(file)); }, 20'000);
    }

    QProcess server;
};

TEST_F(PrintServer, AQueueGetsRawBytesOrPagesOfTheLabelsSize) {
    // Queue names in CUPS have no spaces, so the name asked for has to be matched to TSC_244.
    print(u"TSC 244"_s, {tspl}, {labelOf(u"A1"_s)});
    ASSERT_TRUE(appears(u"out/job1"_s));
    EXPECT_EQ(scan(readTspl(readFile(folder.path(u"out/job1"_s))).labels.at(0).dots), QStringList{u"Code128 A1"_s});

    print({}, {driver, 300}, {labelOf(u"A2"_s)});
    ASSERT_TRUE(appears(u"out/job2"_s));
    EXPECT_EQ(scan(pdfPages(folder.path(u"out/job2"_s), 300).at(0)), QStringList{u"Code128 A2"_s});
    // The options file is overwritten by each job. It is read only after job2 has appeared, so it
    // holds the options of the second.
    EXPECT_TRUE(readFile(folder.path(u"out/options"_s)).contains("media=Custom.40x30mm"));

    EXPECT_THAT(errorOf([&] { findPort(u"paused"_s, paths); }), Mentions(u"is paused"_s));
    EXPECT_THAT(errorOf([&] { findPort(u"other"_s, paths); }), Mentions(u"cannot be found"_s));
}

}  // namespace
}  // namespace qm
