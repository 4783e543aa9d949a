#pragma once

#include <QFile>
#include <QStringList>

#include <optional>
#include <vector>

namespace qm {

/// Reads the rows of a comma-separated or fixed-width text file, one at a time. Failures throw FileError.
///
/// The file is UTF-8 when it begins with a byte-order mark or is valid as such, else Big5; lines end in CR LF or LF.
/// A byte that is no character becomes U+FFFD, which a table's field refuses.
class TextImport {
public:
    /// Comma-separated text. A value in double quotes may hold commas, doubled quotes and line breaks.
    explicit TextImport(const QString& path);

    /// Fixed-width text. The widths count Big5 bytes, in whichever encoding the file is.
    TextImport(const QString& path, std::vector<int> widths);

    /// The values of the next row, with their blanks; nothing at the end. Rows whose values are all blank are passed
    /// over. A fixed-width row has a value for every column; a comma-separated one has as many as were written.
    std::optional<QStringList> next();

    /// The line, counted from 1, on which the row given last begins. A title line is the row of line 1.
    int line() const { return rowLine_; }

    /// How much of the file has been read, from 0 to 100.
    int percent() const;

private:
    bool isValidUtf8();
    std::optional<QString> readLine();
    QStringList commaSeparated(QString text);
    QStringList fixedWidth(QStringView text) const;

    /// The value whose opening quote is at `position`, which it moves behind the closing one, reading on if need be.
    QString quoted(QString& text, qsizetype& position);
    void checkReading() const;

    QFile file_;
    std::vector<int> widths_;
    qint64 size_ = 0;
    bool isUtf8_ = false;
    int linesRead_ = 0;
    int rowLine_ = 0;
};

}  // namespace qm
