#pragma once

// IPv4 addresses, as text such as "192.168.1.20".

#include <QString>

#include <optional>

namespace qm::desktop {

/// This computer's, on the first network that is up; never the loopback address.
std::optional<QString> localAddress();

/// The first that the name resolves to.
std::optional<QString> addressOf(const QString& host);

}  // namespace qm::desktop
