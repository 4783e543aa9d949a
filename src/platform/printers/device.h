#pragma once

#include <QString>

namespace qm {

/// Writes the file's bytes, unchanged, to a printer's device: USB, parallel or serial (at the speed it is set to).
/// Throws PrinterError when it cannot be opened, or takes nothing for half a minute.
void writeToDevice(const QString& device, const QString& file);

}  // namespace qm
