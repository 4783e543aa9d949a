/*
 * Lets scripts set up a printer and hands its state back as plain numbers and names. Apart from
 * the chooser branch of `getPrn`, the procedures build a short-lived `QPrinter`, pass it through
 * `useCurrentPrinter` and only then show a dialog or measure it. Measurements come from the
 * printer's page layout, in hundredths or tenths of a millimetre depending on the field.
 */
#include "labels/reports/printer_dialogs.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "core/marks.h"

namespace qm {
namespace {

// Rounds instead of truncating, so a product that lands a hair below a whole number does not lose
// one: 215.9 mm gives 21590.
int hundredthsOfMillimetre(double millimetres) {
    return qRound(millimetres * 100);
}

/// The printer's paper source as a report's printer lines number its bins.
int binOf(QPrinter::PaperSource source) {
    switch (source) {
        case QPrinter::Cassette: return 14;
        case QPrinter::FormSource: return 15;
        // Qt counts these sources from 0 and the bins start at 1, so `Upper` (0) becomes 1.
        // Anything past `LargeCapacity` without a case of its own gets 7, the number `Auto` (6)
        // has too.
        default: return source <= QPrinter::LargeCapacity ? int(source) + 1 : 7;
    }
}

// Width and length are in tenths of a millimetre, so A4 gives 2100 and 2970. They belong to the
// page size itself and do not swap for landscape.
PrinterPaper paperOf(const QPrinter& printer) {
    const QSizeF size = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
    return {.size = printer.pageLayout().pageSize().windowsId(),
            .width = qRound(size.width() * 10),
            .length = qRound(size.height() * 10),
            .source = binOf(printer.paperSource()),
            .copies = printer.copyCount()};
}

}  // namespace

PageSetupValues pageSetupOf(const QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    const QSizeF paper = layout.pageSize().size(QPageSize::Millimeter);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    const QMarginsF least = layout.minimumMargins();
    // `minimumMargins()` answers in the layout's own units, unlike `margins()` above, which is
    // asked for millimetres. A layout in points has 72 to the inch, so 18 points become 6.35 mm
    // and are stored as 635.
    const double toMillimetres = layout.units() == QPageLayout::Millimeter ? 1 : 25.4 / 72;
    PageSetupValues setup;
    setup.paperWidth = hundredthsOfMillimetre(paper.width());
    setup.paperHeight = hundredthsOfMillimetre(paper.height());
    const double leastSides[]{least.left(), least.top(), least.right(), least.bottom()};
    const double sides[]{margins.left(), margins.top(), margins.right(), margins.bottom()};
    for (int i = 0; i < 4; ++i) {
        setup.minMargins[i] = hundredthsOfMillimetre(leastSides[i] * toMillimetres);
        setup.margins[i] = hundredthsOfMillimetre(sides[i]);
    }
    // A printer object that writes a PDF has no printer name, so a fixed one stands in.
    const QString name = printer.printerName().isEmpty() ? u"PDF"_s : printer.printerName();
    setup.deviceName = name;
    setup.formName = layout.pageSize().name();
    setup.orientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
    setup.paperSize = layout.pageSize().windowsId();
    // These two are in tenths of a millimetre, while `paperWidth` and `paperHeight` above hold the
    // same sides in hundredths.
    setup.paperLength = qRound(paper.height() * 10);
    setup.paperWidthTenths = qRound(paper.width() * 10);
    setup.copies = printer.copyCount();
    setup.printQuality = printer.resolution();
    setup.yResolution = printer.resolution();
    setup.driverName = printer.outputFormat() == QPrinter::PdfFormat ? u"PDF"_s : u"CUPS"_s;
    setup.outputPort = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : name;
    setup.isDefault = !printer.printerName().isEmpty() && printer.printerName() == QPrinterInfo::defaultPrinterName();
    return setup;
}

void addPrinterDialogs(Context& context) {
    context.procedures().add(u"setprinter", [&context](const Values&) {
        QPrinter printer;
        useCurrentPrinter(context, printer);
        QPageSetupDialog dialog(&printer);
        // The result is made only on acceptance; a cancelled dialog makes none.
        if (dialog.exec() == QDialog::Accepted) makePageSetupResult(context, pageSetupOf(printer));
        return Value();
    });
    context.procedures().add(u"getPrn", [&context](const Values&) {
        if (context.markIs(marks::printerChooser, u'0')) {
            QPrinter printer;
            useCurrentPrinter(context, printer);
            QPageSetupDialog(&printer).exec();
        } else {
            chooseOutputPrinter(context);
        }
        return Value();
    });
    // The lambda captures nothing, so the unary plus can turn it into a plain function pointer;
    // the context arrives as an argument instead.
    context.addProcedure(
        u"set92pzno", +[](Context& c, const QString& file) {
            QPrinter printer;
            useCurrentPrinter(c, printer);
            set92pzno(c, c.paths().resolve(file), paperOf(printer));
        });
}

}  // namespace qm
