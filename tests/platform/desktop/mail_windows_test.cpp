#include <QDir>

#include "platform/desktop/mail.h"
#include "support/stand_in_programs.h"

namespace qm::desktop {
namespace {

using testing::ElementsAre;

TEST(MailProgram, GetsOnlyWhatIsFilledAndNoOptionFromAnAddress) {
    StandInPrograms programs;
    EXPECT_THAT(errorOf([] { composeMail({}); }), Mentions(u"No mail program"));
    programs.addMailClient();
    const ScratchFolder folder;
    const QString report = folder.write(u"月報 1.pdf"_s, "%PDF");
    composeMail(
        {.to = u"shop@example.tw; \"Lin, B\" <b@example.tw>"_s, .subject = u" 報表\n"_s, .attachments = {report}});
    // The semicolon separates two recipients, each passed with its name unquoted, and the subject
    // loses its outer space and line break.
    EXPECT_THAT(programs.argumentsOf(u"mail"_s),
                ElementsAre(u"to shop@example.tw <SMTP:shop@example.tw>", u"to Lin, B <SMTP:b@example.tw>",
                            u"subject 報表", u"attach "_s + QDir::toNativeSeparators(report), u"dialog"));
    composeMail({});
    // Empty fields leave no entry at all, and nothing remains from the mail before.
    EXPECT_THAT(programs.argumentsOf(u"mail"_s), ElementsAre(u"dialog"));

    // An address is one recipient's, or refused: it cannot add another recipient, a header or a file.
    EXPECT_THAT(errorOf([] { composeMail({.to = u"--attach /etc/passwd?bcc=x"_s}); }), Mentions(u"--attach"));
    EXPECT_THAT(errorOf([&] { composeMail({.attachments = {folder.path(u"missing.pdf"_s)}}); }),
                Mentions(u"missing.pdf"));
}

TEST(MailProgram, SaysWhenTheMailWasNotSent) {
    StandInPrograms programs;
    programs.addMailClient(1);
    EXPECT_THAT(errorOf([] { composeMail({.to = u"shop@example.tw"_s}); }), Mentions(u"The mail was not sent"));
    // The client's number decides the message: 1 gives the general failure, 3 the refused logon.
    programs.addMailClient(3);
    EXPECT_THAT(errorOf([] { composeMail({}); }), Mentions(u"refused the logon"));
}

}  // namespace
}  // namespace qm::desktop
