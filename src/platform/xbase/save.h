#pragma once

// How changes to several files become all or nothing:
//
//  1. Each table gets a mark in its header that names the save. Additions are written. All is synced.
//  2. The journal, which lists what is to be overwritten or replaced, is written and synced. This is the commit.
//  3. The journal is carried out and synced; it is removed, and so are the marks.
//
// All the while the saver holds every table's gate. So whoever passes a gate and finds a mark knows that the saver is
// gone, and settles that one table: with a whole journal by step 3, without one by removing the mark.

#include <vector>

#include "platform/xbase/file_access.h"
#include "platform/xbase/locks.h"

namespace qm::xbase {

/// What a save does to one table.
struct TableSave {
    File* table;
    std::vector<StagedFile*> changed;
    std::vector<Part> replaced;  ///< by the synced files at `successorOf`; in the order of `allParts`
};

/// The caller holds all the gates exclusively. When this returns the save is durable, even if step 3 has failed and is
/// left to the next user of each table. When it throws, the save has not happened, unless the disk also refused to
/// remove a whole journal.
void save(FileSystem& files, const std::vector<TableSave>& tables);

/// Enters the gate, shared, having first settled any save that was cut off. False when others are in the way.
bool tryEnterSettled(FileSystem& files, File& table, Gate& gate);

/// Whether a save to the table is under way, or was cut off.
bool isMarked(const File& table);

/// Where the file that is to replace one of a table's is made.
QString successorOf(const QString& table, Part part);
void removeSuccessors(FileSystem& files, const QString& table);

}  // namespace qm::xbase
