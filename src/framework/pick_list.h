#pragma once

#include "framework/cursor_grid.h"
#include "framework/screen_base.h"

namespace qm {

/// The pick list of a lookup form. A double-click, Enter or `Command1` picks; `Command2` cancels.
class showgrid : public QFrame {
    Q_OBJECT

public:
    explicit showgrid(stdforms& form, QStringView name = u"Showgrid1");

    /// The first column of the current row as it is stored: blanks when the list is empty.
    Value currentKey() const;

    CursorGrid* const grid1;
    PictureButton* const command1;
    PictureButton* const command2;

    std::function<void()> onPick;    ///< by default closes the screen with the answer `currentKey`
    std::function<void()> onCancel;  ///< by default closes it with "NOSHOW"
    bool picksOnEnter = true;
};

/// Puts `top_2`, `back_2`, `next_2` and `bottom_2`, which page `grid`, at the left of the screen's button row.
void addPagingButtons(stdforms& form, CursorGrid& grid);

/// A screen on which a finger picks one row of a list. The pictures `ok` and `del` stand in for the list's buttons.
///
///     lookunit::lookunit(Context& context) : TouchList(context, u"lookunit", {u"商品單位選擇視窗", u"Units"}) {
///         grid().setSource(workspace().selected(), {{u"unit"_s, {u"單位", u"Unit"}}});
///     }
class TouchList : public stdforms {
    Q_OBJECT

protected:
    TouchList(Context& context, QStringView name, const Text& caption, QStringView icon = u"list-ul");

    showgrid& list() const { return *list_; }
    CursorGrid& grid() const { return *list_->grid1; }

    /// Closes the screen with `key`, the first column of the chosen row, as its answer.
    virtual void choose(const Value& key);

    /// The picture `del`: closes the screen with an empty text.
    virtual void cancel();

    bool picksOnClick = true;  ///< otherwise it takes a double-click

private:
    showgrid* list_;
};

}  // namespace qm
