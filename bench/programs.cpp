// The engine's append, seek and scan of GOODS written as programs, against the same jobs in C++ in the same run.
// Both sides read the same two fields; the program's tally is checked against the C++ one. The two sides take turns,
// so that a change in the machine's load meets both alike, and each reports the median of its rounds.

#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "bench.h"
#include "platform/programs/program_runner.h"
#include "platform/values/files.h"
#include "products/database.h"

namespace qm::bench {
namespace {

constexpr int runs = 3;

/// What the programs have in common: the products as the engine's job makes them.
constexpr auto goodsProgram =
    uR"(
const kinds = ["茶葉蛋", "鳳梨酥", "高山烏龍茶", "豬肉乾", "芒果青", "手工蛋捲"];
const scattered = (i, rows) => i * 2654435761 % rows;
const codeOf = number => "A" + String(number).padStart(8, "0");
return {
    kinds, scattered, codeOf,
    tally() { return { letters: 0, prices: 0 }; },
    read(goods, tally) {
        tally.letters += goods.get("goodname").length;
        tally.prices += goods.get("listprice");
    },
};
)";

constexpr auto appendProgram =
    uR"(
const { kinds, scattered, codeOf } = include("goods");
const goods = use("goods");
const rows = args[0];
transaction(() => {
    for (let i = 0; i < rows; ++i) {
        const number = scattered(i, rows);
        goods.append({
            goodno: codeOf(number),
            goodname: kinds[number % kinds.length] + scattered(number, 999983),
            spec: "十二入禮盒",
            gbarcode: String(4710000000000 + scattered(number, 99999989)),
            unit: "盒",
            listprice: number % 5000 / 2,
            rem: "麵粉、奶油、砂糖、雞蛋",
            desc2: "請置於陰涼乾燥處",
        });
    }
});
)";

constexpr auto seekProgram =
    uR"(
const { scattered, codeOf, tally, read } = include("goods");
const goods = use("goods");
const rows = args[0];
const sums = tally();
for (let i = 0; i < rows; ++i)
    if (goods.seek(codeOf(scattered(scattered(i, rows), rows)))) read(goods, sums);
return [sums.letters, sums.prices];
)";

constexpr auto scanProgram =
    uR"(
const { tally, read } = include("goods");
const goods = use("goods");
const sums = tally();
for (goods.top(); !goods.eof; goods.skip()) read(goods, sums);
return [sums.letters, sums.prices];
)";

/// A folder with an empty GOODS, and what a program there needs.
class Installation {
public:
    Installation() {
        createDatabase(folder_.path());
        makeFolder(folder_.path() + u"/prg"_s);
        for (const auto& [name, source] : {std::pair{u"goods", goodsProgram},
                                           {u"append", appendProgram},
                                           {u"seek", seekProgram},
                                           {u"scan", scanProgram}})
            replaceFile(folder_.path() + u"/prg/%1.js"_s.arg(name), QStringView(source).toUtf8());
    }

    Cursor& open(Sharing sharing) {
        workspace_.closeAll();
        return workspace_.open(u"goods"_s, {.sharing = sharing, .order = u"goodn"_s});
    }

    Workspace& workspace() { return workspace_; }

    /// What the program gives: the letters and the prices that it read, when it reads.
    Values run(const QString& program, int rows) { return runner_.run(program, {rows}).list(); }

private:
    QTemporaryDir folder_;
    Environment environment_{Paths(folder_.path())};
    Workspace workspace_{environment_};
    Variables variables_;
    Registry procedures_{u"procedure"};
    Registry forms_{u"form"};
    ProgramRunner runner_{{variables_, procedures_, forms_, environment_.paths,
                           [this]() -> Workspace& { return workspace_; }, [] { return Language::english; }}};
};

struct Tally {
    qint64 letters = 0;
    Decimal prices;

    void read(const Cursor& goods) {
        letters += goods.text(u"goodname").size();
        prices += goods.number(u"listprice");
    }

    friend bool operator==(const Tally&, const Tally&) = default;
};

/// The C++ jobs, as the engine's benchmark runs them.
void append(Cursor& goods, Workspace& workspace, int rows) {
    Transaction transaction(workspace);
    for (int i = 0; i < rows; ++i) goods.append(product(scattered(i, rows)));
    transaction.commit();
}

Tally seek(Cursor& goods, int rows) {
    Tally tally;
    for (int i = 0; i < rows; ++i)
        if (goods.seek(codeOf(scattered(scattered(i, rows), rows)))) tally.read(goods);
    return tally;
}

Tally scan(Cursor& goods) {
    Tally tally;
    for (goods.top(); !goods.eof(); goods.skip()) tally.read(goods);
    return tally;
}

Tally tallyOf(const Values& given) {
    return {given.at(0).integer(), given.at(1).number()};
}

void check(const Tally& native, const Tally& program) {
    if (native != program) throw std::logic_error("the program has read other rows than the C++ job");
}

/// The times of both sides, taken turn about.
struct Turns {
    std::vector<double> native;
    std::vector<double> program;

    static double median(std::vector<double> times) {
        std::ranges::sort(times);
        return times[times.size() / 2];
    }

    void report(const char* job) const { bench::report(job, median(program), median(native)); }
};

}  // namespace

void programs(int rows) {
    // Each round appends to two empty tables, one after the other. Whichever came second paid for the pages of the
    // first, so each table goes before the other side starts. The last one that C++ filled is what the others read.
    std::unique_ptr<Installation> installation;
    Turns appending;
    for (int round = 0; round < runs; ++round) {
        installation.reset();
        Tally program;
        {
            Installation other;
            other.open(Sharing::shared);
            appending.program.push_back(milliseconds([&] { other.run(u"append"_s, rows); }));
            program = scan(other.open(Sharing::shared));
        }
        installation = std::make_unique<Installation>();
        Cursor& goods = installation->open(Sharing::shared);
        appending.native.push_back(milliseconds([&] { append(goods, installation->workspace(), rows); }));
        check(scan(goods), program);
    }
    appending.report("program-append");

    const auto job = [&](const char* name, Sharing sharing, auto native, const QString& program) {
        Cursor& opened = installation->open(sharing);
        const Tally expected = native(opened);  // the pages of the table are warm from here on
        Turns turns;
        for (int round = 0; round < runs; ++round) {
            Tally tally;
            turns.native.push_back(milliseconds([&] { tally = native(opened); }));
            turns.program.push_back(milliseconds([&] { tally = tallyOf(installation->run(program, rows)); }));
            check(expected, tally);
        }
        turns.report(name);
    };
    job(
        "program-seek", Sharing::exclusive, [&](Cursor& cursor) { return seek(cursor, rows); }, u"seek"_s);
    job(
        "program-scan", Sharing::shared, [&](Cursor& cursor) { return scan(cursor); }, u"scan"_s);
}

}  // namespace qm::bench
