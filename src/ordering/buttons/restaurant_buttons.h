#pragma once

// The buttons of the restaurant's ordering screen: menus, kinds and goods in three paged rows.

#include "ordering/buttons/button_rows.h"
#include "ordering/order/order.h"

namespace qm::ordering {

/// A menu of the menu row. A touch makes it the current menu and fills the kind and goods rows from their start.
class mmenubtn : public RowButton {
    Q_OBJECT

public:
    mmenubtn(stdforms& form, QStringView name);
};

/// A kind of the current menu. A touch makes it the current kind and fills the goods row from its start.
class kmenubtn : public RowButton {
    Q_OBJECT
    Q_PROPERTY(int ptskno MEMBER ptskno)
    Q_PROPERTY(QString pgoodname MEMBER pgoodname)
    Q_PROPERTY(QString pgoodno MEMBER pgoodno)
    Q_PROPERTY(QString ppath MEMBER ppath)
    Q_PROPERTY(qm::Decimal pprice MEMBER pprice)
    Q_PROPERTY(bool pshowpic MEMBER pshowpic)
    Q_PROPERTY(bool pshowpri MEMBER pshowpri)

public:
    kmenubtn(stdforms& form, QStringView name);

    int ptskno = 0;

    // Carried for the host; the button neither reads nor writes them
    QString pgoodname;
    QString pgoodno;
    QString ppath;
    Decimal pprice;
    bool pshowpic = false;
    bool pshowpri = false;

    void clear(int backColour) override;
};

/// A goods item of a menu's kind, with its price. A touch orders it.
class gmenubtn : public RowButton {
    Q_OBJECT
    Q_PROPERTY(QString pgoodno MEMBER pgoodno)
    Q_PROPERTY(QString pgoodname MEMBER pgoodname)
    Q_PROPERTY(qm::Decimal pprice MEMBER pprice)
    Q_PROPERTY(int ptskno MEMBER ptskno)
    Q_PROPERTY(int ptsgno MEMBER ptsgno)
    Q_PROPERTY(QString ppath MEMBER ppath)
    Q_PROPERTY(QString pshowname MEMBER pshowname)
    Q_PROPERTY(bool pshowpic MEMBER pshowpic)
    Q_PROPERTY(bool pshowpri MEMBER pshowpri)

public:
    gmenubtn(stdforms& form, QStringView name);

    QString pgoodno;
    QString pgoodname;  ///< empty for a button without an item
    Decimal pprice;     ///< shown, and ordered at when above 0
    int ptskno = 0;
    int ptsgno = 0;  ///< the item's row in the menu

    // Carried for the host; the button neither reads nor writes them
    QString ppath;
    QString pshowname;
    bool pshowpic = false;
    bool pshowpri = false;

    DisplayBox& gnote() const { return *gnote_; }
    DisplayBox& gprice() const { return *gprice_; }

    Q_INVOKABLE void refresh() override;
    void clear(int backColour) override;

private:
    DisplayBox* gnote_;
    DisplayBox* gprice_;
};

/// The pager of a row of the ordering screen: `ppmode` 1 the menus, 2 the kinds, 3 the goods.
class pointbtn : public RowPager {
    Q_OBJECT

public:
    pointbtn(stdforms& form, QStringView name) : RowPager(form, name) {}

protected:
    const PagedRow* row() const override;
};

namespace rows {
const PagedRow& menus();
const PagedRow& kinds();
const PagedRow& goods();
}  // namespace rows

/// What a touch on a menu or a kind button does.
void chooseMenu(const Host& host, const QString& menu);
void chooseKind(const Host& host, const QString& menu, int kind);

/// The order that a touch on a goods button enters.
void orderGoods(const Host& host, const gmenubtn& button);

/// Gives every line of the order that has no line key yet (one that the host wrote without, say) the next key, from
/// the first line on; `keyed` sees each such line as the current one of the line cursor.
void keyLinesWithoutKeys(const Order& order, const std::function<void()>& keyed = {});

}  // namespace qm::ordering
