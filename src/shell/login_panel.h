#pragma once

#include "framework/panels.h"
#include "framework/screen_base.h"

namespace qm {

class TextBox;

/// The main menu's login: the account and password boxes beside a touch keypad.
class LoginPanel : public Card {
    Q_OBJECT

public:
    explicit LoginPanel(stdforms& form);

Q_SIGNALS:
    /// `_xPassok` says who it is.
    void loggedIn();
    void cancelled();

private:
    /// What a key makes of a box's trimmed text.
    using Edit = std::function<QString(const QString&)>;

    QLayout* makeHeading();
    QLayout* makeEntries();
    QWidget* makeKeypad();
    QAbstractButton* makeCharacterKey(const QString& name, QChar character);
    QAbstractButton* makeEditingKey(const ButtonFace& face, const Edit& edit);
    void press(const Edit& edit);
    void logIn();

    stdforms& form_;
    TextBox* account_;
    TextBox* password_;
};

}  // namespace qm
