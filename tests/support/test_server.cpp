/*
 * Creates a database with a random name for each TestServer and drops it at the end, so that tests
 * can run side by side on one server.
 */
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <QUuid>

namespace qm {
namespace {

ServerLogin loginTo(const QString& database) {
    if (qEnvironmentVariableIsEmpty("QM_TEST_SERVER"))
        throw std::runtime_error("This test needs a database server: run it through scripts/with-postgres.sh");
    return {qEnvironmentVariable("QM_TEST_SERVER"), qEnvironmentVariable("QM_TEST_USER"),
            qEnvironmentVariable("QM_TEST_PASSWORD"), database};
}

// Connects to the database "postgres", because PostgreSQL does not drop a database from a
// connection to it.
void administer(const QString& statement) {
    Connection(connectionText(loginTo(u"postgres"_s))).run(statement);
}

}  // namespace

TestServer::TestServer() : login_(loginTo(u"test_"_s + QUuid::createUuid().toString(QUuid::Id128))) {
    administer(u"create database %1 template template0"_s.arg(login_.database));
    connection_ = std::make_unique<Connection>(connectionText());
}

TestServer::~TestServer() {
    // Our own connection closes first; "force" then ends those that the test left open, which
    // would otherwise block the drop.
    connection_.reset();
    EXPECT_NO_THROW(administer(u"drop database %1 with (force)"_s.arg(login_.database)));
}

}  // namespace qm
