/*
 * Keeps named values in one table for each living frame, over a table of globals. A frame puts its
 * table at the front of the list and takes it out when it ends, so `find`, on which reading and
 * changing by name rest, meets the innermost variable first.
 */
#include "platform/programs/variables.h"

#include "platform/values/error.h"

namespace qm {

// A list never moves its elements, so `table_` stays valid while other frames come and go.
Variables::Frame::Frame(Variables& variables, const Row& values)
    : variables_(variables), table_(variables.frames_.emplace(variables.frames_.begin())) {
    for (const auto& [name, value] : values) declare(name, value);
}

Variables::Frame::~Frame() {
    variables_.frames_.erase(table_);
}

Value& Variables::Frame::declare(QStringView name, Value value) {
    return table_->insert_or_assign(name.toString(), std::move(value)).first->second;
}

const Value* Variables::find(QStringView name) const {
    for (const Table& frame : frames_)
        if (const auto entry = frame.find(name); entry != frame.end()) return &entry->second;
    const auto entry = globals_.find(name);
    return entry != globals_.end() ? &entry->second : nullptr;
}

const Value& Variables::get(QStringView name) const {
    const Value* value = find(name);
    if (!value) throw Error(Text(u"找不到變數 %1", u"There is no variable %1").arg(name));
    return *value;
}

void Variables::set(QStringView name, Value value) {
    if (find(name))
        setIfDeclared(name, std::move(value));
    else
        globals_.emplace(name.toString(), std::move(value));
}

bool Variables::setIfDeclared(QStringView name, Value value) {
    // The cast lets one search serve reading and writing; the tables themselves are not const
    // here.
    auto* variable = const_cast<Value*>(find(name));
    if (variable) *variable = std::move(value);
    return variable != nullptr;
}

}  // namespace qm
