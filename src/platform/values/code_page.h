#pragma once

// The code page that a table's text is held in. Ours are in Big5; other programs' tables may say another in their
// header. Widths count that code page's bytes, and a cut never splits a character.

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

#include "platform/values/big5.h"

namespace qm {

class CodePage {
public:
    /// Code page 950, which the functions of big5.h serve.
    static const CodePage& big5();

    /// The code page of that number (950, 1252, 936 ...); nothing when this system cannot convert it.
    static const CodePage* find(int number);

    int number() const { return number_; }
    bool isBig5() const { return table_ == nullptr; }

    /// Throws ValueError, naming the character and the code page, when the code page lacks one.
    QByteArray encode(QStringView text) const { return isBig5() ? big5::encode(text) : encodeByTable(text); }

    /// A byte that begins no character becomes U+FFFD, which `encode` refuses.
    QString decode(QByteArrayView bytes) const { return isBig5() ? big5::decode(bytes) : decodeByTable(bytes); }

    /// The first character of `text` that the code page lacks.
    std::optional<QString> firstMissing(QStringView text) const;

    int width(QStringView text) const;

    /// The longest beginning that is at most `bytes` wide.
    QString left(QStringView text, int bytes) const;
    QByteArrayView left(QByteArrayView encoded, int bytes) const;

    /// The `bytes` bytes from the offset `first` (counted from 0). Half a character at either end becomes a blank.
    QString mid(QStringView text, int first, int bytes) const;

    /// `text` cut to `bytes`, then filled with blanks on the right, or on the left, to exactly that width.
    QString padRight(QStringView text, int bytes) const;
    QString padLeft(QStringView text, int bytes) const;

    struct Table;

private:
    CodePage(int number, std::shared_ptr<const Table> table) : number_(number), table_(std::move(table)) {}

    int widthOf(QChar character) const;
    QByteArray encodeByTable(QStringView text) const;
    QString decodeByTable(QByteArrayView bytes) const;

    int number_;
    std::shared_ptr<const Table> table_;  ///< null for Big5
};

}  // namespace qm
