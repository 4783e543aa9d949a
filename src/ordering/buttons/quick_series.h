#pragma once

// The quick series: a second ordering screen's menu directory, item and taste buttons, each row with its pager.

#include "ordering/buttons/button_rows.h"

namespace qm::ordering {

/// A quick-series item. A touch orders it, with its set meal, flavour set, weight and member price.
class tgmenubtn : public RowButton {
    Q_OBJECT
    Q_PROPERTY(QString pgoodname MEMBER pgoodname)
    Q_PROPERTY(qm::Decimal pprice MEMBER pprice)
    Q_PROPERTY(QString pshowname MEMBER pshowname)
    Q_PROPERTY(int ptsgno MEMBER ptsgno)
    Q_PROPERTY(bool pimgmk MEMBER pimgmk)

public:
    tgmenubtn(stdforms& form, QStringView name);

    QString pgoodname;  ///< empty for a button without an item
    Decimal pprice;     ///< only shown: the line takes its price from the table
    QString pshowname;  ///< carried for the host
    int ptsgno = 0;
    bool pimgmk = false;  ///< the item asks for its quantity, and shows `Image1`

    DisplayBox& gnote() const { return *gnote_; }
    DisplayBox& gprice() const { return *gprice_; }

    Q_INVOKABLE void refresh() override;
    void clear(int backColour) override;

private:
    Picture* image_;
    DisplayBox* gnote_;
    DisplayBox* gprice_;
};

/// A menu of the quick series' directory. A touch shows its items.
class tmenubtn : public RowButton {
    Q_OBJECT
    Q_PROPERTY(bool pimgmk MEMBER pimgmk)

public:
    tmenubtn(stdforms& form, QStringView name);

    bool pimgmk = false;
    Q_INVOKABLE void refresh() override;

private:
    Picture* image_;
};

/// The pager of the directory (`ppmode` 1) and of the items (2).
class pointbtnt : public RowPager {
    Q_OBJECT

public:
    pointbtnt(stdforms& form, QStringView name);

protected:
    const PagedRow* row() const override;
    void afterPaging(bool forward) override;
};

/// A taste of the quick series, which a touch puts on the order's current line or takes off it.
class tamenubtn : public RowButton {
    Q_OBJECT
    Q_PROPERTY(QString ptasteno MEMBER ptasteno)
    Q_PROPERTY(QString pshowname MEMBER pshowname)
    Q_PROPERTY(qm::Decimal paddprice MEMBER paddprice)
    Q_PROPERTY(bool pselect MEMBER pselect)
    Q_PROPERTY(bool pselmk MEMBER pselmk)
    Q_PROPERTY(bool pimgmk MEMBER pimgmk)

public:
    tamenubtn(stdforms& form, QStringView name);

    QString ptasteno;
    QString pshowname;
    Decimal paddprice;
    bool pselect = false;
    bool pselmk = false;  ///< the selection picture follows the choice
    bool pimgmk = false;

    DisplayBox& gprice() const { return *gprice_; }

    Q_INVOKABLE void refresh() override;
    void clear(int backColour) override;

private:
    Picture* image_;
    Picture* selimg_;
    DisplayBox* gprice_;
};

/// The pager of the taste row.
class tapointbtn : public RowPager {
    Q_OBJECT

public:
    tapointbtn(stdforms& form, QStringView name);

protected:
    const PagedRow* row() const override;
    void afterPaging(bool forward) override;
};

namespace rows {
const PagedRow& quickMenus();
const PagedRow& quickItems();
const PagedRow& quickTastes();
}  // namespace rows

void orderQuickItem(const Host& host, const tgmenubtn& button);
void showQuickMenu(const Host& host, const QString& menu);
void toggleQuickTaste(const Host& host, tamenubtn& button);

}  // namespace qm::ordering
