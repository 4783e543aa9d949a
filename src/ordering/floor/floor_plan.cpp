/*
 * Works out what a table button shows, such as its colour, amount, diners and dining time, and how
 * stations, chosen keys and fonts are written as text. The functions keep no state: they answer
 * from their arguments, the context's settings and clock, and the desktop session.
 */
#include "ordering/floor/floor_plan.h"

#include "core/globals.h"
#include "ordering/floor/marks.h"
#include "platform/desktop/machine.h"

namespace qm::ordering {

int colourNumber(const Context& context, QStringView name) {
    return context.variables().get(name).integer();
}

int statusColour(const Context& context, QStringView status, int freeColour) {
    const QString trimmed = trim(status);
    if (trimmed == status::reserved) return colourNumber(context, colours::reserved);
    if (trimmed == status::dining || trimmed == status::awaitingCheckout) return colourNumber(context, colours::dining);
    if (trimmed == status::paid) return colourNumber(context, colours::paid);
    // A status that matches none of the above is coloured as free.
    return freeColour > 0 ? freeColour : colourNumber(context, colours::free);
}

Decimal shownAmount(const Context& context, QStringView status, Decimal amount) {
    // The surcharge is a percentage: 10 turns 250 into 275. A setting that is no number counts as
    // 0 and leaves the amount unrounded.
    const Decimal surcharge = Decimal::parse(context.mark(marks::unpaidSurcharge)).value_or(Decimal());
    if (trim(status) == status::paid || surcharge == 0) return amount;
    return (amount * (1 + surcharge / 100)).rounded(context.get(cAmodec).toInt());
}

QString dinersText(const Context& context, int diners, Decimal amount, Decimal shown) {
    QString text = QString::number(diners) + u"人"_s;
    if (context.markIs(marks::amountAfterDiners, u'1') && amount != 0)
        text += u'$' + shown.toString(context.get(cAmodec).toInt());
    return text;
}

int minutesSeated(QStringView seated, const QDateTime& now) {
    constexpr int minutesADay = 24 * 60;
    // The digits are read by position, so the hour needs both of its digits: "09:05", not "9:05".
    const int since = seated.mid(0, 2).toInt() * 60 + seated.mid(3, 2).toInt();
    const int minutes = now.time().hour() * 60 + now.time().minute() - since;
    // Seated at "23:50" and read at 00:20, this is 20 - 1430 = -1410, and a day more makes 30. A
    // stay of over 24 hours starts again from 0.
    return minutes < 0 ? minutes + minutesADay : minutes;
}

std::optional<DiningTime> diningTime(const Context& context, QStringView seated, int minutesAllowed) {
    if (isBlank(seated) || minutesAllowed <= 0) return std::nullopt;
    const auto percent = [&](Mark mark) { return Decimal(context.markNumber(mark)) / 100; };
    // A first warning of 0 means the default of 80 percent, while a second warning of 0 means
    // none.
    const Decimal first = context.markNumber(marks::firstWarning) == 0 ? Decimal(8) / 10 : percent(marks::firstWarning);
    const Decimal second = percent(marks::secondWarning);

    DiningTime time;
    // 50 minutes of 60 give 8333 units, a fraction of 0.8333, which is past the default warning;
    // 48 of 60 is exactly 0.8 and is not.
    const Decimal units = Decimal(minutesSeated(trim(seated), context.now())) * 10000 / minutesAllowed;
    time.fraction = (units.truncated() / 10000).abs();
    time.firstWarning = time.fraction > first;
    time.secondWarning = second != 0 && time.fraction > second;
    return time;
}

QString clockTime(const Context& context) {
    return context.now().time().toString(u"HH:mm"_s);
}

QString stationId(const Context& context) {
    const QString id =
        context.markIs(marks::stationIsComputer, u'!') ? desktop::machineName() : context.get(_xSysrunid);
    return QString(id).remove(u' ');
}

QString stationUser(const Context&) {
    const QString name = desktop::isRemoteDesktop() ? desktop::userName() : desktop::machineName();
    // With the spaces gone, the name still equals the stored one after `order` trims that.
    return QString(name).remove(u' ');
}

bool isListed(QStringView list, int key) {
    // The commas around both sides keep key 3 from being found in ",13,30".
    return (u',' + trim(list) + u',').contains(u',' + QString::number(key) + u',');
}

QString withKey(QStringView list, int key) {
    // Duplicates are not looked for here; `isListed` answers that.
    return list.toString() + u',' + QString::number(key);
}

std::optional<FontText> fontText(QStringView text) {
    const QList<QStringView> parts = text.split(u',');
    if (parts.size() < 2 || isBlank(parts[0])) return std::nullopt;
    // "Serif,12," gives size 12; a size that is missing or no number becomes 0.
    return FontText{trim(parts[0]), parts[1].trimmed().toInt()};
}

}  // namespace qm::ordering
