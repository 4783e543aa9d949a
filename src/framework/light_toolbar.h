#pragma once

#include "framework/button_bar.h"

namespace qm {

/// The lighter toolbar, for a screen that edits the rows of one cursor without adding or deleting records.
class cmdmenu2 : public ButtonBar {
    Q_OBJECT
    Q_PROPERTY(QString pdelkey MEMBER pdelkey)

public:
    explicit cmdmenu2(stdforms& form, QStringView name = u"cmdmenu1");

    /// Writes all rows over whatever others changed. Whether that works or not, the screen is browsing afterwards.
    SaveOutcome save();
    void undo();
    void edit() { offer(EditState::editing); }
    void browse() { offer(EditState::browsing); }
    void leave();

    QString pdelkey = u"salesno=space(10)"_s;  ///< an Expression: the rows that a save deletes first

    // What a click does. Searching and printing are the screen's to add.
    stdforms::Action onSave = [this] { save(); };
    stdforms::Action onUndo = [this] { undo(); };
    stdforms::Action onPrint = [this] { browse(); };
    stdforms::Action onClose = [this] { leave(); };
    stdforms::Action onEdit = [this] { edit(); };
    stdforms::Action onSearch = [this] { browse(); };
    stdforms::Action onAdjust = [this] { openAdjustmentForm(); };

    PictureButton* const savebtn;
    PictureButton* const abortbtn;
    PictureButton* const prnbtn;
    PictureButton* const closebtn;
    PictureButton* const editbtn;
    PictureButton* const seabtn;
    PictureButton* const showbtn;

private:
    void deleteMarkedRows();
    void switchButtons(bool editing);
    void offer(EditState state);
};

}  // namespace qm
