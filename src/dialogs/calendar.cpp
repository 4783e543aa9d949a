#include "dialogs/calendar.h"

#include <QEvent>
#include <QPainter>

#include "core/globals.h"
#include "core/init.h"
#include "core/marks.h"
#include "framework/text_fields.h"
#include "framework/windows.h"

namespace qm {
namespace {

constexpr int daysInWeek = 7;
constexpr int monthsInYear = 12;
constexpr int lastYear = 9999;  // that a date field can hold
constexpr QColor todayColour{185, 233, 255};
constexpr QColor selectedColour{235, 200, 255};

/// Shows the installation's second picture of a button while the mouse is over it.
class HoverPicture : public QObject {
public:
    HoverPicture(QAbstractButton& button, QIcon hovered)
        : QObject(&button), button_(button), plain_(button.icon()), hovered_(std::move(hovered)) {
        if (!hovered_.isNull()) button.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseButtonPress) button_.setIcon(hovered_);
        if (event->type() == QEvent::Leave) button_.setIcon(plain_);
        return false;
    }

private:
    QAbstractButton& button_;
    QIcon plain_;
    QIcon hovered_;
};

}  // namespace

void DayCell::setDay(QDate day, Look look) {
    day_ = day;
    look_ = look;
    setText(day.isValid() ? QString::number(day.day()) : QString());
    update();
}

void DayCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (look_ != Look::plain) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(look_ == Look::today ? todayColour : selectedColour);
        painter.drawRoundedRect(rect(), gap, gap);
    }
    painter.setPen(day_.dayOfWeek() == Qt::Sunday ? Colours::danger : Colours::ink);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

calendar::calendar(Context& context)
    : stdforms(context, u"calendar", u"萬年曆", u"calendar3"),
      background_(installedPicture(context, u"calendar_new"_s).pixmap(smallestDisplay)),
      year_(new getkey(*this, u"Getkey3", u"年度")),
      month_(new getkey(*this, u"Getkey4", u"月份")) {
    Init(context, LoadType::screen);
    pcondflag = EditState::editing;
    removeFrame();
    layout()->setContentsMargins(2 * gap, 2 * gap, 2 * gap, 2 * gap);
    month_->text1->setDisplayOnly();

    auto* steppers = new QHBoxLayout;
    addStepper(*steppers, year_, u"Image5", u"Image6", monthsInYear);
    steppers->addStretch();
    addStepper(*steppers, month_, u"Image1", u"Image2", 1);
    body().addLayout(steppers);
    addMonthGrid();
    addButtons();
}

void calendar::addStepper(QBoxLayout& row, getkey* box, QStringView back, QStringView forward, int months) {
    const auto arrow = [this](QStringView name, const QString& side, int by) {
        PictureButton* made = button({name, u"chevron-"_s + side, {}, Role::plain, side}, [this, by] { step(by); });
        new HoverPicture(*made, installedPicture(context(), side + u'2'));
        return made;
    };
    box->text1->setColumns(5);
    row.addWidget(arrow(back, u"left"_s, -months));
    row.addWidget(box);
    row.addWidget(arrow(forward, u"right"_s, months));
}

void calendar::addMonthGrid() {
    auto* grid = new QGridLayout;
    grid->setSpacing(gap / 2);
    const QString heads = u"日一二三四五六"_s;
    for (int column = 0; column < daysInWeek; ++column) {
        auto* head = new slabel(*this, u"Weekday%1"_s.arg(column + 1), heads.mid(column, 1), Role::heading);
        head->setAlignment(Qt::AlignCenter);
        head->setMinimumHeight(touchSize);
        grid->addWidget(head, 0, column);
    }
    for (int place = 0; place < std::ssize(cells_); ++place) {
        auto* cell = cells_.at(place) = new DayCell(this);
        cell->setObjectName(u"Container%1"_s.arg(place + 1));
        cell->setFocusPolicy(Qt::NoFocus);
        setFontSize(*cell, 22);
        grid->addWidget(cell, 1 + place / daysInWeek, place % daysInWeek);
        on(cell, &QAbstractButton::clicked, [this, cell] {
            if (cell->day().isValid()) selected_ = cell->day();
            redraw();
        });
    }
    body().addLayout(grid, 1);
}

void calendar::addButtons() {
    const auto command = [this](QStringView name, const Text& caption, const QIcon& icon, Action action) {
        auto* made = new scmdbtn(*this, name, caption);
        made->setIcon(icon);
        made->setIconSize({22, 22});
        on(made, &QAbstractButton::clicked, std::move(action));
        return made;
    };
    const QColor accent = coloursOf(context()).accent;
    buttonRow().insertWidget(0,
                             command(u"Scmdbtn6", u"上月", builtInIcon(u"chevron-left", accent), [this] { step(-1); }));
    buttonRow().insertWidget(1,
                             command(u"Scmdbtn7", u"下月", builtInIcon(u"chevron-right", accent), [this] { step(1); }));

    const QIcon installed = installedPicture(context(), u"check"_s);
    scmdbtn* ok =
        command(u"Scmdbtn5", u"確定", installed.isNull() ? builtInIcon(faces::ok.icon, Colours::card) : installed,
                [this] { releaseWith(selected_); });
    setRole(*ok, Role::primary);
    new ButtonAlias(*ok, u"Image4");  // the OK picture
    buttonRow().addWidget(ok);
    buttonRow().addWidget(
        button({u"Image3", faces::cancel.icon, u"取消", Role::plain, u"刪除_2"}, [this] { releaseWith(given_); }));
}

void calendar::init(const Values& arguments) {
    if (const Value given = argumentAt(arguments, 0); given.isDate()) given_ = given.date();
    pkeyvalue = given_;
    selected_ = given_.isValid() ? given_ : context().get(_xToday);
    shownMonth_ = selected_.addDays(1 - selected_.day());
    redraw();
}

void calendar::activate() {
    stdforms::activate();
    year_->text1->setReadOnly(true);
    setLocked(*year_->text1, true);
}

void calendar::step(int months) {
    if (const QDate next = shownMonth_.addMonths(months); next.year() >= 1 && next.year() <= lastYear)
        shownMonth_ = next;
    redraw();
}

void calendar::redraw() {
    year_->setValue(shownMonth_.year() - (context().markIs(marks::dateFormat, '0') ? taiwanYearOffset : 0));
    month_->setValue(shownMonth_.month());
    QDate day = shownMonth_.addDays(-(shownMonth_.dayOfWeek() % daysInWeek));
    for (DayCell* cell : cells_) {
        if (day.month() != shownMonth_.month())
            cell->setDay({}, DayCell::Look::plain);
        else if (day == selected_)
            cell->setDay(day, DayCell::Look::selected);
        else
            cell->setDay(day, day == context().get(_xToday) ? DayCell::Look::today : DayCell::Look::plain);
        day = day.addDays(1);
    }
}

void calendar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Colours::card);
    painter.drawPixmap(rect(), background_);
    painter.setPen(coloursOf(context()).deep);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace qm
