#pragma once

// Labels or a report that went to a PDF for want of a printer: shown here, to be printed or saved from here.

#include "framework/screen_base.h"

class QLabel;

namespace qm {

class PdfPages;
class stextbox;

/// `pdfpreview`: the pages of a PDF file, where it lies, and buttons to print it on a printer of the system's print
/// dialog, to save a copy of it, and to close.
class pdfpreview : public stdforms {
    Q_OBJECT

public:
    explicit pdfpreview(Context& context);

    /// The pages shown.
    const PdfPages& pages() const { return *pages_; }

protected:
    /// Takes the path of the file.
    void init(const Values& arguments) override;

private:
    void print();
    void saveAs();

    stextbox* path_;
    QLabel* count_;
    PdfPages* pages_;
};

/// Shows a PDF that was made for want of a printer: in `pdfpreview`, or in the desktop's program for PDF files when
/// the settings ask for that. Throws FileError when that program cannot be found.
void showMadePdf(Context& context, const QString& path);

}  // namespace qm
