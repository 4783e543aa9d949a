#pragma once

// The on-screen keyboard's rules: values as text and back, and the phonetic dictionary.

#include "platform/data/workspace.h"

namespace qm::keyboard {

/// The value as the edit box shows it. Zero and the empty date are empty text.
QString textToEdit(const Value& value, DateFormat format);

/// "D" for a date, "N" for a number, "C" for anything else.
QString typeLetterOf(const Value& value);

/// The edited text as a value of that type; the empty value when it spells none.
Value answerOf(const QString& text, const QString& typeLetter, DateFormat format);

/// The words of `WORDSET` whose reading begins with `symbols`, in Big5 order; all of them for the limit 0.
QStringList candidatesFor(Workspace& workspace, const QStringList& symbols, int limit = 0);

}  // namespace qm::keyboard
