/*
 * Reads a text file row by row, after settling its encoding once when it is opened. Each call of
 * next takes a line, splits it by commas or by widths, and goes on until a row has something in
 * it. A quoted value may pull further lines from the file while its row is being split, so the
 * count of lines read and the line where the row began are kept apart.
 */
#include "platform/data/text_import.h"

#include <algorithm>

#include "platform/values/big5.h"
#include "platform/values/error.h"

namespace qm {
namespace {

constexpr QByteArrayView byteOrderMark("\xEF\xBB\xBF");

/// What programs of the DOS era put at the end of a text file.
constexpr char endOfFileMark = 0x1A;

QStringView withoutLineEnd(QStringView line) {
    while (line.endsWith(u'\n') || line.endsWith(u'\r')) line.chop(1);
    return line;
}

}  // namespace

TextImport::TextImport(const QString& path) : TextImport(path, {}) {}

TextImport::TextImport(const QString& path, std::vector<int> widths) : file_(path), widths_(std::move(widths)) {
    file_.open(QIODevice::ReadOnly);
    checkReading();
    size_ = file_.size();
    // Peeking leaves the position alone, but the check for UTF-8 reads through the file, so the
    // seek below has to bring it back to the start of the text.
    const bool marked = file_.peek(byteOrderMark.size()) == byteOrderMark;
    isUtf8_ = marked || isValidUtf8();
    file_.seek(marked ? byteOrderMark.size() : 0);
}

void TextImport::checkReading() const {
    if (file_.error() == QFile::NoError && file_.isOpen()) return;
    throw FileError(file_.fileName(), Text(u"無法讀取檔案 (%1)", u"cannot be read (%1)").arg(file_.errorString()));
}

bool TextImport::isValidUtf8() {
    constexpr qint64 chunkSize = 1 << 16;
    while (!file_.atEnd()) {
        QByteArray chunk = file_.read(chunkSize);
        // Each chunk is extended to the next line end. The byte of a line feed is never part of a
        // longer UTF-8 character, so the cut falls between two characters.
        chunk += file_.readLine();  // so that no character is cut
        checkReading();
        if (!chunk.isValidUtf8()) return false;
    }
    return true;
}

int TextImport::percent() const {
    // An empty file counts as fully read. The smaller of the two is taken in case the file has
    // grown since it was opened.
    return size_ > 0 ? static_cast<int>(std::min(file_.pos(), size_) * 100 / size_) : 100;
}

std::optional<QString> TextImport::readLine() {
    QByteArray bytes = file_.readLine();
    checkReading();
    // Only the end of the file gives no bytes; a blank line still has its line end.
    if (bytes.isEmpty()) return std::nullopt;
    ++linesRead_;
    if (bytes.contains('\0'))
        throw FileError(file_.fileName(),
                        Text(u"第 %1 行不是 UTF-8 或 Big5 文字", u"line %1 is not UTF-8 or Big5 text").arg(linesRead_));
    // A mark alone on the last line leaves an empty text, which next passes over as a blank row.
    if (bytes.endsWith(endOfFileMark)) bytes.chop(1);
    return isUtf8_ ? QString::fromUtf8(bytes) : big5::decode(bytes);
}

std::optional<QStringList> TextImport::next() {
    while (auto text = readLine()) {
        // Noted before the split, which may read more lines.
        rowLine_ = linesRead_;
        QStringList values = widths_.empty() ? commaSeparated(*std::move(text)) : fixedWidth(withoutLineEnd(*text));
        if (!std::ranges::all_of(values, [](QStringView value) { return value.trimmed().isEmpty(); })) return values;
    }
    return std::nullopt;
}

QStringList TextImport::fixedWidth(QStringView text) const {
    QStringList values;
    int first = 0;
    // Widths of 3 and 5 take the bytes from 0 and from 3.
    for (const int width : widths_) values << big5::mid(text, std::exchange(first, first + width), width);
    return values;
}

QStringList TextImport::commaSeparated(QString text) {
    QStringList values;
    for (qsizetype position = 0;;) {
        qsizetype start = position;
        while (start < text.size() && text[start] == u' ') ++start;
        const bool isQuoted = start < text.size() && text[start] == u'"';
        // Blanks before an opening quote are dropped, while those before a plain value stay: from
        // "a" , b come "a" without blanks and b with the one before it.
        if (isQuoted) position = start;
        QString value = isQuoted ? quoted(text, position) : QString();
        const qsizetype comma = text.indexOf(u',', position);
        const QStringView rest = QStringView(text).sliced(position);
        const QStringView plain = comma < 0 ? withoutLineEnd(rest) : rest.first(comma - position);
        // Text behind a closing quote is kept unless blank, so "ab"c gives abc.
        if (!isQuoted || !isBlank(plain)) value += plain;
        values << std::move(value);
        // A comma at the very end still starts one more value, an empty one.
        if (comma < 0) return values;
        position = comma + 1;
    }
}

QString TextImport::quoted(QString& text, qsizetype& position) {
    QString value;
    for (++position;;) {
        const qsizetype quote = text.indexOf(u'"', position);
        value += QStringView(text).mid(position, quote < 0 ? -1 : quote - position);
        // Without a closing quote on this line the index is -1, so the position becomes 0, the
        // start of the line read next.
        position = quote + 1;
        if (quote >= 0) {
            // Two quotes in a row stand for one within the value; a single one ends it.
            if (position == text.size() || text[position] != u'"') return value;
            value += text[position++];
        } else if (auto more = readLine()) {
            // The caller's text is replaced too, so it goes on splitting behind the closing quote
            // on the new line.
            text = *std::move(more);
        } else {
            throw FileError(file_.fileName(),
                            Text(u"第 %1 行的引號沒有結束", u"a quote on line %1 is not closed").arg(rowLine_));
        }
    }
}

}  // namespace qm
