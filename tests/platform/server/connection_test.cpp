/*
 * Checks a server connection against a live database: values, changes, transactions and logins. In
 * the fixture's tests the statements under test go through `connection`, while `server` sets the
 * table up and reads it back on its own, so that uncommitted rows stay unseen. The tests of the
 * dialect and the driver list at the end use no fixture.
 */
#include "platform/server/connections.h"
#include "support/test_server.h"
#include "support/testing.h"

namespace qm {
namespace {

class ServerConnection : public testing::Test {
protected:
    ServerConnection() { server.run(u"create table goods (goodno varchar(10) primary key, qty int)"_s); }

    void add(const char16_t* code) { connection.insert(u"goods"_s, {{u"goodno", code}}); }

    /// As another workstation sees them.
    QString codes() {
        return server.rows(u"select string_agg(goodno, '' order by goodno) s from goods"_s)[0].text(u"s");
    }

    // Must stand before `connection`, whose initializer asks it for the connection text. Members
    // are destroyed in reverse, so the connection goes first.
    TestServer server;
    Connection connection{server.connectionText()};
};

TEST_F(ServerConnection, EveryKindOfValueComesBackAsItWasSent) {
    // The first text fills its seven characters exactly and holds a quote, a question mark and a
    // backslash, which must not be read as SQL. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold.
    const std::vector<std::tuple<QString, Value, FieldType>> cases{
        {u"varchar(7)"_s, u"許功蓋'?\\堃", FieldType::varchar},
        {u"varchar(6)"_s, u"", FieldType::varchar},
        {u"char(10)"_s, u"鳳梨酥", FieldType::character},
        {u"text"_s, u"長文😀\r\nx"_s.repeated(3000), FieldType::memo},
        {u"numeric(22,4)"_s, -123456789012345678.1234_d, FieldType::numeric},
        {u"numeric"_s, 0.000000000125_d, FieldType::numeric},
        {u"double precision"_s, 0.00001_d, FieldType::numeric},
        {u"int"_s, -7, FieldType::integer},
        {u"bigint"_s, 9007199254740993, FieldType::numeric},
        {u"boolean"_s, true, FieldType::logical},
        {u"boolean"_s, false, FieldType::logical},
        {u"date"_s, QDate(2024, 2, 29), FieldType::date},
        {u"timestamp"_s, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 120)), FieldType::dateTime},
        {u"bytea"_s, QByteArray("\0\\\xff", 3).repeated(4000), FieldType::general},
    };
    for (const auto& [type, value, fieldType] : cases) {
        SCOPED_TRACE(type.toStdString());
        // The server folds the unquoted capital V to lower case, so the column is found as `v`
        // below.
        connection.run(u"drop table if exists t; create table t (n int, V %1)"_s.arg(type));
        connection.insert(u"t"_s, {{u"n", 1}, {u"v", value}});
        connection.insert(u"t"_s, {{u"n", 2}, {u"v", Value()}});
        // The value also goes out as a parameter and must equal the stored one on the server.
        // Ordering by n puts that row before the null one.
        const auto answer = connection.cursor(u"select v from t where v = ? or v is null order by n"_s, {value});
        EXPECT_EQ(answer->field(u"v").type, fieldType);
        EXPECT_EQ(answer->get(u"v"), value);
        answer->skip();
        EXPECT_TRUE(answer->get(u"v").isNull());
    }
}

TEST_F(ServerConnection, AnswersNameTheirColumnsAndCountChanges) {
    add(u"A");
    add(u"B");
    // A null date as a condition must find the rows whose qty is null, here both. A plain
    // comparison with null would find none.
    EXPECT_EQ(connection.update(u"goods"_s, {{u"qty", 3}}, {{u"qty", QDate()}}), 2);
    EXPECT_EQ(connection.remove(u"goods"_s, {{u"goodno", u"' or '1'='1"}}), 0);
    // A column without a name becomes `exp`, and a repeated name gets a number. Without a count,
    // firstRows() asks for one row, so only one of the two comes back.
    EXPECT_EQ(connection.rows(connection.dialect().firstRows(u"select qty + 1, qty, qty from goods"_s)),
              (Rows{{{u"exp", 4}, {u"qty", 3}, {u"qty1", 3}}}));
    EXPECT_FALSE(connection.first(u"select * from goods where qty > ?"_s, {3.5_d}));
    EXPECT_THAT(errorOf([&] { connection.run(u"select * from 沒有"_s); }), Mentions(u"沒有"));
}

TEST_F(ServerConnection, ManualTransactionsKeepOnlyWhatIsCommitted) {
    connection.setManualTransactions(true);
    add(u"A");
    // The refused duplicate may undo only itself: the first A has to survive in the open
    // transaction until the commit.
    EXPECT_THROW(add(u"A"), ServerError);
    EXPECT_EQ(codes(), u"");
    connection.commit();
    add(u"B");
    connection.rollback();
    add(u"C");
    // Leaving manual mode drops what was not committed, here C. D is then stored at once.
    connection.setManualTransactions(false);
    add(u"D");
    EXPECT_EQ(codes(), u"AD");
}

TEST_F(ServerConnection, AnInnerTransactionUndoesOnlyItsOwnStatements) {
    {
        ServerTransaction outer(connection);
        add(u"A");
        {
            // It ends without a commit, so B is undone, and the failed insert within it leaves the
            // outer transaction usable for C.
            const ServerTransaction inner(connection);
            add(u"B");
            EXPECT_THROW(add(u"A"), ServerError);
        }
        add(u"C");
        outer.commit();
    }
    {
        // This one is never committed, so D is lost although the inner transaction committed it.
        const ServerTransaction outer(connection);
        ServerTransaction inner(connection);
        add(u"D");
        inner.commit();
    }
    add(u"E");
    EXPECT_EQ(codes(), u"ACE");
}

TEST_F(ServerConnection, ACommitThatFailedDoesNotSucceedWhenTriedAgain) {
    // The deferred constraint is checked at the commit, so the insert of two equal quantities
    // succeeds and the commit fails.
    server.run(u"alter table goods add unique (qty) deferrable initially deferred"_s);
    connection.setManualTransactions(true);
    connection.run(u"insert into goods values ('A', 1), ('B', 1)"_s);
    EXPECT_THROW(connection.commit(), ServerError);
    // If this passed, a caller that tries again would believe that A and B were stored.
    EXPECT_THROW(connection.commit(), ServerError);
    connection.setManualTransactions(false);
    add(u"C");
    EXPECT_EQ(codes(), u"C");
}

TEST_F(ServerConnection, APasswordMayHoldAnyCharacterAndAWrongOneIsRefused) {
    ServerLogin login = server.login();
    login.user = login.database;
    // Semicolons, equals signs and braces have a meaning in a connection string, so
    // connectionText() must quote them.
    login.password = u"a;DATABASE=x} {%41=+"_s;
    server.run(u"create user %1 password '%2'"_s.arg(login.user, login.password));
    Connections connections;
    const int handle = connections.open(connectionText(login));
    // Shows that the database name inside the password was not taken for a setting.
    EXPECT_EQ(connections[handle].first(u"select current_database() d"_s)->text(u"d"), login.database);

    connections.close(handle);
    EXPECT_THROW(connections[handle], ServerError);
    login.password = u"wrong"_s;
    EXPECT_THROW(connections.open(connectionText(login)), ServerError);
}

TEST(ServerDialect, SqlServerTakesItsRowLimitBehindDistinct) {
    const Dialect dialect = Dialect::of(u"Microsoft SQL Server"_s);
    EXPECT_EQ(dialect.firstRows(u"SELECT DISTINCT a from t"_s, 5), u"SELECT DISTINCT top 5 a from t");
    // `distinctive` only begins like the keyword, so the limit goes straight behind `select`.
    EXPECT_EQ(dialect.firstRows(u"select distinctive from t"_s), u"select top 1 distinctive from t");
}

TEST(ServerDrivers, BrowsingReadsTheFirstListAndSurvivesAMissingDriver) {
    // Reading stops at the end of the first braces, which leaves out {x}, and the empty names
    // after the last commas are dropped.
    EXPECT_EQ(serversIn(u"SERVER:Server={(local), SHOP\\A,,};*APP:Name={x}"_s),
              (QStringList{u"(local)"_s, u"SHOP\\A"_s}));
    EXPECT_THAT(serversIn(u"SERVER:Server=?"_s), testing::IsEmpty());
    EXPECT_THAT(browseServers(u"No such driver"_s), testing::IsEmpty());
}

}  // namespace
}  // namespace qm
