/*
 * Encodes data with the zint library and lays the symbol out as rectangles in whole printer dots.
 * The table `kinds` holds what differs between symbologies, and a Symbol checks the data against
 * it before encoding. `shapeBarcode` then chooses the matrix or the linear layout, both of which
 * take their module width from `moduleFor`. Data that cannot be encoded, or a box too small for
 * it, ends in a BarcodeError and not in a poor barcode. `checkBarcodes` runs the same path over a
 * page for its errors alone.
 */
#include "platform/pages/barcode.h"

#include <zint.h>

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace qm {
namespace {

struct Kind {
    Symbology symbology;
    // Written to layout files and looked up again on reading, whereas `title` appears in messages.
    QStringView name;
    QStringView title;
    int zintId;
    // Blank space before and after the bars, counted in modules.
    int quietBefore;
    int quietAfter;
    /// The library mends what it can: it pads with zeros and turns letters into capitals. A barcode that reads as
    /// something else than its data is worse than none, so only what is encoded as it stands is let through.
    QStringView pattern;
};

// EAN-13 and EAN-8 share one library code, and the patterns keep their lengths apart. ITF takes
// digits in pairs, so 123 is refused where the library would pad it to 0123. `(?s)` lets QR data
// contain line breaks. The order here is also that of `allSymbologies`.
constexpr std::array kinds{
    Kind{Symbology::code128, u"code128", u"Code 128", BARCODE_CODE128, 10, 10, u"[ -~]+"},
    Kind{Symbology::code39, u"code39", u"Code 39", BARCODE_CODE39, 10, 10, u"[-0-9A-Z. $/+%]+"},
    Kind{Symbology::code93, u"code93", u"Code 93", BARCODE_CODE93, 10, 10, u"[ -~]+"},
    Kind{Symbology::ean13, u"ean13", u"EAN-13", BARCODE_EANX, 11, 7, u"[0-9]{12,13}"},
    Kind{Symbology::ean8, u"ean8", u"EAN-8", BARCODE_EANX, 7, 7, u"[0-9]{7,8}"},
    Kind{Symbology::upcA, u"upca", u"UPC-A", BARCODE_UPCA, 9, 9, u"[0-9]{11,12}"},
    Kind{Symbology::interleaved2of5, u"itf", u"ITF", BARCODE_C25INTER, 10, 10, u"([0-9]{2})+"},
    Kind{Symbology::codabar, u"codabar", u"Codabar", BARCODE_CODABAR, 10, 10, u"[A-D][-0-9$:/.+]+[A-D]"},
    Kind{Symbology::qrCode, u"qr", u"QR Code", BARCODE_QRCODE, 4, 4, u"(?s).+"},
};

// Keeps short data from being stretched over a wide label: at 300 dpi a module is at most 7 dots.
constexpr Length widestModule = 0.66_mm;
constexpr Length lowestBars = 3_mm;

// Each Symbology needs a row in `kinds`, because the result of the search is used directly. The
// reference points into the table, and `accepts` depends on that.
const Kind& kindOf(Symbology symbology) {
    return *std::ranges::find(kinds, symbology, &Kind::symbology);
}

// The patterns are compiled once and matched against the whole data. The position of `kind` in the
// table selects the pattern, so `kind` must be an element of `kinds` and not a copy.
bool accepts(const Kind& kind, const QString& data) {
    static const auto patterns = [] {
        std::array<QRegularExpression, kinds.size()> compiled;
        std::ranges::transform(kinds, compiled.begin(), [](const Kind& each) {
            return QRegularExpression(QRegularExpression::anchoredPattern(each.pattern));
        });
        return compiled;
    }();
    return patterns.at(&kind - kinds.data()).match(data).hasMatch();
}

/// The modules of one barcode.
class Symbol {
public:
    Symbol(Symbology symbology, const QString& data) : kind_(kindOf(symbology)) {
        if (isBlank(data)) throw BarcodeError({u"條碼內容是空的", u"The barcode data is empty"});
        // An eighth EAN-8 digit is already the check digit, so the library is told to verify it;
        // for seven digits it works one out.
        const bool carriesCheck = symbology == Symbology::ean8 && data.size() == 8;
        zint_->symbology = carriesCheck ? BARCODE_EANX_CHK : kind_.zintId;
        zint_->input_mode = UNICODE_MODE;
        // The library wants UTF-8 and its length in bytes, which exceeds the number of characters
        // for text beyond ASCII.
        const QByteArray bytes = data.toUtf8();
        const auto* source = reinterpret_cast<const unsigned char*>(bytes.constData());
        // The pattern comes first, so unsuitable data never reaches the library to be mended.
        // Results below ZINT_ERROR are warnings and are let through.
        if (!accepts(kind_, data) || ZBarcode_Encode(zint_.get(), source, static_cast<int>(bytes.size())) >= ZINT_ERROR)
            throw BarcodeError(Text(u"「%1」不是有效的 %2 條碼內容 (請檢查字元、長度及檢查碼)",
                                    u"\"%1\" is not valid %2 data (check its characters, length and check digit)")
                                   .arg(data, kind_.title));
    }

    int rows() const { return zint_->rows; }
    BarcodeExtent extent() const { return {kind_.quietBefore, zint_->width, kind_.quietAfter}; }
    // Comes from the library and not from the input, so it includes a check digit that was added.
    QString caption() const { return QString::fromUtf8(reinterpret_cast<const char*>(zint_->text)); }

    /// `first` is where the first module of the first row lies, and how large it is.
    QList<QRect> bars(QRect first) const {
        // Neighbouring dark modules of a row become one rectangle. With modules 3 dots wide
        // starting at 30, dark columns 1 to 3 give a single bar at 33, 9 dots wide.
        QList<QRect> result;
        for (int row = 0; row < rows(); ++row) {
            for (int column = 0; column < zint_->width; ++column) {
                if (!isDark(row, column)) continue;
                if (column > 0 && isDark(row, column - 1))
                    result.last().adjust(0, 0, first.width(), 0);
                else
                    result << first.translated(column * first.width(), row * first.height());
            }
        }
        return result;
    }

private:
    // A row is packed eight modules to a byte, lowest bit first: column 10 is bit 2 of byte 1.
    bool isDark(int row, int column) const { return ((zint_->encoded_data[row][column / 8] >> (column % 8)) & 1) != 0; }

    const Kind& kind_;
    // Created before the constructor's body runs and released even when that body throws.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> zint_{ZBarcode_Create(), ZBarcode_Delete};
};

/// The widest module with which the symbol and its quiet zones fit in `room`.
int moduleFor(const BarcodeItem& item, int modules, Length room, int dpi) {
    // Rounds down to whole dots: 400 dots for 113 modules give 3, since 4 would need 452.
    const int module = room.toDots(dpi) / modules;
    if (module >= narrowestModule(dpi)) return module;
    const Length needed = Length::dots(modules * narrowestModule(dpi), dpi);
    throw BarcodeError(Text(u"條碼「%1」太寬: 需要 %2 mm, 標籤上只有 %3 mm",
                            u"The barcode \"%1\" is too wide: it needs %2 mm and the label has %3 mm for it")
                           .arg(item.data, QString::number(needed.toMillimetres(), 'f', 1),
                                QString::number(room.toMillimetres(), 'f', 1)));
}

// The shorter side decides, with the quiet zones counted in. For 21 modules and 4 on either side,
// 290 dots give a module of 10; the symbol takes 210 and centring leaves 40, exactly the quiet
// zone.
BarcodeShape shapeMatrix(const BarcodeItem& item, const Symbol& symbol, Size room, int dpi) {
    const int module = moduleFor(item, symbol.extent().total(), std::min(room.width, room.height), dpi);
    const int side = module * symbol.rows();
    return {symbol.bars({(room.width.toDots(dpi) - side) / 2, (room.height.toDots(dpi) - side) / 2, module, module}),
            {}};
}

BarcodeShape shapeLinear(const BarcodeItem& item, const Symbol& symbol, Size room, int dpi) {
    const BarcodeExtent extent = symbol.extent();
    const int widest = static_cast<int>(widestModule.toInches() * dpi);
    // At very low resolutions the upper limit rounds down to 0 dots, hence the floor of 1.
    const int module = std::min(moduleFor(item, extent.total(), room.width, dpi), std::max(widest, 1));
    // The caption takes 30% of the height within its limits. In a room 5 mm high that is raised
    // from 1.5 to 2.2 mm, which leaves 2.8 mm for the bars, too little for `lowestBars`.
    const Length captionHeight = item.caption ? std::clamp(room.height * 0.3, 2.2_mm, barcodeCaptionHeight) : Length();
    const Length barHeight = room.height - captionHeight;
    if (barHeight.toDots(dpi) < lowestBars.toDots(dpi))
        throw BarcodeError(
            Text(u"條碼「%1」的高度不足, 無法掃描", u"The barcode \"%1\" is too low to be scanned").arg(item.data));

    const int width = room.width.toDots(dpi);
    const int bars = extent.bars * module;
    // Centres the bars, then shifts them if a quiet zone would be cut. An EAN-13 of 95 modules in
    // 339 dots has a module of 3: centring gives 27, but the 11 modules before it need 33.
    // `moduleFor` has made sure that the lower limit does not pass the upper one.
    const int left =
        std::clamp((width - bars) / 2, extent.quietBefore * module, width - bars - extent.quietAfter * module);
    BarcodeShape shape{symbol.bars({left, 0, module, barHeight.toDots(dpi)}), {}};
    if (item.caption)
        shape.caption = TextItem{.box = {{}, barHeight + 0.1_mm, room.width, captionHeight - 0.1_mm},
                                 .text = symbol.caption(),
                                 .alignment = Qt::AlignCenter,
                                 .shrink = true};
    return shape;
}

}  // namespace

QString nameOf(Symbology symbology) {
    return kindOf(symbology).name.toString();
}

// Gives nothing for an unknown name and leaves the fallback to the caller.
std::optional<Symbology> symbologyNamed(QStringView name) {
    const auto kind = std::ranges::find_if(kinds, [&](const Kind& each) { return sameName(each.name, name); });
    return kind == kinds.end() ? std::nullopt : std::optional(kind->symbology);
}

std::vector<Symbology> allSymbologies() {
    std::vector<Symbology> all(kinds.size());
    std::ranges::transform(kinds, all.begin(), &Kind::symbology);
    return all;
}

// Encodes the data in full, so invalid data throws here too.
BarcodeExtent measureBarcode(Symbology symbology, const QString& data) {
    return Symbol(symbology, data).extent();
}

// Rounded up so that a module is never under 0.25 mm: 2 dots at 203 dpi, 3 at 300.
int narrowestModule(int dpi) {
    return static_cast<int>(std::ceil((0.25_mm).toInches() * dpi));
}

BarcodeShape shapeBarcode(const BarcodeItem& item, int dpi) {
    const Symbol symbol(item.symbology, item.data);
    // The shape is worked out for the unturned barcode and does not contain the rotation, which
    // remains to be applied when drawing.
    const Size room = upright(item.box.size(), item.rotation);
    return symbol.rows() > 1 ? shapeMatrix(item, symbol, room, dpi) : shapeLinear(item, symbol, room, dpi);
}

void checkOnPage(const BarcodeItem& item, Size page) {
    // A designer's rounding may leave a box a hair over the edge, where only the end of a quiet zone lies.
    constexpr Length hair = 0.1_mm;
    const Rect& box = item.box;
    if (box.x < -hair || box.y < -hair || box.right() > page.width + hair || box.bottom() > page.height + hair)
        throw BarcodeError(
            Text(u"條碼「%1」超出標籤範圍", u"The barcode \"%1\" reaches over the edge of the label").arg(item.data));
}

// The shape is thrown away, as what counts is whether making it throws. `dpi` must be that of the
// real output, because whether a barcode fits depends on it. The first bad barcode ends the check.
void checkBarcodes(const Page& page, int dpi) {
    for (const PageItem& item : page.items) {
        if (const auto* barcode = std::get_if<BarcodeItem>(&item)) {
            shapeBarcode(*barcode, dpi);
            checkOnPage(*barcode, page.size);
        }
    }
}

}  // namespace qm
