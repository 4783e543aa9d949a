#pragma once

#include <array>

#include "framework/screen_base.h"

namespace qm {

class getkey;

/// A cell of the month grid: blank, or a day that a click selects.
class DayCell : public QAbstractButton {
public:
    enum class Look { plain, today, selected };

    using QAbstractButton::QAbstractButton;

    /// The empty date makes it blank.
    void setDay(QDate day, Look look);
    QDate day() const { return day_; }
    Look look() const { return look_; }

    QSize sizeHint() const override { return {72, 52}; }

private:
    void paintEvent(QPaintEvent* event) override;

    QDate day_;
    Look look_ = Look::plain;
};

/// The date picker. Opened with a date, which may be empty, it answers the day selected, or on cancel the date given.
class calendar : public stdforms {
    Q_OBJECT

public:
    explicit calendar(Context& context);

private:
    void initForm() override {}
    void init(const Values& arguments) override;
    void activate() override;
    void paintEvent(QPaintEvent* event) override;

    void addStepper(QBoxLayout& row, getkey* box, QStringView back, QStringView forward, int months);
    void addMonthGrid();
    void addButtons();
    void step(int months);
    void redraw();

    QDate given_;
    QDate selected_;
    QDate shownMonth_;  // its first day
    QPixmap background_;
    getkey* year_;
    getkey* month_;
    std::array<DayCell*, 42> cells_{};
};

}  // namespace qm
