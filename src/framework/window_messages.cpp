/*
 * Shows question boxes and a status window that takes no focus, and keeps the keys that the user
 * presses during long work. `ask` runs a modal window whose result is the number of the chosen
 * `Button`. Long work calls `keepPainted` or `takeKey`: waiting events are then handled, while the
 * application-wide event filter swallows input and queues presses for `takeKey`. The filter
 * decides by `working_`, `waiting_` and `statusStays_`, so the methods that run an event loop set
 * these around it and put the first two back afterwards.
 */
#include "framework/window_messages.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>

#include <algorithm>
#include <array>

#include "core/context.h"
#include "framework/look.h"
#include "framework/panels.h"
#include "framework/windows.h"

namespace qm {
namespace {

constexpr int messageFontSize = 20;
constexpr int signSize = 48;
constexpr QSize buttonSize{128, 52};
constexpr int narrowestText = 320;
constexpr QSize largestText{640, 420};

/// Where a status window stands in the main window, in character cells.
constexpr int statusRow = 12;
constexpr int statusColumn = 30;

/// Work that starts after such a pause is other work, and earlier keys were not meant for it.
constexpr int keyLifeMilliseconds = 3000;

// `name` becomes the button's object name. `key` answers the box without Alt; `Qt::Key_unknown`
// means that the button has no such letter.
struct ButtonLook {
    QStringView name;
    Text caption;
    Qt::Key key;
};

/// In the order of `Button`, from `ok`.
const auto buttonLooks = std::to_array<ButtonLook>({
    {u"ok", {u"確定", u"OK"}, Qt::Key_unknown},
    {u"cancel", {u"取消", u"Cancel"}, Qt::Key_unknown},
    {u"abort", {u"中止(&A)", u"&Abort"}, Qt::Key_A},
    {u"retry", {u"重試(&R)", u"&Retry"}, Qt::Key_R},
    {u"ignore", {u"略過(&I)", u"&Ignore"}, Qt::Key_I},
    {u"yes", {u"是(&Y)", u"&Yes"}, Qt::Key_Y},
    {u"no", {u"否(&N)", u"&No"}, Qt::Key_N},
});

// The table starts at `ok`, so the index is the button's number less one, and both orders must
// change together. A button numbered 0 would wrap round to a huge index, on which `at` throws.
const ButtonLook& lookOf(Button button) {
    return buttonLooks.at(static_cast<size_t>(button) - 1);
}

QIcon signOf(MessageBox::Icon icon, const QColor& accent) {
    switch (icon) {
        case MessageBox::Icon::stop: return builtInIcon(u"x-octagon-fill", Colours::danger);
        case MessageBox::Icon::exclamation: return builtInIcon(u"exclamation-triangle-fill", Colours::warning);
        case MessageBox::Icon::question: return builtInIcon(u"question-circle-fill", accent);
        case MessageBox::Icon::information: break;
        case MessageBox::Icon::none: return {};
    }
    return builtInIcon(u"info-circle-fill", accent);
}

/// The text, wrapped, and scrolling when it is longer than a display.
QWidget* textOf(const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(u"message"_s);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    setFontSize(*label, messageFontSize);
    // Measured without wrapping, so the longest line sets the width: one of 1000 pixels gives 640
    // and wraps, a very short one gives 320. The font must be set before this, because the metrics
    // come from it.
    const int width = std::clamp(label->fontMetrics().size(0, text).width() + gap, narrowestText, largestText.width());
    // At least as high as the sign, so a single line does not make the row lower than the picture
    // beside it.
    label->setFixedSize(width, std::max(label->heightForWidth(width), signSize));
    if (label->height() <= largestText.height()) return label;

    auto* area = new QScrollArea;
    area->setWidget(label);
    area->setFocusPolicy(Qt::NoFocus);
    // The extra width leaves the vertical scroll bar room beside the label, which keeps its full
    // width.
    area->setFixedSize(width + touchSize, largestText.height());
    return area;
}

class MessageWindow : public QDialog {
public:
    // `box.buttons` must not be empty when nothing is preselected, because the first button then
    // takes that part.
    MessageWindow(const MessageBox& box, Language language) : buttons_(box.buttons) {
        setObjectName(u"msgbox"_s);
        setWindowTitle(box.title);
        setWindowFlag(Qt::FramelessWindowHint);
        setPalette(QPalette(Colours::card, Colours::card));

        auto* sign = new QLabel(this);
        sign->setObjectName(u"sign"_s);
        sign->setPixmap(signOf(box.icon, QApplication::palette().color(QPalette::Highlight)).pixmap(signSize));
        sign->setAlignment(Qt::AlignTop);
        sign->setVisible(box.icon != MessageBox::Icon::none);
        QHBoxLayout* message = rowOf({sign, textOf(box.text), nullptr});
        message->setContentsMargins(2 * margin, 2 * margin, 2 * margin, 2 * margin);
        message->setSpacing(2 * gap);

        auto* whole = new QVBoxLayout(this);
        whole->setContentsMargins({});
        whole->setSpacing(0);
        whole->addWidget(new TitleBar(box.title, u"chat-left-text", this));
        whole->addLayout(message);
        whole->addLayout(buttonRow(box.preselected == Button::none ? buttons_.front() : box.preselected, language));
    }

    /// Esc gives the answer that changes nothing.
    void reject() override {
        // The first of these that the box offers wins: Esc answers `no` to yes/no, and `cancel` to
        // retry/cancel. When none is offered, the base class is not called and the box stays open.
        for (const Button harmless : {Button::cancel, Button::no, Button::abort, Button::ok})
            if (std::ranges::count(buttons_, harmless) > 0) return done(static_cast<int>(harmless));
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The second test keeps an unrecognised key from matching `ok` or `cancel`, whose entries
        // hold `Qt::Key_unknown`. Other keys, such as Enter for the default button, go on to
        // QDialog.
        for (const Button button : buttons_)
            if (event->key() == lookOf(button).key && event->key() != Qt::Key_unknown)
                return done(static_cast<int>(button));
        QDialog::keyPressEvent(event);
    }

private:
    QHBoxLayout* buttonRow(Button preselected, Language language) {
        QHBoxLayout* row = rowOf({nullptr});
        row->setContentsMargins(2 * margin, 0, 2 * margin, 2 * gap);
        for (const Button answer : buttons_) {
            auto* button = new QPushButton(lookOf(answer).caption.in(language), this);
            button->setObjectName(lookOf(answer).name.toString());
            button->setFixedWidth(buttonSize.width());
            button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
            connect(button, &QPushButton::clicked, this, [this, answer] { done(static_cast<int>(answer)); });
            row->addWidget(button);
            if (answer != preselected) continue;
            setRole(*button, Role::primary);
            button->setDefault(true);
            button->setFocus();
        }
        // The strut makes the row at least 52 pixels high, and the buttons' expanding vertical
        // policy fills it.
        row->addStrut(buttonSize.height());
        return row;
    }

    std::vector<Button> buttons_;
};

}  // namespace

// Defined here and not in the header, where QLabel is merely declared: destroying the `unique_ptr`
// needs the complete type.
WindowMessages::WindowMessages() = default;
WindowMessages::~WindowMessages() = default;

// Until `follow` has been called there is no context: the look stays as it is and captions are
// Chinese.
Language WindowMessages::prepareLook() const {
    if (!context_) return Language::chinese;
    applyLook(*context_);
    return context_->language();
}

Button WindowMessages::ask(const MessageBox& box) {
    // A box can open from an event that `keepPainted` is handling. With `working_` still true, the
    // filter would swallow the very clicks and keys that answer it.
    const QScopedValueRollback listening(working_, false);
    clearStatus();
    MessageWindow window(box, prepareLook());
    return static_cast<Button>(runModally(window));
}

void WindowMessages::showStatus(const QString& text, StatusPlace place) {
    prepareLook();
    if (!status_) {
        status_ = std::make_unique<QLabel>();
        status_->setObjectName(u"status"_s);
        status_->setTextFormat(Qt::PlainText);
        setFontSize(*status_, messageFontSize);
    }
    status_->setText(text);
    // The last showing sized and moved the label, which set both attributes. Left set, they would
    // make `placeAndShow` keep the old text's size and place.
    status_->setAttribute(Qt::WA_Resized, false);
    status_->setAttribute(Qt::WA_Moved, false);
    // This is 240 pixels right of and 96 below the main window's corner. Moving sets
    // `Qt::WA_Moved` again, so the label is not centred afterwards.
    if (place == StatusPlace::messageCell)
        moveWithinMainWindow(*status_, {statusColumn * characterCell, statusRow * characterCell});
    showNotice(*status_);
    statusStays_ = false;
    // Lets the label be painted now, as the caller may go on working without returning to the
    // event loop.
    keepPainted();
}

void WindowMessages::showStatusAndWait(const QString& text, StatusPlace place) {
    showStatus(text, place);
    // Must follow `showStatus`, which clears the flag. While it is set, a press does not hide the
    // status; `clearStatus` still does.
    statusStays_ = true;
    QEventLoop loop;
    // Restores the outer loop's pointer, so a wait started inside another one does not end both.
    const QScopedValueRollback<QEventLoop*> waiting(waiting_, &loop);
    loop.exec();
}

void WindowMessages::clearStatus() {
    if (status_) status_->hide();
}

void WindowMessages::bell() {
    QApplication::beep();
}

void WindowMessages::keepPainted() {
    if (!sinceWork_.isValid()) qApp->installEventFilter(this);  // not before it is needed: it sees every event
    // Runs before new events are read, so just the old keys go: calls 200 ms apart keep them, a
    // gap of 5000 ms drops them.
    if (sinceWork_.isValid() && sinceWork_.hasExpired(keyLifeMilliseconds)) keys_.clear();
    const QScopedValueRollback working(working_, true);
    QApplication::processEvents();
    // Started after the events, so that the time spent on handling them does not count as a pause.
    sinceWork_.start();
}

std::optional<int> WindowMessages::takeKey() {
    // Reads waiting events first, so a key pressed since the last call can be returned now. The
    // oldest key comes first.
    keepPainted();
    if (keys_.empty()) return std::nullopt;
    const int key = keys_.front();
    keys_.pop_front();
    return key;
}

bool WindowMessages::eventFilter(QObject*, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool isPress = type == QEvent::KeyPress || type == QEvent::MouseButtonPress;
    // With no work or wait going on, events pass through untouched, and a press merely hides a
    // status that is not meant to stay.
    if (!working_ && !waiting_) {
        if (isPress && !statusStays_) clearStatus();
        return false;
    }
    if (working_ && type == QEvent::KeyPress) keys_.push_back(static_cast<QKeyEvent*>(event)->key());
    if (working_ && type == QEvent::MouseButtonPress) keys_.push_back(Qt::Key_unknown);  // a click is "any key"
    if (waiting_ && isPress) waiting_->quit();
    // Swallowing a close event is not enough: it starts out accepted, and Qt would close the
    // window.
    if (type == QEvent::Close) event->ignore();
    // True stops the event here. Painting and timers are not in the list, so windows stay drawn
    // while input is held back.
    return event->isInputEvent() || type == QEvent::Close || type == QEvent::Shortcut || type == QEvent::InputMethod;
}

}  // namespace qm
