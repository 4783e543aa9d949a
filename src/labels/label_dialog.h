#pragma once

// The five label dialogs share one frame and one hand-over; the four over a range of products are one screen with a
// profile for what differs (range_label_dialogs.h names them), and the weighed-product dialog adds its own fields.

#include "framework/screen_base.h"
#include "labels/label_jobs.h"

namespace qm {

class Card;
class TextBox;
class combo;
class pchoice_w;
class slabel;

/// A label dialog: a card of fields under the heading, and the buttons to view the formats, call the keyboard, print,
/// adjust the label program and close.
class LabelDialog : public stdforms {
    Q_OBJECT
    Q_PROPERTY(QString pobjlabel MEMBER pobjlabel)
    Q_PROPERTY(QString pdatatype MEMBER pdatatype)

public:
    QString pobjlabel;  ///< the caption of the field in `pobjname`
    QString pdatatype;  ///< the type letter of its value: C, N, D or L

    // What the buttons do; the tests and programs press them by name.
    virtual void print() = 0;
    virtual void adjust() = 0;

protected:
    /// `viewer` is the format viewer that `typerem` opens.
    LabelDialog(Context& context, QStringView name, const Text& caption, QStringView icon, QStringView viewer);

    Card& card() const { return *card_; }

    /// Lets `box` note itself, its caption and its type when it gets the focus, for the on-screen keyboard.
    void offerKeyboard(TextBox& box, const Text& caption);

    /// The hand-over of a job: binds the printer functions, makes the job values, and runs the program that
    /// `choose` gives unless `refusal` has a message. `cAdjPrg1` is the program's path.
    void handOver(const Row& job, const std::function<std::optional<Text>(const Row& job)>& refusal,
                  const std::function<ProgramChoice(const Row& job)>& choose);

    /// Opens the label program of that name in the editor and compiles it after, or says that it is missing.
    void editLabelProgram(const QString& name);

private:
    Card* card_;
};

/// Opens the program at `path` in the editor and, when the editor closes, compiles it.
void editAndCompile(stdforms& screen, const QString& path);

/// Opens the label layout of that name in `rpt` in the designer.
void designLabelLayout(stdforms& screen, const QString& name);

/// What tells the four range dialogs apart.
struct RangeDialogProfile {
    /// What the adjust button opens.
    enum class Adjusting {
        productProgram,  ///< the program that printing would run, or for the barcode font its layout
        ingredientForm,  ///< `scr_plabelg4`
        brotherProgram,  ///< `brotherProgram`, for a Brother only
    };

    Text caption;
    QStringView icon;
    QStringView viewer;
    QStringView formatTable;  ///< opened beside `goods` for the format list; empty for none
    bool showsBrotherNote = false;

    /// The format list: none at all, for the shipping marks.
    std::function<std::optional<FormatList>(const Context& context, Cursor* formatTable)> formats;

    /// Completes the job values of `rangeJob`.
    std::function<void(Context& context, Row& job)> completeJob;

    std::function<std::optional<Text>(const Row& job)> refusal;
    std::function<ProgramChoice(const Context& context, const Row& job)> program;

    Adjusting adjusting = Adjusting::productProgram;
    QStringView brotherProgram = {};
};

namespace rangeProfiles {
extern const RangeDialogProfile productLabels;
extern const RangeDialogProfile ingredientLabels;
extern const RangeDialogProfile shippingMarks;
extern const RangeDialogProfile customLabels;
}  // namespace rangeProfiles

/// Labels for the products from a first to a last code.
class RangeLabelDialog : public LabelDialog {
    Q_OBJECT

public:
    void print() override;
    void adjust() override;

protected:
    RangeLabelDialog(Context& context, QStringView name, const RangeDialogProfile& profile);

private:
    void initForm() override;
    void makeFields();
    void pickProduct(TextBox& box);
    void fillFormats(const std::optional<FormatList>& formats);
    RangeEntry entry() const;

    const RangeDialogProfile& profile_;
    Cursor& goods_;
    Cursor* formatTable_ = nullptr;
    pchoice_w* range_ = nullptr;
    TextBox* copies_ = nullptr;
    slabel* formatCaption_ = nullptr;
    combo* formats_ = nullptr;
};

}  // namespace qm
