#pragma once

// The sample labels that a dialog's `typerem` shows, by printer kind; a double-click enlarges one in `fdetail`.

#include "framework/screen_base.h"

namespace qm {

/// A caption, and the sample picture in `jpg` beside it; a caption may stand alone.
struct FormatSample {
    Text caption;
    QStringView picture = {};
};

/// The samples of one printer kind, under a caption that names the kind.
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

/// `formtype`: the product labels' samples, for `plabelg2`.
class formtype : public FormatViewer {
public:
    explicit formtype(Context& context);
};

/// `formtype3`: the weighed labels' samples, for `plabelg3`.
class formtype3 : public FormatViewer {
public:
    explicit formtype3(Context& context);
};

/// `formtype4`: the ingredient labels' samples, for `plabelg4`.
class formtype4 : public FormatViewer {
public:
    explicit formtype4(Context& context);
};

/// `formtypeuf`: the custom formats' samples, for `plabelguf`.
class formtypeuf : public FormatViewer {
public:
    explicit formtypeuf(Context& context);
};

/// `formtypesm`: the shipping mark's sample, for `plabelgsm`.
class formtypesm : public FormatViewer {
public:
    explicit formtypesm(Context& context);
};

/// `fdetail`: one sample enlarged, the file in the caller's `lcFilename`.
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
