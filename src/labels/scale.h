#pragma once

#include "core/context.h"
#include "platform/desktop/serial_port.h"

namespace qm {

/// In the order of the settings' options. A Taiwanese catty has sixteen taels.
enum class ScaleUnit { kilogram, catty, gram, hundredGrams, pound, ounce };
enum class ScaleModel { ae330, appII };

/// The weight in what a scale sent: its newest stable, gross and positive line that came twice in a row.
/// 0 when there is none, or when the model does not have the unit.
Decimal weightIn(const QByteArray& received, ScaleUnit unit, ScaleModel model);

/// One gross weight, in the unit of the settings, from the scale on `port`: a port number or the path of a device.
/// 0 for port 0, a port that cannot be used, a scale that stays silent, and a load that has not come to rest.
/// It shows no message, and keeps the window painted while it waits. The port is open only meanwhile.
Decimal readweight(Context& context, SerialPort& control, const Value& port);

void addScale(Context& context);

}  // namespace qm
