#pragma once

// The label dialogs over a range of products. Their differences are their profiles in label_dialog.cpp.

#include "labels/label_dialog.h"

namespace qm {

class opkey;

/// `plabelg2`: product barcode labels.
class plabelg2 : public RangeLabelDialog {
public:
    explicit plabelg2(Context& context) : RangeLabelDialog(context, u"plabelg2", rangeProfiles::productLabels) {}
};

/// `plabelg4`: ingredient labels, with nutrition facts.
class plabelg4 : public RangeLabelDialog {
public:
    explicit plabelg4(Context& context) : RangeLabelDialog(context, u"plabelg4", rangeProfiles::ingredientLabels) {}
};

/// `plabelgsm`: shipping marks for cartons.
class plabelgsm : public RangeLabelDialog {
public:
    explicit plabelgsm(Context& context) : RangeLabelDialog(context, u"plabelgsm", rangeProfiles::shippingMarks) {}
};

/// `plabelguf`: the formats of the table `userform`, over the products' user fields.
class plabelguf : public RangeLabelDialog {
public:
    explicit plabelguf(Context& context) : RangeLabelDialog(context, u"plabelguf", rangeProfiles::customLabels) {}
};

/// `scr_plabelg4`: opens the layout or the program of the ingredient labels, by the printer kind and the format in
/// the caller's `lcFtype`. It stays open until cancelled.
class scr_plabelg4 : public stdforms {
public:
    explicit scr_plabelg4(Context& context);

private:
    void adjust();

    opkey* choice_;
};

}  // namespace qm
