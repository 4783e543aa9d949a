/*
 * Gives the sub-forms of the product screen their shared base: text fields bound directly to the
 * `goods` cursor, and title buttons. That cursor has to be open in the workspace before such a
 * form is constructed.
 */
#include "products/sub_form.h"

#include "core/init.h"
#include "products/screen_parts.h"

namespace qm {

ProductSubForm::ProductSubForm(Context& context, QStringView name, const Text& caption, QStringView icon)
    : stdforms(context, name, caption, icon), product_(workspace()[u"goods"]) {
    Init(context, LoadType::screen);
    setScreenSize(ScreenSize::large);
}

void ProductSubForm::init(const Values& arguments) {
    // The state arrives after the constructor has run; widgets gated there follow this assignment
    // through their notifiers.
    pcondflag = stateGiven(arguments);
}

getkey* ProductSubForm::textField(int number, const QString& field, const Text& caption) {
    getkey* made = phraseField(*this, number, caption);
    made->bind(product_, field);
    made->text1->selectsOnEntry = false;
    return made;
}

void ProductSubForm::addTitleButtons() {
    PictureButton* ok = acceptButton(faces::ok, [this] { release(); });
    titleRow().addWidget(whileEditing(*this, keyboardButton()));
    // OK is not gated, so the window can also be left while browsing.
    titleRow().addWidget(ok);
    pressOnEscape(ok);
}

EditState stateGiven(const Values& arguments) {
    return valueAs<std::optional<EditState>>(argumentAt(arguments, 0)).value_or(EditState::browsing);
}

}  // namespace qm
