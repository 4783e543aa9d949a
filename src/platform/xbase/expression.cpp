/*
 * Evaluates a parsed expression by walking its tree from the root. valueOf chooses by the kind of
 * node and calls itself for the operands, while names and functions unknown to the language are
 * asked of the Scope. The tree is not changed by this, so one expression can be evaluated for
 * record after record. Value errors from parsing or evaluating leave with the expression's source
 * quoted in front.
 */
#include "platform/xbase/expression.h"

#include <algorithm>

#include "platform/values/error.h"
#include "platform/xbase/expression_tree.h"

namespace qm {
namespace {

using Node = Expression::Node;

Value valueOf(const Node& node, const Scope& scope);

Values operandsOf(const Node& node, const Scope& scope) {
    Values values;
    values.reserve(node.operands.size());
    for (const Node& operand : node.operands) values.push_back(valueOf(operand, scope));
    return values;
}

Value lookUp(const Node& node, const Scope& scope) {
    if (auto value = scope.lookUp(node.alias, node.name)) return *std::move(value);
    throw ValueError(Text(u"找不到欄位或變數 %1", u"there is no field or variable %1")
                         .arg(node.alias.isEmpty() ? node.name : node.alias + u'.' + node.name));
}

Value applyBuiltIn(const Node& node, const Scope& scope) {
    const Values arguments = operandsOf(node, scope);
    const bool propagates = node.function->nulls == expression::Function::Nulls::propagate;
    // The operands have all been evaluated by now, so an error in one is thrown even when another
    // is null. Functions that accept nulls, such as NVL, skip this exit.
    if (propagates && std::ranges::any_of(arguments, &Value::isNull)) return {};
    return node.function->apply({arguments, scope});
}

Value callOutside(const Node& node, const Scope& scope) {
    if (auto value = scope.call(node.name, operandsOf(node, scope))) return *std::move(value);
    throw ValueError(Text(u"找不到函數 %1", u"there is no function %1").arg(node.name));
}

/// AND and OR: `decisive` as soon as an operand is that, else null when one was null.
Value junction(const Node& node, const Scope& scope, bool decisive) {
    // For AND, `decisive` is false: null AND false gives false, null AND true gives null. Operands
    // after a decisive one are not evaluated.
    bool unknown = false;
    for (const Node& operand : node.operands) {
        const Value value = valueOf(operand, scope);
        if (value.isNull())
            unknown = true;
        else if (value.logical() == decisive)
            return decisive;
    }
    return unknown ? Value() : Value(!decisive);
}

Value valueOf(const Node& node, const Scope& scope) {
    switch (node.kind) {
        case Node::Kind::name: return lookUp(node, scope);
        case Node::Kind::builtIn: return applyBuiltIn(node, scope);
        case Node::Kind::outsideCall: return callOutside(node, scope);
        case Node::Kind::all: return junction(node, scope, false);
        case Node::Kind::any: return junction(node, scope, true);
        case Node::Kind::choice:
            // Only the chosen branch is evaluated, so the other may hold something that would
            // fail. A null condition takes the second branch.
            return valueOf(node.operands[valueOf(node.operands[0], scope).logical() ? 1 : 2], scope);
        case Node::Kind::literal: break;
    }
    return node.literal;
}

ValueError quoting(const QString& source, const Error& error) {
    return ValueError(Text(u"運算式「%1」: %2", u"Expression \"%1\": %2").arg(source, error.text()));
}

}  // namespace

Expression::Expression(const QString& source) : source_(source) {
    try {
        root_ = std::make_shared<const Node>(expression::parse(source));
    } catch (const ValueError& error) {
        throw quoting(source, error);
    }
}

std::optional<QString> Expression::soleName(QStringView ownAlias) const {
    // With ownAlias "a", both b and a.b give "b", while c.b gives nothing, since it belongs to
    // another table.
    if (root_->kind != Node::Kind::name || !(root_->alias.isEmpty() || sameName(root_->alias, ownAlias)))
        return std::nullopt;
    return root_->name;
}

Value Expression::evaluate(const Scope& scope) const {
    try {
        return valueOf(*root_, scope);
    } catch (const ValueError& error) {
        throw quoting(source_, error);
    }
}

}  // namespace qm
