/*
 * Calls the functions of three label printer libraries by name, as a program would, and parses the
 * file they produce. Calls gather drawings and commands in the shared PrinterLibraries, and the
 * bytes reach the Spooler's port when the port is closed. Drawn text, barcodes and pictures are
 * checked as dots, and commands passed through are checked as text. A mistake at any point in a
 * job must leave no output.
 */
#include "platform/printers/printer_functions.h"

#include "platform/values/files.h"
#include "platform/values/paths.h"
#include "support/scanning.h"
#include "support/testing.h"

namespace qm {
namespace {

using testing::Contains;

class PrinterFunctions : public testing::Test {
protected:
    PrinterFunctions() {
        libraries.labelPrinter = u"./labels.prn"_s;
        // The map keeps addresses of the table's entries, so printerFunctions() has to return a
        // table that outlives the loop.
        for (const PrinterFunction& function : printerFunctions()) bound[function.name().toString()] = &function;
        QImage logo(16, 16, QImage::Format_RGB32);
        logo.fill(Qt::black);
        logo.save(folder.path(u"logo.bmp"_s));
    }

    // Names are looked up exactly as registered; at() throws if there is no such function.
    Value call(const char16_t* name, const Values& arguments = {}) {
        return bound.at(QString::fromUtf16(name))->call(libraries, arguments);
    }

    QByteArray sent() const { return readFile(folder.path(u"labels.prn"_s)); }

    // A zero byte is eight white dots, so one byte that is not zero is enough for ink. The area is
    // first cut to the picture.
    static bool hasInk(const QImage& dots, QRect area) {
        const QByteArray bytes = Bitmap::fromImage(dots.copy(area & dots.rect())).bytes();
        return bytes.count('\0') < bytes.size();
    }

    // Leaves the port open so that the caller can add further calls before closeport. Numbers are
    // given both as text and as integers, and both forms must work. The windowsfont text holds a
    // quote, a line break and a PRINT, which have to end up as dots.
    void drawWithTsc(const char16_t* printer) {
        call(u"openport", {printer});
        call(u"setup", {u"40", u"30", u"4", u"8", u"0", u"2", u"0"});
        call(u"nobackfeed");
        call(u"clearbuffer");
        call(u"windowsfont", {16, 8, 32, 0, 2, 0, u"標楷體", u"烏龍茶\"\r\nPRINT 9"});
        call(u"printerfont", {u"300", u"8", u"3", u"90", u"1", u"1", u"$25"});
        call(u"barcode", {u"10", u"120", u"EAN13", u"80", u"1", u"0", u"2", u"2", u"201234592875"});
        call(u"sendcommand", {u"BOX 0,0,319,239,2\r\n"});
        call(u"printlabel", {u"2", u"3"});
        call(u"formfeed");
    }

    ScratchFolder folder;
    Paths paths{folder.path()};
    Spooler spooler{paths, {}};
    PrinterLibraries libraries{spooler, paths};
    std::map<QString, const PrinterFunction*> bound;
};

TEST_F(PrinterFunctions, TscDrawsAndPassesCommandsInOrder) {
    drawWithTsc(u"");
    // Nothing is written before closeport, although labels have already been printed by then.
    EXPECT_FALSE(paths.exists(u"labels.prn"_s));
    call(u"closeport");

    const Printout printout = readTspl(sent());
    // The box sent as a command stands before the drawing, whose final 1 has TSPL combine it with
    // what is there instead of overwriting it. Two sets of three copies become a single PRINT of
    // 6.
    EXPECT_THAT(printout.commands,
                testing::ElementsAre("SIZE 40 mm,30 mm", "GAP 2 mm,0 mm", "SPEED 4", "DENSITY 8", "DIRECTION 1,0",
                                     "REFERENCE 0,0", "SET TEAR OFF", "CLS", "BOX 0,0,319,239,2", "BITMAP 0,0,40,240,1",
                                     "PRINT 1,6", "FORMFEED"));
    const QImage& dots = printout.labels.at(0).dots;
    EXPECT_EQ(scan(dots), QStringList{u"EAN-13 2012345928756"_s});
    EXPECT_TRUE(hasInk(dots, {16, 8, 96, 32}));
    // Turned by 90 degrees, the text hangs to the left of its x of 300, so its ink is sought from
    // 274 to 299.
    EXPECT_TRUE(hasInk(dots, {274, 8, 26, 40}));
    // The barcode was placed at x 10, but eleven two-dot modules must stay white before it, so its
    // bars may not begin before dot 22.
    EXPECT_FALSE(hasInk(dots, {0, 120, 22, 80})) << "the quiet zone";
}

TEST_F(PrinterFunctions, APdfGetsWhatWasDrawn) {
    drawWithTsc(u"./labels.pdf");
    call(u"closeport");
    const std::vector<QImage> pages = pdfPages(folder.path(u"labels.pdf"_s), 300);
    ASSERT_EQ(pages.size(), 6U);
    EXPECT_EQ(scan(pages[0]), QStringList{u"EAN-13 2012345928756"_s});
}

TEST_F(PrinterFunctions, ArgoxCountsFromTheBottomLeft) {
    EXPECT_EQ(call(u"A_CreatePrn", {1, u""}), Value(0));
    call(u"A_Set_Darkness", {12});
    call(u"A_Get_Graphic", {0, 0, 1, u"B", u"logo.bmp"});
    call(u"A_Prn_Barcode", {60, 30, 1, int{'E'}, 2, 2, 80, u"N", 0, u"A001"});
    // E and a carriage return end a label in PPLA. The single label read back shows that this text
    // was drawn and not sent.
    call(u"A_Prn_Text", {20, 150, 1, 2, 0, 1, 1, u"N", 0, u"E\rTEA"});
    call(u"A_Prn_Text_TrueType", {120, 150, 30, u"細明體", 1, 700, 0, 0, 0, u"AA", u"烏龍", 1});
    call(u"A_Prn_Text_TrueType_W", {220, 150, 30, 15, u"細明體", 1, 400, 0, 0, 0, u"AB", u"綠茶", 1});
    call(u"A_Print_Out", {1, 1, 2, 2});  // two copies of each of two labels
    call(u"A_ClosePrn");

    const Printout printout = readPpla(sent());
    ASSERT_EQ(printout.labels.size(), 1U);
    const auto& [dots, copies] = printout.labels[0];
    EXPECT_EQ(copies, 4);
    EXPECT_THAT(printout.commands, Contains("H12"));
    EXPECT_EQ(scan(dots), QStringList{u"Code128 A001"_s});
    // The logo was placed at 0,0, which here is the lower left corner, so its ink lies just above
    // the last row. Texts at y 150 are likewise sought from 180 to 150 dots above the bottom.
    EXPECT_EQ(dots.pixelColor(3, dots.height() - 3), Qt::black);
    for (const int x : {20, 120, 220}) EXPECT_TRUE(hasInk(dots, {x, dots.height() - 180, 40, 30})) << x;
}

TEST_F(PrinterFunctions, GodexDrawsInsideTheLabelThatTheProgramOpens) {
    call(u"openport", {u""});
    call(u"beginjob", {30, 10, 3, 0, 2, 0});
    // Pictures are stored under names before ^L opens the label. Inside it they are recalled both
    // by Y commands sent as text and by putimage, which also takes a file name.
    call(u"intloadimage", {u"logo.bmp", u"one", u"bmp"});
    call(u"extloadimage", {u"logo.bmp", u"two", u"bmp"});
    call(u"downloadimage", {u"logo.bmp", 90, u"three"});
    call(u"ectextdownload", {30, u"", u"茶", 0, 400, 0, u"four"});
    for (const char16_t* command : {u"^W40", u"^P2", u"^L", u"Y0,0,one", u"Y40,0,two", u"Lo,0,230,320,232"})
        call(u"sendcommand", {command});
    call(u"putimage", {80, 0, u"three", 0});
    call(u"putimage", {120, 0, u"four", 0});
    call(u"putimage", {160, 0, u"logo.bmp", 0});
    call(u"ecTextOut", {200, 0, 30, u"", u"茶"});
    call(u"ectextoutr", {240, 0, 30, u"", u"茶", 0, 700, 0});
    call(u"ectextoutfine", {280, 0, 30, u"", u"茶", 0, 400, 0, 1, 1, 0, 1});
    call(u"sendcommand", {u"E"});
    call(u"endjob");
    EXPECT_EQ(call(u"getjobcount"), Value(0));
    call(u"closeport");

    const Printout printout = readEzpl(sent(), 203);
    ASSERT_EQ(printout.labels.size(), 1U);
    EXPECT_EQ(printout.labels[0].copies, 2);
    EXPECT_THAT(printout.commands, testing::IsSupersetOf({"^Q30,2", "^H10", "^S3", "^W40", "Lo,0,230,320,232"}));
    // Eight drawings stand 40 dots apart, one for each way of placing a picture or text, so a
    // missing one is named by its x.
    for (int x = 0; x < 320; x += 40) EXPECT_TRUE(hasInk(printout.labels[0].dots, {x, 0, 32, 32})) << x;
}

TEST_F(PrinterFunctions, MistakesAreToldAndNothingIsSent) {
    EXPECT_THAT(errorOf([&] { call(u"clearbuffer"); }), Mentions(u"No printer"_s));
    // Each call is made after drawWithTsc has printed its labels, so its failure has to discard
    // work that was already accepted. In the last case ABCDEF takes 101 modules, 202 dots, and
    // from x 200 that passes the label's 320.
    const std::tuple<const char16_t*, Values, QString> cases[] = {
        {u"sendcommand", {u"TEXT 1,1,\"3\",0,1,1,\"Tea\r\nPRINT 99\""}, u"line break"_s},
        {u"sendcommand", {}, u"takes 1"_s},
        {u"ecTextOut", {u"x", 0, 30, u"", u"茶"}, u"must be a number"_s},
        {u"downloadpcx", {u"logo.bmp", u"a\",1"}, u"cannot name"_s},
        {u"putimage", {0, 0, u"missing.bmp", 0}, u"missing.bmp"_s},
        {u"barcode", {10, 10, u"MSI", 80, 1, 0, 2, 2, u"1"}, u"not supported"_s},
        {u"barcode", {200, 10, u"128", 80, 1, 0, 2, 2, u"ABCDEF"}, u"edge"_s},
    };
    for (const auto& [name, arguments, problem] : cases) {
        const auto job = [&, name = name, arguments = arguments] {
            drawWithTsc(u"");
            call(name, arguments);
            call(u"printlabel", {1, 1});
            call(u"closeport");
        };
        EXPECT_THAT(errorOf([&] { spooler.allOrNothing(job); }), Mentions(problem));
    }
    EXPECT_FALSE(paths.exists(u"labels.prn"_s));
}

}  // namespace
}  // namespace qm
