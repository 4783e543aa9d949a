/*
 * Sends mails to a local SmtpServer and reads back as JSON what arrived, so envelope, headers,
 * body and attachments are judged from the receiving end. Each test starts from the fixture's
 * working account and mail and changes the part it is about.
 */
#include "platform/desktop/mail.h"

#include "support/smtp_server.h"

namespace qm::desktop {
namespace {

class Smtp : public testing::Test {
protected:
    SmtpServer server;
    SmtpAccount account{u"127.0.0.1"_s, SmtpServer::user, SmtpServer::password, server.port()};
    // Recipients are split at the semicolon; the comma inside the quoted name must not split the
    // second one.
    Mail mail{.from = u"嵐石商行 <shop@example.tw>"_s, .to = u"a@example.tw; \"Lin, B\" <b@example.tw>"_s};
};

TEST_F(Smtp, AChineseMailArrivesWithItsAttachments) {
    const ScratchFolder folder;
    // The length is given because the first byte is NUL. Repeated, the 7 bytes make 140,000, full
    // of lines holding a lone dot, which would end an SMTP message if sent as they are.
    const QByteArray binary = QByteArray("\0\xff\r\n.\r\n", 7).repeated(20'000);
    mail.blindCopy = u"boss@example.tw"_s;
    mail.subject = u"一月份的出貨標籤與營養標示😀,請查收 (final)"_s;
    mail.body = u"您好\n.\n許功蓋"_s;
    mail.attachments = {folder.write(u"出貨 \"單\".pdf"_s, binary), folder.write(u"b.txt"_s, "b")};
    sendMail(mail, account);

    const QJsonObject arrived = server.lastMail();
    EXPECT_EQ(arrived[u"sender"].toString(), u"shop@example.tw");
    EXPECT_EQ(arrived[u"recipients"].toString(), u"a@example.tw b@example.tw boss@example.tw");
    EXPECT_EQ(arrived[u"headers"][u"From"].toString(), mail.from);
    EXPECT_EQ(arrived[u"headers"][u"To"].toString(), u"a@example.tw, \"Lin, B\" <b@example.tw>");
    EXPECT_EQ(arrived[u"headers"][u"Subject"].toString(), mail.subject);
    EXPECT_EQ(arrived[u"body"].toString(), u"您好\r\n.\r\n許功蓋");
    EXPECT_TRUE(arrived[u"attachments"][u"出貨 \"單\".pdf"].toString().toLatin1() == binary.toHex());
    EXPECT_EQ(arrived[u"attachments"][u"b.txt"].toString(), u"62");
}

TEST_F(Smtp, ALineBreakAddsNoHeader) {
    mail.subject = u"x\r\nBcc: spy@example.tw"_s;
    sendMail(mail, account);
    EXPECT_FALSE(server.lastMail()[u"headers"].toObject().contains(u"Bcc"));

    for (const QString& to : {u"a@example.tw\r\nBcc: spy@example.tw"_s, u"A\nB <a@example.tw>"_s, QString()}) {
        mail.to = to;
        EXPECT_THROW(sendMail(mail, account), ValueError);
    }
}

TEST_F(Smtp, AWrongPasswordAndAnUntrustedCertificateAreRefused) {
    EXPECT_THROW(sendMail(mail, {account.host, account.user, u"wrong"_s, account.port}), MailError);
    EXPECT_THAT(errorOf([&] {
                    // The same server under another host name: the certificate has to match the
                    // name connected to.
                    sendMail(mail, {u"localhost"_s, account.user, account.password, account.port});
                }),
                Mentions(u"certificate"));
    // Comes last, since from here on the fixture's own account is refused too.
    qunsetenv("SSL_CERT_FILE");
    EXPECT_THAT(errorOf([&] { sendMail(mail, account); }), Mentions(u"certificate"));
}

}  // namespace
}  // namespace qm::desktop
