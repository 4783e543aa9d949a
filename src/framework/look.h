#pragma once

// The application's look: one font, one style sheet on the screen colour, and the built-in icons.

#include <QColor>
#include <QIcon>
#include <QIconEngine>

class QWidget;

namespace qm {

class Context;

/// The least height of anything that a finger must hit, in pixels.
inline constexpr int touchSize = 44;

/// The space between neighbouring controls, and between a frame and its content.
inline constexpr int gap = 8;
inline constexpr int margin = 12;

/// The colours of the style sheet, for widgets that paint themselves.
struct Colours {
    explicit Colours(const QColor& screenColour);

    QColor screen;  ///< behind everything
    QColor accent;  ///< primary buttons, the focus, what is chosen
    QColor deep;    ///< title bars
    QColor tint;    ///< a breath of the accent: headers, a pressed button
    QColor line;    ///< borders

    static constexpr QColor card{255, 255, 255};
    static constexpr QColor ink{31, 42, 55};
    static constexpr QColor muted{91, 104, 120};
    static constexpr QColor faded{160, 169, 180};
    static constexpr QColor danger{192, 48, 48};
    static constexpr QColor warning{196, 120, 10};
};

/// From `_xformrgb`.
Colours coloursOf(const Context& context);

/// An icon drawn at whatever size is asked for: its pixmaps are painted as the icon is.
class PaintedIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
};

/// Makes the application's font, WenQuanYi Zen Hei, known to Qt where the system has not installed it: on Windows it
/// is the copy beside the program. Labels are measured in it too, so the programs call this before they draw anything.
void findApplicationFont();

/// Gives the application its font, its style sheet and the language of Qt's own dialogs, and has Qt's own file
/// dialog, sized to the screen, wherever a file is chosen.
/// Every screen calls it; it costs nothing while the colour and the language stay the same.
void applyLook(const Context& context);

/// What a widget is for, which decides how the style sheet draws it.
enum class Role {
    plain,
    primary,  ///< the button that does what the screen is for
    danger,   ///< a button that destroys something
    heading,  ///< a label over a group
    hint,     ///< a label that explains
    figure,   ///< a label or box with a number to be read from afar
};

void setRole(QWidget& widget, Role role);

/// Shows whether an input control takes input now.
void setLocked(QWidget& widget, bool locked);

void setFontSize(QWidget& widget, int pixels, bool bold = false);

/// Any of the Bootstrap icons by its name ("printer", "check-lg"), sharp at every size and faded when disabled.
/// Throws Error for a name that is none.
QIcon builtInIcon(QStringView name, const QColor& colour = Colours::ink);

/// The installation's picture of that name in `jpg`, with its twin NAMEf when disabled; null when there is none.
QIcon installedPicture(const Context& context, const QString& name);

}  // namespace qm
