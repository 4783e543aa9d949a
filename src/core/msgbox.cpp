/*
 * Turns a message whose first letter picks the window into a box, a status window or nothing, and
 * sends errors the same way. `msgbox` translates the text, splits off the letter and hands both to
 * `show`, which looks in `boxKinds` before it tries the two status letters. `guarded` catches what
 * an action throws and passes it to `msgbox` as a stop box.
 */
#include "core/msgbox.h"

#include <algorithm>

namespace qm {
namespace {

const Text warningTitle{u"警示視窗", u"Message window"};
const Text choiceTitle{u"選擇視窗", u"Message window"};

struct BoxKind {
    QChar letter;
    const Text& title;
    MessageBox::Icon icon;
    std::vector<Button> buttons;
};

using enum MessageBox::Icon;
const std::vector<BoxKind> boxKinds{
    {u'S', messageTitle, information, {Button::ok}},
    {u'W', warningTitle, stop, {Button::ok}},
    {u'X', warningTitle, stop, {Button::ok, Button::cancel}},
    {u'Y', choiceTitle, question, {Button::yes, Button::no}},
    {u'Z', choiceTitle, question, {Button::yes, Button::no, Button::cancel}},
    {u'R', messageTitle, question, {Button::retry, Button::cancel}},
    {u'I', messageTitle, question, {Button::abort, Button::retry, Button::ignore}},
};

Button show(Context& context, QChar letter, const QString& text) {
    // D, C and unknown letters are not in the table and end in `none`; an unknown letter shows
    // nothing.
    if (const auto kind = std::ranges::find(boxKinds, letter, &BoxKind::letter); kind != boxKinds.end())
        return context.messages().ask({context.tr(kind->title), text, kind->icon, kind->buttons});
    if (letter == u'D') context.messages().showStatusAndWait(text, StatusPlace::messageCell);
    if (letter == u'C') context.messages().showStatus(text, StatusPlace::messageCell);
    return Button::none;
}

}  // namespace

Button msgbox(Context& context, const Text& message) {
    const QString text = context.tr(message);
    // "wDisk full" gives the letter W and the text "Disk full". The empty test comes first because
    // `front` needs a character.
    const Button answer = text.isEmpty() ? Button::none : show(context, text.front().toUpper(), trim(text.sliced(1)));
    context.variables().setIfDeclared(u"nChoice", toValue(answer));
    return answer;
}

void notify(Context& context, MessageBox::Icon icon, const Text& message) {
    context.messages().ask({context.tr(messageTitle), context.tr(message), icon});
}

bool guarded(Context& context, const std::function<void()>& action) {
    Text failure;
    try {
        action();
        return true;
    } catch (const Error& error) {
        failure = error.text();
    } catch (const std::exception& error) {
        failure = QString::fromLocal8Bit(error.what());
    }
    context.messages().clearStatus();
    // The W in front keeps the failure's own first letter from being taken as the box letter.
    msgbox(context, Text(u"W") + failure);
    return false;
}

}  // namespace qm
