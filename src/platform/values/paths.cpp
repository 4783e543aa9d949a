#include "platform/values/paths.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

#include "platform/values/files.h"
#include "platform/values/text.h"

namespace qm {
namespace {

QString withSlashes(QString path) {
    return path.replace(u'\\', u'/');
}

}  // namespace

Paths::Paths(const QString& programFolder)
    : programFolder_(QDir(programFolder).absolutePath()), currentFolder_(programFolder_) {}

QString Paths::absolute(const QString& written, const QString& start) const {
    const QString path = withSlashes(written);
#ifndef Q_OS_WIN
    static const QRegularExpression temporary(u"^c:/temp(?=/|$)"_s, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression drive(u"^[A-Za-z]:"_s);
    if (const auto match = temporary.match(path); match.hasMatch())
        return QDir::tempPath() + path.mid(match.capturedEnd());
    if (path.contains(drive)) return u"%1/drive_%2/%3"_s.arg(programFolder_, path.left(1).toLower(), path.mid(2));
    if (written.startsWith(u'\\')) return programFolder_ + path;
#endif
    return QDir(start).absoluteFilePath(path);
}

QString Paths::resolveFrom(const QString& start, const QString& written) const {
    QString path = QDir::cleanPath(absolute(trim(written), start));
    if (QFileInfo::exists(path)) return inCaseOnDisk(path);
    const QStringList parts = path.split(u'/');
    QString real = parts.first() + u'/';
    for (const QString& part : parts.mid(1)) real = pathIn(real, part);
    return real;
}

bool Paths::exists(const QString& written) const {
    return !isBlank(written) && QFileInfo::exists(resolve(written));
}

std::optional<QString> Paths::find(const QString& written) const {
    if (QString path = resolve(written); QFileInfo(path).isFile()) return path;
    // The search path holds the installation's folders, whichever folder is current.
    for (const QString& folder : searchPath_)
        if (QString path = inProgramFolder(folder + u'/' + trim(written)); QFileInfo(path).isFile()) return path;
    return std::nullopt;
}

InFolder::InFolder(Paths& paths, const QString& folder) : paths_(paths), before_(paths.currentFolder_) {
    paths.currentFolder_ = paths.resolve(folder);
}

QString pathIn(const QString& folder, const QString& name) {
    QString asWritten = QDir(folder).filePath(name);
    if (QFileInfo::exists(asWritten)) return inCaseOnDisk(asWritten);
    for (QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System); entries.hasNext();) {
        QString path = entries.next();
        if (sameName(entries.fileName(), name)) return path;
    }
    return asWritten;
}

bool liesWithin(const QString& path, const QString& folder) {
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity letterCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity letterCase = Qt::CaseSensitive;
#endif
    const QString inner = QDir::cleanPath(withSlashes(path));
    QString outer = QDir::cleanPath(withSlashes(folder));
    if (inner.compare(outer, letterCase) == 0) return true;
    if (!outer.endsWith(u'/')) outer += u'/';
    return inner.startsWith(outer, letterCase);
}

QString forDisplay(const QString& written) {
    return QDir::toNativeSeparators(withSlashes(written));
}

QString withDefaultExtension(const QString& path, QStringView extension) {
    const bool hasOne = withSlashes(path).section(u'/', -1).contains(u'.');
    return hasOne ? path : path + u'.' + extension.toString();
}

}  // namespace qm
