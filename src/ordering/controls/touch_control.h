#pragma once

// What the tiles, the order buttons and the table buttons are made of.

#include <QAbstractButton>
#include <QFrame>

#include "framework/text_fields.h"
#include "ordering/order/host.h"

namespace qm::ordering {

/// The colour of a number as the tables store it: red + 256 * green + 65536 * blue.
QColor colourOf(int number);
int numberOf(const QColor& colour);

/// Gives a wrapping label the largest bold font, up to that size, in which its text fits.
void fitText(QLabel& label, int largestPixels);

/// The clear shape over a control that takes its touch, and darkens under the finger. It never takes the focus.
class TouchSurface : public QAbstractButton {
    Q_OBJECT

public:
    TouchSurface(QWidget& control, QStringView name);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

/// A picture box. The picture is stretched to fill it.
class Picture : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)

public:
    Picture(const Context& context, QStringView name, QWidget* parent = nullptr);

    /// A path as a user writes it, or empty for none. A file that is missing or is no picture shows nothing.
    void setPicture(const QString& path);
    const QString& picture() const { return path_; }

private:
    const Context& context_;
    QString path_;
    QString loaded_;  ///< the real path of what is shown
};

/// A disabled text box that shows its text alone: no frame or background, and an ellipsis for what does not fit.
class DisplayBox : public stextbox {
    Q_OBJECT
    Q_PROPERTY(int DisabledForeColor READ ink WRITE setInk)

public:
    DisplayBox(stdforms& form, QStringView name, QWidget* parent);

    /// The colour number of the text.
    int ink() const { return numberOf(ink_); }
    void setInk(int number);

    Qt::Alignment side = Qt::AlignHCenter;  ///< where the text stands, be it a number or not

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor ink_;
};

/// The base of the ordering controls: a rounded face on a host screen, which refreshes it like any of its controls.
/// A subclass lays its members out on it and ends with `addTouchSurface`.
class TouchControl : public QFrame, public Control {
    Q_OBJECT
    Q_PROPERTY(int BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(int BackStyle READ isOpaque WRITE setOpaque)
    Q_PROPERTY(int SpecialEffect READ isSunken WRITE setSunken)

public:
    static constexpr int cornerRadius = 8;

    Q_INVOKABLE void refresh() override {}

    int backColor() const { return numberOf(face_); }
    void setBackColor(int number);

    /// Without its face the host's surface shows through.
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque);

    /// A sunken control looks pressed in, or chosen.
    bool isSunken() const { return sunken_; }
    void setSunken(bool sunken);

protected:
    TouchControl(stdforms& form, QStringView name);

    const Host& host() const { return host_; }

    /// Lays the surface over the members that the control has by now. `touch` runs inside Host::touch.
    TouchSurface* addTouchSurface(QStringView name, std::function<void()> touch);

    /// A centred label that wraps.
    slabel* addLabel(QStringView name);
    /// Gives a label of a subclass's own kind what `addLabel` gives.
    slabel* adoptLabel(slabel* label);

    DisplayBox* addDisplayBox(QStringView name, const QColor& ink = Colours::ink);

    void paintEvent(QPaintEvent* event) override;

private:
    Host host_;
    QColor face_ = Colours::card;
    bool opaque_ = true;
    bool sunken_ = false;
};

}  // namespace qm::ordering
