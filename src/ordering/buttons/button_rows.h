#pragma once

// The rows of touch buttons that a restaurant screen pages through: menus, kinds, goods, option groups, options and
// tastes. One pager serves them all; a row says what it lists, how a button is cleared and how one is filled.

#include "framework/buttons.h"
#include "framework/simple_controls.h"
#include "ordering/controls/touch_control.h"

namespace qm::ordering {

/// The caption colour and font that the host gives every button, as its variables `lcFont_Default_name` and
/// `lnFont_Default_size` say; the label's own font where it has none.
void setDefaultFont(const Host& host, QLabel& label);

/// In English mode the buttons' texts are in Arial.
void useArialInEnglish(const Host& host, std::initializer_list<QWidget*> widgets);

/// A font text of the ordering tables, "name,size,style": the name and size go to the label when there is a name.
/// A text without a comma changes nothing.
void applyFontText(QLabel& label, QStringView text);

/// The colour number of a label's text; 0 is black.
void setInk(QLabel& label, int number);
int inkOf(const QLabel& label);

/// A number that a host variable holds; 0 when the host has none.
int hostNumber(const Host& host, QStringView variable);
QString hostText(const Host& host, QStringView variable);

/// A whole number as the memos write it: right-aligned in `width` characters.
QString rightAligned(int number, int width = 10);

/// The first ten characters of a menu code, blank-padded.
QString menuCode(const Value& code);

/// "NT$120" for a price; the currency text is the installation's own when it sets one.
QString priceText(const Context& context, Decimal price);

/// "+12" for an add price, "+-5" for a negative one.
QString addPriceText(const Context& context, Decimal price);

/// The caption of a menu, kind, group or taste button. Its click, which only a program can make as the button's touch
/// surface lies over it, shows the button again, pressed when `sinks`, and does nothing else.
class CaptionLabel : public slabel {
    Q_OBJECT

public:
    CaptionLabel(stdforms& form, QStringView name, bool sinks) : slabel(form, name, QString()), sinks_(sinks) {}

    Q_INVOKABLE void click();

private:
    bool sinks_;
};

/// The base of every button of a paged row: a face with a caption label `gname`, and the menu it stands for.
class RowButton : public TouchControl {
    Q_OBJECT
    Q_PROPERTY(QString ptsmenuno MEMBER ptsmenuno)

public:
    QString ptsmenuno;

    slabel& gname() const { return *gname_; }

    /// Empty, hidden, in the default font and black, on `backColour`.
    virtual void clear(int backColour);

    /// The back colour; 0 for the look's own.
    void setFace(int colour);

protected:
    /// What a click on `gname` does: it sinks the button or only refreshes it; a plain caption takes no click.
    enum class Caption { plain, sinks, refreshes };
    RowButton(stdforms& form, QStringView name, Caption caption = Caption::plain);

    /// Lays the caption out over `rows` of the face, above what follows it.
    QVBoxLayout& faceLayout() const { return *layout_; }

    QSize sizeHint() const override { return {120, 72}; }

private:
    slabel* gname_;
    QVBoxLayout* layout_;
};

/// Where a paged row stands on a host's form, and which form set properties keep its paging.
struct RowPlace {
    QString container;      ///< "goodctn", or "menuctnoi" on a dialog
    QString button;         ///< "gbtn": the buttons are gbtn1, gbtn2, ...
    QString count;          ///< the form set's property with the number of buttons N
    QString pages;          ///< the page count P
    QString page;           ///< the current page p
    QString defaultColour;  ///< the host's variable with the buttons' back colour

    /// The three rows of the ordering screen.
    static RowPlace menus();
    static RowPlace kinds();
    static RowPlace goods();

    /// A row of an option dialog: "menuctn", "gbtn", "pmtotbtn" and "ptsmpage" followed by `suffix`.
    static RowPlace options(QStringView suffix, QStringView defaultColour);
};

/// A row of buttons on a host's form, numbered from 1, with its pager `point1`.
struct PagedRow {
    /// Fills one button from a list row. Made anew for each page, after what the whole page needs is read.
    using Filler = std::function<void(QWidget& button, const FieldReader& row)>;

    RowPlace place;
    int mode = 0;                                      ///< the `ppmode` that a start fill gives the pager
    std::function<Rows(const Host&, int limit)> list;  ///< the first rows of the list, in its order

    /// `forward` tells a Back from a Next or a start fill; without it a RowButton is cleared.
    std::function<void(QWidget& button, int backColour, bool forward)> clear;
    std::function<Filler(const Host&)> filler;
};

/// How many rows of `table` that match `key` have a `name` that is not null: what a start fill pages by.
int countNamed(const Host& host, const Table& table, const Row& key, QStringView name);

/// The rows on one page: N - 1, as the last button of a row is left for the pager.
int pageSize(const Host& host, const PagedRow& row);

/// The smallest number of pages that holds `rows`.
int pageCount(int rows, int pageSize);

QWidget* buttonOf(const Host& host, const PagedRow& row, int number);
QWidget* pagerOf(const Host& host, const PagedRow& row);

/// Hides the pager and clears every button of the row.
void clearRow(const Host& host, const PagedRow& row, bool forward = true);

/// Fills buttons 1, 2, ... from `rows`, showing each and the pager; gives the number filled.
int fillRow(const Host& host, const PagedRow& row, const Rows& rows, const PagedRow::Filler& fill);

/// Shows page p of the row: the rows S·(p - 1) + 1 to S·p of its list.
void showPage(const Host& host, const PagedRow& row, int page, const PagedRow::Filler& fill);

/// Fills a row from its start: counts the list, sets the page count and page 1, fills the first page, and shows the
/// pager only when there is more than one page. Gives the rows shown.
Rows startRow(const Host& host, const PagedRow& row, int rows, const PagedRow::Filler& fill);

/// The previous page, or the first again.
void pageBack(const Host& host, const PagedRow& row);

/// The next page, or the last again.
void pageNext(const Host& host, const PagedRow& row);

/// A pager of a row: a back and a next button, whose `ppmode` says which row they page.
class RowPager : public QFrame, public Control {
    Q_OBJECT
    Q_PROPERTY(int ppmode MEMBER ppmode)

public:
    int ppmode = 0;

    /// Follows the language: the quick series' pagers say "PgUp" and "PgDn" in English mode.
    Q_INVOKABLE void refresh() override;

protected:
    /// The restaurant's pagers keep their Chinese captions in English mode; the quick series' do not.
    enum class Captions { chinese, followLanguage };
    RowPager(stdforms& form, QStringView name, Captions captions = Captions::chinese);

    const Host& host() const { return host_; }

    /// The row that `ppmode` names; nothing for a mode that pages none.
    virtual const PagedRow* row() const = 0;

    /// What follows a page turn; by default the whole form set is refreshed.
    virtual void afterPaging(bool forward);

private:
    void turn(bool forward);

    Host host_;
    Captions captions_;
    scmdbtn* back_;
    scmdbtn* next_;
};

}  // namespace qm::ordering
