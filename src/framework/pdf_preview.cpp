/*
 * Shows a PDF with its path and page count, and prints or copies it. `showMadePdf` is the way in:
 * it hands the file to the desktop's program or runs a preview on its own stack frame. The
 * constructor builds the screen empty, and `init` then fills it from the path argument. From there
 * on the display-only path field holds the file's location: `print` and `saveAs` read it back from
 * there, so `init` has to come first.
 */
#include "framework/pdf_preview.h"

#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include "core/settings_marks.h"
#include "framework/panels.h"
#include "framework/pdf_pages.h"
#include "framework/simple_controls.h"
#include "framework/text_fields.h"
#include "framework/windows.h"
#include "platform/desktop/desktop_programs.h"
#include "platform/values/files.h"

namespace qm {
namespace {

const Text missing{u"找不到檔案\n%1", u"There is no file at\n%1"};
const Text pageCount{u"共 %1 頁", u"%1 pages"};
const Text saved{u"已另存為 %1", u"Saved as %1"};

/// Twice the real size: a label's bar code and small print can be read, and a few labels are in sight at once.
constexpr qreal largestZoom = 2;
constexpr int pathBytes = 254;

const ButtonFace printFace{u"printbtn", u"printer", {u"列印", u"Print"}, Role::primary};
const ButtonFace saveFace{u"savebtn", u"save", {u"另存新檔", u"Save as"}};
const ButtonFace closeFace{u"closebtn", u"x-lg", {u"關閉", u"Close"}};

/// Three fifths of the display's width and most of its height: a page and its neighbours stay in sight.
QSize startSize(QSize display) {
    // On a display of 1920 by 1040 this gives 1152 by 936. At 1024 wide, three fifths would be
    // 614, so the width is 760. `boundedTo` comes last, so a display narrower than 760 still holds
    // the window.
    return QSize{std::max(display.width() * 3 / 5, 760), display.height() * 9 / 10}.boundedTo(display);
}

}  // namespace

pdfpreview::pdfpreview(Context& context)
    : stdforms(context, u"pdfpreview", {u"列印預覽", u"Print preview"}, u"file-earmark-pdf"),
      path_(new stextbox(*this, u"path")),
      count_(new slabel(*this, u"pagecount", {})),
      pages_(new PdfPages(*this, u"pages", missing)) {
    pcondflag = EditState::editing;
    pages_->setLargestZoom(largestZoom);
    path_->setMaxBytes(pathBytes);
    path_->setDisplayOnly();
    auto* pathRow = rowOf({new slabel(*this, u"pathlabel", {u"檔案位置", u"File"}), path_, count_});
    // The path takes the spare width; its caption and the page count keep their own.
    pathRow->setStretch(1, 1);
    body().addLayout(pathRow);
    body().addWidget(pages_, 1);

    // This local hides the method of the same name, hence `this->` in the lambda.
    PictureButton* print = acceptButton(printFace, [this] { this->print(); });
    print->setDefault(true);
    PictureButton* close = closeButton(closeFace);
    pressOnEscape(close);
    buttonRow().addStretch();
    buttonRow().addWidget(print);
    buttonRow().addWidget(button(saveFace, [this] { saveAs(); }));
    buttonRow().addWidget(close);
}

void pdfpreview::init(const Values& arguments) {
    // The base gets an empty list: the path is dealt with here alone.
    stdforms::init({});
    const QString path = QDir::toNativeSeparators(argumentAt(arguments, 0).toString());
    path_->setValue(path);
    path_->setToolTip(path);
    // Loading precedes the count below, which is read from the loaded pages.
    pages_->load(argumentAt(arguments, 0).toString());
    count_->setText(context().tr(pageCount).arg(pages_->pageCount()));
    const QRect display = displayArea();
    resize(startSize(display.size()));
}

void pdfpreview::print() {
    // Without pages the range 1 to 0 would make no sense to the dialog.
    if (pages_->pageCount() == 0) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QFileInfo(path_->value().text()).completeBaseName());
    // The dialog opens with the whole document as its range, and `setMinMax` keeps the user's
    // choice within it.
    printer.setFromTo(1, pages_->pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pages_->pageCount());
    if (dialog.exec() != QDialog::Accepted) return;
    printPdf(pages_->view(), printer);
}

void pdfpreview::saveAs() {
    // The field shows the system's separators; Qt's file classes work with forward slashes.
    const QString from = QDir::fromNativeSeparators(path_->value().text());
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(this, context().tr({u"另存 PDF", u"Save the PDF as"}),
                       QDir(folder).filePath(QFileInfo(from).fileName()), u"PDF (*.pdf *.PDF)"_s);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an ending gets one: `labels` becomes `labels.pdf`.
    dialog.setDefaultSuffix(u"pdf"_s);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString to = dialog.selectedFiles().front();
    // When the user chooses the shown file itself there is nothing to copy, and the status line
    // still names it.
    if (QFileInfo(to).absoluteFilePath() != QFileInfo(from).absoluteFilePath()) copyFile(from, to);
    context().messages().showStatus(context().tr(saved).arg(QDir::toNativeSeparators(to)));
}

void showMadePdf(Context& context, const QString& path) {
    if (context.markIs(marks::pdfInDesktopProgram, u'1')) return desktop::openDocument(path);
    pdfpreview preview(context);
    preview.start({path});
    preview.run();
}

}  // namespace qm
