#pragma once

// The lists from which a product, a unit, a category or a phrase is picked.

#include "framework/pick_list.h"

namespace qm {

/// The caller's variable that gets the code found by `goodsfmt` and `lookgood`, filled to its width.
inline constexpr Variable<QString> cGoodno{u"cGoodno"};

/// A list over a view that begins at the key in the first argument.
class ViewPicker : public TouchList {
protected:
    ViewPicker(Context& context, QStringView name, const Text& caption, QStringView icon, const QString& view,
               const std::vector<ColumnFace>& columns);

    void init(const Values& arguments) override;
};

/// The products from a start code on. Answers the code.
class seekgood : public ViewPicker {
public:
    explicit seekgood(Context& context);
};

/// The phrases of the groups from a start text on. Answers the phrase.
class seekphra : public ViewPicker {
public:
    explicit seekphra(Context& context);
};

/// The hits of a search, which are the selected cursor. Answers the code, also in `cGoodno`.
class lookgood : public TouchList {
public:
    explicit lookgood(Context& context);

protected:
    void choose(const Value& key) override;

private:
    void addListPaging();
};

/// One column of the selected cursor. Answers its value.
class ValuePicker : public TouchList {
protected:
    ValuePicker(Context& context, QStringView name, const Text& caption, QStringView icon, const ColumnFace& column);
};

class lookunit : public ValuePicker {
public:
    explicit lookunit(Context& context)
        : ValuePicker(context, u"lookunit", u"商品單位選擇視窗", u"rulers", {u"unit"_s, u"單位"}) {}
};

class lookgkind : public ValuePicker {
public:
    explicit lookgkind(Context& context)
        : ValuePicker(context, u"lookgkind", u"商品類別選擇視窗", u"tags", {u"gkind"_s, u"商品類別"}) {}
};

}  // namespace qm
