#include "support/pseudo_terminal.h"

namespace qm {

// Windows has no pseudo-terminal; the tests that need one are skipped there (system_gaps_windows.cpp), after their
// fixtures were made: so this one is made, and does nothing.
PseudoTerminal::PseudoTerminal() = default;

PseudoTerminal::~PseudoTerminal() = default;

void PseudoTerminal::plugInto(const QString&, int) const {}
void PseudoTerminal::send(const QByteArray&) const {}
void PseudoTerminal::keepSending(const QByteArray&) {}

QByteArray PseudoTerminal::received() const {
    return {};
}

}  // namespace qm
