/*
 * Judges whether a promotion row is in force, what price it sets and whether an order has earned
 * its offer. The functions keep no state of their own: what has been used up is marked on the
 * order's lines. markUsed sets that mark and qualifyingQuantity skips lines that bear it, so the
 * same quantity does not earn twice.
 */
#include "ordering/order/promotions.h"

#include "ordering/order/goods.h"

namespace qm::ordering {

// An invalid QDate sorts before all valid ones, which lets an empty `first` pass by itself. The
// test of `last` matters when `date` is invalid too.
bool isWithin(QDate date, QDate first, QDate last) {
    return last.isValid() && first <= date && date <= last;
}

bool isInWindow(const FieldReader& promotion, QDate date, QTime time) {
    // Pairs compare the hour first and the minute only on a tie: from 9:45 to 10:15, 10:05 is
    // inside although 5 is less than 45.
    const std::pair start(promotion.integer(u"beghour"), promotion.integer(u"begmin"));
    const std::pair end(promotion.integer(u"endhour"), promotion.integer(u"endmin"));
    const std::pair now(time.hour(), time.minute());
    return isWithin(date, promotion.date(u"begdate"), promotion.date(u"enddate")) && start <= now && now <= end;
}

std::optional<Row> runningPromotion(const Host& host, const Source& source, const Table& table, const Row& key,
                                    QDate date) {
    // The clock is read once, so all rows are judged by the same moment.
    const QTime time = host.context().now().time();
    return source.first(table, key, [&](const FieldReader& row) { return isInWindow(row, date, time); });
}

// Flags that the kind does not know count as unset. On a holiday `day8` wins over `day9` and over
// the weekday: with `day6` and `day8` set, an ordinary Saturday applies and a holiday Saturday
// does not.
DayVerdict verdictOn(QDate today, const FieldReader& promotion, const DayFlags& known, const Source& source) {
    const auto flag = [&](int day) { return promotion.integer(numbered(u"day", day)) == 1; };
    const bool notOnHolidays = known.notOnHolidays && flag(8);
    const bool onHolidays = known.onHolidays && flag(9);
    const bool refusal = known.refusal && flag(10);
    const bool limited =
        notOnHolidays || onHolidays || refusal || std::ranges::any_of(std::array{1, 2, 3, 4, 5, 6, 7}, flag);
    if (!limited) return DayVerdict::applies;

    const bool holiday = (notOnHolidays || onHolidays) && source.first(tables::holidays, {{u"holdate", today}});
    if (holiday ? !notOnHolidays : flag(today.dayOfWeek())) return DayVerdict::applies;
    return refusal ? DayVerdict::refuses : DayVerdict::passes;
}

// Any `promprice` other than 0 wins; with none, a `promdis` of 80 makes 40 of a price of 50.
std::optional<Decimal> promotionPrice(const FieldReader& promotion, Decimal price, int decimals) {
    if (const Decimal fixed = promotion.number(u"promprice"); fixed != 0) return fixed;
    if (const Decimal percent = promotion.number(u"promdis"); percent != 0) return percentOf(price, percent, decimals);
    return std::nullopt;
}

// A `promdis` of 0 gives a price of 0 here, where promotionPrice gives nothing.
Decimal offerPrice(const FieldReader& promotion, Decimal listPrice, int decimals) {
    const Decimal fixed = promotion.number(u"promprice");
    return fixed > 0 ? fixed : percentOf(listPrice, promotion.number(u"promdis"), decimals);
}

Decimal qualifyingQuantity(const Order& order, const Condition& isOfItem) {
    const QStringList others{kinds::attached, kinds::cancelled, kinds::discount, kinds::promoted};
    return order.quantity(
        [&](const FieldReader& line) { return isOfItem(line) && !others.contains(kindOf(line)) && !isUsed(line); });
}

bool earnsOffer(const FieldReader& promotion, Decimal qualifying) {
    const Decimal needed = promotion.number(u"tradeqty");
    // A `tradeqty` of 0 earns nothing, which also keeps offerAddOn from dividing by 0.
    return needed > 0 && needed <= qualifying;
}

void markUsed(const Order& order, const Condition& isOfItem) {
    order.forEachLine([&](Cursor& line) {
        if (isOfItem(line) && kindOf(line) != kinds::attached) line.set(u"gnote15", usedMark);
    });
}

std::optional<Decimal> offerAddOn(const Host& host, AddOnOffer offer, const FieldReader& promotion,
                                  Decimal qualifying) {
    if (!earnsOffer(promotion, qualifying)) return std::nullopt;
    offer.qualifying = qualifying;
    offer.needed = promotion.number(u"tradeqty");
    offer.offered = promotion.number(u"tradeqty2");
    // Only full multiples count: 7 qualifying with 3 needed and 2 offered give 2 times 2, so 4.
    offer.most = (qualifying / offer.needed).truncated() * offer.offered;
    offer.promprice = promotion.number(u"promprice");
    offer.promdis = promotion.number(u"promdis");
    host.ask(u"getitemg", offer);
    // `confirmed` starts at 0, so a dialog that leaves it alone counts as declined.
    if (offer.confirmed != 1 || offer.quantity <= 0) return std::nullopt;
    return offer.quantity;
}

}  // namespace qm::ordering
