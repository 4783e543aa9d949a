#include "platform/desktop/shortcut.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "platform/values/error.h"
#include "platform/values/files.h"

namespace qm::desktop {
namespace {

QString line(QStringView key, QString value) {
    value.replace(u'\\', uR"(\\)"_s).replace(u'\n', uR"(\n)"_s).replace(u'\r', uR"(\r)"_s);
    return u"%1=%2\n"_s.arg(key, value);
}

/// The target as one word of a launcher's command, whatever it holds.
QString commandFor(const QString& target) {
    static const QRegularExpression special(uR"((["`$\\]))"_s);
    const QString word = u'"' + QString(target).replace(special, uR"(\\1)"_s).replace(u'%', u"%%"_s) + u'"';
    const QFileInfo file(target);
    return file.isFile() && file.isExecutable() ? word : u"xdg-open "_s + word;
}

}  // namespace

QString placeOnDesktop(const Shortcut& shortcut) {
    QString path = pathOnDesktop(shortcut.name, u"desktop");
    const QString entry = u"[Desktop Entry]\nType=Application\n"_s + line(u"Name", shortcut.name) +
                          line(u"Comment", shortcut.description) + line(u"Exec", commandFor(shortcut.target)) +
                          line(u"Path", shortcut.workingFolder) + line(u"Icon", shortcut.icon) +
                          line(u"X-KDE-Shortcuts", shortcut.hotKey);
    replaceFile(path, entry.toUtf8());
    // A desktop starts only the launchers that are executable.
    if (!QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner))
        throw FileError(path, {u"無法設為可執行", u"cannot be made executable"});
    return path;
}

}  // namespace qm::desktop
