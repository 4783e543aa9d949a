/*
 * Pages rows of touch buttons on a host's form and supplies the fonts, colours and price texts
 * that they show. The paging state lives on the host's form set as button count, page count and
 * current page, under the names that a RowPlace gives; a PagedRow adds how to list, clear and
 * fill. startRow must come first, as it sets the page count and page that later turns read. A
 * click on a pager then goes through turn to pageBack or pageNext, which clear the row, move the
 * page within its limits and refill it through showPage and fillRow.
 */
#include "ordering/buttons/button_rows.h"

#include <QVBoxLayout>

#include "core/globals.h"
#include "core/marks.h"
#include "framework/look.h"
#include "framework/screen_base.h"
#include "ordering/order/marks.h"
#include "platform/values/big5.h"

namespace qm::ordering {
namespace {

constexpr Mark currencyOn{MarkString::zero, 95};
constexpr Mark currency{MarkString::zero, 92, 3};

}  // namespace

// A variable that holds something other than a number also reads as 0, which setDefaultFont and
// setFace take as "not set".
int hostNumber(const Host& host, QStringView variable) {
    const Value* value = host.context().variables().find(variable);
    return value && value->isNumber() ? value->integer() : 0;
}

QString hostText(const Host& host, QStringView variable) {
    const Value* value = host.context().variables().find(variable);
    return value ? value->toString() : QString();
}

// Name and size are applied independently, starting from the font the label has now. Where the
// host gives neither, a font set earlier by applyFontText stays.
void setDefaultFont(const Host& host, QLabel& label) {
    QFont font = label.font();
    if (const QString name = trim(hostText(host, u"lcFont_Default_name")); !name.isEmpty()) font.setFamily(name);
    if (const int size = hostNumber(host, u"lnFont_Default_size"); size > 0) font.setPointSize(size);
    label.setFont(font);
}

void useArialInEnglish(const Host& host, std::initializer_list<QWidget*> widgets) {
    if (!host.context().markIs(marks::english, u'!')) return;
    for (QWidget* widget : widgets) {
        QFont font = widget->font();
        font.setFamily(u"Arial"_s);
        widget->setFont(font);
    }
}

// "Arial,12,B" sets Arial at 12 points, and the third part is not read. "Arial," changes the
// family alone, and ",12" changes nothing because the name is blank.
void applyFontText(QLabel& label, QStringView text) {
    const QStringList parts = trim(text).split(u',');
    if (parts.size() < 2 || isBlank(parts[0])) return;
    QFont font = label.font();
    font.setFamily(trim(parts[0]));
    // A size that is empty or no number keeps the size the label has.
    if (const int size = Decimal::leading(trim(parts[1])).toInt(); size > 0) font.setPointSize(size);
    label.setFont(font);
}

void setInk(QLabel& label, int number) {
    // The number is kept beside the style sheet because inkOf could not get it back from the
    // colour's name.
    label.setProperty("ink", number);
    label.setStyleSheet(u"color: %1;"_s.arg(colourOf(number).name()));
}

int inkOf(const QLabel& label) {
    return label.property("ink").toInt();
}

// 42 in a width of 10 becomes eight blanks and "42". A number longer than the width is not cut.
QString rightAligned(int number, int width) {
    return QString::number(number).rightJustified(width, u' ');
}

QString menuCode(const Value& code) {
    return big5::padRight(code.toString(), 10);
}

// A price of 0 gives an empty text, so that the button shows no price at all.
QString priceText(const Context& context, Decimal price) {
    if (price == 0) return {};
    const QString unit = context.markIs(currencyOn, u'!') ? trim(context.mark(currency)) : u"NT"_s;
    return unit + u'$' + price.toString(context.get(cPridec).toInt());
}

QString addPriceText(const Context& context, Decimal price) {
    if (price == 0) return {};
    return u'+' + price.toString(context.get(cPridec).toInt());
}

void CaptionLabel::click() {
    // The parent is looked up at the click because RowButton makes the label before it adopts it.
    auto* button = dynamic_cast<TouchControl*>(parentWidget());
    if (!button) return;
    // A sunken button stays pressed: nothing sets it back.
    if (sinks_) button->setSunken(true);
    button->refresh();
}

RowButton::RowButton(stdforms& form, QStringView name, Caption caption)
    : TouchControl(form, name),
      gname_(caption == Caption::plain ? addLabel(u"gname")
                                       : adoptLabel(new CaptionLabel(form, u"gname", caption == Caption::sinks))),
      layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(6, 4, 6, 4);
    layout_->setSpacing(0);
    // The caption takes the stretch, so what a subclass adds through faceLayout() stands below it.
    layout_->addWidget(gname_, 1);
    setInk(*gname_, 0);
}

// The same button later shows another list row, and a filler may set ink or font just where its
// row names one. Without this reset the look of the former row would show through.
void RowButton::clear(int backColour) {
    hide();
    gname_->clear();
    ptsmenuno.clear();
    setInk(*gname_, 0);
    setDefaultFont(host(), *gname_);
    setFace(backColour);
}

void RowButton::setFace(int colour) {
    // A colour of 0 is none: the button keeps the look's own face.
    setBackColor(colour != 0 ? colour : numberOf(Colours::card));
}

RowPlace RowPlace::menus() {
    return {u"menuctn"_s, u"mbtn"_s, u"pmtotbtn"_s, u"ptsmpage"_s, u"ptsmpagen"_s, u"lnTmbtn_default_color"_s};
}

RowPlace RowPlace::kinds() {
    return {u"kindctn"_s, u"kbtn"_s, u"pktotbtn"_s, u"ptskpage"_s, u"ptskpagen"_s, u"lnTkbtn_default_color"_s};
}

RowPlace RowPlace::goods() {
    return {u"goodctn"_s, u"gbtn"_s, u"pgtotbtn"_s, u"ptsgpage"_s, u"ptsgpagen"_s, u"lnTgbtn_default_color"_s};
}

// The "n" of the page count comes after the suffix: "oi" gives the page "ptsmpageoi" and the count
// "ptsmpageoin".
RowPlace RowPlace::options(QStringView suffix, QStringView defaultColour) {
    const QString end = suffix.toString();
    return {u"menuctn"_s + end,         u"gbtn"_s + end,         u"pmtotbtn"_s + end, u"ptsmpage"_s + end,
            u"ptsmpage"_s + end + u'n', defaultColour.toString()};
}

int countNamed(const Host& host, const Table& table, const Row& key, QStringView name) {
    const Rows rows = host.source().rows(table, key);
    return static_cast<int>(std::ranges::count_if(rows, [&](const Row& row) { return !row.get(name).isNull(); }));
}

int pageSize(const Host& host, const PagedRow& row) {
    // 13 buttons give 12 rows a page. The lower limit of 1 also keeps pageCount from dividing by
    // zero when the form set has one button or none.
    return std::max(host.property(row.place.count).integer() - 1, 1);
}

int pageCount(int rows, int pageSize) {
    // Rounds up: 25 rows at 12 a page give 36 / 12 = 3 pages, 24 rows give 35 / 12 = 2, and no
    // rows give 0.
    return (rows + pageSize - 1) / pageSize;
}

QWidget* buttonOf(const Host& host, const PagedRow& row, int number) {
    return host.find<QWidget>(row.place.container + u'.' + numbered(row.place.button, number));
}

QWidget* pagerOf(const Host& host, const PagedRow& row) {
    return host.find<QWidget>(row.place.container + u".point1"_s);
}

void clearRow(const Host& host, const PagedRow& row, bool forward) {
    if (QWidget* pager = pagerOf(host, row)) pager->hide();
    const int count = host.property(row.place.count).integer();
    const int colour = hostNumber(host, row.place.defaultColour);
    for (int number = 1; number <= count; ++number) {
        QWidget* button = buttonOf(host, row, number);
        if (!button) continue;
        // A row's own `clear` takes the place of the button's virtual one; the two are not both
        // run.
        if (row.clear)
            row.clear(*button, colour, forward);
        else if (auto* rowButton = dynamic_cast<RowButton*>(button))
            rowButton->clear(colour);
    }
}

int fillRow(const Host& host, const PagedRow& row, const Rows& rows, const PagedRow::Filler& fill) {
    const int room = pageSize(host, row);
    int filled = 0;
    for (const Row& listed : rows) {
        if (filled == room) break;
        QWidget* button = buttonOf(host, row, ++filled);
        if (!button) break;
        // The pager comes back with the first filled button, so an empty page leaves it as
        // clearRow hid it. startRow afterwards sets it by the number of pages.
        if (QWidget* pager = pagerOf(host, row)) pager->show();
        button->show();
        fill(*button, listed);
    }
    return filled;
}

// `page` counts from 1; the callers raise a smaller stored page to 1.
void showPage(const Host& host, const PagedRow& row, int page, const PagedRow::Filler& fill) {
    const int size = pageSize(host, row);
    // Pages are found from the start of the list, so that a list changed by another station still pages from its top.
    Rows rows = row.list(host, size * page);
    // For page 3 at 12 a page, 36 rows are read and the first 24 dropped. If the list has shrunk
    // to 20 rows, the limit stops the erase at its end and the page is empty.
    rows.erase(rows.begin(), rows.begin() + std::min<int>(size * (page - 1), std::ssize(rows)));
    fillRow(host, row, rows, fill);
}

// The caller counts the list and passes the result as `rows`. Buttons left over from a longer list
// are not cleared here, so the caller runs clearRow first.
Rows startRow(const Host& host, const PagedRow& row, int rows, const PagedRow::Filler& fill) {
    const int size = pageSize(host, row);
    const int pages = pageCount(rows, size);
    host.setProperty(row.place.pages, pages);
    host.setProperty(row.place.page, 1);
    Rows first = row.list(host, size);
    fillRow(host, row, first, fill);
    if (auto* pager = qobject_cast<RowPager*>(pagerOf(host, row))) {
        pager->setVisible(pages > 1);
        // The mode is handed over just when the pager can be clicked; a hidden pager keeps its
        // former one.
        if (pages > 1) pager->ppmode = row.mode;
    } else if (QWidget* other = pagerOf(host, row)) {
        other->setVisible(pages > 1);
    }
    return first;
}

// On page 1 the number stays and the page is read and filled again. The filler is made anew at
// each turn, so it sees choices made since the last one.
void pageBack(const Host& host, const PagedRow& row) {
    clearRow(host, row, false);
    const PagedRow::Filler fill = row.filler(host);
    int page = host.property(row.place.page).integer();
    if (page > 1) host.setProperty(row.place.page, --page);
    showPage(host, row, std::max(page, 1), fill);
}

void pageNext(const Host& host, const PagedRow& row) {
    clearRow(host, row, true);
    int page = host.property(row.place.page).integer();
    if (page < host.property(row.place.pages).integer()) host.setProperty(row.place.page, ++page);
    const PagedRow::Filler fill = row.filler(host);
    showPage(host, row, std::max(page, 1), fill);
}

RowPager::RowPager(stdforms& form, QStringView name, Captions captions)
    : QFrame(&form),
      Control(form),
      host_(form),
      captions_(captions),
      back_(new scmdbtn(form, u"backbtn", u"上頁")),
      next_(new scmdbtn(form, u"nextbtn", u"下頁")) {
    setObjectName(name.toString());
    auto* buttons = new QVBoxLayout(this);
    buttons->setContentsMargins(2, 2, 2, 2);
    buttons->setSpacing(4);
    for (auto [button, icon] : {std::pair{back_, u"arrow-left-circle"}, std::pair{next_, u"arrow-right-circle"}}) {
        button->setParent(this);
        const QIcon picture = installedPicture(form.context(), button == back_ ? u"back"_s : u"next"_s);
        button->setIcon(picture.isNull() ? builtInIcon(icon) : picture);
        // Without focus on the buttons, a page turn does not take the keyboard from the control
        // that has it.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        buttons->addWidget(button);
    }
    connect(back_, &QAbstractButton::clicked, this, [this] { turn(false); });
    connect(next_, &QAbstractButton::clicked, this, [this] { turn(true); });
    // Inside a constructor this runs RowPager's own refresh(), even if a subclass overrides it.
    refresh();
}

void RowPager::refresh() {
    // Outside English mode the captions from the constructor stay untouched.
    if (captions_ != Captions::followLanguage || !host_.context().markIs(marks::english, u'!')) return;
    for (auto [button, caption] : {std::pair{back_, u"PgUp"}, std::pair{next_, u"PgDn"}}) {
        button->setText(QString::fromUtf16(caption));
        QFont font = button->font();
        font.setFamily(u"Arial"_s);
        font.setBold(true);
        button->setFont(font);
    }
}

void RowPager::turn(bool forward) {
    host_.touch([&] {
        // A mode without a row turns no page, but afterPaging still follows.
        if (const PagedRow* paged = row()) forward ? pageNext(host_, *paged) : pageBack(host_, *paged);
        afterPaging(forward);
    });
}

void RowPager::afterPaging(bool) {
    host_.refresh();
}

}  // namespace qm::ordering
