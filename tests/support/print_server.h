#pragma once

#include <QString>

namespace qm {

/// Has this process's print jobs and questions about queues go to the print server listening at `socket`, and to no
/// other: on Linux, CUPS. Windows' spooler has no such choice; there the machine's own printers stay.
void usePrintServerAt(const QString& socket);

}  // namespace qm
