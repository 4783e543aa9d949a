#pragma once

// The report runner: a report layout run over the selected table to the printer, the preview, a file or a PDF.
// Every output is made from the same Pages, so what the preview shows is what is printed and exported.

#include <optional>

#include "core/context.h"
#include "platform/layouts/layout.h"
#include "platform/pages/exports.h"

namespace qm {

/// A report layout, read and checked, ready to run over the table that was selected when it was made.
class Report {
public:
    /// Throws FileError naming a layout that is missing, and Error quoting an expression that is wrong.
    /// Throws Error when no table is selected.
    Report(Context& context, const QString& layoutName);

    const QString& name() const { return name_; }
    Cursor& table() const { return table_; }

    /// Every page, from the table's first record.
    Pages pages() const;
    int countPages() const;

private:
    Context& context_;
    QString name_;
    Layout layout_;
    Cursor& table_;
};

/// Sends the pages of the range to the default printer. Where the computer has none, they go to a PDF in the
/// temporary folder, which is shown. Throws Error.
void printPages(Context& context, const Pages& pages, const std::optional<PageRange>& range, const QString& title);

/// The PDF of the pages, protected where a password is given; written whole or not at all. Throws Error.
void writePdf(const Pages& pages, const QString& path, const QString& userPassword, const QString& ownerPassword);

/// `xReport`: 1 the printer, 2 the preview, 3 a file by `type` (0 the setting, 1 the Excel listing, 3 plain text).
void xReport(Context& context, int mode, const QString& layout, int type);

/// `xReport2`: 1 the printer (pages `first` to `last`, all when either is 0), 2 the plain preview, 3 the preview
/// window, 6 the data export through `exportProgram`. Modes 1 to 3 count the pages into the caller's `nTotpage`.
void xReport2(Context& context, int mode, const QString& layout, int first, int last, const QString& exportProgram);

/// `bz_rpt2pdf`: the report as a PDF file, in the order printer, layout, file, user password, owner password,
/// confirm overwrite, show save-as, show settings, show PDF, show progress, show progress finished.
void bz_rpt2pdf(Context& context, const Values& arguments);

/// Makes the runner's procedures callable by name.
void addReportRunner(Context& context);

}  // namespace qm
