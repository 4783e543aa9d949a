// Different 40x30mm product labels, from the shipped program to a TSPL file, against the time that a fast printer
// takes to print them. The second job is ten times as long, to show that the time is linear.

#include <QTemporaryDir>

#include "app/label_samples.h"
#include "app/sample_data.h"
#include "app/unattended.h"
#include "bench.h"
#include "core/settings_marks.h"
#include "labels/label_printing.h"

namespace qm::bench {
namespace {

constexpr double printerMsPerLabel = 210;

QString codeOf(int number) {
    return u"P%1"_s.arg(number, 6, 10, QChar(u'0'));
}

void addProducts(Context& context, Cursor& goods, int count) {
    const Rows samples = sampleProducts();
    Transaction transaction(context.workspace());
    for (int i = 0; i < count; ++i) {
        Row product = samples[i % samples.size()];
        product.set(u"goodno", codeOf(i));
        product.set(u"goodname", product.text(u"goodname") + QString::number(i));
        product.set(u"listprice", 10 + i);
        goods.append(product);
    }
    transaction.commit();
}

void printLabels(Context& context, const char* job, int count) {
    Variables::Frame values(context.variables(), sampleLabelJob(1, u"40x30mm"_s, u"A001"_s));
    values.declare(u"nBartype", 0);
    values.declare(u"cBgoodno", codeOf(0));
    values.declare(u"cEgoodno", codeOf(count - 1));
    report(job, milliseconds([&] { LabelPrinting(context).run(u"plabelset43"_s); }), printerMsPerLabel * count);
}

}  // namespace

void labels(int /*rows*/) {
    const QTemporaryDir folder;
    Unattended messages;
    Context context(folder.path(), messages);
    addProducts(context, prepareForLabels(context), 10'000);
    context.setMark(marks::labelPrinterName, u"./labels.prn"_s);
    printLabels(context, "labels", 1'000);
    printLabels(context, "labels_10000", 10'000);
}

}  // namespace qm::bench
