/*
 * Fills a card with buttons for a calculator, a help text and a calendar. One table describes the
 * tools, and the constructor makes two buttons from each entry, both running the same action. Help
 * and calendar build their content on demand and hand it to `showInWindow`, which blocks until the
 * window is closed.
 */
#include "framework/tool_panel.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableView>

#include "core/help_source.h"
#include "framework/screen_base.h"
#include "framework/windows.h"
#include "platform/desktop/desktop_programs.h"

namespace qm {
namespace {

const Text helpTitle{u"操作說明", u"Help"};
const Text calendarTitle{u"萬年曆", u"Calendar"};
const Text noSuchTopic{u"S找不到說明主題「%1」", u"SThere is no help on \"%1\""};

constexpr QSize calendarSize{300, 192};
constexpr QSize helpSize{640, 480};

/// Shows `content` in a plain window with the desktop's own frame, and waits until it is closed.
void showInWindow(QWidget* content, const QString& title, QSize size) {
    // Setting the layout makes `content` a child of this local dialog, so it is destroyed on
    // return. Callers create it with `new` and must not use it afterwards.
    QDialog window;
    window.setWindowTitle(title);
    window.setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    window.setLayout(rowOf({content}));
    window.layout()->setContentsMargins({});
    window.resize(size);
    runModally(window);
}

/// A help table has the topic in its first field and the text in its second.
std::optional<QString> helpOn(Context& context, const QString& topic) {
    // Without a configured table there is no help, which the caller reports in the same way as an
    // unknown topic.
    const QString table = context.get(helpSource);
    if (table.isEmpty()) return std::nullopt;
    for (const Row& row : context.workspace().rows({.from = table})) {
        const std::vector cells(row.begin(), row.end());
        // Rows with fewer than two cells are skipped, and the first row whose topic matches
        // supplies the text, even an empty one.
        if (cells.size() >= 2 && sameName(trim(cells[0].value.toString()), topic)) return cells[1].value.toString();
    }
    return std::nullopt;
}

}  // namespace

fhelp::fhelp(stdforms& form, QStringView name) : Card(form), form_(form) {
    setObjectName(name.toString());
    struct Tool {
        QStringView button;
        Text caption;
        Text tip;
        ButtonFace picture;
        stdforms::Action action;
    };
    const std::initializer_list<Tool> tools{
        {u"cacul",
         {u"計算(&X)", u"Calculate (&X)"},
         {u"計算機", u"Calculator"},
         {u"Image1", u"calculator"},
         desktop::startCalculator},
        {u"qmhelp", {u"說明(&Z)", u"Help (&Z)"}, helpTitle, {u"Image3", u"question-circle"}, [this] { showHelp(); }},
        {u"cale",
         {u"日曆(&Y)", u"Calendar (&Y)"},
         calendarTitle,
         {u"Image2", u"calendar3"},
         [this] { showCalendar(); }},
    };
    QHBoxLayout* row = rowOf({});
    body().addLayout(row);
    for (const Tool& tool : tools) {
        auto* button = new scmdbtn(form, tool.button, tool.caption);
        button->setToolTip(form.context().tr(tool.tip));
        form.on(button, &QPushButton::clicked, tool.action);
        // The picture button stands before the captioned one and keeps its natural width, while
        // the stretch of 1 gives the remaining room to the caption.
        row->addWidget(form.button(tool.picture, tool.action));
        row->addWidget(button, 1);
    }
}

void fhelp::showHelp() {
    // A panel without a topic ignores the button silently; a message appears only when a topic is
    // set but not found.
    if (isBlank(ptopic)) return;
    Context& context = form_.context();
    const std::optional<QString> text = helpOn(context, trim(ptopic));
    if (!text) return void(msgbox(context, noSuchTopic.arg(trim(ptopic))));
    auto* page = new QPlainTextEdit(*text);
    page->setReadOnly(true);
    showInWindow(page, context.tr(helpTitle) + u" - "_s + trim(ptopic), helpSize);
}

void fhelp::showCalendar() {
    const Context& context = form_.context();
    auto* month = new QCalendarWidget;
    month->setLocale(context.isEnglish() ? QLocale(QLocale::English) : QLocale(QLocale::Chinese, QLocale::Taiwan));
    month->setSelectedDate(context.today());
    month->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    month->setMinimumSize(calendarSize);
    // Painting the navigation bar in the screen's window colour makes it blend with its
    // surroundings.
    month->setStyleSheet(
        u"QToolButton, QSpinBox { min-height: 26px; border: none; border-radius: 0; }"
        "#qt_calendar_navigationbar, QToolButton { background: %1; }"_s.arg(
            form_.palette().color(QPalette::Window).name()));
    setFontSize(*month, 13);
    // The days stand in a table inside Qt's calendar. Dropping the minimum section height lets its
    // rows shrink to fit the small window.
    month->findChild<QTableView*>()->verticalHeader()->setMinimumSectionSize(0);
    // These are the object names that Qt gives its own arrow buttons. If one is not found, the
    // arrow keeps its standard icon.
    for (const auto& [name, icon] : {std::pair{u"qt_calendar_prevmonth"_s, u"chevron-left"_s},
                                     std::pair{u"qt_calendar_nextmonth"_s, u"chevron-right"_s}})
        if (auto* arrow = month->findChild<QAbstractButton*>(name)) arrow->setIcon(builtInIcon(icon));
    showInWindow(month, context.tr(calendarTitle), calendarSize);
    // Reached once the calendar is closed. Typed text has to be stored first, because redrawing a
    // box from its stored value would discard it; if the commit fails, the screen is not
    // refreshed.
    if (form_.commitTyping()) form_.refresh();
}

}  // namespace qm
