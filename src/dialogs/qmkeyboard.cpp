/*
 * Builds a keyboard of four stacked pages under one shared edit box and runs what its keys do. A
 * touched key reaches `press`, which edits the box, turns the page, collects phonetic symbols or
 * ends the form. Symbols go through `sendchar` into `ps1` to `ps4`, with which the dictionary is
 * searched; a word chosen in the candidate row or in the grid is typed, and the symbols are
 * cleared. `init` keeps the given value and its type letter, which decide what Close and Enter
 * answer. The keys take no focus, so that the edit box can keep it.
 */
#include "dialogs/qmkeyboard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QStackedLayout>

#include <map>

#include "core/desktop_services.h"
#include "dialogs/candidate_grid.h"
#include "dialogs/keyboard_text.h"
#include "framework/text_fields.h"
#include "platform/desktop/desktop_programs.h"

namespace qm {
namespace {

using keyboard::Page;
using Does = keyboard::Action;

constexpr int longestText = 250;
constexpr int wideEditBox = 794;
constexpr int narrowEditBox = 429;  // leaves room for the symbols and the candidates
// Filled by the wide edit box, a gap and the close key: 794 + 6 + 176.
constexpr int pageWidth = 976;
constexpr int keyHeight = 60;
constexpr int keyGap = 6;
constexpr int keyFontSize = 24;
constexpr int halfKeysInRow = 28;

/// The faces of the keys that type no character. The makers of the keys give them their names.
const std::map<Does, ButtonFace> commandFaces{
    {Does::space, {{}, u"dash-lg", {u"空白", u"Space"}}},
    {Does::backspace, {{}, u"backspace", {u"倒退", u"Back"}}},
    {Does::left, {{}, u"arrow-left", {u"左移", u"Left"}}},
    {Does::right, {{}, u"arrow-right", {u"右移", u"Right"}}},
    {Does::clear, {{}, u"eraser", {u"清除", u"Clear"}, Role::danger}},
    {Does::enter, {{}, u"arrow-return-left", {u"確定", u"Enter"}, Role::primary}},
    {Does::close, {{}, u"x-lg", {u"關閉", u"Close"}}},
    {Does::touchKeyboard, {{}, u"keyboard", {u"系統鍵盤", u"System keys"}}},
    {Does::toUpper, {{}, u"type", {u"英數", u"Letters"}}},
    {Does::toSymbols, {{}, u"hash", {u"符號", u"Symbols"}}},
    {Does::toPhonetic, {{}, u"translate", {u"注音", u"Zhuyin"}}},
    {Does::swapCase, {{}, u"capslock", {u"大小寫", u"Case"}}},
    {Does::clearPhonetic, {{}, u"arrow-counterclockwise", {u"清除注音", u"Restart"}}},
};

QString keyName(int number) {
    return u"Shape%1"_s.arg(number);
}

/// A box that only shows a text, and lets a touch through to the key under it.
stextbox* makeDisplay(stdforms& form, const QString& name, int fontSize) {
    auto* box = new stextbox(form, name);
    box->setMaxLength(longestText);
    box->setEnabled(false);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setStyleSheet(u"background: transparent; border: none; padding: 0; color: "_s +
                       coloursOf(form.context()).deep.name());
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFontSize(*box, fontSize);
    return box;
}

void showIn(stextbox& display, const QString& text) {
    display.setValue(text);
    display.setAlignment(Qt::AlignCenter);
}

}  // namespace

qmkeyboard::qmkeyboard(Context& context)
    : stdforms(context, u"qmkeyboard", u"鍵盤輸入視窗", u"keyboard"),
      edit_(new stextbox(*this, u"Stextbox1")),
      pages_(new QStackedLayout),
      grid_(new CandidateGrid(*this, [this](const QString& word) {
          choose(word);
          closeGrid();
      })) {
    pcondflag = EditState::editing;
    edit_->setMaxLength(longestText);
    edit_->setFixedWidth(wideEditBox);
    edit_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    edit_->onEnter = [this] { press({Does::enter}); };
    setFontSize(*edit_, keyFontSize);

    // The edit box lies over the pages' first row, and the grid over all others but the last.
    auto* layers = new QGridLayout;
    body().addLayout(layers);
    layers->setSpacing(keyGap);
    // Rows 0 and 2 match the first and last rows of a page, which `makePage` gives the same
    // minimum height; the middle takes what is left over.
    layers->setRowMinimumHeight(0, keyHeight);
    layers->setRowStretch(1, 1);
    layers->setRowMinimumHeight(2, keyHeight);
    layers->setColumnStretch(1, 1);
    layers->addLayout(pages_, 0, 0, 3, 2);
    layers->addWidget(edit_, 0, 0);
    layers->addWidget(grid_, 1, 0, 1, 2);
    // The pages must be added in the order of the enum, as `turnTo` takes a page's number for its
    // index in the stack.
    for (const Page page : {Page::upper, Page::lower, Page::symbols, Page::phonetic}) pages_->addWidget(makePage(page));
    // The pages were made after the edit box and would otherwise lie over it.
    edit_->raise();
}

// The page's first row leaves its left part free for the edit box that lies above it. The keys
// follow from row 1 in a grid of half keys, where two keys of width 2 start in columns 0 and 2.
QWidget* qmkeyboard::makePage(Page page) {
    auto* container = new QWidget(this);
    container->setObjectName(u"Container%1"_s.arg(static_cast<int>(page) + 1));
    container->setFixedWidth(pageWidth);
    container->setProperty("keypad", true);
    auto* keys = new QGridLayout(container);
    keys->setContentsMargins({});
    keys->setSpacing(keyGap);
    for (int column = 0; column < halfKeysInRow; ++column) keys->setColumnStretch(column, 1);

    QHBoxLayout* top = page == Page::phonetic ? makeCandidateRow() : rowOf({nullptr});
    // The key is used without a test for null, so each page must have a key with the number
    // `closeKey`. Beside the wide edit box it gets 976 - 794 - 6 = 176.
    QAbstractButton* close = makeKey(page, keyboard::closeKey);
    close->setFixedWidth(page == Page::phonetic ? keyHeight : pageWidth - wideEditBox - keyGap);
    close->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    top->addWidget(close);
    keys->addLayout(top, 0, 0, 1, halfKeysInRow);
    keys->setRowMinimumHeight(0, keyHeight);

    int row = 0;
    for (const auto& places : keyboard::keyRows()) {
        keys->setRowMinimumHeight(++row, keyHeight);
        int column = 0;
        for (const auto [number, width] : places) {
            // A place without a key on this page stays empty but still uses up its columns, so the
            // keys after it keep their places.
            if (QAbstractButton* key = makeKey(page, number)) keys->addWidget(key, row, column, 1, width);
            column += width;
        }
    }
    return container;
}

QAbstractButton* qmkeyboard::makeKey(Page page, int number) {
    const keyboard::Key key = keyboard::keyOf(page, number);
    if (key.action == Does::none) return nullptr;
    const QString name = keyName(number);
    QAbstractButton* made = nullptr;
    if (commandFaces.contains(key.action)) {
        ButtonFace face = commandFaces.at(key.action);
        face.name = name;
        auto* command = new PictureButton(context(), face, this);
        command->setShape(PictureButton::Shape::tall);
        made = command;
    } else {
        // Qt takes a single & in a caption for the mark of a shortcut, so it is doubled here; the
        // key still types its text as it is.
        made = new scmdbtn(*this, name, QString(key.text).replace(u'&', u"&&"_s));
        made->setFocusPolicy(Qt::NoFocus);
        setFontSize(*made, keyFontSize, key.action == Does::symbol);  // the font draws those very thin
    }
    made->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    made->setAutoRepeat(key.action == Does::backspace || key.action == Does::left || key.action == Does::right);
    on(made, &QAbstractButton::clicked, [this, key] { press(key); });
    return made;
}

QHBoxLayout* qmkeyboard::makeCandidateRow() {
    QHBoxLayout* row = rowOf({});
    row->setSpacing(keyGap);
    row->addSpacing(narrowEditBox + keyGap);
    symbols_ = makeDisplay(*this, u"Stextbox1"_s, 22);
    symbols_->setPlaceholderText(context().tr({u"注音", u"Zhuyin"}));
    row->addWidget(symbols_, 1);

    const auto addKey = [&](QAbstractButton* key, QWidget* content) {
        key->setFocusPolicy(Qt::NoFocus);
        key->setFixedWidth(keyHeight - keyGap);
        key->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
        key->setLayout(rowOf({content}));
        key->layout()->setContentsMargins({});
        row->addWidget(key);
    };
    for (size_t i = 0; i < candidates_.size(); ++i) {
        auto* key = new scmdbtn(*this, keyName(keyboard::firstCandidateKey + static_cast<int>(i)), u"");
        addKey(key, candidates_[i] = makeDisplay(*this, u"txWord%1"_s.arg(i + 1), keyFontSize));
        // The word is read when the key is pressed, so the connection holds however often
        // `showCandidates` changes it.
        on(key, &QAbstractButton::clicked, [this, i] { choose(candidates_[i]->text()); });
    }

    const QString name = keyName(keyboard::candidateGridKey);
    PictureButton* more = button({name, u"grid-3x3-gap", {u"更多", u"More"}}, [this] { toggleGrid(); });
    more->setShape(PictureButton::Shape::tall);
    // A frame over the button, shown while the grid is open. It lets the mouse through, so that
    // the button can still close the grid.
    gridIsOpen_ = new QFrame(this);
    gridIsOpen_->setObjectName(u"chardown"_s);
    gridIsOpen_->setAttribute(Qt::WA_TransparentForMouseEvents);
    gridIsOpen_->setStyleSheet(u"border-radius: 8px; border: 3px solid "_s + coloursOf(context()).accent.name());
    addKey(more, gridIsOpen_);
    gridIsOpen_->hide();
    return row;
}

void qmkeyboard::init(const Values& arguments) {
    stdforms::init({});
    // Close returns this very value. Enter returns what the text spells, so 1.2345678 comes back
    // as 1.23457 even if nothing was edited.
    given_ = argumentAt(arguments, 0);
    pvaluetype = keyboard::typeLetterOf(given_);
    if (const QString mask = argumentAt(arguments, 1).toString(); !isBlank(mask)) edit_->setPassword(mask.front());
    edit_->setValue(keyboard::textToEdit(given_, context().dateFormat()));
    edit_->setFocus();
    edit_->selectAll();
}

void qmkeyboard::press(const keyboard::Key& key) {
    switch (key.action) {
        case Does::type: return typeText(key.text);
        case Does::symbol: return sendchar(key.text);
        case Does::space: return typeText(u" "_s);
        case Does::backspace: return sendKey(Qt::Key_Backspace);
        case Does::left: return sendKey(Qt::Key_Left);
        case Does::right: return sendKey(Qt::Key_Right);
        case Does::clear: return clearEditBox();
        case Does::enter: return finish(keyboard::answerOf(edit_->text(), pvaluetype, context().dateFormat()));
        case Does::close: return finish(given_);
        case Does::touchKeyboard: return startTouchKeyboard();
        case Does::toUpper: return showPage(Page::upper);
        case Does::toSymbols: return showPage(Page::symbols);
        case Does::toPhonetic: return showPage(Page::phonetic);
        // Index 0 is the upper page, so this goes to the lower page from there and to the upper
        // page from anywhere else.
        case Does::swapCase: return turnTo(pages_->currentIndex() == 0 ? Page::lower : Page::upper);
        case Does::clearPhonetic: return clearPhonetic();
        case Does::none: return;
    }
}

// Changes the page but leaves the width and the focus of the edit box alone; `showPage` sees to
// these. Qt raises the page it makes current, so it must be lowered again each time.
void qmkeyboard::turnTo(Page page) {
    pages_->setCurrentIndex(static_cast<int>(page));
    pages_->currentWidget()->lower();  // under the edit box and the grid
}

void qmkeyboard::showPage(Page page) {
    turnTo(page);
    edit_->setFixedWidth(page == Page::phonetic ? narrowEditBox : wideEditBox);
    edit_->setFocus();
    edit_->end(false);
}

void qmkeyboard::typeText(const QString& text) {
    edit_->setFocus();
    if (!text.isEmpty()) edit_->insert(text);
}

void qmkeyboard::clearEditBox() {
    edit_->setFocus();
    edit_->clear();
}

// The event goes straight to the edit box and is handled before `sendEvent` returns, so it may
// live on the stack.
void qmkeyboard::sendKey(Qt::Key key) {
    edit_->setFocus();
    QKeyEvent press(QEvent::KeyPress, key, {});
    QCoreApplication::sendEvent(edit_, &press);
}

void qmkeyboard::finish(const Value& answer) {
    context().variables().setIfDeclared(u"lcRetvalue", answer);
    release();
}

void qmkeyboard::startTouchKeyboard() {
    // `ShellExecute` reports success with a number above 32.
    constexpr int highestFailure = 32;
    if (ShellExecute(context(), 0, u"open"_s, u"tabtip.exe"_s, {}, {}, 0) <= highestFailure)
        msgbox(context(), u"S無法啟動WINDOWS鍵盤!");
}

// The box shows each symbol typed, while the search uses those stored in the four places, filled
// from the first empty one. After two symbols `ps1` and `ps2` are set, and an entry must fit both.
// A fifth symbol finds no place and leaves the search as it was.
void qmkeyboard::sendchar(const QString& lcPchar) {
    showIn(*symbols_, symbols_->text() + trim(lcPchar));
    const std::array places{&ps1, &ps2, &ps3, &ps4};
    const auto* free = std::ranges::find_if(places, [](const QString* place) { return place->isEmpty(); });
    if (free != places.end()) **free = trim(lcPchar);
    showCandidates(keyboard::candidatesFor(workspace(), storedSymbols(), static_cast<int>(candidates_.size())));
}

QStringList qmkeyboard::storedSymbols() const {
    QStringList symbols{ps1, ps2, ps3, ps4};
    // A default `QString` equals an empty one, so this drops the unused places and keeps the
    // order, on which the comparison with `s1` to `s4` depends.
    symbols.removeAll(QString());
    return symbols;
}

void qmkeyboard::showCandidates(const QStringList& words) {
    // `value` gives an empty text past the end of the list, which blanks the boxes left over: two
    // words fill two boxes and clear three.
    for (qsizetype i = 0; stextbox * box : candidates_) showIn(*box, words.value(i++));
}

void qmkeyboard::clearPhonetic() {
    for (QString* symbol : {&ps1, &ps2, &ps3, &ps4}) symbol->clear();
    showIn(*symbols_, {});
    showCandidates({});
}

void qmkeyboard::choose(const QString& word) {
    typeText(word);
    clearPhonetic();
}

void qmkeyboard::toggleGrid() {
    if (!grid_->isHidden()) return closeGrid();
    // Without symbols the search would match the whole dictionary.
    if (storedSymbols().isEmpty()) return;
    grid_->open(keyboard::candidatesFor(workspace(), storedSymbols()));
    gridIsOpen_->show();
}

void qmkeyboard::closeGrid() {
    grid_->hide();
    gridIsOpen_->hide();
}

void kybclose() {
    desktop::endTouchKeyboard();
}

}  // namespace qm
