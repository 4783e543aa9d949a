/*
 * Turns laid out pages into the bytes of each export format, reads the program's own document
 * back, picks page ranges and encrypts PDFs. Plain text, HTML, spreadsheet and RTF all build on
 * linesOf, which recovers rows of cells from where the text items stand, so they carry text items
 * only. The document forms keep every item: ItemWriter writes them and readItem reads them, and
 * the two must agree on element and attribute names. exportPages has the finished bytes before it
 * calls replaceFile, so a conversion that throws leaves the file at that path alone. Pictures take
 * one file a page and go through writePictures.
 */
#include "platform/pages/exports.h"

#include <qpdf/qpdf-c.h>

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QScopeGuard>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <map>

#include "platform/pages/barcode.h"
#include "platform/pages/page_painter.h"
#include "platform/pages/paged_output.h"
#include "platform/values/error.h"
#include "platform/values/files.h"

namespace qm {
namespace {

const Text cannotWrite{u"無法寫入檔案", u"the file cannot be written"};
const Text notADocument{u"不是報表檔或已損壞", u"is no report document, or it is damaged"};

/// The program's own document begins with these bytes, then a version byte and the compressed XML form.
constexpr char documentMagic[] = "QMRPT";

// Escaping comes first; the other way round the <br> tags would be escaped too and show up as
// text.
QString escapedHtml(const QString& text) {
    return text.toHtmlEscaped().replace(u'\n', u"<br>"_s);
}

/// RTF is 7-bit: what lies beyond ASCII is written as signed UTF-16 units, with '?' for older readers.
QByteArray rtfText(const QString& text) {
    QByteArray out;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\\' || unit == u'{' || unit == u'}')
            out += '\\', out += char(unit);
        else if (unit == u'\n')
            out += "\\line ";
        else if (unit < 0x80)
            out += char(unit);
        else
            out += "\\u" + QByteArray::number(static_cast<qint16>(unit)) + '?';
    }
    return out;
}

QString micrometres(Length length) {
    return QString::number(length.toMicrometres());
}

QStringView attr(const QXmlStreamAttributes& attributes, const char* name) {
    return attributes.value(QLatin1StringView(name));
}

// A missing attribute or one that is no whole number reads as 0, so it does not make the document
// invalid.
Length lengthAttribute(const QXmlStreamAttributes& attributes, const char* name) {
    return Length::micrometres(attr(attributes, name).toLongLong());
}

void writeBox(QXmlStreamWriter& xml, const Rect& box) {
    xml.writeAttribute(u"x"_s, micrometres(box.x));
    xml.writeAttribute(u"y"_s, micrometres(box.y));
    xml.writeAttribute(u"width"_s, micrometres(box.width));
    xml.writeAttribute(u"height"_s, micrometres(box.height));
}

Rect readBox(const QXmlStreamAttributes& attributes) {
    return {lengthAttribute(attributes, "x"), lengthAttribute(attributes, "y"), lengthAttribute(attributes, "width"),
            lengthAttribute(attributes, "height")};
}

QString yesNo(bool value) {
    return value ? u"1"_s : u"0"_s;
}

class ItemWriter {
public:
    explicit ItemWriter(QXmlStreamWriter& xml) : xml_(xml) {}

    void operator()(const TextItem& text) {
        xml_.writeStartElement(u"text"_s);
        writeBox(xml_, text.box);
        xml_.writeAttribute(u"font"_s, text.font.family);
        xml_.writeAttribute(u"points"_s, QString::number(text.font.points));
        xml_.writeAttribute(u"bold"_s, yesNo(text.font.bold));
        xml_.writeAttribute(u"italic"_s, yesNo(text.font.italic));
        xml_.writeAttribute(u"underline"_s, yesNo(text.font.underline));
        xml_.writeAttribute(u"alignment"_s, QString::number(int(text.alignment)));
        xml_.writeAttribute(u"wrap"_s, yesNo(text.wrap));
        xml_.writeAttribute(u"shrink"_s, yesNo(text.shrink));
        // The number of the enum value goes into the file and readItem casts it back, so
        // renumbering Rotation would change what saved documents mean.
        xml_.writeAttribute(u"rotation"_s, QString::number(int(text.rotation)));
        // HexArgb keeps the alpha channel; the default form of name() would drop it and make a
        // transparent colour opaque on reading.
        xml_.writeAttribute(u"color"_s, text.color.name(QColor::HexArgb));
        xml_.writeCharacters(text.text);
        xml_.writeEndElement();
    }
    void operator()(const LineItem& line) {
        xml_.writeStartElement(u"line"_s);
        xml_.writeAttribute(u"x1"_s, micrometres(line.from.x));
        xml_.writeAttribute(u"y1"_s, micrometres(line.from.y));
        xml_.writeAttribute(u"x2"_s, micrometres(line.to.x));
        xml_.writeAttribute(u"y2"_s, micrometres(line.to.y));
        xml_.writeAttribute(u"thickness"_s, micrometres(line.thickness));
        xml_.writeAttribute(u"color"_s, line.color.name(QColor::HexArgb));
        xml_.writeEndElement();
    }
    void operator()(const BoxItem& box) {
        xml_.writeStartElement(u"box"_s);
        writeBox(xml_, box.box);
        xml_.writeAttribute(u"thickness"_s, micrometres(box.thickness));
        xml_.writeAttribute(u"radius"_s, micrometres(box.radius));
        xml_.writeAttribute(u"color"_s, box.color.name(QColor::HexArgb));
        xml_.writeAttribute(u"fill"_s, box.fill.name(QColor::HexArgb));
        xml_.writeEndElement();
    }
    void operator()(const PictureItem& picture) {
        xml_.writeStartElement(u"picture"_s);
        writeBox(xml_, picture.box);
        xml_.writeAttribute(u"stretch"_s, yesNo(picture.stretch));
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        // PNG loses nothing, so a picture survives repeated saving and loading. Base64 makes its
        // bytes fit for XML text.
        picture.image.save(&png, "PNG");
        xml_.writeCharacters(QString::fromLatin1(png.data().toBase64()));
        xml_.writeEndElement();
    }
    void operator()(const BarcodeItem& barcode) {
        xml_.writeStartElement(u"barcode"_s);
        writeBox(xml_, barcode.box);
        // Written by name, not by number, so the order of the Symbology values may change without
        // harm to saved documents.
        xml_.writeAttribute(u"symbology"_s, nameOf(barcode.symbology));
        xml_.writeAttribute(u"caption"_s, yesNo(barcode.caption));
        xml_.writeAttribute(u"rotation"_s, QString::number(int(barcode.rotation)));
        xml_.writeCharacters(barcode.data);
        xml_.writeEndElement();
    }

private:
    QXmlStreamWriter& xml_;
};

// Expects the reader on the start of an item's element. When it returns an item, the reader stands
// at that element's end; for an unknown name it returns nullopt without having moved, and the
// caller has to skip the element.
std::optional<PageItem> readItem(QXmlStreamReader& xml) {
    // A copy, taken before readElementText moves the reader on, since several fields are read from
    // it.
    const QXmlStreamAttributes a = xml.attributes();
    const auto flag = [&](const char* name) { return attr(a, name) == u"1"; };
    const auto color = [&](const char* name) { return QColor(attr(a, name).toString()); };
    // This view points into the reader and holds only until the reader moves, so each branch
    // returns once it has read on.
    const QStringView name = xml.name();
    if (name == u"text") {
        TextItem text{.box = readBox(a)};
        text.font = Font{attr(a, "font").toString(), attr(a, "points").toDouble(), flag("bold"), flag("italic"),
                         flag("underline")};
        text.alignment = Qt::Alignment(attr(a, "alignment").toInt());
        text.wrap = flag("wrap");
        text.shrink = flag("shrink");
        text.rotation = Rotation(attr(a, "rotation").toInt());
        text.color = color("color");
        // A child element inside the text raises a reader error, which makes parseDocumentXml
        // reject the whole document.
        text.text = xml.readElementText();
        return text;
    }
    if (name == u"line") {
        LineItem line{{lengthAttribute(a, "x1"), lengthAttribute(a, "y1")},
                      {lengthAttribute(a, "x2"), lengthAttribute(a, "y2")},
                      lengthAttribute(a, "thickness"),
                      color("color")};
        // Moves to the end of this element. Without it the page's loop would meet that end tag,
        // take it for the end of the page and lose the items that follow.
        xml.skipCurrentElement();
        return line;
    }
    if (name == u"box") {
        BoxItem box{readBox(a), lengthAttribute(a, "thickness"), lengthAttribute(a, "radius"), color("color"),
                    color("fill")};
        xml.skipCurrentElement();
        return box;
    }
    if (name == u"picture") {
        PictureItem picture{.box = readBox(a), .stretch = flag("stretch")};
        // Data that cannot be decoded gives a null image; the item itself stays on the page with
        // its box.
        picture.image = QImage::fromData(QByteArray::fromBase64(xml.readElementText().toLatin1()), "PNG");
        return picture;
    }
    if (name == u"barcode") {
        BarcodeItem barcode{.box = readBox(a), .caption = flag("caption")};
        // An unknown or missing symbology reads as Code 128.
        barcode.symbology = symbologyNamed(attr(a, "symbology")).value_or(Symbology::code128);
        barcode.rotation = Rotation(attr(a, "rotation").toInt());
        barcode.data = xml.readElementText();
        return barcode;
    }
    return std::nullopt;
}

// The root must be "report" and its children "page", or the result is nullopt. Unknown elements
// within a page are skipped with all they contain. A report without pages is valid and gives an
// empty list.
std::optional<Pages> parseDocumentXml(const QByteArray& bytes) {
    QXmlStreamReader xml(bytes);
    Pages pages;
    if (!xml.readNextStartElement() || xml.name() != u"report") return std::nullopt;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"page") return std::nullopt;
        const QXmlStreamAttributes a = xml.attributes();
        Page page{{lengthAttribute(a, "width"), lengthAttribute(a, "height")}};
        while (xml.readNextStartElement())
            if (std::optional<PageItem> item = readItem(xml))
                page.items.push_back(std::move(*item));
            else
                xml.skipCurrentElement();
        pages.push_back(std::move(page));
    }
    // A broken or cut off file merely ends the loops above, as a proper end would; only this check
    // tells the two apart.
    if (xml.hasError()) return std::nullopt;
    return pages;
}

/// A picture that would be left behind when a later one fails is removed again.
class WrittenFiles {
public:
    // Also runs while an exception leaves writePictures, which is when kept_ is still false.
    ~WrittenFiles() {
        if (!kept_)
            for (const QString& path : paths_) QFile::remove(path);
    }
    void add(const QString& path) { paths_ << path; }
    QStringList keep() {
        kept_ = true;
        return paths_;
    }

private:
    QStringList paths_;
    bool kept_ = false;
};

}  // namespace

// In upper case and without a dot. The switch has no default, so compilers can warn when a new
// kind is not handled.
QString extensionOf(ExportKind kind) {
    switch (kind) {
        case ExportKind::xls: return u"XLS"_s;
        case ExportKind::html: return u"HTML"_s;
        case ExportKind::pdf: return u"PDF"_s;
        case ExportKind::doc: return u"DOC"_s;
        case ExportKind::document: return u"QMR"_s;
        case ExportKind::xml: return u"XML"_s;
        case ExportKind::txt: return u"TXT"_s;
        case ExportKind::tif: return u"TIF"_s;
        case ExportKind::jpg: return u"JPG"_s;
    }
    return {};
}

// Reads "ALL", "3" or "3-5"; nullopt stands for all pages, as pagesIn takes it. Text that is no
// number never fails: it counts as 0 and is then replaced below.
std::optional<PageRange> PageRange::parse(const QString& text) {
    const QString range = text.trimmed();
    if (range.isEmpty() || range.compare(u"ALL", Qt::CaseInsensitive) == 0) return std::nullopt;
    const qsizetype dash = range.indexOf(u'-');
    PageRange pages;
    pages.first = (dash < 0 ? range : range.left(dash)).trimmed().toInt();
    pages.last = dash < 0 ? 0 : range.mid(dash + 1).trimmed().toInt();
    // An open start means page 1, so "-4" gives 1 to 4. An open end means the first page alone, so
    // "3-" gives just 3, and "abc" gives page 1.
    if (pages.first <= 0) pages.first = 1;
    if (pages.last <= 0) pages.last = pages.first;
    // "5-3" becomes 3 to 5. This must follow the two defaults, which would otherwise be compared
    // as 0.
    if (pages.last < pages.first) std::swap(pages.first, pages.last);
    return pages;
}

Pages pagesIn(const Pages& pages, const std::optional<PageRange>& range) {
    if (!range) return pages;
    // A range as a caller hands it on: reversed, or from page 0, it still means the pages between its ends.
    const int first = std::max(std::min(range->first, range->last), 1);
    const int last = std::max(range->first, range->last);
    Pages chosen;
    // Pages past the end are left out: 3 to 9 of five pages gives 3 to 5, and 7 to 9 gives none.
    // Page numbers start at 1, indexes at 0.
    for (int n = first; n <= last && n <= int(pages.size()); ++n) chosen.push_back(pages[size_t(n - 1)]);
    return chosen;
}

// Rebuilds the rows of a page from the positions of its texts. Blank texts are dropped, so a
// cell's index counts the texts on its line and is not a fixed column of the page.
std::vector<QStringList> linesOf(const Page& page) {
    // Pointers into page.items, which stays unchanged while this runs; no text is copied until the
    // rows are built.
    std::vector<const TextItem*> texts;
    for (const PageItem& item : page.items)
        if (const auto* text = std::get_if<TextItem>(&item); text && !text->text.trimmed().isEmpty())
            texts.push_back(text);
    // From top to bottom, because the grouping below compares each text only with the line opened
    // last.
    std::stable_sort(texts.begin(), texts.end(), [](const TextItem* a, const TextItem* b) {
        return a->box.y != b->box.y ? a->box.y < b->box.y : a->box.x < b->box.x;
    });
    // Items whose middles lie within the first item's height share its line.
    std::vector<std::vector<const TextItem*>> lines;
    // Set by the first text of a line and not moved by later ones. With a first text at 10 and 4
    // high, the bottom is 14: one at 11 has its middle at 13 and joins, one at 13 has it at 15 and
    // opens a new line.
    Length lineBottom;
    for (const TextItem* text : texts) {
        const Length middle = text->box.y + text->box.height / 2;
        if (lines.empty() || middle >= lineBottom) {
            lines.emplace_back();
            lineBottom = text->box.bottom();
        }
        lines.back().push_back(text);
    }
    std::vector<QStringList> cells;
    for (std::vector<const TextItem*>& line : lines) {
        // Sorted again by x, since texts on one line may differ a little in y and the first sort
        // would then put a right one before a left one.
        std::stable_sort(line.begin(), line.end(), [](auto* a, auto* b) { return a->box.x < b->box.x; });
        QStringList row;
        for (const TextItem* text : line) row << text->text.trimmed();
        cells.push_back(row);
    }
    return cells;
}

QByteArray toPlainText(const Pages& pages) {
    QString text;
    for (size_t n = 0; n < pages.size(); ++n) {
        if (n > 0) text += u'\f';
        // Line breaks within a text become blanks to keep one row on one line. The replacement
        // comes before the row's own ending is added, so that stays.
        for (const QStringList& line : linesOf(pages[n])) text += line.join(u'\t').replace(u'\n', u' ') + u"\r\n"_s;
    }
    return text.toUtf8();
}

QByteArray toHtml(const Pages& pages, const QString& title) {
    // The title is filled in before any cell is added, so a "%1" in a cell's text is not taken for
    // a placeholder.
    QString html =
        u"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
        "<style>table{border-collapse:collapse;margin-bottom:2em}td{padding:2px 8px}</style>"
        "</head><body>\n"_s.arg(title.toHtmlEscaped());
    for (const Page& page : pages) {
        html += u"<table class=\"page\">\n"_s;
        for (const QStringList& line : linesOf(page)) {
            html += u"<tr>"_s;
            for (const QString& cell : line) html += u"<td>"_s + escapedHtml(cell) + u"</td>"_s;
            html += u"</tr>\n"_s;
        }
        html += u"</table>\n"_s;
    }
    return (html + u"</body></html>\n"_s).toUtf8();
}

// Writes Excel's XML spreadsheet form, with all pages below each other on one worksheet. It takes
// two passes, because the columns stand before the rows and their widths depend on every page; the
// lines found in the first pass are kept for the second.
QByteArray toSpreadsheetXml(const Pages& pages, const QString& title) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeProcessingInstruction(u"mso-application"_s, u"progid=\"Excel.Sheet\""_s);
    const QString ss = u"urn:schemas-microsoft-com:office:spreadsheet"_s;
    xml.writeDefaultNamespace(ss);
    // The same namespace again with a prefix, since in XML a default namespace covers elements but
    // not attributes.
    xml.writeNamespace(ss, u"ss"_s);
    xml.writeStartElement(ss, u"Workbook"_s);
    xml.writeStartElement(ss, u"Worksheet"_s);
    // Excel allows at most 31 characters in a worksheet's name, and no empty one.
    xml.writeAttribute(ss, u"Name"_s, title.isEmpty() ? u"Report"_s : title.left(31));
    xml.writeStartElement(ss, u"Table"_s);
    std::vector<std::vector<QStringList>> lines;
    // Each column as wide as its longest text, a Chinese character taking two places, so that none is cut off.
    std::vector<int> places;
    for (const Page& page : pages) {
        lines.push_back(linesOf(page));
        for (const QStringList& line : lines.back())
            for (qsizetype i = 0; i < line.size(); ++i) {
                // Rows differ in length, so the list grows to the longest; new columns start at 0.
                if (size_t(i) >= places.size()) places.resize(size_t(i) + 1);
                int width = 0;
                for (const QChar c : line[i]) width += c.unicode() >= 0x2E80 ? 2 : 1;
                places[size_t(i)] = std::max(places[size_t(i)], width);
            }
    }
    for (const int width : places) {
        xml.writeEmptyElement(ss, u"Column"_s);
        xml.writeAttribute(ss, u"AutoFitWidth"_s, u"0"_s);
        // Ten Chinese characters are 20 places and give 132; "0012" is 4 places, gives 36 and is
        // raised to 48.
        xml.writeAttribute(ss, u"Width"_s, QString::number(std::max(48, width * 6 + 12)));
    }
    for (const std::vector<QStringList>& page : lines)
        for (const QStringList& line : page) {
            xml.writeStartElement(ss, u"Row"_s);
            for (const QString& cell : line) {
                xml.writeStartElement(ss, u"Cell"_s);
                xml.writeStartElement(ss, u"Data"_s);
                // Every cell stays text: a report's "0012" or "=A1" is what it says, not a number or a formula.
                xml.writeAttribute(ss, u"Type"_s, u"String"_s);
                xml.writeCharacters(cell);
                xml.writeEndElement();
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
    // Also closes the Table, Worksheet and Workbook elements that are still open.
    xml.writeEndDocument();
    return bytes;
}

QByteArray toRtf(const Pages& pages) {
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg950\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset136 PMingLiU;}}\n";
    for (size_t n = 0; n < pages.size(); ++n) {
        if (n > 0) rtf += "\\page\n";
        for (const QStringList& line : linesOf(pages[n])) {
            // One paragraph a line, its cells at tab stops.
            rtf += "\\pard\\plain\\f0\\fs20 ";
            // The blank ends the control word and is not shown; without it the first letters of
            // the cell would be read as part of the word.
            for (qsizetype i = 0; i < line.size(); ++i) rtf += (i > 0 ? "\\tab " : "") + rtfText(line[i]);
            rtf += "\\par\n";
        }
    }
    return rtf + "}\n";
}

QByteArray toDocumentXml(const Pages& pages) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeStartElement(u"report"_s);
    for (const Page& page : pages) {
        xml.writeStartElement(u"page"_s);
        xml.writeAttribute(u"width"_s, micrometres(page.size.width));
        xml.writeAttribute(u"height"_s, micrometres(page.size.height));
        ItemWriter writer(xml);
        // Items keep their order. A new kind in PageItem needs an overload in ItemWriter to
        // compile, but nothing enforces its branch in readItem, which would leave the item out on
        // loading.
        for (const PageItem& item : page.items) std::visit(writer, item);
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return bytes;
}

// The magic letters, a version byte of 1, then what qCompress gives: the length and the zlib data,
// packed at the highest level.
QByteArray toDocument(const Pages& pages) {
    return QByteArray(documentMagic) + char(1) + qCompress(toDocumentXml(pages), 9);
}

Pages readDocument(const QString& path) {
    const QByteArray bytes = readFile(path);
    std::optional<Pages> pages;
    // The array's size is 6, as it counts the closing zero byte. That equals the five letters and
    // the version byte, so the compressed data starts at exactly this offset. A change to the
    // length of the header has to keep this in step.
    if (bytes.startsWith(documentMagic) && bytes.size() > qsizetype(sizeof documentMagic)) {
        // Damaged data uncompresses to nothing; pages then stays unset and FileError follows
        // below.
        const QByteArray xml = qUncompress(bytes.mid(sizeof documentMagic));
        if (!xml.isEmpty()) pages = parseDocumentXml(xml);
    } else {
        // Without the magic bytes the file is read as the plain XML that ExportKind::xml writes.
        pages = parseDocumentXml(bytes);
    }
    if (!pages) throw FileError(path, notADocument);
    return *std::move(pages);
}

// The title goes into the spreadsheet, HTML and PDF forms; the others do without it.
void exportPages(const Pages& pages, ExportKind kind, const QString& path, const QString& title) {
    QByteArray bytes;
    switch (kind) {
        case ExportKind::xls: bytes = toSpreadsheetXml(pages, title); break;
        case ExportKind::html: bytes = toHtml(pages, title); break;
        case ExportKind::pdf: bytes = toPdf(pages, title); break;
        case ExportKind::doc: bytes = toRtf(pages); break;
        case ExportKind::document: bytes = toDocument(pages); break;
        case ExportKind::xml: bytes = toDocumentXml(pages); break;
        case ExportKind::txt: bytes = toPlainText(pages); break;
        case ExportKind::tif:
        case ExportKind::jpg: throw FileError(path, {u"圖檔須一頁一檔", u"pictures are written one a page"});
    }
    replaceFile(path, bytes);
}

QStringList writePictures(const Pages& pages, const QString& stem, int dpi, int firstNumber) {
    WrittenFiles written;
    PagePainter painter;
    for (size_t n = 0; n < pages.size(); ++n) {
        const QString path = stem + QString::number(firstNumber + int(n)) + u".JPG"_s;
        QBuffer jpeg;
        jpeg.open(QIODevice::WriteOnly);
        QImageWriter writer(&jpeg, "JPG");
        writer.setQuality(80);
        // Encoded in memory first, so a picture that cannot be encoded does not touch its file.
        // JPEG has no alpha channel, hence the plain RGB format.
        if (!writer.write(painter.picture(pages[n], dpi).convertToFormat(QImage::Format_RGB888)))
            throw FileError(path, cannotWrite);
        replaceFile(path, jpeg.data());
        // Only after replaceFile has returned, so a path whose writing failed is not among those
        // removed.
        written.add(path);
    }
    return written.keep();
}

QByteArray protectedPdf(const QByteArray& plain, const QString& userPassword, const QString& ownerPassword) {
    qpdf_data pdf = qpdf_init();
    // Frees the qpdf data on every way out, the exception below included.
    const auto cleanUp = qScopeGuard([&] { qpdf_cleanup(&pdf); });
    const QByteArray user = userPassword.toUtf8();
    // Without an owner password anyone could lift the protection; it is the user's then.
    const QByteArray owner = (ownerPassword.isEmpty() ? userPassword : ownerPassword).toUtf8();
    QByteArray encrypted;
    // The results are bit flags, and only the error bit counts: a PDF that qpdf reads with
    // warnings is still accepted.
    if (!(qpdf_read_memory(pdf, "report", plain.constData(), qpdf_offset_t(plain.size()), nullptr) & QPDF_ERRORS) &&
        !(qpdf_init_write_memory(pdf) & QPDF_ERRORS)) {
        // Revision 6 is AES with 256 bits and takes passwords as UTF-8. Every permission is
        // granted and the metadata is encrypted too, so the password governs opening the file, not
        // what a reader may do with it afterwards.
        qpdf_set_r6_encryption_parameters2(pdf, user.constData(), owner.constData(), QPDF_TRUE, QPDF_TRUE, QPDF_TRUE,
                                           QPDF_TRUE, QPDF_TRUE, QPDF_TRUE, qpdf_r3p_full, QPDF_TRUE);
        // The buffer belongs to qpdf and goes when the guard cleans up, so its bytes are copied
        // out here.
        if (!(qpdf_write(pdf) & QPDF_ERRORS))
            encrypted =
                QByteArray(reinterpret_cast<const char*>(qpdf_get_buffer(pdf)), qsizetype(qpdf_get_buffer_length(pdf)));
    }
    // A failure to read, prepare or write leaves the result empty, so this one check covers all
    // three.
    if (encrypted.isEmpty()) throw Error({u"無法設定 PDF 密碼", u"The PDF cannot be protected with the password"});
    return encrypted;
}

}  // namespace qm
