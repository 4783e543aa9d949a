// Damages the files of a small database as the input says, then reads and writes its table. Whatever the damage, the
// engine may only answer or throw Error.

#include <fuzzer/FuzzedDataProvider.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/values/files.h"
#include "platform/xbase/container.h"

using namespace qm;
using namespace qm::xbase;

namespace {

// Gives the same row for the same number. 7919 shares no factor with 1000, so numbers below 1000
// get different codes: 1 gives 919 and 2 gives 838. The notes run from empty to 80 characters, and
// the fields not named here are left unset.
Row rowFor(int number) {
    return {{u"code", QString::number(number * 7919 % 1000)},
            {u"description", u"茶葉蛋 %1"_s.arg(number * 31 % 50).repeated(6)},
            {u"price", number},
            {u"since", QDate(2024, 1, 1).addDays(number)},
            {u"note", QString(number % 5 * 20, u'茶')}};
}

/// The sound files, by path.
std::vector<std::pair<QString, QByteArray>> makeDatabase(const QString& folder) {
    Session session;
    Container::create(session, folder + u"/ST.DBC"_s);
    // The tags differ in shape so that damage can meet different index code: a compound key with a
    // filter, a long text, a descending date and a nullable number that rowFor leaves unset.
    Container(session, folder + u"/ST.DBC"_s)
        .createTable(u"ITEMS"_s,
                     parseFields(u"code C(4), description C(70), price N(6,2), count I NULL, since D, at T, sold L, "
                                 u"kind V(5) NULL, note M"),
                     {{u"code"_s, u"code+STR(price,4)"_s, u".NOT.DELETED()"_s, true},
                      {u"text"_s, u"description"_s},
                      {.name = u"since"_s, .key = u"since"_s, .descending = true},
                      {u"count"_s, u"count"_s}});
    Table table(session, folder + u"/ITEMS.DBF"_s);
    transact(session, [&] {
        for (int i = 0; i < 40; ++i) table.append(rowFor(i));
    });
    std::vector<std::pair<QString, QByteArray>> files;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
        files.emplace_back(file.filePath(), readFile(file.filePath()));
    return files;
}

// Swallows Error alone. Any other exception passes through and ends the run as a finding.
template <class Action>
void attempt(const Action& action) {
    try {
        action();
    } catch (const Error&) {
        // The right answer to damage.
    }
}

// Without an order it reads every field of the records it meets; with a tag it only walks them.
// Both ways it then goes back from the last record to the first.
void readAll(Table& table, Order order) {
    for (auto record = table.first(order); record; record = table.next(order, *record))
        for (int field = 0; !order && field < std::ssize(table.fields()); ++field) table.get(*record, field);
    for (auto record = table.last(order); record;) record = table.previous(order, *record);
}

void use(const QString& path) {
    Session session({.patience = std::chrono::milliseconds(0)});
    Table table(session, path, Sharing::exclusive);
    attempt([&] { readAll(table, {}); });
    for (int tag = 0; tag < std::ssize(table.tags()); ++tag) {
        attempt([&] { readAll(table, tag); });
        attempt([&] { table.seekFrom(tag, u"5"); });
    }
    attempt([&] {
        transact(session, [&] {
            // Puts rows 101 to 111 into records 3, 6 and so on up to 33. An Error at any step
            // skips the rest of the action.
            for (int i = 1; i < 12; ++i) table.update(i * 3, rowFor(100 + i));
            table.remove(7);
            table.append(rowFor(99));
        });
    });
    // Stands outside the attempts above, so an Error from here, as from opening the table, is
    // caught by the caller's attempt.
    table.pack();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made once per process; later inputs start from the bytes kept in memory.
    static const QTemporaryDir folder;
    static const auto sound = makeDatabase(folder.path());

    auto files = sound;
    for (FuzzedDataProvider input(data, size); input.remaining_bytes() > 0;) {
        QByteArray& bytes = files[input.ConsumeIntegralInRange<size_t>(0, files.size() - 1)].second;
        // The offset may equal the size, so a patch can be added at the very end and an empty file
        // gives 0 instead of a division by zero.
        const qsizetype at = input.ConsumeIntegral<quint16>() % (bytes.size() + 1);
        const std::string patch = input.ConsumeBytesAsString(input.ConsumeIntegralInRange(0, 15));
        // An empty patch cuts the file at the offset. Another one overwrites from there and may
        // lengthen the file: 4 bytes at offset 8 of 10 give 12.
        if (patch.empty())
            bytes.truncate(at);
        else
            bytes.replace(at, std::ssize(patch), patch.data(), std::ssize(patch));
    }
    // Writes the undamaged files as well, because the run before may have changed them.
    for (const auto& [path, bytes] : files) nativeFileSystem()->create(path)->write(0, bytes);
    attempt([&] { use(folder.filePath(u"ITEMS.DBF"_s)); });
    return 0;
}
