// The built programs as a new shop meets them: a fresh installation, a real X server with a window manager, and only
// clicks and keys sent from outside, down to what a scanner and a reader find on the label that comes out.
//
// The screen is 1024 x 728, the smallest that the screens are laid out for, so every place clicked below is fixed.

#include <sys/prctl.h>

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <functional>

#include "support/scanning.h"
#include "support/testing.h"

namespace qm {
namespace {

/// Long enough for the slowest start under the sanitizers; a wait ends as soon as its condition holds.
constexpr int patienceMs = 90'000;

/// A program started for the test, ended with it however the test ends.
class Started {
public:
    Started(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
            const QString& folder = {}) {
        process_.setProcessEnvironment(environment);
        process_.setWorkingDirectory(folder);
        // Ended with the test even when the test itself is killed, so that no X server outlives it.
        process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        process_.start(program, arguments);
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;
    ~Started() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished();
    }

    QProcess& process() { return process_; }

private:
    QProcess process_;
};

/// The name, specification, barcode number, unit and price of the product of that code, as Python's dbfread reads
/// them from the table.
QString storedProduct(const QString& table, QStringView code) {
    const QString script =
        uR"(
import sys, dbfread
for r in dbfread.DBF(sys.argv[1], encoding='cp950', lowernames=True):
    if r['goodno'] == sys.argv[2]:
        print('%s|%s|%s|%s|%.2f' % (r['goodname'], r['spec'], r['gbarcode'], r['unit'], r['listprice'])))"_s;
    QProcess python;
    python.start(u"/usr/bin/python3"_s, {u"-Xutf8"_s, u"-c"_s, script, table, code.toString()});
    python.waitForFinished();
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

bool waitUntil(const std::function<bool()>& condition) {
    for (const QDeadlineTimer deadline(patienceMs); !deadline.hasExpired(); QThread::msleep(50))
        if (condition()) return true;
    return condition();
}

/// An X server of its own on a display number that it chooses itself, with a window manager, so that windows are
/// placed, raised and given the focus as on a desktop.
class Desktop {
public:
    Desktop()
        : server_(u"Xvfb"_s,
                  {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1024x728x24"_s, u"-nolisten"_s, u"tcp"_s},
                  QProcessEnvironment::systemEnvironment()) {
        QProcess& server = server_.process();
        // Xvfb writes the number that it took once it listens.
        while (!server.canReadLine() && server.waitForReadyRead(patienceMs)) {
        }
        display_ = u":"_s + QString::fromLatin1(server.readLine()).trimmed();
        if (!started()) return;
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(u"DISPLAY"_s, display_);
        environment_.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        manager_.emplace(u"openbox"_s, QStringList{}, environment_);
        // Windows that open before openbox manages the screen would never be given the keys.
        waitUntil([&] { return hasManager(); });
    }

    bool started() const { return display_.size() > 1; }
    const QProcessEnvironment& environment() const { return environment_; }

    struct Answer {
        int exitCode = -1;
        QString text;
    };

    Answer xdotool(const QStringList& arguments) const {
        QProcess tool;
        tool.setProcessEnvironment(environment_);
        tool.start(u"xdotool"_s, arguments);
        tool.waitForFinished();
        return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
                QString::fromUtf8(tool.readAllStandardOutput()).trimmed()};
    }

    /// Waits until the window that has the keys is the one whose title matches `title`; else names the one that has.
    testing::AssertionResult waitForActive(const QString& title) const {
        const QRegularExpression pattern(title);
        Answer active;
        if (waitUntil([&] {
                active = xdotool({u"getactivewindow"_s, u"getwindowname"_s});
                return active.exitCode == 0 && pattern.match(active.text).hasMatch();
            }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "waiting for " << title.toStdString() << ", the active window is \""
                                           << active.text.toStdString() << '"';
    }

    void click(int x, int y) const {
        xdotool({u"mousemove"_s, QString::number(x), QString::number(y), u"click"_s, u"1"_s});
    }
    void key(const QString& name) const { xdotool({u"key"_s, name}); }
    /// Types ASCII as keys, and the rest as a user of an input method would give it: pasted through the clipboard.
    /// xdotool would lend a spare key code each Chinese character, and a busy program may read that code after it has
    /// been given back.
    void type(const QString& text) {
        const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (plain) return void(xdotool({u"type"_s, u"--delay"_s, u"20"_s, text}));
        clipboard_.emplace(u"xclip"_s, QStringList{u"-selection"_s, u"clipboard"_s, u"-quiet"_s}, environment_);
        QProcess& owner = clipboard_->process();
        // Without an event loop the text reaches xclip only while the test waits for it.
        owner.waitForStarted();
        owner.write(text.toUtf8());
        owner.waitForBytesWritten();
        owner.closeWriteChannel();
        waitUntil([&] { return clipboardText() == text; });
        key(u"ctrl+v"_s);
    }

private:
    bool hasManager() const { return xdotool({u"search"_s, u"--class"_s, u"openbox"_s}).exitCode == 0; }

    QString clipboardText() const {
        QProcess reader;
        reader.setProcessEnvironment(environment_);
        reader.start(u"xclip"_s, {u"-selection"_s, u"clipboard"_s, u"-o"_s});
        reader.waitForFinished();
        return QString::fromUtf8(reader.readAllStandardOutput());
    }

    Started server_;
    std::optional<Started> manager_;
    std::optional<Started> clipboard_;  // the owner of what was pasted last, until the test ends
    QString display_;
    QProcessEnvironment environment_;
};

QString binary(const QString& name) {
    return QCoreApplication::applicationDirPath() + u'/' + name;
}

// Titles of the windows on the way.
const QString mainMenu = u"管理系統\\(嵐石版\\)$"_s;
const QString settingsForm = u"^一般參數設定處理$"_s;
const QString messageBox = u"^訊息視窗$|^Message window$"_s;
const QString productScreen = u"^貨品基本資料管理系統$"_s;
const QString barcodeLabelDialog = u"^商品條碼列印$"_s;
const QString printList = u"^商品標籤列印$"_s;

TEST(EndToEnd, AProductTypedInComesOutOnItsBarcodeLabel) {
    const ScratchFolder shop;
    QProcess setup;
    setup.start(binary(u"qmbrisk_setup"_s), {shop.path()});
    ASSERT_TRUE(setup.waitForFinished(patienceMs));
    ASSERT_EQ(setup.exitCode(), 0) << setup.readAllStandardError().toStdString();

    Desktop desktop;
    ASSERT_TRUE(desktop.started()) << "Xvfb did not start";
    Started application(binary(u"qmbrisk_label"_s), {}, desktop.environment(), shop.path());
    ASSERT_TRUE(desktop.waitForActive(mainMenu));

    // The label printer becomes a PDF file in the installation.
    desktop.click(658, 490);
    ASSERT_TRUE(desktop.waitForActive(settingsForm));
    desktop.click(201, 90);
    desktop.click(763, 187);
    desktop.type(u"labels.pdf"_s);
    desktop.click(853, 28);
    ASSERT_TRUE(desktop.waitForActive(messageBox));
    desktop.key(u"Return"_s);
    ASSERT_TRUE(desktop.waitForActive(mainMenu));

    desktop.click(88, 490);
    ASSERT_TRUE(desktop.waitForActive(productScreen));
    desktop.click(570, 688);  // new: the focus goes to the product code
    // Code, name, specification, barcode number, EAN, unit, weight unit and kind, and the price over its 0.00.
    for (const QString& field :
         {u"T100"_s, u"高山烏龍茶"_s, u"150公克/罐"_s, u"20100999"_s, u""_s, u"罐"_s, u""_s, u""_s}) {
        if (!field.isEmpty()) desktop.type(field);
        desktop.key(u"Tab"_s);
    }
    desktop.key(u"ctrl+a"_s);
    desktop.type(u"350"_s);
    // The screen's own keys: F3 saves, Alt+C closes.
    desktop.key(u"F3"_s);
    desktop.key(u"alt+c"_s);
    ASSERT_TRUE(desktop.waitForActive(mainMenu));

    // The new product is the only one, so the range already runs from it to it.
    desktop.click(116, 265);
    ASSERT_TRUE(desktop.waitForActive(barcodeLabelDialog));
    desktop.click(473, 459);  // print
    ASSERT_TRUE(desktop.waitForActive(printList));
    desktop.click(853, 694);  // OK
    const QString labels = shop.path(u"labels.pdf"_s);
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(labels); })) << "no label came out";
    ASSERT_TRUE(desktop.waitForActive(barcodeLabelDialog));
    desktop.click(800, 459);  // close
    ASSERT_TRUE(desktop.waitForActive(mainMenu));

    const std::vector<QImage> pages = pdfPages(labels, 300);
    ASSERT_EQ(pages.size(), 1U);
    const QStringList barcodes = scan(pages.front());
    ASSERT_EQ(barcodes.size(), 1) << barcodes.join(u'|').toStdString();
    EXPECT_TRUE(barcodes.front().endsWith(u" 20100999"_s)) << barcodes.front().toStdString();
    // The label is one picture in the printer's dots, so the words on it are read where they were stored: by
    // another program, from the table that the product screen wrote.
    EXPECT_EQ(storedProduct(shop.path(u"data/GOODS.DBF"_s), u"T100"), u"高山烏龍茶|150公克/罐|20100999|罐|350.00"_s);

    desktop.click(936, 490);  // leave
    QProcess& program = application.process();
    ASSERT_TRUE(program.waitForFinished(patienceMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

/// A backup that a program starts ends the application once it has begun copying, whatever the program would do next,
/// and the exit status says how the copy went.
TEST(EndToEnd, ABackupCalledFromAProgramEndsTheApplication) {
    for (const bool copies : {true, false}) {
        const ScratchFolder shop;
        QProcess setup;
        setup.start(binary(u"qmbrisk_setup"_s), {shop.path()});
        ASSERT_TRUE(setup.waitForFinished(patienceMs));
        ASSERT_EQ(setup.exitCode(), 0) << setup.readAllStandardError().toStdString();
        // The main menu's adjustment program asks for the backup; the backup folder is there already.
        shop.write(u"prg/Scr_funlabel.js"_s, "backup7();\nprint(\"went on\");\n");
        ASSERT_TRUE(QDir().mkpath(shop.path(u"drive_c/QM_BACK/BR_LBV60"_s)));
        // Without its layouts the copy fails part-way.
        if (!copies) {
            ASSERT_TRUE(QDir(shop.path(u"rpt"_s)).removeRecursively());
        }

        Desktop desktop;
        ASSERT_TRUE(desktop.started()) << "Xvfb did not start";
        Started application(binary(u"qmbrisk_label"_s), {}, desktop.environment(), shop.path());
        ASSERT_TRUE(desktop.waitForActive(messageBox));
        // The statuses of the copy come and go in windows of the same title; only the last message waits for a key.
        QProcess& program = application.process();
        ASSERT_TRUE(waitUntil([&] {
            if (program.state() == QProcess::NotRunning || program.waitForFinished(100)) return true;
            if (desktop.xdotool({u"search"_s, u"--name"_s, mainMenu}).exitCode == 0) return true;
            const Desktop::Answer active = desktop.xdotool({u"getactivewindow"_s, u"getwindowname"_s});
            if (QRegularExpression(messageBox).match(active.text).hasMatch()) desktop.key(u"Return"_s);
            return false;
        }));
        ASSERT_EQ(program.state(), QProcess::NotRunning) << "the application went on after the backup";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), copies ? 0 : 1) << program.readAllStandardError().toStdString();
        EXPECT_FALSE(program.readAllStandardOutput().contains("went on"));
        const QString day =
            shop.path(u"drive_c/QM_BACK/BR_LBV60/%1/data/GOODS.DBF"_s.arg(QDate::currentDate().dayOfWeek()));
        EXPECT_EQ(QFile::exists(day), copies);
    }
}

}  // namespace
}  // namespace qm
