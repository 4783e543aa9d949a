#pragma once

#include <QWidget>

#include <memory>

namespace qm::desktop {

/// Shows the pages of a PDF file one below the other, each as wide as the view: with QtPdf, or on Windows, where
/// QtPdf is not built, with poppler.
class PdfView : public QWidget {
public:
    explicit PdfView(QWidget* parent);
    ~PdfView() override;

    /// False when the file is no PDF that can be read; then no page is shown.
    bool load(const QString& path);
    void close();
    int pageCount() const;

private:
    struct Pages;
    std::unique_ptr<Pages> pages_;
};

}  // namespace qm::desktop
