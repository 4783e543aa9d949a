#pragma once

#include "platform/data/workspace.h"

namespace qm {

/// The adding or editing of one group of phrases, in the buffers of the views PHMST_V and PHRASE_V.
///
/// A new phrase takes the next number of the group's counter as it was read. When another workstation has issued
/// numbers meanwhile, the new phrases move up past them at the save.
class PhraseEdit {
public:
    PhraseEdit(Workspace& workspace, Cursor& group, Cursor& phrases)
        : workspace_(workspace), group_(group), phrases_(phrases) {}

    /// When the editing of the current group starts.
    void begin();

    /// The same for a group that has just been appended.
    void beginNewGroup();

    /// Gives the current phrase the group's next number.
    void issueNumber();

    /// The same, unless it has a number or there is no current phrase.
    void ensureNumber();

    // ---- These two belong inside the transaction of the save

    bool isTitleTaken() const { return storedGroup().has_value(); }

    /// Drops the blank phrases, and gives the others the group's title and their final numbers.
    void finish();

private:
    std::optional<Row> storedGroup() const;

    Workspace& workspace_;
    Cursor& group_;
    Cursor& phrases_;
    int counterRead_ = 0;
};

}  // namespace qm
