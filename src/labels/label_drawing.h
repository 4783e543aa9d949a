#pragma once

#include "labels/label_printing.h"
#include "platform/layouts/layout_engine.h"
#include "platform/printers/print_job.h"
#include "platform/values/row.h"

namespace qm {

/// The label that a program is drawing, and the printer that it goes to. Lengths are millimetres; the options of each
/// call are those of docs/label-programs.md, and one that is not known is an error.
class LabelDrawing {
public:
    LabelDrawing(Context& context, Spooler& spooler, LabelPrinting::Proof proof);

    /// Throws PrinterError for a printer that cannot be reached, before any work is spent on its labels.
    void usePrinter(const Row& options);
    int dpi() const { return setup_.dpi; }

    void begin(Size size);
    void addText(const QString& text, const Rect& box, const Row& style);
    void addLine(Point from, Point to, const Row& style);
    void addBox(const Rect& box, const Row& style);
    void addPicture(const QString& file, const Rect& box);
    void addBarcode(const QString& data, const Rect& box, const Row& style);
    void print(int copies);

    /// Prints one label of the layout of that name in `rpt`, whose expressions see `values` before all else.
    void printLayout(const QString& name, int copies, const Row& values);

    /// The height that `text` needs in that width, before any shrinking.
    Length heightOf(const QString& text, Length width, const Row& style);

private:
    void requireComplete(const TextItem& item);
    void output(const Page& page, int copies);

    Context& context_;
    Spooler& spooler_;
    LabelPrinting::Proof proof_;
    QString printerName_;
    PrinterSetup setup_;
    Page page_;
    int labels_ = 0;
    Typesetter typesetter_;
    std::map<QString, QImage> pictures_;
    std::map<QString, LayoutEngine> layouts_;
};

}  // namespace qm
