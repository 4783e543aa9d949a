/*
 * Binds the printing procedures that a label program calls to one shared State, then runs the
 * program against them. The constructor fills the context's registry with printer library calls,
 * drawing calls and exact helpers; during run the program's calls come back through those bindings
 * to the same spooler and drawing. The bindings share ownership of State, so it outlives the
 * LabelPrinting object. A refusal leaves the program as an exception and is turned back into a
 * plain message in run.
 */
#include "labels/label_printing.h"

#include "core/context.h"
#include "core/settings_marks.h"
#include "framework/pdf_preview.h"
#include "labels/label_drawing.h"
#include "platform/printers/printer_functions.h"
#include "platform/programs/program_runner.h"
#include "platform/values/big5.h"

namespace qm {
namespace {

using Style = std::optional<Row>;

Length millimetres(Decimal count) {
    return Length::millimetres(count.toDouble());
}

/// A program's [x, y, width, height].
Rect boxOf(const Values& numbers) {
    // Exactly four numbers are accepted, in millimetres: [5, 10, 40, 8] is a box 40 mm wide and 8
    // mm high, 5 mm from the left and 10 mm from the top.
    if (numbers.size() != 4)
        throw ValueError({u"位置須寫成 [左, 上, 寬, 高]", u"A box is written as [left, top, width, height]"});
    const auto at = [&](size_t i) { return millimetres(numbers[i].number()); };
    return {at(0), at(1), at(2), at(3)};
}

void bindDrawing(Registry& procedures, const std::shared_ptr<LabelDrawing>& label) {
    procedures.addTyped(u"newlabel", [=](Decimal width, Decimal height) {
        label->begin({millimetres(width), millimetres(height)});
    });
    procedures.addTyped(u"drawtext", [=](const Value& text, const Values& box, const Style& style) {
        label->addText(text.toString(), boxOf(box), style.value_or(Row()));
    });
    procedures.addTyped(u"drawbarcode", [=](const QString& data, const Values& box, const Style& style) {
        label->addBarcode(data, boxOf(box), style.value_or(Row()));
    });
    procedures.addTyped(u"drawline", [=](Decimal x1, Decimal y1, Decimal x2, Decimal y2, const Style& style) {
        label->addLine({millimetres(x1), millimetres(y1)}, {millimetres(x2), millimetres(y2)}, style.value_or(Row()));
    });
    procedures.addTyped(
        u"drawbox", [=](const Values& box, const Style& style) { label->addBox(boxOf(box), style.value_or(Row())); });
    procedures.addTyped(u"drawpicture",
                        [=](const QString& file, const Values& box) { label->addPicture(file, boxOf(box)); });
    procedures.addTyped(u"textheight", [=](const QString& text, Decimal width, const Style& style) {
        // The height goes back in millimetres, divided as a Decimal and not as a double: 12500
        // micrometres give 12.5.
        return Decimal(label->heightOf(text, millimetres(width), style.value_or(Row())).toMicrometres()) / 1000;
    });
    procedures.addTyped(u"printpage", [=](int copies) { label->print(copies); });
    procedures.addTyped(u"printlayout", [=](const QString& name, int copies, const Style& values) {
        label->printLayout(name, copies, values.value_or(Row()));
    });
}

/// What JavaScript cannot do the way the tables do: count and order Big5, and multiply without binary rounding.
void bindExactHelpers(Context& context) {
    Registry& procedures = context.procedures();
    procedures.addTyped(u"cuttext",
                        [](const QString& text, int bytes) { return big5::left(QStringView(text), bytes); });
    procedures.addTyped(
        u"textafter", [](const QString& text, const QString& other) { return std::is_gt(big5::compare(text, other)); });
    procedures.addTyped(u"multiply", [](Decimal a, Decimal b, int decimals) { return (a * b).rounded(decimals); });
    procedures.addTyped(u"datetext", [&context](QDate date) { return Value(date).toString(context.dateFormat()); });
}

}  // namespace

struct LabelPrinting::State {
    State(Context& context, Proof proof)
        : spooler(context.paths(), [&context](const QString& pdf) { showMadePdf(context, pdf); }),
          libraries(spooler, context.paths()),
          drawing(context, spooler, std::move(proof)) {
        libraries.labelPrinter = context.mark(marks::labelPrinterName);
    }

    /// Ends the program with a message that is meant for the user as it stands, without the program's file and line.
    [[noreturn]] void refuse(const Text& message) {
        // The text is kept before the throw because the failure reaches run as a ProgramError; run
        // needs this copy to recognise it.
        refusal = message;
        throw Error(message);
    }

    void usePrinter(const Row& options) {
        try {
            drawing.usePrinter(options);
        } catch (const PrinterError& error) {
            // A printer that cannot be used is no fault in the program, so it takes the refusal
            // path; libraries.dpi then keeps its earlier value.
            refuse(error.text());
        }
        libraries.dpi = drawing.dpi();
    }

    // Declared first because libraries and drawing are constructed with it, and members are built
    // in declaration order and destroyed in reverse.
    Spooler spooler;
    PrinterLibraries libraries;
    LabelDrawing drawing;
    std::optional<Text> refusal;
};

LabelPrinting::LabelPrinting(Context& context, Proof proof)
    : context_(context), state_(std::make_shared<State>(context, std::move(proof))) {
    Registry& procedures = context.procedures();
    // The binding refers to the table entry itself, so the entries of printerFunctions must last
    // as long as the registry can call them.
    for (const PrinterFunction& function : printerFunctions())
        procedures.add(function.name(), [state = state_, &function](const Values& arguments) {
            return function.call(state->libraries, arguments);
        });
    procedures.addTyped(u"useprinter", [state = state_](const Row& options) { state->usePrinter(options); });
    procedures.addTyped(u"refuse", [state = state_](const QString& chinese, const std::optional<QString>& english) {
        state->refuse({chinese, english.value_or(chinese)});
    });
    // An aliasing shared pointer: it points at drawing but owns the whole State, so the spooler
    // that drawing was built with lives as long.
    bindDrawing(procedures, {state_, &state_->drawing});
    bindExactHelpers(context);
}

void LabelPrinting::run(const QString& program) {
    try {
        state_->spooler.allOrNothing([&] { context_.programs().run(program); });
    } catch (const ProgramError& error) {
        const Language language = context_.language();
        // A stored refusal stays set, so its presence alone does not show that it caused this
        // error. Comparing the texts leaves a ProgramError with other words as it is.
        if (state_->refusal && state_->refusal->in(language) == error.problem().in(language))
            throw Error(*state_->refusal);
        throw;
    }
}

}  // namespace qm
