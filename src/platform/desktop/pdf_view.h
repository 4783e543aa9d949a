#pragma once

#include <QImage>
#include <QSizeF>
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

    /// Pages fill the width of the view, but are not drawn larger than `factor` times their real size: a label as wide
    /// as the window would leave room for one label only. 0 lets them grow to any size.
    void setLargestZoom(qreal factor);

    /// The size of page `page` (from 0) in points, a 72nd of an inch.
    QSizeF pagePointSize(int page) const;
    /// Page `page` (from 0) drawn at `size` dots, on white.
    QImage render(int page, QSize size) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Pages;
    std::unique_ptr<Pages> pages_;
};

}  // namespace qm::desktop
