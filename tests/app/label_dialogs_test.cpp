// The label dialogs on a new installation with the samples, worked with real keys and clicks, down to what a scanner
// reads on the labels that they print.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTest>

#include "core/settings_marks.h"
#include "framework/cursor_grid.h"
#include "framework/picture_view.h"
#include "framework/screen_base.h"
#include "labels/format_viewer.h"
#include "labels/range_label_dialogs.h"
#include "labels/weighed_label_dialog.h"
#include "platform/values/files.h"
#include "support/installation.h"
#include "support/pseudo_terminal.h"
#include "support/scanning.h"
#include "support/screen_driver.h"

namespace qm {
namespace {

using testing::AllOf;
using testing::ElementsAre;

/// The resolution of each printer kind in the shipped `label_printer.js`.
constexpr int dpiOf[]{600, 203, 300, 203, 203};

// Sends what the dialogs print to a file in the installation folder, from which `printed` reads
// the labels back. A test sets the printer kind, works a dialog through its fields and buttons,
// and then compares the messages shown and the barcodes found. A test that prints more than once
// removes the file in between, so that labels of an earlier run cannot pass for new ones.
class LabelDialogs : public InstallationTest {
protected:
    // Has to name the same file as `output` below, or `printed` finds nothing.
    LabelDialogs() { context.setMark(marks::labelPrinterName, u"./labels.prn"_s); }

    // The kinds used here run from 0 to 4 and are also the places in `dpiOf`. The tests below show
    // 0 as the barcode font and 2 as the Brother.
    void useKind(int kind) { context.setMark(marks::printerKind, QString::number(kind)); }

    /// Presses print and confirms the print list that the program shows.
    void printConfirming(stdforms& dialog) {
        withDialog([&] { click(dialog, u"prtbtn"); }, [](QWidget& list) { click(list, u"ok"); });
    }

    /// What a scanner reads on each label printed, in order, as "copies: barcode".
    QStringList printed(int kind) const {
        QStringList labels;
        // No file means that nothing was printed, which gives an empty list and not an error.
        if (!QFile::exists(output)) return labels;
        // Kind 1 writes TSPL, where one label carries its number of copies: "3: Code128 20100025"
        // is one label printed three times. The other kinds write a PDF, whose pages each count as
        // one copy. A label without a barcode leaves nothing after the colon.
        if (kind == 1) {
            for (const auto& [dots, copies] : readTspl(readFile(output)).labels)
                labels << u"%1: %2"_s.arg(copies).arg(scan(dots).join(u'|'));
        } else {
            // Drawn at the printer's own resolution, so the scanner sees the dots that the printer
            // would.
            for (const QImage& page : pdfPages(output, dpiOf[kind])) labels << u"1: "_s + scan(page).join(u'|');
        }
        return labels;
    }

    // Looks the code up in the order `goodn`; a code that is not there gives an empty string.
    QString barcodeNumberOf(const QString& code) {
        Cursor& goods = context.workspace().open(u"goods"_s, {.order = u"goodn"_s});
        return goods.seek(code) ? goods.text(u"gbarcode") : QString();
    }

    /// Makes the list show the entry `place` places below the first.
    void chooseFormat(stdforms& dialog, int place) {
        auto& list = member<QComboBox>(dialog, u"combo1");
        list.setFocus();
        // Home first, because an earlier choice may have left the list further down; the steps are
        // then counted from the top, with 0 for the first entry.
        press(dialog, Qt::Key_Home);
        for (int i = 0; i < place; ++i) press(dialog, Qt::Key_Down);
    }

    void giveRange(stdforms& dialog, const QString& first, const QString& last) {
        // The tab leaves the field, as a user would after typing, before the next one is filled.
        fill(dialog, u"pchoice_w1.xbeginno", first + u'\t');
        fill(dialog, u"pchoice_w1.xendno", last + u'\t');
    }

    const QString output = folder.path(u"labels.prn"_s);
};

/// The twelve digits with the EAN-13 check digit after them.
QString withCheckDigit(const QString& digits) {
    int total = 0;
    // Weights 1 and 3 take turns from the left. For 204000191000 the even places add up to 8 and
    // the odd ones to 9 times 3, together 35, so the check digit is 5.
    for (qsizetype i = 0; i < digits.size(); ++i) total += digits[i].digitValue() * (i % 2 ? 3 : 1);
    // The outer remainder turns 10 into 0 when the total is already a multiple of ten.
    return digits + QString::number((10 - total % 10) % 10);
}

void clickCell(CursorGrid& grid, int line, int column) {
    QApplication::processEvents();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(line, column).center());
    QApplication::processEvents();
}

TEST_F(LabelDialogs, ProductLabelsComeOutUnderEveryPrinterKind) {
    // The expected numbers come from the product table itself, so they follow the samples.
    const QString first = u"1: Code128 "_s + barcodeNumberOf(u"A001"_s);
    const QString second = u"1: Code128 "_s + barcodeNumberOf(u"A002"_s);
    for (const int kind : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(kind);
        // Otherwise a kind that prints nothing would be judged by the file of the kind before it.
        QFile::remove(output);
        useKind(kind);
        plabelg2 dialog(context);
        openScreen(dialog);
        giveRange(dialog, u"A001"_s, u"A002"_s);
        printConfirming(dialog);
        EXPECT_THAT(messages.take(), ElementsAre());
        EXPECT_THAT(printed(kind), ElementsAre(first, second));
        screenshot(dialog, u"plabelg2-kind%1"_s.arg(kind));
    }
}

TEST_F(LabelDialogs, ProductLabelsTakeTheChosenFormatAndTheCustomNames) {
    useKind(1);
    // Counted from 0, so this is the third custom name, in the place of 自訂3.
    context.setMark(marks::customFormatNames[2], u"大標"_s);
    plabelg2 dialog(context);
    openScreen(dialog);
    giveRange(dialog, u"B001"_s, u"B001"_s);
    const auto& list = member<QComboBox>(dialog, u"combo1");
    QStringList entries;
    for (int i = 0; i < list.count(); ++i) entries << list.itemText(i);
    // Four fixed sizes, then five custom places. Only the name that was set is padded, to 20
    // characters; the places without one show their default names unpadded.
    EXPECT_THAT(entries, ElementsAre(u"32x25mm", u"40x30mm", u"50x40mm", u"32x25mm中一刀", u"自訂1", u"自訂2",
                                     u"大標"_s.leftJustified(20), u"自訂4", u"自訂5"));

    // The third custom name runs plabelsetC, a 50x30mm label.
    chooseFormat(dialog, 6);
    printConfirming(dialog);
    const Printout printout = readTspl(readFile(output));
    ASSERT_EQ(printout.labels.size(), 1U);
    // Dots to millimetres at 203 dots per inch: 400 dots are 50.05 mm. The tolerance of 0.8 mm is
    // a little over 6 dots.
    EXPECT_NEAR(printout.labels[0].dots.width() * 25.4 / 203, 50, 0.8);
    screenshot(printout.labels[0].dots, u"plabelsetC-tspl"_s);
    EXPECT_THAT(printed(1), ElementsAre(u"1: Code128 20200015"));

    QFile::remove(output);
    // Entry 4 is the first custom place. Printing it has to stop at a message before any print
    // list, which is why the button is clicked without `printConfirming`.
    chooseFormat(dialog, 4);
    click(dialog, u"prtbtn");
    EXPECT_THAT(messages.take(), ElementsAre(Mentions(u"自訂1")));
    EXPECT_FALSE(QFile::exists(output));
}

TEST_F(LabelDialogs, NothingRunsWhenALengthIsNotSetOrTheProgramIsMissing) {
    useKind(1);
    plabelg2 dialog(context);
    openScreen(dialog);
    giveRange(dialog, u"A001"_s, u"A001"_s);

    context.setMark(marks::productNameLength, u"00"_s);
    click(dialog, u"prtbtn");
    EXPECT_THAT(messages.take(), ElementsAre(u"條碼內容長度參數設定不正確，請確認!"));
    EXPECT_TRUE(context.procedures().has(u"A_CreatePrn")) << "the functions are bound first";

    // The length is put right again, so that the next click gets past that check and reaches the
    // missing program.
    context.setMark(marks::productNameLength, u"30"_s);
    // Entry 1 is the 40x30mm label, which runs the program removed on the next step.
    chooseFormat(dialog, 1);
    ASSERT_TRUE(QFile::remove(folder.path(u"prg/plabelset43.js"_s)));
    click(dialog, u"prtbtn");
    EXPECT_THAT(messages.take(),
                ElementsAre(u"程序檔:%1 未建立!"_s.arg(QDir::toNativeSeparators(u"prg/plabelset43.js"_s))));
    // The adjust button meets the same missing program, but answers with its own message.
    click(dialog, u"showbtn");
    EXPECT_THAT(messages.take(), ElementsAre(u"檔案不存在,執行預設程式!"));
    EXPECT_FALSE(QFile::exists(output));
}

TEST_F(LabelDialogs, TheProgramSeesTheJobValues) {
    useKind(1);
    context.setMark(marks::customFormatNames[2], u"大標"_s);
    // The blanks around the name are deliberate: the program has to see it without them.
    context.setMark(marks::labelPrinterName, u"  ./labels.prn "_s);
    // Stands in for the shipped program: it joins the variables that the dialog gave it and hands
    // them to `refuse`, whose text arrives among the messages. Nothing is printed this way, and
    // one comparison covers all the values.
    folder.write(u"prg/plabelsetC.js"_s, R"(refuse([cAdjPrg1, lcForm, lcFname1, lcFname3, nPcount, cBgoodno, cEgoodno,
        lPrint_run_mode, cBarcode_Printer_name, nBartype, nBarcodelen, cPridec].join("|"));)");
    plabelg2 dialog(context);
    openScreen(dialog);
    giveRange(dialog, u"B001"_s, u"B002"_s);
    fill(dialog, u"getkey1", u"4");
    chooseFormat(dialog, 6);
    click(dialog, u"prtbtn");
    const QString named = u"大標"_s.leftJustified(20);
    // In the order of the join: `lcFname1` is empty, which leaves two bars together, while
    // `lcForm` and `lcFname3` both hold the padded custom name. The 4 is what was typed into
    // getkey1, and both product codes are padded to 20 characters.
    EXPECT_THAT(
        messages.take(),
        ElementsAre(
            uR"(prg\plabelsetC.js|%1||%1|4|B001                |B002                |false|./labels.prn|1|13|2)"_s.arg(
                named)));

    useKind(2);
    // `typeof` is used because these names may not exist at all: the shipping marks have no list
    // of formats, and naming an undefined variable directly would be an error in the program.
    folder.write(u"prg/plabelsetsm.js"_s, "refuse(typeof lcForm + '|' + typeof lcFname1 + '|' + cAdjPrg1);");
    plabelgsm marks(context);
    openScreen(marks);
    click(marks, u"prtbtn");
    EXPECT_THAT(messages.take(), ElementsAre(uR"(undefined|undefined|prg\plabelsetsm.js)"));

    folder.write(u"prg/plabelset26.js"_s, R"(refuse([cGoodno, cGoodname, cWunit, nWeight, nWprice, nPcount, cGbarcode,
        nListprice, datetext(dPackdate), nQtylen, cQtycho, cRemcho].join("|"));)");
    plabelg3 weighed(context);
    openScreen(weighed);
    fill(weighed, u"getkey1", u"F001\t");
    fill(weighed, u"getkey9", u"2\t");
    click(weighed, u"prtbtn");
    // Without a scale the weight is 1. The 2 after the price is the number typed into getkey9.
    EXPECT_THAT(messages.take(), ElementsAre(u"F001|愛文芒果|公斤|1|180|2|20400019|180|2024/01/05|4|1|0"));
}

TEST_F(LabelDialogs, ThePrintListDecidesTheCopiesAndCanCancel) {
    useKind(1);
    plabelg2 dialog(context);
    openScreen(dialog);
    giveRange(dialog, u"A001"_s, u"A002"_s);
    withDialog([&] { click(dialog, u"prtbtn"); },
               [](QWidget& list) {
                   screenshot(list, u"plabbrog2"_s);
                   auto& grid = member<CursorGrid>(list, u"xbrowse1.grid1");
                   // The second label's line, in the column of copies; the first label is left at
                   // its one copy.
                   clickCell(grid, 1, 0);
                   type(list, u"3");
                   click(list, u"ok");
               });
    EXPECT_THAT(printed(1), ElementsAre(u"1: Code128 20100018", u"3: Code128 20100025"));

    QFile::remove(output);
    // Cancelling the list ends the job quietly, with neither a message nor a file.
    withDialog([&] { click(dialog, u"prtbtn"); }, [](QWidget& list) { click(list, u"del"); });
    EXPECT_THAT(messages.take(), ElementsAre());
    EXPECT_FALSE(QFile::exists(output));
}

TEST_F(LabelDialogs, ThePickerFillsARangeField) {
    useKind(2);
    plabelg2 dialog(context);
    openScreen(dialog);
    // A new dialog already covers the whole table, from the first product code to the last.
    EXPECT_EQ(valueOf(dialog, u"pchoice_w1.xbeginno"), Value(u"A001"_s));
    EXPECT_EQ(valueOf(dialog, u"pchoice_w1.xendno"), Value(u"T002"_s));
    // Both ends of the range have a button with this same name, so the one for the end is taken by
    // its place, the second.
    withDialog([&] { click(*member(dialog, u"pchoice_w1").findChildren<QWidget*>(u"search2"_s).at(1)); },
               [](QWidget& picker) {
                   auto& grid = member<CursorGrid>(picker, u"Showgrid1.grid1");
                   // The click alone chooses the product and closes the picker; no button confirms
                   // it.
                   clickCell(grid, 2, 0);
               });
    EXPECT_EQ(valueOf(dialog, u"pchoice_w1.xendno"), Value(u"A003"_s));
    EXPECT_TRUE(hasFocus(dialog, u"pchoice_w1.xendno"));
    // Leaving the picker by its cancel button must keep the value that the field had.
    withDialog([&] { doubleClick(dialog, u"pchoice_w1.xbeginno"); }, [](QWidget& picker) { click(picker, u"del"); });
    EXPECT_EQ(valueOf(dialog, u"pchoice_w1.xbeginno"), Value(u"A001"_s));
}

TEST_F(LabelDialogs, WeighedLabelsComeOutUnderEveryPrinterKindButTheBarcodeFont) {
    // The sample settings make an EAN-13 of the barcode number and the weight; without a scale the weight is 1.
    const QString barcode = u"1: EAN-13 "_s + withCheckDigit(u"204000191000"_s);
    for (const int kind : {1, 2, 3, 4}) {
        SCOPED_TRACE(kind);
        QFile::remove(output);
        useKind(kind);
        plabelg3 dialog(context);
        openScreen(dialog);
        // The tab makes the dialog look the product up, which fills the name and the weight
        // checked next.
        fill(dialog, u"getkey1", u"F001\t");
        EXPECT_EQ(valueOf(dialog, u"getkey2"), Value(u"愛文芒果"_s));
        EXPECT_EQ(valueOf(dialog, u"getkey8").number(), 1);
        click(dialog, u"prtbtn");
        EXPECT_THAT(messages.take(), ElementsAre());
        EXPECT_THAT(printed(kind), ElementsAre(barcode));
        if (kind == 1) screenshot(dialog, u"plabelg3"_s);
        if (kind == 2) screenshot(pdfPages(output, 300).at(0), u"plabelset26-pdf"_s);
    }
    useKind(0);
    plabelg3 dialog(context);
    openScreen(dialog);
    fill(dialog, u"getkey1", u"F001\t");
    // Kind 4 has just printed, and the last check of this test wants no file.
    QFile::remove(output);
    click(dialog, u"prtbtn");
    EXPECT_THAT(messages.take(), ElementsAre(u"此功能不支援條碼字型使用!"));
    // The kind is still 0, yet the message changes: the length of the quantity part is checked
    // before the printer kind.
    context.setMark(marks::quantityPart.length, u"0"_s);
    click(dialog, u"prtbtn");
    EXPECT_THAT(messages.take(), ElementsAre(u"變動條碼內容長度參數設定不正確，請確認!"));
    EXPECT_FALSE(QFile::exists(output));
}

TEST_F(LabelDialogs, TheScaleWeighsAndNoLabelCarriesAnotherProduct) {
    PseudoTerminal scale;
    // The number has to match the scale port set below.
    scale.plugInto(folder.path(), 2);
    scale.keepSending("ST,GS,+  1.250kg\r\n");
    context.setMark(marks::scaleConnected, u"1"_s);
    context.setMark(marks::scalePort, u"2"_s);
    context.setMark(marks::scaleRetries, u"2"_s);
    // No pause between readings, so the retries do not slow the test.
    context.setMark(marks::scaleWaitSeconds, u"0"_s);
    useKind(1);
    plabelg3 dialog(context);
    openScreen(dialog);

    fill(dialog, u"getkey1", u"F001\t");
    // 1.250 from the scale less 0.03 gives 1.22; the tare itself is shown in getkey6.
    EXPECT_EQ(valueOf(dialog, u"getkey8").number(), 1.22_d) << "less the tare of 0.03";
    EXPECT_EQ(valueOf(dialog, u"getkey6").number(), 0.03_d);

    // A code that no product has empties the fields, so nothing of the mango can be printed under it.
    fill(dialog, u"getkey1", u"NONE\t");
    for (const QStringView field : {u"getkey2", u"getkey3", u"getkey4", u"getkey5"})
        EXPECT_EQ(valueOf(dialog, field), Value(u""_s));
    EXPECT_EQ(valueOf(dialog, u"getkey7").number(), 0);
    // Typing an unknown code is silent; the message comes only when print is pressed.
    EXPECT_THAT(messages.take(), ElementsAre());
    click(dialog, u"prtbtn");
    EXPECT_THAT(messages.take(), ElementsAre(AllOf(Mentions(u"NONE"), Mentions(u"查無此商品"))));
    EXPECT_FALSE(QFile::exists(output));

    // Printing right after a code was typed shows and weighs that product first.
    fill(dialog, u"getkey1", u"F002");
    click(dialog, u"prtbtn");
    EXPECT_THAT(messages.take(), ElementsAre());
    EXPECT_EQ(valueOf(dialog, u"getkey2"), Value(u"珍珠芭樂"_s));
    // The first eight digits are the product's barcode number and the last four its weight in
    // thousandths, so 1240 is 1.240. The mango's digits would show here if its values had stayed.
    EXPECT_THAT(printed(1), ElementsAre(u"1: EAN-13 "_s + withCheckDigit(u"204000261240"_s)));

    // No reading gives 0 and a message, whatever the tare.
    scale.keepSending({});
    context.setMark(marks::scaleRetries, u"1"_s);
    fill(dialog, u"getkey1", u"F003\t");
    // The message already comes when the code is entered, before anything is printed.
    EXPECT_THAT(messages.take(), ElementsAre(u"讀取重量為0,請重試!"));
    EXPECT_EQ(valueOf(dialog, u"getkey8").number(), 0);
}

TEST_F(LabelDialogs, IngredientLabelsComeOutUnderEveryPrinterKindButTheBarcodeFont) {
    const std::pair<int, QStringList> kinds[]{{1, {u"1: Code128 20100018"_s}},
                                              {2, {u"1: Code128 20100018"_s}},
                                              {3, {u"1: Code128 20100018"_s}},
                                              {4, {u"1: Code128 20100018"_s}}};
    for (const auto& [kind, labels] : kinds) {
        SCOPED_TRACE(kind);
        QFile::remove(output);
        useKind(kind);
        plabelg4 dialog(context);
        openScreen(dialog);
        giveRange(dialog, u"A001"_s, u"A001"_s);
        if (kind == 1) chooseFormat(dialog, 1);  // 40x30mm has no room for a barcode
        if (kind == 2) {
            const auto& list = member<QComboBox>(dialog, u"combo1");
            // Under kind 2 the formats come from a table, one entry for each of its rows, and the
            // second column holds the size.
            EXPECT_EQ(list.count(), context.workspace().open(u"ingredient"_s).count());
            EXPECT_EQ(list.model()->index(0, 1).data().toString(), u"50x40mm");
            screenshot(dialog, u"plabelg4"_s);
            click(dialog, u"combo1");
            // The list may have opened no popup, so the picture is taken only if there is one.
            // Escape then closes it without choosing, so that it does not stand in the way of the
            // print button.
            if (QWidget* popup = QApplication::activePopupWidget()) {
                screenshot(*popup, u"plabelg4-formats"_s);
                press(*popup, Qt::Key_Escape);
            }
        }
        printConfirming(dialog);
        EXPECT_THAT(messages.take(), ElementsAre());
        EXPECT_EQ(printed(kind), labels);
    }
    useKind(0);
    plabelg4 dialog(context);
    openScreen(dialog);
    // The barcode font has no formats to choose from here, and printing is refused.
    EXPECT_FALSE(member(dialog, u"combo1").isVisible());
    click(dialog, u"prtbtn");
    EXPECT_THAT(messages.take(), ElementsAre(u"此功能不支援條碼字型使用!"));
}

TEST_F(LabelDialogs, ShippingMarksAndCustomLabelsComeOnlyFromABrother) {
    useKind(2);
    for (const bool shipping : {true, false}) {
        SCOPED_TRACE(shipping);
        QFile::remove(output);
        std::unique_ptr<RangeLabelDialog> dialog;
        if (shipping)
            dialog = std::make_unique<plabelgsm>(context);
        else
            dialog = std::make_unique<plabelguf>(context);
        openScreen(*dialog);
        giveRange(*dialog, u"A001"_s, u"A001"_s);
        // Only the custom labels let the user choose a format; the shipping marks have no such
        // list.
        EXPECT_EQ(findMember<QComboBox>(*dialog, u"combo1") == nullptr, shipping);
        withDialog([&] { click(*dialog, u"prtbtn"); },
                   [shipping](QWidget& list) {
                       if (shipping) screenshot(list, u"plabbrogsm"_s);
                       click(list, u"ok");
                   });
        EXPECT_THAT(messages.take(), ElementsAre());
        EXPECT_THAT(printed(2), ElementsAre(u"1: Code128 20100018"));
        screenshot(*dialog, shipping ? u"plabelgsm"_s : u"plabelguf"_s);
    }

    useKind(1);
    plabelgsm dialog(context);
    openScreen(dialog);
    click(dialog, u"prtbtn");
    // Adjusting is refused as well as printing, so the same message is expected twice.
    click(dialog, u"showbtn");
    EXPECT_THAT(messages.take(),
                ElementsAre(u"此功能只提供Brother條碼列印機使用!", u"此功能只提供Brother條碼列印機使用!"));
}

TEST_F(LabelDialogs, AdjustOpensTheProgramThatPrintingWouldRunOrTheLayout) {
    useKind(1);
    plabelg2 dialog(context);
    openScreen(dialog);
    // Entry 2 is the 50x40mm label, whose program is plabelset54.
    chooseFormat(dialog, 2);
    QString edited;
    withDialog([&] { click(dialog, u"showbtn"); },
               [&](QWidget& editor) {
                   // The title is read before the editor closes, and compared once it is gone.
                   edited = editor.windowTitle();
                   editor.close();
               });
    EXPECT_THAT(edited, Mentions(u"plabelset54"));
    EXPECT_THAT(messages.take(), ElementsAre(u"請按確定鈕開始編譯程式!"));

    // The dialog stays open while the kind changes, and the same button must then open the layout
    // designer instead of the program editor.
    useKind(0);
    withDialog([&] { click(dialog, u"showbtn"); },
               [&](QWidget& designer) {
                   designer.resize(1024, 728);
                   screenshot(designer, u"lplabelg2-designer"_s);
                   designer.close();
               });
    EXPECT_THAT(messages.take(), ElementsAre(Mentions(u"採條碼字型者")));

    // The ingredient labels' adjust form stays open until it is cancelled.
    useKind(2);
    plabelg4 ingredients(context);
    openScreen(ingredients);
    withDialog([&] { click(ingredients, u"showbtn"); },
               [&](QWidget& form) {
                   screenshot(form, u"scr_plabelg4"_s);
                   click(form, u"ok");
                   EXPECT_TRUE(form.isVisible()) << "a Brother has no layout to adjust";
                   // With the other option chosen, the form looks for a program file, which is
                   // removed first so that OK ends in a message. The form has to stay open after
                   // that too, since its cancel button is clicked next.
                   click(form, u"opkey1.option2");
                   ASSERT_TRUE(QFile::remove(folder.path(u"prg/plabelset45.js"_s)));
                   click(form, u"ok");
                   click(form, u"del");
               });
    // Exactly one message: the first OK, under the Brother, gave none.
    EXPECT_THAT(messages.take(),
                ElementsAre(u"欄位名稱調整檔(%1),不存在"_s.arg(QDir::toNativeSeparators(u"prg/plabelset45.js"_s))));
}

TEST_F(LabelDialogs, FieldsTellTheKeyboardTheirCaptionAndType) {
    plabelg3 dialog(context);
    openScreen(dialog);
    for (const auto& [field, caption, type] : {std::tuple{u"getkey1"_s, u"商品代號", u"C"},
                                               {u"getkey8"_s, u"重　　量", u"N"},
                                               {u"getkey10"_s, u"有效日期", u"D"}}) {
        // The click gives the field the focus, and the dialog then describes it in three
        // properties: its path, its caption and a letter for its type, C for text, N for a number
        // and D for a date.
        click(dialog, field);
        EXPECT_EQ(dialog.property("pobjname").toString(), u"Form1.%1.text1"_s.arg(field));
        EXPECT_EQ(dialog.property("pobjlabel").toString(), caption);
        EXPECT_EQ(dialog.property("pdatatype").toString(), type);
    }
    click(dialog, u"getkey2");
    // The caption is still that of getkey10, the last field of the loop.
    EXPECT_EQ(dialog.property("pobjlabel").toString(), u"有效日期") << "a field that only shows takes no part";

    withDialog([&] { click(dialog, u"calendar1"); },
               [](QWidget& picker) {
                   // Picks a day and confirms it, while the second calendar below is left by its
                   // cancel button, so only getkey10 may change.
                   click(picker, u"Container10");
                   click(picker, u"Scmdbtn5");
               });
    withDialog([&] { click(dialog, u"calendar2"); }, [](QWidget& picker) { click(picker, u"Image3"); });
    EXPECT_EQ(valueOf(dialog, u"getkey10"), Value(QDate(2024, 1, 9)));
    EXPECT_EQ(valueOf(dialog, u"getkey11"), Value(QDate(2024, 1, 5))) << "cancelled";
}

TEST_F(LabelDialogs, TheMenuOpensEachDialogByName) {
    for (const QStringView name : {u"plabelg2", u"plabelg3", u"plabelg4", u"plabelgsm", u"plabelguf"}) {
        withDialog([&] { context.openForm(name); },
                   [&](QWidget& dialog) {
                       EXPECT_EQ(dialog.objectName(), name);
                       // The smallest screen that the dialogs have to fit is 1024 x 728.
                       EXPECT_LE(dialog.width(), 1024);
                       EXPECT_LE(dialog.height(), 728);
                       // The dialog has to be closed here, or `withDialog` would be left with an
                       // open window.
                       click(dialog, u"quitbtn");
                   });
    }
}

TEST_F(LabelDialogs, TheViewersShowTheSamplesAndEnlargeOne) {
    for (const QStringView name : {u"formtype", u"formtype3", u"formtype4", u"formtypeuf", u"formtypesm"}) {
        withDialog([&] { context.openForm(name); },
                   [&](QWidget& viewer) {
                       screenshot(viewer, name.toString());
                       EXPECT_LE(viewer.width(), 1024);
                       EXPECT_LE(viewer.height(), 728);
                       for (auto* picture : viewer.findChildren<PictureView*>())
                           EXPECT_FALSE(picture->picture().isNull()) << picture->objectName().toStdString();
                       click(viewer, u"ok");
                   });
    }

    plabelg2 dialog(context);
    openScreen(dialog);
    withDialog([&] { click(dialog, u"typerem"); },
               [&](QWidget& viewer) {
                   // The enlarged picture opens on top of the viewer, so the calls are nested and
                   // the inner window is closed first.
                   withDialog([&] { doubleClick(viewer, u"Image4"); },
                              [&](QWidget& enlarged) {
                                  screenshot(enlarged, u"fdetail"_s);
                                  // Compared with the file by its pixels, which shows that the
                                  // enlarged picture belongs to the sample that was
                                  // double-clicked.
                                  EXPECT_EQ(member<PictureView>(enlarged, u"Image1").picture(),
                                            QImage(folder.path(u"jpg/3525h.png"_s)));
                                  click(enlarged, u"ok");
                              });
                   click(viewer, u"ok");
               });
}

}  // namespace
}  // namespace qm
