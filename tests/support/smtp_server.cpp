/*
 * Runs a mail server, written in Python with aiosmtpd, as a child process in a scratch folder. The
 * script makes its own certificate, then prints the port it got and writes each mail over the last
 * one in mail.json. The constructor waits for the port, by which time the certificate exists, and
 * lastMail() reads the file.
 */
#include "support/smtp_server.h"

#include <QJsonDocument>

#include "platform/values/files.h"

namespace qm {
namespace {

// Its arguments must come in the order in which the constructor passes them. At the end it reads
// standard input until that closes, so the server does not outlive a test process that dies.
constexpr auto script = R"(
import asyncio, email, email.policy, json, pathlib, ssl, subprocess, sys
from aiosmtpd.smtp import SMTP, AuthResult

address, port, user, password = sys.argv[1:]
subprocess.run("/usr/bin/openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout key.pem "
               f"-out certificate.pem -subj /CN=mail -addext subjectAltName=IP:{address}".split(), check=True)
tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
tls.load_cert_chain("certificate.pem", "key.pem")

def check_login(server, session, envelope, mechanism, given):
    return AuthResult(success=(given.login.decode(), given.password.decode()) == (user, password), handled=False)

class Inbox:
    async def handle_DATA(self, server, session, envelope):
        mail = email.message_from_bytes(envelope.content, policy=email.policy.default)
        body = mail.get_body()
        pathlib.Path("mail.json").write_text(json.dumps({
            "sender": envelope.mail_from, "recipients": " ".join(envelope.rcpt_tos), "headers": dict(mail),
            "type": body.get_content_type(), "body": body.get_payload(decode=True).decode(),
            "attachments": {a.get_filename(): a.get_payload(decode=True).hex() for a in mail.iter_attachments()},
        }))
        return "250 OK"

async def serve():
    server = await asyncio.get_running_loop().create_server(
        lambda: SMTP(Inbox(), hostname="mail", authenticator=check_login, auth_required=True, auth_require_tls=False),
        address, int(port), ssl=tls)
    print(server.sockets[0].getsockname()[1], flush=True)
    await asyncio.to_thread(sys.stdin.read)

asyncio.run(serve())
)";

}  // namespace

SmtpServer::SmtpServer(const QString& address, int port) {
    process_.setWorkingDirectory(folder_.path());
    process_.start(u"/usr/bin/python3"_s,
                   {folder_.write(u"server.py"_s, script), address, QString::number(port), user, password});
    // If the script fails or stays silent past the timeout, the line read below is empty and the
    // port becomes 0.
    while (!process_.canReadLine())
        if (!process_.waitForReadyRead()) break;
    port_ = process_.readLine().trimmed().toInt();
    qputenv("SSL_CERT_FILE", folder_.path(u"certificate.pem"_s).toLocal8Bit());
    qputenv("no_proxy", "*");
}

SmtpServer::~SmtpServer() {
    qunsetenv("SSL_CERT_FILE");
    process_.kill();
    // Waits so that neither the QProcess nor the folder is destroyed while the server still runs.
    process_.waitForFinished();
}

QJsonObject SmtpServer::lastMail() const {
    // The server writes the file before it answers "250 OK", so a mail whose sending has succeeded
    // is already here.
    return QJsonDocument::fromJson(readFile(folder_.path(u"mail.json"_s))).object();
}

}  // namespace qm
