// A program calls the library's start-up, settings, message, table, change-log, look-up, server and format procedures
// by their names, in an installation wired as the application wires it, and gets each procedure's answers for the
// cases that show what it does. Each table runs in order, in one workstation, so a case may rely on those before it.

#include <QJsonDocument>
#include <QJsonObject>

#include "core/globals.h"
#include "core/marks.h"
#include "core/settings_file.h"
#include "platform/programs/program_runner.h"
#include "platform/server/connections.h"
#include "platform/values/files.h"
#include "support/installation.h"
#include "support/test_server.h"

namespace qm {
namespace {

using testing::ElementsAre;

struct Case {
    QStringView program;
    Value answer;
};

class LibraryByName : public InstallationTest {
protected:
    // Runs the cases in order in one context, so marks, tables and globals set by one are there
    // for the next. A mismatch is reported with the text of its program, and the remaining cases
    // still run.
    void expectAnswers(const std::vector<Case>& cases) {
        for (const auto& [program, answer] : cases)
            EXPECT_EQ(context.programs().runCommand(program.toString()), answer) << program.toString().toStdString();
    }

    // Writes the whole settings file anew, keeping the entries that change does not touch. Call it
    // before the program runs Init, which takes the marks from the file.
    void changeSettingsFile(const std::function<void(QJsonObject&)>& change) {
        const QString path = context.paths().resolve(settingsFileName);
        QJsonObject settings = QJsonDocument::fromJson(readFile(path)).object();
        change(settings);
        replaceFile(path, QJsonDocument(settings).toJson());
    }

    static Value list(const Values& values) { return Value(values); }
};

TEST_F(LibraryByName, StartUpAndTheMarkStore) {
    // _xSysmark is given 100 places and comes back from Init with 500, blank from place 101 on.
    // _xSysmarka keeps its 200.
    changeSettingsFile([](QJsonObject& settings) {
        settings[u"_xSysmark"_s] = QString(100, u'0');
        settings.remove(u"_xSysmark2"_s);
        settings[u"_xSysmark0"_s] = QString(500, u' ');
        settings[u"_xSysmarka"_s] = QString(200, u'0');
    });
    // Positions count from 1 and slice from 0: for 31 the text keeps slice(0, 30), takes the flag
    // and goes on at slice(31), so its length stays the same.
    const auto withMark = [](int position, QStringView flag) {
        return u"_xSysmark = _xSysmark.slice(0, %1) + '%2' + _xSysmark.slice(%3);"_s.arg(position - 1)
            .arg(flag)
            .arg(position);
    };
    // COMP compares the marks with those kept by the INIT of the case before. Place 31 went from 0
    // to 2, which is written 31:0/2.
    const QString change31 = withMark(31, u"2") + u" return chksysMark('COMP');"_s;
    // INIT comes after the change, so the new marks are the ones kept and COMP finds no
    // difference. With ! at place 107 that is shown and returned; without it COMP answers with an
    // empty text, as in INIT||INIT.
    const QString change107 = withMark(107, u"!") + u" chksysMark('INIT'); return chksysMark('COMP');"_s;
    const QString rightsOn = withMark(40, u"1") + u" return [isgetright(1, 1), isgetright(60, 200)];"_s;
    // getmark(499, 5) asks for five places where two are left, and gets two. Place 241 lies past
    // the end of _xSysmarka and gives an empty text.
    expectAnswers({
        {u"Init(1); return [_xSysmark.length, _xSysmark0.length, _xSysmarka.length];", list({500, 500, 200})},
        {u"return [getmark(1, 3), getmark(105, 1), getmark(328, 1), getmark(499, 5)];",
         list({u"000", u" ", u" ", u"  "})},
        {u"return [get2mark(1, 3), get2mark(401, 1)];", list({u"000", u" "})},
        {u"return [getNmark('0', 97, 1), getNmark('0', 401, 1), getNmark(' ', 1, 2), getNmark('', 101, 1)];",
         list({u"0", u" ", u"00", u" "})},
        {u"return [getNmark('a', 241, 1), getNmark('A', 241, 1), getNmark('a', 200, 1)];", list({u"", u"", u"0"})},
        {u"return chksysMark('INIT') + '|' + chksysMark('COMP') + '|' + chksysMark('ANY');", u"INIT||INIT"},
        {change31, u"<參 >  31:0/2,"},
        {change107, u"參數無異動"},
        {rightsOn, list({false, false})},
    });
    // COMP runs three times in the table, and just the run with ! at place 107 shows a message.
    EXPECT_THAT(messages.take(), ElementsAre(u"參數無異動"_s));
}

TEST_F(LibraryByName, MessagesTemporaryNamesAndTables) {
    // The answers are used up in order by the questions alone: yes (6) and no (7) by the two Y
    // boxes, the last yes by the Z box. sSaved is a notice and takes none.
    messages.answers = {Button::yes, Button::no, Button::yes};
    // The first letter is the kind of message. D and C set the status text, and like Q they answer
    // 0 and reset nChoice, here from 9. tempfile leaves its new name in _xAlias, and for F puts
    // _xTemppath in front. That case restores _xTemppath because a later one creates a file there.
    // createdbf reads its columns from nFldn, cFld1 and cFld2, and leaves goods selected.
    expectAnswers({
        {u"return msgbox('sSaved');", 1},
        {u"nChoice = 0; msgbox('Y  Continue?  '); const first = nChoice; msgbox('Y  Continue?  ');"
         u"return [first, nChoice];",
         list({6, 7})},
        {u"nChoice = 9; return [msgbox('QHello'), msgbox(''), msgbox('DWaiting'), msgbox('CBusy'), nChoice];",
         list({0, 0, 0, 0, 0})},
        {u"const a = tempfile('C'), b = tempfile('C');"
         u"return [a.length, a[0], /^_[A-Z0-9]{9}$/.test(b), a !== b, _xAlias === b];",
         list({10, u"_", true, true, true})},
        {uR"(const kept = _xTemppath; _xTemppath = 'C:\\TMP\\';
             const path = tempfile('F'), alias = _xAlias, bare = tempfile('f');
             _xTemppath = kept;
             return [path === 'C:\\TMP\\' + alias, bare === _xAlias && bare.length === 10];)",
         list({true, true})},
        {u"erasetemp('_NOSUCHONE'); return 'quiet';", u"quiet"},
        {u"use('goods'); nFldn = 2; cFld1 = 'rmemo C(30)'; cFld2 = 'line_no N(5,1)';"
         u"const made = createdbf(tempfile('F')); const seen = [selected().alias, made.fields.join()]; made.close();"
         u"cTablename = _xTemppath + _xAlias; openonly(); appenddb(); selected().set('line_no', 1.5); unlockdb();"
         u"seen.push(selected().count(), selected().get('line_no')); selected().close(); erasetemp(cTablename);"
         u"return seen;",
         list({u"goods", u"rmemo,line_no", 1, 1.5_d})},
        {u"return [isnullobj('oForm.Text1'), isnullobj('_xTitle')];", list({false, false})},
        {u"_xSysmark0 = _xSysmark0.slice(0, 96) + '!' + _xSysmark0.slice(97); return msgbox('ZGo on?');", 6},
    });
    QStringList titles;
    for (const MessageBox& box : messages.boxes) titles << box.title;
    // The last title is English because the last case sets place 97 of _xSysmark0 to !. The mark
    // stays set, so that case has to stand at the end.
    EXPECT_THAT(titles, ElementsAre(u"訊息視窗", u"選擇視窗", u"選擇視窗", u"Message window"));
    // The kind letter and the blanks around the text are gone.
    EXPECT_EQ(messages.boxes[1].text, u"Continue?");
    EXPECT_THAT(messages.statuses, ElementsAre(u"Waiting", u"Busy"));
}

TEST_F(LibraryByName, ChangeLog) {
    context.setMark(marks::changeLog, u"1"_s);
    // Reads cmdname from the first row to the last, so the answer also shows the order of writing.
    const QString rows =
        u"const log = use('sysqmlog'); const seen = [];"
        u"for (log.top(); !log.eof; log.skip()) seen.push(log.get('cmdname'));"
        u"log.close(); return seen;"_s;
    // ABORTBTN is logged as a word in the current language: 放棄, then Abort once place 97 holds !.
    // Case and outer blanks do not matter, as ' abortbtn ' shows, while closebtn is logged
    // unchanged. The name of twelve characters is cut to ten, and transnote is the date, a slash
    // and _xSysrunid.
    expectAnswers({
        {u"Crtqmlog(); insertlog('商品資料', '', 'ABORTBTN', '', null, '');"
         u"insertlog('商品資料', 'A001', 'closebtn', '', '', 'A1', 'DBF');"
         u"insertlog('參數設定', '', 's參數設定-START', '', '', '', 'DBF', null); return 'written';",
         u"written"},
        {rows, list({u"放棄", u"closebtn", u"s參數設定-START"})},
        {u"_xSysmark0 = _xSysmark0.slice(0, 96) + '!' + _xSysmark0.slice(97);"
         u"insertlog('一二三四五六七八九十甲乙', '', ' abortbtn ', '', '', ''); return 'written';",
         u"written"},
        {u"const log = use('sysqmlog'); log.bottom();"
         u"const seen = [log.get('cmdname'), log.get('sysname'), log.get('rem'),"
         u"log.get('transnote') === '20240105/' + _xSysrunid];"
         u"log.close(); return seen;",
         list({u"Abort", u"一二三四五六七八九十", u"", true})},
    });
}

TEST_F(LibraryByName, LocalLookups) {
    // A10 is stored before A1, so a match on the beginning of a code would stop at the first row.
    // getfldname wants the whole code: A1 gives row 2, and A gives an empty text or 0 and leaves
    // the table at its end. getbfldname with C does match beginnings: A1 finds both names, each
    // followed by a comma, while a limit of 1 gives the first alone without one. getmemotrim drops
    // line breaks and outer blanks but keeps a blank before a break.
    expectAnswers({
        {u"nFldn = 3; cFld1 = 'code C(6)'; cFld2 = 'name C(8)'; cFld3 = 'price N(6,2)';"
         u"const codes = createdbf('codes');"
         u"codes.append({code: 'A10', name: '餅', price: 20}); codes.append({code: 'A1', name: '茶', price: 12.5});"
         u"return codes.count();",
         2},
        {u"return [getfldname('A1', 'codes', 'code', 'name'), use('codes').recno];", list({u"茶", 2})},
        {u"return [getfldname('A', 'codes', 'code', 'name'), getfldname('A', 'codes', 'code', 'price'),"
         u"use('codes').eof];",
         list({u"", 0, true})},
        {u"return [get2fldname('A1', 12.5, 'codes', 'code', 'price', 'name'), "
         u"get3fldname('A10', '餅', 20, 'codes', 'code', 'name', 'price', 'code')];",
         list({u"茶", u"A10"})},
        {u"return [getbfldname('A1', 'codes', 'code', 'name', 'C', 3), getbfldname('A1', 'codes', 'code', 'name', 'C', "
         u"1),"
         u"getbfldname('  ', 'codes', 'code', 'name', 'C', 3), getbfldname('A1', 'codes', 'code', 'price', 'N', 9)];",
         list({u"餅,茶,", u"餅", u"", 12.5_d})},
        {u"return getmemotrim('  甲\\r\\n乙 \\n丙  ');", u"甲乙 丙"},
    });
}

TEST_F(LibraryByName, TheServer) {
    TestServer server;
    server.run(
        u"create table st_goods (goodno varchar(9), name varchar(9), price numeric(9,4));"
        u"insert into st_goods values ('A1', '茶', 12.5)"_s);
    // getcnt is given just the server and the database, so the user and password have to be in
    // these variables first.
    context.set(_xNowuser, server.login().user);
    context.set(_xnowpwd, server.login().password);
    const QString connect = u"_xConnectionid = getcnt('%1', '%2'); return _xConnectionid > 0;"_s.arg(
        server.login().server, server.login().database);
    // A key that is not found gives one blank for a text and 0 for a number. sqlsettrans with 2
    // opens a manual transaction, sqlsetcomi commits the delete, and 1 goes back to automatic. The
    // last case points _xConnectionid one past the open connection, and the calls report that by
    // their answers, -1, false or a blank, without ending the program.
    expectAnswers({
        {connect, true},
        {u"return [getsqlname('A1', 'st_goods', 'goodno', 'name', 'name'), "
         u"getsqlname('B', 'st_goods', 'goodno', 'name', 'name'), "
         u"getsqlname('B', 'st_goods', 'goodno', 'price', 'price'), getsqlname(null, 'st_goods', 'goodno', '*', "
         u"'name')];",
         list({u"茶", u" ", 0, u" "})},
        {u"return get2sqlname('A1', 12.5, 'st_goods', 'goodno', 'price', '*', 'name');", u"茶"},
        {u"return [sqlrun('select name from st_goods where goodno = ?', 'answer', ['A1']), use('answer').get('name')];",
         list({true, u"茶"})},
        {u"return [sqlsettrans(_xConnectionid, 2), sqlrun('delete from st_goods'), sqlsetcomi(_xConnectionid),"
         u"sqlsettrans(_xConnectionid, 1)];",
         list({1, true, 1, 1})},
        {u"return savesqlmark('LABEL', 'mark');", -4},
        {u"_xSysmark = _xSysmark.slice(0, 80) + '001' + _xSysmark.slice(83);"
         u"_xSysmark = _xSysmark.slice(0, 100) + '003' + _xSysmark.slice(103);"
         u"const gone = _xConnectionid + 1, seen = [sqlsettrans(gone, 2)]; _xConnectionid = gone;"
         u"seen.push(sqlrun('select 1'), getsqlname('A1', 'st_goods', 'goodno', 'name', 'name')); return seen;",
         list({-1, false, u" "})},
    });
    // Empty because the delete in the table of cases was committed.
    EXPECT_THAT(server.rows(u"select * from st_goods"_s), testing::IsEmpty());

    // A program that fails leaves no transaction open on the server: what it did there is undone.
    server.run(u"insert into st_goods values ('C', '糖', 7)"_s);
    // The last case left the number one too high. This goes back to the open connection.
    context.set(_xConnectionid, context.get(_xConnectionid) - 1);
    try {
        context.programs().runCommand(
            u"sqlsettrans(_xConnectionid, 2);\nsqlrun('delete from st_goods');\nthrow new Error('stop');"_s);
        ADD_FAILURE() << "the program went on";
    } catch (const ProgramError& error) {
        EXPECT_EQ(error.line(), 3);
    }
    // The row is there again, and the connection has left manual mode, so the next program does
    // not carry on inside the failed one's transaction.
    EXPECT_EQ(server.rows(u"select * from st_goods"_s).size(), 1U);
    EXPECT_FALSE(context.connections()[context.get(_xConnectionid)].hasManualTransactions());
    // Both messages come from the case that used a connection number that was not open.
    EXPECT_THAT(messages.take(), ElementsAre(u"通道連結不成功(Set Trans. Error),請重存", u"通道無法建立,請重新進入"));
    EXPECT_EQ(messages.statuses, QStringList(3, u"遠端存取中.........#3"_s));
}

// GetMmaxday counts the leap day, 29 for February 2024. Months in JavaScript dates count from 0,
// so 4 is May, which is written without a point. chkid accepts a letter of either case in front
// for P. getfilename cuts at the last backslash or colon, so a path that ends in a backslash gives
// an empty text.
TEST_F(LibraryByName, FormatsAndSeries) {
    // getimk(13, '3') counts the point: 9 + 1 + 3 places. getpiccomma counts the commas too, but
    // widths 8 and 4 would begin with a comma, so one more 9 goes in front. getcomma rounds
    // -4321.5 to -4,322, and -0.001 loses its sign. ntop takes each digit as an index into the
    // key: 125.50 becomes BCF FA, with a blank for the point. getbotno with 1 takes the next
    // number and with 0 only shows it, so A00003 comes twice.
    expectAnswers({
        {u"return [getimk(13, '0'), getimk(13, ' '), getimk(13, '3')];",
         list({u"9999999999999", u"9999999999999", u"999999999.999"})},
        {u"return [getpiccomma(10, 2), getpiccomma(14, 2), getpiccomma(7, 0), getpiccomma(8, 0), getpiccomma(4, 0)];",
         list({u"999,999.99", u"999,999,999.99", u"999,999", u"9,999,999", u"9,999"})},
        {u"return [getcomma(7654321.891, 14, 2), getcomma(-4321.5, 10, 0), getcomma(0.004, 8, 2),"
         u"getcomma(1000, 6, 0), getcomma(-0.001, 8, 2)];",
         list({u"     7,654,321.89", u"      -4,322", u"     0.00", u"  1,000", u"     0.00"})},
        {u"return [GetMmaxday('2', '2024', '02'), GetMmaxday('2', '2024', '12')];", list({29, 31})},
        {u"return [capdate(new Date(2024, 0, 5)), capdate(new Date(2024, 4, 17)), capdate(new Date(2023, 9, 1))];",
         list({u"JAN. 5 ,2024", u"MAY 17 ,2024", u"OCT. 1 ,2023"})},
        {u"return [chkid('C', '1234567'), chkid('C', '123456789'), chkid('C', '04595257'),"
         u"chkid('P', 'a123456789'), chkid('P', 'A123456789'), chkid('P', '1123456789')];",
         list({false, false, true, true, true, false})},
        {u"return [ntop(125.5, 'ABCDEFGHIJ', '2'), ntop(90, '9876543210', '0')];", list({u"BCF FA", u"09"})},
        {u"nFldn = 1; cFld1 = 'lastno C(6)'; createdbf('counter').close();"
         u"return [getbotno('counter', 'lastno', 'A', '1'), getbotno('counter', 'lastno', 'A', '1'),"
         u"getbotno('counter', 'lastno', 'A', '0'), getbotno('counter', 'lastno', 'A', '0'),"
         u"getbotno('counter', 'lastno', 'A', '7')];",
         list({u"A00001", u"A00002", u"A00003", u"A00003", false})},
        {uR"(return [getfilename('C:\\DATA\\GOODS.DBF'), getfilename('C:GOODS.DBF'), getfilename('DATA\\'),
                     getfilename('GOODS.DBF')];)",
         list({u"GOODS.DBF", u"GOODS.DBF", u"", u"GOODS.DBF"})},
    });
}

}  // namespace
}  // namespace qm
