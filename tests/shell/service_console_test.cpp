#include "shell/service_console.h"

#include "core/globals.h"
#include "core/marks.h"
#include "core/settings_file.h"
#include "core/settings_marks.h"
#include "platform/server/connection.h"
#include "platform/server/connections.h"
#include "platform/values/files.h"
#include "support/screen_driver.h"
#include "support/test_server.h"
#include "upkeep.h"

namespace qm {
namespace {

class Console : public UpkeepTest {
protected:
    Console() { openScreen(console); }

    /// The settings file as the next start reads it.
    QString saved(const QString& name) {
        Workstation next(folder.path());
        restoreSettings(next.context);
        return next.context.variables().get(name).toString();
    }

    ServiceConsole console{context};
};

TEST_F(Console, SetsOneCharacterOfAMarkString) {
    type(console, u"a\n97\n!\n");
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"參數設定完成"_s));
    EXPECT_EQ(saved(u"_xSysmark0"_s).mid(96, 1), u"!"_s);
    EXPECT_EQ(member<QAbstractButton>(console, u"optionK").text(), u"[K].Select page"_s);
    EXPECT_EQ(valueOf(console, u"choice").toString(), u"0"_s);
    screenshot(console, u"service_console"_s);

    type(console, u"2\n\n1\n");
    EXPECT_TRUE(context.markIs(marks::askBackupOnExit, u'1'));
    type(console, u"1\n400\n \n");
    EXPECT_EQ(context.mark({MarkString::main, 400}), u" "_s);
    EXPECT_EQ(context.variables().get(u"_xSysmark"_s).toString().size(), 500);
    fill(console, u"choice", u"1\n");
    type(console, u"401\n");
    EXPECT_TRUE(hasFocus(console, u"position"));
    EXPECT_THAT(messages.take(), testing::Contains(u"Please enter 1 to 400"_s));
}

TEST_F(Console, KeepsAVariableLongerThanItsBoxAndAddsTheBackslash) {
    const QString longTitle = u"嵐石商行股份有限公司台北市信義區松仁路一段一百號十二樓之三"_s;
    context.set(_xTitle, longTitle);
    type(console, u"B\n_xTitle\n");
    screenshot(console, u"service_console_variable"_s);
    type(console, u"\n");
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"變數設定完成"_s));
    EXPECT_EQ(saved(u"_xTitle"_s), longTitle);

    type(console, u"B\n_xNoSuch\n");
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"_xNoSuch 不是文字變數"_s));
    EXPECT_TRUE(hasFocus(console, u"name"));

    fill(console, u"choice", u"G\n");
    fill(console, u"folder", u"c:\\temp\\qm\n");
    EXPECT_EQ(saved(u"_xTemppath"_s), uR"(c:\temp\qm\)"_s);
    fill(console, u"choice", u"K\n");
    EXPECT_EQ(saved(u"_xSysmark"_s).mid(77, 1), u"1"_s);
    EXPECT_EQ(valueOf(console, u"choice").toString(), u"K"_s);
}

TEST_F(Console, RunsTypedCommandsAgainAndShowsTheirFailures) {
    type(console, u"C\n_xTitle = _xTitle + \"!\"\n\n");
    EXPECT_EQ(context.get(_xTitle), u"嵐石商行!!"_s);
    type(console, u"nosuch()\n");
    EXPECT_THAT(messages.take().join(u'|'), Mentions(u"nosuch"));
    EXPECT_EQ(valueOf(console, u"command").toString(), u"nosuch()"_s);
    EXPECT_TRUE(hasFocus(console, u"command"));
}

TEST_F(Console, TestsAConnectionWithItsValuesEscaped) {
    EXPECT_EQ(sqlServerConnectionText(u"db1"_s, u"QM"_s, u"sa"_s, u"a;b}c"_s),
              u"DRIVER=SQL SERVER;SERVER=db1;UID=sa;PWD={a;b}}c};DATABASE=QM"_s);
    type(console, u"J\n127.0.0.1;DRIVER=x\n\nsa\nsecret\n");
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"通道無法建立,測試失敗"_s));
    EXPECT_EQ(context.get(_xConnectionid), -1);
    EXPECT_THAT(messages.statuses, testing::Contains(u"連結登入SQL SERVER 中..........."_s));

    type(console, u"J\n\n\n\n\n");
    EXPECT_TRUE(console.isReleased());
}

TEST_F(Console, KeepsTheTestConnectionOpenAndSavesNothing) {
    TestServer server;
    const ServerLogin& login = server.login();
    saveSettings(context);
    const QByteArray settings = readFile(folder.path(u"sysinit.ovl"_s));
    const auto connect = [&](const QString& password) {
        type(console, u"J\n");
        fill(console, u"server", login.server + u'\n');
        fill(console, u"dbc", login.database + u'\n');
        fill(console, u"uid", login.user + u'\n');
        fill(console, u"pwd", password + u'\n');
    };

    connect(login.password);
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"通道測試成功"_s));
    const int handle = context.get(_xConnectionid);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(context.connections()[handle].rows(u"select current_database() as name"_s).at(0).text(u"name"),
              login.database);
    EXPECT_EQ(valueOf(console, u"choice").toString(), u"0"_s);
    EXPECT_EQ(readFile(folder.path(u"sysinit.ovl"_s)), settings);

    // A wrong password, in the English interface.
    context.setMark({MarkString::zero, 97}, u"!"_s);
    connect(login.password + u'x');
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"connection can not be established,Test fails"_s));
    EXPECT_EQ(context.get(_xConnectionid), -1);
    EXPECT_THAT(messages.statuses, testing::Contains(u"Connect SQL SERVER............"_s));
}

}  // namespace
}  // namespace qm
