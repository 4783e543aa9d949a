#include "support/stand_in_programs.h"

#include <QFile>
#include <QTest>

#include "platform/values/files.h"

namespace qm {

StandInPrograms::~StandInPrograms() {
    takeAwayWhatWasAdded();
    // Goes backwards, so that a variable replaced twice gets its first value back. A null value
    // means it was not set.
    for (auto each = replaced_.rbegin(); each != replaced_.rend(); ++each)
        each->second.isNull() ? qunsetenv(each->first) : qputenv(each->first, each->second);
}

void StandInPrograms::replace(const char* variable, const QString& value) {
    replaced_.emplace_back(variable, qgetenv(variable));
    qputenv(variable, QFile::encodeName(value));
}

QStringList StandInPrograms::argumentsOf(const QString& name) const {
    const QString note = folder_.path(u"bin/%1.arguments"_s.arg(name));
    if (!QTest::qWaitFor([&] { return QFile::exists(note); }, 20'000)) {
        ADD_FAILURE() << name.toStdString() << " was not started";
        return {};
    }
    QStringList arguments = QString::fromUtf8(QByteArrayView(readFile(note))).split(QChar::Null);
    // Each argument ends with a null character, so "a\0b\0" splits into "a", "b" and an empty
    // text.
    arguments.removeLast();
    // Makes the next call wait for a new run.
    QFile::remove(note);
    return arguments;
}

}  // namespace qm
