#pragma once

// What all kinds of promotions have in common. A promotion is a row of one of their tables.

#include "ordering/order/order.h"

namespace qm::ordering {

/// Whether `date` lies from `first` to `last`. An empty `first` lets every date pass, an empty `last` none.
bool isWithin(QDate date, QDate first, QDate last);

/// Whether `date` lies from the row's `begdate` to its `enddate`, and `time`, to the minute, in its daily window.
/// A window that runs over midnight holds no moment.
bool isInWindow(const FieldReader& promotion, QDate date, QTime time);

/// The first row with that key whose window holds `date` and the time of the computer's clock.
std::optional<Row> runningPromotion(const Host& host, const Source& source, const Table& table, const Row& key,
                                    QDate date);

/// Which flags a kind of promotion knows beside `day1` (Monday) to `day7` (Sunday).
struct DayFlags {
    bool notOnHolidays = false;  ///< `day8`
    bool onHolidays = false;     ///< `day9`
    bool refusal = false;        ///< `day10`: the goods is not sold on the other days
};

enum class DayVerdict { applies, passes, refuses };

/// A row without any flag applies on every day. The holiday table is read only when a flag asks for it.
DayVerdict verdictOn(QDate today, const FieldReader& promotion, const DayFlags& known, const Source& source);

/// The row's `promprice`, else its `promdis` percent of `price`; nothing when both are 0.
std::optional<Decimal> promotionPrice(const FieldReader& promotion, Decimal price, int decimals);

/// The price of an add-on or gift: `promprice` when above 0, else `promdis` percent of `listPrice`, which may be free.
Decimal offerPrice(const FieldReader& promotion, Decimal listPrice, int decimals);

/// The quantity of the lines of an item that can earn an offer: those that are ordinary and not yet used.
Decimal qualifyingQuantity(const Order& order, const Condition& isOfItem);

/// Whether that is as much as the row's `tradeqty` asks for.
bool earnsOffer(const FieldReader& promotion, Decimal qualifying);

/// Gives the item's lines the used mark, but for attached ones, which keep their quantity per unit in that field.
void markUsed(const Order& order, const Condition& isOfItem);

/// What the host's dialog `getitemg` sees of a quantity promotion, and its answer.
struct AddOnOffer {
    QString earnedBy;  ///< the name of the touched item
    QString goodno;
    QString name;
    Decimal cost;
    Decimal listPrice;

    Decimal qualifying;
    Decimal needed;
    Decimal offered;  ///< for each time that `needed` is reached
    Decimal most;
    Decimal promprice;
    Decimal promdis;

    Decimal quantity = 1;
    int confirmed = 0;

    void variables(auto bind) {
        bind(u"lcMgoodname", earnedBy);
        bind(u"lcMgoodname2", earnedBy);
        bind(u"lcRet_goodno", goodno);
        bind(u"lcRet_goodname", name);
        bind(u"lnRet_gcost", cost);
        bind(u"lnRet_listprice", listPrice);
        bind(u"lnTot_tsqty", qualifying);
        bind(u"lnSelqty", needed);
        bind(u"lnSelqty2", offered);
        bind(u"lnMaxqty", most);
        bind(u"lnPromprice", promprice);
        bind(u"lnPromdis", promdis);
        bind(u"lnRet_gqty", quantity);
        bind(u"lnRet_ok", confirmed);
    }
};

/// Completes `offer`, which describes the two items, from the promotion and opens the dialog when it is earned.
/// Gives the quantity that the user took.
std::optional<Decimal> offerAddOn(const Host& host, AddOnOffer offer, const FieldReader& promotion, Decimal qualifying);

}  // namespace qm::ordering
