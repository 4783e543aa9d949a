/*
 * Checks a view whose buffered changes are written back to a server table. The tests change rows
 * in the view, in some cases change the same rows through `server` meanwhile, call update() and
 * compare what stored() reads outside the view's connection. They cover key changes, conflicts,
 * and changes that must wait again after a failure or rollback.
 */
#include "platform/server/remote_view.h"

#include "platform/server/connections.h"
#include "platform/xbase/errors.h"
#include "support/test_server.h"
#include "support/testing.h"

namespace qm {
namespace {

class RemoteViewTest : public testing::Test {
protected:
    RemoteViewTest() {
        server.run(
            uR"(create table item (tradeno varchar(8), pkno int, name varchar(4), qty numeric(8,2), due date,
                                          primary key (tradeno, pkno));
                       insert into item values ('T1', 1, '茶', 1), ('T1', 2, '餅', 2), ('T2', 1, '糖', 3))"_s);
        // The parameters are a function, so requery() takes `tradeno` as it is by then. `twice` is
        // calculated and therefore not among the updatable fields.
        view = openRemoteView(connections, handle,
                              {.select = u"select *, qty * 2 as twice from item where tradeno = ? order by pkno"_s,
                               .parameters = [this] { return Values{tradeno}; },
                               .table = u"item"_s,
                               .key = {u"tradeno"_s, u"pkno"_s},
                               .updatable = {u"tradeno"_s, u"pkno"_s, u"name"_s, u"qty"_s, u"due"_s}});
        view->setBuffering(Buffering::table);
    }

    QString stored() {
        return server.rows(u"select string_agg(name || qty, ' ' order by tradeno, pkno) s from item"_s)[0].text(u"s");
    }

    TestServer server;
    Connections connections;
    const int handle = connections.open(server.connectionText());
    QString tradeno = u"T1"_s;
    // Declared last, so it is destroyed before the connections it works through.
    std::unique_ptr<Cursor> view;
};

TEST_F(RemoteViewTest, WritesItsChangesBackAndRequeriesWithTheParameterAsItIsNow) {
    EXPECT_EQ(connectionHandleOf(*view), handle);
    // The key itself changes from 1 to 5, so the row must be found on the server by its old key.
    // The value for `twice` is not sent.
    view->set({{u"pkno", 5}, {u"qty", 1.25_d}, {u"twice", 0}});
    view->skip();
    view->remove();
    // Takes the key of the row just removed, so the deletion has to reach the server before this
    // insertion.
    view->append({{u"tradeno", u"T1"}, {u"pkno", 2}, {u"name", u"許功蓋堃"}, {u"qty", 7}});
    EXPECT_EQ(stored(), u"茶1.00 餅2.00 糖3.00");
    view->update();
    EXPECT_EQ(stored(), u"許功蓋堃7.00 茶1.25 糖3.00");

    view->set(u"due", QDate(2024, 1, 5));
    EXPECT_NO_THROW(view->update());

    tradeno = u"T2"_s;
    view->requery();
    EXPECT_EQ(view->count(), 1);
    EXPECT_EQ(view->number(u"twice"), 6);
}

TEST_F(RemoteViewTest, AConflictWritesNothingUntilItIsOverridden) {
    view->set(u"qty", 10);
    view->skip();
    view->set(u"qty", 20);
    server.run(u"update item set name = '綠茶' where name = '茶'; update item set qty = 9 where name = '餅'"_s);
    EXPECT_THROW(view->update(), ConflictError);
    // The first row's 10 is not written either: update() stores all changes or none.
    EXPECT_EQ(stored(), u"綠茶1.00 餅9.00 糖3.00");

    view->update(Extent::allRows, OnConflict::override);
    // The other's new name 綠茶 stays, because only the changed field is written.
    EXPECT_EQ(stored(), u"綠茶10.00 餅20.00 糖3.00");

    view->set(u"qty", 21);
    server.run(u"delete from item"_s);
    // Overriding cannot help where the row is gone.
    EXPECT_THROW(view->update(Extent::allRows, OnConflict::override), ConflictError);
}

TEST_F(RemoteViewTest, ChangesWaitAgainAfterAFailureOrARollback) {
    Connection& connection = connections[handle];
    connection.setManualTransactions(true);
    view->set(u"qty", 10);
    // T2 with 1 is already the key of 糖, so the update fails and takes the first row's change back
    // with it.
    view->append({{u"tradeno", u"T2"}, {u"pkno", 1}, {u"name", u"米"}, {u"qty", 4}});
    EXPECT_THROW(view->update(), DuplicateKeyError);
    connection.commit();
    EXPECT_EQ(stored(), u"茶1.00 餅2.00 糖3.00");

    view->set(u"pkno", 2);
    view->update();
    connection.rollback();
    // The rollback undid what update() had written, so the view must count both changes as unsaved
    // again.
    EXPECT_TRUE(view->isModified());
    view->update();
    connection.commit();
    EXPECT_EQ(stored(), u"茶10.00 餅2.00 糖3.00 米4.00");
}

}  // namespace
}  // namespace qm
