#include "dialogs/candidate_grid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include "framework/screen_base.h"

namespace qm {
namespace {

constexpr int wordsInRow = 8;
constexpr int rowHeight = 40;
constexpr int wordSize = 24;

struct Pager {
    ButtonFace face;
    QAbstractSlider::SliderAction action;
};

const std::vector<Pager> pagers{
    {{u"cpageup", u"chevron-bar-up", {u"首列", u"First"}}, QAbstractSlider::SliderToMinimum},
    {{u"cpageback", u"chevron-up", {u"上頁", u"Back"}}, QAbstractSlider::SliderPageStepSub},
    {{u"cpagenext", u"chevron-down", {u"下頁", u"Next"}}, QAbstractSlider::SliderPageStepAdd},
    {{u"cpagedown", u"chevron-bar-down", {u"末列", u"Last"}}, QAbstractSlider::SliderToMaximum},
};

}  // namespace

CandidateGrid::CandidateGrid(stdforms& form, std::function<void(const QString&)> choose)
    : Card(form), grid_(new QTableWidget(0, wordsInRow, this)) {
    setObjectName(u"Showgrid1"_s);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);  // it lies over the keys, and takes their size
    grid_->setObjectName(u"Grid1"_s);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->horizontalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(rowHeight);
    setFontSize(*grid_, wordSize);
    connect(grid_, &QTableWidget::cellClicked, this, [this, &form, choose = std::move(choose)](int row, int column) {
        const QTableWidgetItem* cell = grid_->item(row, column);
        guarded(form.context(), [&] { choose(cell ? cell->text() : QString()); });
    });

    auto* buttons = new QVBoxLayout;
    for (const Pager& pager : pagers) {
        auto* button =
            form.button(pager.face, [this, &pager] { grid_->verticalScrollBar()->triggerAction(pager.action); });
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        buttons->addWidget(button);
    }
    QHBoxLayout* row = rowOf({grid_});
    row->addLayout(buttons);
    body().addLayout(row);
    hide();
}

void CandidateGrid::open(const QStringList& words) {
    const int count = static_cast<int>(words.size());
    grid_->setRowCount(0);
    grid_->setRowCount((count + wordsInRow - 1) / wordsInRow);
    for (int i = 0; i < count; ++i) {
        auto* cell = new QTableWidgetItem(words[i]);
        cell->setTextAlignment(Qt::AlignCenter);
        grid_->setItem(i / wordsInRow, i % wordsInRow, cell);
    }
    grid_->scrollToTop();
    show();
    raise();
}

}  // namespace qm
