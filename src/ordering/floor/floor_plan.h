#pragma once

// What the floor plan's buttons show of a table, and the rules they share, without widgets.

#include "ordering/order/source.h"

namespace qm::ordering {

namespace status {
inline constexpr QStringView free = u"";
inline constexpr QStringView reserved = u"保留中";
inline constexpr QStringView dining = u"用餐中";
inline constexpr QStringView awaitingCheckout = u"待結帳";
inline constexpr QStringView paid = u"已結帳";
inline constexpr QStringView diningInEnglish = u"Dine In";
}  // namespace status

/// What a change of table says when a read on its way fails.
inline const Text tableRowLost{u"S 無法建立通道,請重新進入系統x"};

/// The host's colour numbers for each status.
namespace colours {
inline constexpr QStringView free = u"_xEmptyColor";
inline constexpr QStringView reserved = u"_xSavecolor";
inline constexpr QStringView dining = u"_xUseColor";
inline constexpr QStringView paid = u"_xPayColor";
inline constexpr QStringView joined = u"_xCombcolor";
}  // namespace colours

/// A public colour number of the host.
int colourNumber(const Context& context, QStringView name);

/// The colour of a table in that status; `freeColour`, when above 0, is the table's own when free.
int statusColour(const Context& context, QStringView status, int freeColour);

/// The amount that a table shows: with the surcharge, unless it is paid.
Decimal shownAmount(const Context& context, QStringView status, Decimal amount);

/// "4人", or "4人$125" when the setting asks for the amount and there is one.
QString dinersText(const Context& context, int diners, Decimal amount, Decimal shown);

/// How far a table is into its dining time.
struct DiningTime {
    Decimal fraction;  ///< of the time allowed, to four decimals; 1 when it is up
    bool firstWarning = false;
    bool secondWarning = false;
};

/// The whole minutes since the time seated, "hh:mm" today. A table seated before midnight has sat on into today.
int minutesSeated(QStringView seated, const QDateTime& now);

/// Nothing for a table that has no time allowed or no time seated.
std::optional<DiningTime> diningTime(const Context& context, QStringView seated, int minutesAllowed);

/// The current time as "hh:mm".
QString clockTime(const Context& context);

/// The name under which this station marks a table that it orders at.
QString stationId(const Context& context);

/// The station user of the area-row floor plan: the system user in a remote desktop, else the computer.
QString stationUser(const Context& context);

// ---- The list of chosen keys, such as ",3,12"

bool isListed(QStringView list, int key);
QString withKey(QStringView list, int key);

/// A font text: a name, a comma, a size, a comma. Nothing for an empty name or a text without a comma.
struct FontText {
    QString name;
    int size = 0;  ///< 0 keeps the size
};
std::optional<FontText> fontText(QStringView text);

}  // namespace qm::ordering
