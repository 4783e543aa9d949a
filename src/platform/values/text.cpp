#include "platform/values/text.h"

#include <algorithm>

namespace qm {

bool isIdentifier(QStringView name) {
    const auto allowed = [](QChar c) { return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'_'); };
    return !name.isEmpty() && !name.front().isDigit() && std::ranges::all_of(name, allowed);
}

QString trimRight(QStringView text) {
    while (text.endsWith(u' ')) text.chop(1);
    return text.toString();
}

QString trim(QStringView text) {
    while (text.startsWith(u' ')) text = text.sliced(1);
    return trimRight(text);
}

bool isBlank(QStringView text) {
    return std::ranges::all_of(text, [](QChar c) { return c == u' '; });
}

}  // namespace qm
