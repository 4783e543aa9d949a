#pragma once

// The sample labels that a dialog's `typerem` shows, by printer kind; a double-click enlarges one in `fdetail`.

#include "framework/stdforms.h"

namespace qm {

/// A caption, and the sample picture in `jpg` beside it; a caption may stand alone.
struct FormatSample {
    Text caption;
    QStringView picture = {};
};

/// The samples of one printer kind, under a caption that names the kind. Where the kind's caption and the first
/// format's are one text, it is cut after the colon, so that the text is read as it stands.
using FormatGroup = std::vector<FormatSample>;

/// Opens, changes and answers nothing. Only its OK picture closes it.
class FormatViewer : public stdforms {
    Q_OBJECT

protected:
    FormatViewer(Context& context, QStringView name, const std::vector<FormatGroup>& groups);

private:
    void init(const Values&) override {}  // no rights: these windows have no toolbar
    QWidget* makeGroup(const FormatGroup& group, int pictures);
    void enlarge(const QString& file);
};

class formtype : public FormatViewer {
public:
    explicit formtype(Context& context);
};

class formtype3 : public FormatViewer {
public:
    explicit formtype3(Context& context);
};

class formtype4 : public FormatViewer {
public:
    explicit formtype4(Context& context);
};

class formtypeuf : public FormatViewer {
public:
    explicit formtypeuf(Context& context);
};

class formtypesm : public FormatViewer {
public:
    explicit formtypesm(Context& context);
};

/// One sample enlarged: the file in the caller's `lcFilename`.
class fdetail : public stdforms {
    Q_OBJECT

public:
    explicit fdetail(Context& context);

private:
    void init(const Values&) override;
};

/// The picture `jpg\NAME`, or a null one.
QImage samplePicture(const Context& context, QStringView name);

}  // namespace qm
