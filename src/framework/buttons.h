#pragma once

#include <QPushButton>

#include "framework/look.h"
#include "platform/values/text.h"

namespace qm {

class stdforms;

/// What a picture button shows: {u"prtbtn", u"printer", {u"列印", u"Print"}, Role::primary}.
struct ButtonFace {
    QStringView name;  ///< the member's name, which is that of its picture
    QStringView icon;  ///< the built-in icon, shown while `jpg` holds no such picture
    Text caption;      ///< "&S" in it makes Alt+S press the button
    Role role = Role::plain;
    QStringView picture = {};  ///< only where the picture's name is not the member's
};

/// A button with an icon and a caption that never takes the focus. stdforms::button makes and connects one.
class PictureButton : public QPushButton {
    Q_OBJECT

public:
    enum class Shape {
        wide,  ///< the caption beside the icon
        tall,  ///< the caption under the icon, for a bar of many buttons
    };

    PictureButton(const Context& context, const ButtonFace& face, QWidget* parent);

    void setShape(Shape shape);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize contentSize() const;

    Shape shape_ = Shape::wide;
    QColor colour_;
};

/// A plain command button. Tab reaches it, but a click leaves the focus in the field.
class scmdbtn : public QPushButton {
    Q_OBJECT

public:
    scmdbtn(stdforms& form, QStringView name, const Text& caption = u"Command1");

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

/// A second name of a button, for programs. Where a picture and the button captioned beside it do one thing, they
/// are one button here, named after the picture; this lets a program that names the other one reach it all the same.
class ButtonAlias : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible)

public:
    ButtonAlias(QAbstractButton& button, QStringView name);

    QString caption() const;
    void setCaption(const QString& caption);
    bool isEnabled() const;
    void setEnabled(bool enabled);
    bool isVisible() const;
    void setVisible(bool visible);

public Q_SLOTS:
    void click();
    void animateClick();

private:
    QAbstractButton& button_;
};

}  // namespace qm
