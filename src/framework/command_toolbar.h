#pragma once

#include "framework/button_bar.h"

namespace qm {

class fpointer;

/// The command toolbar of a data-entry screen. It moves the screen through its edit states, switches itself and the
/// navigator in `ppointer` to match, and saves, undoes and deletes the record.
///
/// A screen extends a button by wrapping what it does:
///
///     toolbar->onSave = [this] {
///         if (code_->value().isEmpty()) return void(msgbox(context(), noCode));
///         toolbar->save();
///         showInList();
///     };
class cmdmenu : public RecordBar {
    Q_OBJECT
    Q_PROPERTY(QString pmainfield MEMBER pmainfield)
    Q_PROPERTY(bool pdelask MEMBER pdelask)
    Q_PROPERTY(bool pkillmark MEMBER pkillmark)

public:
    explicit cmdmenu(stdforms& form, QStringView name = u"cmdmenu1");

    // ---- What the buttons do

    void add();
    void search();
    bool edit();    ///< false when the screen's `peoffile` holds no record
    bool remove();  ///< true when the record is gone
    SaveOutcome save();
    void undo();
    void print();
    void adjust() { openAdjustmentForm(); }
    void leave();

    // ---- Switching. A code is a button's letter or number, then '0' for off or anything else for on.

    /// N 1 new, S 2 search, E 3 edit, D 4 delete, I 5 save, A 6 undo, P 7 print and adjust, C 8 close.
    /// "ALL" first switches the buttons as they are while browsing.
    Q_INVOKABLE virtual void onoffcmd(const QString& code1, const QString& code2 = {}, const QString& code3 = {},
                                      const QString& code4 = {}, const QString& code5 = {}, const QString& code6 = {},
                                      const QString& code7 = {}, const QString& code8 = {});

    /// The navigator's T 1 first, B 2 previous, N 3 next, E 4 last. "ALL" first switches all four on.
    Q_INVOKABLE virtual void onoffpor(const QString& code1, const QString& code2 = {}, const QString& code3 = {},
                                      const QString& code4 = {});

    QString pmainfield = u"tradeno"_s;  ///< the master's key field
    bool pdelask = true;                ///< ask before deleting
    bool pkillmark = true;              ///< a record on the server may be marked instead of deleted

    // ---- What a screen may assign

    stdforms::Action onNew = [this] { add(); };
    stdforms::Action onSearch = [this] { search(); };
    stdforms::Action onEdit = [this] { edit(); };
    stdforms::Action onDelete = [this] { remove(); };
    stdforms::Action onSave = [this] { save(); };  ///< runs once the text being typed has been stored
    stdforms::Action onUndo = [this] { undo(); };
    stdforms::Action onPrint = [this] { print(); };
    stdforms::Action onAdjust = [this] { adjust(); };
    stdforms::Action onClose = [this] { leave(); };

    // The screen's search and its printing, which run while all buttons are off.
    stdforms::Action seekprg;
    stdforms::Action printprg;

    /// Runs inside the save's transaction before the writes, and may still change the cursors. It must show nothing:
    /// a reason that it gives is shown after the transaction, and the user's entries stay.
    SaveTest beforeWrite;

private:
    stdforms::Action commitAndSave_ = [this] {
        if (form().commitTyping()) onSave();
    };

public:
    PictureButton* const newbtn;
    PictureButton* const seabtn;
    PictureButton* const editbtn;
    PictureButton* const delbtn;
    PictureButton* const savebtn;
    PictureButton* const abortbtn;
    PictureButton* const prnbtn;
    PictureButton* const showbtn;
    PictureButton* const closebtn;

private:
    void notePosition();
    void begin(EditState state);
    void offerEditing();
    void browse();
    void runWithButtonsOff(const stdforms::Action& action);
    bool confirmsDeletion();
    bool deleteAndMoveOn();
    void showNeighbour();
    void goOnAfterSave();
    void recoverFromFailedSave(const QString& code);
    bool returnToOwnRecord(const Value& key, int recno);
    bool leaveNewRecord();
    bool showHighestKey(const QString& where);
    void showKeyOrNone(const std::optional<Value>& key);

    /// The master with the details that follow it.
    RecordCursors views() const { return cursors(potom && pviewdbf); }
    bool goesByKey() const { return psqlview || form().pcsview; }
    fpointer* navigator() const;
    QString shownKey() const;
};

}  // namespace qm
