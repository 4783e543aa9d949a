#pragma once

#include <functional>
#include <map>

#include "platform/programs/conversion.h"

namespace qm {

/// What can be called by name, in any letter case: the library procedures, or the forms.
class Registry {
public:
    using Function = std::function<Value(const Values& arguments)>;

    /// `kind` says what the entries are, in the message about one that is missing.
    explicit Registry(Text kind) : kind_(std::move(kind)) {}

    /// Replaces any entry of that name.
    void add(QStringView name, Function function);

    /// Adds a function or lambda with ordinary parameters, each of a type that `valueAs` knows.
    /// A caller may leave out the trailing std::optional ones.
    template <class Callable>
    void addTyped(QStringView name, Callable callable) {
        addWithSignature(name, std::function(std::move(callable)));
    }

    void remove(QStringView name);
    bool has(QStringView name) const { return functions_.contains(name); }

    /// Throws Error when there is no such entry.
    Value call(QStringView name, const Values& arguments = {}) const;

private:
    template <class Result, class... Parameters>
    void addWithSignature(QStringView name, std::function<Result(Parameters...)> function) {
        add(name, [function = std::move(function), name = name.toString()](const Values& given) {
            constexpr size_t required = (size_t{!isOptional<std::decay_t<Parameters>>} + ... + 0);
            const Values arguments = filled(name, given, required, sizeof...(Parameters));
            return [&]<size_t... i>(std::index_sequence<i...>) {
                if constexpr (std::is_void_v<Result>)
                    return function(valueAs<std::decay_t<Parameters>>(arguments[i])...), Value();
                else
                    return toValue(function(valueAs<std::decay_t<Parameters>>(arguments[i])...));
            }
            (std::index_sequence_for<Parameters...>());
        });
    }

    /// `given` with nulls up to `most`; throws when there are too few or too many.
    static Values filled(const QString& name, Values given, size_t least, size_t most);

    Text kind_;
    std::map<QString, Function, NameOrder> functions_;
};

}  // namespace qm
