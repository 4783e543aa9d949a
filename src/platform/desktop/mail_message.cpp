/*
 * Splits address lists and builds the MIME text of a mail. mimeMessage() writes the headers and
 * then the body, wrapped together with the attachments when there are some. Names and the subject
 * travel as encoded words, the body and files as base64, and addresses must match a strict
 * pattern.
 */
#include "platform/desktop/mail_message.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

#include "platform/values/files.h"

namespace qm::desktop {
namespace {

QByteArray base64Lines(const QByteArray& bytes) {
    // 57 bytes make 76 base64 characters, the longest line MIME allows. Being a multiple of 3, it
    // leaves padding to the last line.
    constexpr int bytesInLine = 57;
    QByteArray lines;
    for (qsizetype at = 0; at < bytes.size(); at += bytesInLine)
        lines += bytes.mid(at, bytesInLine).toBase64() + "\r\n";
    return lines;
}

/// A header's text as encoded words, each short enough for a line and holding whole characters.
QByteArray encodedWords(QString text) {
    // Ten characters are at most 40 bytes in UTF-8, so 56 in base64; with the 12 around them that
    // is 68, within the 75 allowed for an encoded word.
    constexpr int charactersInWord = 10;
    // In UTF-32 a cut cannot fall inside a surrogate pair.
    const auto characters = text.replace(u'\r', u' ').replace(u'\n', u' ').toStdU32String();
    QByteArrayList words;
    for (size_t at = 0; at < characters.size(); at += charactersInWord)
        words << "=?UTF-8?B?" + QString::fromStdU32String(characters.substr(at, charactersInWord)).toUtf8().toBase64() +
                     "?=";
    // The space continues the header on the next line; readers drop it between encoded words.
    return words.join("\r\n ");
}

QByteArray addressHeader(const QString& list) {
    QByteArrayList entries;
    for (const auto& [name, address] : mailboxesIn(list))
        entries << (name.isEmpty() ? address : encodedWords(name) + " <" + address + '>');
    return entries.join(",\r\n ");
}

QByteArray part(const QByteArray& headers, const QByteArray& content) {
    return headers + "\r\nContent-Transfer-Encoding: base64\r\n\r\n" + base64Lines(content);
}

QByteArray bodyPart(const Mail& mail) {
    // "\r\n" stands first so that it counts as one break, not two.
    static const QRegularExpression lineBreak(u"\r\n|\r|\n"_s);
    return part("Content-Type: text/"_ba + (mail.isHtml ? "html" : "plain") + "; charset=unicode-1-1-utf-8",
                QString(mail.body).replace(lineBreak, u"\r\n"_s).toUtf8());
}

QByteArray attachmentPart(const QString& path) {
    // Judged by the file's name, without reading its content.
    const QByteArray type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toLatin1();
    // A message or multipart type may not be sent in base64.
    const bool isComposite = type.startsWith("message/") || type.startsWith("multipart/");
    return part("Content-Type: " + (isComposite ? "application/octet-stream"_ba : type) +
                    "\r\nContent-Disposition: attachment;\r\n filename*=UTF-8''" +
                    QUrl::toPercentEncoding(QFileInfo(path).fileName()),
                readFile(path));
}

}  // namespace

std::vector<Mailbox> mailboxesIn(const QString& list) {
    static const QRegularExpression separator(uR"([,;](?=([^"]*"[^"]*")*[^"]*$))"_s);
    static const QRegularExpression named(uR"re(\A"?([^<>"\r\n]*?)"? *<(.*)>\z)re"_s);
    static const QRegularExpression plain(uR"(\A[\w.!#$%&'*+/=?^`{|}~-]+@[A-Za-z0-9.-]+\z)"_s);
    std::vector<Mailbox> mailboxes;
    for (const QString& piece : list.split(separator)) {
        const QString entry = piece.trimmed();
        // Stray separators are skipped, and an empty list gives an empty result, not an error.
        if (entry.isEmpty()) continue;
        const auto parts = named.match(entry);
        const QString address = parts.hasMatch() ? parts.captured(2) : entry;
        if (!plain.match(address).hasMatch())
            throw ValueError(Text(u"「%1」不是電子郵件地址", u"\"%1\" is not a mail address").arg(entry));
        // A bare address did not match `named`, so its name is empty. The pattern admits ASCII
        // alone, so toLatin1() loses nothing.
        mailboxes.push_back({parts.captured(1), address.toLatin1()});
    }
    return mailboxes;
}

QByteArray mimeMessage(const Mail& mail) {
    // 32 hexadecimal digits without braces or dashes, which can serve as a boundary without
    // quotes.
    const QByteArray unique = QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray message = "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() +
                         "\r\nMessage-ID: <" + unique + "@qmbrisk.invalid>\r\nFrom: " + addressHeader(mail.from) +
                         "\r\nTo: " + addressHeader(mail.to) + "\r\nSubject: " + encodedWords(mail.subject) +
                         "\r\nMIME-Version: 1.0\r\n";
    // bodyPart() begins with its own Content-Type, which here continues the mail's headers.
    if (mail.attachments.isEmpty()) return message + bodyPart(mail);

    // Base64 has no '-', so no encoded line can look like this one.
    const QByteArray boundary = "--" + unique;
    message += "Content-Type: multipart/mixed; boundary=" + unique + "\r\n\r\n" + boundary + "\r\n" + bodyPart(mail);
    for (const QString& path : mail.attachments) message += "\r\n" + boundary + "\r\n" + attachmentPart(path);
    // The dashes at the end mark the last boundary.
    return message + "\r\n" + boundary + "--\r\n";
}

}  // namespace qm::desktop
