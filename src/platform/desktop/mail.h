#pragma once

#include <QStringList>

#include <functional>

#include "platform/values/error.h"

namespace qm::desktop {

struct Mail {
    QString from;       ///< "shop@example.tw" or "嵐石 <shop@example.tw>"
    QString to;         ///< such addresses, separated by ',' or ';'
    QString blindCopy;  ///< likewise
    QString subject;
    QString body;
    bool isHtml = false;
    QStringList attachments;  ///< real paths
};

struct SmtpAccount {
    QString host;
    QString user;
    QString password;
    int port = 465;
};

/// A mail that the server did not take.
class MailError : public Error {
public:
    MailError(Text text, int code) : Error(std::move(text)), code_(code) {}

    /// libcurl's number for the failure.
    int code() const { return code_; }

private:
    int code_;
};

/// Sends over TLS with a login. The server's certificate must be one that the system trusts, or the file that
/// SSL_CERT_FILE names. Throws MailError, ValueError for a malformed address, FileError for an attachment.
void sendMail(const Mail& mail, const SmtpAccount& account, const std::function<void()>& whileWaiting = {});

/// Opens the mail in the desktop's mail program, where the user edits and sends it: by xdg-email on Linux, which
/// returns at once; on Windows by Simple MAPI, which returns when the user has sent or closed it. Only the
/// recipients, the subject, the text and the attachments are handed over. Throws Error when there is no mail program
/// or, on Windows, when the mail was not sent; ValueError for a malformed address on Windows, where each is a field
/// of its own; FileError for an attachment that is not there.
void composeMail(const Mail& mail);

}  // namespace qm::desktop
