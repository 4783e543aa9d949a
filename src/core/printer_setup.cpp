/*
 * Lists a page set-up as rows in a work area, and rewrites the printer lines of a report layout;
 * the two paths share no state. In the first, `pageSetupRows` pairs names with values by position
 * and `makePageSetupResult` stores the rows. In the second, `set92pzno` reads the layout's `expr`,
 * has `printerLinesFor` rebuild it, and writes it back.
 */
#include "core/printer_setup.h"

#include <QScopeGuard>

#include "core/marks.h"
#include "core/table_access.h"
#include "platform/layouts/layout_file.h"

namespace qm {
namespace {

struct RowName {
    QStringView source;
    Text name;
};

// Matched by index with `values` in `pageSetupRows`: a row added, moved or removed here needs the
// same change there. The English names matter too, since `valueText` finds the paper sizes by
// them.
const RowName rowNames[]{
    {u"PAGESETUPDLG", {u"紙張寬(Paper width)", u"Paper width"}},
    {u"PAGESETUPDLG", {u"紙張高(Paper height)", u"Paper height"}},
    {u"PAGESETUPDLG", {u"最小左邊界(MinMargin left)", u"MinMargin left"}},
    {u"PAGESETUPDLG", {u"最小上邊界(MinMargin top)", u"MinMargin top"}},
    {u"PAGESETUPDLG", {u"最小右邊界(MinMargin right)", u"MinMargin right"}},
    {u"PAGESETUPDLG", {u"最小下邊界(MinMargin bottom)", u"MinMargin bottom"}},
    {u"PAGESETUPDLG", {u"左邊界(Margin left)", u"Margin left"}},
    {u"PAGESETUPDLG", {u"上編界(Margin top)", u"Margin top"}},
    {u"PAGESETUPDLG", {u"右編界(Margin right)", u"Margin right"}},
    {u"PAGESETUPDLG", {u"下編界(Margin bottom)", u"Margin bottom"}},
    {u"DEVMODE", {u"印表機名稱(Device name)", u"Device name"}},
    {u"DEVMODE", {u"紙張名稱(Form name)", u"Form name"}},
    {u"DEVMODE", {u"驅動程式版本(Driver version)", u"Driver version"}},
    {u"DEVMODE", {u"DEVMODE structure size"}},
    {u"DEVMODE", {u"方向性(Orientation)", u"Orientation"}},
    {u"DEVMODE", {u"頁號(Paper size)", u"Paper size"}},
    {u"DEVMODE", {u"紙張長(Paper length)", u"Paper length"}},
    {u"DEVMODE", {u"紙張寬(Paper width)", u"Paper width"}},
    {u"DEVMODE", {u"度量(Scale)", u"Scale"}},
    {u"DEVMODE", {u"列印份數(Copies)", u"Copies"}},
    {u"DEVMODE", {u"預設來源(Default source)", u"Default source"}},
    {u"DEVMODE", {u"列印品質(Print quality)", u"Print quality"}},
    {u"DEVMODE", {u"Y解析度(Y resolution)", u"Y resolution"}},
    {u"DEVMODE", {u"媒體(Media type)", u"Media type"}},
    {u"DEVMODE", {u"Ditherting type"}},
    {u"DEVNAMES", {u"驅動程式(Device driver name)", u"Device driver name"}},
    {u"DEVNAMES", {u"印表機名稱(Device name)", u"Device name"}},
    {u"DEVNAMES", {u"輸出埠(Output port)", u"Output port"}},
    {u"DEVNAMES", {u"預設印表機(The printer is default)", u"The printer is default"}},
};

// In the order of `values` in `printerLinesFor`. The equals sign belongs to the key, so a line
// counts only when it follows the word directly.
const QStringView printerKeys[]{u"PAPERSIZE=", u"PAPERWIDTH=", u"PAPERLENGTH=", u"DEFAULTSOURCE=", u"COPIES="};

/// A number with two decimals and no blanks; the paper's width and height in tenths of what they are given in.
QString valueText(const Value& value, const Text& name) {
    if (!value.isNumber()) return value.text();
    // The English name is tested whatever language the rows are in. "Paper width" stands under
    // both sources, so both are divided: 21000 gives "2100.00" and 2100 gives "210.00".
    const bool paper = name.in(Language::english) == u"Paper width" || name.in(Language::english) == u"Paper height";
    return (paper ? value.number() / 10 : value.number()).toString(2);
}

}  // namespace

Rows pageSetupRows(const PageSetupValues& s, Language language) {
    // Names longer than the structure's 32 bytes are cut as the printer data cuts them.
    const auto cut = [](const QString& text) { return text.left(31); };
    // The device name goes in twice, cut for the DEVMODE row and whole for the DEVNAMES one.
    // `isDefault` goes in as a number, so its row reads "1.00" or "0.00".
    const Value values[]{
        s.paperWidth,    s.paperHeight,   s.minMargins[0], s.minMargins[1], s.minMargins[2],   s.minMargins[3],
        s.margins[0],    s.margins[1],    s.margins[2],    s.margins[3],    cut(s.deviceName), cut(s.formName),
        s.driverVersion, s.structureSize, s.orientation,   s.paperSize,     s.paperLength,     s.paperWidthTenths,
        s.scale,         s.copies,        s.defaultSource, s.printQuality,  s.yResolution,     s.mediaType,
        s.ditherType,    s.driverName,    s.deviceName,    s.outputPort,    int(s.isDefault),
    };
    Rows rows;
    for (size_t i = 0; i < std::size(rowNames); ++i)
        rows.push_back({{u"src", rowNames[i].source.toString()},
                        {u"name", rowNames[i].name.in(language)},
                        {u"value", valueText(values[i], rowNames[i].name)}});
    return rows;
}

Cursor& makePageSetupResult(Context& context, const PageSetupValues& setup) {
    Workspace& workspace = context.workspace();
    // Frees the name `csResult` for the new cursor.
    if (workspace.find(u"csResult")) workspace.close(u"csResult");
    Cursor& result = workspace.adopt(u"csResult"_s, memoryCursor(parseFields(u"src C(20), name C(40), value C(80)")));
    for (const Row& row : pageSetupRows(setup, context.language())) result.append(row);
    result.top();
    workspace.select(&result);
    return result;
}

QString printerLinesFor(const QString& expr, const PrinterPaper& paper) {
    // Zero or fewer copies are written as 1.
    const int values[]{paper.size, paper.width, paper.length, paper.source, paper.copies <= 0 ? 1 : paper.copies};
    QString rebuilt;
    // The pair "\r\n" is replaced first. Were each character turned into a return on its own,
    // "A\r\nB" would gain an empty line after A, and the loop would stop there.
    for (const QString& line : QString(expr).replace(u"\r\n"_s, u"\r"_s).replace(u'\n', u'\r').split(u'\r')) {
        // Drops the rest of the text as well, and the empty piece that follows a closing return.
        if (line.trimmed().isEmpty()) break;
        QString trimmed = line.trimmed();
        // The whole line is replaced: with size 9, "PAPERSIZE=1" becomes "PAPERSIZE=9". Lines with
        // other keys stay as they are, and a key that the layout lacks is not added.
        for (size_t k = 0; k < std::size(printerKeys); ++k)
            if (trimmed.startsWith(printerKeys[k])) trimmed = printerKeys[k].toString() + QString::number(values[k]);
        rebuilt += trimmed + u'\r';
    }
    return rebuilt;
}

void set92pzno(Context& context, const QString& reportFile, const PrinterPaper& paper) {
    if (context.markIs(marks::paperNumber, u'0')) return;
    // Made before any file is opened, so that it holds the caller's selection.
    const KeptSelection selection(context.workspace());
    QString expr;
    {
        // Opened only to read, and closed again before `openonly` asks for the same file alone.
        Cursor& file = openfile(context, reportFile);
        goToLayoutHeader(file);
        expr = file.text(u"expr");
        context.workspace().close(file.alias());
    }
    const QString rebuilt = printerLinesFor(expr, paper);
    // An `expr` that is empty or begins with a blank line gives nothing to write; the file then
    // keeps its `tag` and `tag2` too.
    if (rebuilt.isEmpty()) return;
    Cursor& file = openonly(context, reportFile);
    // Closes the file on an exception too, and before `selection` ends, as locals are destroyed in
    // reverse order.
    const auto closed = qScopeGuard([&] { context.workspace().close(file.alias()); });
    goToLayoutHeader(file);
    file.set({{u"tag", QString()}, {u"tag2", QString()}, {u"expr", rebuilt}});
    file.update();
}

}  // namespace qm
