#pragma once

// Finding a server and naming it to its ODBC driver.

#include <QStringList>

namespace qm {

struct ServerLogin {
    QString server;
    QString user;
    QString password;
    QString database;
};

/// "DRIVER=SQL SERVER;SERVER=…;UID=…;PWD=…;DATABASE=…". No value can end early or add an attribute.
QString connectionText(const ServerLogin& login);

/// `connectionText` as this system's drivers take it: unless a driver is registered under the name of SQL Server's
/// own, FreeTDS stands in for it.
QString forInstalledDriver(const QString& connectionText);

/// The servers that the driver of that name offers; none when it is missing or cannot browse.
QStringList browseServers(const QString& driver);

/// The names between the first braces of a driver's answer to browsing: "SERVER:Server={A,B};UID:Login ID=?".
QStringList serversIn(const QString& browseAnswer);

}  // namespace qm
