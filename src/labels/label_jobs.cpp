/*
 * Turns the printer kind, the settings and the user's entries into what the label dialogs need:
 * the formats to offer, the program to run and the job values that it reads. An entry becomes a
 * job row in `rangeJob` or `weighedJob`, and the refusal checks then look in that row for lengths
 * of 0. Formats and programs are paired by position, so the lists, the custom slots and the
 * program tables have to keep the same order. No state is kept between calls, but the product
 * lookups move the `goods` cursor that they are given.
 */
#include "labels/label_jobs.h"

#include <algorithm>

#include "core/settings_marks.h"
#include "platform/values/big5.h"

namespace qm {
namespace {

constexpr int codeWidth = 20;

// Paired by place with `fixedProductPrograms`: "50x40mm" is third in both, so it runs
// `plabelset54`. An entry added to one has to be added at the same place in the other.
const QStringList fixedProductFormats{u"32x25mm"_s, u"40x30mm"_s, u"50x40mm"_s, u"32x25mm中一刀"_s};
constexpr QStringView fixedProductPrograms[]{u"plabelset32", u"plabelset43", u"plabelset54", u"plabelset32h"};
// One program for each custom slot, by place; with more slots than entries here,
// `productLabelProgram` would read past the end.
constexpr QStringView customProductPrograms[]{u"plabelsetA", u"plabelsetB", u"plabelsetC", u"plabelsetD",
                                              u"plabelsetE"};

/// The tables' comparison of texts.
bool sameText(const QString& one, const QString& other) {
    // Custom names arrive padded to their slot's width, so a plain comparison would fail.
    // "40x30mm" equals "40x30mm  ", but leading blanks and the case of letters still count.
    return trimRight(one) == trimRight(other);
}

FormatList plainList(const QStringList& names) {
    FormatList list;
    for (const QString& name : names) list.entries.push_back({name, {}});
    // Needs at least one name, or the chosen place would point at nothing.
    list.preselected = 0;
    return list;
}

ProgramChoice program(QStringView name) {
    return {name.toString(), {}};
}

ProgramChoice noProgramFor(const QString& format) {
    return {{}, labelTexts::noProgramForFormat.arg(trim(format))};
}

}  // namespace

PrinterKind printerKindOf(const Context& context) {
    // The stored number is the enumerator's place, so 1 is `tsc`, while 7 or -1 falls back to
    // `barcodeFont`. `wincode` is the upper bound here: a kind added after it would be taken for
    // `barcodeFont` until this test is changed.
    const int kind = context.markNumber(marks::printerKind);
    return kind >= 0 && kind <= static_cast<int>(PrinterKind::wincode) ? static_cast<PrinterKind>(kind)
                                                                       : PrinterKind::barcodeFont;
}

CustomFormatSlots customFormatSlotsOf(const Context& context) {
    CustomFormatSlots slots;
    // Pads short names to the mark's length and does not shorten long ones. The output array is
    // not checked for room, so there may be no more marks than slots.
    std::ranges::transform(marks::customFormatNames, slots.begin(),
                           [&](Mark mark) { return context.mark(mark).leftJustified(mark.length); });
    return slots;
}

bool isSetFormatName(const QString& slot) {
    const QString name = trim(slot);
    // "0000" and " 00A" count as unset, "0A" as set.
    return !name.isEmpty() && !name.startsWith(u"00");
}

CustomFormatSlots customFormatNames(const CustomFormatSlots& slots) {
    CustomFormatSlots names;
    // Unset slots become empty and are not dropped, because the place picks the program: a name in
    // the third slot alone still has to lead to `plabelsetC`.
    std::ranges::transform(slots, names.begin(),
                           [](const QString& slot) { return isSetFormatName(slot) ? slot : QString(); });
    return names;
}

QStringList FormatList::names() const {
    QStringList names;
    for (const FormatEntry& entry : entries) names << entry.name;
    return names;
}

FormatList formatsIn(Cursor& table) {
    FormatList list;
    for (const Row& row : table.rows()) list.entries.push_back({row.text(u"formtype"), row.text(u"format")});
    // An empty table leaves nothing chosen, as there is no first entry to point at.
    if (!list.entries.empty()) list.preselected = 0;
    return list;
}

std::optional<FormatList> productLabelFormats(PrinterKind kind, const CustomFormatSlots& slots) {
    switch (kind) {
        case PrinterKind::barcodeFont: return std::nullopt;
        case PrinterKind::tsc: {
            QStringList names = fixedProductFormats;
            for (size_t i = 0; i < slots.size(); ++i)
                names << (isSetFormatName(slots[i]) ? slots[i] : u"自訂%1"_s.arg(i + 1));
            return plainList(names);
        }
        case PrinterKind::brother: return plainList({u"29x25mm"_s});
        case PrinterKind::custom: return plainList({u"udf_plabelset"_s});
        case PrinterKind::wincode: return plainList({u"40x30mm"_s});
    }
    // Reached only by a value outside the enumeration; with no `default` above, compilers can warn
    // when a new kind is left out of the switch.
    return std::nullopt;
}

std::optional<FormatList> ingredientLabelFormats(PrinterKind kind, Cursor* table) {
    switch (kind) {
        case PrinterKind::tsc: return plainList({u"40x30mm"_s, u"50x40mm"_s});
        // Without a table the result is a list with no entries, which differs from `nullopt`, the
        // sign that the kind has no choice of format.
        case PrinterKind::brother: return table ? formatsIn(*table) : FormatList();
        case PrinterKind::wincode: return plainList({u"50x40mm"_s});
        case PrinterKind::barcodeFont:
        case PrinterKind::custom: return std::nullopt;
    }
    return std::nullopt;
}

ProgramChoice productLabelProgram(PrinterKind kind, const QString& format, const CustomFormatSlots& names) {
    switch (kind) {
        case PrinterKind::barcodeFont: return program(u"plabelset");
        case PrinterKind::tsc:
            for (size_t i = 0; i < std::size(fixedProductPrograms); ++i)
                if (sameText(format, fixedProductFormats[qsizetype(i)])) return program(fixedProductPrograms[i]);
            // Empty names are passed over, or a blank format would match the first unset slot and
            // run its program. With "60x40mm" in the second slot, that format runs `plabelsetB`;
            // if two slots hold the same name, the earlier one wins.
            for (size_t i = 0; i < names.size(); ++i)
                if (!trim(names[i]).isEmpty() && sameText(format, names[i])) return program(customProductPrograms[i]);
            return noProgramFor(format);
        case PrinterKind::brother: return program(u"plabelset22");
        case PrinterKind::custom: return program(u"udf_plabelset");
        case PrinterKind::wincode: return program(u"plabelsetc341");
    }
    return noProgramFor(format);
}

ProgramChoice ingredientLabelProgram(PrinterKind kind, const QString& format) {
    switch (kind) {
        case PrinterKind::barcodeFont: return {{}, labelTexts::barcodeFontRefused};
        case PrinterKind::tsc:
            // Only this kind looks at the format; the others have one program or a refusal
            // whatever was chosen.
            if (sameText(format, u"40x30mm"_s)) return program(u"plabelset43g");
            if (sameText(format, u"50x40mm"_s)) return program(u"plabelset54g");
            return noProgramFor(format);
        case PrinterKind::brother: return program(u"plabelset45");
        case PrinterKind::custom: return program(u"udf_plabelset");
        case PrinterKind::wincode: return program(u"plabelsetc343");
    }
    return noProgramFor(format);
}

ProgramChoice weighedLabelProgram(PrinterKind kind) {
    switch (kind) {
        case PrinterKind::barcodeFont: return {{}, labelTexts::barcodeFontRefused};
        case PrinterKind::tsc: return program(u"plabelset43c");
        case PrinterKind::brother: return program(u"plabelset26");
        case PrinterKind::custom: return program(u"udf_plabelsetc");
        case PrinterKind::wincode: return program(u"plabelsetc342");
    }
    return {{}, labelTexts::barcodeFontRefused};
}

ProgramChoice brotherOnlyProgram(PrinterKind kind, const QString& name) {
    // The kind is tested before the name is used, so another kind gets the message whichever
    // program was asked for.
    if (kind != PrinterKind::brother) return {{}, labelTexts::brotherOnly};
    return program(name);
}

IngredientAdjustment ingredientAdjustment(PrinterKind kind, bool ofLayout, const QString& format) {
    // Any other format, even a blank one, counts as the larger label below, whereas
    // `ingredientLabelProgram` refuses a format that it does not know.
    const bool small = sameText(format, u"40x30mm"_s);
    if (ofLayout) {
        if (kind == PrinterKind::tsc) return {small ? u"lplabelg2g"_s : u"lplabelg3g"_s, {}};
        if (kind == PrinterKind::custom) return {u"udf_lplabelg"_s, {}};
        // Both names stay empty for the kinds that have no layout, so the caller has to test for
        // that before opening anything.
        return {};
    }
    switch (kind) {
        case PrinterKind::barcodeFont: return {};
        case PrinterKind::tsc: return {{}, small ? u"plabelset43g"_s : u"plabelset54g"_s};
        case PrinterKind::brother: return {{}, u"plabelset45"_s};
        case PrinterKind::custom: return {{}, u"udf_plabelset3"_s};  // which `udf_plabelset` runs for these labels
        case PrinterKind::wincode: return {{}, u"plabelsetc343"_s};
    }
    return {};
}

Row rangeJob(const Context& context, const RangeEntry& entry) {
    // The keys are the names that the label programs read, so renaming one here breaks those
    // programs. `nSertype` carries the stored number as it is, without the fallback of
    // `printerKindOf`: a stored 7 stays 7. `cAdjPrg1` is left empty here because the program is
    // chosen only after the job is made.
    return {{u"cBgoodno", big5::padRight(entry.first, codeWidth)},
            {u"cEgoodno", big5::padRight(entry.last, codeWidth)},
            {u"lcForm", entry.format},
            {u"nPcount", entry.copies},
            {u"nBartype", context.markNumber(marks::barcodeContent)},
            {u"nSertype", context.markNumber(marks::printerKind)},
            {u"nBarcodelen", context.markNumber(marks::barcodeLength)},
            {u"nGnamelen", context.markNumber(marks::productNameLength)},
            {u"nListplen", context.markNumber(marks::priceLength)},
            {u"cBarcode_Printer_name", trim(context.mark(marks::labelPrinterName))},
            {u"cAdjPrg1", QString()},
            {u"lPrint_run_mode", false}};
}

std::optional<Text> lengthRefusal(const Row& job) {
    // One length of 0 is enough to refuse the job, whatever the others hold.
    for (const QStringView length : {u"nBarcodelen", u"nGnamelen", u"nListplen"})
        if (job.number(length) == 0) return labelTexts::lengthsNotSet;
    return std::nullopt;
}

std::optional<WeighedProduct> weighedProduct(Cursor& goods, const QString& code) {
    // A blank code returns before the seek and leaves the cursor where it was. After a hit the
    // cursor stays on the product's row, which the reads below depend on.
    if (isBlank(code) || !goods.seek(trimRight(code))) return std::nullopt;
    return WeighedProduct{goods.text(u"goodname"), goods.text(u"spec"), goods.text(u"unit"),
                          goods.text(u"wunit"),    goods.number(u"gw"), goods.number(u"wgprice")};
}

Row weighedJob(const Context& context, const WeighedEntry& entry, Cursor& goods) {
    // The seek has to come before the row is built, since `gbarcode` and `listprice` are read from
    // the cursor's current row. A code that is not found does not stop the job: it gets an empty
    // barcode and a price of 0, while the name, unit and unit price come from the entry.
    const bool found = !isBlank(entry.code) && goods.seek(trimRight(entry.code));
    const auto part = [&](const marks::BarcodePart& part, QStringView length, QStringView chosen) {
        return std::pair{Row::Cell{length, context.markNumber(part.length)},
                         Row::Cell{chosen, context.mark(part.chosen)}};
    };
    Row job{{u"cGoodno", entry.code},
            {u"cGoodname", entry.product.name},
            {u"cSpec", entry.product.spec},
            {u"cUnit", entry.product.unit},
            {u"cWunit", entry.product.weightUnit},
            {u"nWeight", entry.weight},
            {u"nWprice", entry.product.unitPrice},
            {u"nPcount", entry.labels},
            {u"dPackdate", entry.packed},
            {u"dValiddate", entry.expires},
            {u"nBartype", context.markNumber(marks::barcodeContent)},
            {u"nSertype", context.markNumber(marks::printerKind)},
            {u"cGbarcode", found ? goods.text(u"gbarcode") : QString()},
            {u"nListprice", found ? goods.number(u"listprice") : Decimal()},
            {u"cRem", QString()},
            {u"nQty", 0},
            {u"cBarcode_Printer_name", trim(context.mark(marks::labelPrinterName))},
            {u"cAdjPrg1", QString()},
            {u"lPrint_run_mode", false}};
    // Adds, for each part of the variable barcode, its length and its chosen mark under the names
    // that `variablePartRefusal` reads back.
    for (const auto& [length, chosen] :
         {part(marks::codePart, u"nBarcodelen", u"cBarcho"), part(marks::quantityPart, u"nQtylen", u"cQtycho"),
          part(marks::pricePart, u"nPricelen", u"cPricho"), part(marks::remarkPart, u"nRemlen", u"cRemcho")}) {
        job.add(length);
        job.add(chosen);
    }
    return job;
}

std::optional<Text> variablePartRefusal(const Row& job) {
    const std::pair<QStringView, QStringView> parts[]{
        {u"cBarcho", u"nBarcodelen"}, {u"cQtycho", u"nQtylen"}, {u"cPricho", u"nPricelen"}, {u"cRemcho", u"nRemlen"}};
    // A length matters only for a chosen part: `cQtycho` "1" with `nQtylen` 0 is refused,
    // `cQtycho` "0" with the same length passes.
    for (const auto& [chosen, length] : parts)
        if (job.text(chosen) == u"1" && job.number(length) == 0) return labelTexts::partsNotSet;
    return std::nullopt;
}

std::optional<Decimal> weigh(const std::function<Decimal()>& read, int tries, Decimal tare) {
    // Stops at the first reading that is not 0: readings of 0 and then 1.25 with a tare of 0.05
    // give 1.20, and no third is taken. The tare comes off after the test, so a gross weight equal
    // to the tare returns 0, and a smaller one a negative weight, not `nullopt`. With `tries` at 0
    // or below, one reading is still made.
    for (int i = 0; i < std::max(tries, 1); ++i)
        if (const Decimal gross = read(); gross != 0) return gross - tare;
    return std::nullopt;
}

}  // namespace qm
