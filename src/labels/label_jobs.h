#pragma once

// What the label dialogs decide without a widget: the formats that they offer, the label program that a job runs, the
// job values that the program reads, and the checks that come before it.

#include <array>
#include <functional>
#include <optional>

#include "core/context.h"

namespace qm {

/// The printer kinds of the settings, in the order of their options.
enum class PrinterKind { barcodeFont, tsc, brother, custom, wincode };

PrinterKind printerKindOf(const Context& context);

/// The five custom format names of the product labels, as their slots hold them: 20 characters each.
using CustomFormatSlots = std::array<QString, 5>;

CustomFormatSlots customFormatSlotsOf(const Context& context);

/// A slot that is blank or begins with "00" was never given a name; settings that were never written hold '0's there.
bool isSetFormatName(const QString& slot);

/// The slots' names for the job, `lcFname1` to `lcFname5`: a set slot's 20 characters, else empty.
CustomFormatSlots customFormatNames(const CustomFormatSlots& slots);

/// One entry of a format list; `size` is the second column of a format table, empty in a plain list.
struct FormatEntry {
    QString name;
    QString size;

    bool operator==(const FormatEntry&) const = default;
};

struct FormatList {
    std::vector<FormatEntry> entries;
    std::optional<int> preselected;  ///< the place of the entry that is chosen at first

    QStringList names() const;
};

/// The rows of a format table, `ingredient` or `userform`, in stored order; the first is chosen at first.
FormatList formatsIn(Cursor& table);

/// The product labels' formats. Nothing for the barcode-font kind, which has one format only.
std::optional<FormatList> productLabelFormats(PrinterKind kind, const CustomFormatSlots& slots);

/// The ingredient labels' formats; a Brother reads them from `table`. Nothing where the kind has no choice.
std::optional<FormatList> ingredientLabelFormats(PrinterKind kind, Cursor* table);

/// The label program that a job runs, or why none does.
struct ProgramChoice {
    QString program;  ///< a name in `prg`
    Text refusal;     ///< a message for `msgbox`, when there is no program

    bool runs() const { return !program.isEmpty(); }
    bool operator==(const ProgramChoice& other) const {
        return program == other.program && refusal.in(Language::chinese) == other.refusal.in(Language::chinese);
    }
};

/// `names` are compared with the format as the tables compare texts: exactly, with trailing blanks ignored. The fixed
/// formats come first, so a custom name that repeats one runs that one's program.
ProgramChoice productLabelProgram(PrinterKind kind, const QString& format, const CustomFormatSlots& names);
ProgramChoice ingredientLabelProgram(PrinterKind kind, const QString& format);
ProgramChoice weighedLabelProgram(PrinterKind kind);

/// For the shipping-mark and custom labels, which only a Brother prints.
ProgramChoice brotherOnlyProgram(PrinterKind kind, const QString& program);

/// What the ingredient labels' adjust form opens: a layout of `rpt` or a program of `prg`; neither for some kinds.
struct IngredientAdjustment {
    QString layout;
    QString program;
};
IngredientAdjustment ingredientAdjustment(PrinterKind kind, bool ofLayout, const QString& format);

/// What the user gave a range dialog.
struct RangeEntry {
    QString first;
    QString last;
    QString format;
    Decimal copies;
};

/// The job values of a range dialog: the range, the format, the copies, the settings and `lPrint_run_mode`.
/// The dialogs add or leave out what differs.
Row rangeJob(const Context& context, const RangeEntry& entry);

/// The message when a length that the product labels need is 0.
std::optional<Text> lengthRefusal(const Row& job);

/// What the weighed-product dialog shows of a product.
struct WeighedProduct {
    QString name;
    QString spec;
    QString unit;
    QString weightUnit;
    Decimal tare;
    Decimal unitPrice;
};

/// The product of that code in `goods`, which is in the order `goodn`; trailing blanks are ignored.
std::optional<WeighedProduct> weighedProduct(Cursor& goods, const QString& code);

/// What the user gave the weighed-product dialog.
struct WeighedEntry {
    QString code;
    WeighedProduct product;
    Decimal weight;
    Decimal labels;
    QDate packed;
    QDate expires;
};

/// The job values of a weighed product, `cGbarcode` and `nListprice` looked up in `goods` as above.
Row weighedJob(const Context& context, const WeighedEntry& entry, Cursor& goods);

/// The message when a chosen part of the variable barcode has no length.
std::optional<Text> variablePartRefusal(const Row& job);

/// The net weight: the first reading other than 0 in `tries` (at least one), less the tare. Nothing when every
/// reading was 0, whatever the tare.
std::optional<Decimal> weigh(const std::function<Decimal()>& read, int tries, Decimal tare);

/// The label dialogs' own texts, which have no English.
namespace labelTexts {
inline const Text lengthsNotSet{u"S條碼內容長度參數設定不正確，請確認!"};
inline const Text partsNotSet{u"S變動條碼內容長度參數設定不正確，請確認!"};
inline const Text programMissing{u"W程序檔:%1 未建立!"};
inline const Text noProgramForFormat{
    u"W列印格式「%1」沒有對應的標籤程式,請選擇其他格式或在參數設定中設定自訂格式名稱!"};
inline const Text barcodeFontRefused{u"W此功能不支援條碼字型使用!"};
inline const Text brotherOnly{u"W此功能只提供Brother條碼列印機使用!"};
inline const Text barcodeFontAdjusting{u"W採條碼字型者,因字型不同須自行依字型檔使用方法或由澄岳調整但須酌收費用!"};
inline const Text adjustedProgramMissing{u"S檔案不存在,執行預設程式!"};
inline const Text willCompile{u"S請按確定鈕開始編譯程式!"};
inline const Text noWeight{u"S 讀取重量為0,請重試!"};
inline const Text brotherNote{u"※此功能只能選擇Brother列印"};
}  // namespace labelTexts

}  // namespace qm
