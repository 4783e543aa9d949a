#include "platform/xbase/session.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <thread>

#include "platform/xbase/store.h"

namespace qm::xbase {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// How long a transaction that is out of turn tries for a lock before it gives way: long enough for a record lock that
/// another program takes to write one record, short beside a save.
constexpr auto moment = 20ms;

/// The order in which transactions take tables. By file name first: workstations reach one folder by paths of their
/// own.
std::pair<QString, QString> turnOf(const QString& path) {
    return {QFileInfo(path).fileName().toUpper(), path.toUpper()};
}

int random(int from, int to) {
    return QRandomGenerator::global()->bounded(from, to);
}

}  // namespace

Session::Session() : Session(Options{}) {}

Session::Session(Options options) : options_(std::move(options)) {}

Session::~Session() {
    endTransaction();
}

void Session::begin(Rerun rerun) {
    if (depth_ == 0 && !std::exchange(isTryingAgain_, false)) {
        waited_ = {};
        tries_ = 0;
        takeFirst_.clear();
    }
    if (depth_ == 0) {
        tryAgainFor_ = nullptr;
        rerun_ = rerun;
    }
    ++depth_;
    for (const auto& store : reserved_) store->setSavepoint();
    if (depth_ == 1 && !takeFirst_.empty()) {
        try {
            takeAgain();
        } catch (...) {
            endTransaction();
            throw;
        }
    }
}

void Session::takeAgain() {
    std::vector<std::shared_ptr<Store>> stores;
    for (const auto& kept : std::exchange(takeFirst_, {}))
        if (auto store = kept.lock(); store && !std::ranges::count(stores, store)) stores.push_back(std::move(store));
    std::ranges::sort(stores, {}, [](const auto& store) { return turnOf(store->path()); });
    for (const auto& store : stores) store->reserve();
}

void Session::commit() {
    auto undo = qScopeGuard([&] { rollback(); });
    for (const auto& store : reserved_) store->checkWhole();
    if (depth_ == 1 && tryAgainFor_) std::rethrow_exception(tryAgainFor_);
    if (depth_ == 1) Store::commit(*this, reserved_);
    undo.dismiss();
    if (depth_ <= 1) return endTransaction();
    for (const auto& store : reserved_) store->releaseSavepoint();
    --depth_;
}

void Session::rollback() noexcept {
    if (depth_ <= 1) return endTransaction();
    for (const auto& store : reserved_) store->returnToSavepoint();
    --depth_;
}

void Session::endTransaction() noexcept {
    if (tryAgainFor_)
        for (const auto& store : reserved_) takeFirst_.push_back(store);
    for (const auto& store : std::exchange(reserved_, {})) store->endTransaction();
    depth_ = 0;
}

void Session::waitFor(const QString& path, const std::function<bool()>& attempt) {
    if (attempt()) return;
    const auto start = Clock::now();
    const auto patience = options_.patience - (depth_ > 0 ? waited_ : Clock::duration());
    const auto count = qScopeGuard([&] {
        if (depth_ > 0) waited_ += Clock::now() - start;
    });
    do {
        const auto waited = Clock::now() - start;
        if (waited >= patience) throw InUseError(path);
        if (options_.whileWaiting) options_.whileWaiting();
        // At random, so that two who wait for each other do not keep trying in step.
        std::this_thread::sleep_for((waited < 20ms ? 200us : 1000us) * random(1, 5));
    } while (!attempt());
}

void Session::waitInTurn(Store& table, const std::function<bool()>& attempt) {
    const QString& path = table.path();
    const auto turn = turnOf(path);
    // One that cannot give way waits as long as it may, in turn or not. Its patience ends a deadlock, as it always has.
    if (rerun_ == Rerun::no ||
        std::ranges::all_of(reserved_, [&](const auto& store) { return turnOf(store->path()) < turn; }))
        return waitFor(path, attempt);
    if (attempt()) return;
    // Whoever has this lock may be waiting for one of ours: this transaction must not wait for it long.
    const auto start = Clock::now();
    const auto count = qScopeGuard([&] { waited_ += Clock::now() - start; });
    while (Clock::now() - start < moment) {
        std::this_thread::sleep_for(200us * random(1, 5));
        if (attempt()) return;
    }
    if (waited_ + (Clock::now() - start) >= options_.patience) throw InUseError(path);
    const GaveWayError gaveWay(path);
    mustTryAgain(std::make_exception_ptr(gaveWay));
    takeFirst_.push_back(table.weak_from_this());
    throw gaveWay;
}

void Session::mustTryAgain(std::exception_ptr why) {
    if (depth_ > 0 && !tryAgainFor_) tryAgainFor_ = std::move(why);
}

bool Session::mayTryAgain() {
    if (depth_ > 0 || !std::exchange(tryAgainFor_, nullptr) || waited_ >= options_.patience) return false;
    // Those who gave way to each other must not meet again in step.
    const auto pause =
        std::min<Clock::duration>(1ms * random(1, 2 << std::min(tries_++, 5)), options_.patience - waited_);
    if (options_.whileWaiting) options_.whileWaiting();
    std::this_thread::sleep_for(pause);
    waited_ += pause;
    isTryingAgain_ = true;
    return true;
}

void transact(Session& session, const std::function<void()>& work) {
    for (;;) {
        try {
            session.begin(Session::Rerun::yes);
            auto undo = qScopeGuard([&] { session.rollback(); });
            work();
            undo.dismiss();
            session.commit();
            return;
        } catch (const Error&) {
            if (!session.mayTryAgain()) throw;
        }
    }
}

}  // namespace qm::xbase
