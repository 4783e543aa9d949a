#include "support/print_server.h"

namespace qm {

void usePrintServerAt(const QString&) {}

}  // namespace qm
