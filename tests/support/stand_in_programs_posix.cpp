#include "support/stand_in_programs.h"

#include <QFile>

namespace qm {
namespace {

/// The file that `program` was given after `option`.
QString openedBy(const StandInPrograms& programs, const QString& program, QStringView option) {
    const QStringList arguments = programs.argumentsOf(program);
    // Where an argument is missing, value() gives an empty string, so a short note fails here and
    // does not crash.
    EXPECT_EQ(arguments.value(0), option);
    return arguments.value(1);
}

}  // namespace

StandInPrograms::StandInPrograms() {
    for (const auto& [variable, folder] :
         {std::pair{"PATH", u"bin"_s}, {"HOME", u""_s}, {"XDG_CONFIG_HOME", u".config"_s}})
        replace(variable, folder_.path(folder));
}

void StandInPrograms::takeAwayWhatWasAdded() {}

void StandInPrograms::add(const QString& name, const QByteArray& script) const {
    const QByteArray noteArguments = R"(#!/bin/sh
PATH=/usr/bin:/bin
for argument; do printf '%s\0' "$argument"; done >"$0.part"
mv "$0.part" "$0.arguments"
)";
    QFile::setPermissions(folder_.write(u"bin/"_s + name, noteArguments + script),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void StandInPrograms::addDocumentOpener(const QString& /*extension*/) const {
    add(u"gio"_s);
}

QString StandInPrograms::openedDocument() const {
    return openedBy(*this, u"gio"_s, u"open");
}

void StandInPrograms::addOfficePrograms() const {
    add(u"libreoffice"_s);
}

QString StandInPrograms::openedInSpreadsheet() const {
    return openedBy(*this, u"libreoffice"_s, u"--calc");
}

QString StandInPrograms::openedInWordProcessor() const {
    return openedBy(*this, u"libreoffice"_s, u"--writer");
}

}  // namespace qm
