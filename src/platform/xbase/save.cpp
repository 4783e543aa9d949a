/*
 * Saves several tables as one step and, where a save was cut off, completes or drops it one table
 * at a time. `save` takes a `Save` through prepare, commit and finish; a failure before the commit
 * is through leads to `abandon` instead. A later user comes in by `tryEnterSettled`, which reads
 * the mark, looks up the journal and runs the same `carryOut` as `finish`. Both ways meet in two
 * values: the save's random number, which names the journal, and the slot, a table's position in
 * the list, which picks out its entries.
 */
#include "platform/xbase/save.h"

#include <QDir>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <algorithm>

#include "platform/xbase/journal.h"

namespace qm::xbase {
namespace {

using Kind = JournalEntry::Kind;

/// Says that a table is part of a save under way. It lies in header bytes that are otherwise zero and that other
/// programs ignore.
struct Mark {
    // The mark takes bytes 16 to 27: two of signature, two of slot, eight of save number, the
    // integers little-endian. `of` and `writeTo` must agree on this.
    static constexpr int offset = 16;
    static constexpr int size = 12;
    static constexpr QByteArrayView signature = "QJ";

    quint16 slot;
    quint64 save;

    static std::optional<Mark> of(const File& table) {
        std::array<char, size> bytes{};
        if (table.read(offset, bytes) != size || QByteArrayView(bytes.data(), 2) != signature) return std::nullopt;
        return Mark{qFromLittleEndian<quint16>(&bytes[2]), qFromLittleEndian<quint64>(&bytes[4])};
    }

    void writeTo(File& table) const {
        table.write(offset, signature.toByteArray() + littleEndian(slot) + littleEndian(save));
    }

    static void clear(File& table) { table.write(offset, QByteArray(size, '\0')); }
};

QString journalIn(const QString& folder, quint64 save) {
    // Sixteen hexadecimal digits with leading zeros: save 255 in folder `d` gives
    // `d/00000000000000ff.jnl`.
    return folder + u"/%1.jnl"_s.arg(save, 16, 16, QChar(u'0'));
}

QString pathFrom(const QString& folder, QByteArrayView relative) {
    // Resolves the relative paths that journals hold: from `/data/a`, `../b/t.dbf` becomes
    // `/data/b/t.dbf`.
    return QDir::cleanPath(folder + u'/' + QString::fromUtf8(relative));
}

/// Carries out the journal's steps for one table, durably. It touches no file but that table's.
void carryOut(FileSystem& files, const File& journal, quint16 slot, const QString& table) {
    // One open file for each part that is overwritten, so that one sync at the end covers all its
    // writes. A second run gives the same result: the same bytes go to the same offsets, and a
    // successor already renamed is passed over.
    std::map<Part, std::unique_ptr<File>> written;
    readJournal(journal, [&](const JournalEntry& entry) {
        if (entry.slot != slot) return;
        if (entry.kind == Kind::overwrite) {
            auto& file = written[entry.part];
            if (!file) file = files.open(pathOf(table, entry.part));
            file->write(entry.offset, entry.bytes);
        } else if (entry.kind == Kind::replace) {
            // One by one: the table comes last, and with it goes the mark.
            const QString successor = successorOf(table, entry.part);
            if (QFileInfo::exists(successor)) files.rename(successor, pathOf(table, entry.part));
            // Synced even where no successor is left, since an earlier run may have renamed it and
            // stopped before this.
            files.syncFolder(folderOf(table));
        }
    });
    for (const auto& [part, file] : written) file->sync();
}

class Save {
public:
    Save(FileSystem& files, const std::vector<TableSave>& tables) : files_(files), tables_(tables) {
        // The first table's folder stays first when duplicates go. The list needs at least one
        // table, as `first()` and `sliced(1)` rely on it.
        for (const TableSave& table : tables) folders_.append(folderOf(table.table->path()));
        folders_.removeDuplicates();
    }

    void prepare() {
        for (quint16 slot = 0; const auto& [table, changed, replaced] : tables_) {
            Mark{slot++, id_}.writeTo(*table);
            for (StagedFile* part : changed) part->writeAdditions();
            for (StagedFile* part : changed)
                if (&part->file() != table) part->file().sync();
            // Covers the mark along with the table's own additions. Every mark must be on disk
            // before the journal is sealed: after a crash, a table without one would not be
            // settled and would miss the save.
            table->sync();
            if (!replaced.empty()) files_.syncFolder(folderOf(table->path()));
        }
        for (const QString& folder : folders_.sliced(1)) {
            // A pointer commits nothing by itself: `findJournal` follows it and removes it when no
            // journal is at its end.
            JournalWriter pointer(files_, journalIn(folder, id_));
            pointer.add({.kind = Kind::redirect, .bytes = QDir(folder).relativeFilePath(folders_.first()).toUtf8()});
            pointer.seal();
        }
    }

    void commit() {
        JournalWriter journal(files_, journalIn(folders_.first(), id_));
        for (quint16 slot = 0; const TableSave& table : tables_) {
            const QString path = QFileInfo(table.table->path()).canonicalFilePath();
            // Names the table so that `removeIfDone` can later look for marks in all tables of the
            // save.
            journal.add({Kind::table, Part::table, slot, 0, QDir(folders_.first()).relativeFilePath(path).toUtf8()});
            for (const StagedFile* part : table.changed)
                part->listOverwrites([&](qint64 offset, QByteArrayView bytes) {
                    journal.add({Kind::overwrite, part->part(), slot, static_cast<quint32>(offset), bytes});
                });
            for (const Part part : table.replaced) journal.add({Kind::replace, part, slot});
            ++slot;
        }
        journal.seal();
    }

    void finish() {
        const auto journal = files_.open(journalIn(folders_.first(), id_));
        for (quint16 slot = 0; const TableSave& table : tables_)
            carryOut(files_, *journal, slot++, table.table->path());
        removeJournals();
        clearMarks();
    }

    void abandon() {
        // A mark may go only when the journal is gone for good; else one table could get the save and another not.
        removeJournals();
        // The first folder is enough: a pointer that comes back in another one leads to no
        // journal.
        files_.syncFolder(folders_.first());
        for (const TableSave& table : tables_)
            if (!table.replaced.empty()) removeSuccessors(files_, table.table->path());
        clearMarks();
    }

private:
    void removeJournals() {
        for (const QString& folder : folders_) files_.remove(journalIn(folder, id_));
    }

    void clearMarks() {
        for (const TableSave& table : tables_) {
            Mark::clear(*table.table);
            // An old mark that a power cut brought back could have a later, unfinished successor put in place.
            if (!table.replaced.empty()) table.table->sync();
        }
    }

    FileSystem& files_;
    const std::vector<TableSave>& tables_;
    QStringList folders_;  ///< the first has the journal; the others point to it
    quint64 id_ = QRandomGenerator::system()->generate64();
};

/// The whole journal of a save, or null when the save was not committed. Either answer survives a power cut.
std::unique_ptr<File> findJournal(FileSystem& files, const QString& folder, quint64 save, bool mayRedirect = true) {
    const QString path = journalIn(folder, save);
    std::unique_ptr<File> journal = QFileInfo::exists(path) ? files.open(path) : nullptr;
    if (journal && !isSealed(*journal)) {
        journal.reset();
        files.remove(path);
    }
    // The saver may have died between writing the seal and syncing it, so the journal is made
    // durable before anyone acts on it. The folder's sync does the same for its presence or
    // removal.
    if (journal) journal->sync();
    files.syncFolder(folder);
    if (!journal || !mayRedirect) return journal;

    std::optional<QString> elsewhere;
    readJournal(*journal, [&](const JournalEntry& entry) {
        if (entry.kind == Kind::redirect) elsewhere = pathFrom(folder, entry.bytes);
    });
    if (!elsewhere) return journal;
    // `false` allows one step only, so pointers cannot lead in a circle.
    journal = findJournal(files, *elsewhere, save, false);
    if (!journal) files.remove(path);
    return journal;
}

void removeIfDone(FileSystem& files, const File& journal, quint64 save) {
    QStringList tables;
    readJournal(journal, [&](const JournalEntry& entry) {
        if (entry.kind == Kind::table) tables.append(pathFrom(folderOf(journal.path()), entry.bytes));
    });
    // A single table that still has this save's mark needs the journal, so nothing is removed yet.
    for (const QString& table : tables)
        if (const auto mark = Mark::of(*files.open(table)); mark && mark->save == save) return;
    // Journal and pointers share one file name, so this removes both kinds.
    for (const QString& table : tables) files.remove(journalIn(folderOf(table), save));
}

void settle(FileSystem& files, File& table) {
    const std::optional<Mark> mark = Mark::of(table);
    if (!mark) return;
    const auto journal = findJournal(files, folderOf(table.path()), mark->save);
    if (journal && !table.isReplaced()) carryOut(files, *journal, mark->slot, table.path());
    // Comes after `carryOut` has synced: a crash before that leaves the mark, and the next user
    // repeats the work.
    Mark::clear(table);
    table.sync();
    if (journal) tidyUp([&] { removeIfDone(files, *journal, mark->save); });
}

}  // namespace

void save(FileSystem& files, const std::vector<TableSave>& tables) {
    Save steps(files, tables);
    auto abandon = qScopeGuard([&] { tidyUp([&] { steps.abandon(); }); });
    steps.prepare();
    steps.commit();
    // From here on `abandon` would remove the journal that half-updated tables need.
    abandon.dismiss();
    tidyUp([&] { steps.finish(); });
}

bool tryEnterSettled(FileSystem& files, File& table, Gate& gate) {
    auto leave = qScopeGuard([&] { gate.leave(); });
    if (!gate.tryEnter(Sharing::shared)) return false;
    if (isMarked(table)) {
        gate.leave();
        if (!gate.tryEnter(Sharing::exclusive)) return false;
        // Another user may have settled the table while the gate was open; `settle` reads the mark
        // afresh and then does nothing.
        settle(files, table);
        gate.tryEnter(Sharing::shared);
    }
    leave.dismiss();
    return true;
}

bool isMarked(const File& table) {
    return Mark::of(table).has_value();
}

QString successorOf(const QString& table, Part part) {
    // Indexed by the value of `Part`. A part added without an ending here would get an empty one,
    // and its successor would be the table itself.
    constexpr std::array<QStringView, allParts.size()> endings{u".memo.new", u".index.new", u".new"};
    return table + endings.at(static_cast<size_t>(part)).toString();
}

void removeSuccessors(FileSystem& files, const QString& table) {
    for (const Part part : allParts)
        if (QFileInfo::exists(successorOf(table, part))) files.remove(successorOf(table, part));
}

}  // namespace qm::xbase
