#pragma once

#include "framework/screen_base.h"

namespace qm {

class getkey;

/// A window on more fields of the product that the product screen holds, whose save or undo decides about them.
/// Its argument is that screen's edit state.
class ProductSubForm : public stdforms {
protected:
    ProductSubForm(Context& context, QStringView name, const Text& caption, QStringView icon);

    void init(const Values& arguments) override;

    /// The field `getkeyNUMBER` with phrases, bound to the product's `field`. Unlike most boxes it selects nothing on
    /// entry.
    getkey* textField(int number, const QString& field, const Text& caption);

    /// Ends the title bar with the keyboard and OK. The fields need all the room below it.
    void addTitleButtons();

    Cursor& product() const { return product_; }

private:
    Cursor& product_;
};

/// The edit state that a sub-form is opened with; browsing without one.
EditState stateGiven(const Values& arguments);

}  // namespace qm
