#pragma once

#include <QString>

namespace qm {

/// Writes the file's bytes, unchanged, to a printer's device: USB, parallel or serial (at the speed it is set to).
/// Throws PrinterError when it cannot be opened, or takes nothing for half a minute.
void writeToDevice(const QString& device, const QString& file);

/// Whether the name is a port that the system names without a path: COM3 or LPT1 on Windows; none on Linux, whose
/// ports are paths under /dev.
bool isPortName(const QString& name);

}  // namespace qm
