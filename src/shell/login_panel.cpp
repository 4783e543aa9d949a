/*
 * Lays out the login card, the account and password boxes beside a touch keypad, and carries out
 * the login. A keypad key does not write to a fixed box: it hands an edit to press(), which
 * applies it to the box that the form's `pobjname` names. OK and Enter in the password box both
 * end in logIn(), which stores the user in `_xPassok` before it emits loggedIn(), so a listener
 * can rely on that value.
 */
#include "shell/login_panel.h"

#include "core/globals.h"
#include "core/marks.h"
#include "framework/text_fields.h"
#include "platform/programs/members.h"
#include "shell/login.h"
#include "shell/menu_art.h"

namespace qm {
namespace {

const Text refused = u"W密碼/帳號不符;請重新輸入";

const ButtonFace keyboardFace{u"winkey", u"keyboard", u"鍵盤"};
const ButtonFace okFace{u"ok", faces::ok.icon, u"確定", Role::primary};
const ButtonFace cancelFace{u"cancel", faces::cancel.icon, u"取消"};

const ButtonFace backspaceFace{u"kbackspace", u"backspace", u"倒退"};
const ButtonFace clearFace{u"kclear", u"eraser", u"清除"};
const ButtonFace previousLetterFace{u"ka1", u"chevron-left", u"前一字母"};
const ButtonFace nextLetterFace{u"ka2", u"chevron-right", u"後一字母"};

constexpr QSize keySize{80, 72};
constexpr int entriesWidth = 340;
constexpr int panelPadding = 32;

// The cursor goes to the end with nothing selected, so the next character typed is added and does
// not replace the text.
void continueTyping(TextBox& box) {
    box.setFocus();
    box.end(false);
}

}  // namespace

// Both boxes are created in the initialiser list because makeEntries() puts them into the layout.
LoginPanel::LoginPanel(stdforms& form)
    : Card(form), form_(form), account_(new stextbox(form, u"account")), password_(new stextbox(form, u"password")) {
    setObjectName(u"loginPanel"_s);
    // Giving the panel the focus puts the cursor into the account box.
    setFocusProxy(account_);
    password_->setPassword();
    password_->onEnter = [this] { logIn(); };

    auto* columns = new QHBoxLayout;
    columns->setSpacing(panelPadding);
    columns->addLayout(makeEntries());
    columns->addWidget(makeKeypad());
    body().setContentsMargins(panelPadding, panelPadding, panelPadding, panelPadding);
    body().addLayout(columns);
}

QLayout* LoginPanel::makeHeading() {
    const Context& context = form_.context();
    auto* picture = new QLabel(this);
    picture->setObjectName(u"login"_s);
    picture->setPixmap(emblem(context, u"login", u"person-lock", coloursOf(context).accent).pixmap(60));
    auto* heading = new slabel(form_, u"heading", u"使用者登入", Role::heading);
    setFontSize(*heading, 26, true);

    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    words->addWidget(heading);
    words->addWidget(new slabel(form_, u"hint", u"請輸入帳號與密碼", Role::hint));
    QHBoxLayout* row = rowOf({picture});
    row->setSpacing(2 * gap);
    row->addLayout(words, 1);
    return row;
}

QLayout* LoginPanel::makeEntries() {
    auto* column = new QVBoxLayout;
    // Keeps the column at least 340 pixels wide, whatever its contents need.
    column->addStrut(entriesWidth);
    column->addLayout(makeHeading());
    column->addStretch();

    auto* fields = new FieldGrid(*column);
    fields->add(new slabel(form_, u"accountLabel", u"帳號:"), account_);
    fields->add(new slabel(form_, u"passwordLabel", u"密碼:"), password_);
    column->addLayout(rowOf({nullptr, form_.button(keyboardFace, [this] { form_.callKeyboard(); })}));
    column->addStretch();

    QPushButton* ok = form_.button(okFace, [this] { logIn(); });
    QPushButton* cancel = form_.button(cancelFace, [this] { Q_EMIT cancelled(); });
    QHBoxLayout* buttons = rowOf({ok, cancel});
    // OK gets two thirds of the row and Cancel one third.
    buttons->setStretch(0, 2);
    buttons->setStretch(1, 1);
    column->addLayout(buttons);
    return column;
}

QWidget* LoginPanel::makeKeypad() {
    auto* keypad = new PictureArea(form_.context(), u"passkey", this);
    keypad->setProperty("keypad", true);
    auto* keys = new QGridLayout(keypad);
    keys->setContentsMargins({});
    keys->setSpacing(gap);
    const auto place = [keys](QWidget* key, int row, int column, int span = 1) {
        // With their own size hints ignored, the keys take their size from the grid, whose rows
        // are at least 72 high and columns at least 80 wide.
        key->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        keys->addWidget(key, row, column, 1, span);
        keys->setRowMinimumHeight(row, keySize.height());
        keys->setColumnMinimumWidth(column, keySize.width());
    };
    // Laid out with 7, 8 and 9 on top: digit 1 lands in row 2, column 0, digit 5 in row 1, column
    // 1, and digit 9 in row 0, column 2.
    for (int digit = 1; digit <= 9; ++digit)
        place(makeCharacterKey(u"k0%1"_s.arg(digit), QChar(u'0' + digit)), 2 - (digit - 1) / 3, (digit - 1) % 3);
    place(makeCharacterKey(u"k00"_s, u'0'), 3, 0, 2);
    place(makeCharacterKey(u"ka"_s, u'A'), 3, 2);
    // On an empty text this asks for left(-1), for which Qt returns the whole string, so it stays
    // empty.
    place(makeEditingKey(backspaceFace, [](const QString& text) { return text.left(text.size() - 1); }), 0, 3);
    place(makeEditingKey(clearFace, [](const QString&) { return QString(); }), 1, 3);
    place(makeEditingKey(previousLetterFace, withPreviousLetter), 2, 3);
    place(makeEditingKey(nextLetterFace, withNextLetter), 3, 3);
    return keypad;
}

QAbstractButton* LoginPanel::makeCharacterKey(const QString& name, QChar character) {
    auto* key = new scmdbtn(form_, name, QString(character));
    // A tap must not take the focus out of the box being filled.
    key->setFocusPolicy(Qt::NoFocus);
    key->setIcon(installedPicture(form_.context(), name));
    key->setIconSize(keySize / 2);
    setFontSize(*key, 28);
    // The character is captured by value, because the handler runs long after this function has
    // returned.
    form_.on(key, &QAbstractButton::clicked,
             [this, character] { press([character](const QString& text) { return text + character; }); });
    return key;
}

QAbstractButton* LoginPanel::makeEditingKey(const ButtonFace& face, const Edit& edit) {
    // The edit is copied for the same reason: the caller's lambda is a temporary.
    PictureButton* key = form_.button(face, [this, edit] { press(edit); });
    key->setShape(PictureButton::Shape::tall);
    return key;
}

void LoginPanel::press(const Edit& edit) {
    // When the name belongs to no text box, the key does nothing.
    auto* box = findMember<TextBox>(form_, form_.pobjname);
    if (!box) return;
    // The edit works on the trimmed text, so a character added after "12" and two blanks gives
    // "123".
    box->setValue(edit(trim(box->text())));
    continueTyping(*box);
}

void LoginPanel::logIn() {
    Context& context = form_.context();
    // With another value of the mark nothing is checked, and `_xPassok` and both boxes stay as
    // they are.
    if (!context.markIs(marks::login, u'1')) return;
    const User user = identify(context, account_->text(), password_->text());
    // Also stored when nobody matched, so a failed attempt ends an earlier login.
    context.set(_xPassok, static_cast<int>(user));
    // Cleared after identify() has read it and before the outcome is known, so the password does
    // not stay in the box either way.
    password_->setValue(QString());
    if (user != User::nobody) return Q_EMIT loggedIn();
    msgbox(context, refused);
    // After a refusal the user starts again from an empty account box.
    account_->setValue(QString());
    continueTyping(*account_);
}

}  // namespace qm
