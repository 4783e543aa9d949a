#pragma once

#include "platform/values/text.h"

class QWidget;

namespace qm {

/// Opens the program file at the real `path` in the editor, empty when there is none yet, and waits until it closes.
void editProgram(const QString& path, Language language, QWidget* parent);

}  // namespace qm
