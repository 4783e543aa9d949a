/*
 * Keeps the open files of a table for one session and decides when they may be read, written and
 * saved. Readers hold the gate while they look. A transaction first locks out other writers, then
 * holds the gate as well, stages its changes and saves them at the outermost commit, with the
 * gates closed to readers. While isStale_ is set, the next hold refreshes what is known of the
 * files; while isReplaced_ is set, the next call of files() opens them anew.
 */
#include "platform/xbase/store.h"

#include <QFileInfo>

#include "platform/values/paths.h"
#include "platform/xbase/container_rows.h"

namespace qm::xbase {
namespace {

/// How often a reader steps back for a commit that is waiting. Not for ever: that commit may be waiting for it.
constexpr int politeTries = 20;

/// Every lock held on a file slows down every other lock on it, for everybody. So a transaction that has this many
/// record locks of a table takes the table's lock in their place, as other xBase programs do; while another program
/// has a record locked, it goes on record by record, and tries again after as many more.
constexpr size_t recordLocksBeforeTableLock = 500;

}  // namespace

// ---- Opening

std::shared_ptr<Store> Store::open(Session& session, const QString& path) {
    // Expired entries go first, so the lock below cannot come back empty: a session belongs to one
    // thread, and nothing lets go of a store in between.
    std::erase_if(session.open_, [](const auto& entry) { return entry.second.expired(); });
    const QString realPath = QFileInfo(path).canonicalFilePath();
    if (const auto known = session.open_.find(realPath); known != session.open_.end())
        if (auto store = known->second.lock(); !store->files().table->isReplaced()) return store;
    auto store = std::make_shared<Store>(session, path);
    session.open_[realPath] = store;
    return store;
}

Store::Store(Session& session, const QString& path) : session_(session), path_(path) {
    // The file may be replaced between opening and claiming it. The claim would then lie on a file
    // the path no longer leads to, so the round starts over.
    do {
        claim_ = session.files().open(path);
        if (!claim_->tryShare(Sharing::shared)) throw InUseError(path);
        settle(*claim_);
    } while (claim_->isReplaced());
    tidyUp([&] { removeSuccessors(session.files(), path); });
    layout_ = Layout::read(*claim_);
    takeLongNames();
    openFiles();
}

void Store::settle(File& table) {
    Gate gate(table, nullptr);
    session_.waitFor(path_, [&] { return tryEnterSettled(session_.files(), table, gate); });
    gate.leave();
}

void Store::takeLongNames() {
    if (!isContainerPath(layout_->container())) return;
    // A table that was copied without its container is a free table.
    const std::optional<QString> container = Paths(QFileInfo(path_).path()).find(layout_->container());
    if (!container) return;
    container_ = open(session_, *container);
    if (const QStringList names = longFieldNames(*container_, *layout_); !names.isEmpty()) layout_->rename(names);
}

// Builds the new set aside and moves it into files_ last, so that a throw on the way leaves the
// former set in place. The memos come before the codec, which points to them.
void Store::openFiles() {
    FileSystem& system = session_.files();
    auto files = std::make_unique<Files>(system.open(path_));
    if (layout_->hasMemoFile()) {
        files->memoFile = system.open(pathOf(path_, Part::memo));
        files->memos.emplace(*files->memoFile);
    }
    files->records.emplace(system, *files->table, *layout_);
    files->codec.emplace(*layout_, files->memos ? &*files->memos : nullptr);
    try {
        if (layout_->hasIndex()) files->indexFile = system.open(pathOf(path_, Part::index));
    } catch (const FileError&) {
        // An index file that cannot be opened does not keep the table from being opened. The
        // failure is kept for index() to throw, and reading by record number goes on.
        files->indexFailure = std::current_exception();
    }
    files->gate.emplace(*files->table, files->indexFile.get());

    session_.waitFor(path_, [&] { return tryEnterSettled(system, *files->table, *files->gate); });
    files->records->refresh();
    if (files->indexFile) openIndex(*files);
    if (holds_ == 0) files->gate->leave();
    files_ = std::move(files);
}

void Store::openIndex(Files& files) {
    try {
        files.pages.emplace(*files.indexFile).refresh();
        files.index.emplace(*files.pages, *files.codec);
        files.mayReadUnlocked = files.table->isCoherent();
    } catch (const FileError&) {
        files.index.reset();
        files.pages.reset();
        files.indexFailure = std::current_exception();
    }
}

Store::Files& Store::reopen() {
    // Asks whether the table was replaced only after it has settled, and takes over the
    // successor's claim only if so. isReplaced_ is cleared last: if a step before it throws, the
    // next call of files() tries again.
    files_->gate->leave();
    settle(*files_->table);
    if (successorClaim_ && files_->table->isReplaced()) claim_ = std::move(successorClaim_);
    successorClaim_.reset();
    if (Layout::read(*claim_).hasIndex()) layout_->setHasIndex();
    openFiles();
    isReplaced_ = false;
    return *files_;
}

CompoundIndex* Store::index() {
    if (files().indexFailure) std::rethrow_exception(files().indexFailure);
    return files().index ? &*files().index : nullptr;
}

const CompoundIndex& Store::indexFor(int tag) {
    CompoundIndex* const tags = index();
    if (tags == nullptr) throw FileError(path_, {u"沒有索引", u"the table has no index"});
    if (tags->isUpToDate(tag)) return *tags;
    // Offers the last record for the check, or nothing when the table is empty or another program
    // has that record locked and may not have written its keys yet.
    tags->checkUpToDate(tag, [this]() -> std::optional<Record> {
        const int last = records().count();
        if (last == 0 || isBeingWrittenByAnotherProgram(last)) return std::nullopt;
        return Record{last, records().read(last)};
    });
    return *tags;
}

void Store::beginExclusiveUse() {
    if (!isExclusive() && !claim_->tryShare(Sharing::exclusive)) throw InUseError(path_);
    forgetSound();
    ++exclusiveUses_;
    // Another session may have written until the claim became exclusive, and afterwards read skips
    // the gate once the files are known. So they are checked once more, except in a reservation,
    // which has kept other writers out.
    if (!isReserved_) isStale_ = true;
}

void Store::endExclusiveUse() noexcept {
    if (--exclusiveUses_ == 0) tidyUp([&] { claim_->tryShare(Sharing::shared); });
}

// ---- Reading

quint64 Store::soundRound(Files& open) {
    if (open.pages->state() != open.soundPagesState) {
        ++open.soundRound;
        open.soundPagesState = open.pages->state();
    }
    return open.soundRound;
}

bool Store::isKnownSound(int tag, int recno, EntryView entry) {
    Files& open = files();
    if (!isExclusive() || !open.pages || tag >= std::ssize(open.sound)) return false;
    const std::vector<Files::Sound>& byRecord = open.sound[tag];
    if (recno >= std::ssize(byRecord)) return false;
    const Files::Sound& known = byRecord[recno];
    // A slot that was never filled has round 0, and rounds start at 1, so it cannot match.
    return known.entry == entry.data() && known.round == soundRound(open);
}

void Store::noteSound(int tag, int recno, EntryView entry) {
    Files& open = files();
    if (!isExclusive() || !open.pages) return;
    if (tag >= std::ssize(open.sound)) open.sound.resize(tag + 1);
    std::vector<Files::Sound>& byRecord = open.sound[tag];
    if (recno >= std::ssize(byRecord)) byRecord.resize(std::max<size_t>(recno + 1, records().count() + 1));
    byRecord[recno] = {entry.data(), soundRound(open)};
}

void Store::hold() {
    Files& open = files();
    if (holds_ == 0 || isStale_) {
        isStale_ = true;
        // A first hold yields to a waiting commit in attempts 1 to 20 and tries to enter
        // regardless from the 21st. A hold inside another starts at 20 and so never yields: the
        // commit may be waiting for the outer one to end.
        int tries = holds_ == 0 ? 0 : politeTries;
        session_.waitFor(path_, [&] {
            if (++tries <= politeTries && open.gate->isCommitWaiting()) return false;
            return tryEnterSettled(session_.files(), *open.table, *open.gate);
        });
        auto leave = qScopeGuard([&] { open.gate->leave(); });
        forgetSound();
        open.records->refresh();
        if (open.pages) open.pages->refresh();
        leave.dismiss();
        isStale_ = false;
    }
    ++holds_;
}

void Store::letGo() noexcept {
    if (--holds_ == 0) files_->gate->leave();
}

// ---- Writing

std::vector<StagedFile*> Store::Files::staged() {
    std::vector<StagedFile*> parts{&*records};
    if (memos) parts.push_back(&*memos);
    if (pages) parts.push_back(&*pages);
    return parts;
}

// Takes the header lock, then the memo locks, then a hold. A throw on the way releases the locks;
// on success they and the hold stay until endTransaction or replace calls letGo and letWritersIn.
void Store::lockOutWriters() {
    Files& open = files();
    auto giveUp = qScopeGuard([&] { letWritersIn(); });
    // The queue lock serves only while the table is being taken: whoever waits for the header
    // keeps it, and later writers wait behind.
    const auto leaveQueue = qScopeGuard([&] { open.table->unlock(queueLock); });
    // Whoever has locked the table has the header already, and must not queue behind those who wait for it.
    const bool hasHeader = open.locks.holdsTable();
    session_.waitInTurn(*this, [&] {
        return (hasHeader || open.table->tryLock(queueLock, Sharing::exclusive)) &&
               open.locks.tryLockRecord(this, RecordLocks::header);
    });
    if (open.memoFile)
        for (const ByteRange range : memoLocks)
            session_.waitInTurn(*this, [&] { return open.memoFile->tryLock(range, Sharing::exclusive); });
    // Somebody has put other files in place of the open ones. What was planned on these must not be done to those.
    for (const StagedFile* part : open.staged())
        if (part->file().isReplaced())
            throw FileError(part->file().path(), {u"檔案已被更換或移除, 請重新開啟",
                                                  u"the file has been replaced or removed; open it again"});
    isStale_ = true;
    hold();
    giveUp.dismiss();
}

void Store::letWritersIn() noexcept {
    if (files_->memoFile)
        for (const ByteRange range : memoLocks) files_->memoFile->unlock(range);
    // Frees what was locked in the store's name, record locks included. Table objects lock in
    // their own name, and those locks remain.
    files_->locks.release(this);
}

void Store::reserve() {
    if (session_.depth() == 0) return;
    if (isReserved_) return checkWhole();
    lockOutWriters();
    isReserved_ = true;
    session_.reserved_.push_back(shared_from_this());
    // Session::begin sets savepoints only on stores already reserved. A store reserved at depth 3
    // gets the two it missed here, so that each inner commit or rollback finds its own.
    for (int depth = 1; depth < session_.depth(); ++depth) setSavepoint();
}

void Store::reserveRecord(int recno) {
    if (isExclusive()) return reserve();
    const auto isFree = [&] { return !locks().isLockedByAnother(recno); };
    // First without the header, which the owner of the record's lock needs in order to finish.
    if (!isReserved_) session_.waitInTurn(*this, isFree);
    reserve();
    if (locks().holds(this, recno)) return;
    session_.waitInTurn(*this, [&] { return locks().tryLockRecord(this, recno); });
    if (locks().countHeldBy(this) % recordLocksBeforeTableLock == 0) locks().tryLockTableInstead(this);
}

void Store::reserveNextRecord() {
    // Reserves first, for only then is the count up to date and kept from changing under us. With
    // 120 records, the lock goes on 121.
    reserve();
    // The first one stands for all: its lock keeps other programs from locking the table.
    if (!records().hasGrown()) reserveRecord(records().count() + 1);
}

void Store::write(const Record* before, const Record& record) {
    forgetSound();
    // The index, its tags, the room for one more record and the plan of key moves are checked
    // before the first change, so a failure there leaves the table whole.
    CompoundIndex* const tags = index();
    if (tags != nullptr) {
        tags->checkComplete();
        for (int tag = 0; tag < std::ssize(tags->tags()); ++tag) indexFor(tag);
    }
    if (before == nullptr) records().checkRoom();
    const auto moves = tags != nullptr ? tags->plan(before, record) : std::vector<CompoundIndex::Move>();
    try {
        if (before == nullptr)
            records().append(record.bytes);
        else
            records().write(record.recno, record.bytes);
        if (tags != nullptr) tags->apply(moves);
    } catch (...) {
        // From here on record and keys may disagree. The exception is kept, and checkWhole throws
        // it again at the next reserve or commit, until a rollback undoes the write.
        halfWritten_ = std::current_exception();
        halfWrittenDepth_ = session_.depth();
        throw;
    }
}

void Store::replace(const std::vector<Part>& parts, const std::function<void(const std::map<Part, File*>&)>& build) {
    if (!isExclusive()) throw FileError(path_, {u"必須以獨佔方式開啟", u"the table must be open exclusively"});
    if (session_.depth() > 0) throw FileError(path_, {u"交易進行中不能重整", u"not possible inside a transaction"});
    lockOutWriters();
    const auto release = qScopeGuard([&] { letGo(), letWritersIn(); });
    auto cleanUp = qScopeGuard([&] { tidyUp([&] { removeSuccessors(session_.files(), path_); }); });
    std::map<Part, std::unique_ptr<File>> successors;
    std::map<Part, File*> targets;
    for (const Part part : parts)
        targets[part] = (successors[part] = session_.files().create(successorOf(path_, part))).get();
    build(targets);
    for (const auto& [part, file] : successors) file->sync();
    // Claimed before it becomes the table, so that no other session can open it between the change
    // of files and the reopening.
    if (successors.contains(Part::table)) successors[Part::table]->tryShare(Sharing::exclusive);
    closeGates(session_, {this});

    cleanUp.dismiss();
    // Set before the save, since a save that throws leaves open which files the paths lead to;
    // reopen finds out. If the table is not among the parts, this claim is empty and claim_ stays.
    successorClaim_ = std::move(successors[Part::table]);
    isStale_ = isReplaced_ = true;
    save(session_.files(), {{.table = files_->table.get(), .replaced = parts}});
    tidyUp([&] { reopen(); });
}

// ---- Transactions

void Store::setSavepoint() {
    for (StagedFile* part : files_->staged()) part->setSavepoint();
}

void Store::releaseSavepoint() {
    for (StagedFile* part : files_->staged()) part->releaseSavepoint();
}

void Store::returnToSavepoint() noexcept {
    forgetSound();
    for (StagedFile* part : files_->staged()) part->returnToSavepoint();
    // A write that failed at depth 2 is undone by the rollback at depth 2. One that failed at
    // depth 1 is not, so its exception stays until the outer transaction ends.
    if (halfWrittenDepth_ >= session_.depth()) halfWritten_ = nullptr;
}

void Store::checkWhole() const {
    if (halfWritten_) std::rethrow_exception(halfWritten_);
}

TableSave Store::changes() {
    TableSave save{files_->table.get(), files_->staged()};
    // Only unchanged memos are left out. The index's pages stay in even when no key moved, because
    // readers without a lock rely on their counter advancing with each save.
    std::erase_if(save.changed, [](StagedFile* part) { return part->part() == Part::memo && !part->isChanged(); });
    return save;
}

void Store::closeGates(Session& session, const std::vector<Store*>& stores) {
    const auto withdraw = qScopeGuard([&] {
        for (Store* store : stores) store->files_->gate->withdrawAnnouncement();
    });
    // All or none, so that a reader who holds one table still and wants another can finish.
    session.waitFor(stores.front()->path_, [&] {
        const auto closes = [](Store* store) { return store->files_->gate->tryEnter(Sharing::exclusive); };
        // The check stops at the first gate that refuses. Gates already closed are then shared
        // again, and the announcement makes new readers step back for a while in hold.
        if (std::ranges::all_of(stores, closes)) return true;
        for (Store* store : stores) {
            store->files_->gate->tryEnter(Sharing::shared);
            store->files_->gate->announceCommit();
        }
        return false;
    });
}

void Store::commit(Session& session, const std::vector<std::shared_ptr<Store>>& stores) {
    std::vector<Store*> changed;
    std::vector<TableSave> saves;
    for (const auto& store : stores) {
        // Store::write changes the records whenever it changes keys, so they speak for the whole
        // table. One that was only read takes no part in the save.
        if (!store->files_->records->isChanged()) continue;
        changed.push_back(store.get());
        saves.push_back(store->changes());
    }
    if (changed.empty()) return;
    closeGates(session, changed);
    // Noted before the save, so that endTransaction knows of the attempt even when it throws.
    for (Store* store : changed) store->hasTriedToSave_ = true;
    save(session.files(), saves);
    for (const TableSave& table : saves)
        for (StagedFile* part : table.changed) part->accept();
}

void Store::endTransaction() noexcept {
    // After a save that failed, a journal that could not be removed may still need the additions.
    bool mayTrim = true;
    if (std::exchange(hasTriedToSave_, false)) {
        // Stays false unless the look at the mark gets through, so in doubt the additions are
        // kept.
        mayTrim = false;
        tidyUp([&] { mayTrim = !isMarked(*files_->table); });
    }
    forgetSound();
    for (StagedFile* part : files_->staged()) part->discard(mayTrim);
    halfWritten_ = nullptr;
    isReserved_ = false;
    isStale_ = true;
    // Other holds still read, so the gate goes back from closed to shared. If there are none,
    // letGo gives back the hold taken by lockOutWriters and leaves the gate altogether.
    if (holds_ > 1) tidyUp([&] { files_->gate->tryEnter(Sharing::shared); });
    letGo();
    letWritersIn();
}

}  // namespace qm::xbase
