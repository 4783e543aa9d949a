#pragma once

#include <QPainter>

#include "platform/pages/bitmap.h"
#include "platform/pages/page_painter.h"

class QPagedPaintDevice;

namespace qm {

/// Puts Pages one after another on a QPrinter or a QPdfWriter, each on paper of its own size and without margins.
class PagedOutput {
public:
    /// `name` is the printer's or the file's, for messages.
    PagedOutput(QPagedPaintDevice& device, QString name, int barcodeDpi = 600);

    /// Throws FileError when the device refuses, and BarcodeError.
    void add(const Page& page);

    /// A printer's dots on paper of that size, black where they are, on as many pages as `copies`.
    void add(const Bitmap& dots, Size size, int copies = 1);
    void finish();

private:
    void beginPage(Size size);
    [[noreturn]] void fail() const;

    QPagedPaintDevice& device_;
    QString name_;
    PagePainter pages_;
    QPainter painter_;
};

/// The bytes of a PDF of `pages`, with text that can be searched.
QByteArray toPdf(const Pages& pages, const QString& title = {});

}  // namespace qm
