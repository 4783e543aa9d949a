/*
 * Builds the labels that a program draws: the `add` calls append items to the page in hand, and
 * `print` passes that page to `output`. The printer setup starts from the stored marks, and
 * `usePrinter` can change it. That has to happen before `addBarcode`, which reads the resolution,
 * and before printing, since the name and setup pick the spooler's job. When a proof is set, pages
 * go to it and the spooler is not touched. Pictures and layouts are read once and kept for the
 * life of the object.
 */
#include "labels/label_drawing.h"

#include <algorithm>

#include "core/context.h"
#include "core/settings_marks.h"
#include "platform/layouts/layout_file.h"
#include "platform/pages/barcode.h"
#include "platform/printers/label_draft.h"

namespace qm {
namespace {

[[noreturn]] void throwUnknown(const QString& word) {
    throw ValueError(Text(u"標籤程式中的「%1」無法辨識", u"\"%1\" is not known in a label program").arg(word));
}

/// A program's {name: value}, in which a misspelt name is told and not passed over.
class Options {
public:
    // Keeps a reference to `given`, so the row has to outlive this object; `known` is needed only
    // for the check made here.
    Options(const Row& given, std::initializer_list<QStringView> known) : given_(given) {
        for (const auto& [name, value] : given)
            if (std::ranges::none_of(known, [&name = name](QStringView each) { return sameName(each, name); }))
                throwUnknown(name);
    }

    template <class T>
    T get(QStringView name, T otherwise = {}) const {
        // A name given as null counts as not given and yields the default.
        const Value value = given_.has(name) ? given_.get(name) : Value();
        return value.isNull() ? otherwise : valueAs<T>(value);
    }

    // The test is for presence and not for value: a given 0 stays 0 millimetres and does not
    // become the default.
    Length length(QStringView name, Length otherwise) const {
        const auto given = get<std::optional<Decimal>>(name);
        return given ? Length::millimetres(given->toDouble()) : otherwise;
    }

    QColor ink() const { return get<bool>(u"white") ? Qt::white : Qt::black; }
    Rotation rotation() const { return rotationOf(get<int>(u"rotate")); }

    /// Words such as "right bottom".
    Qt::Alignment alignment() const {
        static const std::map<QString, Qt::AlignmentFlag, NameOrder> words{
            {u"left"_s, Qt::AlignLeft}, {u"center"_s, Qt::AlignHCenter}, {u"right"_s, Qt::AlignRight},
            {u"top"_s, Qt::AlignTop},   {u"middle"_s, Qt::AlignVCenter}, {u"bottom"_s, Qt::AlignBottom}};
        Qt::Alignment result;
        // The words' flags are joined, so "right bottom" and "bottom right" give the same result,
        // and a missing `align` gives no flag at all.
        for (const QString& word : get<QString>(u"align").split(u' ', Qt::SkipEmptyParts)) {
            if (!words.contains(word)) throwUnknown(word);
            result |= words.at(word);
        }
        return result;
    }

private:
    const Row& given_;
};

Options textOptions(const Row& style) {
    return {style,
            {u"size", u"bold", u"italic", u"underline", u"font", u"align", u"wrap", u"cut", u"rotate", u"white"}};
}

TextItem textItem(const QString& text, const Rect& box, const Options& style) {
    const Font font{style.get<QString>(u"font"), style.get<Decimal>(u"size", 8).toDouble(), style.get<bool>(u"bold"),
                    style.get<bool>(u"italic"), style.get<bool>(u"underline")};
    return {box, text, font, style.alignment(), style.get<bool>(u"wrap"), true, style.rotation(), style.ink()};
}

Symbology symbologyOf(const QString& name) {
    const std::optional<Symbology> symbology = symbologyNamed(name);
    if (!symbology) throwUnknown(name);
    return *symbology;
}

}  // namespace

LabelDrawing::LabelDrawing(Context& context, Spooler& spooler, LabelPrinting::Proof proof)
    : context_(context),
      spooler_(spooler),
      proof_(std::move(proof)),
      printerName_(context.mark(marks::labelPrinterName)) {
    // For the other kinds the language stays as `PrinterSetup` starts it; `usePrinter` can still
    // replace either.
    if (context.markIs(marks::printerKind, u'1')) setup_.language = PrinterLanguage::tspl;
}

void LabelDrawing::usePrinter(const Row& options) {
    const Options given(options,
                        {u"name", u"language", u"dpi", u"gap", u"blackmark", u"darkness", u"speed", u"sideways"});
    // The language is settled before a setting is changed, so an unknown word throws with the
    // setup as it was.
    if (const auto name = given.get<std::optional<QString>>(u"language")) {
        const std::optional<PrinterLanguage> language = printerLanguageNamed(*name);
        if (!language) throwUnknown(*name);
        setup_.language = *language;
    }
    // The defaults are the values in force, so a second call that gives only `dpi` changes the
    // resolution and keeps the rest.
    printerName_ = given.get(u"name", printerName_);
    setup_.dpi = given.get(u"dpi", setup_.dpi);
    setup_.gap = given.length(u"gap", setup_.gap);
    setup_.blackMark = given.get(u"blackmark", setup_.blackMark);
    setup_.darkness = given.get(u"darkness", setup_.darkness);
    setup_.speed = given.get(u"speed", setup_.speed);
    setup_.sideways = given.get(u"sideways", setup_.sideways);
    if (!proof_) findPort(printerName_, context_.paths());
}

void LabelDrawing::begin(Size size) {
    // Drops the items of the page before. `print` does not empty the page, so without a new
    // `begin` later items would join the earlier ones.
    page_ = {size, {}};
}

void LabelDrawing::addText(const QString& text, const Rect& box, const Row& style) {
    const Options options = textOptions(style);
    TextItem item = textItem(text, box, options);
    // The check comes before the item joins the page; `cut` is how a program accepts that the end
    // of a text is lost.
    if (!options.get<bool>(u"cut")) requireComplete(item);
    page_.items.emplace_back(std::move(item));
}

void LabelDrawing::addLine(Point from, Point to, const Row& style) {
    const Options options(style, {u"thickness", u"white"});
    page_.items.emplace_back(LineItem{from, to, options.length(u"thickness", LineItem().thickness), options.ink()});
}

void LabelDrawing::addBox(const Rect& box, const Row& style) {
    const Options options(style, {u"thickness", u"radius", u"fill"});
    page_.items.emplace_back(BoxItem{.box = box,
                                     .thickness = options.length(u"thickness", BoxItem().thickness),
                                     .radius = options.length(u"radius", {}),
                                     .fill = options.get<bool>(u"fill") ? Qt::black : Qt::transparent});
}

void LabelDrawing::addPicture(const QString& file, const Rect& box) {
    // The key is the name as the program wrote it, so a file that changes on disk meanwhile is not
    // read again.
    if (!pictures_.contains(file)) pictures_.emplace(file, readPicture(context_.paths().resolve(file)));
    page_.items.emplace_back(PictureItem{box, pictures_.at(file)});
}

void LabelDrawing::addBarcode(const QString& data, const Rect& box, const Row& style) {
    const Options options(style, {u"type", u"denser", u"caption", u"rotate"});
    BarcodeItem item{box, symbologyOf(options.get(u"type", u"code128"_s)), data, options.get(u"caption", true),
                     options.rotation()};
    if (const auto denser = options.get<std::optional<QString>>(u"denser")) {
        // The room is counted in printer dots along the turned box's width. With 120 modules at 2
        // dots each, a code needs 240 dots; in a room of 200 the `denser` type replaces the first,
        // in a room of 240 it does not.
        const int room = upright(box.size(), item.rotation).width.toDots(dpi());
        if (measureBarcode(item.symbology, data).total() * narrowestModule(dpi()) > room)
            item.symbology = symbologyOf(*denser);
    }
    page_.items.emplace_back(std::move(item));
}

void LabelDrawing::print(int copies) {
    output(page_, copies);
}

void LabelDrawing::printLayout(const QString& name, int copies, const Row& values) {
    if (!layouts_.contains(name))
        layouts_.try_emplace(name, readLayout(context_.environment(), name), context_.workspace(), context_.paths());
    // This page is separate from `page_`, so a label that is being drawn stays untouched.
    const Page page = layouts_.at(name).label(values);
    // All texts are checked before the output, so a layout with one text too long prints nothing.
    for (const PageItem& item : page.items)
        if (const auto* text = std::get_if<TextItem>(&item)) requireComplete(*text);
    output(page, copies);
}

Length LabelDrawing::heightOf(const QString& text, Length width, const Row& style) {
    // The box's height is just filled in with `width`, since the height is what the caller is
    // asking for.
    return typesetter_.heightOf(textItem(text, {{}, {}, width, width}, textOptions(style)));
}

/// A price or a list of ingredients with its end left out would mislead the buyer.
void LabelDrawing::requireComplete(const TextItem& item) {
    constexpr int quoted = 12;
    if (typesetter_.set(item).complete) return;
    // Line breaks and runs of blanks become single blanks, which keeps the message on one line; a
    // text of 15 characters is quoted as its first 12 and an ellipsis.
    const QString text = item.text.simplified();
    throw Error(Text(u"「%1」太長, 標籤放不下", u"\"%1\" is too long for the label")
                    .arg(text.size() > quoted ? text.left(quoted) + u'…' : text));
}

void LabelDrawing::output(const Page& page, int copies) {
    constexpr int labelsBetweenRepaints = 200;
    // Returns before the spooler and the count, so proofs neither print nor repaint the messages.
    if (proof_) return proof_(page, copies);
    spooler_.jobFor(printerName_, setup_).add(page, copies);
    spooler_.release();  // a typed command's label goes at once
    // Counts calls and not copies: one label in 500 copies adds 1, and the messages are repainted
    // at the 200th call, the 400th and so on.
    if (++labels_ % labelsBetweenRepaints == 0) context_.messages().keepPainted();
}

}  // namespace qm
