#pragma once

// Reads printed labels back, the way a printer and a scanner would.

#include <QImage>
#include <QStringList>

#include <vector>

namespace qm {

/// Every barcode in `image`, from the top, as "FORMAT data": "EAN-13 4710088412348".
QStringList scan(const QImage& image);

struct PrintedLabel {
    QImage dots;
    int copies = 0;
};

/// What a printer makes of a job in its language. `commands` is everything but the pictures' data, one a line.
struct Printout {
    std::vector<PrintedLabel> labels;
    QByteArrayList commands;
};

Printout readTspl(const QByteArray& job);
Printout readPpla(const QByteArray& job);
Printout readEzpl(const QByteArray& job, int dpi);

/// The pages of a PDF file, as another program draws them at that resolution.
std::vector<QImage> pdfPages(const QString& path, int dpi);

}  // namespace qm
