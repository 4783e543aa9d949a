#pragma once

#include <array>

#include "dialogs/keyboard_keys.h"
#include "framework/screen_base.h"

class QStackedLayout;

namespace qm {

class CandidateGrid;
class stextbox;

/// The on-screen keyboard; stdforms::callKeyboard is the way to it.
///
/// It is opened with a value and, for a masked field, the password character. It answers in the caller's
/// `lcRetvalue`: after Enter the edited text in the type of that value, after Close the value itself.
class qmkeyboard : public stdforms {
    Q_OBJECT
    Q_PROPERTY(QString ps1 MEMBER ps1)
    Q_PROPERTY(QString ps2 MEMBER ps2)
    Q_PROPERTY(QString ps3 MEMBER ps3)
    Q_PROPERTY(QString ps4 MEMBER ps4)
    Q_PROPERTY(QString pvaluetype MEMBER pvaluetype)

public:
    explicit qmkeyboard(Context& context);

    /// Adds a phonetic symbol and shows the first words that fit.
    Q_INVOKABLE void sendchar(const QString& lcPchar);

    QString ps1, ps2, ps3, ps4;  ///< the first four phonetic symbols typed
    QString pvaluetype;          ///< the type letter of the value given

protected:
    void init(const Values& arguments) override;

private:
    QWidget* makePage(keyboard::Page page);
    QAbstractButton* makeKey(keyboard::Page page, int number);
    QHBoxLayout* makeCandidateRow();

    void press(const keyboard::Key& key);
    void turnTo(keyboard::Page page);
    void showPage(keyboard::Page page);
    void typeText(const QString& text);
    void clearEditBox();
    void sendKey(Qt::Key key);
    void finish(const Value& answer);
    void startTouchKeyboard();

    QStringList storedSymbols() const;
    void showCandidates(const QStringList& words);
    void clearPhonetic();
    void choose(const QString& word);
    void toggleGrid();
    void closeGrid();

    Value given_;
    stextbox* edit_;
    QStackedLayout* pages_;
    CandidateGrid* grid_;
    stextbox* symbols_ = nullptr;
    std::array<stextbox*, 5> candidates_{};
    QWidget* gridIsOpen_ = nullptr;
};

/// Ends every running copy of the desktop's touch keyboard.
void kybclose();

}  // namespace qm
