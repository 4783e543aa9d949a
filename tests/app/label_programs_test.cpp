// The shipped label programs on a new installation, from the job values to what a scanner reads.

#include <QDir>
#include <QPrinterInfo>
#include <QTest>

#include "app/label_files.h"
#include "app/label_pictures.h"
#include "app/label_samples.h"
#include "app/sample_data.h"
#include "core/marks.h"
#include "core/settings_marks.h"
#include "framework/pdf_pages.h"
#include "framework/pdf_preview.h"
#include "labels/label_printing.h"
#include "platform/layouts/layout_file.h"
#include "platform/values/files.h"
#include "support/scanning.h"
#include "support/screen_driver.h"
#include "support/stand_in_programs.h"
#include "support/workstation.h"

namespace qm {
namespace {

// Gives each test a workstation with the sample products and a file in place of the label printer.
// A test changes marks or products, may set edit to act on the print list, calls run, and then
// reads the file back as scanned barcodes or looks at the pages through a callback.
class LabelPrograms : public WorkstationTest {
protected:
    // The member initialisers run before this body, so goods is already an open cursor when the
    // rows are appended. The form handlers read edit at the moment a print list opens, so a test
    // can replace it after construction.
    LabelPrograms() {
        Transaction transaction(context.workspace());
        for (const Row& product : sampleProducts()) goods.append(product);
        transaction.commit();
        context.setMark(marks::labelPrinterName, u"./labels.prn"_s);
        for (const QStringView editor : {u"plabbrog2", u"plabbrogsm"})
            context.forms().addTyped(editor, [this] { edit(*context.workspace().selected()); });
    }

    // Deletes the last output first, so a file found afterwards comes from this run. The job
    // becomes a frame of variables and changes a second frame over it, so a changed value hides
    // the job's. Both frames end with the call, and the next run starts from the plain job.
    void run(const QString& program, const Row& job, const Row& changes = {}, LabelPrinting::Proof proof = {}) {
        QFile::remove(output);
        const Variables::Frame values(context.variables(), job);
        const Variables::Frame changed(context.variables(), changes);
        LabelPrinting(context, std::move(proof)).run(program);
    }

    /// All that is written on the first label of a run.
    QStringList textsOf(const QString& program, const Row& job, const Row& changes = {}) {
        QStringList texts;
        // The callback adds the texts of each page it is given to the same list, in page order,
        // and passes over items that are not text.
        run(program, job, changes, [&](const Page& page, int) {
            for (const PageItem& item : page.items)
                if (const auto* text = std::get_if<TextItem>(&item)) texts << text->text;
        });
        return texts;
    }

    /// "copies: barcode" for each label that was sent in TSPL.
    QStringList sent() const {
        QStringList labels;
        // Several barcodes on one label are joined with a bar, so an extra one shows up in the
        // comparison. Five copies of a label for X9 read as "5: Code128 X9".
        for (const auto& [dots, copies] : readTspl(readFile(output)).labels)
            labels << u"%1: %2"_s.arg(copies).arg(scan(dots).join(u'|'));
        return labels;
    }

    // A failed ASSERT leaves just this helper, and the calling test goes on. The new values stay
    // in goods for the rest of the test.
    void change(const char16_t* code, const Row& values) {
        ASSERT_TRUE(goods.locate(Row{{u"goodno", code}}));
        goods.set(values);
    }

    const QString output = folder.path(u"labels.prn"_s);
    // Products A001 to A003, with the product code itself as the barcode (nBartype 0). The end
    // code carries trailing blanks, and A003 must still be found.
    const Row range = [] {
        Row job = sampleLabelJob(1, u"40x30mm"_s, u"A001"_s);
        job.set(u"cEgoodno", u"A003                ");
        job.set(u"nBartype", 0);
        return job;
    }();
    // A job for one product whose barcode is built from parts: the code in 4 places, then the
    // weight in thousandths. F001 at 1.25 gives F0011250.
    const Row weighed = [] {
        Row job = sampleLabelJob(1, {}, u"F001"_s);
        job.set(u"nBartype", 0);
        job.set(u"nBarcodelen", 4);
        return job;
    }();
    Cursor& goods = prepareForLabels(context);
    // Called with the open print list. By default the list is left as it was filled.
    std::function<void(Cursor&)> edit = [](Cursor&) {};
};

// One program run and what must come of it. kind goes into the job and also tells how to read the
// output: kind 1 as TSPL, the others as PDF. barcode is written as the scanner reports it:
// symbology, a blank, content.
struct Format {
    QStringView program;
    int kind;
    QStringView format;
    QSize millimetres;
    QStringView barcode;  ///< empty for none
    Row changes;
};

constexpr QStringView ean = u"EAN-13 4719876000019";
// Four places of code and then the weight: A001 and 1250 make A0011250.
const Row codeAndWeight{{u"nBartype", 0}, {u"nBarcodelen", 4}};
// Eight digits, 20100018, and four of weight, 1250, make 201000181250, which is an EAN-13 that
// lacks just its check digit.
const Row twelveDigits{{u"nBartype", 1}, {u"nBarcodelen", 8}};
// The check digit comes from the weighted sum 10 + 3 * 10 = 40, which is already a multiple of
// ten, so it is 0.
constexpr QStringView weighedEan = u"EAN-13 2010001812500";

// A program appears more than once where the job or a setting changes the symbol or the size.
// plabelset43c gives Code 93 for a code with a letter and EAN-13 for twelve digits, and
// plabelsetc342 goes from 40 by 30 to 50 by 40 millimetres when _xSysmark0 is all ones.
const Format formats[]{
    {u"plabelset", 0, u"", {40, 30}, ean},
    {u"plabelset", 0, u"", {40, 30}, u"Code128 20100018", {{u"nBartype", 1}}},
    {u"plabelset32", 1, u"", {32, 25}, ean},
    {u"plabelset43", 1, u"", {40, 30}, u"Code128 A001", {{u"nBartype", 0}}},
    {u"plabelset54", 1, u"", {50, 40}, u"Code128 20100018", {{u"nBartype", 1}}},
    {u"plabelset32h", 1, u"", {32, 25}, ean},
    {u"plabelsetA", 1, u"", {40, 30}, ean},
    {u"plabelsetB", 1, u"", {50, 40}, ean},
    {u"plabelsetC", 1, u"", {50, 30}, ean},
    {u"plabelsetD", 1, u"", {60, 40}, ean},
    {u"plabelsetE", 1, u"", {50, 40}, u"QRCode 4719876000019"},
    {u"plabelset22", 2, u"", {29, 25}, ean},
    {u"udf_plabelset", 3, u"udf_plabelset", {40, 30}, ean},
    {u"plabelsetc341", 4, u"", {40, 30}, ean},
    {u"plabelset43c", 1, u"", {40, 30}, u"Code93 A0011250", codeAndWeight},
    {u"plabelset43c", 1, u"", {40, 30}, weighedEan, twelveDigits},
    {u"plabelset26", 2, u"", {60, 29}, u"Code93 A0011250", codeAndWeight},
    {u"plabelset26", 2, u"", {60, 29}, weighedEan, twelveDigits},
    {u"udf_plabelsetc", 3, u"", {40, 30}, u"Code128 A0011250", codeAndWeight},
    {u"plabelsetc342", 4, u"", {40, 30}, u"Code128 A0011250", codeAndWeight},
    {u"plabelsetc342", 4, u"", {40, 30}, weighedEan, twelveDigits},
    {u"plabelsetc342",
     4,
     u"",
     {50, 40},
     u"Code128 A0011250",
     {{u"nBartype", 0}, {u"nBarcodelen", 4}, {u"_xSysmark0", QString(500, u'1')}}},
    {u"plabelset43g", 1, u"", {40, 30}, u""},
    {u"plabelset54g", 1, u"", {50, 40}, ean},
    {u"udf_plabelset", 3, u"", {50, 40}, ean},
    {u"plabelsetc343", 4, u"", {50, 40}, ean},
    {u"plabelset45", 2, u"標準", {50, 40}, ean},
    {u"plabelset45", 2, u"飲料1", {50, 40}, u""},
    {u"plabelset45", 2, u"飲料2", {29, 50}, u""},
    {u"plabelset45", 2, u"食品1", {40, 50}, u""},
    {u"plabelset45", 2, u"食品2", {50, 40}, u""},
    {u"plabelsetuf", 2, u"產品售價", {50, 29}, ean},
    {u"plabelsetuf", 2, u"酒類成分1", {40, 50}, ean},
    {u"plabelsetuf", 2, u"酒類成分2", {50, 40}, ean},
    {u"plabelsetuf", 2, u"酒類成分3", {50, 40}, ean},
    {u"plabelsetuf", 2, u"產品成分", {40, 50}, ean},
    {u"plabelsetsm", 2, u"", {50, 40}, ean},
};

class AtResolution : public LabelPrograms, public testing::WithParamInterface<int> {};
// A dot is about 0.125 mm at 203 dpi and 0.085 mm at 300, so bar widths round differently and each
// resolution has to scan on its own.
INSTANTIATE_TEST_SUITE_P(Dpi, AtResolution, testing::Values(203, 300));

TEST_P(AtResolution, EveryFormatComesOutAtItsSizeAndScans) {
    const int dpi = GetParam();
    // The script in the installation's prg folder is used in place of the built-in one. It takes
    // over all the shipped functions and replaces only dpi.
    folder.write(u"prg/label_printer.js"_s,
                 "return Object.assign(include('shipped'), {dpi: " + QByteArray::number(dpi) + "});");
    // The built-in script is copied under a second name, because label_printer is now the wrapper
    // and including that name would lead back to itself. Both files must be there before the first
    // run.
    folder.write(u"prg/shipped.js"_s, readFile(builtInPath(u"prg/label_printer.js"_s)));
    for (const Format& format : formats) {
        SCOPED_TRACE(u"%1 %2 %3"_s.arg(format.program, format.format, format.barcode).toStdString());
        run(format.program.toString(), sampleLabelJob(format.kind, format.format.toString(), u"A001"_s),
            format.changes);
        // Kind 1 gives the dots sent to the printer. The other kinds are drawn from the PDF at the
        // same dpi, so both can be measured and scanned in one way.
        const QImage label =
            format.kind == 1 ? readTspl(readFile(output)).labels.at(0).dots : pdfPages(output, dpi).at(0);
        // The part of barcode before the blank is the symbology. Without a blank, indexOf gives -1
        // and left(-1) keeps the whole view.
        screenshot(label, u"%1-%2x%3-%4-%5-%6dpi"_s.arg(format.program)
                              .arg(format.millimetres.width())
                              .arg(format.millimetres.height())
                              .arg(format.format, format.barcode.left(format.barcode.indexOf(u' ')))
                              .arg(dpi));
        EXPECT_EQ(scan(label).join(u'|'), format.barcode.toString());
        // Dots times 25.4 over dpi is the size in millimetres: 320 dots at 203 dpi come to 40.04.
        // At that resolution the limits allow about 6 dots in width and 2 in height.
        EXPECT_NEAR(label.width() * 25.4 / dpi, format.millimetres.width(), 0.8);
        EXPECT_NEAR(label.height() * 25.4 / dpi, format.millimetres.height(), 0.3);
    }
}

// Ending the range at Z takes in all the sample products, and two price decimals make the texts
// longer. A text or barcode with no room ends the run with an error, so the count shows that each
// product fits and that none is dropped.
TEST_F(LabelPrograms, EverySampleProductFitsEveryRangeFormat) {
    for (const Format& format : formats) {
        // These rows print one chosen product, not a range, so the count would not apply to them.
        if (format.changes.has(u"nBarcodelen")) continue;
        int labels = 0;
        run(format.program.toString(), sampleLabelJob(format.kind, format.format.toString(), u"A001"_s),
            {{u"cEgoodno", u"Z"}, {u"cPridec", u"2"}}, [&](const Page&, int) { ++labels; });
        EXPECT_EQ(labels, goods.count());
    }
}

TEST_F(LabelPrograms, TheFormatTablesNameWhatTheirProgramsPrint) {
    Installer installer(context, false);
    addLabelFormatTables(installer);
    for (const auto& [table, program] :
         {std::pair{u"ingredient"_s, u"plabelset45"_s}, {u"userform"_s, u"plabelsetuf"_s}}) {
        // The name in formtype is what the program gets as its format. The page that comes out
        // must have the size written in the same row, such as 50x40mm, so a table row that no
        // longer agrees with its program fails here.
        for (const Row& row : context.workspace().open(table).rows()) {
            QString size;
            run(program, sampleLabelJob(2, row.text(u"formtype"), u"A001"_s), {}, [&](const Page& page, int) {
                size = u"%1x%2mm"_s.arg(page.size.width.toMillimetres()).arg(page.size.height.toMillimetres());
            });
            EXPECT_EQ(size, row.text(u"format"));
        }
    }
}

TEST_F(LabelPrograms, TheViewersPicturesShowRealLabels) {
    Installer installer(context, false);
    addLabelPictures(installer);
    EXPECT_EQ(installer.added().size(), 26);
    // F001 with 1250 for the weight, so the picture was made by running a program on a weighed
    // product.
    EXPECT_EQ(scan(QImage(folder.path(u"jpg/4030c.png"_s))), QStringList{u"Code93 F0011250"_s});
    // For the JPEG just the symbology is compared, not the digits.
    EXPECT_THAT(scan(QImage(folder.path(u"jpg/c342-3.jpg"_s))), testing::ElementsAre(Mentions(u"EAN-13"_s)));
}

TEST_F(LabelPrograms, ThePrintListDecidesWhatIsPrinted) {
    // The list opens with one copy each of A001 to A003. The first row becomes five of X9, the
    // second gets 0 copies and is left out, the third stays as it is, and two of B001 are added.
    edit = [](Cursor& list) {
        list.set({{u"nw", 5}, {u"goodno", u"X9"}});
        list.skip();
        list.set(u"nw", 0);
        list.append({{u"nw", 2}, {u"goodno", u"B001"}});
        // A row left blank prints nothing.
        list.append();
    };
    run(u"plabelset43"_s, range);
    EXPECT_EQ(sent(), (QStringList{u"5: Code128 X9"_s, u"1: Code128 A003"_s, u"2: Code128 B001"_s}));

    // A 2 in cOkmark, set while the list is open, calls off the run. The earlier file was deleted
    // when the run began, so its absence shows that nothing was sent.
    edit = [&](Cursor&) { context.variables().set(u"cOkmark", u"2"); };
    run(u"plabelset43"_s, range);
    EXPECT_FALSE(QFile::exists(output));
}

TEST_F(LabelPrograms, LabelsSayWhatTheSettingsAndTheProductSay) {
    using testing::IsSupersetOf;
    // With cPridec 2 the price 260 prints as $260.00. The later run without that change prints
    // 260.
    EXPECT_THAT(textsOf(u"plabelset43"_s, range, {{u"nGnamelen", 5}, {u"cPridec", u"2"}}),
                IsSupersetOf({u"池上"_s, u"$260.00"_s}));
    // 1.005 * 100 is a little under 100.5 in binary.
    EXPECT_THAT(textsOf(u"plabelset43c"_s, weighed, {{u"nWeight", 1.005_d}, {u"nWprice", 100}}),
                IsSupersetOf({u"1.005公斤"_s, u"$100/公斤"_s, u"$101"_s, u"2024/01/05"_s, u"2024/01/10"_s}));
    EXPECT_THAT(textsOf(u"plabelsetuf"_s, range, {{u"lcForm", u"產品成分"}}),
                testing::Contains(Mentions(u"售價:260元/包"_s)));

    // The added 0.6公克 must appear along with the values of the sample product in all three
    // programs.
    change(u"A001", {{u"ftnote10", u"膳食纖維"}, {u"ftnote9", u"鈣"}, {u"ftnqty30", u"0.6公克"}});
    for (const QString& program : {u"plabelset43g"_s, u"plabelset54g"_s, u"plabelsetc343"_s})
        EXPECT_THAT(textsOf(program, range), IsSupersetOf({u"碳水化合物"_s, u"77.8公克"_s, u"0.6公克"_s}));

    // Index 1 is the second caption, so 箱號 names the value in udfld2. The first caption, 採購單號, is
    // not set here.
    context.setMark(marks::shippingMarkFields[1], u"箱號"_s);
    edit = [](Cursor& list) { list.set({{u"ctmname", u"大安超市"}, {u"udfld1", u"PO77"}, {u"udfld2", u"3/12"}}); };
    EXPECT_THAT(textsOf(u"plabelsetsm"_s, range), IsSupersetOf({u"大安超市"_s, u"採購單號"_s, u"箱號"_s, u"3/12"_s}));
    run(u"plabelsetsm"_s, range);
    // udfld1 becomes the barcode. edit changed just the row the list opens on, so only the first
    // label is compared.
    EXPECT_EQ(sent().first(), u"1: Code128 PO77"_s);
}

// The weight is 1.25 and the price 180, so the amount is 225. Whichever parts the barcode holds, a
// till that multiplies quantity by price must arrive at 225.
TEST_F(LabelPrograms, QuantityTimesPriceInTheVariableBarcodeIsTheAmount) {
    const Row price{{u"cPricho", u"1"}, {u"nPricelen", 3}};
    // F001, 1250 and 180: with the weight as quantity, the price part is the unit price, and 1.250
    // * 180 = 225.
    run(u"plabelset43c"_s, weighed, price);
    EXPECT_EQ(sent(), QStringList{u"1: Code93 F0011250180"_s});
    // Without a quantity there is nothing to multiply, so the price part is the amount itself,
    // 0225 in four places.
    run(u"plabelset43c"_s, weighed, {{u"cPricho", u"1"}, {u"cQtycho", u"0"}});
    EXPECT_EQ(sent(), QStringList{u"1: Code93 F0010225"_s});

    context.setMark(marks::weightGoesToRemark, u"1"_s);
    // The weight moves to the remark, 001250 in six places, and the quantity becomes 1000, one
    // piece. The price part is then the amount again, as 1.000 * 225 = 225.
    run(u"plabelset43c"_s, weighed, {{u"cBarcho", u"0"}, {u"cPricho", u"1"}, {u"cRemcho", u"1"}, {u"nRemlen", 6}});
    EXPECT_EQ(sent(), QStringList{u"1: Code128 10000225001250"_s}) << "too wide as Code 93";
}

TEST_F(LabelPrograms, BadInputIsToldByProductAndNothingIsPrinted) {
    context.setMark(marks::english, u"!"_s);
    // A003 has no code for nBartype 1, and for nBartype 2 a number that ends in 4 where the check
    // digit works out as 3. It is the last of the range, so its faults come after two good
    // products.
    change(u"A003", {{u"gbarcode", u""}, {u"eancode", u"4719876000034"}});
    change(u"A004", {{u"gbarcode", u"ABCDEFGHIJKL"}});
    change(u"A005", {{u"listprice", 0}});
    change(
        u"A006",
        {{u"udcname1", QString(100, u'長')}, {u"udcname2", QString(100, u'長')}, {u"udcname3", QString(100, u'長')}});
    // Both ends of the range are the same code, so no other product's fault is met first.
    const auto only = [](const char16_t* code, int kind = 1, const char16_t* format = u"40x30mm") {
        return Row{
            {u"cBgoodno", code}, {u"cEgoodno", code}, {u"nBartype", 1}, {u"nSertype", kind}, {u"lcForm", format}};
    };
    // Each case lays its changes over range or weighed. Code A001 needs 4 places and gets 3; the
    // price 260 needs 3 and gets 2; a weight of 10 becomes 10000, five digits for 4 places. Copies
    // of 0, -1, 1.5 and 10000 are refused. B001 ~ A003 runs backwards and so holds no product.
    const std::tuple<const char16_t*, Row, const char16_t*, const char16_t*> cases[]{
        {u"plabelset43", {{u"nBartype", 1}}, u"A003 黑豆蔭油", u"is empty"},
        {u"plabelset43", {{u"nBartype", 2}}, u"A003", u"not valid"},
        {u"plabelset", {{u"nBartype", 2}, {u"nSertype", 0}}, u"A003", u"not valid"},
        {u"plabelset43", only(u"A004"), u"A004", u"too wide"},
        {u"plabelset43", only(u"A005"), u"A005", u"price must be above 0"},
        {u"plabelsetA", only(u"A006"), u"A006", u"too long"},
        {u"plabelset43", {{u"nBarcodelen", 3}}, u"A001", u"set length"},
        {u"plabelset43", {{u"nListplen", 2}}, u"A001", u"set length"},
        {u"plabelset43", {{u"nPcount", 0}}, u"A001 ~ A003", u"copies"},
        {u"plabelset43", {{u"nPcount", -1}}, u"A001", u"copies"},
        {u"plabelset43", {{u"nPcount", 1.5_d}}, u"A001", u"copies"},
        {u"plabelset43", {{u"nPcount", 10000}}, u"A001", u"copies"},
        {u"plabelset22", only(u"A004", 2), u"A004", u"too wide"},
        {u"plabelset43", {{u"cBgoodno", u"B001"}}, u"B001 ~ A003", u"no product"},
        {u"plabelset43c", {{u"nWeight", -0.2_d}}, u"F001 愛文芒果", u"weight must be above 0"},
        {u"plabelset43c", {{u"nWprice", 0}}, u"F001", u"amount must be above 0"},
        {u"plabelset43c", {{u"nWeight", 10}}, u"F001", u"overflows its 4 places"},
        {u"plabelset43c", {{u"nPcount", 0}}, u"F001", u"copies"},
        {u"plabelset43c", {{u"cGoodno", u"NONE"}}, u"NONE", u"no such product"},
        {u"plabelset43c", {{u"cBarcho", u"0"}, {u"cQtycho", u"0"}}, u"F001", u"No part"},
    };
    for (const auto& [program, changes, product, problem] : cases) {
        const QString name = QString::fromUtf16(program);
        const QString message =
            errorOf([&, &changes = changes] { run(name, name.endsWith(u'c') ? weighed : range, changes); });
        // An error inside a script names its .js file, as the test with own.js shows. A message
        // about bad input must not.
        EXPECT_THAT(message, testing::AllOf(Mentions(QString::fromUtf16(product)),
                                            Mentions(QString::fromUtf16(problem)), testing::Not(Mentions(u".js"_s))));
        EXPECT_FALSE(QFile::exists(output));
    }

    context.setMark(marks::labelPrinterName, u"/dev/usb/lp9"_s);
    // The printer is checked before the list opens, so nobody fills in a list that cannot be
    // printed. This handler fails the test if the list comes up.
    edit = [](Cursor&) { FAIL() << "the list was opened for a printer that is not there"; };
    EXPECT_TRUE(errorOf([&] { run(u"plabelset43"_s, range); }).startsWith(u"Printer \"/dev/usb/lp9\""));
}

TEST_F(LabelPrograms, WithoutAPrinterTheLabelsAreShownToBePrintedOrSaved) {
    ASSERT_TRUE(QPrinterInfo::defaultPrinterName().isEmpty()) << "this test wants a computer without printers";
    context.setMark(marks::labelPrinterName, u""_s);
    QString shown;
    {
        const StandInPrograms programs;  // and so no program that opens PDF files
        withDialog([&] { run(u"plabelset43"_s, range); },
                   [&](QWidget& window) {
                       // A cast to a reference throws if some other window came up. One page is
                       // expected for each of the three products.
                       EXPECT_EQ(dynamic_cast<pdfpreview&>(window).pages().pageCount(), 3);
                       // The path is kept for use after the window has closed. Separators are made
                       // alike because QDir::tempPath gives forward slashes.
                       shown = QDir::fromNativeSeparators(valueOf(window, u"path").text());
                       EXPECT_TRUE(shown.startsWith(QDir::tempPath())) << shown.toStdString();
                       EXPECT_TRUE(member(window, u"printbtn").isEnabled());
                       EXPECT_TRUE(member(window, u"savebtn").isEnabled());
                       QTest::qWait(200);  // the view draws its pages in the background
                       screenshot(window, u"label-preview"_s);
                       click(window, u"closebtn");
                   });
    }
    QStringList scanned;
    // The PDF outlives its window. It is read here, and the removal at the end both cleans up and
    // shows that the file was still there.
    for (const QImage& label : pdfPages(shown, 203)) scanned << scan(label).join(u'|');
    EXPECT_EQ(scanned, (QStringList{u"Code128 A001"_s, u"Code128 A002"_s, u"Code128 A003"_s}));
    EXPECT_TRUE(QFile::remove(shown));
}

TEST_F(LabelPrograms, TheLayoutThatIsAdjustedIsTheOneThatPrints) {
    for (const auto& [program, name] : {std::pair{u"plabelset"_s, u"lplabelg2"_s},
                                        {u"plabelset43g"_s, u"lplabelg2g"_s},
                                        {u"plabelset54g"_s, u"lplabelg3g"_s},
                                        {u"udf_plabelset"_s, u"udf_lplabelg"_s}}) {
        Layout layout = Layout::label({40_mm, 30_mm});
        // The layout holds a single field, the product's category, so the first text printed tells
        // whether the program took this layout or the shipped one.
        layout.bands[BandKind::detail].items = {{LayoutItem::Kind::field, {0_mm, 0_mm, 40_mm, 9_mm}, u"goods.gkind"_s}};
        writeLayout(context.environment(), *findLayout(context.paths(), name), layout);
        EXPECT_EQ(textsOf(program, range, {{u"lcForm", u""}}).first(), u"米麵雜糧"_s);
    }
}

TEST_F(LabelPrograms, AProgramOverThePrinterFunctionsPrintsOnlyWhenItSucceeds) {
    // The script calls the printer functions itself. printlabel asks for 1 set of 2 copies, and
    // cBgoodno is the start code of the job, hence two of A001.
    const QByteArray program = R"(openport(""); setup("40", "30", "4", "8", "0", "2", "0"); clearbuffer();
        barcode("40", "100", "128", "80", "1", "0", "2", "2", cBgoodno); printlabel("1", "2"); closeport();)";
    folder.write(u"prg/own.js"_s, program);
    run(u"own"_s, range);
    EXPECT_EQ(sent(), QStringList{u"2: Code128 A001"_s});

    // The script now fails in its last statement, after printlabel and closeport have run. The
    // unknown option blod is refused by name, and no file may be left, so the labels have to be
    // held back until the script has ended well.
    folder.write(u"prg/own.js"_s, program + "\ndrawtext('x', [0, 0, 9, 9], {blod: true});");
    EXPECT_THAT(errorOf([&] { run(u"own"_s, range); }), testing::AllOf(Mentions(u"own.js"_s), Mentions(u"blod"_s)));
    EXPECT_FALSE(QFile::exists(output));
}

}  // namespace
}  // namespace qm
