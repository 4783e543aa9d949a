/*
 * Picks one IPv4 address, as text, from the lists Qt gives for this machine's interfaces or for a
 * host name. Both lookups share one filter, which skips IPv6 entries and gives nullopt when
 * nothing is left.
 */
#include "platform/desktop/network_names.h"

#include <QHostInfo>
#include <QNetworkInterface>

namespace qm::desktop {
namespace {

std::optional<QString> firstIpv4(const QList<QHostAddress>& addresses) {
    for (const QHostAddress& address : addresses)
        if (address.protocol() == QAbstractSocket::IPv4Protocol) return address.toString();
    return std::nullopt;
}

}  // namespace

std::optional<QString> localAddress() {
    QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    addresses.removeIf([](const QHostAddress& address) { return address.isLoopback(); });
    return firstIpv4(addresses);
}

std::optional<QString> addressOf(const QString& host) {
    // Blocks the calling thread until the lookup ends; a failed lookup has an empty list and so
    // gives nullopt.
    return firstIpv4(QHostInfo::fromName(host).addresses());
}

}  // namespace qm::desktop
