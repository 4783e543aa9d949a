#pragma once

// The buttons of the host's size-and-flavour and set-meal dialogs. They work on the selection memos of the goods
// button's touch that opened the dialog.

#include "ordering/buttons/button_rows.h"
#include "ordering/buttons/selection_memos.h"

namespace qm::ordering {

/// A size (`pmode` 0), a flavour item (1) or a set-meal item (2) that a touch chooses or unchooses.
class gmenubtns : public RowButton {
    Q_OBJECT
    Q_PROPERTY(QString pgoodno MEMBER pgoodno)
    Q_PROPERTY(QString pgoodname MEMBER pgoodname)
    Q_PROPERTY(qm::Decimal pprice MEMBER pprice)
    Q_PROPERTY(int pmode MEMBER pmode)
    Q_PROPERTY(bool pselect MEMBER pselect)
    Q_PROPERTY(int ppkno MEMBER ppkno)
    Q_PROPERTY(int pqty MEMBER pqty)

public:
    enum Mode { size = 0, flavour = 1, setMeal = 2 };

    gmenubtns(stdforms& form, QStringView name);

    QString pgoodno;  ///< carried for the host
    QString pgoodname;
    Decimal pprice;  ///< the size's price, or the item's add price
    int pmode = size;
    bool pselect = false;
    int ppkno = 0;  ///< the size's or the item's row
    int pqty = 0;   ///< the chosen quantity of a set-meal item

    DisplayBox& gnote() const { return *gnote_; }
    DisplayBox& gprice() const { return *gprice_; }

    Q_INVOKABLE void refresh() override;
    void clear(int backColour) override;

private:
    void touch();

    chkbox* check_;
    DisplayBox* gnote_;
    DisplayBox* gprice_;
};

/// A group of flavours or of set-meal items. A touch shows the group's items on the item row.
class GroupButton : public RowButton {
    Q_OBJECT
    Q_PROPERTY(QString ptsgsno MEMBER ptsgsno)
    Q_PROPERTY(QString pgoodno MEMBER pgoodno)
    Q_PROPERTY(QString pgoodname MEMBER pgoodname)
    Q_PROPERTY(qm::Decimal pprice MEMBER pprice)
    Q_PROPERTY(int ptskno MEMBER ptskno)
    Q_PROPERTY(int ptsgno MEMBER ptsgno)

public:
    QString ptsgsno;  ///< the group's code

    // Carried for the host
    QString pgoodno;
    QString pgoodname;
    Decimal pprice;
    int ptskno = 0;
    int ptsgno = 0;

    void clear(int backColour) override;

protected:
    GroupButton(stdforms& form, QStringView name, bool setMeal);
};

class gmenubtno : public GroupButton {
    Q_OBJECT
    Q_PROPERTY(QString ppath MEMBER ppath)

public:
    gmenubtno(stdforms& form, QStringView name) : GroupButton(form, name, false) {}

    QString ppath;  ///< carried for the host
};

class gmenubtnp : public GroupButton {
    Q_OBJECT
    Q_PROPERTY(int ptsgpno MEMBER ptsgpno)

public:
    gmenubtnp(stdforms& form, QStringView name) : GroupButton(form, name, true) {}

    int ptsgpno = 0;
};

/// The pagers of the flavour dialog's rows: `ppmode` 2 the groups, 3 the items.
class pointbtns : public RowPager {
    Q_OBJECT

public:
    pointbtns(stdforms& form, QStringView name) : RowPager(form, name) {}

protected:
    const PagedRow* row() const override;
};

/// The same for the set-meal dialog.
class pointbtnp : public RowPager {
    Q_OBJECT

public:
    pointbtnp(stdforms& form, QStringView name) : RowPager(form, name) {}

protected:
    const PagedRow* row() const override;
};

namespace rows {
const PagedRow& flavourGroups();
const PagedRow& flavourItems();
const PagedRow& setMealGroups();
const PagedRow& setMealItems();
}  // namespace rows

/// What a touch on a group button does: makes it the group on show and fills the first page of its items.
void showGroup(const Host& host, const QString& group, bool setMeal);

}  // namespace qm::ordering
