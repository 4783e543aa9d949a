#pragma once

// Inserting, deleting and copying the lines of a detail cursor. A line's number is its numeric field `line_no`,
// or else `no`. Inserting and deleting write all the lines anew, so that a save never meets two with one number.

#include "platform/data/cursor.h"

namespace qm {

/// Puts a blank line after the current one, numbers the lines and goes to the new one. Nothing without a current one.
void insertLine(Cursor& lines);

/// Deletes the current line and goes to the one before it, or to the first.
void deleteLine(Cursor& lines, bool renumber);

/// Appends a copy of the current line without its memos, numbers the lines and goes to the copy.
void copyLine(Cursor& lines);

/// Numbers the lines 1, 2, 3 ... in `field`, when the cursor has such a numeric field, and keeps the current one.
void numberLines(Cursor& lines, QStringView field);

}  // namespace qm
