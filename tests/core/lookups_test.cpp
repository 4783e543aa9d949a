#include "core/lookups.h"

#include "core/globals.h"
#include "core/marks.h"
#include "core/server_procedures.h"
#include "platform/server/connections.h"
#include "support/test_server.h"
#include "support/workstation.h"

namespace qm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class LocalLookups : public WorkstationTest {
protected:
    LocalLookups() {
        goods.append({{u"goodno", u"A10"}, {u"name", u"餅"}, {u"price", 20}, {u"made", QDate(2024, 1, 5)}});
        goods.append({{u"goodno", u"A1"}, {u"name", u"茶"}, {u"price", 12.5_d}});
        goods.append({{u"goodno", u"A1"}, {u"name", u"糖"}, {u"price", 7}});
        addLookups(context);
    }

    Value call(QStringView procedure, const Values& arguments) {
        return context.procedures().call(procedure, arguments);
    }

    Cursor& goods =
        context.workspace().create(u"goods"_s, parseFields(u"goodno C(6), name C(4), price N(6,2), made D"));
};

TEST_F(LocalLookups, FindTheWholeKeyAndLeaveTheTableThere) {
    EXPECT_EQ(call(u"getfldname", {u"A1  ", u"goods", u"goodno", u"name"}).text(), u"茶");
    EXPECT_EQ(goods.recno(), 2);
    EXPECT_EQ(call(u"get2fldname", {u"A1", 7, u"goods", u"goodno", u"price", u"name"}).text(), u"糖");
    EXPECT_EQ(call(u"get3fldname", {u"a1", 14, u"糖", u"goods", u"LOWER(goodno)", u"price*2", u"name", u"goodno+name"}),
              Value(u"A1    糖"));

    for (const auto& [result, empty] :
         {std::pair<Value, Value>{u"name", u""}, {u"price", 0}, {u"made", QDate()}, {u"price+1", 0}})
        EXPECT_EQ(call(u"getfldname", {u"A", u"goods", u"goodno", result}), empty);
    EXPECT_TRUE(goods.eof());
}

TEST_F(LocalLookups, GatherTheRowsThatBeginWithTheKey) {
    const auto gather = [&](const Value& key, const Value& result, const Value& type, int most) {
        return call(u"getbfldname", {key, u"goods", u"goodno", result, type, most});
    };
    EXPECT_EQ(gather(u"A1", u"name", u"C", 9), Value(u"餅,茶,糖,"));
    EXPECT_EQ(gather(u"A1", u"goodno+name", u"C", 1), Value(u"A10   餅"));
    EXPECT_EQ(gather(u"A10", u"made", u"D", 3), Value(u"113.01.05,"));
    EXPECT_EQ(gather(u"A1", u"price", u"N", 2), Value(12.5_d));
    EXPECT_EQ(gather(u"B", u"price", u"N", 2), Value(u""));
    EXPECT_EQ(gather(u" ", u"name", u"C", 2), Value(u""));
    EXPECT_EQ(call(u"getmemotrim", {u" 甲\r\n乙 \n丙 "}).text(), u"甲乙 丙");
}

class ServerProcedures : public WorkstationTest {
protected:
    ServerProcedures() {
        server.run(
            uR"(create table st_goods (goodno varchar(9), name varchar(9), price numeric(9,4));
                       insert into st_goods values ('A''1', '茶', 12.5), ('B', null, null))"_s);
        context.set(_xNowuser, server.login().user + u' ');
        context.set(_xnowpwd, server.login().password);
        handle = getcnt(context, server.login().server, server.login().database);
        context.set(_xConnectionid, handle);
        addLookups(context);
        addServerProcedures(context);
    }

    Value call(QStringView procedure, const Values& arguments) {
        return context.procedures().call(procedure, arguments);
    }
    Value lookUp(const Value& key, const Value& result) {
        return call(u"getsqlname", {key, u"st_goods", u"goodno", u"name, price", result});
    }

    TestServer server;
    int handle = 0;
};

TEST_F(ServerProcedures, LookUpsGiveTheFieldOrItsEmptyValue) {
    EXPECT_EQ(lookUp(u"A'1", u"name").text(), u"茶");
    for (const Value& key : {Value(u"B"), Value(u"' or ''='")}) {
        EXPECT_EQ(lookUp(key, u"name").text(), u" ");
        EXPECT_EQ(lookUp(key, u"price"), Value(0));
    }
    EXPECT_EQ(lookUp({}, u"price").text(), u" ");
    EXPECT_EQ(call(u"get2sqlname", {u"A'1", 12.50004_d, u"st_goods", u"goodno", u"price", u"*", u"name"}).text(),
              u"茶");
    EXPECT_THAT(messages.statuses, IsEmpty());
}

TEST_F(ServerProcedures, LookUpsTryAgainUntilTabOrTheLimit) {
    messages.keys = {Qt::Key_A, Qt::Key_Tab};
    EXPECT_EQ(lookUp(u"B", u"goodno").text(), u" ");
    EXPECT_EQ(std::exchange(messages.statuses, {}), QStringList(2, u"遠端存取中.........#1"_s));

    context.setMark(marks::lookupTries, u"003"_s);
    context.connections().closeAll();
    EXPECT_EQ(lookUp(u"B", u"price").text(), u" ");
    EXPECT_EQ(messages.statuses, QStringList(3, u"遠端存取中.........#3"_s));
}

TEST_F(ServerProcedures, SqlrunOpensTheAnswerAndReportsARefusal) {
    EXPECT_TRUE(call(u"sqlrun", {u"select * from st_goods order by goodno", u"answer"}).logical());
    EXPECT_EQ(context.workspace()[u"answer"].number(u"price"), 12.5_d);
    EXPECT_FALSE(sqlrun(context, u"select nothing"_s));
    EXPECT_THAT(messages.take(), ElementsAre(u"通道無法建立,請重新進入"));

    context.set(_xnowpwd, u"wrong"_s);
    EXPECT_LT(getcnt(context, server.login().server, server.login().database), 0);
    EXPECT_THAT(messages.take(), IsEmpty());
}

TEST_F(ServerProcedures, TransactionsAreSwitchedAndCommittedWithRetries) {
    EXPECT_EQ(call(u"sqlsettrans", {handle, 2}), Value(1));
    sqlrun(context, u"delete from st_goods"_s);
    EXPECT_EQ(server.rows(u"select * from st_goods"_s).size(), 2);
    EXPECT_EQ(sqlsetcomi(context, handle), 1);
    EXPECT_THAT(server.rows(u"select * from st_goods"_s), IsEmpty());

    EXPECT_EQ(sqlsetcomi(context, handle + 1), -1);
    ASSERT_EQ(messages.statuses.size(), 19);
    EXPECT_EQ(messages.statuses.last(), u"通道品質不良,請檢查通道<commimt error>...#   20");
    context.setMark(marks::transactionTries, u"001"_s);
    EXPECT_EQ(sqlsettrans(context, handle + 1, TransactionMode::manual), -1);
    EXPECT_EQ(messages.statuses.size(), 19);
    EXPECT_THAT(messages.take(), ElementsAre(u"存檔通道連結不成功(Set Commit. Error),請重存",
                                             u"通道連結不成功(Set Trans. Error),請重存"));
}

TEST_F(ServerProcedures, MarksAreKeptOnTheServerByProgram) {
    const QString program = u"LABEL"_s;
    EXPECT_EQ(savesqlmark(context, program, u"sysmark1"_s), -4);
    EXPECT_EQ(savesqlmark(context, program, u"sysmark"_s), -1);
    EXPECT_EQ(getsqlmark(context, program), -1);

    server.run(u"create table sysinit (prgname varchar(9), sysmark char(500))"_s);
    EXPECT_EQ(savesqlmark(context, program, u"sysmark2"_s), -3);
    for (const QChar last : u"1234567890abcdefghij"_s)
        server.run(u"alter table sysinit add sysmark%1 char(500)"_s.arg(last));
    EXPECT_EQ(getsqlmark(context, program), -2);

    Variables& variables = context.variables();
    variables.set(u"_xSysmark2", u"x'y");
    variables.set(u"_xSysmarkb", u"b");
    EXPECT_EQ(savesqlmark(context, program, u"sysmark2"_s), 1);
    EXPECT_EQ(savesqlmark(context, program, u"sysmarkb"_s), 1);
    variables.set(u"_xSysmark2", u"");
    variables.set(u"_xSysmarkb", false);
    EXPECT_EQ(getsqlmark(context, program), 1);
    EXPECT_EQ(variables.get(u"_xSysmark2").text(), u"x'y"_s.leftJustified(500));
    EXPECT_EQ(variables.get(u"_xSysmarkb").text(), QString(500, u'0'));
    EXPECT_EQ(server.rows(u"select prgname from sysinit"_s).size(), 1);
}

using ServerList = WorkstationTest;

TEST_F(ServerList, NamesEachServerOnceAndIsNeverWithoutAnElement) {
    EXPECT_THAT(tidyServerNames({u"till"_s, u"(LOCAL)"_s, u"shop"_s, u"TILL"_s}, u"SHOP"_s),
                ElementsAre(u"SHOP", u"till"));
    EXPECT_TRUE(GetSQLServersList(context, u"aServers"_s));
    EXPECT_EQ(context.variables().get(u"aServers").list(), Values{u""});
}

}  // namespace
}  // namespace qm
