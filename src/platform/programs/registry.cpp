/*
 * Stores functions by name and calls them with a list of values. Functions added through addTyped
 * first pass their arguments through `filled`, so the conversion can index every parameter.
 */
#include "platform/programs/registry.h"

#include "platform/values/error.h"

namespace qm {

void Registry::add(QStringView name, Function function) {
    functions_.insert_or_assign(name.toString(), std::move(function));
}

void Registry::remove(QStringView name) {
    functions_.erase(name.toString());
}

Value Registry::call(QStringView name, const Values& arguments) const {
    const auto entry = functions_.find(name);
    if (entry == functions_.end()) throw Error(Text(u"找不到%1 %2", u"There is no %1 %2").arg(kind_, name));
    const Function function = entry->second;  // a copy, since it may replace its own entry while it runs
    return function(arguments);
}

// With two required parameters and one optional, least is 2 and most is 3: one argument throws and
// reports "2-3", while two are padded with a null third.
Values Registry::filled(const QString& name, Values given, size_t least, size_t most) {
    if (given.size() < least || given.size() > most) {
        const QString expected = least == most ? QString::number(most) : u"%1-%2"_s.arg(least).arg(most);
        throw ValueError(Text(u"%1 需要 %2 個參數,卻得到 %3 個", u"%1 takes %2 arguments but got %3")
                             .arg(name, expected, std::ssize(given)));
    }
    given.resize(most);
    return given;
}

}  // namespace qm
