#pragma once

// A report's Pages written as the files that other programs open. Each file is made whole or not at all: a refused
// or failed export leaves the old file, or none, behind.

#include <QStringList>

#include <optional>

#include "platform/pages/page.h"

namespace qm {

/// The kinds of file, numbered as the export options number them.
enum class ExportKind { xls = 1, html, pdf, doc, document, xml, txt, tif, jpg };

/// The extension that the kind gives a file name, in capitals ("XLS", "QMR").
QString extensionOf(ExportKind kind);

/// Pages `first` to `last`, counted from 1 and both included.
struct PageRange {
    int first = 1;
    int last = 1;

    /// "5-9" as the range dialogs answer it: 0 first is 1, 0 last is the first, reversed ones are swapped.
    /// Empty for a blank text, which means all pages.
    static std::optional<PageRange> parse(const QString& text);
};

/// The pages of the range that exist; all of them without a range.
Pages pagesIn(const Pages& pages, const std::optional<PageRange>& range);

/// What the text items of a page say, as lines of cells: items that share a line from left to right.
/// The plain-text, HTML, spreadsheet and word-processor files are written from these.
std::vector<QStringList> linesOf(const Page& page);

QByteArray toPlainText(const Pages& pages);
QByteArray toHtml(const Pages& pages, const QString& title);
QByteArray toSpreadsheetXml(const Pages& pages, const QString& title);
QByteArray toRtf(const Pages& pages);

/// Every item as it stands, for the program's own document (compressed) and its XML form.
QByteArray toDocumentXml(const Pages& pages);
QByteArray toDocument(const Pages& pages);

/// Reads the program's own document or its XML form back. Throws FileError for one that is damaged or neither.
Pages readDocument(const QString& path);

/// Writes `pages` as a file of that kind (not jpg or tif; see writePictures). Throws FileError.
void exportPages(const Pages& pages, ExportKind kind, const QString& path, const QString& title = {});

/// One JPG picture a page, `stem` + the page number + ".JPG", at 24 bits and quality 80; gives their paths.
/// The first of `pages` is page `firstNumber`. Throws FileError, and then leaves none of the pictures of this call.
QStringList writePictures(const Pages& pages, const QString& stem, int dpi = 150, int firstNumber = 1);

/// The PDF encrypted with the passwords (AES-256); a blank owner password is the user's. Throws Error.
QByteArray protectedPdf(const QByteArray& pdf, const QString& userPassword, const QString& ownerPassword);

}  // namespace qm
