#pragma once

// The pages of a PDF file in a window, and on paper: the manuals, and labels or a report made for want of a printer.

#include <QStackedWidget>

#include "platform/desktop/pdf_view.h"
#include "platform/values/text.h"

class QPrinter;

namespace qm {

class slabel;
class stdforms;

/// Shows the pages of one PDF file, one under the other at the width of the view, or says why it cannot.
class PdfPages : public QStackedWidget {
public:
    /// `missing` is what is said of a path that holds no file; its %1 is the path.
    PdfPages(stdforms& form, QStringView name, const Text& missing);

    void load(const QString& path);

    /// Pages fill the width of the view, but are not drawn larger than `factor` times their real size: a label as wide
    /// as the window would leave room for one label only. 0 lets them grow to any size.
    void setLargestZoom(qreal factor);

    /// The pages of the file shown; 0 when none is.
    int pageCount() const;

    const desktop::PdfView& view() const { return *view_; }

private:
    stdforms& form_;
    Text missing_;
    desktop::PdfView* view_;
    slabel* note_;
};

/// Prints the pages of `document` that the printer's range chooses, each on paper of its own size, as many times as
/// its copy count says. Throws PrinterError when the printer takes no page.
void printPdf(const desktop::PdfView& document, QPrinter& printer);

}  // namespace qm
