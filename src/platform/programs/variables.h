#pragma once

#include <list>
#include <map>

#include "platform/programs/conversion.h"

namespace qm {

/// The name of a variable together with the type that C++ code reads it as.
template <class T>
struct Variable {
    QStringView name;
};

/// The variables that programs and expressions see by name, in any letter case: the globals, and over them
/// those of the callers that are running.
class Variables {
public:
    using Table = std::map<QString, Value, NameOrder>;

    /// A caller's own variables. While the frame lives they hide any of the same name.
    class Frame {
    public:
        explicit Frame(Variables& variables, const Row& values = {});
        ~Frame();
        Q_DISABLE_COPY_MOVE(Frame)

        /// Gives the variable itself, which stays where it is while the frame lives.
        Value& declare(QStringView name, Value value);

        template <class T>
        void declare(Variable<T> variable, const std::type_identity_t<T>& value) {
            declare(variable.name, toValue(value));
        }

    private:
        Variables& variables_;
        std::list<Table>::iterator table_;
    };

    /// The innermost variable of that name; null when there is none.
    const Value* find(QStringView name) const;

    /// Throws Error when there is none.
    const Value& get(QStringView name) const;

    /// Changes the innermost variable of that name, or makes a global when there is none.
    void set(QStringView name, Value value);

    /// The same, but only when the variable exists: how an answer reaches a caller that may not have asked for it.
    bool setIfDeclared(QStringView name, Value value);

    Table& globals() { return globals_; }
    const Table& globals() const { return globals_; }

private:
    Table globals_;
    std::list<Table> frames_;  // the innermost first
};

}  // namespace qm
