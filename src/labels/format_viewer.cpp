/*
 * Shows sample labels in cards, grouped by printer kind, and enlarges one on a double-click. The
 * viewers at the end differ in name and table; the `FormatViewer` constructor turns the table into
 * rows of cards through `makeGroup`. A double-click reaches `enlarge`, which puts the picture's
 * path in the variable `lcFilename` and opens `fdetail`. That window's `init` reads the variable
 * and loads the picture, so the variable must exist before the window opens.
 */
#include "labels/format_viewer.h"

#include <QMouseEvent>

#include "framework/panels.h"
#include "framework/picture_view.h"
#include "framework/simple_controls.h"
#include "platform/values/paths.h"

namespace qm {
namespace {

const Text heading{u"條碼格式檢視視窗"};
constexpr QSize sampleSize{164, 123};
constexpr QSize enlargedSize{760, 520};
constexpr int picturesInARow = 5;

/// Tells its double-clicks.
class SamplePicture : public PictureView {
public:
    SamplePicture(stdforms& form, QStringView name, std::function<void()> onDoubleClick)
        : PictureView(form, name), onDoubleClick_(std::move(onDoubleClick)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Double-clicks with other buttons are dropped without reaching the base class.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) onDoubleClick_();
    }

private:
    std::function<void()> onDoubleClick_;
};

// Gives a path such as `jpg\3525.png`, which must still go through `paths().resolve` before a file
// is read.
QString pathOf(QStringView picture) {
    return uR"(jpg\%1)"_s.arg(picture);
}

}  // namespace

QImage samplePicture(const Context& context, QStringView name) {
    return QImage(context.paths().resolve(pathOf(name)));
}

FormatViewer::FormatViewer(Context& context, QStringView name, const std::vector<FormatGroup>& groups)
    : stdforms(context, name, heading, u"images") {
    // Groups stand side by side while a row has room for their pictures.
    int pictures = 0;
    // Starts full, so the first group opens a row. In `formtype`, with 4, 1 and 1 pictures, the
    // second group fits (4 + 1 = 5) and the third starts a new row (5 + 1 = 6).
    int inRow = picturesInARow;
    QHBoxLayout* row = nullptr;
    for (const FormatGroup& group : groups) {
        // Entries without a picture are captions and take no room. A group of captions alone still
        // counts as one place below, since its card needs some width.
        const int count =
            int(std::ranges::count_if(group, [](const FormatSample& sample) { return !sample.picture.isEmpty(); }));
        if (inRow + std::max(count, 1) > picturesInARow) {
            // The stretch closes the finished row, so its cards stay at the left at their own
            // width.
            if (row) row->addStretch();
            body().addLayout(row = new QHBoxLayout);
            row->setSpacing(margin);
            inRow = 0;
        }
        // `pictures` holds the number shown before this group, so object names run on through the
        // window: in `formtype` the first card has `Image1` to `Image4`, the second `Image5`.
        row->addWidget(makeGroup(group, pictures));
        pictures += count;
        inRow += std::max(count, 1);
    }
    if (row) row->addStretch();
    body().addStretch();
    buttonRow().addStretch();
    buttonRow().addWidget(button(faces::ok, [this] { release(); }));
}

QWidget* FormatViewer::makeGroup(const FormatGroup& group, int pictures) {
    auto* card = new Card(*this);
    auto* row = new QHBoxLayout;
    row->setSpacing(margin);
    card->body().addLayout(row);
    for (const FormatSample& sample : group) {
        if (sample.picture.isEmpty()) {
            auto* caption = new slabel(*this, {}, sample.caption, Role::heading);
            // Inserted just before the row of pictures, whose index is looked up again each time,
            // so several captions would keep their order above it.
            card->body().insertWidget(card->body().indexOf(row), caption);
            continue;
        }
        // The handler keeps its own copy of the path, because the table passed to the constructor
        // is gone by the time of a double-click.
        const QString file = pathOf(sample.picture);
        auto* picture = new SamplePicture(*this, u"Image%1"_s.arg(++pictures),
                                          [this, file] { guarded(context(), [&] { enlarge(file); }); });
        picture->setPicture(samplePicture(context(), sample.picture));
        picture->setFixedSize(sampleSize);
        picture->setToolTip(context().tr({u"按二下放大", u"Double-click to enlarge"}));
        auto* caption = new slabel(*this, {}, sample.caption);
        // Keeps a short caption's column as wide as the picture; a longer caption widens the
        // column.
        caption->setMinimumWidth(sampleSize.width());
        auto* column = new QVBoxLayout;
        column->addWidget(picture, 0, Qt::AlignLeft);
        column->addWidget(caption, 0, Qt::AlignTop);
        row->addLayout(column);
    }
    row->addStretch();
    return card;
}

void FormatViewer::enlarge(const QString& file) {
    // The frame lasts until `openForm` returns, so `fdetail` finds the variable while it is being
    // set up.
    const Variables::Frame hand(context().variables(), {{u"lcFilename", file}});
    context().openForm(u"fdetail");
}

formtype::formtype(Context& context)
    : FormatViewer(context, u"formtype",
                   {{{u"採用TSC列印時格式為："},
                     {u"(1)35x25mm", u"3525.png"},
                     {u"(2)40x30mm", u"4030.png"},
                     {u"(3)50x40mm", u"5040.png"},
                     {u"(4)35x25mm中一刀", u"3525h.png"}},
                    {{u"採用Brother列印時格式為："}, {u"(1)29x25mm", u"2925.png"}},
                    {{u"採用Wincode(C342)格式為："}, {u"(1)40x30mm", u"c342-1.jpg"}}}) {}

// With 2, 2 and 3 pictures, the first two groups share a row and the third gets its own.
formtype3::formtype3(Context& context)
    : FormatViewer(
          context, u"formtype3",
          {{{u"採用TSC列印時格式為："}, {u"(1)40x30mm(code93)", u"4030c.png"}, {u"(2)40x30mm(EAN13)", u"4030e.png"}},
           {{u"採用Brother列印時格式為："},
            {u"(1)29x60mm(code93)", u"2960c.png"},
            {u"(2)29x60mm(EAN13)", u"2960e.png"}},
           {{u"採用Wincode(C342)格式為："},
            {u"(1)40x30mm(code128)", u"c342-2.jpg"},
            {u"(2)40x30mm(EAN13)", u"c342-3.jpg"},
            {u"(3)50x40mm(code128)", u"c342-4.jpg"}}}) {}

// Takes three rows: 2 + 5 is too many for one, and the last group, a caption alone, does not fit
// beside five pictures.
formtype4::formtype4(Context& context)
    : FormatViewer(context, u"formtype4",
                   {{{u"採用TSC列印時格式為："}, {u"(1)40x30mm", u"4030g.png"}, {u"(2)50x40mm", u"5040g.png"}},
                    {{u"採用Brother列印時格式為："},
                     {u"(1)標準50x40mm", u"4050g.png"},
                     {u"(2)飲料50x40mm", u"b54d.png"},
                     {u"(3)飲料29x50mm", u"b25d.png"},
                     {u"(4)食品40x50mm", u"b45f.png"},
                     {u"(5)食品50x40mm", u"b54f.png"}},
                    {{u"採用Wincode(C342)列印時格式為："}}}) {}

// Five pictures fill exactly one row; a sixth would still stand in the same card, because a group
// is not split.
formtypeuf::formtypeuf(Context& context)
    : FormatViewer(context, u"formtypeuf",
                   {{{u"採用Brother列印時格式為："},
                     {u"(1)產品售價50x29mm", u"uf1.png"},
                     {u"(2)酒類成分1 40x50mm", u"uf2.png"},
                     {u"(3)酒類成分2 50x40mm", u"uf3.png"},
                     {u"(4)酒類成分3 50x40mm", u"uf4.png"},
                     {u"(5)產品成分 40x50mm", u"uf5.png"}}}) {}

formtypesm::formtypesm(Context& context)
    : FormatViewer(context, u"formtypesm", {{{u"採用Brother列印時格式為："}, {u"(1)50x40mm", u"sm1.png"}}}) {}

fdetail::fdetail(Context& context) : stdforms(context, u"fdetail", heading, u"zoom-in") {
    // `init` finds the picture by this name, so the two must stay the same.
    auto* picture = new PictureView(*this, u"Image1");
    picture->setMinimumSize(enlargedSize);
    body().addWidget(picture, 1);
    buttonRow().addStretch();
    buttonRow().addWidget(button(faces::ok, [this] { release(); }));
}

// Without the variable the window opens with no picture set. The path is resolved here because
// `enlarge` passes it on unresolved.
void fdetail::init(const Values&) {
    const Value* file = context().variables().find(u"lcFilename");
    if (file) findChild<PictureView*>(u"Image1"_s)->setPicture(QImage(context().paths().resolve(file->text())));
}

}  // namespace qm
