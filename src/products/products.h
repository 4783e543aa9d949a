#pragma once

namespace qm {

class Context;

/// Adds the product, phrase and import screens, their pickers, and `readvar`. They need `addDatabase`.
void addProducts(Context& context);

}  // namespace qm
