#include "core/table_access.h"

#include <QDir>
#include <QSpinBox>
#include <QTest>

#include "core/core_procedures.h"
#include "core/globals.h"
#include "core/numbered_series.h"
#include "platform/programs/program_runner.h"
#include "support/workstation.h"

namespace qm {
namespace {

using testing::ElementsAre;

class TableAccess : public WorkstationTest {
protected:
    TableAccess() {
        addCoreProcedures(context);
        createdbf(context, table, {u"lastno C(6)"_s});
        context.workspace().closeAll();
    }

    Value run(const QString& source) { return context.programs().runCommand(source); }
    Value number(const QString& type, const QString& previous = {}) {
        return getbotno(context, table, u"lastno"_s, u"A"_s, type, previous);
    }

    const QString table = u"counter"_s;
    Workstation other{folder.path()};
};

TEST_F(TableAccess, AProgramMakesFillsAndErasesATemporaryTable) {
    folder.write(u"temp/keep.dbf"_s, {});
    const Value seen =
        run(uR"js(
        use("counter");
        const path = tempfile("F"), alias = _xAlias;
        nFldn = 2; cFld1 = "rmemo M"; cFld2 = "line_no N(5,1)";
        createdbf(path).close();
        const kept = selected().alias;
        cTablename = path;
        openfile(); lockfdb(); appenddb();
        selected().set("line_no", 1.5);
        unlockdb();
        const seen = [kept, path === "temp\\" + alias, /^_[A-Z0-9]{9}$/.test(alias), tempfile("f") !== alias,
                      selected().fields.join(), selected().get("line_no")];
        selected().close();
        erasetemp(path);
        return seen;)js"_s);
    EXPECT_THAT(seen.list(), ElementsAre(u"counter", true, true, true, u"rmemo,line_no", 1.5_d));
    erasetemp(context, uR"(temp\)"_s);
    erasetemp(context, u"temp/*"_s);
    EXPECT_THAT(QDir(folder.path(u"temp"_s)).entryList(QDir::Files), ElementsAre(u"keep.dbf"_s));
}

TEST_F(TableAccess, ATemporaryNameIsNotGivenWhileAnythingHoldsIt) {
    context.set(_xTemppath, uR"(Temp\)"_s);
    folder.write(u"temp/_OTHERWKS1.cdx"_s, {});
    EXPECT_TRUE(isTemporaryNameTaken(context, u"_OTHERWKS1"_s));  // another workstation's, in the shared folder
    EXPECT_FALSE(isTemporaryNameTaken(context, u"_OTHERWKS"_s));

    const QString made = tempfile(context, u"C"_s);
    EXPECT_TRUE(isTemporaryNameTaken(context, made));  // a cursor of this run, already closed again

    context.workspace().adopt(u"_OPENCURS1"_s, memoryCursor(parseFields(u"a C(1)"), {}));
    EXPECT_TRUE(isTemporaryNameTaken(context, u"_opencurs1"_s));
    EXPECT_FALSE(isTemporaryNameTaken(context, u"_OPENCURS2"_s));
}

TEST_F(TableAccess, AProgramGetsTheAnswerOfAMessageBox) {
    messages.answers = {Button::no};
    const Value seen = run(u"nChoice = 0; return [msgbox('y  Continue?  '), nChoice, msgbox('QHello'), nChoice];"_s);
    EXPECT_THAT(seen.list(), ElementsAre(7, 7, 0, 0));
    EXPECT_THAT(messages.take(), ElementsAre(u"Continue?"_s));

    QObject form;
    context.variables().set(u"oForm", &form);
    EXPECT_THAT(run(u"nothing(); return ['oForm.Text1', 'oGone.Text1', '_xTitle'].map(p => isnullobj(p));"_s).list(),
                ElementsAre(true, false, false));
}

TEST_F(TableAccess, AppendkeyTurnsEnterIntoDownOnlyWhileEditing) {
    QSpinBox box;
    box.setValue(5);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    run(u"appendkey(13, 2); appendkey(9, 1); appendkey(13, 1); appendkey(13, 3);"_s);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(box.value(), 3);
}

TEST_F(TableAccess, OpenonlyGivesUpOnATableOfItsOwnWorkspace) {
    openfile(context, table);
    EXPECT_THROW(openonly(context, u" counter "_s), GaveUpWaiting);
    EXPECT_THAT(messages.take(), testing::AllOf(testing::SizeIs(3), testing::Each(u"檔案使用中(counter)"_s)));
}

TEST_F(TableAccess, ARefusalByAnotherWorkstationIsShownAndCanBeRetried) {
    openfile(other.context, table);
    messages.answers = {Button::cancel, Button::retry};
    EXPECT_THROW(openonly(context, table), GaveUpWaiting);
    EXPECT_GT(std::exchange(messages.paints, 0), 0);
    messages.whileBoxIsShown = [&] { other.context.workspace().closeAll(); };
    openonly(context, table);
    EXPECT_THROW(other.context.workspace().open(table), InUseError);
}

TEST_F(TableAccess, LocksAreAskedForUntilTheyAreGranted) {
    Cursor& theirs = openfile(other.context, table);
    appenddb(other.context, theirs);
    Cursor& ours = openfile(context, table);
    messages.whileBoxIsShown = [&] { unlockdb(theirs); };
    lockrdb(context, ours);
    EXPECT_GT(std::exchange(messages.paints, 0), 0);
    EXPECT_FALSE(theirs.tryLockRecord());
    unlockdb(ours);

    lockfdb(other.context, theirs);
    lockfdb(context, ours);
    EXPECT_GT(messages.paints, 0);
    EXPECT_THAT(messages.take(), ElementsAre(u"目前記錄被鎖定,請重試"_s, u"目前檔案被鎖定,請重試"_s));
}

TEST_F(TableAccess, ASeriesIsSharedAndEndsAt99999) {
    EXPECT_EQ(number(u"0"_s), u"A00001");
    EXPECT_EQ(run(u"return getbotno('counter', 'lastno', 'A', '1')"_s), u"A00001");
    EXPECT_EQ(getbotno(other.context, table, u"lastno"_s, u"B"_s, u"1"_s), u"B00002");
    EXPECT_EQ(number(u"2"_s, u"A00001"_s), u"A00003");
    EXPECT_EQ(number(u"2"_s, u"A00002"_s), u"A00001");
    EXPECT_EQ(number(u"1"_s), u"A00002");
    EXPECT_EQ(number(u"9"_s), false);

    Cursor& counter = openfile(context, table);
    counter.set(u"lastno", u"A99998");
    EXPECT_EQ(number(u"1"_s), u"A99999");
    EXPECT_THROW(number(u"1"_s), ValueError);
    EXPECT_TRUE(counter.tryLockTable());
}

}  // namespace
}  // namespace qm
