/*
 * Translates a Layout into the records of a table and back. Writing flattens it through
 * `recordsOf` into a header, then the bands with their items behind them. Reading goes to the
 * header, turns it into paper and margin with `layoutOf`, then walks the records and gives an item
 * to the band seen last. The order of records is therefore part of the data. `recordOf` and
 * `itemOf` mirror each other field by field, so a change to one needs the same change in the other
 * and in `fileFields`.
 */
#include "platform/layouts/layout_file.h"

#include <QRegularExpression>

#include "platform/pages/barcode.h"

namespace qm {
namespace {

// Unscoped, so that the numbers in `objtype` compare with it directly: bands are 2 and items 3.
enum RecordType { headerRecord = 1, bandRecord, itemRecord };
constexpr int headerCode = 53;

// Applies when a file is created; one that already exists keeps its own columns. Three decimals of
// a millimetre hold a whole micrometre.
constexpr QStringView fileFields =
    u"objtype N(2), objcode N(3), expr M, tag M, tag2 M, name C(10), hpos N(9,3), vpos N(9,3), width N(9,3), "
    u"height N(9,3), condition M, fontface C(40), fontsize N(5,1), bold L, italic L, underline L, alignment N(4), "
    u"wrap L, shrink L, grow L, rotation N(3), format C(40), total N(1), caption L, thickness N(7,3), filled L";

// Decimal arithmetic keeps the value exact: 12345 micrometres become 12.345, which `lengthIn`
// turns back into 12345.
Decimal millimetres(Length length) {
    return Decimal(length.toMicrometres()) / 1000;
}

Length lengthIn(const FieldReader& record, QStringView field) {
    return Length::micrometres((record.number(field) * 1000).toInt64());
}

// `last` has to be the highest enumerator, with the values running from 0 without gaps. A bare
// cast would let a damaged file produce a value that no enumerator has.
template <class Enum>
Enum enumIn(const FieldReader& record, QStringView field, Enum last) {
    const int code = record.integer(field);
    if (code < 0 || code > static_cast<int>(last))
        throw ValueError(Text(u"%1 不可為 %2", u"%1 cannot be %2").arg(field, code));
    return static_cast<Enum>(code);
}

// Paper sizes go out in tenths of a millimetre, so 210 mm becomes `PAPERWIDTH=2100` and finer
// fractions are lost. The size is written as it lies after any turn, without an ORIENTATION line,
// so reading it again does not turn it twice.
Row headerOf(const Layout& layout) {
    const auto tenths = [](Length length) { return (millimetres(length) * 10).toString(0); };
    QStringList lines = layout.printerLines;
    lines << u"PAPERWIDTH="_s + tenths(layout.paper.width) << u"PAPERLENGTH="_s + tenths(layout.paper.height);
    return {{u"objtype", int{headerRecord}},
            {u"objcode", headerCode},
            {u"name", layout.kind == Layout::Kind::label ? u"label" : u"report"},
            {u"expr", lines.join(u'\r') + u'\r'},
            {u"vpos", millimetres(layout.margin)},
            {u"condition", layout.groupBy}};
}

// A `name` other than `label` makes a report.
Layout layoutOf(const FieldReader& header) {
    Layout layout{.kind = header.text(u"name") == u"label" ? Layout::Kind::label : Layout::Kind::report,
                  .margin = lengthIn(header, u"vpos"),
                  .groupBy = header.text(u"condition"),
                  .printerLines = {}};
    static const QRegularExpression lineBreak(u"[\r\n]"_s);
    bool landscape = false;
    for (const QString& line : header.text(u"expr").split(lineBreak, Qt::SkipEmptyParts)) {
        const QString key = line.section(u'=', 0, 0).trimmed();
        // Text that is no number gives 0, which for a paper line ends in the error about the paper
        // size below.
        const int value = line.section(u'=', 1).toInt();
        // The three keys handled here become the paper size. Other lines are kept whole in
        // `printerLines`, and `headerOf` writes them back.
        if (key == u"PAPERWIDTH")
            layout.paper.width = 0.1_mm * value;
        else if (key == u"PAPERLENGTH")
            layout.paper.height = 0.1_mm * value;
        else if (key == u"ORIENTATION")
            landscape = value == 1;
        else
            layout.printerLines << line;
    }
    // Swapped after the loop because ORIENTATION may stand before or after the sizes: 2100 by 2970
    // with `ORIENTATION=1` gives paper 297 mm wide and 210 mm high.
    if (landscape) std::swap(layout.paper.width, layout.paper.height);
    if (layout.paper.width <= Length() || layout.paper.height <= Length())
        throw ValueError({u"沒有紙張大小", u"it has no paper size"});
    return layout;
}

// Kind, total, alignment and rotation are stored as numbers, so renumbering those enumerators
// would change the meaning of existing files. The symbology is stored by name.
Row recordOf(const LayoutItem& item) {
    return {{u"objtype", int{itemRecord}},
            {u"objcode", static_cast<int>(item.kind)},
            {u"expr", item.content},
            {u"name", nameOf(item.symbology)},
            {u"hpos", millimetres(item.box.x)},
            {u"vpos", millimetres(item.box.y)},
            {u"width", millimetres(item.box.width)},
            {u"height", millimetres(item.box.height)},
            {u"condition", item.condition},
            {u"fontface", item.font.family},
            {u"fontsize", Decimal::fromDouble(item.font.points)},
            {u"bold", item.font.bold},
            {u"italic", item.font.italic},
            {u"underline", item.font.underline},
            {u"alignment", item.alignment.toInt()},
            {u"wrap", item.wrap},
            {u"shrink", item.shrink},
            {u"grow", item.grow},
            {u"rotation", static_cast<int>(item.rotation)},
            {u"format", item.format},
            {u"total", static_cast<int>(item.total)},
            {u"caption", item.caption},
            {u"thickness", millimetres(item.thickness)},
            {u"filled", item.filled}};
}

// Some odd values are mended and others refused. An unknown kind or total throws, while an unknown
// symbology becomes Code 128 and a font size below 1 becomes 1. Rotation drops to a quarter turn
// within one circle: 450 / 90 is 5, 5 & 3 is 1, giving 90; -90 gives 3 and so 270.
LayoutItem itemOf(const FieldReader& record) {
    return {.kind = enumIn(record, u"objcode", LayoutItem::Kind::barcode),
            .box = {lengthIn(record, u"hpos"), lengthIn(record, u"vpos"), lengthIn(record, u"width"),
                    lengthIn(record, u"height")},
            .content = record.text(u"expr"),
            .condition = record.text(u"condition"),
            .font = {record.text(u"fontface"), std::max(record.number(u"fontsize").toDouble(), 1.0),
                     record.logical(u"bold"), record.logical(u"italic"), record.logical(u"underline")},
            .alignment = Qt::Alignment::fromInt(record.integer(u"alignment")),
            .wrap = record.logical(u"wrap"),
            .shrink = record.logical(u"shrink"),
            .grow = record.logical(u"grow"),
            .rotation = static_cast<Rotation>((record.integer(u"rotation") / 90 & 3) * 90),
            .format = record.text(u"format"),
            .total = enumIn(record, u"total", LayoutItem::Total::sum),
            .symbology = symbologyNamed(record.text(u"name")).value_or(Symbology::code128),
            .caption = record.logical(u"caption"),
            .thickness = lengthIn(record, u"thickness"),
            .filled = record.logical(u"filled")};
}

// The header must be current before `layoutOf` reads from the cursor.
Layout read(Cursor& file) {
    goToLayoutHeader(file);
    Layout layout = layoutOf(file);
    // Items that come before any band record land in the detail band, which exists from here on
    // even if the file has no record for it.
    Band* band = &layout.bands[BandKind::detail];
    file.forEach([&] {
        if (file.integer(u"objtype") == itemRecord) band->items.push_back(itemOf(file));
        // Records of other types, the header among them, are passed over.
        if (file.integer(u"objtype") != bandRecord) return;
        band = &layout.bands[enumIn(file, u"objcode", BandKind::pageFooter)];
        band->height = lengthIn(file, u"height");
    });
    return layout;
}

// The items must directly follow their band, since nothing in an item's record names the band it
// belongs to.
Rows recordsOf(const Layout& layout) {
    Rows records{headerOf(layout)};
    for (const auto& [kind, band] : layout.bands) {
        records.push_back({{u"objtype", int{bandRecord}},
                           {u"objcode", static_cast<int>(kind)},
                           {u"height", millimetres(band.height)}});
        for (const LayoutItem& item : band.items) records.push_back(recordOf(item));
    }
    return records;
}

}  // namespace

// The `rpt` folder wins over the search path when both have a file of that name.
std::optional<QString> findLayout(const Paths& paths, const QString& name) {
    const QString file = withDefaultExtension(trim(name), u"dbf");
    if (const QString inFolder = u"rpt\\"_s + file; paths.exists(inFolder)) return paths.resolve(inFolder);
    return paths.find(file);
}

void goToLayoutHeader(Cursor& file) {
    if (!file.locate(Row{{u"objtype", int{headerRecord}}, {u"objcode", headerCode}})) file.top();
}

Layout readLayout(const Environment& environment, const QString& name) {
    const auto path = findLayout(environment.paths, name);
    if (!path) throw FileError(trim(name), {u"找不到版面檔", u"there is no such layout"});
    // A workspace of its own keeps the layout file apart from the caller's cursors. The Layout is
    // returned by value and needs nothing from it afterwards.
    Workspace workspace(environment);
    Cursor& file = workspace.open(*path);
    try {
        return read(file);
    } catch (const FileError&) {
        // Passed on as it is, ahead of the general handler, which would otherwise wrap it a second
        // time. Other errors gain the path of the layout here.
        throw;
    } catch (const Error& error) {
        throw FileError(*path, Text(u"不是可用的版面檔 (%1)", u"is not a usable layout (%1)").arg(error.text()));
    }
}

void writeLayout(const Environment& environment, const QString& path, const Layout& layout) {
    const Fields fields = parseFields(fileFields);
    const QString name = withDefaultExtension(path, u"dbf");
    Workspace workspace(environment);
    Cursor& file = environment.paths.exists(name) ? workspace.open(name, {.sharing = Sharing::exclusive})
                                                  : workspace.create(name, fields);
    // Removing the old records and adding the new ones form one transaction, so a failure halfway
    // does not leave a mixed layout. Packing waits until after the commit, when the old records
    // are no longer needed.
    Transaction transaction(workspace);
    file.removeAll();
    for (const Row& record : recordsOf(layout)) file.append(record);
    transaction.commit();
    file.pack();
}

}  // namespace qm
