#include "core/mail_procedures.h"

#include <QFileInfo>

#include "core/text_pieces.h"
#include "platform/desktop/mail.h"

namespace qm {
namespace {

QStringList existingFiles(const Paths& paths, const QString& list) {
    constexpr int mostAttachments = 99;
    QStringList names(mostAttachments);
    M_Carray(list, u";"_s, names);
    QStringList files;
    for (const QString& name : names) {
        if (isBlank(name)) break;
        if (const auto file = paths.find(trim(name)); file && QFileInfo(*file).isFile()) files << *file;
    }
    return files;
}

void reportFailure(Context& context, int code, const Error& error) {
    constexpr int numberWidth = 10;
    constexpr int noLine = 0;
    const QString numbers = u"錯誤代號: %1\n錯誤行號: %2\n"_s.arg(code, numberWidth).arg(noLine, numberWidth);
    context.messages().ask({.title = u"傳送失敗"_s,
                            .text = numbers + u"錯誤訊息: "_s + context.tr(error.text()),
                            .icon = MessageBox::Icon::stop});
}

}  // namespace

bool SendMailByGmail(Context& context, const QString& from, const QString& to, const QString& subject,
                     const QString& body, const QString& attachments, const std::optional<QString>& account,
                     const std::optional<QString>& password) {
    const desktop::Mail mail{.from = from,
                             .to = to,
                             .blindCopy = from,
                             .subject = subject,
                             .body = body,
                             .isHtml = body.startsWith(u"<HTML>", Qt::CaseInsensitive),
                             .attachments = existingFiles(context.paths(), attachments)};
    const desktop::SmtpAccount login{.host = context.get(_xSmtphost),
                                     .user = account.value_or(context.get(_xSmtpuser)),
                                     .password = account ? password.value_or(QString()) : context.get(_xSmtppwd)};
    try {
        desktop::sendMail(mail, login, [&] { context.messages().keepPainted(); });
    } catch (const Error& error) {
        const auto* refusal = dynamic_cast<const desktop::MailError*>(&error);
        reportFailure(context, refusal ? refusal->code() : 0, error);
        return false;
    }
    context.messages().ask({.title = u"傳送成功"_s, .text = u"郵件已傳送成功至\n"_s + to});
    return true;
}

void qmmail(Context& context, const QString& address, const QString& subject, const QString& text,
            const QString& attachment) {
    desktop::Mail mail{.to = address, .subject = subject, .body = text};
    if (!isBlank(attachment)) mail.attachments << context.paths().resolve(trim(attachment));
    desktop::composeMail(mail);
}

void addMailProcedures(Context& context) {
    context.addProcedure(u"SendMailByGmail", SendMailByGmail);
    context.addProcedure(u"qmmail", qmmail);
}

}  // namespace qm
