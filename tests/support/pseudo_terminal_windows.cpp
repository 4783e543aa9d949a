#include "support/pseudo_terminal.h"

#include <stdexcept>

namespace qm {

// Windows has no pseudo-terminal; the tests that need one are left out there (system_gaps_windows.cpp).
PseudoTerminal::PseudoTerminal() {
    throw std::runtime_error("Windows has no pseudo-terminal");
}

PseudoTerminal::~PseudoTerminal() = default;

void PseudoTerminal::plugInto(const QString&, int) const {}
void PseudoTerminal::send(const QByteArray&) const {}
void PseudoTerminal::keepSending(const QByteArray&) {}

QByteArray PseudoTerminal::received() const {
    return {};
}

}  // namespace qm
