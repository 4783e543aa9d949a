#include "platform/xbase/session.h"

#include <QRandomGenerator>

#include <thread>

#include "platform/xbase/store.h"

namespace qm::xbase {

using namespace std::chrono_literals;

Session::Session() : Session(Options{}) {}

Session::Session(Options options) : options_(std::move(options)) {}

Session::~Session() {
    endTransaction();
}

void Session::begin() {
    ++depth_;
    for (const auto& store : reserved_) store->setSavepoint();
}

void Session::commit() {
    auto undo = qScopeGuard([&] { rollback(); });
    for (const auto& store : reserved_) store->checkWhole();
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
    for (const auto& store : std::exchange(reserved_, {})) store->endTransaction();
    depth_ = 0;
}

void Session::waitFor(const QString& path, const std::function<bool()>& attempt) const {
    if (attempt()) return;
    const auto start = std::chrono::steady_clock::now();
    do {
        const auto waited = std::chrono::steady_clock::now() - start;
        if (waited >= options_.patience) throw InUseError(path);
        if (options_.whileWaiting) options_.whileWaiting();
        // At random, so that two who wait for each other do not keep trying in step.
        std::this_thread::sleep_for((waited < 20ms ? 200us : 1000us) * QRandomGenerator::global()->bounded(1, 5));
    } while (!attempt());
}

void transact(Session& session, const std::function<void()>& work) {
    session.begin();
    auto undo = qScopeGuard([&] { session.rollback(); });
    work();
    undo.dismiss();
    session.commit();
}

}  // namespace qm::xbase
