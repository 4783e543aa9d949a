#include "shell/data_maintenance.h"

#include <QDir>

#include "platform/values/files.h"
#include "products/database.h"
#include "support/screen_driver.h"
#include "upkeep.h"

namespace qm {
namespace {

class Maintenance : public UpkeepTest {
protected:
    Maintenance() { openScreen(screen); }

    autondx screen{context};
};

TEST_F(Maintenance, ShowsItsProgressInFiveSteps) {
    EXPECT_EQ(autondx::progressText(1, 5), u"  20%"_s);
    EXPECT_EQ(autondx::progressText(4, 5), u"  80%"_s);
    EXPECT_EQ(autondx::progressText(5, 5), u"100%"_s);
}

TEST_F(Maintenance, RunsTypedCommandsAndStaysOpen) {
    screenshot(screen, u"data_maintenance"_s);
    fill(screen, u"getkey1", u"@_xTitle = \"新\"");
    click(screen, u"maintain");
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"完成_xTitle = \"新\"指令,請繼續<@QUIT結束>"_s));
    fill(screen, u"getkey1", u"@nosuch()");
    click(screen, u"stru");
    EXPECT_THAT(messages.take().join(u'|'), Mentions(u"nosuch"));
    EXPECT_EQ(valueOf(screen, u"getkey1").toString(), u"@nosuch()"_s);
    fill(screen, u"getkey1", u"@quit");
    click(screen, u"stru");
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"結束資料維護"_s));
    EXPECT_FALSE(screen.isReleased());
    EXPECT_EQ(contentOf(data()), filled);
}

TEST_F(Maintenance, PacksEmptiesAndRunsATablesCommand) {
    context.variables().set(u"seen"_s, QString());
    fill(screen, u"getkey1", u"#phrase@seen = use(\"phrase\").get(\"phrasename\")");
    click(screen, u"maintain");
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"資料索引完成"_s));
    EXPECT_EQ(context.variables().get(u"seen").toString(), u"有機"_s);
    EXPECT_EQ(valueOf(screen, u"Stextbox1").toString(), u"100%"_s);
    EXPECT_TRUE(screen.isReleased());
    EXPECT_EQ(screen.answer(), Value(true));
    EXPECT_EQ(contentOf(data()), filled);

    autondx again(context);
    openScreen(again);
    fill(again, u"getkey1", u"ZAP");
    click(again, u"maintain");
    EXPECT_EQ(contentOf(data()), QStringList());
}

TEST_F(Maintenance, UpdatesTheStructureOnlyWhileNobodyElseWorks) {
    Workspace elsewhere(context.environment());
    elsewhere.open(u"goods"_s);
    click(screen, u"stru");
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"資料庫:ST使用中,請離線後,確認無使用者正在使用"_s));
    EXPECT_EQ(screen.answer(), Value(false));
    elsewhere.closeAll();

    autondx again(context);
    openScreen(again);
    fill(again, u"getkey1", uR"(nowhere\)"_s);
    click(again, u"stru");
    EXPECT_THAT(messages.take().join(u'|'), Mentions(u"來源目錄沒有資料庫的資料表"));
    EXPECT_FALSE(again.isReleased());
    fill(again, u"getkey1", uR"(bak\)"_s);
    click(again, u"stru");
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"資料結構更新完成"_s));
    EXPECT_EQ(again.answer(), Value(true));
    EXPECT_EQ(contentOf(data()), filled);
}

}  // namespace
}  // namespace qm
