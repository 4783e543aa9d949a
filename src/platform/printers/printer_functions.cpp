/*
 * Binds the function names of three label printer libraries to the objects that do the work.
 * `PrinterFunction::call` checks the arguments against the row's letters, wraps them in
 * `Arguments` and runs the row's body. Most bodies translate positions and codes into a text,
 * barcode or picture on the draft of one library; others print the draft, send a command, or open
 * and close the port they share. A Godex job that is under way decides where shared commands go.
 */
#include "platform/printers/printer_functions.h"

#include <QTransform>

#include <algorithm>
#include <array>

#include "platform/pages/barcode.h"
#include "platform/values/files.h"
#include "platform/values/paths.h"

namespace qm {

// Reads arguments by position and converts each on demand. It keeps a reference to the values, so
// it may not outlive the call. Positions count from 0 and go through `at`, so one beyond the end
// throws.
class PrinterFunction::Arguments {
public:
    explicit Arguments(const Values& values) : values_(values) {}

    QString text(size_t i) const { return values_.at(i).toString(); }
    // Many functions take their numbers as text, so a text is converted here and a true number is
    // used as it is. The `at` in the condition has already checked the position for the plain
    // index after it.
    Decimal number(size_t i) const { return values_.at(i).isText() ? Decimal::leading(text(i)) : values_[i].number(); }
    int integer(size_t i) const { return number(i).toInt(); }
    bool flag(size_t i) const { return integer(i) != 0; }
    // Windows and Qt 6 share the scale of font weights, on which DemiBold is 600: 700 is bold, 400
    // is not.
    bool isBoldWeight(size_t i) const { return integer(i) >= QFont::DemiBold; }
    QChar letter(size_t i) const {
        // Accepts "A" as well as its code 65. The added blank gives an empty text a first
        // character, and that blank then matches no barcode type.
        return values_.at(i).isText() ? (text(i) + u' ').front() : QChar(char16_t(integer(i)));
    }
    Length millimetres(size_t i) const { return Length::millimetres(number(i).toDouble()); }
    Rotation degrees(size_t i) const { return rotationOf(integer(i)); }

    /// PPLA's 1 to 4, which turn against the clock.
    Rotation orientation(size_t i) const { return rotationOf((1 - std::clamp(integer(i), 1, 4)) * 90); }

    /// The first two.
    QPoint position() const { return {integer(0), integer(1)}; }

private:
    const Values& values_;
};

namespace {

using Libraries = PrinterLibraries;
using Arguments = PrinterFunction::Arguments;

// The first entry whose name agrees wins. A type missing from the table throws instead of falling
// back to another, since a label with the wrong barcode could go unnoticed.
Symbology symbologyOf(const QString& type, std::initializer_list<std::pair<QStringView, Symbology>> types) {
    for (const auto& [name, symbology] : types)
        if (sameName(name, type)) return symbology;
    throw BarcodeError(Text(u"不支援條碼種類「%1」", u"The barcode type \"%1\" is not supported").arg(type));
}

QImage pictureFile(const Libraries& libraries, const QString& name) {
    return readPicture(libraries.paths.resolve(name));
}

// The resolution comes from the settings, as no function here passes one; a program can only
// choose the printer.
void openPrinter(Libraries& libraries, const QString& name) {
    libraries.port.open(isBlank(name) ? libraries.labelPrinter : name, libraries.dpi);
}

void openPort(Libraries& libraries, const Arguments& given) {
    openPrinter(libraries, given.text(0));
}

// The Godex job has to end first: `endJob` may still print a label, for which the port must be
// open. Drafts of the other two libraries are not printed here.
void closePort(Libraries& libraries, const Arguments&) {
    if (libraries.godex.inJob()) libraries.godex.endJob();
    libraries.port.close();
}

// `sendcommand` belongs to two libraries with different languages. Between `beginjob` and the end
// of the job it is taken as Godex's, otherwise as TSC's.
void sendCommand(Libraries& libraries, const Arguments& given) {
    if (libraries.godex.inJob())
        libraries.godex.send(given.text(0));
    else
        libraries.tsc.send(given.text(0));
}

// ---- Argox

/// `font` is the position of the font's name, after which the two forms of the function agree.
template <size_t font>
void argoxTrueType(Libraries& libraries, const Arguments& given) {
    // With the name at 3 the text is at 10; with the name at 4 it is at 11, and argument 3 is not
    // used. The height is argument 2 in both. An orientation of 2 becomes (1 - 2) * 90 = -90
    // degrees.
    libraries.argox.draft().addText(given.position(), given.text(font + 7),
                                    {given.text(font), given.integer(2), given.orientation(font + 1),
                                     given.isBoldWeight(font + 2), given.flag(font + 3), given.flag(font + 4)});
}

void argoxText(Libraries& libraries, const Arguments& given) {
    // Heights in dots of the built-in fonts 0 to 9, for which a font of this system stands in. A
    // number outside that range takes the nearest end: font 12 is drawn as font 9, 24 dots high.
    constexpr std::array fontHeights{10, 13, 18, 27, 36, 52, 64, 32, 28, 24};
    // Font 2 with a multiplier of 3 gives 18 * 3 = 54 dots. A multiplier below 1 counts as 1, or
    // the text would have no height.
    const int height = fontHeights.at(std::clamp(given.integer(3), 0, 9)) * std::max(given.integer(6), 1);
    libraries.argox.draft().addText(given.position(), given.text(9), {{}, height, given.orientation(2)});
}

void argoxBarcode(Libraries& libraries, const Arguments& given) {
    using enum Symbology;
    // The letter carries two things: which barcode it is and, by its case, the last field of the
    // style below, which is true for a capital.
    const QChar type = given.letter(3);
    const Symbology symbology = symbologyOf(type, {{u"A", code39},
                                                   {u"B", upcA},
                                                   {u"D", interleaved2of5},
                                                   {u"E", code128},
                                                   {u"F", ean13},
                                                   {u"G", ean8},
                                                   {u"I", codabar},
                                                   {u"O", code93}});
    libraries.argox.draft().addBarcode(
        given.position(), given.text(9),
        {symbology, given.integer(6), given.integer(4), given.orientation(2), type.isUpper()});
}

// ---- Godex

void godexBeginJob(Libraries& libraries, const Arguments& given) {
    // For `beginjob(100, 10, 3, 0, 3, 0)` the label is 100 mm long with a gap of 3 mm, at darkness
    // 10 and speed 3. Were the stock 1, the 3 mm would be ignored, as a continuous roll has no
    // gap.
    const int stock = given.integer(3);  // 0 labels with gaps, 1 continuous, 2 black marks
    libraries.godex.beginJob(given.millimetres(0), {.gap = stock == 1 ? Length() : given.millimetres(4),
                                                    .blackMark = stock == 2,
                                                    .gapOffset = given.millimetres(5),
                                                    .darkness = given.integer(1),
                                                    .speed = given.integer(2)});
}

void godexLoadImage(Libraries& libraries, const Arguments& given) {
    // Serves both `intloadimage` and `extloadimage`. The picture is kept on this side under its
    // name, not sent to the printer; the third argument is not used.
    libraries.godex.store(given.text(1), pictureFile(libraries, given.text(0)));
}

void godexDownloadImage(Libraries& libraries, const Arguments& given) {
    // The turn is made before storing, so a rotation given later to `putimage` comes on top of it:
    // 90 here and 90 there print upside down. A quarter turn swaps width and height.
    const QTransform turn = QTransform().rotate(static_cast<int>(given.degrees(1)));
    libraries.godex.store(given.text(2), pictureFile(libraries, given.text(0)).transformed(turn));
}

void godexDownloadText(Libraries& libraries, const Arguments& given) {
    // A draft of its own, so the label being composed is left alone. The text is only stored under
    // a name, and appears once `putimage` or a Y command places it.
    LabelDraft text;
    text.setDpi(libraries.dpi);
    text.addText({}, given.text(2),
                 {.family = given.text(1), .height = given.integer(0), .bold = given.isBoldWeight(4)});
    // The draft and the rasteriser get the same resolution, so a height given in dots stays that
    // many dots. The result is stored as an image, just like a picture from a file.
    const Bitmap dots = Rasteriser(libraries.dpi).rasterise(text.page());
    libraries.godex.store(given.text(6), dots.rotated(given.degrees(5)).toImage());
}

void godexPutImage(Libraries& libraries, const Arguments& given) {
    // Argument 2 may be a stored name or a file. The stored one goes first, so a file of the same
    // name is not read once a picture has been stored under it.
    if (libraries.godex.hasStored(given.text(2)))
        libraries.godex.putStored(given.position(), given.text(2), given.degrees(3));
    else
        libraries.godex.draft().addPicture(given.position(), pictureFile(libraries, given.text(2)), given.degrees(3));
}

/// The three text functions differ in how many arguments they take.
template <size_t count>
void godexText(Libraries& libraries, const Arguments& given) {
    // The first five arguments mean the same in each form. The longer forms only add to the
    // lettering, and `count` keeps a short form from reading arguments it doesn't have.
    LabelDraft::Lettering lettering{given.text(3), given.integer(2)};
    if (count >= 8) {
        lettering.bold = given.isBoldWeight(6);
        lettering.rotation = given.degrees(7);
    }
    if (count >= 12) {
        lettering.italic = given.flag(8);
        lettering.underline = given.flag(9);
        lettering.inverse = given.flag(11);
    }
    libraries.godex.draft().addText(given.position(), given.text(4), lettering);
}

// ---- TSC

void tscSetUp(Libraries& libraries, const Arguments& given) {
    // The arguments arrive as texts: `setup("100", "50", "4", "8", "0", "3", "0")` is a label of
    // 100 by 50 mm at speed 4 and darkness 8, with a gap of 3 mm and no black mark.
    libraries.tsc.setUp({given.millimetres(0), given.millimetres(1)}, {.gap = given.millimetres(5),
                                                                       .blackMark = given.flag(4),
                                                                       .gapOffset = given.millimetres(6),
                                                                       .darkness = given.integer(3),
                                                                       .speed = given.integer(2)});
}

void tscBarcode(Libraries& libraries, const Arguments& given) {
    using enum Symbology;
    // "39" and "39S" are drawn alike. Argument 7 is not used.
    const Symbology symbology = symbologyOf(given.text(2), {{u"128", code128},
                                                            {u"39", code39},
                                                            {u"39S", code39},
                                                            {u"93", code93},
                                                            {u"EAN13", ean13},
                                                            {u"EAN8", ean8},
                                                            {u"UPCA", upcA},
                                                            {u"25", interleaved2of5},
                                                            {u"CODA", codabar}});
    libraries.tsc.draft().addBarcode(given.position(), given.text(8),
                                     {symbology, given.integer(3), given.integer(6), given.degrees(5), given.flag(4)});
}

void tscPrinterFont(Libraries& libraries, const Arguments& given) {
    // Dots per line for the printer's own fonts; font "2" with a multiplier of 3 is 60 dots high.
    // Only argument 5 sets the size, and argument 4, the other multiplier, is not used.
    const std::map<QString, int> heights{{u"1"_s, 12}, {u"2"_s, 20}, {u"4"_s, 32}, {u"5"_s, 48}};
    const auto known = heights.find(given.text(2));
    const int multiplier = std::max(given.integer(5), 1);
    // For the scalable font "0" the multiplier is a size in points. "3" and the Chinese fonts are 24 dots high.
    const int height = given.text(2) == u"0" ? Length::points(multiplier).toDots(libraries.dpi)
                                             : (known == heights.end() ? 24 : known->second) * multiplier;
    // No family is named, so the text is drawn in the draft's default font, at the height of the
    // printer's font.
    libraries.tsc.draft().addText(given.position(), given.text(6), {{}, height, given.degrees(3)});
}

void tscWindowsFont(Libraries& libraries, const Arguments& given) {
    // The two lowest bits are tested apart, so 3 sets both. The rotation is negated because this
    // function counts its degrees against the clock, unlike `printerfont`: 90 becomes -90.
    const int style = given.integer(4);  // 1 italic, 2 bold, 3 both
    libraries.tsc.draft().addText(given.position(), given.text(7),
                                  {given.text(6), given.integer(2), rotationOf(-given.integer(3)), (style & 2) != 0,
                                   (style & 1) != 0, given.flag(5)});
}

// Argox answers 0 for success and Godex 1.
constexpr std::optional<int> none;
constexpr int argoxOk = 0;
constexpr int godexOk = 1;

// The letters of a row must cover every position its body reads, since `call` checks the number of
// arguments by them. `openport`, `closeport` and `sendcommand` stand here twice; the TSC rows come
// later and hold, so a program gets no value from these three. Their bodies are the same in both
// places.
const PrinterFunction functions[]{
    {u"A_CreatePrn", u"it", argoxOk, [](Libraries& on, const Arguments& given) { openPrinter(on, given.text(1)); }},
    {u"A_Prn_Text_TrueType", u"iiitiiiiitti", argoxOk, argoxTrueType<3>},
    {u"A_Prn_Text_TrueType_W", u"iiiitiiiiitti", argoxOk, argoxTrueType<4>},
    {u"A_Prn_Text", u"iiiiiiicit", argoxOk, argoxText},
    {u"A_Prn_Barcode", u"iiiciiicit", argoxOk, argoxBarcode},
    {u"A_Get_Graphic", u"iiict", argoxOk,
     [](Libraries& on, const Arguments& given) {
         // The picture is placed upright, as this function has no argument for a rotation.
         on.argox.draft().addPicture(given.position(), pictureFile(on, given.text(4)));
     }},
    {u"A_Set_Darkness", u"i", argoxOk,
     [](Libraries& on, const Arguments& given) { on.argox.setDarkness(given.integer(0)); }},
    // The copies of each label, times the amount of labels, which differ only where the printer numbers them.
    {u"A_Print_Out", u"iiii", argoxOk,
     [](Libraries& on, const Arguments& given) { on.argox.print((given.number(2) * given.number(3)).toInt()); }},
    {u"A_ClosePrn", u"", none, closePort},

    {u"openport", u"t", none, openPort},
    {u"beginjob", u"iiiiii", godexOk, godexBeginJob},
    {u"sendcommand", u"t", godexOk, sendCommand},
    {u"intloadimage", u"ttt", godexOk, godexLoadImage},
    {u"extloadimage", u"ttt", godexOk, godexLoadImage},
    {u"closeport", u"", godexOk, closePort},
    {u"endjob", u"", godexOk, [](Libraries& on, const Arguments&) { on.godex.endJob(); }},
    {u"ecTextOut", u"iiitt", godexOk, godexText<5>},
    // No job of ours is ever left waiting in the library, so a program that waits for 0 goes on at once.
    {u"getjobcount", u"", 0, [](Libraries&, const Arguments&) {}},
    {u"ectextoutr", u"iiittiii", godexOk, godexText<8>},
    {u"ectextdownload", u"ittiiit", godexOk, godexDownloadText},
    {u"putimage", u"iiti", godexOk, godexPutImage},
    {u"downloadimage", u"tit", godexOk, godexDownloadImage},
    {u"ectextoutfine", u"iiittiiiiiii", godexOk, godexText<12>},

    {u"openport", u"t", none, openPort},
    {u"closeport", u"", none, closePort},
    {u"sendcommand", u"t", none, sendCommand},
    {u"setup", u"ttttttt", none, tscSetUp},
    {u"downloadpcx", u"tt", none,
     [](Libraries& on, const Arguments& given) {
         // The file is read here and its bytes go into the job, so the printer needs no access to
         // it. The second argument is the name it gets in the printer.
         on.tsc.download(readFile(on.paths.resolve(given.text(0))), given.text(1));
     }},
    {u"barcode", u"ttttttttt", none, tscBarcode},
    {u"printerfont", u"ttttttt", none, tscPrinterFont},
    {u"clearbuffer", u"", none, [](Libraries& on, const Arguments&) { on.tsc.clear(); }},
    {u"printlabel", u"tt", none,
     [](Libraries& on, const Arguments& given) { on.tsc.print((given.number(0) * given.number(1)).toInt()); }},
    {u"formfeed", u"", none, [](Libraries& on, const Arguments&) { on.tsc.send(u"FORMFEED"_s); }},
    {u"nobackfeed", u"", none, [](Libraries& on, const Arguments&) { on.tsc.send(u"SET TEAR OFF"_s); }},
    {u"windowsfont", u"iiiiiitt", none, tscWindowsFont},
};

}  // namespace

Value PrinterFunction::call(PrinterLibraries& libraries, const Values& arguments) const {
    // Checked before the body runs, so a wrong call changes no draft and sends nothing.
    if (std::ssize(arguments) != parameters_.size())
        throw ValueError(Text(u"%1 需要 %2 個參數", u"%1 takes %2 arguments").arg(name_, parameters_.size()));
    // Only 'i' is strict. A number passes for 't' and 'c', because `Arguments` can turn it into a
    // text or a letter. The message counts from 1.
    for (qsizetype i = 0; i < parameters_.size(); ++i)
        if (parameters_[i] == u'i' && !arguments[i].isNumber())
            throw ValueError(
                Text(u"%1 的第 %2 個參數必須是數字", u"Argument %2 of %1 must be a number").arg(name_, i + 1));
    body_(libraries, Arguments(arguments));
    // Reached only on success, as a failure has left by an exception. A row with `none` gives an
    // empty value.
    return answer_ ? Value(*answer_) : Value();
}

// A view of the static table, valid as long as the program runs.
std::span<const PrinterFunction> printerFunctions() {
    return functions;
}

}  // namespace qm
