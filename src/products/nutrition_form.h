#pragma once

#include "products/sub_form.h"

namespace qm {

/// The ingredients, the shelf life and the ten lines of nutrition facts.
///
/// `getkey1` to `getkey10` are the names of the lines, 11 to 20 their first contents and 21 to 30 their second.
class gcomp : public ProductSubForm {
public:
    explicit gcomp(Context& context);

private:
    QWidget* makeTexts();
    QWidget* makeTable();
};

}  // namespace qm
