/*
 * Sends one mail by SMTP with libcurl. sendMail() checks the addresses and then drives one
 * SmtpTransfer: the constructor sets the server, login and time limits, addRecipients() gathers
 * the envelope, and send() streams the finished message and blocks until the server has answered.
 * Failed settings and transfers alike end in check(), which throws MailError.
 */
#include "platform/desktop/mail.h"

#include <curl/curl.h>

#include <QBuffer>
#include <QUrl>

#include <array>
#include <memory>

#include "platform/desktop/mail_message.h"

namespace qm::desktop {
namespace {

constexpr long connectSeconds = 20;
// Limits the wait for a server's reply, and also how long a transfer may stay below one byte a
// second.
constexpr long stalledSeconds = 60;

/// One conversation with a mail server.
class SmtpTransfer {
public:
    explicit SmtpTransfer(const SmtpAccount& account) {
        QUrl url(u"smtps:"_s);
        url.setHost(account.host.trimmed());
        url.setPort(account.port);
        // QUrl leaves the host empty when the name is not a valid one, so this catches both cases
        // of the message.
        if (url.host().isEmpty())
            throw MailError({u"郵件伺服器未設定或名稱不正確", u"The mail server is not set, or its name is wrong"},
                            CURLE_URL_MALFORMAT);
        set(CURLOPT_ERRORBUFFER, problem_.data());
        set(CURLOPT_URL, url.toEncoded().constData());
        // libcurl's defaults, said here so that they stay: only SMTP over TLS, to a server whose certificate is
        // trusted and names that host. A password never travels in the clear.
        set(CURLOPT_PROTOCOLS_STR, "smtps");
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        set(CURLOPT_USERNAME, account.user.toUtf8().constData());
        set(CURLOPT_PASSWORD, account.password.toUtf8().constData());
        set(CURLOPT_CONNECTTIMEOUT, connectSeconds);
        set(CURLOPT_SERVER_RESPONSE_TIMEOUT, stalledSeconds);
        set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        set(CURLOPT_LOW_SPEED_TIME, stalledSeconds);
        if (const QByteArray trusted = qgetenv("SSL_CERT_FILE"); !trusted.isEmpty())
            set(CURLOPT_CAINFO, trusted.constData());
    }

    void addRecipients(const QString& list) {
        // Appending returns the head of the list, so later calls add to the same envelope.
        for (const Mailbox& mailbox : mailboxesIn(list))
            recipients_.reset(curl_slist_append(recipients_.release(), mailbox.address.constData()));
    }

    void send(const QByteArray& sender, QByteArray message, const std::function<void()>& whileWaiting) {
        QBuffer source(&message);
        source.open(QIODevice::ReadOnly);
        set(CURLOPT_MAIL_FROM, sender.constData());
        set(CURLOPT_MAIL_RCPT, recipients_.get());
        set(CURLOPT_UPLOAD, 1L);
        set(CURLOPT_READFUNCTION, &readPiece);
        set(CURLOPT_READDATA, &source);
        set(CURLOPT_XFERINFOFUNCTION, &showLife);
        set(CURLOPT_XFERINFODATA, &whileWaiting);
        set(CURLOPT_NOPROGRESS, whileWaiting ? 0L : 1L);
        check(curl_easy_perform(curl_.get()));
    }

private:
    // At the end of the buffer this returns 0, which tells libcurl that the message is complete.
    static size_t readPiece(char* buffer, size_t size, size_t count, void* source) {
        return size_t(
            static_cast<QBuffer*>(source)->read(buffer, static_cast<qint64>(size) * static_cast<qint64>(count)));
    }

    // Runs only with a filled callback, since send() leaves progress calls off for an empty one.
    static int showLife(void* whileWaiting, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        (*static_cast<const std::function<void()>*>(whileWaiting))();
        return 0;
    }

    template <class Setting>
    void set(CURLoption option, Setting setting) {
        // libcurl copies strings, so temporaries will do for them. The recipient list, the error
        // buffer and the callbacks' data are kept as pointers and must outlive the transfer.
        check(curl_easy_setopt(curl_.get(), option, setting));
    }

    void check(CURLcode result) const {
        if (result == CURLE_OK) return;
        // libcurl's detailed text, or its general one for the code when the buffer is empty.
        throw MailError(QString::fromUtf8(problem_.front() != 0 ? problem_.data() : curl_easy_strerror(result)),
                        result);
    }

    // Members are destroyed in reverse order, so curl_ must stay last: its handle goes before the
    // list and the buffer it points to.
    std::array<char, CURL_ERROR_SIZE> problem_{};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients_{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl_{curl_easy_init(), curl_easy_cleanup};
};

}  // namespace

void sendMail(const Mail& mail, const SmtpAccount& account, const std::function<void()>& whileWaiting) {
    const auto senders = mailboxesIn(mail.from);
    if (senders.size() != 1 || mailboxesIn(mail.to).empty())
        throw ValueError(
            {u"郵件必須有一位寄件者及至少一位收件者", u"A mail needs one sender and at least one recipient"});
    SmtpTransfer transfer(account);
    transfer.addRecipients(mail.to);
    // Blind copies are named in the envelope alone; mimeMessage() writes no header for them.
    transfer.addRecipients(mail.blindCopy);
    transfer.send(senders.front().address, mimeMessage(mail), whileWaiting);
}

}  // namespace qm::desktop
