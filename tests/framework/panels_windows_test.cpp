/*
 * Checks that the mail button tells an unsent mail from a sent one by how the mail client ends,
 * and reports success only for the second.
 */
#include "framework/panels_test.h"
#include "framework/small_panels.h"

namespace qm {
namespace {

using testing::ElementsAre;

TEST_F(Panels, TheMailButtonReportsSuccessOnlyAfterIt) {
    auto& mail = place<msmail>(u"msmail1");
    mail.pmailaddr = u"shop@example.tw  "_s;
    mail.pmaisub = u" 訂單 "_s;
    openScreen(screen);
    // A client is present but fails, so finding one can't be enough for success.
    programs.addMailClient(1);  // the user closes the mail unsent
    click(screen, u"msmail1.scmdbtn1");
    programs.argumentsOf(u"mail"_s);
    EXPECT_THAT(messages.take(), ElementsAre(Mentions(u"郵件未寄出")));
    EXPECT_EQ(screen.pkeyvalue, false);

    programs.addMailClient();
    click(screen, u"msmail1.scmdbtn1");
    // The address serves as both name and SMTP address, without its trailing blanks.
    EXPECT_THAT(programs.argumentsOf(u"mail"_s),
                ElementsAre(u"to shop@example.tw <SMTP:shop@example.tw>", u"subject 訂單", u"dialog"));
    EXPECT_EQ(messages.boxes.back().icon, MessageBox::Icon::none) << "a plain box";
    EXPECT_THAT(messages.take(), ElementsAre(u"傳送完成!"));
}

}  // namespace
}  // namespace qm
