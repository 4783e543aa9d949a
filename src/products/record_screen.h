#pragma once

#include "framework/command_toolbar.h"
#include "framework/record_navigator.h"

namespace qm {

/// What the product screen and the phrase screen have in common: a workspace of their own, the keyboard and the way
/// out in the title bar, and the navigator and the toolbar in the button row.
class RecordScreen : public stdforms {
protected:
    RecordScreen(Context& context, QStringView name, const Text& caption, QStringView icon);

    /// Lets both bars work on that master cursor.
    void workOn(const Cursor& master, const QString& keyField);

    /// Takes the focus out of the fields, and keeps the screen's keys working.
    void parkFocus() { focusHolder_->setFocus(); }

    cmdmenu& toolbar() const { return *toolbar_; }
    fpointer& navigator() const { return *navigator_; }

private:
    PrivateWorkspace ownWorkspace_;
    fpointer* navigator_ = new fpointer(*this);
    cmdmenu* toolbar_ = new cmdmenu(*this);
    scmdbtn* focusHolder_ = new scmdbtn(*this, u"focus", u"focus");
};

}  // namespace qm
