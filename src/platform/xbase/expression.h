#pragma once

#include <memory>
#include <optional>

#include "platform/values/code_page.h"
#include "platform/values/value.h"

namespace qm {

/// What the names in an expression mean.
class Scope {
public:
    virtual ~Scope() = default;

    /// A field or a variable; `alias` is empty unless the name was written as alias.name.
    /// A character field comes filled with blanks to its width, as keys need it.
    virtual std::optional<Value> lookUp(QStringView alias, QStringView name) const = 0;

    /// A function that the language itself does not have.
    virtual std::optional<Value> call(QStringView /*function*/, const Values& /*arguments*/) const {
        return std::nullopt;
    }

    /// Of the text that functions measure and cut: that of the table whose records are read.
    virtual const CodePage& codePage() const { return CodePage::big5(); }

    virtual bool deleted() const { return false; }
    virtual int recno() const { return 0; }
    virtual DateFormat dateFormat() const { return DateFormat::yearMonthDay; }
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
};

/// An expression of the xBase language, such as `phmstno+STR(pkno,10,0)` or `.NOT.DELETED()`: tag keys, filters,
/// and the expressions of layouts and listings. Parsed once; cheap to copy.
class Expression {
public:
    /// Throws Error, quoting the source, when it is malformed.
    explicit Expression(const QString& source);

    const QString& source() const { return source_; }

    /// The name, when the expression is nothing but one field or variable, with no alias or with `ownAlias`.
    std::optional<QString> soleName(QStringView ownAlias = {}) const;

    /// Throws Error, quoting the source, for an unknown name or a value of the wrong type.
    Value evaluate(const Scope& scope) const;

    /// The value as a condition; null does not hold.
    bool holds(const Scope& scope) const { return evaluate(scope).logical(); }

    struct Node;

private:
    QString source_;
    std::shared_ptr<const Node> root_;
};

}  // namespace qm
