/*
 * Recomputes two header counters from the size of the file and writes them back in place. The path
 * is first turned into an open file or an error code, then the header bytes are read, compared
 * with what the size implies, changed where needed and synced. UFIXDBF checks the header strictly
 * and refuses what does not look like a table, while FixTable accepts more, can ask for the file,
 * copies it first if told to and reports as it goes. The byte-order functions carry raw bytes in
 * strings, one character per byte, so that programs can build and read such header fields
 * themselves.
 */
#include "shell/header_repair.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QtEndian>

#include "core/msgbox.h"
#include "platform/values/files.h"
#include "platform/xbase/file_system.h"

namespace qm {
namespace {

constexpr qint64 shortestTable = 64;

constexpr std::array tableTypes{0x02, 0x03, 0x30, 0x31, 0x32, 0x43, 0x63, 0x83, 0x8B, 0xCB, 0xF5, 0xFB};

// The type must come as 0 to 255: taken from a signed char, 0x83 would be -125 and match nothing,
// hence the unsigned char casts at both callers.
bool isTableType(int type) {
    return std::ranges::find(tableTypes, type) != tableTypes.end();
}

const Text chooseTitle{u"選擇需要修復的表格", u"Select need to fix table"};
const Text chooseLabel{u"表格名稱", u"Table name"};
const Text chooseButton{u"選定", u"Select"};
const Text openFailed{u"W表格開啟確誤!", u"WTable open error!"};
const Text copyFailed{u"W表格無法備份,未作修復!", u"WThe table cannot be copied, and nothing has been repaired!"};
const Text starting{u"D------開始檢查文件錯誤\n1、檢查文件類型字節",
                    u"D------Start check the file error\n1、check file type"};
const Text countWrong{u"D 2、檢查表記錄數目     錯誤！！已修復！",
                      u"D 2、Check the number of table records     error！！fiexed！"};
const Text countRight{u"D 2、檢查表記錄數目     正常", u"D 2、Check the number of table records     normal"};
const Text finished{u"S共修覆%1個錯誤,修覆完成", u"STotal fiexed%1errors,revised cover is complete"};

/// The file, open for reading and writing, or the code of the reason why it cannot be: -2 missing, -5 refused.
std::variant<std::unique_ptr<xbase::File>, int> openForRepair(const QString& path) {
    const QFileInfo file(path);
    // False for a folder as well as for a missing path.
    if (!file.isFile()) return -2;
    if (!file.isWritable()) return -5;
    try {
        return xbase::nativeFileSystem()->open(path);
    } catch (const FileError&) {
        // A file that passes both checks can still refuse to open, and then gives the same code as
        // one that is not writable.
        return -5;
    }
}

// The result is cut to what was really read, so a file shorter than the range gives fewer bytes
// than asked. Callers that index into it must know the size beforehand or pad it.
QByteArray readAt(const xbase::File& file, qint64 offset, qint64 length) {
    QByteArray bytes(length, '\0');
    bytes.truncate(file.read(offset, bytes));
    return bytes;
}

// Gives 0 when the header ends before the number does: a 16-bit value at offset 8 needs 10 bytes,
// so a header of 9 reads as 0 instead of running past the buffer.
template <class Number>
Number little(const QByteArray& header, qint64 offset) {
    return header.size() < offset + qint64{sizeof(Number)} ? 0 : qFromLittleEndian<Number>(header.constData() + offset);
}

QByteArray littleBytes(quint32 number) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(number, bytes.data());
    return bytes;
}

/// The record count that the file's size gives.
quint32 countBySize(qint64 size, int headerLength, int recordLength) {
    // The division drops a trailing part of a record. With 1000 bytes, a header of 296 and records
    // of 50, 704 / 50 gives 14 and the last 4 bytes are not counted. A file no longer than its
    // header holds 0 records, and the test for 0 keeps the division from failing.
    return size <= headerLength || recordLength == 0 ? 0 : static_cast<quint32>((size - headerLength) / recordLength);
}

std::optional<QString> chooseTable(Context& context) {
    QFileDialog dialog(nullptr, context.tr(chooseTitle), context.paths().programFolder(), u"*"_s);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::FileName, context.tr(chooseLabel));
    dialog.setLabelText(QFileDialog::Accept, context.tr(chooseButton));
    // No value means that the user cancelled. FixTable treats that like an empty name.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedFiles().value(0);
}

QString bytesAsText(const QByteArray& bytes) {
    // Latin-1 maps each byte to the character of the same number, so 0 and values above 127
    // survive; Word2Dec and UnMSBLSB take them back with `& 0xFF`.
    return QString::fromLatin1(bytes);
}

}  // namespace

int UFIXDBF(const QString& path) {
    auto opened = openForRepair(path);
    if (const int* code = std::get_if<int>(&opened)) return *code;
    // The variant owns the file, so `opened` must stay alive as long as this reference is used.
    xbase::File& file = *std::get<0>(opened);
    const qint64 size = file.size();
    // Comes before the header is read: beyond 64 bytes there is a first byte to look at, and the
    // fields at 4, 8 and 10 lie inside the file.
    if (size <= shortestTable) return -11;
    const QByteArray header = readAt(file, 0, 32);
    const int type = static_cast<unsigned char>(header.at(0));
    if (!isTableType(type)) return -12;
    const int headerLength = little<quint16>(header, 8);
    const int recordLength = little<quint16>(header, 10);
    // A file exactly as long as its header passes, as a table of 0 records.
    if (size < headerLength || headerLength <= shortestTable || recordLength == 0) return -13;
    const quint32 count = countBySize(size, headerLength, recordLength);
    if (count == little<quint32>(header, 4)) return 0;
    // Just the four bytes at offset 4 change; the records and the rest of the header stay as they
    // were.
    file.write(4, littleBytes(count));
    file.sync();
    // No listed type is 0, so a mended file cannot be mistaken for one whose count was right.
    return type;
}

int UFIXFPT(const QString& path) {
    auto opened = openForRepair(path);
    if (const int* code = std::get_if<int>(&opened)) return *code;
    xbase::File& file = *std::get<0>(opened);
    // Padding a shorter file with zeros keeps the reads at offset 6 inside the buffer.
    const QByteArray header = readAt(file, 0, 8).leftJustified(8, '\0');
    // The memo header is big-endian, unlike the table header. A block size of 0 counts as 1, which
    // keeps the division below possible. With blocks of 64, a file of 1000 bytes gives (1000 + 63)
    // / 64 = 16.
    const qint64 blockSize = std::max<qint64>(qFromBigEndian<quint16>(header.constData() + 6), 1);
    // Up: a memo that ends inside the last block still owns it.
    const auto nextFree = static_cast<quint32>((file.size() + blockSize - 1) / blockSize);
    QByteArray written(8, '\0');
    qToBigEndian(nextFree, written.data());
    // All eight bytes are written back, so the stored block size has to be carried over; bytes 4
    // and 5 become 0.
    written.replace(6, 2, header.sliced(6, 2));
    file.write(0, written);
    file.sync();
    return 0;
}

int FixTable(Context& context, const std::optional<QString>& given, const std::optional<int>& keepCopy,
             const std::optional<int>& show) {
    // Just the value 1 turns the messages on, and likewise the copy below; a missing argument or
    // another number counts as no.
    const bool shows = show.value_or(0) == 1;
    const auto tell = [&](const Text& text) {
        if (shows) msgbox(context, text);
    };
    QString path = trim(given.value_or(QString()));
    if (path.isEmpty()) path = trim(chooseTable(context).value_or(QString()));
    if (path.isEmpty()) return -1;
    // Resolved once, so the copy and the repair work on the same file.
    path = context.paths().resolve(path);

    // The copy is made before the file is opened for repair and before a byte changes. The new
    // name replaces the last four characters, a dot and three letters: "stock.dbf" is kept as
    // "stock.FIX".
    if (keepCopy.value_or(0) == 1) try {
            copyFile(path, path.left(path.size() - 4) + u".FIX"_s);
        } catch (const FileError&) {
            tell(copyFailed);
            return -3;
        }
    auto opened = openForRepair(path);
    if (std::holds_alternative<int>(opened)) {
        tell(openFailed);
        // Either code from openForRepair, missing or refused, becomes -2 here.
        return -2;
    }
    xbase::File& file = *std::get<0>(opened);
    tell(starting);
    int repairs = 0;
    // Padded to 32 bytes, so that even an empty file has a type byte to test and its missing
    // lengths read as 0.
    const QByteArray header = readAt(file, 0, 32).leftJustified(32, '\0');
    if (!isTableType(static_cast<unsigned char>(header.at(0)))) {
        file.write(0, QByteArray(1, '\x30'));
        ++repairs;
    }
    const int recordLength = little<quint16>(header, 10);
    // The lengths come from the header as first read; mending the type byte does not touch them.
    // No least header length is asked for here, unlike in UFIXDBF.
    const quint32 expected = countBySize(file.size(), little<quint16>(header, 8), recordLength);
    // Without a record length the count cannot be known, and is left as it is.
    if (recordLength != 0 && expected != little<quint32>(header, 4)) {
        tell(countWrong);
        file.write(4, littleBytes(expected));
        ++repairs;
    } else {
        tell(countRight);
    }
    file.sync();
    tell(finished.arg(QString::number(repairs).rightJustified(5)));
    return repairs;
}

QString Dec2Word(int number) {
    QByteArray bytes(2, '\0');
    // 1000 becomes the bytes 232 and 3, since 3 * 256 + 232 = 1000. What lies above the low 16
    // bits is dropped, so 65537 gives 1 and 0.
    bytes[0] = static_cast<char>(number % 256);
    bytes[1] = static_cast<char>(number / 256 % 256);
    return bytesAsText(bytes);
}

int Word2Dec(const QString& bytes) {
    // A position past the end counts as 0, so an empty string gives 0; characters after the second
    // are ignored.
    const auto byte = [&](int at) { return at < bytes.size() ? bytes.at(at).unicode() & 0xFF : 0; };
    return bytes.size() == 1 ? byte(0) : byte(0) + 256 * byte(1);
}

qint64 UnMSBLSB(const QString& bytes) {
    qint64 number = 0;
    // Each step shifts the earlier bytes up by one place: 3 and 232 give 3 * 256 + 232 = 1000. An
    // empty string gives 0.
    for (const QChar byte : bytes) number = number * 256 + (byte.unicode() & 0xFF);
    return number;
}

QString ToMSBLSB(qint64 number, const std::optional<Value>& count) {
    // A count that is not a number works like a missing one, and a negative count gives an empty
    // string.
    const int length = count && count->isNumber() ? std::max(static_cast<int>(count->number().toInt()), 0) : 1;
    QByteArray bytes(length, '\0');
    // Filled from the last byte backwards, dividing by 256 each time. 1000 in 3 bytes gives 0, 3,
    // 232; in 1 byte just 232 is left, as higher bytes that find no room are lost.
    for (int at = length - 1; at >= 0; --at, number /= 256) bytes[at] = static_cast<char>(number % 256);
    return bytesAsText(bytes);
}

void errHandler(Context& context, int number, const QString& message, const QString& line, const QString& program,
                int lineNumber) {
    context.messages().showStatusAndWait(
        QStringList{u"Error number: "_s + QString::number(number), u"Error message: "_s + message,
                    u"Line of code with error: "_s + line, u"Line number of error: "_s + QString::number(lineNumber),
                    u"Program with error: "_s + program}
            .join(u'\n'));
}

void addHeaderRepair(Context& context) {
    const Paths& paths = context.paths();
    // UFIXDBF and UFIXFPT take the path as it comes, so these wrappers resolve it first; FixTable
    // does so itself. The lambdas hold a reference to the paths, which must outlive the registered
    // procedures.
    context.procedures().addTyped(u"UFIXDBF", [&paths](const QString& path) { return UFIXDBF(paths.resolve(path)); });
    context.procedures().addTyped(u"UFIXFPT", [&paths](const QString& path) { return UFIXFPT(paths.resolve(path)); });
    context.addProcedure(u"FixTable", FixTable);
    context.addProcedure(u"Dec2Word", Dec2Word);
    context.addProcedure(u"Word2Dec", Word2Dec);
    context.addProcedure(u"UnMSBLSB", UnMSBLSB);
    context.addProcedure(u"ToMSBLSB", ToMSBLSB);
    context.addProcedure(u"errHandler", errHandler);
}

}  // namespace qm
