#include "platform/desktop/mail.h"

#include <QFileInfo>
#include <QUrl>

#include "platform/desktop/outside_program.h"

namespace qm::desktop {
namespace {

/// Asked beforehand, because `xdg-email` is not waited for and would fail unseen.
void requireMailProgram() {
    constexpr int patienceSeconds = 10;
    const auto query = firstInstalled({{u"xdg-mime"_s, {u"query"_s, u"default"_s, u"x-scheme-handler/mailto"_s}}});
    if (query && run(*query, patienceSeconds).trimmed().isEmpty())
        throw Error({u"這台電腦沒有設定郵件程式", u"No mail program is set up on this computer"});
}

}  // namespace

void composeMail(const Mail& mail) {
    requireMailProgram();
    QStringList arguments{u"--utf8"_s};
    if (!isBlank(mail.subject)) arguments << u"--subject"_s << mail.subject.simplified();
    if (!isBlank(mail.body)) arguments << u"--body"_s << mail.body;
    for (const QString& path : mail.attachments) {
        if (!QFileInfo(path).isFile()) throw FileError(path, {u"檔案不存在", u"the file does not exist"});
        arguments << u"--attach"_s << QFileInfo(path).absoluteFilePath();
    }
    // As a URL, the address can pass neither for an option nor for a further header.
    const QString recipients = mail.to.simplified().replace(u';', u',');
    arguments << u"mailto:"_s + QString::fromLatin1(QUrl::toPercentEncoding(recipients, "@,"));
    start(requireInstalled({u"郵件程式", u"mail program"}, {{u"xdg-email"_s, arguments}}));
}

}  // namespace qm::desktop
