/*
 * Turns a program's name into a path, reads the text there and hands both to an engine that
 * compiles and runs it. That engine is built at the first run, command or syntax check and then
 * kept, so later programs share it. The path is resolved before the engine is asked for, so a
 * missing program raises FileError without building one.
 */
#include "platform/programs/program_runner.h"

#include <QStringDecoder>

#include <cstdio>
#include <cstdlib>

#include "platform/programs/program_engine.h"
#include "platform/values/big5.h"
#include "platform/values/files.h"

namespace qm {

ProgramError::ProgramError(const QString& file, int line, const Text& problem)
    : Error(Text(u"%1 第 %2 行: %3", u"%1, line %2: %3").arg(file, line, problem)),
      file_(file),
      line_(line),
      problem_(problem) {}

ProgramRunner::ProgramRunner(ProgramHost host) : host_(std::move(host)) {}

ProgramRunner::~ProgramRunner() = default;

ProgramEngine& ProgramRunner::engine() {
    if (!engine_) engine_ = std::make_unique<ProgramEngine>(host_, *this);
    return *engine_;
}

// _Exit runs no destructors or exit handlers and need not flush C streams, hence the fflush of all
// of them first.
void endApplicationNow(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

QString ProgramRunner::pathOf(const QString& name) {
    return u"prg\\"_s + withDefaultExtension(trim(name), u"js");
}

// A program in `prg` wins over one of the same name along the search path.
std::optional<QString> ProgramRunner::find(const QString& name) const {
    if (isBlank(name)) return std::nullopt;
    if (host_.paths.exists(pathOf(name))) return host_.paths.resolve(pathOf(name));
    return host_.paths.find(withDefaultExtension(trim(name), u"js"));
}

QString ProgramRunner::require(const QString& name) const {
    if (auto path = find(name)) return *path;
    throw FileError(withDefaultExtension(trim(name), u"js"), {u"找不到程式檔", u"there is no such program"});
}

Value ProgramRunner::run(const QString& name, const Values& arguments) {
    const QString path = require(name);
    return engine().run(readProgram(path), path, arguments);
}

Value ProgramRunner::runCommand(const QString& source) {
    return engine().run(source, Text(u"指令", u"Command").in(host_.language()), {});
}

void ProgramRunner::compile(const QString& name) {
    const QString path = require(name);
    engine().checkSyntax(readProgram(path), path);
}

QString readProgram(const QString& path) {
    const QByteArray bytes = readFile(path);
    // Stateless makes a sequence cut off at the end count as an error, so such bytes also go to
    // Big5.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? big5::decode(bytes) : text;
}

}  // namespace qm
