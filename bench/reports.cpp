// The Excel listing of the product table: ROWS rows, then a tenth of them, to show that the time is linear in the
// rows; against libxlsxwriter writing the same cells directly, which is the least that such a workbook costs.

#include "labels/reports/reports.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/unattended.h"
#include "bench.h"
#include "core/core_procedures.h"
#include "core/globals.h"
#include "platform/values/files.h"

namespace qm::bench {
namespace {

// Gives each row predictable values. The kind changes every 50 rows, so rows 0 to 49 are K0 and
// row 50 starts K1. The number is padded to six digits, as in P000050, and the price runs from 10
// to 1009 before it starts again.
void fill(Cursor& goods, int rows) {
    for (int i = 0; i < rows; ++i)
        goods.append({{u"gkind", u"K%1"_s.arg(i / 50)},
                      {u"goodno", u"P%1"_s.arg(i, 6, 10, QChar(u'0'))},
                      {u"goodname", u"凍頂烏龍茶%1"_s.arg(i)},
                      {u"price", 10 + i % 1000}});
    goods.top();
}

// Must write the same values as `fill`, or the two times no longer compare. The conversions to
// UTF-8 are part of the measured time.
double reference(const QString& path, int rows) {
    return milliseconds([&] {
        lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        lxw_format* format = workbook_add_format(book);
        format_set_border(format, LXW_BORDER_THIN);
        for (int i = 0; i < rows; ++i) {
            // Rows count from zero here, so the first product lands on the sixth row of the sheet.
            const lxw_row_t row = lxw_row_t(i + 5);
            worksheet_write_string(sheet, row, 0, u"K%1"_s.arg(i / 50).toUtf8().constData(), format);
            worksheet_write_string(sheet, row, 1, u"P%1"_s.arg(i, 6, 10, QChar(u'0')).toUtf8().constData(), format);
            worksheet_write_string(sheet, row, 2, u"凍頂烏龍茶%1"_s.arg(i).toUtf8().constData(), format);
            worksheet_write_number(sheet, row, 3, 10 + i % 1000, format);
        }
        // libxlsxwriter puts the file together and writes it only on closing, so the close belongs
        // inside the timed part.
        workbook_close(book);
    });
}

// Only the `eprint` call counts as our time. Setting up the context, filling the table and writing
// the reference workbook stay outside it.
void listing(const char* job, int rows) {
    const QTemporaryDir folder;
    Unattended messages;
    Context context(folder.path(), messages);
    addCoreProcedures(context);
    addReports(context);
    context.set(_xTemppath, uR"(temp\)"_s);
    context.set(_xTitle, u"嵐石商行"_s);
    context.set(_xToday, QDate(2024, 1, 5));
    // Twenty mark strings, one for each character including the leading space, each get 500 zeros.
    for (const char letter : std::string_view(" 234567890abcdefghij"))
        context.variables().set(nameOf(static_cast<MarkString>(letter)), QString(500, u'0'));
    makeFolder(context.paths().resolve(u"temp"_s));
    Cursor& goods = context.workspace().adopt(
        u"goods"_s, memoryCursor(parseFields(u"gkind C(8), goodno C(8), goodname C(30), price N(10,2)")));
    fill(goods, rows);
    context.workspace().select(&goods);
    // `nfieldn` has to agree with the number of `cFldtype` entries, here four. The last part of
    // each entry names a column of `goods`.
    const Row caller{{u"nfieldn", 4},
                     {u"cFldtype1", u"C,0,10,12,11,00,類別,gkind"_s},
                     {u"cFldtype2", u"C,0,10,11,11,00,編號,goodno"_s},
                     {u"cFldtype3", u"C,0,30,21,12,00,品名,goodname"_s},
                     {u"cFldtype4", u"S,2,12,11,11,00,價格,price"_s},
                     {u"nmidcol", 2},
                     {u"cfunction", u"商品價格表"_s},
                     {u"nheadline", 0},
                     {u"ncontentline", 1},
                     {u"nlinetype", 3},
                     {u"cSubmark", u"1"_s},
                     {u"cSubtotprg", u"*"_s},
                     {u"cEndprg", u"*"_s}};
    // `eprint` is called by name and without arguments, so its parameters have to be in the
    // variables beforehand.
    for (const auto& [name, value] : caller) context.variables().set(name, value);
    // With no programs along PATH the finished workbook stays in the temporary folder, and the hand-over fails.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(folder.path()));
    // The expected failure of the hand-over is swallowed inside the timing. An error that came
    // before the workbook was written is swallowed too, and shows only in the file count below.
    const double ours = milliseconds([&] {
        try {
            context.procedures().call(u"eprint");
        } catch (const Error&) {
        }
    });
    // Restored before anything else runs, since the environment belongs to the whole process.
    qputenv("PATH", path);
    // Has to come before `reference`, which puts a second .xlsx file into the same folder.
    if (QDir(context.paths().resolve(u"temp"_s)).entryList({u"*.xlsx"_s}).size() != 1) std::abort();
    report(job, ours, reference(context.paths().resolve(u"temp\\reference.xlsx"_s), rows));
}

}  // namespace

// The small job never falls below 100 rows: 5000 rows give 500, but 600 rows give 100 and not 60.
void reportJobs(int rows) {
    listing("listing_tenth", std::max(rows / 10, 100));
    listing("listing", rows);
}

}  // namespace qm::bench
