#pragma once

#include <QJsonObject>
#include <QProcess>

#include "support/testing.h"

namespace qm {

/// A real mail server on loopback that speaks TLS and lets in only `user` with `password`.
/// While it lives, SSL_CERT_FILE names its certificate.
class SmtpServer {
public:
    static inline const QString user = u"shop"_s;
    static inline const QString password = u"p:ss w@rd"_s;

    /// Port 0 takes a free one.
    explicit SmtpServer(const QString& address = u"127.0.0.1"_s, int port = 0);
    ~SmtpServer();
    Q_DISABLE_COPY_MOVE(SmtpServer)

    /// 0 when it could not listen.
    int port() const { return port_; }

    /// The latest mail as Python's mail library reads it: "sender", "recipients", "headers" by name, "type" and "body"
    /// of the text, and "attachments", their bytes in hexadecimal by file name.
    QJsonObject lastMail() const;

private:
    ScratchFolder folder_;
    QProcess process_;
    int port_ = 0;
};

}  // namespace qm
