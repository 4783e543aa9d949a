#pragma once

// What the user chooses in the order dialogs of the restaurant screen, as the dialogs and the goods button share it.

#include "ordering/order/host.h"

namespace qm::ordering {

/// The memos of one touch on a goods button: the chosen size, flavour items and set-meal items, with their names and
/// prices. The touch makes them before it opens a dialog; the buttons in the dialog read and change them.
struct SelectionMemos {
    QString lcSmemo;  ///< the size's `pkno`, right-aligned in 10
    QString lcSmemon;
    Decimal lnSizeprice;
    QString lcOmemo;  ///< an entry "," + item key for each flavour item
    QString lcOmemon;
    Decimal lnOaddprice;
    QString lcPmemo;  ///< an entry "," + item key + quantity in 5 for each set-meal item
    QString lcPmemon;
    Decimal lnPaddprice;
    bool lRet = false;  ///< the user confirmed

    // The goods item that the dialog is for
    QString lcTsmno;
    int lnKpkno = 0;
    int lnGpkno = 0;
    QString lcTskmark;  ///< '0' the item's own flavour groups, '1' its kind's

    bool isEmpty() const { return isBlank(lcSmemo) && isBlank(lcOmemo) && isBlank(lcPmemo); }

    void variables(auto bind) {
        bind(u"lcSmemo", lcSmemo);
        bind(u"lcSmemon", lcSmemon);
        bind(u"lnSizeprice", lnSizeprice);
        bind(u"lcOmemo", lcOmemo);
        bind(u"lcOmemon", lcOmemon);
        bind(u"lnOaddprice", lnOaddprice);
        bind(u"lcPmemo", lcPmemo);
        bind(u"lcPmemon", lcPmemon);
        bind(u"lnPaddprice", lnPaddprice);
        bind(u"lRet", lRet);
        bind(u"lcTsmno", lcTsmno);
        bind(u"lnKpkno", lnKpkno);
        bind(u"lnGpkno", lnGpkno);
        bind(u"lcTskmark", lcTskmark);
    }
};

/// The entries of the memos. An item's key is its group code in 20 characters and its `pkno` right-aligned in 10.
namespace memo {

inline constexpr int keyWidth = 30;
inline constexpr int quantityWidth = 5;

QString itemKey(QStringView group, int pkno);

/// The group code of a key, blank-padded.
QString groupOf(QStringView key);

bool holds(QStringView memo, QStringView key);

/// With "," + `key` at its end, unless it holds the key already.
QString added(const QString& memo, QStringView key);

/// Without any entry of `key`; a set-meal entry goes with its quantity.
QString removed(QString memo, QStringView key, bool withQuantity);

/// The set-meal memo with the entry of `key` at `quantity`, added at its end when it has none.
QString withQuantity(const QString& memo, QStringView key, int quantity);

/// The quantity of the first entry of `key`; 0 when it has none.
int quantityOf(QStringView memo, QStringView key);

/// The keys of the entries, in the order of choosing.
QStringList keys(QStringView memo, bool withQuantity);

}  // namespace memo
}  // namespace qm::ordering
