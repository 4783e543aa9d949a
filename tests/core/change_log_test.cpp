/*
 * Exercises the change log in its local table, its CSV archive and its server table. The fixture
 * switches the log on; tests then call prepareChangeLog to get the local table, write through
 * insertlog or addRows, and read back through a workspace of their own. The server test skips the
 * local table and creates one on a test server instead.
 */
#include "core/change_log.h"

#include <QDir>

#include "core/core_procedures.h"
#include "core/globals.h"
#include "core/marks.h"
#include "core/settings_file.h"
#include "platform/programs/program_runner.h"
#include "platform/server/connections.h"
#include "platform/values/files.h"
#include "support/test_server.h"
#include "support/workstation.h"

namespace qm {
namespace {

using testing::ElementsAre;

class ChangeLog : public WorkstationTest {
protected:
    ChangeLog() { context.setMark(marks::changeLog, u"1"_s); }

    // Opens the table afresh on each call, so it shows what was stored and leaves no cursor open
    // for the next step.
    Rows rows() { return Workspace(context.environment()).open(u"sysqmlog"_s).rows(); }
    // A folder that does not exist lists as empty, so this also works before the first archive.
    QStringList archives() const { return QDir(folder.path(u"upd"_s)).entryList(QDir::Files); }

    // The workspace ends with the method, so the table is not left open here when a test goes on
    // to archive it; an open table elsewhere blocks that, as StaysWholeWhenItCannotBeArchived
    // shows.
    void addRows(int count) {
        Workspace workspace(context.environment());
        Cursor& log = workspace.open(u"sysqmlog"_s);
        Transaction transaction(workspace);
        for (int i = 0; i < count; ++i) log.append({{u"sysname", u"商品"}});
        transaction.commit();
    }
};

TEST_F(ChangeLog, WritesARowOnlyWhenItIsOnAndHasATable) {
    // Of the four calls two leave a row. This one comes before the table exists and the last has
    // the mark at 0; a blank mark, as in the third, still counts as on.
    insertlog(context, {.sysname = u"no table yet"_s});
    prepareChangeLog(context);
    context.set(_xToday, QDate(2023, 12, 31));
    addCoreProcedures(context);
    context.programs().runCommand(u"insertlog('a一二三四五六七八九十', 'A001', ' abortbtn ', '', null, 'X')"_s);
    context.setMark(marks::changeLog, u" "_s);
    insertlog(context, {.cmdname = u"s參數設定-START"_s, .remark = u"备"_s});
    context.setMark(marks::changeLog, u"0"_s);
    insertlog(context, {.sysname = u"off"_s});

    const Rows written = rows();
    ASSERT_EQ(written.size(), 2U);
    // The name is cut by bytes, not characters: a is 1 byte and nine Chinese characters are 18,
    // making 19, and the tenth would pass the field's 20. The row's date comes from the clock, but
    // the one in transnote from _xToday.
    const Row expected{{u"datadate", now.date()}, {u"sysname", u"a一二三四五六七八九"},   {u"starttime", u"09:41:00"},
                       {u"cmdname", u"放棄"},     {u"transnote", u"20231231/_RUN000001"}, {u"rem", u""}};
    for (const auto& [name, value] : expected) EXPECT_EQ(written[0].get(name), value) << name.toStdString();
    EXPECT_EQ(written[1].text(u"cmdname"), u"s參數設定-START"_s);
    // A character that the table's code page lacks is written as its code point.
    EXPECT_EQ(written[1].text(u"rem"), u"U+5907"_s);
    EXPECT_THAT(messages.take(), ElementsAre());
}

TEST_F(ChangeLog, TheInstallationsFilesStayInTheProgramFolderWhileAnotherIsCurrent) {
    prepareChangeLog(context);
    makeFolder(folder.path(u"data"_s));
    {
        // Makes data the current folder until the block closes, so the checks after it run with
        // the former folder restored.
        const InFolder inData(context.paths(), u"data"_s);
        insertlog(context, {.sysname = u"維護"_s});
        saveSettings(context);
    }
    EXPECT_EQ(rows().size(), 1U);
    EXPECT_TRUE(QFileInfo::exists(folder.path(u"sysinit.ovl"_s)));
    EXPECT_THAT(QDir(folder.path(u"data"_s)).entryList(QDir::Files), ElementsAre());
}

TEST_F(ChangeLog, AnOlderLayoutKeepsItsRows) {
    Workspace(context.environment())
        .create(u"sysqmlog"_s, parseFields(u"datadate D, sysname C(20)"))
        .append({{u"sysname", u"舊"}});
    prepareChangeLog(context);
    insertlog(context, {.remark = u"new"_s});
    const Rows written = rows();
    ASSERT_EQ(written.size(), 2U);
    EXPECT_EQ(written[0].text(u"sysname"), u"舊"_s);
    EXPECT_EQ(written[1].text(u"rem"), u"new"_s);
    // No working file whose name starts with an underscore may remain from the change of layout.
    EXPECT_THAT(QDir(folder.path()).entryList({u"_*"_s}), ElementsAre());
}

TEST_F(ChangeLog, IsArchivedPast10000RowsWithoutOverwriting) {
    prepareChangeLog(context);
    // Exactly 10000 rows stay where they are; the one added below makes 10001 and sets off the
    // archive.
    addRows(10000);
    archiveChangeLog(context);
    EXPECT_THAT(archives(), ElementsAre());

    addRows(1);
    // Takes the name the archive would get at this date and hour, so the new one has to fall back
    // to the suffix _2.
    const QString earlier = folder.write(u"upd/qmlog20240105_09.csv"_s, "earlier");
    archiveChangeLog(context);
    EXPECT_EQ(readFile(earlier), "earlier");
    const QByteArray archive = readFile(folder.path(u"upd/qmlog20240105_09_2.csv"_s));
    // One line for the headings and 10001 for the rows.
    EXPECT_EQ(archive.count('\n'), 10002);
    EXPECT_TRUE(archive.startsWith("datadate,sysname,tradeno,starttime,cmdname,hostid,osuser,dbuser,okmark,transnote"));
    EXPECT_TRUE(rows().empty());
}

TEST_F(ChangeLog, StaysWholeWhenItCannotBeArchived) {
    prepareChangeLog(context);
    addRows(10001);
    Workstation other(folder.path());
    // While another workstation holds the table open the archive cannot go ahead, and both answers
    // given here are used up.
    other.context.workspace().open(u"sysqmlog"_s);
    messages.answers = {Button::no, Button::yes};
    archiveChangeLog(context);
    EXPECT_EQ(messages.take().size(), 2);

    other.context.workspace().closeAll();
    // With a file named upd the folder cannot be made. The rows must survive this, so they may be
    // removed only after the archive has been written.
    folder.write(u"upd"_s, "a file where the folder belongs");
    EXPECT_THROW(archiveChangeLog(context), FileError);
    EXPECT_EQ(rows().size(), 10001U);
}

TEST_F(ChangeLog, GoesToTheServerTableOfItsSuffix) {
    TestServer server;
    server.run(
        uR"(create table sysqmlog_B2 (datadate char(8), sysname varchar(20), tradeno varchar(20),
        starttime varchar(15), cmdname varchar(15), hostid varchar(20), osuser varchar(20), dbuser varchar(20),
        okmark varchar(15), transnote varchar(20)))"_s);
    context.set(_xConnectionid, context.connections().open(server.connectionText()));
    context.set(_xLog_Head, u"B2"_s);
    // Thirty quotes are cut to the column's 20 and arrive as plain data; they must not end the
    // text within the SQL statement. No suffix is given, so B2 comes from _xLog_Head.
    insertlog(context, {.sysname = QString(30, u'\''), .store = LogStore::server});
    // The suffix becomes part of a table name, so one with other text in it is refused. The A1
    // below is well formed, but this test creates no table for it.
    insertlog(context, {.suffix = u"B2; drop table x"_s, .store = LogStore::server});
    insertlog(context, {.suffix = u"A1"_s, .store = LogStore::server});

    EXPECT_THAT(server.rows(u"select datadate, sysname from sysqmlog_B2"_s),
                ElementsAre(Row{{u"datadate", u"20240105"}, {u"sysname", QString(20, u'\'')}}));
    EXPECT_THAT(messages.take(),
                ElementsAre(Mentions(u"名稱不正確"_s), Mentions(u"請重新進入"_s), u"LOG通道無法建立"_s));
}

}  // namespace
}  // namespace qm
