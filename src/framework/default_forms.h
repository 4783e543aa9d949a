#pragma once

// The forms that the framework's controls open unless a screen names others.

#include "framework/pick_list.h"

class QLabel;

namespace qm {

class getkey;

/// Picks one of the phrases in the selected cursor. Answers its text, or "NOSHOW".
class lookphrase : public TouchList {
public:
    explicit lookphrase(Context& context);

protected:
    void cancel() override { releaseWith(noShow); }
};

/// Shows the photo at the path given and lets the user choose another. Answers the path, or "NOSHOW".
class showphoto : public stdforms {
public:
    explicit showphoto(Context& context);

protected:
    void init(const Values& arguments) override;

private:
    void browse();
    void showPhoto();

    getkey* path_;
    QLabel* photo_;
};

/// The adjustment form of a screen that has none of its own: edits the program named in `cAdjPrgname`.
class scr_stdadj : public stdforms {
public:
    explicit scr_stdadj(Context& context);

private:
    void edit();

    QString path_;
};

}  // namespace qm
