#include "platform/desktop/desktop_programs.h"

#include <unistd.h>

#include <QDir>
#include <QUrl>

#include <csignal>

#include "platform/desktop/outside_program.h"
#include "platform/values/error.h"

namespace qm::desktop {
namespace {

/// How long a desktop may take to hand a document to its viewer.
constexpr int handOverSeconds = 20;

std::vector<Command> touchKeyboards() {
    return {{u"onboard"_s}, {u"wvkbd-mobintl"_s}, {u"florence"_s}, {u"matchbox-keyboard"_s}, {u"xvkbd"_s}};
}

/// Whether the process that `process` describes runs that program, be it a binary or an interpreter's script.
bool runs(const QDir& process, const QString& program) {
    QFile commandLine(process.filePath(u"cmdline"_s));
    if (!commandLine.open(QIODevice::ReadOnly)) return false;
    const QString script = QFile::decodeName(commandLine.readAll().split('\0').value(1));
    QFile name(process.filePath(u"comm"_s));
    const bool isScript = script == program && name.open(QIODevice::ReadOnly) &&
                          QFileInfo(program).fileName().startsWith(QFile::decodeName(name.readAll().trimmed()));
    return isScript || QFile::symLinkTarget(process.filePath(u"exe"_s)) == QFileInfo(program).canonicalFilePath();
}

/// Opens the file in the first of the `programs` that is installed, each given the file after its own arguments.
void openIn(const QString& path, const Text& kind, const std::vector<Command>& programs) {
    if (!QFileInfo::exists(path)) throw FileError(path, {u"檔案不存在", u"the file does not exist"});
    const QString file = QFileInfo(path).absoluteFilePath();
    std::vector<Command> choices = programs;
    for (Command& choice : choices) choice.arguments << file;
    start(requireInstalled(kind, choices));
}

void endOwnProcessesOf(const QString& program) {
    for (const QFileInfo& entry : QDir(u"/proc"_s).entryInfoList({u"[1-9]*"_s}, QDir::Dirs))
        if (entry.ownerId() == geteuid() && runs(entry.filePath(), program)) kill(entry.fileName().toInt(), SIGTERM);
}

}  // namespace

void openDocument(const QString& target) {
    const bool isAddress = QStringList{u"http"_s, u"https"_s, u"mailto"_s}.contains(QUrl(target).scheme());
    if (!isAddress && !QFileInfo::exists(target)) throw FileError(target, {u"檔案不存在", u"the file does not exist"});
    const QString argument = isAddress ? target : QFileInfo(target).absoluteFilePath();
    // gio hands the file over and ends at once, saying whether anything took it; so the user learns where a file
    // that nothing here can show was left. xdg-open may instead wait as long as the viewer runs.
    if (const auto gio = firstInstalled({{u"gio"_s, {u"open"_s, argument}}})) {
        try {
            run(*gio, handOverSeconds);
        } catch (const FileError&) {
            throw FileError(argument, {u"本機沒有可開啟此檔案的程式", u"no program on this computer opens it"});
        }
        return;
    }
    start(requireInstalled({u"開啟文件的程式", u"program that opens documents"},
                           {{u"xdg-open"_s, {argument}}, {u"gio"_s, {u"open"_s, argument}}}));
}

void openSpreadsheet(const QString& path) {
    openIn(path, {u"試算表程式", u"spreadsheet program"},
           {{u"libreoffice"_s, {u"--calc"_s}}, {u"localc"_s}, {u"gnumeric"_s}, {u"xdg-open"_s}});
}

void openWordDocument(const QString& path) {
    openIn(path, {u"文書處理程式", u"word processor"},
           {{u"libreoffice"_s, {u"--writer"_s}}, {u"lowriter"_s}, {u"abiword"_s}, {u"xdg-open"_s}});
}

void startCalculator() {
    start(requireInstalled({u"計算機", u"calculator"},
                           {{u"gnome-calculator"_s}, {u"kcalc"_s}, {u"mate-calc"_s}, {u"galculator"_s}, {u"xcalc"_s}}));
}

void startTouchKeyboard() {
    start(requireInstalled({u"觸控鍵盤", u"touch keyboard"}, touchKeyboards()));
}

void endTouchKeyboard() {
    for (const Command& keyboard : touchKeyboards())
        if (const auto installed = firstInstalled({keyboard})) endOwnProcessesOf(installed->program);
}

bool playSound(const QString& path) {
    const QFileInfo sound(path);
    const QStringList file{sound.absoluteFilePath()};
    const auto player = firstInstalled({{u"pw-play"_s, file}, {u"paplay"_s, file}, {u"aplay"_s, file}});
    if (!sound.isFile() || !player) return false;
    start(*player);
    return true;
}

}  // namespace qm::desktop
