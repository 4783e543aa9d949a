#pragma once

// Mends the two header values that a cut-off append or a copy of a growing table leaves wrong: the record count of a
// table file and the next free block of a memo file. They work on the bytes, with the table closed everywhere.

#include "core/context.h"

namespace qm {

/// The record count of a table file, from its size. 0 when it was right; the file-type byte when it has been mended;
/// -11 for a file of 64 bytes or less, -12 for a type byte of no table, -13 for a header length of 64 or less, beyond
/// the file or with a record length of 0; -2 when there is no such file, -5 when it may not be written.
int UFIXDBF(const QString& path);

/// The next free block of a memo file, from its size rounded up to whole blocks. 0, or -2 and -5 as `UFIXDBF`.
int UFIXFPT(const QString& path);

/// Repairs a table file: its type byte, which becomes 0x30 when it is none of a table, and its record count.
/// With `keepCopy` it first copies the file to the same name ending ".FIX", and stops when that cannot be made (-3).
/// With `show` it tells each step. Gives the number of repairs, -1 when no file was named or chosen, -2 when the file
/// cannot be opened for writing. A path that is missing or blank lets the user choose the file.
int FixTable(Context& context, const std::optional<QString>& path, const std::optional<int>& keepCopy,
             const std::optional<int>& show);

// The byte orders, for programs.

/// Two bytes, least significant first, as characters 0 to 255.
QString Dec2Word(int number);

/// The number that one or two bytes hold, least significant first.
int Word2Dec(const QString& bytes);

/// The number that the bytes hold, most significant first.
qint64 UnMSBLSB(const QString& bytes);

/// `count` bytes (1 when it is missing), most significant first.
QString ToMSBLSB(qint64 number, const std::optional<Value>& count);

/// Shows one error of a program, with its place, in a status window that waits for a key.
void errHandler(Context& context, int number, const QString& message, const QString& line, const QString& program,
                int lineNumber);

/// Lets programs call the repairs and the byte-order procedures.
void addHeaderRepair(Context& context);

}  // namespace qm
