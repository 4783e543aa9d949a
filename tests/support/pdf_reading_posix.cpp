#include <QDir>
#include <QProcess>

#include "support/scanning.h"
#include "support/testing.h"

namespace qm {

// Poppler's own program, which the application does not use.
std::vector<QImage> pdfPages(const QString& path, int dpi) {
    const ScratchFolder folder;
    EXPECT_EQ(QProcess::execute(u"pdftoppm"_s, {u"-gray"_s, u"-r"_s, QString::number(dpi), path, folder.path(u"p"_s)}),
              0);
    std::vector<QImage> pages;
    for (const QString& name : QDir(folder.path()).entryList(QDir::Files)) pages.emplace_back(folder.path(name));
    return pages;
}

}  // namespace qm
