/*
 * Checks that the mail button passes the address and subject to `xdg-email` without their outer
 * blanks, and reports success only once that program can be found.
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
    click(screen, u"msmail1.scmdbtn1");
    EXPECT_THAT(messages.take(), ElementsAre(Mentions(u"郵件程式")));
    EXPECT_EQ(screen.pkeyvalue, false);

    // Nothing but this changes between the clicks, so the success must come from the program being
    // there.
    programs.add(u"xdg-email"_s);
    click(screen, u"msmail1.scmdbtn1");
    EXPECT_THAT(programs.argumentsOf(u"xdg-email"_s),
                ElementsAre(u"--utf8", u"--subject", u"訂單", u"mailto:shop@example.tw"));
    EXPECT_EQ(messages.boxes.back().icon, MessageBox::Icon::none) << "a plain box";
    EXPECT_THAT(messages.take(), ElementsAre(u"傳送完成!"));
}

}  // namespace
}  // namespace qm
