#include "platform/desktop/mail.h"
#include "support/stand_in_programs.h"

namespace qm::desktop {
namespace {

TEST(MailProgram, GetsOnlyWhatIsFilledAndNoOptionFromAnAddress) {
    const StandInPrograms programs;
    EXPECT_THAT(errorOf([] { composeMail({}); }), Mentions(u"xdg-email"));

    programs.add(u"xdg-email"_s);
    programs.add(u"xdg-mime"_s);
    EXPECT_THAT(errorOf([] { composeMail({}); }), Mentions(u"No mail program"));

    programs.add(u"xdg-mime"_s, "echo mailer.desktop");
    composeMail({.to = u"--attach /etc/passwd?bcc=x"_s, .subject = u"報表"_s});
    // The address is percent-encoded behind mailto:, so neither its leading dashes nor its ? act
    // on xdg-email.
    EXPECT_THAT(programs.argumentsOf(u"xdg-email"_s),
                testing::ElementsAre(u"--utf8", u"--subject", u"報表", u"mailto:--attach%20%2Fetc%2Fpasswd%3Fbcc%3Dx"));
}

}  // namespace
}  // namespace qm::desktop
