// The import against the table engine's own appends, and the product screens against themselves with 100 products.

#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include "app/setup.h"
#include "app/wiring.h"
#include "bench.h"
#include "core/init.h"
#include "core/main_program.h"
#include "framework/window_messages.h"
#include "framework/windows.h"
#include "platform/programs/members.h"
#include "platform/values/files.h"
#include "platform/xbase/table.h"
#include "products/database.h"
#include "products/pickers.h"
#include "products/product_import.h"
#include "products/product_screen.h"

namespace qm::bench {
namespace {

constexpr int fewProducts = 100;
constexpr int runs = 21;

/// A new installation without products, started.
struct Shop {
    Shop() {
        wireApplication(context);
        setUpInstallation(context, Samples::without);
        Init(context, LoadType::startUp);
        setSearchPath(context);
        prepareScreens(context, smallestDisplay.width());
    }

    QTemporaryDir folder;
    WindowMessages messages;
    Context context{folder.path(), messages};
};

/// The codes come in no order, as they do from a spreadsheet.
Row productNumbered(int number) {
    constexpr qint64 prime = 9'999'991;
    const qint64 key = number * qint64{6'180'339} % prime;
    return {{u"goodno", u"P%1"_s.arg(key, 7, 10, QChar(u'0'))},
            {u"goodname", u"池上香米 %1 號"_s.arg(key)},
            {u"gbarcode", QString::number(20'000'000 + key)},
            {u"unit", u"包"},
            {u"listprice", Decimal(number % 5000) / 10}};
}

/// The engine's own appends of the rows, into an empty product table of its own.
double appendMilliseconds(Shop& shop, int rows) {
    const QString folder = shop.folder.filePath(u"reference"_s);
    makeFolder(folder);
    createDatabase(folder);
    xbase::Session session;
    xbase::Table table(session, shop.context.paths().resolve(uR"(reference\goods.dbf)"_s));
    const double making = milliseconds([&] {
        for (int number = 0; number < rows; ++number) productNumbered(number);
    });
    const auto appendAll = [&] {
        for (int number = 0; number < rows; ++number) table.append(productNumbered(number));
    };
    return milliseconds([&] { xbase::transact(session, appendAll); }) - making;
}

ProductImport fiveColumnFile(Shop& shop, int rows) {
    QByteArray text = "code,name,barcode,unit,price\r\n";
    for (int number = 0; number < rows; ++number) {
        QStringList values;
        for (const Row::Cell& cell : productNumbered(number)) values << cell.value.toString();
        text += values.join(u',').toUtf8() + "\r\n";
    }
    ProductImport job{shop.folder.filePath(u"goods.csv"_s), ProductImport::Format::commaSeparated,
                      ProductImport::Existing::overwrite};
    for (const Row::Cell& cell : productNumbered(0)) job.columns.push_back(*productField(cell.name));
    replaceFile(job.path, text);
    return job;
}

/// Into the shop's own product table, which is emptied first.
double importMilliseconds(Shop& shop, const ProductImport& job) {
    createDatabase(shop.context.paths().resolve(dataFolder));
    const PrivateWorkspace own(shop.context);
    return milliseconds([&] { importProducts(shop.context.workspace(), job); });
}

/// The most memory that the process has held since the last call, in MB; 0 where the system does not say.
long peakMegabytesSinceLastCall() {
    QFile status(u"/proc/self/status"_s);
    long kilobytes = 0;
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:")) kilobytes = line.mid(6).trimmed().split(' ').value(0).toLong();
    QFile reset(u"/proc/self/clear_refs"_s);
    if (reset.open(QIODevice::WriteOnly)) reset.write("5");
    return kilobytes / 1024;
}

/// Both sides a few times, one after the other, so that what the disk does meanwhile falls on both alike.
void compareImport(Shop& shop, int rows) {
    constexpr int rounds = 3;
    const ProductImport job = fiveColumnFile(shop, rows);
    std::vector<double> ours;
    std::vector<double> reference;
    long peak = 0;
    for (int round = 0; round < rounds; ++round) {
        // Each side writes some hundred megabytes; neither is to wait for the disk to take the other's.
        sync();
        reference.push_back(appendMilliseconds(shop, rows));
        sync();
        peakMegabytesSinceLastCall();
        ours.push_back(importMilliseconds(shop, job));
        peak = std::max(peak, peakMegabytesSinceLastCall());
    }
    std::ranges::sort(ours);
    std::ranges::sort(reference);
    report("import", ours[rounds / 2], reference[rounds / 2]);
    std::fprintf(stderr, "Peak memory of the import: %ld MB\n", peak);
}

void showPainted(stdforms& screen, const Values& arguments = {}) {
    screen.start(arguments);
    present(screen);
    QApplication::processEvents();
}

template <class Screen>
double openMilliseconds(Shop& shop, const Values& arguments = {}) {
    return medianMilliseconds(runs, [&] {
        Screen screen(shop.context);
        showPainted(screen, arguments);
    });
}

/// New, a code and a name, save, and the screen painted again.
double saveMilliseconds(Shop& shop) {
    goods screen(shop.context);
    showPainted(screen);
    int number = 0;
    return medianMilliseconds(runs, [&] {
        findMember<QAbstractButton>(screen, u"newbtn")->click();
        writeProperty(*findMember(screen, u"fgetkey1"), u"value", u"P5-%1"_s.arg(++number));
        writeProperty(*findMember(screen, u"getkey1"), u"value", u"關廟日曬麵");
        findMember<QAbstractButton>(screen, u"savebtn")->click();
        QApplication::processEvents();
    });
}

}  // namespace

void productJobs(int rows) {
    Shop large;
    compareImport(large, rows);

    Shop small;
    importMilliseconds(small, fiveColumnFile(small, fewProducts));
    report("goods-open", openMilliseconds<goods>(large), openMilliseconds<goods>(small));
    report("goods-save", saveMilliseconds(large), saveMilliseconds(small));
    report("picker-open", openMilliseconds<seekgood>(large, {u"P5"}), openMilliseconds<seekgood>(small, {u"P5"}));
}

}  // namespace qm::bench
