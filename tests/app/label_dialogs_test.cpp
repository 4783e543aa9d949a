// The label dialogs on a new installation with the samples, worked with real keys and clicks, down to what a scanner
// reads on the labels that they print.

#include <QApplication>

#include "core/settings_marks.h"
#include "framework/stdforms.h"
#include "labels/format_viewer.h"
#include "labels/range_label_dialogs.h"
#include "labels/weighed_label_dialog.h"
#include "platform/values/files.h"
#include "support/installation.h"
#include "support/pseudo_terminal.h"
#include "support/scanning.h"
#include "support/screen_driver.h"

namespace qm {
namespace {

using testing::ElementsAre;

/// The resolution of each printer kind in the shipped `label_printer.js`.
constexpr int dpiOf[]{600, 203, 300, 203, 203};

class LabelDialogs : public InstallationTest {
protected:
    LabelDialogs() { context.setMark(marks::labelPrinterName, u"./labels.prn"_s); }

    void useKind(int kind) { context.setMark(marks::printerKind, QString::number(kind)); }

    /// Presses print and confirms the print list that the program shows.
    void printConfirming(stdforms& dialog) {
        withDialog([&] { click(dialog, u"prtbtn"); }, [](QWidget& list) { click(list, u"ok"); });
    }

    /// What a scanner reads on each label printed, in order, as "copies: barcode".
    QStringList printed(int kind) const {
        QStringList labels;
        if (!QFile::exists(output)) return labels;
        if (kind == 1) {
            for (const auto& [dots, copies] : readTspl(readFile(output)).labels)
                labels << u"%1: %2"_s.arg(copies).arg(scan(dots).join(u'|'));
        } else {
            for (const QImage& page : pdfPages(output, dpiOf[kind])) labels << u"1: "_s + scan(page).join(u'|');
        }
        return labels;
    }

    QString barcodeNumberOf(const QString& code) {
        Cursor& goods = context.workspace().open(u"goods"_s, {.order = u"goodn"_s});
        return goods.seek(code) ? goods.text(u"gbarcode") : QString();
    }

    const QString output = folder.path(u"labels.prn"_s);
};

TEST_F(LabelDialogs, ProductLabelsComeOutUnderEveryPrinterKind) {
    const QString first = u"1: Code128 "_s + barcodeNumberOf(u"A001"_s);
    const QString second = u"1: Code128 "_s + barcodeNumberOf(u"A002"_s);
    for (const int kind : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(kind);
        QFile::remove(output);
        useKind(kind);
        plabelg2 dialog(context);
        openScreen(dialog);
        fill(dialog, u"pchoice_w1.xbeginno", u"A001\t");
        fill(dialog, u"pchoice_w1.xendno", u"A002\t");
        printConfirming(dialog);
        EXPECT_THAT(messages.take(), ElementsAre());
        EXPECT_THAT(printed(kind), ElementsAre(first, second));
        screenshot(dialog, u"plabelg2-kind%1"_s.arg(kind));
    }
}

}  // namespace
}  // namespace qm
