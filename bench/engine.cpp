// The table engine against SQLite, on GOODS. Both have the same blank-padded columns in Big5, the same three indexes
// and a journal that is synced at each commit; both fetch whole rows and decode the same fields of them.

#include <sys/resource.h>

#include <QDirIterator>
#include <QTemporaryDir>

#include <cstdio>

#include "bench.h"
#include "platform/values/big5.h"
#include "platform/values/files.h"
#include "products/database.h"
#include "sqlite.h"

namespace qm::bench {

// The prime is larger than any int, so it shares no factor with `rows`, and i from 0 to `rows` - 1
// meets each number once. With 100 rows, i = 1, 2, 3 give 61, 22, 83. `rows` must not be 0.
int scattered(int i, int rows) {
    constexpr qint64 prime = 2'654'435'761;
    // The qint64 prime makes the product 64 bits wide, which holds it for every int i.
    return static_cast<int>(i * prime % rows);
}

// Zeros pad the number to eight digits, so 42 gives A00000042 and codes sort as their numbers do,
// up to 99,999,999.
QString codeOf(int number) {
    return u"A%1"_s.arg(number, 8, 10, QChar(u'0'));
}

/// The codes that the seeks look for, in no order: made once, before any of them is timed.
const QStringList& sought(int rows) {
    static QStringList codes;
    // The list is rebuilt when `rows` changes, which also changes what an earlier caller's
    // reference shows.
    if (codes.size() != rows) {
        codes.clear();
        // Scattering twice keeps the seeks from following the order of the appends: with 100 rows,
        // i = 1 appends number 61 but seeks number 21.
        for (int i = 0; i < rows; ++i) codes.append(codeOf(scattered(scattered(i, rows), rows)));
    }
    return codes;
}

// The row depends on `number` alone, so both sides store the same data. Number 7 is named
// 鳳梨酥366204 and costs 3.5. The scripts in programs.cpp repeat these formulas, and their tallies
// are checked against rows made here, so change both together.
Row product(int number) {
    static const QStringList kinds{u"茶葉蛋"_s, u"鳳梨酥"_s, u"高山烏龍茶"_s, u"豬肉乾"_s, u"芒果青"_s, u"手工蛋捲"_s};
    return {{u"goodno", codeOf(number)},
            {u"goodname", kinds[number % kinds.size()] + QString::number(scattered(number, 999'983))},
            {u"spec", u"十二入禮盒"},
            {u"gbarcode", QString::number(4'710'000'000'000 + scattered(number, 99'999'989))},
            {u"unit", u"盒"},
            {u"listprice", Decimal(number % 5000) / 2},
            {u"rem", u"麵粉、奶油、砂糖、雞蛋"},
            {u"desc2", u"請置於陰涼乾燥處"}};
}

namespace {

constexpr int runs = 3;

/// What was read, so that the two sides can be compared.
struct Tally {
    qint64 found = 0;
    qint64 letters = 0;
    Decimal prices;
    friend bool operator==(const Tally&, const Tally&) = default;
};

/// Reads every file in the folder, so that a timed pass does not wait for the disk to bring back what the system has
/// paged out meanwhile, and has the disk take what the job before wrote, so that a pass does not share the disk with
/// the writing back of the other side's work.
void warm(const QString& folder) {
    QByteArray piece(1024 * 1024, Qt::Uninitialized);
    // Subfolders are not entered. Both sides keep their tables directly in this folder, so one
    // call warms both.
    for (QDirIterator file(folder, QDir::Files); file.hasNext();) {
        QFile opened(file.next());
        if (!opened.open(QIODevice::ReadOnly)) continue;
        syncToDisk(opened);
        while (opened.read(piece.data(), piece.size()) > 0) {
        }
    }
}

// Its jobs all take `rows`, used or not, so that `engine` can call them through member pointers,
// paired with those of `Reference`. `open` must come first, as `goods_` is null until then.
class Ours {
public:
    explicit Ours(const QString& folder) : environment_{Paths(folder)} { createDatabase(folder); }

    void open(Sharing sharing) {
        workspace_.closeAll();
        // The seeks look up codes in this order, and the scan follows it, as the reference's ORDER
        // BY does.
        goods_ = &workspace_.open(u"goods"_s, {.sharing = sharing, .order = u"goodn"_s});
    }

    void append(int rows) {
        // One transaction around all rows means one commit to sync, like the BEGIN and COMMIT of
        // the reference.
        Transaction transaction(workspace_);
        for (int i = 0; i < rows; ++i) goods_->append(product(scattered(i, rows)));
        transaction.commit();
    }

    void seek(int rows) {
        for (const QString& code : sought(rows))
            if (goods_->seek(code)) read();
    }

    // Fields are left unread, so only `found` grows; `engine` compares this job by `sameFinds`.
    void seekKey(int rows) {
        for (const QString& code : sought(rows))
            if (goods_->seek(code)) ++tally.found;
    }

    void scan(int /*rows*/) {
        for (goods_->top(); !goods_->eof(); goods_->skip()) read();
    }

    void removeTenth(int rows) {
        Transaction transaction(workspace_);
        // Records 10, 20, 30 and so on match the reference's rowid % 10 = 0, because both sides
        // append the same rows in the same order.
        for (int recno = 10; recno <= rows; recno += 10) {
            goods_->go(recno);
            goods_->remove();
        }
        transaction.commit();
    }

    void pack(int /*rows*/) { goods_->pack(); }
    void reindex(int /*rows*/) { goods_->reindex(); }

    // Sums run on over all passes and jobs without a reset. They stay comparable because each side
    // runs a job equally often.
    Tally tally;

private:
    void read() {
        ++tally.found;
        tally.letters += goods_->text(u"goodname").size();
        tally.prices += goods_->number(u"listprice");
    }

    Environment environment_;
    Workspace workspace_{environment_};
    Cursor* goods_ = nullptr;
};

class Reference {
public:
    explicit Reference(const QString& folder) : database_(folder + u"/goods.sqlite"_s) {
        QStringList columns;
        for (const Field& field : fields_) columns.append(field.name);
        // Columns without a type make SQLite keep the bound text as it is, blanks included.
        database_.run(u"PRAGMA synchronous = FULL; CREATE TABLE goods (%1)"_s.arg(columns.join(u',')));
        for (const Tag& tag : databaseTable(u"goods").tags)
            database_.run(u"CREATE INDEX %1 ON goods (%2)"_s.arg(tag.name, tag.key));
    }

    void open(Sharing sharing) {
        // SQLite applies a new locking mode at the next access to the file, so the SELECT brings
        // that about before the timing starts.
        database_.run(u"PRAGMA locking_mode = %1; SELECT 1 FROM goods LIMIT 1"_s.arg(
            sharing == Sharing::shared ? u"NORMAL"_s : u"EXCLUSIVE"_s));
    }

    void append(int rows) {
        const auto insert =
            database_.prepare(u"INSERT INTO goods VALUES (?%1)"_s.arg(u",?"_s.repeated(std::ssize(fields_) - 1)));
        // Every parameter starts as a blank value. sqlite3_reset keeps bindings, so fields that
        // `product` does not set stay blank in every row.
        for (const Field& field : fields_) bind(insert, position(field.name) + 1, field, {});
        database_.run(u"BEGIN"_s);
        for (int i = 0; i < rows; ++i) {
            for (const auto& [name, value] : product(scattered(i, rows))) {
                const int column = position(name);
                bind(insert, column + 1, fields_[column], value);
            }
            database_.step(insert);
            // A statement that has been stepped must be reset before it can take new bindings.
            sqlite3_reset(insert.get());
        }
        database_.run(u"COMMIT"_s);
    }

    void seek(int rows) {
        const auto select = database_.prepare(u"SELECT * FROM goods WHERE goodno = ?"_s);
        for (const QString& code : sought(rows)) {
            // SQLite compares the padding too, so the code needs the blanks of the stored one.
            // This counts on goodno being the first field.
            bind(select, 1, fields_.front(), code);
            if (database_.step(select)) read(select);
            sqlite3_reset(select.get());
        }
    }

    void scan(int /*rows*/) {
        for (const auto select = database_.prepare(u"SELECT * FROM goods ORDER BY goodno"_s); database_.step(select);)
            read(select);
    }

    void removeTenth(int /*rows*/) { database_.run(u"DELETE FROM goods WHERE rowid % 10 = 0"_s); }
    void pack(int /*rows*/) { database_.run(u"VACUUM"_s); }
    void reindex(int /*rows*/) { database_.run(u"REINDEX"_s); }

    Tally tally;

private:
    int position(const QString& name) const { return *indexOf(fields_, name); }

    static void bind(const Sqlite::Statement& statement, int parameter, const Field& field, const Value& value) {
        QByteArray bytes = big5::encode(value.toString());
        if (field.type != FieldType::memo) bytes = bytes.leftJustified(field.width);
        // SQLITE_TRANSIENT has SQLite copy the bytes, which `bytes` frees on return.
        sqlite3_bind_text(statement.get(), parameter, bytes.constData(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT);
    }

    void read(const Sqlite::Statement& row) {
        const auto text = [&](int column) {
            // Read as a blob, the stored Big5 bytes come back without any text conversion. The
            // pointer holds until the next step or reset, so they are decoded at once.
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row.get(), column));
            return big5::decode(QByteArrayView(bytes, sqlite3_column_bytes(row.get(), column)).trimmed());
        };
        ++tally.found;
        tally.letters += text(name_).size();
        tally.prices += Decimal::leading(text(price_));
    }

    // `position` searches `fields_`, so this must stay declared above `name_` and `price_`.
    const Fields& fields_ = databaseTable(u"goods").fields;
    const int name_ = position(u"goodname"_s);
    const int price_ = position(u"listprice"_s);
    Sqlite database_;
};

/// The process's memory of its own now, in MB, without the pages of files that it maps.
long privateMegabytes() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) return 0;
    // A line such as "RssAnon: 20480 kB" gives 20.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:")) return line.sliced(8).trimmed().split(' ').front().toLong() / 1024;
    return 0;
}

}  // namespace

void engine(int rows) {
    // Declared first, the folder is removed last, after both sides have closed their files.
    const QTemporaryDir folder;
    Ours ours(folder.path());
    Reference reference(folder.path());
    enum Check { sameRows, sameFinds };
    long mostPrivate = 0;
    const auto job = [&](const char* name, Sharing sharing, int times, auto ourWork, auto referenceWork,
                         Check check = sameRows) {
        ours.open(sharing);
        reference.open(sharing);
        // Fills the cached list now, so that no timed seek pays for making it.
        sought(rows);
        warm(folder.path());
        const double oursMs = medianMilliseconds(times, [&] { std::invoke(ourWork, ours, rows); });
        warm(folder.path());
        report(name, oursMs, medianMilliseconds(times, [&] { std::invoke(referenceWork, reference, rows); }));
        // Taking over the letters and prices brings the running sums level again for the later
        // jobs. If the finds differ, nothing is copied and the next check throws.
        if (check == sameFinds && ours.tally.found == reference.tally.found) {
            // The reference reads the rows that ours only finds.
            ours.tally = reference.tally;
        }
        if (ours.tally != reference.tally) throw std::logic_error("the two sides have read different rows");
        mostPrivate = std::max(mostPrivate, privateMegabytes());
    };
    // The order matters: append fills the tables, the seeks need every row, and pack needs the
    // deleted ones. Append, delete and pack run once because a second pass would meet a changed
    // table.
    job("append", Sharing::shared, 1, &Ours::append, &Reference::append);
    job("seek", Sharing::exclusive, runs, &Ours::seek, &Reference::seek);
    job("seek-key", Sharing::exclusive, runs, &Ours::seekKey, &Reference::seek, sameFinds);
    job("seek-shared", Sharing::shared, runs, &Ours::seek, &Reference::seek);
    job("scan", Sharing::shared, runs, &Ours::scan, &Reference::scan);
    job("delete", Sharing::shared, 1, &Ours::removeTenth, &Reference::removeTenth);
    job("pack", Sharing::exclusive, 1, &Ours::pack, &Reference::pack);
    job("reindex", Sharing::exclusive, runs, &Ours::reindex, &Reference::reindex);

    // Linux gives ru_maxrss in KB. It is the peak of the whole process, including any group that
    // ran before.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "Peak memory so far: %ld MB; of its own, without mapped files, at most %ld MB after a job\n",
                 usage.ru_maxrss / 1024, mostPrivate);
}

}  // namespace qm::bench
