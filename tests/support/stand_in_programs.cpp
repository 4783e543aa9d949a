#include "support/stand_in_programs.h"

#include <QFile>
#include <QTest>

#include "platform/values/files.h"

namespace qm {

StandInPrograms::StandInPrograms() {
    for (const auto& [variable, folder] :
         {std::pair{"PATH", u"bin"_s}, {"HOME", u""_s}, {"XDG_CONFIG_HOME", u".config"_s}}) {
        replaced_.emplace_back(variable, qgetenv(variable));
        qputenv(variable, QFile::encodeName(folder_.path(folder)));
    }
}

StandInPrograms::~StandInPrograms() {
    for (const auto& [variable, value] : replaced_) value.isNull() ? qunsetenv(variable) : qputenv(variable, value);
}

void StandInPrograms::add(const QString& name, const QByteArray& script) const {
    const QByteArray noteArguments = R"(#!/bin/sh
PATH=/usr/bin:/bin
for argument; do printf '%s\0' "$argument"; done >"$0.part"
mv "$0.part" "$0.arguments"
)";
    QFile::setPermissions(folder_.write(u"bin/"_s + name, noteArguments + script),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList StandInPrograms::argumentsOf(const QString& name) const {
    const QString note = folder_.path(u"bin/%1.arguments"_s.arg(name));
    if (!QTest::qWaitFor([&] { return QFile::exists(note); }, 20'000)) {
        ADD_FAILURE() << name.toStdString() << " was not started";
        return {};
    }
    QStringList arguments = QString::fromUtf8(QByteArrayView(readFile(note))).split(QChar::Null);
    arguments.removeLast();
    QFile::remove(note);
    return arguments;
}

}  // namespace qm
