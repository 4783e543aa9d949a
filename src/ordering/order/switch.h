#pragma once

#include "core/context.h"

namespace qm::ordering {

/// A condition on the settings, as the controls' profiles hold them: is(pole, u'1') && isNot(type, u'2').
/// One made without a condition is always off.
class Switch {
public:
    using Test = std::function<bool(const Context&)>;

    Switch() = default;
    explicit Switch(Test test) : test_(std::move(test)) {}

    bool operator()(const Context& context) const { return test_ && test_(context); }

private:
    Test test_;
};

Switch always();
Switch is(Mark mark, char16_t flag);
Switch isNot(Mark mark, char16_t flag);
Switch operator&&(const Switch& left, const Switch& right);
Switch operator||(const Switch& left, const Switch& right);

}  // namespace qm::ordering
