#pragma once

#include "framework/buttons.h"
#include "framework/cursor_grid.h"

namespace qm {

/// The detail grid: the lines of a cursor, editable while the screen adds or edits, with three row buttons.
class xbrowse : public QFrame, public Control {
    Q_OBJECT
    Q_PROPERTY(QString pbrowselect MEMBER pbrowselect)
    Q_PROPERTY(QString pbrowcolname MEMBER pbrowcolname)
    Q_PROPERTY(QString pbrowmark MEMBER pbrowmark)
    Q_PROPERTY(int pactiverow MEMBER pactiverow)
    Q_PROPERTY(int pactivecol MEMBER pactivecol)

public:
    explicit xbrowse(stdforms& form, QStringView name = u"xbrowse1");

    /// Shows the cursor in the grid and makes it the one in `pbrowselect`.
    void setSource(Cursor& cursor, const std::vector<ColumnFace>& columns);

    void hideRowButtons();

    /// Makes it a list that is only read, in every edit state.
    void makeReadOnly();

    // What the row buttons do. Each first stores what is being typed, and acts only while the screen is editing.
    Q_INVOKABLE void insertRow();
    Q_INVOKABLE void deleteRow();
    Q_INVOKABLE void copyRow();

    void followEditState() override;

    QString pbrowselect = u"opitem_v"_s;                       ///< the cursor that the row buttons work on
    QString pbrowcolname = u"Form1.xbrowse1.grid1.column1"_s;  ///< gets the focus after a row button
    QString pbrowmark = u"1111111"_s;                          ///< a '0' makes the column of that place read-only

    // The active cell among those that can be seen, from 1. Entering the grid activates the cell they name.
    int pactiverow = 1;
    int pactivecol = 1;

    /// Runs after a copy has been appended, with the cursor on it.
    std::function<void()> afterCopy;

    CursorGrid* const grid1;
    PictureButton* const scmdbtn1;  ///< insert
    PictureButton* const scmdbtn2;  ///< delete
    PictureButton* const scmdbtn3;  ///< copy

private:
    PictureButton* rowButton(const ButtonFace& face, const Text& tip, void (xbrowse::*action)());
    void changeLines(const std::function<void(Cursor&)>& change);
    void enterGrid();
    void noteActiveCell();

    bool readOnly_ = false;
};

}  // namespace qm
