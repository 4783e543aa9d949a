#pragma once

#include "platform/server/connection.h"
#include "platform/server/drivers.h"

namespace qm {

/// An empty database of the test's own, on the PostgreSQL that scripts/with-postgres.sh runs. Throws when there is
/// none. That script also registers PostgreSQL's driver as "SQL SERVER", so the application's own login reaches it.
///
///     TestServer server;
///     server.run(u"create table st_goods (goodno varchar(20) primary key, listprice numeric(14,4))"_s);
///     const int handle = connections.open(server.connectionText());
class TestServer {
public:
    TestServer();
    ~TestServer();
    Q_DISABLE_COPY_MOVE(TestServer)

    const ServerLogin& login() const { return login_; }
    QString connectionText() const { return qm::connectionText(login_); }

    /// A connection of its own: another workstation.
    Connection& connection() { return *connection_; }

    /// Runs statements there, several when they are separated by ';'.
    void run(const QString& statements, const Values& parameters = {}) { connection_->run(statements, parameters); }
    Rows rows(const QString& select, const Values& parameters = {}) { return connection_->rows(select, parameters); }

private:
    ServerLogin login_;
    std::unique_ptr<Connection> connection_;
};

}  // namespace qm
