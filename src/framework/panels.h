#pragma once

// What a screen's body is laid out with.

#include <QFrame>
#include <QGridLayout>

#include "platform/values/text.h"

class QLabel;

namespace qm {

class LabelledField;
class stdforms;

/// A white panel that holds what belongs together, under a heading when it has one.
class Card : public QFrame {
    Q_OBJECT

public:
    explicit Card(stdforms& form, const Text& heading = {});

    QVBoxLayout& body() const { return *body_; }

private:
    QVBoxLayout* body_;
};

/// Fields in columns of equal width, filled row by row, with the captions of each column lined up:
///
///     auto* grid = new FieldGrid(card->body(), 2);
///     grid->add(name_, 2);
///     grid->add(unit_);
///     grid->add(new slabel(*this, u"Slabel1", {u"列印格式", u"Format"}), formats_);
class FieldGrid : public QGridLayout {
public:
    /// Adds itself to `parent`.
    explicit FieldGrid(QBoxLayout& parent, int columns = 1);

    /// A field that does not fit into the rest of the row begins the next.
    void add(LabelledField* field, int span = 1);

    /// Any other control after a caption.
    void add(QLabel* caption, QWidget* control, int span = 1);
    void add(QLabel* caption, QLayout* controls, int span = 1);

    void endRow();

private:
    void place(QLabel* caption, QLayout* cell, int span);

    std::vector<std::vector<QLabel*>> captions_;  // by column
    int row_ = 0;
    int column_ = 0;
};

/// The widgets side by side. A null stands for the space that is left over.
QHBoxLayout* rowOf(std::initializer_list<QWidget*> widgets);

/// The dark bar at the top of a frameless window, by which it can be dragged.
class TitleBar : public QFrame {
    Q_OBJECT

public:
    TitleBar(const QString& title, QStringView icon, QWidget* parent);

    void setTitle(const QString& title);

    /// What is added stands at the right.
    QHBoxLayout& row() const { return *row_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QHBoxLayout* row_;
    QLabel* title_;
    QPoint grip_;
};

}  // namespace qm
