#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include "support/scanning.h"

namespace qm {

// Windows has no pdftoppm: poppler's library draws the pages, as that program would, in grey.
std::vector<QImage> pdfPages(const QString& path, int dpi) {
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    EXPECT_TRUE(document && !document->isLocked()) << path.toStdString();
    std::vector<QImage> pages;
    for (int page = 0; document && page < document->numPages(); ++page)
        pages.push_back(document->page(page)->renderToImage(dpi, dpi).convertToFormat(QImage::Format_Grayscale8));
    return pages;
}

}  // namespace qm
