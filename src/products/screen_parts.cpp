/*
 * Supplies building blocks for the product screens: gates that enable a widget by edit state,
 * buttons for keyboard use, number fields that refuse fractions, and a way to open a list window
 * on a temporary cursor. The gates listen to the form's `pcondflag`, so a screen only changes its
 * state and the gated widgets follow.
 */
#include "products/screen_parts.h"

#include <QScopeGuard>

#include "core/marks.h"
#include "core/table_access.h"
#include "platform/desktop/screen_reader.h"

namespace qm {
namespace {

constexpr QPoint touchLayoutCorner{10, 70};
const Text notWhole{u"%1 不是整數", u"%1 is not a whole number"};

/// Lives as long as the member that it switches.
class StateGate : public QObject {
public:
    // The gate is a child of the widget, which therefore deletes it. With `openWhileEditing` false
    // and the form editing, the comparison is true == false, so the widget is disabled.
    StateGate(stdforms& form, QWidget* member, bool openWhileEditing) : QObject(member) {
        const auto follow = [&form, member, openWhileEditing] {
            member->setEnabled(form.isEditing() == openWhileEditing);
        };
        watch_ = form.pcondflag.addNotifier(follow);
        // The notifier reports only later changes, so the present state is applied once by hand.
        follow();
    }

private:
    // Destroying the notifier ends the subscription, so it has to be kept as a member.
    QPropertyNotifier watch_;
};

class NumberBox : public TextBox {
public:
    explicit NumberBox(stdforms& form) : TextBox(form, u"text1") {}

private:
    EntryFormat format() const override {
        EntryFormat format = TextBox::format();
        format.width = 0;
        return format;
    }

    std::optional<Text> check(const Value& value) override {
        const Decimal number = value.number();
        // In a bound field without decimals, 12.5 differs from its truncated 12 and is refused,
        // while 12.0 passes. An unbound box skips this test and goes on to the base check.
        if (boundField() && boundField()->decimals == 0 && number != number.truncated())
            return notWhole.arg(number.toString());
        return TextBox::check(value);
    }
};

class NumberField : public LabelledField {
public:
    NumberField(stdforms& form, QStringView name, const Text& caption)
        : LabelledField(form, name, caption, new NumberBox(form)) {}
};

QString fieldName(int number) {
    return u"getkey%1"_s.arg(number);
}

}  // namespace

QWidget* whileEditing(stdforms& form, QWidget* member) {
    new StateGate(form, member, true);
    return member;
}

QWidget* whileBrowsing(stdforms& form, QWidget* member) {
    new StateGate(form, member, false);
    return member;
}

PictureButton* reachableByKeys(PictureButton* button) {
    // A mouse click does not move the focus here, so the box being typed in keeps it. That is why
    // OK in `CodeWindow` commits the input method itself.
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoDefault(true);
    return button;
}

PictureButton* pickerButton(stdforms& form, stdforms::Action action) {
    PictureButton* button = form.button({u"search2", u"search"}, std::move(action));
    button->setToolTip(form.context().tr({u"查詢", u"Search"}));
    // The button shows only a picture, so a screen reader needs the tooltip's text as its name.
    desktop::setSpokenName(*button, button->toolTip());
    return button;
}

getkey* phraseField(stdforms& form, int number, const Text& caption) {
    auto* field = new getkey(form, fieldName(number), caption);
    field->penablephrase = true;
    return field;
}

LabelledField* numberField(stdforms& form, int number, const Text& caption, const QString& mask) {
    auto* field = new NumberField(form, fieldName(number), caption);
    field->text1->setInputMask(mask);
    return field;
}

void placeUnderMainMenu(stdforms& form) {
    form.setScreenSize(ScreenSize::large);
    if (form.context().markIs(marks::touchLayout, u'1')) form.move(touchLayoutCorner);
}

Value openOnList(Context& context, QStringView name, std::unique_ptr<Cursor> list) {
    Workspace& workspace = context.workspace();
    // Locals are destroyed in reverse order: the temporary cursor is closed first, and the kept
    // selection ends after it. The form's answer is already computed by then.
    const KeptSelection selection(workspace);
    const QString alias = tempfile(context);
    workspace.select(&workspace.adopt(alias, std::move(list)));
    const QScopeGuard closing([&] { workspace.close(alias); });
    return context.openForm(name);
}

}  // namespace qm
