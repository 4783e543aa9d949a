/*
 * Hands the socket's name to the CUPS client library as its server.
 */
#include "support/print_server.h"

#include <cups/cups.h>

namespace qm {

void usePrintServerAt(const QString& socket) {
    cupsSetServer(qPrintable(socket));
}

}  // namespace qm
