#include "platform/values/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/values/error.h"

namespace qm {

void exchangeFolders(const QString& first, const QString& second) {
    if (renameat2(AT_FDCWD, QFile::encodeName(first).constData(), AT_FDCWD, QFile::encodeName(second).constData(),
                  RENAME_EXCHANGE) == 0)
        return;
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    throw FileError(first, Text(u"無法與 %1 交換 (%2)", u"cannot be exchanged with %1 (%2)").arg(second, reason));
}

// An exchange is one step here.
void finishExchangesIn(const QString&) {}

// Letter case tells names apart here: a path that exists has its case.
QString inCaseOnDisk(const QString& existing) {
    return existing;
}

bool syncToDisk(QFile& file) {
    return ::fsync(file.handle()) == 0;
}

}  // namespace qm
