/*
 * Checks how label printing is prepared: which formats a printer kind offers, which program prints
 * a chosen format, and which values a job carries to that program. The choosing functions depend
 * on their arguments alone here, so they are compared with tables of cases. The job tests instead
 * share a goods table and the marks that their fixture sets, and change single marks to see the
 * job or its refusal change. Weighing runs against a scripted list of readings.
 */
#include "labels/label_jobs.h"

#include "core/settings_marks.h"
#include "products/database.h"
#include "support/workstation.h"

namespace qm {
namespace {

using testing::ElementsAre;
using enum PrinterKind;

// The slots are unset in different ways: zeros, blanks, a text beginning with two zeros, and
// nothing at all. A function that misses one of these forms would show a stray name in the lists
// below.
const CustomFormatSlots unset{QString(20, u'0'), QString(20, u' '), u"00自訂"_s, {}, u"0"_s.repeated(20)};

// Fills the slot at index 2, padded with blanks to twenty characters; the other four stay unset.
CustomFormatSlots withThird(const QString& name) {
    CustomFormatSlots slots = unset;
    slots[2] = name.leftJustified(20);
    return slots;
}

TEST(FormatLists, FollowThePrinterKindAndTheCustomNames) {
    EXPECT_EQ(productLabelFormats(barcodeFont, unset), std::nullopt);
    // Only the third custom name is set, so it replaces its default caption, padding included,
    // while the unset slots keep theirs, from 自訂1 to 自訂5.
    const std::optional<FormatList> list = productLabelFormats(PrinterKind::tsc, withThird(u"酒標"_s));
    ASSERT_TRUE(list);
    EXPECT_THAT(list->names(), ElementsAre(u"32x25mm", u"40x30mm", u"50x40mm", u"32x25mm中一刀", u"自訂1", u"自訂2",
                                           u"酒標"_s.leftJustified(20), u"自訂4", u"自訂5"));
    EXPECT_EQ(list->preselected, 0);
    for (const auto& [kind, only] : {std::pair{brother, u"29x25mm"}, {custom, u"udf_plabelset"}, {wincode, u"40x30mm"}})
        EXPECT_THAT(productLabelFormats(kind, unset)->names(), ElementsAre(only));

    // Without a format table the custom kind gets no list here, although it has one for product
    // labels.
    EXPECT_EQ(ingredientLabelFormats(barcodeFont, nullptr), std::nullopt);
    EXPECT_EQ(ingredientLabelFormats(custom, nullptr), std::nullopt);
    EXPECT_THAT(ingredientLabelFormats(PrinterKind::tsc, nullptr)->names(), ElementsAre(u"40x30mm", u"50x40mm"));
    EXPECT_THAT(ingredientLabelFormats(wincode, nullptr)->names(), ElementsAre(u"50x40mm"));
}

TEST(FormatLists, OfAFormatTableAreItsRowsWithTheirSizes) {
    Workstation station;
    Cursor& table = station.context.workspace().create(station.folder.path(u"userform.dbf"_s),
                                                       parseFields(u"formtype C(20), format C(20)"));
    table.append({{u"formtype", u"產品售價"}, {u"format", u"50x29mm"}});
    table.append({{u"formtype", u"gone"}});
    // The row just appended is the current one, so this deletes "gone", and the list has to pass
    // over it.
    table.remove();
    table.append({{u"formtype", u" 酒類 "}, {u"format", u"40x50mm"}});
    const std::optional<FormatList> list = ingredientLabelFormats(brother, &table);
    ASSERT_TRUE(list);
    // Trailing blanks are dropped from a name but a leading one stays, so " 酒類 " becomes " 酒類".
    EXPECT_THAT(list->entries,
                ElementsAre(FormatEntry{u"產品售價"_s, u"50x29mm"_s}, FormatEntry{u" 酒類"_s, u"40x50mm"_s}));
    EXPECT_EQ(list->preselected, 0);
}

TEST(LabelPrograms, AreChosenByPrinterKindAndFormat) {
    const CustomFormatSlots names = customFormatNames(withThird(u"酒標"_s));
    // Unset slots become empty names, whatever form they had, and a set name keeps its padding.
    EXPECT_THAT(names, ElementsAre(u"", u"", u"酒標"_s.leftJustified(20), u"", u""));
    // Makes names collide: the first slot repeats a built-in format, and the fifth repeats the
    // third without its padding. The cases below show that the built-in format wins over the
    // custom one, and the third slot over the fifth.
    CustomFormatSlots repeating = names;
    repeating[0] = u"40x30mm"_s.leftJustified(20);
    repeating[4] = u"酒標"_s;

    // Trailing blanks do not matter in a match but letter case does: "40x30mm  " finds plabelset43
    // while "40X30MM" finds nothing. The caption 自訂1 of an unset slot finds nothing either, since
    // that slot's name is empty. The brother kind ignores the format, as "anything" shows.
    const std::tuple<PrinterKind, QString, CustomFormatSlots, QStringView> cases[]{
        {barcodeFont, u""_s, names, u"plabelset"},
        {PrinterKind::tsc, u"32x25mm"_s, names, u"plabelset32"},
        {PrinterKind::tsc, u"40x30mm  "_s, names, u"plabelset43"},
        {PrinterKind::tsc, u"50x40mm"_s, names, u"plabelset54"},
        {PrinterKind::tsc, u"32x25mm中一刀"_s, names, u"plabelset32h"},
        {PrinterKind::tsc, u"酒標"_s, names, u"plabelsetC"},
        {PrinterKind::tsc, u"40x30mm"_s, repeating, u"plabelset43"},
        {PrinterKind::tsc, u"酒標"_s, repeating, u"plabelsetC"},
        {PrinterKind::tsc, u"酒標"_s.leftJustified(20), repeating, u"plabelsetC"},
        {PrinterKind::tsc, u"自訂1"_s, names, u""},
        {PrinterKind::tsc, u"40X30MM"_s, names, u""},
        {PrinterKind::tsc, u""_s, names, u""},
        {brother, u"anything"_s, names, u"plabelset22"},
        {custom, u""_s, names, u"udf_plabelset"},
        {wincode, u""_s, names, u"plabelsetc341"},
    };
    for (const auto& [kind, format, slots, program] : cases) {
        const ProgramChoice choice = productLabelProgram(kind, format, slots);
        EXPECT_EQ(choice.program, program) << format.toStdString();
        // A refusal that begins with W is what stops a job. runs() must be false exactly then, so
        // an empty refusal lets the job run.
        EXPECT_EQ(choice.runs(), !choice.refusal.in(Language::chinese).startsWith(u'W'));
    }
    EXPECT_THAT(productLabelProgram(PrinterKind::tsc, u"自訂1"_s, names).refusal.in(Language::chinese),
                testing::AllOf(Mentions(u"W列印格式"), Mentions(u"自訂1")));
}

TEST(LabelPrograms, OfTheOtherDialogs) {
    // These choices have no program, only the refusal, and are compared whole, so a program left
    // in beside the refusal would fail the test.
    const ProgramChoice fontRefused{{}, labelTexts::barcodeFontRefused};
    const ProgramChoice brotherOnly{{}, labelTexts::brotherOnly};
    EXPECT_EQ(ingredientLabelProgram(barcodeFont, u"40x30mm"_s), fontRefused);
    EXPECT_EQ(ingredientLabelProgram(PrinterKind::tsc, u"40x30mm"_s).program, u"plabelset43g");
    EXPECT_EQ(ingredientLabelProgram(PrinterKind::tsc, u"50x40mm"_s).program, u"plabelset54g");
    EXPECT_FALSE(ingredientLabelProgram(PrinterKind::tsc, u"標準"_s).runs());
    EXPECT_EQ(ingredientLabelProgram(brother, u"飲料2"_s).program, u"plabelset45");
    EXPECT_EQ(ingredientLabelProgram(custom, {}).program, u"udf_plabelset");
    EXPECT_EQ(ingredientLabelProgram(wincode, {}).program, u"plabelsetc343");

    EXPECT_EQ(weighedLabelProgram(barcodeFont), fontRefused);
    EXPECT_EQ(weighedLabelProgram(PrinterKind::tsc).program, u"plabelset43c");
    EXPECT_EQ(weighedLabelProgram(brother).program, u"plabelset26");
    EXPECT_EQ(weighedLabelProgram(custom).program, u"udf_plabelsetc");
    EXPECT_EQ(weighedLabelProgram(wincode).program, u"plabelsetc342");

    // The caller names the program and gets it back unchanged for the brother kind; the other four
    // kinds get the same refusal.
    EXPECT_EQ(brotherOnlyProgram(brother, u"plabelsetsm"_s).program, u"plabelsetsm");
    for (const PrinterKind kind : {barcodeFont, PrinterKind::tsc, custom, wincode})
        EXPECT_EQ(brotherOnlyProgram(kind, u"plabelsetuf"_s), brotherOnly);

    // The custom kind prints through udf_plabelset but is adjusted in the program that it includes.
    const std::tuple<PrinterKind, bool, QString, QString, QString> adjustments[]{
        {PrinterKind::tsc, true, u"40x30mm"_s, u"lplabelg2g"_s, u""_s},
        {PrinterKind::tsc, true, u"50x40mm"_s, u"lplabelg3g"_s, u""_s},
        {custom, true, u""_s, u"udf_lplabelg"_s, u""_s},
        {brother, true, u""_s, u""_s, u""_s},
        {wincode, true, u""_s, u""_s, u""_s},
        {barcodeFont, false, u""_s, u""_s, u""_s},
        {PrinterKind::tsc, false, u"40x30mm"_s, u""_s, u"plabelset43g"_s},
        {PrinterKind::tsc, false, u""_s, u""_s, u"plabelset54g"_s},
        {brother, false, u""_s, u""_s, u"plabelset45"_s},
        {custom, false, u""_s, u""_s, u"udf_plabelset3"_s},
        {wincode, false, u""_s, u""_s, u"plabelsetc343"_s},
    };
    for (const auto& [kind, ofLayout, format, layout, program] : adjustments) {
        const IngredientAdjustment chosen = ingredientAdjustment(kind, ofLayout, format);
        EXPECT_EQ(chosen.layout, layout);
        EXPECT_EQ(chosen.program, program);
    }
}

TEST(FormatNames, AreUnsetWhenBlankOrBeginningWithTwoZeros) {
    // The blanks in front are skipped before the zeros are looked for, so "  00abc" counts as
    // unset. A single zero is not enough, so "0abc" below is a real name.
    for (const QString& slot : {u""_s, u"    "_s, u"00"_s, u"  00abc"_s, QString(20, u'0')})
        EXPECT_FALSE(isSetFormatName(slot));
    for (const QString& slot : {u"0abc"_s, u" 酒標"_s, u"40x30mm"_s}) EXPECT_TRUE(isSetFormatName(slot));
}

// Sets marks in the untidy forms they may be stored in, such as " 8", "7x" and a printer name
// between blanks, so that the job tests also show how they are read.
class Jobs : public WorkstationTest {
protected:
    Jobs() {
        context.setMark(marks::printerKind, u"1"_s);
        context.setMark(marks::barcodeContent, u"2"_s);
        context.setMark(marks::barcodeLength, u"13"_s);
        context.setMark(marks::productNameLength, u" 8"_s);
        context.setMark(marks::priceLength, u"7x"_s);
        context.setMark(marks::labelPrinterName, u"  TSC TTP-244  "_s);
        goods.append({{u"goodno", u"F001"},
                      {u"goodname", u"芒果"},
                      {u"spec", u"一箱"},
                      {u"unit", u"箱"},
                      {u"wunit", u"公斤"},
                      {u"gw", 0.3_d},
                      {u"wgprice", 180},
                      {u"gbarcode", u"20100018"},
                      {u"listprice", 250}});
        goods.setOrder(u"goodn"_s);
    }

    // Creates the table while the members are initialised, which is after the base class has built
    // the context and before the constructor body appends the first row.
    Cursor& goods = [this]() -> Cursor& {
        const TableDefinition& table = databaseTable(u"GOODS");
        return context.workspace().create(folder.path(u"goods.dbf"_s), table.fields, table.tags);
    }();
};

TEST_F(Jobs, OfARangeHoldTheFieldsAndTheSettings) {
    const Row job = rangeJob(context, {u"A001"_s, u"B"_s, u"40x30mm"_s, 3});
    // The two ends of the range are padded to twenty characters, whereas the format goes in as it
    // was given.
    EXPECT_EQ(job.text(u"cBgoodno"), u"A001                ");
    EXPECT_EQ(job.text(u"cEgoodno"), u"B                   ");
    EXPECT_EQ(job.text(u"lcForm"), u"40x30mm");
    EXPECT_EQ(job.number(u"nPcount"), 3);
    EXPECT_EQ(job.number(u"nBartype"), 2);
    EXPECT_EQ(job.number(u"nSertype"), 1);
    EXPECT_EQ(job.number(u"nBarcodelen"), 13);
    // Lengths are read from the front of the mark: " 8" gives 8, and "7x" gives 7 because reading
    // stops at the letter.
    EXPECT_EQ(job.number(u"nGnamelen"), 8);
    EXPECT_EQ(job.number(u"nListplen"), 7);
    EXPECT_EQ(job.text(u"cBarcode_Printer_name"), u"TSC TTP-244");
    EXPECT_EQ(job.get(u"lPrint_run_mode"), Value(false));
    EXPECT_EQ(lengthRefusal(job), std::nullopt);

    // Blanks one length at a time and then sets it to 10, so that in each round only the mark
    // under test can cause the refusal.
    for (const Mark mark : {marks::barcodeLength, marks::productNameLength, marks::priceLength}) {
        context.setMark(mark, u"  "_s);
        ASSERT_TRUE(lengthRefusal(rangeJob(context, {})));
        EXPECT_EQ(lengthRefusal(rangeJob(context, {}))->in(Language::chinese), u"S條碼內容長度參數設定不正確，請確認!");
        context.setMark(mark, u"10"_s);
    }
}

TEST_F(Jobs, OfAWeighedProductLookItsBarcodeUp) {
    // The code is matched whole after its trailing blanks are dropped: "F001   " finds the
    // product, but the mere beginning "F00" does not, nor does a blank code.
    const std::optional<WeighedProduct> mango = weighedProduct(goods, u"F001   "_s);
    ASSERT_TRUE(mango);
    EXPECT_EQ(mango->name, u"芒果");
    EXPECT_EQ(mango->weightUnit, u"公斤");
    EXPECT_EQ(mango->tare, 0.3_d);
    EXPECT_EQ(mango->unitPrice, 180);
    EXPECT_EQ(weighedProduct(goods, u"F00"_s), std::nullopt);
    EXPECT_EQ(weighedProduct(goods, u"  "_s), std::nullopt);

    // Chooses the code part with a length and the price part without one. The missing price length
    // alone causes the refusal below, and setting it to 7 lifts it.
    context.setMark(marks::codePart.length, u"  8"_s);
    context.setMark(marks::codePart.chosen, u"1"_s);
    context.setMark(marks::pricePart.chosen, u"1"_s);
    const WeighedEntry entry{u"F001"_s, *mango, 1.25_d, 2, QDate(2024, 1, 5), QDate(2024, 1, 10)};
    // The barcode and the list price are not in the entry; they are looked up in goods by its
    // code.
    Row job = weighedJob(context, entry, goods);
    EXPECT_EQ(job.text(u"cGbarcode"), u"20100018");
    EXPECT_EQ(job.number(u"nListprice"), 250);
    EXPECT_EQ(job.number(u"nWeight"), 1.25_d);
    EXPECT_EQ(job.number(u"nWprice"), 180);
    EXPECT_EQ(job.date(u"dValiddate"), QDate(2024, 1, 10));
    // The length now comes from the code part, 8, and not from the 13 set by the fixture.
    EXPECT_EQ(job.number(u"nBarcodelen"), 8);
    EXPECT_EQ(job.text(u"cBarcho"), u"1");
    EXPECT_EQ(job.text(u"cQtycho"), u"0");
    ASSERT_TRUE(variablePartRefusal(job));
    EXPECT_EQ(variablePartRefusal(job)->in(Language::chinese), u"S變動條碼內容長度參數設定不正確，請確認!");
    context.setMark(marks::pricePart.length, u"7"_s);
    EXPECT_EQ(variablePartRefusal(weighedJob(context, entry, goods)), std::nullopt);

    // An unknown code is no failure: the job is still made, with an empty barcode and a list price
    // of zero.
    job = weighedJob(context, {u"NONE"_s, *mango}, goods);
    EXPECT_EQ(job.text(u"cGbarcode"), u"");
    EXPECT_EQ(job.number(u"nListprice"), 0);
}

TEST(Weighing, TakesTheFirstReadingLessTheTareAndNothingWithoutOne) {
    // Plays the scale: it hands out the readings in turn, then zeros once they run out, and counts
    // the reads. The pair returned shows both the net weight and how often the scale was asked.
    const auto weighing = [](std::vector<Decimal> readings, int tries, Decimal tare) {
        size_t next = 0;
        int reads = 0;
        const std::optional<Decimal> net =
            weigh([&] { return ++reads, next < readings.size() ? readings[next++] : Decimal(); }, tries, tare);
        return std::pair{net, reads};
    };
    // The zero counts as no reading, so the second try takes 2.5 and gives 2.5 - 0.3 = 2.2. The 3
    // is not asked for.
    EXPECT_EQ(weighing({0, 2.5_d, 3}, 2, 0.3_d), std::pair(std::optional(2.2_d), 2));
    EXPECT_EQ(weighing({0, 0, 3}, 2, 0.3_d), std::pair(std::optional<Decimal>(), 2));
    // Even with no tries allowed the scale is read once.
    EXPECT_EQ(weighing({}, 0, 0.3_d), std::pair(std::optional<Decimal>(), 1));
    // A reading below the tare is not held back: 0.2 - 0.3 gives -0.1. In the next case a net
    // weight of zero is a result too, distinct from having none.
    EXPECT_EQ(weighing({0.2_d}, 1, 0.3_d), std::pair(std::optional(-0.1_d), 1));
    EXPECT_EQ(weighing({0.3_d}, 3, 0.3_d), std::pair(std::optional(Decimal()), 1));
}

}  // namespace
}  // namespace qm
