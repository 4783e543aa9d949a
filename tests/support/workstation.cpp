/*
 * Stands in for the user and the running application in tests. Questions and key requests are
 * served from queues that the test fills, while the boxes shown are kept for it to check. The
 * workstation hands these messages and its fixed clock to a Context, then sets the globals.
 */
#include "support/workstation.h"

#include "core/globals.h"
#include "platform/values/files.h"

namespace qm {

Button ScriptedMessages::ask(const MessageBox& box) {
    boxes.push_back(box);
    // Runs after the box is recorded and before an answer is taken, so the hook can still queue
    // the answer to this very box.
    if (whileBoxIsShown) whileBoxIsShown();
    // A box with one button uses up no scripted answer.
    if (box.buttons.size() == 1) return box.buttons.front();
    if (answers.empty()) {
        ADD_FAILURE() << "no answer for the question " << box.text.toStdString();
        return box.buttons.back();
    }
    const Button answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<int> ScriptedMessages::takeKey() {
    if (keys.empty()) return std::nullopt;
    const int key = keys.front();
    keys.pop_front();
    return key;
}

QStringList ScriptedMessages::take() {
    QStringList texts;
    // The exchange leaves the list empty, so a second call gives only newer boxes.
    for (const MessageBox& box : std::exchange(boxes, {})) texts << box.text;
    return texts;
}

Workstation::Workstation() : Workstation(QString()) {}

// The context's initializer uses folder, messages and now, so they must stay declared before it.
// The clock reads now at each call, so a test can move time by assigning it.
Workstation::Workstation(const QString& programFolder)
    : context(programFolder.isEmpty() ? folder.path() : programFolder, messages, [this] { return now; }) {
    for (const char letter : std::string_view(" 234567890abcdefghij"))
        context.variables().set(nameOf(static_cast<MarkString>(letter)), QString(500, u'0'));
    context.set(_xTitle, u"嵐石商行"_s);
    context.set(_xToday, now.date());
    context.set(_xTemppath, uR"(temp\)"_s);
    context.set(_xPrgver, u"DBF"_s);
    context.set(_xSysrunid, u"_RUN000001"_s);
    context.set(_xTouchmode, u"!"_s);
    context.set(_xformrgb, 0xFDDED0);
    context.set(_xPassok, 1);
    context.paths().setSearchPath({u"data"_s, u"jpg"_s, u"prg"_s, u"rpt"_s});
    makeFolder(context.paths().resolve(u"temp"_s));
    context.setEnding([this](int status) { endedWith = status; });
}

}  // namespace qm
