#pragma once

// The inside of an Expression: what its parser, its operators and its functions have in common.

#include <span>

#include "platform/xbase/expression.h"

namespace qm {
namespace expression {

/// The evaluated arguments of an operator or a function.
struct Call {
    const Values& arguments;
    const Scope& scope;

    const Value& operator[](size_t i) const { return arguments[i]; }
    QString text(size_t i) const { return arguments[i].text(); }
    Decimal number(size_t i) const { return arguments[i].number(); }
    QDate date(size_t i) const { return arguments[i].date(); }
    bool has(size_t i) const { return i < arguments.size(); }
    int integer(size_t i, int fallback = 0) const { return has(i) ? arguments[i].integer() : fallback; }
};

/// An operator or a function of the language.
struct Function {
    enum class Nulls { propagate, accept };
    static constexpr size_t any = 1000;

    QStringView name;
    size_t leastArguments;
    size_t mostArguments;
    Value (*apply)(const Call&);
    Nulls nulls = Nulls::propagate;
};

/// The operators by their signs, and the functions that only compare.
std::span<const Function> operators();
std::span<const Function> functions();

/// `size`, as the size of a text about to be built. Throws ValueError when it is beyond all reason, since an
/// expression may come from a damaged index.
int checkedSize(qint64 size);

/// The day of the years 1 to 9999 with that Julian day number. Throws ValueError for any other.
QDate checkedDay(qint64 julianDay);

/// Throws Error when `source` is malformed.
Expression::Node parse(QStringView source);

}  // namespace expression

struct Expression::Node {
    enum class Kind {
        literal,
        name,
        builtIn,
        outsideCall,  ///< of a function that the Scope knows
        // These evaluate only the operands that decide.
        all,
        any,
        choice,
    };

    Kind kind = Kind::literal;
    Value literal;
    QString alias;
    QString name;
    const expression::Function* function = nullptr;
    std::vector<Node> operands;
    int height = 0;
};

}  // namespace qm
