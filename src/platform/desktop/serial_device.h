#pragma once

#include <QString>

namespace qm {

/// The device of the serial port COMn: a built-in port where there is one, else the n-th USB adapter.
QString serialDevice(int number);

}  // namespace qm
