/*
 * Writes connection texts, fits them to the installed drivers and lists the servers that a driver
 * offers. Looking up drivers and browsing each use a short-lived session that is never connected
 * to a server.
 */
#include "platform/server/drivers.h"

#include <QRegularExpression>

#include "platform/server/odbc.h"

namespace qm {
namespace {

/// In braces, where it holds anything that a driver could take for syntax.
QString escaped(QString value) {
    static const QRegularExpression plain(uR"(\A[\w.,:\\-]*\z)"_s, QRegularExpression::UseUnicodePropertiesOption);
    if (plain.match(value).hasMatch()) return value;
    if (value.contains(QChar::Null))
        throw ServerError({u"連線資料含有不合法的字元", u"The login holds a character that is not allowed"});
    // A closing brace is doubled so that it does not end the value: "a;b}c" becomes "{a;b}}c}".
    return u'{' + value.replace(u'}', u"}}"_s) + u'}';
}

}  // namespace

QString connectionText(const ServerLogin& login) {
    // One call with all four values, since chained calls would also replace a "%2" that stands
    // inside a value.
    return u"DRIVER=SQL SERVER;SERVER=%1;UID=%2;PWD=%3;DATABASE=%4"_s.arg(
        escaped(login.server), escaped(login.user), escaped(login.password), escaped(login.database));
}

QString forInstalledDriver(const QString& connectionText) {
    static const QRegularExpression ownDriver(uR"(^DRIVER=\{?(SQL SERVER)\}?;)"_s,
                                              QRegularExpression::CaseInsensitiveOption);
    const auto named = ownDriver.match(connectionText);
    if (!named.hasMatch() || odbc::Session().drivers().contains(named.captured(1), Qt::CaseInsensitive))
        return connectionText;
    return u"DRIVER=FreeTDS;ClientCharset=UTF-8;"_s + connectionText.mid(named.capturedLength());
}

QStringList browseServers(const QString& driver) {
    return serversIn(odbc::Session().browse(forInstalledDriver(u"DRIVER={%1};"_s.arg(driver))));
}

QStringList serversIn(const QString& browseAnswer) {
    QStringList servers;
    // "Server={A,B};UID" is cut to "A,B};UID" and then to "A,B". An empty answer leaves one blank
    // name, which is skipped.
    for (const QString& name : browseAnswer.section(u'{', 1).section(u'}', 0, 0).split(u','))
        if (!isBlank(name)) servers << trim(name);
    return servers;
}

}  // namespace qm
