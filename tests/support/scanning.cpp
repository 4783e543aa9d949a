/*
 * Plays the printer and the scanner for label tests. The three readers walk a job from its front,
 * cutting off one command at a time, and keep a label with its copies whenever the job prints one;
 * scan() finds the barcodes in such a picture. Binary picture data may hold the bytes that end a
 * command, so it has to be cut off by its size before the next command is looked for.
 */
#include "support/scanning.h"

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <QDir>
#include <QPainter>
#include <QRegularExpression>

#include "support/testing.h"

namespace qm {
namespace {

/// Takes the bytes up to `end` off the front of `job`.
QByteArray take(QByteArray& job, const QByteArray& end) {
    const qsizetype length = job.indexOf(end);
    EXPECT_GE(length, 0) << "an unfinished command: " << job.left(40).toStdString();
    QByteArray part = job.left(length);
    // Without `end` the whole rest goes, since the readers loop until the job is empty and would
    // otherwise never finish.
    job.remove(0, length < 0 ? job.size() : length + end.size());
    return part;
}

// One bit a dot, rows packed without padding, so the data's length gives the height: 16 bytes at 2
// a row are 16 by 8 dots. `rowBytes` must not be 0.
QImage pictureOf(const QByteArray& data, int rowBytes, int blackBit) {
    QImage image(reinterpret_cast<const uchar*>(data.constData()), rowBytes * 8,
                 static_cast<int>(data.size() / rowBytes), rowBytes, QImage::Format_Mono);
    image.setColorCount(2);
    image.setColor(blackBit, qRgb(0, 0, 0));
    image.setColor(1 - blackBit, qRgb(255, 255, 255));
    // Until here the image only borrows the memory of `data`; the conversion makes a copy that may
    // outlive it.
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage takePicture(QByteArray& job, int rowBytes, int rows, int blackBit) {
    const qsizetype size = qsizetype{rowBytes} * rows;
    QImage image = pictureOf(job.left(size), rowBytes, blackBit);
    job.remove(0, size);
    return image;
}

}  // namespace

QStringList scan(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // The view borrows the pixels, so `grey` has to live until the reading is done.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(grey.bytesPerLine()));
    QStringList found;
    for (const auto& result : ZXing::ReadBarcodes(view, ZXing::DecodeHints().setTryDownscale(false))) {
        QString text = QString::fromStdString(result.text());
        // Later versions of the reader give Codabar's start and stop characters too, which are no part of the data.
        static const QRegularExpression startAndStop(u"^[A-D](.*)[A-D]$"_s);
        if (result.format() == ZXing::BarcodeFormat::Codabar) text.replace(startAndStop, u"\\1"_s);
        found << QString::fromLatin1(ZXing::ToString(result.format())) + u' ' + text;
    }
    found.removeDuplicates();
    return found;
}

Printout readTspl(const QByteArray& job) {
    Printout printout;
    QImage buffer;
    for (QByteArray rest = job; !rest.isEmpty();) {
        if (rest.startsWith("BITMAP ")) {
            QByteArrayList numbers;
            while (numbers.size() < 5) numbers << take(rest, ",");
            // For "BITMAP 0,0,2,8,0," the third and fourth numbers say 2 bytes a row and 8 rows,
            // so 16 bytes are cut off.
            buffer = takePicture(rest, numbers[2].toInt(), numbers[3].toInt(), 0);
            // With the numbers back in front, the line end after the data closes an ordinary
            // command, which is noted without its picture.
            rest.prepend(numbers.join(','));
        }
        const QByteArray command = take(rest, "\r\n");
        printout.commands << command;
        if (command == "CLS") buffer = {};
        // "PRINT 2,3" makes 6 copies, "PRINT 2" makes 2.
        if (const auto counts = command.mid(6).split(','); command.startsWith("PRINT "))
            printout.labels.push_back({buffer, counts[0].toInt() * counts.value(1, "1").toInt()});
    }
    return printout;
}

Printout readPpla(const QByteArray& job) {
    Printout printout;
    PrintedLabel label;
    for (QByteArray rest = job; !rest.isEmpty();) {
        const QByteArray command = take(rest, "\r");
        printout.commands << command;
        if (command.startsWith("\x02IAF")) {
            QByteArray data;
            int rowBytes = 1;
            // A row is "80", its byte count in two hexadecimal digits, then its bytes: "8002FF00"
            // holds FF 00. Rows come from the bottom up, hence the prepending. The first line of
            // another kind ends the picture and is used up unnoted.
            for (QByteArray row; (row = take(rest, "\r")).startsWith("80"); rowBytes = row.mid(2, 2).toInt(nullptr, 16))
                data.prepend(QByteArray::fromHex(row.mid(4)));
            label.dots = pictureOf(data, rowBytes, 1);
        }
        if (command.startsWith('Q')) label.copies = command.mid(1).toInt();
        if (command == "E") printout.labels.push_back(label);
    }
    return printout;
}

Printout readEzpl(const QByteArray& job, int dpi) {
    Printout printout;
    PrintedLabel label{.copies = 1};
    QSizeF millimetres(104, 0);
    for (QByteArray rest = job; !rest.isEmpty();) {
        const QByteArray command = take(rest, "\r");
        printout.commands << command;
        // The numbers start after "^W" and its like, or after the one letter of "Q".
        const QByteArrayList numbers = command.mid(command.startsWith('^') ? 2 : 1).split(',');
        if (command.startsWith("^Q")) millimetres.setHeight(numbers[0].toInt());
        if (command.startsWith("^W")) millimetres.setWidth(numbers[0].toInt());
        if (command.startsWith("^P")) label.copies = numbers[0].toInt();
        if (command == "^L") {
            // At 203 dpi, 50 by 30 mm become 400 by 240 dots. The size must be known by now, so
            // "^W" and "^Q" come before "^L".
            label.dots = QImage((millimetres * dpi / 25.4).toSize(), QImage::Format_RGB32);
            label.dots.fill(Qt::white);
        }
        if (command.startsWith('Q')) {
            const QImage strip = takePicture(rest, numbers[2].toInt(), numbers[3].toInt(), 1);
            // Strips are drawn onto the canvas that "^L" made, each at its own place, so one label
            // can consist of several.
            QPainter(&label.dots).drawImage(numbers[0].toInt(), numbers[1].toInt(), strip);
            EXPECT_EQ(take(rest, "\r"), QByteArray());
        }
        if (command == "E") printout.labels.push_back(label);
    }
    return printout;
}

}  // namespace qm
