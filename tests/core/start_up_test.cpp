#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/globals.h"
#include "core/init.h"
#include "core/marks.h"
#include "core/settings_file.h"
#include "platform/values/files.h"
#include "support/recorded_window.h"
#include "support/workstation.h"

namespace qm {
namespace {

using testing::AllOf;
using testing::ElementsAre;

class StartUp : public WorkstationTest {
protected:
    StartUp() {
        context.variables().globals().clear();
        writeSettings();
        context.forms().add(u"funlabel", [this](const Values& size) {
            menuSize = size;
            if (inMenu) inMenu();
            return Value();
        });
    }

    void writeSettings(const QJsonObject& changes = {}) {
        QJsonObject settings{{u"_xSysmark"_s, QString(400, u'0')},
                             {u"_xTitle"_s, u" 嵐石 商行 "_s},
                             {u"_xTemppath"_s, uR"(work\tmp\)"_s},
                             {u"_xOldVerno"_s, programVersion}};
        for (const QString& name : changes.keys()) settings[name] = changes[name];
        folder.write(settingsFileName, QJsonDocument(settings).toJson());
    }

    static QString marksWith(Mark mark, QChar flag) { return QString(400, u'0').replace(mark.position - 1, 1, flag); }
    QByteArray file() const { return readFile(folder.path(settingsFileName)); }
    QJsonValue stored(const QString& name) const { return QJsonDocument::fromJson(file())[name]; }
    Value global(QStringView name) const { return context.variables().get(name); }
    bool exists(const QString& name) const { return QFileInfo::exists(folder.path(name)); }
    RunEnd run() { return qmbrisk_label(context, window); }

    RecordedWindow window;
    Values menuSize;
    std::function<void()> inMenu;
};

TEST_F(StartUp, PreparesEverythingForTheMenuAndShutsDownAfterIt) {
    writeSettings({{u"_xsyspath"_s, u"data;jpg"_s}, {u"_xBkdir"_s, u"SAFE"_s}, {u"_xToday"_s, u"stale"_s}});
    inMenu = [&] {
        EXPECT_EQ(window.worn->caption, u"條碼管理系統(嵐石版)系統 公司名稱:嵐石商行   軟體版本:V06.00.0014"_s);
        const Row expected{{u"_xsyspath", standardDataFolders},
                           {u"_xBkdir", u"SAFE"},
                           {u"_xPrgver", u"DBF"},
                           {u"_xToday", now.date()},
                           {u"_xformrgb", 0xFDDED0},
                           {u"_xTouchmode", u"!"},
                           {u"_xPassok", 1},
                           {u"_xBackmk", 0},
                           {u"_xCpymk", 0},
                           {u"lReadok", true},
                           {u"_xTel", false}};
        for (const auto& [name, value] : expected) EXPECT_EQ(global(name), value) << name.toStdString();
        EXPECT_EQ(context.paths().searchPath().at(6), u"data"_s);
        EXPECT_TRUE(context.markIs(marks::keysByQuery, u'1') && context.markIs(marks::skipContinueQuestion, u'1'));
    };
    EXPECT_EQ(run(), RunEnd::shutDown);
    EXPECT_THAT(menuSize, ElementsAre(1366, 768));
    EXPECT_THAT(messages.take(), ElementsAre());
    EXPECT_TRUE(exists(u"work/tmp"_s) && exists(u"upd"_s) && exists(u"bak"_s) && exists(u"prg"_s) &&
                !exists(u"data"_s));
    EXPECT_FALSE(window.worn);
    EXPECT_TRUE(context.variables().globals().empty());
}

TEST_F(StartUp, WidthClassAndTouchLayout) {
    writeSettings({{u"_xSysmark"_s, marksWith(marks::touchLayout, u'1')}});
    for (const auto& widths : {std::pair{1280, 1024}, {1288, 1288}, {1366, 1366}, {1920, 1366}}) {
        window.display.setWidth(widths.first);
        inMenu = [&] { EXPECT_EQ(context.get(helpWidth), widths.second); };
        run();
        EXPECT_THAT(menuSize, ElementsAre(1024, 728));
    }
}

TEST_F(StartUp, ANewVersionIsRecordedOnlyAfterItsMaintenance) {
    writeSettings({{u"_xOldVerno"_s, 5}});
    messages.answers = {Button::no, Button::yes, Button::yes};
    EXPECT_EQ(run(), RunEnd::updateDeclined);
    EXPECT_EQ(messages.take().last(), u"請重新確認後再執行本系統!"_s);
    EXPECT_THAT(menuSize, ElementsAre());

    context.forms().add(u"autondx", [](const Values&) { return false; });
    run();
    EXPECT_EQ(stored(u"_xOldVerno"_s), 5);

    context.forms().add(u"autondx", [](const Values&) { return Value(); });
    run();
    EXPECT_EQ(messages.take().last(), u"版本已更新為06.00.0014"_s);
    run();
    EXPECT_THAT(messages.take(), ElementsAre());
}

TEST_F(StartUp, TheForcedMarksReachTheFileAndALongEnoughSearchPathStays) {
    writeSettings({{u"_xsyspath"_s, u"rpt;prg;data"_s}});
    inMenu = [&] {
        EXPECT_EQ(context.get(_xsyspath), u"rpt;prg;data"_s);
        saveSettings(context);
    };
    run();
    const QString saved = stored(u"_xSysmark"_s).toString();
    EXPECT_EQ(saved.mid(marks::keysByQuery.position - 1, 1), u"1");
    EXPECT_EQ(saved.mid(marks::skipContinueQuestion.position - 1, 1), u"1");
    EXPECT_EQ(saved.count(u'1'), 2);
}

TEST_F(StartUp, AShortMarkStringMeansNoVersionCheck) {
    writeSettings({{u"_xSysmark"_s, QString(100, u'0')}, {u"_xOldVerno"_s, QString()}});
    EXPECT_EQ(run(), RunEnd::shutDown);
    EXPECT_THAT(messages.take(), ElementsAre());
}

TEST_F(StartUp, TheMarkerFileRunsTheConsoleOnce) {
    folder.write(u"SYSINIT.EXE"_s, {});
    QString title;
    context.procedures().addTyped(u"qmtool", [&] { title = context.get(_xTitle); });
    EXPECT_EQ(run(), RunEnd::serviceConsole);
    EXPECT_EQ(title, u" 嵐石 商行 "_s);
    EXPECT_FALSE(exists(u"upd"_s));
    EXPECT_EQ(run(), RunEnd::shutDown);
}

TEST_F(StartUp, TheBackupEndsTheRunUnlessItCannotBegin) {
    inMenu = [&] { context.set(_xBackmk, 1); };
    context.procedures().addTyped(u"backup7", [] { return true; });
    EXPECT_EQ(run(), RunEnd::backup);
    context.procedures().addTyped(u"backup7", [] { return false; });
    EXPECT_EQ(run(), RunEnd::shutDown);
}

TEST_F(StartUp, AnUnusableSettingsFileIsExplained) {
    writeSettings({{u"_xTemppath"_s, QJsonValue::Null}});
    EXPECT_THAT(errorOf([&] { run(); }), AllOf(Mentions(u"lacks _xTemppath"_s), Mentions(u"qmbrisk_setup"_s)));
    folder.write(settingsFileName, "{\"_xTitle\": ");
    EXPECT_THAT(errorOf([&] { run(); }), Mentions(u"damaged"_s));
    QFile::remove(folder.path(settingsFileName));
    EXPECT_THAT(errorOf([&] { run(); }), AllOf(Mentions(u"missing"_s), Mentions(u"qmbrisk_setup"_s)));
}

TEST_F(StartUp, AFieldWithoutAValueShowsEmptyOnlyWhenTheMarksSaySo) {
    Init(context, 1);
    EXPECT_EQ(context.nullText(), u"");
    writeSettings({{u"_xSysmark"_s, marksWith(marks::nullDisplay, u'1')}});
    Init(context, 1);
    EXPECT_EQ(context.nullText(), u".NULL.");
    context.setMark(marks::nullDisplay, u"0"_s);
    Init(context, 2);
    EXPECT_EQ(context.nullText(), u".NULL.");
}

TEST_F(StartUp, AScreenAppliesTheMarksAsTheyAreInMemory) {
    Init(context, LoadType::plainStart);
    EXPECT_EQ(context.variables().find(u"_xPrgver"), nullptr);
    EXPECT_EQ(context.dateFormat(), DateFormat::taiwan);

    context.setMark(marks::dateFormat, u"3"_s);
    context.setMark(marks::quantityDecimals, u"3"_s);
    now = now.addDays(1);
    Init(context, 2);
    applyDecimals(context);
    EXPECT_EQ(context.dateFormat(), DateFormat::dayMonthYear);
    EXPECT_EQ(context.get(_xToday), now.date());
    EXPECT_EQ(context.get(cQtypic), u"999999999.999"_s);
    EXPECT_EQ(context.get(cAmopic), u"99999999999999"_s);
}

TEST_F(StartUp, SettingsSurviveASaveWithTheirTypes) {
    const QJsonObject foreign{{u"shape"_s, 1}};
    writeSettings({{u"laterVersion"_s, foreign}, {u"_XTEL"_s, u"1"_s}});
    Init(context, 1);
    const Row values{{u"_xTel", u"02 "},
                     {u"_xRate", 0.05_d},
                     {u"_xSince", QDate(2020, 2, 29)},
                     {u"_xList", Value(Values{1, u"二", true})}};
    for (const auto& [name, value] : values) context.variables().set(name, value);
    saveSettings(context);

    Init(context, 0);
    Init(context, 1);
    for (const auto& [name, value] : values) EXPECT_EQ(global(name), value) << name.toStdString();
    EXPECT_EQ(stored(u"laterVersion"_s), foreign);
    EXPECT_TRUE(stored(u"_xUr"_s).isUndefined() && stored(u"_xSysrunid"_s).isUndefined());
}

TEST_F(StartUp, SecretsAreNeverStoredInTheClear) {
    writeSettings({{u"_xcpyaeskey"_s, u"hush-1"_s}, {u"_xnowpwd"_s, u"hush-2"_s}});
    Init(context, 1);
    context.variables().set(u"_xftppwd", u"hush-3");
    context.set(_xnowpwd, u"hush-4"_s);
    saveSettings(context);
    EXPECT_FALSE(file().contains("hush"));

    // A workstation without the key cannot read them, and must not lose them either.
    ASSERT_TRUE(QFile::rename(folder.path(u"sysinit.key"_s), folder.path(u"away"_s)));
    Init(context, 1);
    EXPECT_TRUE(global(u"_xftppwd").isEmpty());
    saveSettings(context);

    ASSERT_TRUE(QFile::rename(folder.path(u"away"_s), folder.path(u"sysinit.key"_s)));
    Init(context, 1);
    EXPECT_EQ(global(u"_xcpyaeskey"), u"hush-1");
    EXPECT_EQ(global(u"_xftppwd"), u"hush-3");
    EXPECT_EQ(global(u"_xnowpwd"), u"");
}

TEST_F(StartUp, AFailedSaveThrows) {
    Init(context, 1);
    QFile::remove(folder.path(settingsFileName));
    makeFolder(folder.path(settingsFileName));
    EXPECT_THROW(saveSettings(context), FileError);
}

}  // namespace
}  // namespace qm
