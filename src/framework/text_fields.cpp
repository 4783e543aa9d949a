/*
 * Adds pickers and input method handling to the text boxes, and implements the multi-line box.
 * `equip` wires a one-line box so that a double-click runs its owner's `pick` and a change of
 * focus informs the input method; `getkey` chooses between phrase, date, photo and workbook.
 * `textget` does not share `TextBox`'s machinery: it keeps its own `shown_` and commits when the
 * focus leaves.
 */
#include "framework/text_fields.h"

#include <QFileDialog>
#include <QMouseEvent>

#include "framework/edit_popup.h"
#include "framework/screen_base.h"
#include "platform/values/big5.h"

namespace qm {
namespace {

// Phrases win when both pickers are enabled. A phrase is appended to the present text, a date
// replaces it, and a picker that returns nothing leaves the box as it was. With "ab " in the box,
// picking "cd" gives "abcd".
void pickPhraseOrDate(TextBox& box, const PickSettings& settings, const PhraseGroups& groups) {
    if (settings.penablephrase) {
        const QString text = trim(box.value().text());
        if (const auto phrase = pickPhrase(box.context(), settings, groups, text)) box.setValue(text + trim(*phrase));
    } else if (settings.penablecalendar) {
        if (const auto date = pickDate(box.context(), settings, box.value())) box.setValue(*date);
    }
}

/// Gives `box` its double-click and its input method.
void equip(TextBox& box, const PickSettings& settings, const std::function<void()>& pick) {
    box.onDoubleClick = [&box, pick] {
        pick();
        box.setFocus();
    };
    // `settings` is held by reference, which works because it is the box itself or the field that
    // owns it. It is read at each change of focus, so properties set later still count.
    QObject::connect(&box, &TextBox::focusChanged, &box, [&box, &settings](bool hasFocus) {
        guarded(box.context(), [&] { followFocusWithInputMethod(box.context(), settings, hasFocus); });
    });
}

}  // namespace

stextbox::stextbox(stdforms& form, QStringView name) : TextBox(form, name) {
    equip(*this, *this, [this] { pick(); });
}

void stextbox::pick() {
    pickPhraseOrDate(*this, *this, {.own = trim(pselectcap)});
}

LabelledField::LabelledField(stdforms& form, QStringView name, const Text& caption, TextBox* box)
    : QWidget(&form), label1(new slabel(form, u"label1", caption)), text1(box) {
    setObjectName(name.toString());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(gap);
    row->addWidget(label1);
    row->addWidget(text1, 1);
    row->addStretch();  // takes the room that a box of fixed width leaves
    // Giving the focus to the whole field puts it into the box.
    setFocusProxy(text1);
}

void LabelledField::addBeside(QWidget* widget) {
    auto* row = static_cast<QHBoxLayout*>(layout());
    // The stretch has to stay last. With label, box and stretch the count is 3, so the widget goes
    // in at index 2, right after the box.
    row->insertWidget(row->count() - 1, widget);
}

getkey::getkey(stdforms& form, QStringView name, const Text& caption)
    : LabelledField(form, name, caption, new TextBox(form, u"text1")), caption_(caption) {
    equip(*text1, *this, [this] { pick(); });
}

void getkey::pick() {
    // Photo and workbook get their turn only while phrase and calendar are both off, and photo
    // comes first. With all four off, the call at the end does nothing.
    if (!penablephrase && !penablecalendar) {
        if (penablephoto) return pickPhoto();
        if (penableexcel) return pickWorkbook();
    }
    // The groups are stored under the Chinese captions, unless a program has given the field another.
    const bool isOwnCaption = label1->text() == text1->context().tr(caption_);
    pickPhraseOrDate(*text1, *this,
                     {.own = trim(isOwnCaption ? caption_.in(Language::chinese) : label1->text()),
                      .shared = u"共用片語",
                      .reference = trim(prefdata) == u"NOT_USE" ? QString() : prefdata,
                      .noConnection = u"無法連接資料通道,請重新執行"});
}

QString getkey::pathOrChosenFile() {
    // A path already in the field is used without asking. Cancelling the dialog gives an empty
    // string, which the callers handle differently.
    const QString path = trim(value().text());
    return path.isEmpty() ? QFileDialog::getOpenFileName(this, {}, text1->context().paths().programFolder()) : path;
}

void getkey::pickPhoto() {
    Context& context = text1->context();
    const KeptSelection selection(context.workspace());
    const QString path =
        trim(context.openForm(pphotoform, {pathOrChosenFile(), pshowrow, pshowcol, pphotostype}).text());
    // The form opens even with an empty path. Any result but `noShow` replaces the field's value.
    if (path != noShow) setValue(path);
}

void getkey::pickWorkbook() {
    const QString path = pathOrChosenFile();
    if (!path.isEmpty()) {
        constexpr int withGridlines = 1;
        Context& context = text1->context();
        const KeptSelection selection(context.workspace());
        // Creates the global only if it is missing; a value from an earlier call is kept.
        context.variables().globals().try_emplace(u"oMyExcel"_s, false);
        context.procedures().call(u"excelopen", {path, withGridlines});
    }
    setValue(path);
}

textget::textget(stdforms& form, QStringView name) : QPlainTextEdit(&form), InputControl(form, *this, name) {
    setTabChangesFocus(true);
}

Value textget::value() const {
    return toPlainText().replace(u'\n', u"\r\n"_s);
}

void textget::display(const Value& value) {
    // The editor reports its lines with LF alone, so text that kept its CR LF would look changed
    // at every comparison below. `value` converts back: "a", LF, "b" becomes "a", CR LF, "b".
    const QString text = value.toString().replace(u"\r\n"_s, u"\n"_s);
    if (text != toPlainText()) {
        setPlainText(text);
        if (hasFocus()) moveCursor(QTextCursor::End);
    }
    shown_ = toPlainText();
}

bool textget::commit() {
    if (toPlainText() == shown_) return true;
    // `setValue` ends the pending state by way of `display`. If it fails, the focus returns to the
    // box and false tells the caller that the text was not stored.
    if (!guarded(context(), [this] { setValue(value()); })) {
        setFocus();
        return false;
    }
    if (onChange) guarded(context(), onChange);
    return true;
}

QSize textget::sizeHint() const {
    return {QPlainTextEdit::sizeHint().width(), 3 * fontMetrics().lineSpacing() + 2 * margin};
}

QSize textget::minimumSizeHint() const {
    return {2 * touchSize, touchSize};
}

void textget::setOpen(bool open) {
    setFocusPolicy(open ? Qt::StrongFocus : Qt::NoFocus);
    setReadOnly(!open);
}

void textget::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    if (!takesInput()) return;
    if (offersKeyboard) form().offerKeyboardTo(*this);
    guarded(context(), [this] { followFocusWithInputMethod(context(), *this, true); });
}

void textget::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (isOnlyAway(*event)) return;
    // Comes before the test of `takesInput`, so the input method hears of the departure even if
    // the box was shut in the meantime.
    guarded(context(), [this] { followFocusWithInputMethod(context(), *this, false); });
    if (!takesInput() || form().isReleased()) return;
    // No message may open in the middle of a change of focus, so a text that will be refused waits until it is over.
    if (!boundField() || !big5::firstMissing(toPlainText()))
        commit();
    else if (event->reason() != Qt::OtherFocusReason)
        QMetaObject::invokeMethod(
            this, [this] { commit(); }, Qt::QueuedConnection);
}

void textget::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (!penablephrase || !takesInput()) return;
    guarded(context(), [this] {
        const QString text = trim(value().text());
        if (const auto phrase = pickPhrase(context(), *this, {.own = trim(pphrasefilter)}, text))
            setValue(text + *phrase);
    });
    setFocus();
}

void textget::contextMenuEvent(QContextMenuEvent* event) {
    showEditPopup(context(), *this, event->globalPos());
}

}  // namespace qm
