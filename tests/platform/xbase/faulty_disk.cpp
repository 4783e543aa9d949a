/*
 * Carries out file operations on the real disk and notes the changes they make as not yet safe.
 * Contents and names are tracked apart: syncing a file makes its contents safe, syncing a folder
 * makes the names in it safe. Every changing operation and every sync passes one counter, which
 * decides when a failure is thrown. A power cut settles names first, then contents, and writes the
 * outcome back to the real files.
 */
#include "platform/xbase/faulty_disk.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include "platform/values/error.h"
#include "platform/values/files.h"

namespace qm::xbase {
namespace {

bool always() {
    return true;
}

[[noreturn]] void throwFailure(const QString& path) {
    throw FileError(path, u"the disk failed");
}

}  // namespace

class FaultyDisk::FaultyFile final : public File {
public:
    FaultyFile(FaultyDisk& disk, std::unique_ptr<File> real)
        : disk_(disk), real_(std::move(real)), content_(disk.contentOf(real_->path())) {}

    void write(qint64 offset, QByteArrayView bytes) override {
        const bool fails = disk_.failsNow();
        // A disk writes a sector whole or not at all.
        constexpr qint64 sector = 512;
        // A failing write stops at the last sector border at or before its middle. For 2000 bytes
        // at offset 100 the middle is 1100, so bytes 100 to 1023 get written, in pieces of 412 and
        // 512. A short write may get nothing done, as the border can lie before its offset.
        const qint64 end = fails ? (offset + bytes.size() / 2) / sector * sector : offset + bytes.size();
        for (qint64 at = offset; at < end; at = (at / sector + 1) * sector) {
            const QByteArray piece = bytes.sliced(at - offset, std::min(end - at, sector - at % sector)).toByteArray();
            real_->write(at, piece);
            // One change per sector, so a power cut can keep a sector and lose its neighbour. The
            // zeros fill the gap when the change that made the file long enough was lost.
            content_->changes.emplace_back([=](QByteArray& all) {
                all = all.leftJustified(at + piece.size(), '\0').replace(at, piece.size(), piece);
            });
        }
        if (fails) throwFailure(path());
    }

    void truncate(qint64 size) override {
        disk_.step(path());
        real_->truncate(size);
        content_->changes.emplace_back([=](QByteArray& all) { all = all.leftJustified(size, '\0', true); });
    }

    void sync() override {
        // A sync that fails throws here and leaves the changes unsafe.
        disk_.step(path());
        content_->settle(always);
    }

    const QString& path() const override { return real_->path(); }
    qint64 size() const override { return real_->size(); }
    qint64 read(qint64 offset, std::span<char> into) const override { return real_->read(offset, into); }
    bool tryShare(Sharing sharing) override { return real_->tryShare(sharing); }
    bool tryLock(ByteRange range, Sharing sharing) override { return real_->tryLock(range, sharing); }
    void unlock(ByteRange range) noexcept override { real_->unlock(range); }
    bool isLockedByAnother(ByteRange range) const override { return real_->isLockedByAnother(range); }
    bool isReplaced() const override { return real_->isReplaced(); }
    bool isCoherent() const override { return real_->isCoherent(); }

private:
    FaultyDisk& disk_;
    std::unique_ptr<File> real_;
    // Shared with the disk's names, so it follows the file through a rename. It is looked up by
    // the path of real_, which must be declared before it.
    Content content_;
};

void FaultyDisk::fail(int first, int count) {
    QLoggingCategory::setFilterRules(u"default.info=false"_s);  // the engine notes each failure that it gets over
    untilFailure_ = first;
    failuresLeft_ = count;
    hasFailed_ = false;
}

// With fail(3, 2) calls 1 and 2 pass, 3 and 4 fail, and 5 passes because no failures are left.
bool FaultyDisk::failsNow() {
    if (--untilFailure_ > 0 || failuresLeft_ == 0) return false;
    --failuresLeft_;
    return hasFailed_ = true;
}

void FaultyDisk::step(const QString& path) {
    if (failsNow()) throwFailure(path);
}

// What the real disk holds when a path is first met counts as synced.
FaultyDisk::Content FaultyDisk::contentOf(const QString& path) {
    if (!names_.contains(path)) {
        const Content found = QFileInfo::exists(path) ? std::make_shared<Unsynced<QByteArray>>() : nullptr;
        if (found) found->safe = readFile(path);
        names_[path] = folders_[QFileInfo(path).path()].safe[path] = found;
    }
    return names_[path];
}

void FaultyDisk::name(const Names& changed) {
    const auto change = [changed](Names& names) {
        for (const auto& [path, content] : changed) names[path] = content;
    };
    // Notes the earlier state of the paths as safe before it changes, so that a power cut can
    // bring it back.
    for (const auto& [path, content] : changed) contentOf(path);
    change(names_);
    // One change for all the names, so a rename is kept or lost whole. It is filed under the
    // folder of the first path, so the paths must share a folder.
    folders_[QFileInfo(changed.begin()->first).path()].changes.emplace_back(change);
}

void FaultyDisk::cutPower(const std::function<bool()>& keeps) {
    for (auto& [folder, names] : folders_) {
        names.settle(keeps);
        for (const auto& [path, content] : names.safe) {
            names_[path] = content;
            if (!content) {
                real_->remove(path);
                continue;
            }
            content->settle(keeps);
            const auto file = QFileInfo::exists(path) ? real_->open(path) : real_->create(path);
            file->write(0, content->safe);
            // Cuts off what a longer real file still has behind the contents.
            file->truncate(content->safe.size());
        }
    }
}

std::unique_ptr<File> FaultyDisk::open(const QString& path) {
    return std::make_unique<FaultyFile>(*this, real_->open(path));
}

std::unique_ptr<File> FaultyDisk::create(const QString& path) {
    step(path);
    // Must come before the real file is made, or contentOf() would take the new file for one
    // already synced.
    name({{path, std::make_shared<Unsynced<QByteArray>>()}});
    return std::make_unique<FaultyFile>(*this, real_->create(path));
}

void FaultyDisk::rename(const QString& from, const QString& to) {
    step(to);
    name({{to, contentOf(from)}, {from, nullptr}});
    real_->rename(from, to);
}

void FaultyDisk::remove(const QString& path) {
    step(path);
    name({{path, nullptr}});
    real_->remove(path);
}

void FaultyDisk::syncFolder(const QString& folder) {
    step(folder);
    folders_[folder].settle(always);
}

}  // namespace qm::xbase
