/*
 * Runs JavaScript programs through a ProgramRunner and checks what they return, what they leave
 * behind and how their errors are worded. Programs share variables, procedures, forms and a
 * workspace of tables with native code, so many tests change something on one side and look at it
 * from the other. Names a program creates for itself end with it, while variables and table rows
 * stay for the next run. Later tests cover forms made of widgets, leaving the process and the
 * program editor.
 */
#include "platform/programs/program_runner.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/data/workspace.h"
#include "platform/programs/program_editor.h"
#include "platform/values/files.h"
#include "support/testing.h"

namespace qm {
namespace {

class Programs : public testing::Test {
protected:
    // Each call is a program of its own: undeclared names from one are gone in the next.
    Value run(const QString& source) { return runner.runCommand(source); }

    ScratchFolder folder;
    Environment environment{.paths = Paths(folder.path())};
    Workspace workspace{environment};
    Variables variables;
    Registry procedures{u"procedure"};
    Registry forms{u"form"};
    // Declared last because it works on the members above. Procedures and forms that a test
    // registers afterwards are still found, so the runner must look them up when a program asks.
    ProgramRunner runner{{variables, procedures, forms, environment.paths, [this]() -> Workspace& { return workspace; },
                          [] { return Language::english; }}};
};

TEST_F(Programs, SeeVariablesLiveAndLendTheirOwnToWhatTheyCall) {
    variables.set(u"_xTitle", u"嵐石");
    variables.set(u"dPackdate", QDate(2024, 2, 28));
    // The optional parameter lets the procedure take one or two arguments, the range that the
    // error message below reports.
    procedures.addTyped(u"rename", [&](const QString& to, std::optional<int> times) {
        variables.set(u"_xTitle", to.repeated(times.value_or(1)));
    });
    // The form receives the arguments that follow its name. setIfDeclared gives true only if the
    // variable exists, which shows whether the caller's own variable can be seen from here.
    forms.add(u"editor", [&](const Values& given) { return variables.setIfDeclared(u"cOkmark", given.at(0)); });

    // Neither _XTITLE nor Rename is written as it was registered, so case must not matter. The
    // title is read again after the call and gives the doubled text, not the one seen before.
    EXPECT_EQ(run(uR"(const before = _XTITLE; Rename("好", 2); return before + _xTitle;)"_s), u"嵐石好好");
    EXPECT_EQ(run(uR"(cOkmark = "1"; return [openform("editor", "2"), cOkmark];)"_s), Value(Values{true, u"2"}));
    EXPECT_EQ(run(u"return typeof cOkmark;"_s), u"undefined");
    // In binary the sum is slightly more than 0.3, yet it has to come back as exactly 0.3. The
    // undeclared list is also visible inside a function of the same program.
    EXPECT_EQ(run(u"list = []; list.push(0.1 + 0.2); return later(); function later() { return list[0]; }"_s), 0.3_d);
    // The date passes through a JavaScript Date and back without slipping by a day, here onto a
    // leap day.
    EXPECT_EQ(run(u"const day = dPackdate; day.setDate(day.getDate() + 1); return day;"_s), QDate(2024, 2, 29));
    EXPECT_THAT(errorOf([&] { run(u"rename();"_s); }), Mentions(u"rename takes 1-2 arguments"));
}

TEST_F(Programs, FindNamesHoweverTheyAreWrittenAndKeepTheirOwnAndJavaScriptsFirst) {
    variables.set(u"_xTitle", u"嵐石");
    variables.set(u"Math", u"a variable");
    procedures.addTyped(u"stamp", [&] { variables.set(u"nStamped", 1); });
    // Escaped spellings and eval must reach the same variables as plain names. A program's own
    // constant, an object's key and JavaScript's Math all come before a shared variable of the
    // same name.
    for (const auto& [source, result] : std::initializer_list<std::pair<const char16_t*, Value>>{
             {uR"(return \u005fxTitle + \u{5f}xTitle.length;)", u"嵐石2"},
             {uR"(return eval("_xTitle + 1");)", u"嵐石1"},
             {uR"(eval("nMade = 2"); return nMade + later(); function later() { return nMade; })", 4},
             {uR"(const _xTitle = "own"; return _xTitle;)", u"own"},
             {uR"(const o = {_xTitle: 1}; return o._xTitle + Math.max(1, 2);)", 3},
             {uR"(stamp(); return nStamped;)", 1},
             {uR"(const o = {}; return o.toString() + typeof String(this);)", u"[object Object]string"},
         }) {
        EXPECT_EQ(run(QString::fromUtf16(source)), result) << QString::fromUtf16(source).toStdString();
    }
    // The program's constant of this name hid the variable without changing it, and nMade was
    // never added to the shared ones. nStamped stays because native code set it.
    EXPECT_EQ(variables.get(u"_xTitle"), u"嵐石");
    EXPECT_EQ(variables.find(u"nMade"), nullptr);
    EXPECT_EQ(run(u"return [typeof nMade, typeof nStamped];"_s), Value(Values{u"undefined", u"number"}));
    EXPECT_THAT(errorOf([&] { run(u"return nMade;"_s); }), Mentions(u"ReferenceError: nMade is not defined"));
}

TEST_F(Programs, SeeBytesAsAnArrayBufferEvenWhenEmpty) {
    // The length is given for the second value because a zero byte would otherwise end the string.
    // The empty value must arrive as a buffer of length zero, not as null.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\x00\xFF", 2)}) {
        variables.set(u"raw", bytes);
        EXPECT_EQ(run(u"return [raw.byteLength, Array.from(new Uint8Array(raw)).join()];"_s),
                  Value(Values{bytes.size(), bytes.isEmpty() ? u""_s : u"0,255"_s}));
        EXPECT_EQ(run(u"return raw;"_s), Value(bytes));
    }
}

TEST_F(Programs, AreReportedWithTheFileAndLineThatFailed) {
    procedures.addTyped(u"refuse", [] { throw Error(u"refused"); });
    folder.write(u"prg/kit.js"_s, "return {\n  fail() { missing(); }\n};");
    // Lines are counted from the first line of the file as written. An error thrown inside a
    // transaction's callback names the line within it, one in an included file names that file,
    // and endless recursion has to end in a report.
    for (const auto& [source, report] : {std::pair{"1;\nif (;", u"Job.js, line 2: SyntaxError"},
                                         {"if (true) {\n1;\n", u"Job.js, line 2: SyntaxError"},
                                         {"\n\nrefuse();", u"Job.js, line 3: refused"},
                                         {"\nthrow 'no weight';", u"Job.js, line 2: no weight"},
                                         {"transaction(() => {\nrefuse();\n});", u"Job.js, line 2: refused"},
                                         {"include('kit').fail();", u"kit.js, line 2: ReferenceError: missing"},
                                         {"function f() { f(); }\nf();", u"Job.js, line 1: RangeError"}}) {
        // The same file is rewritten for each case, so the runner must use the present text and
        // not an earlier compilation. The name job finds Job.js whatever its case.
        folder.write(u"prg/Job.js"_s, source);
        EXPECT_THAT(errorOf([&] { runner.run(u"job"_s); }), Mentions(QStringView(report)));
    }
    EXPECT_THAT(errorOf([&] { runner.run(u"nowhere"_s); }), Mentions(u"nowhere.js"));
}

TEST_F(Programs, AreCompiledWithoutRunning) {
    variables.set(u"ran", false);
    folder.write(u"prg/job.js"_s, "ran = true;");
    // The path is given with a backslash and must still be found. The variable stays false, since
    // compiling must not carry out the assignment.
    runner.compile(uR"(prg\job.js)"_s);
    EXPECT_EQ(variables.get(u"ran"), false);
}

TEST_F(Programs, WorkOnTablesAndLeaveNothingHeldWhenTheyFail) {
    workspace.create(u"goods"_s, parseFields(u"goodno C(8), price N(6,2), sold D"), {{u"goodn"_s, u"goodno"_s}});
    // Closes the table so that the program has to open it for itself.
    workspace.closeAll();
    procedures.addTyped(u"lock", [&] { return workspace.selected()->tryLockTable(); });
    // B becomes record 1 and A record 2, but the order puts A first, so top and skip lead to B.
    // 1.005 lies a little below its written value in binary; a price of 1.01 shows that it is
    // rounded as a decimal.
    EXPECT_EQ(run(uR"(const goods = use("goods");
                      transaction(() => { goods.append({goodno: "B", sold: null}); goods.append({goodno: "A"}); });
                      goods.order = "goodn"; goods.seek("B"); goods.set("price", 1.005); goods.top(); goods.skip();
                      const row = goods.row(); goods.close();
                      return [row.goodno, row.price, row.sold];)"_s),
              Value(Values{u"B", 1.01_d, Value()}));

    // The order gives record 2 before record 1, hence 2A,1B. The failed seek for C gives false and
    // leaves the cursor at the end.
    EXPECT_EQ(run(uR"(const goods = use("goods"); goods.order = "goodn"; const seen = [];
                      for (goods.top(); !goods.eof; goods.skip()) seen.push(goods.recno + goods.get("goodno"));
                      goods.seek("A"); goods.set({price: 2}); goods.set("sold", null);
                      const found = [seen.join(), goods.get("price"), goods.get("sold"), goods.seek("C"), goods.eof];
                      goods.close();
                      return found;)"_s),
              Value(Values{u"2A,1B", 2_d, Value(), false, true}));
    for (const auto* call : {u"top()", u"skip()", u"eof"})
        EXPECT_THAT(errorOf([&] { run(u"const goods = use('goods'); goods.close(); goods.%1;"_s.arg(call)); }),
                    Mentions(u"The form or table has been closed"));

    // Fails on purpose with the table locked, a record removed and a transaction open, so all
    // three have to be undone as the error leaves.
    EXPECT_THROW(run(uR"(const goods = use("goods"); lock();
                         transaction(() => { goods.remove(); goods.set("price", "dear"); goods.get("none"); });)"_s),
                 ProgramError);
    EXPECT_FALSE(workspace.inTransaction());
    Workspace other(environment);
    // Opening for exclusive use would fail if the first workspace still held the table or its
    // lock.
    EXPECT_EQ(other.open(u"goods"_s, {.sharing = Sharing::exclusive}).count(), 2);
}

TEST_F(Programs, CallTheirCursorsWithEveryFormOfArgumentsAndKeepOneObjectForEach) {
    workspace.create(u"goods"_s, parseFields(u"goodno C(8), price N(6,2), sold D"), {{u"goodn"_s, u"goodno"_s}});
    workspace.closeAll();
    for (
        const auto& [source, result] : std::initializer_list<std::pair<const char16_t*, Value>>{
            {uR"(goods.append(); goods.append({goodno: "B", Price: 2, sold: null});
                  goods.append([["goodno", "C"], ["price", 3]]); goods.top(); goods.skip(); const second = goods.recno;
                  goods.skip(-1); goods.skip(2); return [second, goods.recno, goods.eof, goods.skip(), goods.eof];)",
             Value(Values{2, 3, false, Value(), true})},
            {uR"(goods.seek("B"); goods.set("sold", null); goods.set({price: 4, GOODNO: "D"});
                  return [goods.get("goodno"), goods.get("price"), goods.get("sold"), goods.seek("B")];)",
             Value(Values{u"D", 4_d, Value(), false})},
            {uR"(goods.append({goodno: "E", GoodNo: "F"}); return goods.get("goodno");)", u"F"},
            {uR"(return [use("goods") === goods, selected() === goods, Object.keys(goods).length, typeof goods.skip];)",
             Value(Values{true, true, 0, u"function"})},
        }) {
        const QString program = u"const goods = use('goods'); goods.order = 'goodn';\n"_s + QString::fromUtf16(source);
        EXPECT_EQ(run(program), result) << QString::fromUtf16(source).toStdString();
    }
    // Three records from the first case and one from the third; the others add none.
    EXPECT_EQ(workspace.open(u"goods"_s).count(), 4);

    // An error names the line of the program that called, and a closed cursor is a new object when it opens again.
    folder.write(u"prg/job.js"_s, "const goods = use('goods');\ngoods.append({nothing: 1});");
    EXPECT_THAT(errorOf([&] { runner.run(u"job"_s); }), Mentions(u"job.js, line 2: There is no field nothing"));
    // Wrong values and assignments to eof or recno, which can only be read, must raise an error at
    // the line that made them.
    for (const auto* call : {u"set('price', 'dear')", u"skip('far')", u"eof = true", u"recno = 1"})
        EXPECT_THAT(errorOf([&] { run(u"const goods = use('goods'); goods.top();\ngoods.%1;"_s.arg(call)); }),
                    Mentions(u"line 2"))
            << QString::fromUtf16(call).toStdString();
    EXPECT_EQ(run(u"const before = use('goods'); before.close(); const after = use('goods'); after.top(); "
                  u"return [before === after, after.get('goodno')];"_s),
              Value(Values{false, u""}));

    // Where a cursor stands is asked anew after native code moved it, inside a program and between two.
    procedures.addTyped(u"toEnd", [&] { workspace.selected()->go(0); });
    EXPECT_EQ(run(u"const goods = use('goods'); goods.top(); const before = [goods.eof, goods.recno]; toEnd(); "
                  u"return [...before, goods.eof, goods.recno];"_s),
              Value(Values{false, 1, true, 0}));
    EXPECT_EQ(run(u"const goods = use('goods'); goods.top(); return goods.eof;"_s), false);
    // Moves the cursor between two programs. The next use of the open table has to find it where
    // native code left it, not return it to the top.
    workspace.selected()->go(0);
    EXPECT_EQ(run(u"return [use('goods').eof, selected().recno];"_s), Value(Values{true, 0}));
}

TEST_F(Programs, GetEachKindOfFieldAsItsOwnKindOfValue) {
    workspace.create(u"goods"_s, parseFields(u"goodno C(8), price N(6,2), sold D, made T, ok L, picture G"), {});
    workspace.closeAll();
    EXPECT_EQ(run(uR"(const goods = use("goods"); goods.append({goodno: "A", price: 1.5, ok: true});
                      const kinds = () => ["goodno", "price", "sold", "made", "ok", "picture"].map(name => {
                          const value = goods.get(name);
                          return value === null ? "null" : value instanceof ArrayBuffer ? "bytes " + value.byteLength
                                                : value instanceof Date ? "date " + value.getFullYear() : typeof value;
                      }).join();
                      const before = kinds();
                      goods.set({sold: new Date(2024, 1, 29), made: new Date(2024, 1, 29, 8, 30),
                                 picture: new Uint8Array([1, 2]).buffer});
                      return [before, kinds(), goods.get("goodno") + goods.get("price")];)"_s),
              Value(Values{u"string,number,null,null,boolean,bytes 0",
                           u"string,number,date 2024,date 2024,boolean,bytes 2", u"A1.5"}));
}

TEST_F(Programs, AppendARowFromAnyObjectButACursorAFormOrBytes) {
    workspace.create(u"goods"_s, parseFields(u"goodno C(8), price N(6,2)"), {{u"goodn"_s, u"goodno"_s}});
    workspace.closeAll();
    QWidget form;
    variables.set(u"ooKey", &form);
    // The sources are an object without a prototype, a class instance, parsed JSON and a row of
    // the table itself. Fields not given stay empty, so A has price 0, and the row copied last is
    // C again.
    EXPECT_EQ(run(uR"(const goods = use("goods");
                      const bare = Object.create(null); bare.goodno = "A";
                      class Priced { constructor() { this.goodno = "B"; this.price = 2.5; } }
                      goods.append(bare); goods.append(new Priced()); goods.append(JSON.parse('{"goodno": "C"}'));
                      goods.append(goods.row());
                      const seen = [];
                      for (goods.top(); !goods.eof; goods.skip()) seen.push(goods.get("goodno") + goods.get("price"));
                      return seen.join();)"_s),
              u"A0,B2.5,C0,C0");
    for (const auto* given : {u"goods", u"ooKey", u"new ArrayBuffer(2)", u"new Uint8Array(2)", u"[1, 2]", u"() => 1"})
        EXPECT_THAT(errorOf([&] { run(u"const goods = use('goods');\ngoods.append(%1);"_s.arg(given)); }),
                    Mentions(u"line 2"))
            << QString::fromUtf16(given).toStdString();
    // The six refused values must add no record, not even a blank one.
    EXPECT_EQ(workspace.open(u"goods"_s).count(), 4);
}

TEST_F(Programs, ReachAFormsMembersByName) {
    QWidget form;
    // The field sits in a container without a name, so it is found only if the search goes deeper
    // than the form's direct children.
    auto* field = new QWidget(new QWidget(&form));
    field->setObjectName(u"getkey1");
    auto* label = new QLabel(field);
    label->setObjectName(u"Label1");
    auto* button = new QPushButton(&form);
    button->setObjectName(u"ok");
    button->setCheckable(true);
    variables.set(u"ooKey", &form);

    // No widget is named Form1, yet the name has to lead to the form itself. Reading an absent
    // member gives undefined, whereas assigning to an unknown property, as below, is an error.
    EXPECT_EQ(run(uR"(const label = ooKey.GetKey1.label1;
                      label.text = "品名"; label.font.bold = true; label.FontSize = 20; label.move(3, 4);
                      ooKey.ok.Click();
                      return [ooKey.Form1.label1.caption, ooKey.absent === undefined, ooKey.ok];)"_s),
              Value(Values{u"品名", true, button}));
    EXPECT_TRUE(label->font().bold() && label->font().pointSize() == 20);
    EXPECT_EQ(label->pos(), QPoint(3, 4));
    EXPECT_TRUE(button->isChecked());
    EXPECT_THAT(errorOf([&] { run(u"ooKey.ok.txet = 1;"_s); }), Mentions(u"ok has no property txet"));
}

TEST_F(Programs, PrintAndQuitWithStatusZero) {
    // The threadsafe style runs the death test in a freshly started process instead of going on in
    // a plain fork, which matters if the program has other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The throw after quit must not be reached or alter the status of zero.
    EXPECT_EXIT(run(u"quit(); throw 1;"_s), testing::ExitedWithCode(0), "");
    testing::internal::CaptureStdout();
    run(uR"(print("重量", 1.5);)"_s);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "重量 1.5\n");
}

TEST_F(Programs, EditorAsksBeforeItLosesTypedText) {
    const QString path = folder.write(u"prg/job.js"_s, "// \xB3\x5C\n");  // Big5
    // editProgram blocks in its own event loop, so the typing is queued beforehand and runs once
    // the dialog is open.
    QTimer::singleShot(0, [] {
        QWidget* editor = QApplication::activeModalWidget();
        QTest::keyClicks(editor->findChild<QPlainTextEdit*>(), u"go(); "_s);
        // Queued before Escape is pressed, because that key opens the question and does not return
        // until a button has been clicked.
        QTimer::singleShot(0, [] {
            qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->button(QMessageBox::Save)->click();
        });
        QTest::keyClick(editor, Qt::Key_Escape);
    });
    editProgram(path, Language::chinese, nullptr);
    // The file was read as Big5 and is saved as UTF-8, with the typed text at the start, where the
    // cursor stood.
    EXPECT_EQ(QString::fromUtf8(readFile(path)), u"go(); // 許\n");
}

}  // namespace
}  // namespace qm
