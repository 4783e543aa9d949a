#pragma once

#include <QBoxLayout>

#include "core/msgbox.h"
#include "framework/buttons.h"
#include "framework/screen_properties.h"

namespace qm {

class Control;
class TitleBar;

/// The places of the rights string, counted from 1.
enum class Right { open = 1, add, search, edit, remove, print, adjust };

/// How much of the display a screen takes.
enum class ScreenSize {
    fitted,  ///< what its content needs
    large,   ///< 1024 x 728, and more on a larger display
    full,
};

/// The base of every screen: a frameless modal window with a title bar, a body and a row of buttons.
///
/// A screen's constructor opens its data and makes its members, in the order in which Enter and Tab visit them:
///
///     class lookunit : public stdforms {
///     public:
///         explicit lookunit(Context& context) : stdforms(context, u"lookunit", {u"單位", u"Unit"}, u"rulers") {
///             pcondflag = EditState::editing;
///             body().addWidget(unit_);
///             buttonRow().addWidget(acceptButton(faces::ok, [this] { releaseWith(unit_->value()); }));
///             buttonRow().addWidget(closeButton(faces::cancel));
///         }
///     private:
///         getkey* unit_ = new getkey(*this, u"getkey1", {u"計量單位", u"Unit"});
///     };
///     addScreen<lookunit>(context, u"lookunit");
///
/// A screen with a workspace of its own has a PrivateWorkspace as its first member. Any other closes, when it goes,
/// the tables that were opened while it lived, and selects again what was selected before.
/// It opens centred and fitted unless it has called `move` or `setScreenSize`.
class stdforms : public ScreenProperties {
    Q_OBJECT

public:
    using Action = std::function<void()>;

    /// `caption` names the screen in the change log and stands in the title bar, beside the built-in `icon`.
    stdforms(Context& context, QStringView name, const Text& caption = u"Form1", QStringView icon = u"window");
    ~stdforms() override;

    Context& context() const { return context_; }
    Workspace& workspace() const { return context_.workspace(); }

    // ---- Life

    /// Runs the controls' `initialize`, then `initForm`, `init` and a refresh.
    void start(const Values& arguments = {});

    /// Shows the started screen modally, unless it has been released already, and gives its answer.
    Value run();

    /// Closes the screen.
    Q_INVOKABLE void release();
    void releaseWith(const Value& keyValue);
    bool isReleased() const { return released_; }

    /// What the opener gets: `pkeyvalue`.
    virtual Value answer() const { return pkeyvalue; }

    // ---- Editing

    /// In the states `adding` and `editing`.
    bool isEditing() const;

    /// False when the login is on and `puserright` has a '0' in that place.
    bool allows(Right right) const;

    /// Makes every control show its data anew, dropping what was typed into a bound one and not stored.
    Q_INVOKABLE virtual void refresh();

    /// Stores what is still being typed. False when a control refuses it; that one has said why and has the focus.
    bool commitTyping();

    /// Gives the focus to the member at that path, if there is one and it takes the focus now.
    void focusMember(QStringView path);

    /// What Enter does in a field: moves the focus on like Tab, but past every command button.
    void focusNextField();

    /// F3 saves, F4 undoes, F5 to F12 move the focus. False for any other key.
    bool handleFunctionKey(int key);

    /// `pscrprg`, or Scr_NAME.
    QString adjustmentName() const;

    // ---- The on-screen keyboard

    /// Makes `box`, a named member with a `value` property, the one in `pobjname`. Text boxes do so on entry.
    void offerKeyboardTo(const QObject& box);

    /// Edits the box in `pobjname` on the on-screen keyboard. Does nothing without one, or while browsing.
    void callKeyboard();

    // ---- Building

    QVBoxLayout& body() const { return *body_; }

    /// At the bottom; what is added stands at the right, and `insertWidget(0, ...)` puts it at the left.
    QHBoxLayout& buttonRow() const { return *buttonRow_; }

    /// The right end of the title bar.
    QHBoxLayout& titleRow() const;

    /// Where the title bar is to say something else than the caption.
    void setTitle(const Text& title);

    /// Leaves the whole window to the body: no title bar, no margins.
    void removeFrame();

    void setScreenSize(ScreenSize size);

    /// A picture button that runs `action`, guarded. The caller puts it into a layout.
    PictureButton* button(const ButtonFace& face, Action action);

    /// The same, but the action runs only when `commitTyping` succeeds: for OK, print, save.
    PictureButton* acceptButton(const ButtonFace& face, Action action);

    /// One that releases the screen.
    PictureButton* closeButton(const ButtonFace& face);

    /// `keyboardbtn`, which calls the on-screen keyboard.
    PictureButton* keyboardButton();

    /// Lets Esc and the window manager's close press `button`: for a screen on which that loses no work.
    /// Otherwise they press the toolbar's close button when that is on, or do nothing.
    void pressOnEscape(QAbstractButton* button);

    /// Connects any signal to `action`, guarded: on(list, &QListWidget::itemClicked, [this] { pick(); }).
    template <class Sender, class Signal>
    void on(Sender* sender, Signal signal, Action action) {
        connect(sender, signal, this, [this, action = std::move(action)] { guarded(context_, action); });
    }

    void reject() override;

protected:
    /// The colour, the adjustment program, the change-log row and the position. An override calls it first.
    virtual void initForm();

    /// The rights and the load of the highest key. An override may replace it; it gets the opener's arguments.
    virtual void init(const Values& arguments);

    /// When the screen has started and whenever it becomes the active window again. An override calls it first.
    virtual void activate();

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Control*> controls() const;
    void followEditState();
    void runAdjustmentProgram();
    void logEntry();
    void takePresetPosition();
    void takeRights(const Values& arguments);
    void loadHighestKey();
    void pressToolbarButton(QStringView name);

    Context& context_;
    Workspace& openersWorkspace_;
    QStringList openersAliases_;
    KeptSelection openersSelection_;
    QPropertyNotifier stateWatch_;
    TitleBar* titleBar_;
    QVBoxLayout* body_;
    QHBoxLayout* buttonRow_;
    QPointer<QAbstractButton> escapeButton_;
    bool released_ = false;
    bool wasLeft_ = false;  // another window has been the active one since `activate` ran
};

/// The buttons that many screens have.
namespace faces {
inline const ButtonFace ok{u"ok", u"check-lg", {u"確定", u"OK"}, Role::primary};
inline const ButtonFace cancel{u"del", u"x-lg", {u"取消", u"Cancel"}};
}  // namespace faces

/// What a lookup form answers when it is cancelled.
inline const QString noShow = u"NOSHOW"_s;

/// The opener's argument at `index` (from 0); null when it gave fewer.
Value argumentAt(const Values& arguments, size_t index);

/// Lets `Screen`, constructed from the context and `extras`, be opened by name.
template <std::derived_from<stdforms> Screen, class... Extras>
void addScreen(Context& context, QStringView name, Extras... extras) {
    context.forms().add(name, [&context, extras...](const Values& arguments) {
        Screen screen(context, extras...);
        screen.start(arguments);
        return screen.run();
    });
}

}  // namespace qm
