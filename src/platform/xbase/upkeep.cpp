/*
 * Writes a table's files from start to end, into files that do not yet bear the table's names. A
 * `TableWriter` puts down the header, takes records one at a time and closes with the end mark,
 * the stamp, the index and the memos. For a new table, `createFiles` runs it without records and
 * `putInPlace` swaps the results in; for an open store, `rewrite` feeds it from a scan and leaves
 * the swap to `Store::replace`.
 */
#include "platform/xbase/upkeep.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include "platform/xbase/index_builder.h"

namespace qm::xbase {
namespace {

using Targets = std::map<Part, File*>;

std::vector<Part> partsOf(const Layout& layout) {
    std::vector<Part> parts;
    if (layout.hasMemoFile()) parts.push_back(Part::memo);
    if (layout.hasIndex()) parts.push_back(Part::index);
    parts.push_back(Part::table);
    return parts;
}

/// Fills the empty files of a table with records that `codec` can read.
class TableWriter {
public:
    TableWriter(const Targets& targets, const Layout& layout, const RecordCodec& codec, const std::vector<Tag>& tags)
        : targets_(targets), codec_(codec), records_(*targets.at(Part::table)), index_(codec, tags) {
        records_.append(layout.header());
        if (!layout.hasMemoFile()) return;
        MemoFile::create(*targets.at(Part::memo));
        memos_.emplace(*targets.at(Part::memo));
    }

    void add(std::span<char> record) {
        // The index gets the record before `moveMemos`, which may change it. Numbers run on from
        // 1, so records after a skipped one move up: without record 2, the old record 3 becomes 2.
        index_.add(++count_, record);
        if (memos_) codec_.moveMemos(record, *memos_);
        records_.append(record);
    }

    void finish() {
        records_.append({&endMark, 1});
        // The header went out before the count was known, so the stamp is written over its place
        // in it now.
        records_.overwrite(Layout::stampOffset, Layout::stamp(count_));
        records_.flush();
        if (targets_.contains(Part::index)) index_.write(*targets_.at(Part::index));
        if (!memos_) return;
        memos_->writeAdditions();
        memos_->listOverwrites([&](qint64 offset, QByteArrayView bytes) { memos_->file().write(offset, bytes); });
    }

private:
    const Targets& targets_;
    const RecordCodec& codec_;
    Tail records_;
    std::optional<MemoFile> memos_;
    IndexBuilder index_;
    int count_ = 0;
};

/// Removes any table at `path`, then gives the new files their names, the table last.
void putInPlace(FileSystem& files, const QString& path, const Targets& made) {
    // Claimed before anything is removed, so a table in use stays whole. `old` is also needed
    // below, to decide whether leftover memo or index files go.
    const auto old = QFileInfo(path).isFile() ? files.open(path) : nullptr;
    if (old && !old->tryShare(Sharing::exclusive)) throw InUseError(path);
    files.remove(path);
    for (const Part part : allParts) {
        // The folder is synced before the table gets its name, so that a table found after a crash
        // has its other files beside it.
        if (part == Part::table) files.syncFolder(folderOf(path));
        if (made.contains(part))
            files.rename(made.at(part)->path(), pathOf(path, part));
        else if (old)
            files.remove(pathOf(path, part));
    }
    files.syncFolder(folderOf(path));
}

}  // namespace

void createFiles(FileSystem& files, Layout layout, const std::vector<Tag>& tags) {
    if (!tags.empty()) layout.setHasIndex();
    const QString ending = u".%1.new"_s.arg(QRandomGenerator::system()->generate(), 0, 16);
    std::vector<std::unique_ptr<File>> made;
    // Removes the temporary files if any step up to the last rename throws.
    auto cleanUp = qScopeGuard([&] {
        for (const auto& file : made) tidyUp([&] { files.remove(file->path()); });
    });
    Targets targets;
    for (const Part part : partsOf(layout))
        targets[part] = made.emplace_back(files.create(pathOf(layout.path(), part) + ending)).get();
    const RecordCodec codec(layout, nullptr);
    TableWriter(targets, layout, codec, tags).finish();
    // The contents must be on disk before the renames make them the real table.
    for (const auto& file : made) file->sync();
    putInPlace(files, layout.path(), targets);
    cleanUp.dismiss();
}

void rewrite(Store& store, Keep keep, const std::vector<Tag>& tags) {
    Layout layout = store.layout();
    if (!tags.empty()) layout.setHasIndex();
    store.replace(partsOf(layout), [&](const Targets& targets) {
        TableWriter writer(targets, layout, store.codec(), tags);
        if (keep != Keep::nothing)
            store.records().scan([&](int, std::span<char> record) {
                if (keep == Keep::allRecords || record[0] == liveMark) writer.add(record);
            });
        writer.finish();
    });
}

void rebuildIndex(Store& store, const std::vector<Tag>& tags) {
    if (!store.layout().hasIndex()) {
        // The header must say that there is an index from the same moment on.
        if (!tags.empty()) rewrite(store, Keep::allRecords, tags);
        return;
    }
    store.replace({Part::index}, [&](const Targets& targets) {
        IndexBuilder index(store.codec(), tags);
        // The records stay where they are, so their own numbers go into the index.
        store.records().scan([&](int recno, std::span<char> record) { index.add(recno, record); });
        index.write(*targets.at(Part::index));
    });
}

}  // namespace qm::xbase
