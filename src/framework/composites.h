#pragma once

// Several fields with their captions in one piece, for a key or a range of several parts. They add no behaviour:
// the screen that places one sets up its members.

#include <array>

#include "framework/buttons.h"
#include "framework/code_fields.h"

namespace qm {

/// A row of `Slabel1`, a box, `Slabel2`, a box ... The boxes are numbered likewise after `boxName`.
template <class Entry, size_t count>
class CaptionedBoxes : public QFrame {
public:
    std::array<slabel*, count> labels{};
    std::array<Entry*, count> boxes{};

protected:
    CaptionedBoxes(stdforms& form, QStringView name, QStringView boxName);
};

class dbgetkey : public CaptionedBoxes<stextbox, 2> {
public:
    dbgetkey(stdforms& form, QStringView name);
};

class dbfgetkey : public CaptionedBoxes<bgetkey, 2> {
public:
    dbfgetkey(stdforms& form, QStringView name);
};

/// The only one with a border.
class db3getkey : public CaptionedBoxes<stextbox, 3> {
public:
    db3getkey(stdforms& form, QStringView name);
};

/// Seven boxes for dates typed in full, the third hidden, with a caption and four buttons without one.
class dbwgetkey : public QWidget {
public:
    dbwgetkey(stdforms& form, QStringView name);

    slabel* label = nullptr;
    std::array<stextbox*, 7> boxes{};
    std::array<scmdbtn*, 4> buttons{};
};

}  // namespace qm
