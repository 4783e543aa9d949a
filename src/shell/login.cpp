/*
 * Decides who a typed account and password belong to and whether a gated menu entry may open, and
 * steps the last letter for the keypad. The outcome of a login is kept as a number in `_xPassok`,
 * which the gate reads back as a `User`.
 */
#include "shell/login.h"

#include "core/globals.h"
#include "core/marks.h"
#include "core/msgbox.h"
#include "core/settings_marks.h"
#include "platform/values/big5.h"
#include "shell/passwords.h"

namespace qm {
namespace {

const Text notLoggedIn = u"S 請先登入!";
const Text notAllowed = u"S 權限不足,無法使用此功能!";

// The text must not be empty, which both callers check first.
QString withLastStepped(const QString& text, int step) {
    return text.chopped(1) + QChar(text.back().unicode() + step);
}

}  // namespace

bool needsLogin(const Context& context) {
    return !context.markIs(marks::login, u'0');
}

User identify(const Context& context, const QString& account, const QString& password) {
    const auto matches = [&](Mark storedAccount, Mark storedPassword) {
        // The typed account is cut to the stored field's length in Big5, then both sides lose
        // their trailing blanks.
        return trimRight(big5::left(account, storedAccount.length)) == trimRight(context.mark(storedAccount)) &&
               passwordMatches(password, context.mark(storedPassword));
    };
    // The administrator is tried first and wins if both accounts match.
    if (matches(marks::administratorAccount, marks::administratorPassword)) return User::administrator;
    return matches(marks::userAccount, marks::userPassword) ? User::ordinary : User::nobody;
}

bool passesGate(Context& context) {
    const auto user = static_cast<User>(context.get(_xPassok));
    if (!needsLogin(context) || user == User::administrator) return true;
    msgbox(context, user == User::nobody ? notLoggedIn : notAllowed);
    return false;
}

QString withPreviousLetter(const QString& text) {
    // "AC" becomes "AB", while "AA" stays.
    const bool canStep = text.size() >= 2 && text.back() >= u'B' && text.back() <= u'~';
    return canStep ? withLastStepped(text, -1) : text;
}

QString withNextLetter(const QString& text) {
    return !text.isEmpty() && text.back() < u'Z' ? withLastStepped(text, 1) : text;
}

}  // namespace qm
