#pragma once

// The end of a label dialog's hand-over: the label program's run, and all that it can print with.
// docs/label-programs.md describes it from the program's side.

#include <functional>
#include <memory>

#include "platform/pages/page.h"

namespace qm {

class Context;

/// One press of a print button.
///
///     Variables::Frame job(context.variables(), jobValues);
///     LabelPrinting printing(context);   // binds
///     ...                                // the dialog's own checks
///     printing.run(path);
class LabelPrinting {
public:
    /// Takes the labels that a program draws, in place of the printer.
    using Proof = std::function<void(const Page& label, int copies)>;

    /// Binds the 35 functions of the printer libraries and the drawing procedures, in place of any earlier binding.
    /// They stay bound when this object is gone.
    explicit LabelPrinting(Context& context, Proof proof = {});

    /// Runs the label program of that name or path, and sends its labels to the printer only when it has succeeded.
    /// Throws Error with a message for the user: what the program refuses (naming the product), a printer that cannot
    /// be reached, a missing file, or a ProgramError for a fault in the program itself.
    void run(const QString& program);

private:
    struct State;

    Context& context_;
    std::shared_ptr<State> state_;  // shared with the bindings
};

}  // namespace qm
