/*
 * Owns the open connections by handle; closing one destroys it, which rolls back what it had not
 * committed.
 */
#include "platform/server/connections.h"

#include "platform/server/connection.h"

namespace qm {

Connections::Connections() = default;
Connections::~Connections() = default;

int Connections::open(const QString& connectionText) {
    auto connection = std::make_unique<Connection>(connectionText);
    // The connection is made first, so a refused one throws without using up a handle. The first
    // handle is 1.
    open_.emplace(++lastHandle_, std::move(connection));
    return lastHandle_;
}

void Connections::close(int handle) {
    open_.erase(handle);
}

void Connections::closeAll() {
    open_.clear();
}

Connection* Connections::find(int handle) const {
    const auto found = open_.find(handle);
    return found == open_.end() ? nullptr : found->second.get();
}

Connection& Connections::operator[](int handle) const {
    if (Connection* connection = find(handle)) return *connection;
    throw ServerError({u"尚未連線到資料庫伺服器", u"There is no connection to the database server"});
}

}  // namespace qm
