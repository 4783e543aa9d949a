#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <deque>
#include <memory>

#include "core/messages.h"
#include "platform/values/text.h"

class QEventLoop;
class QLabel;

namespace qm {

class Context;

/// The application's messages: large boxes for a finger, and a status window over the front window.
class WindowMessages : public QObject, public Messages {
public:
    WindowMessages();
    ~WindowMessages() override;

    /// From now on the boxes take their colour and the language of their buttons from `context`.
    /// It is only read while a message is shown.
    void follow(const Context& context) { context_ = &context; }

    Button ask(const MessageBox& box) override;
    void showStatus(const QString& text, StatusPlace place) override;
    void showStatusAndWait(const QString& text, StatusPlace place) override;
    void clearStatus() override;
    void bell() override;
    void keepPainted() override;
    std::optional<int> takeKey() override;

private:
    bool eventFilter(QObject* receiver, QEvent* event) override;
    Language prepareLook() const;

    const Context* context_ = nullptr;
    std::unique_ptr<QLabel> status_;
    QEventLoop* waiting_ = nullptr;  // for the key or click that ends `showStatusAndWait`
    bool working_ = false;           // inside `keepPainted`
    bool statusStays_ = false;
    std::deque<int> keys_;
    QElapsedTimer sinceWork_;
};

}  // namespace qm
