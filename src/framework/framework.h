#pragma once

namespace qm {

class Context;

/// Adds the forms that the framework's controls open by default.
void addFramework(Context& context);

}  // namespace qm
