/*
 * Tests the desktop procedures that behave alike on the supported systems, calling them by the
 * names that programs use. Arguments go in as values, and results are checked where the procedure
 * leaves them: the returned value, a variable, a message or a cursor. Mail goes to a local SMTP
 * server, and the menu is worked by simulated keys.
 */
#include "core/desktop_services_test.h"

#include <QApplication>
#include <QHostAddress>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include "core/charts.h"
#include "core/core_procedures.h"
#include "core/fax_procedures.h"
#include "core/mail_procedures.h"
#include "core/msgbox.h"
#include "core/settings_file.h"
#include "platform/data/fetched_cursor.h"
#include "platform/desktop/chart.h"
#include "platform/values/files.h"
#include "support/file_owner.h"
#include "support/smtp_server.h"

namespace qm {
namespace {

using testing::ElementsAre;

TEST_F(DesktopServices, TextsAreSplitIntoPieces) {
    EXPECT_EQ(call(u"getMarkStr", {u"a,b,c", u",", 3}).text(), u"c");
    // Pieces count from 1, and asking past the last gives an empty text, not an error.
    EXPECT_EQ(call(u"getMarkStr", {u"a,b,c", u",", 4}).text(), u"");
    context.variables().set(u"aNames", Value(Values{1, 2, 3}));
    // The array is named, so the variable itself is filled. It keeps its 3 elements: two pieces
    // arrive and the leftover 3 becomes empty. Spaces around the separator are dropped, while an
    // empty separator means a space, and a list of 2 leaves no room for c.
    call(u"M_Carray", {u"x.pdf;y.pdf", u" ; ", u"aNames"});
    EXPECT_EQ(context.variables().get(u"aNames").list(), (Values{u"x.pdf", u"y.pdf", u""}));
    EXPECT_EQ(call(u"M_Carray", {u"a b c", u"", Value(Values(2))}).list(), (Values{u"a", u"b"}));
}

TEST_F(DesktopServices, TheRegistryKeepsValuesAndKeys) {
    // The order matters, as each step finds the registry the way the earlier ones left it. name is
    // both a value and a key holding inner: deleting the value leaves inner readable, and only the
    // path ending in a backslash removes the key with what lies below it.
    const std::vector<std::array<QString, 4>> steps{
        {u"READ"_s, uR"(HKCU\Shop\name)"_s, {}, u"Error_Reg!"_s},
        {u"WRITE"_s, uR"( HKCU\Shop\name )"_s, u" 嵐石, 1 "_s, u"WRITE_OK"_s},
        {u"WRITE"_s, uR"(HKCU\Shop\name\inner)"_s, u"2"_s, u"WRITE_OK"_s},
        {u"READ"_s, uR"(HKEY_CURRENT_USER\shop\NAME)"_s, {}, u"嵐石, 1"_s},
        {u"DEL"_s, uR"(HKCU\Shop\name)"_s, {}, u"DEL_OK"_s},
        {u"DEL"_s, uR"(HKCU\Shop\name)"_s, {}, u"Error_Reg!"_s},
        {u"READ"_s, uR"(HKCU\Shop\name\inner)"_s, {}, u"2"_s},
        {u"DEL"_s, uR"(HKCU\Shop\)"_s, {}, u"DEL_OK"_s},
        {u"READ"_s, uR"(HKCU\Shop\name\inner)"_s, {}, u"Error_Reg!"_s},
        {u"WRITE"_s, u"no root"_s, {}, u"Error_Reg!"_s},
        {u"WRITE"_s, {}, {}, {}},
    };
    for (const auto& [kind, path, value, answer] : steps)
        EXPECT_EQ(call(u"SysReg", {kind, path, value}).text(), answer) << path.toStdString();
}

TEST_F(DesktopServices, AHostIsResolvedOrReported) {
    EXPECT_EQ(call(u"GetHostIP", {u" localhost "}).text(), u"127.0.0.1");
    const QString failure = u"0.0.0.0, host : no..host 無法解析 IP 位址"_s;
    EXPECT_EQ(call(u"GetHostIP", {u"no..host"}).text(), failure);
    // The text handed back is also the one shown to the user.
    EXPECT_THAT(messages.take(), ElementsAre(failure));
}

TEST_F(DesktopServices, AMailThatCannotBeSentIsReportedAndItsPasswordIsNotSavedInTheClear) {
    context.set(_xSmtppwd, u"open sesame"_s);
    saveSettings(context);
    // Half of the password is enough to look for, as neither word of it should be readable in the
    // file.
    EXPECT_FALSE(readFile(folder.path(settingsFileName)).contains("sesame"));
    EXPECT_TRUE(onlyItsOwnerMayUse(folder.path(u"sysinit.key"_s))) << "the key is its owner's alone";

    // No mail server has been set at this point, so the attempt ends before a connection and is
    // reported as error 3.
    EXPECT_FALSE(call(u"SendMailByGmail", {u"a@example.tw", u"b@example.tw", u"", u"", u""}).logical());
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.boxes[0].title, u"傳送失敗");
    EXPECT_THAT(messages.boxes[0].text,
                Mentions(u"錯誤代號:          3\n錯誤行號:          0\n錯誤訊息: 郵件伺服器未設定"));
}

TEST_F(DesktopServices, AMailIsSentWithTheAttachmentsThatExist) {
    const QString host = u"127.46.5.%1"_s.arg(QRandomGenerator::global()->bounded(1, 255));
    SmtpServer server(host, 465);
    if (server.port() == 0) GTEST_SKIP() << "only a privileged user may listen on port 465";
    context.set(_xSmtphost, host);
    context.set(_xSmtpuser, SmtpServer::user);
    context.set(_xSmtppwd, SmtpServer::password);
    for (const QString& name : {u"a.pdf"_s, u"b.pdf"_s, u"c.pdf"_s}) folder.write(name, "x");

    // The list has a missing file and an empty entry, and neither stops the mail. c.pdf exists but
    // comes last, and it does not arrive.
    Values mail{u"a@example.tw", u"b@example.tw", u"出貨通知", u"<html>好</html>", u"a.pdf;missing.pdf;b.pdf;;c.pdf"};
    EXPECT_TRUE(call(u"SendMailByGmail", mail).logical());
    EXPECT_THAT(messages.take(), ElementsAre(u"郵件已傳送成功至\nb@example.tw"));
    const QJsonObject arrived = server.lastMail();
    EXPECT_EQ(arrived[u"recipients"].toString(), u"b@example.tw a@example.tw");
    EXPECT_EQ(arrived[u"headers"][u"Subject"].toString(), u"出貨通知");
    EXPECT_EQ(arrived[u"type"].toString(), u"text/html");
    EXPECT_THAT(arrived[u"attachments"].toObject().keys(), ElementsAre(u"a.pdf", u"b.pdf"));

    // The sixth and seventh arguments take the place of the user and password in the settings, so
    // the wrong password makes this attempt fail.
    mail.insert(mail.end(), {SmtpServer::user, u"wrong"});
    EXPECT_FALSE(call(u"SendMailByGmail", mail).logical());
}

TEST_F(DesktopServices, NamesThisSystemAndItsAddress) {
#ifdef Q_OS_WIN
    // Windows is named by its release, or unknown when none that the names know fits.
    const QString system = call(u"getOS").text();
    EXPECT_TRUE(system.endsWith(u" (64-bit)") && (system.startsWith(u"WIN") || system.startsWith(u"(Unknown)")))
        << system.toStdString();
#else
    EXPECT_THAT(call(u"getOS").text(), testing::AnyOf(u"(Unknown) (64-bit)", u"(Unknown) (32-bit)"));
#endif
    const QString address = call(u"GetLoIp").text();
    // A machine without a network gives !!!! and passes as well; otherwise the address must be one
    // that others could reach, not 127.0.0.1.
    EXPECT_TRUE(address == u"!!!!" || (QHostAddress(address).protocol() == QAbstractSocket::IPv4Protocol &&
                                       !QHostAddress(address).isLoopback()))
        << address.toStdString();
}

TEST_F(DesktopServices, AChartIsDrawnIntoTheChosenTemplate) {
    installChartTemplates(context);
    context.workspace().adopt(u"sales"_s, memoryCursor(parseFields(u"month C(8), a N(8,2), b N(8,2), c N(3)"),
                                                       {{{u"month", u"一月"}, {u"a", 12.5_d}, {u"b", -3}}}));
    call(u"Gengraph", {u"sales", 2, u"銷售額", u"month", u"a,b,c", u"out", u"out", 3});
    Cursor& output = context.workspace()[u"out"];
    EXPECT_EQ(output.count(), 1);
    // The count is 1 but the record number is still 3, so the chosen template keeps its place and
    // the others no longer count.
    EXPECT_EQ(output.recno(), 3);
    // The sheet holds whole numbers, so 12.5 is written as 13. The values of a and b appear, while
    // c, which the row does not set, is left out.
    EXPECT_EQ(desktop::dataSheetOf(output.get(u"olegraph").bytes()), u" \t銷售額\r\n一月\t13\t-3\r\n");
    EXPECT_THAT(messages.statuses, ElementsAre(u"圖表整理中,請稍後", u"圖表整理完成"));
}

TEST_F(DesktopServices, TheEditMenuWorksOnTheFocusedControl) {
    QLineEdit field(u"鳳梨酥"_s);
    field.show();
    // The entries share the selection and the clipboard, so their order decides the result: the
    // last two picks are the same entry, and the name ends up in the field twice.
    for (const int entry : {3, 0, 2, 2}) {
        field.activateWindow();
        // The menu acts on whatever has the focus, so the field must have it before the menu
        // opens.
        ASSERT_TRUE(QTest::qWaitFor([&] { return field.hasFocus(); }));
        // The call below does not return while the menu is open, so the key press is queued first
        // and runs inside the menu's own event loop.
        QTimer::singleShot(0, [entry] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            menu->setActiveAction(menu->actions().at(entry));
            QTest::keyClick(menu, Qt::Key_Return);
        });
        call(u"tool_menu_model");
    }
    EXPECT_EQ(field.text(), u"鳳梨酥鳳梨酥");
}

TEST_F(DesktopServices, ShowinitPlacesTheFormAndRequeriesWithItsKey) {
    QWidget form;
    form.setProperty("pkeyvalue", QString());
    context.variables().set(u"ooKey", &form);
    // Reads the key from the form at the moment of fetching, so the list shows C7 only if Showinit
    // sets the property before it requeries.
    const auto fetch = [&] { return Rows{{{u"ctmno", form.property("pkeyvalue").toString()}}}; };
    Cursor& list = context.workspace().adopt(u"ctm_sv"_s, fetchedCursor({parseFields(u"ctmno C(4)"), fetch}));
    call(u"Showinit", {u"C7", 30, 40});
    EXPECT_EQ(list.text(u"ctmno"), u"C7");
    // The arguments give the top and then the left, 30 and 40, whereas QPoint takes x first.
    EXPECT_EQ(form.pos(), QPoint(40, 30));
}

}  // namespace
}  // namespace qm
