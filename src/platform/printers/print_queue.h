#pragma once

// The system's print queues: CUPS, or the spooler of Windows.

#include <QString>

#include <optional>

#include "platform/pages/length.h"

namespace qm {

/// The queue of that name, in which a blank also matches '_'; the default queue for an empty name.
/// Throws PrinterError for one that is paused or refuses jobs, where labels would wait unnoticed.
std::optional<QString> findQueue(const QString& name);

/// Hands over a file: raw, or, when `paper` is given, as a PDF that is printed unscaled on paper of that size.
void submitToQueue(const QString& queue, const QString& file, std::optional<Size> paper);

}  // namespace qm
