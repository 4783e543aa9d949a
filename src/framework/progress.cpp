/*
 * Shows the progress of long work in a small notice window, which opens on the first call made
 * more than 300 ms after the start and is then repainted at most once every 50 ms. Calls to step
 * and setText end in reach, which stores the numbers first and returns while the timer still runs,
 * so a call between two paints costs next to nothing.
 */
#include "framework/progress.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "framework/look.h"
#include "framework/windows.h"

namespace qm {
namespace {

constexpr int quietMilliseconds = 300;
constexpr int paintMilliseconds = 50;
constexpr int barSteps = 1000;
constexpr QSize windowSize{460, 124};

}  // namespace

Progress::Progress(Context& context, const Text& what, qint64 total)
    : context_(context), text_(context.tr(what)), total_(total) {
    sincePainted_.start();
}

Progress::~Progress() = default;

void Progress::setText(const Text& what) {
    text_ = context_.tr(what);
    reach(done_, total_);
}

void Progress::reach(qint64 done, qint64 total) {
    done_ = done;
    total_ = total;
    if (!sincePainted_.hasExpired(window_ ? paintMilliseconds : quietMilliseconds)) return;
    if (!window_) open();
    label_->setText(text_);
    // With 2,500 of 10,000 done the bar stands at 250 of 1000. A total of 0 makes the maximum 0,
    // which Qt draws as a busy bar.
    bar_->setMaximum(total > 0 ? barSteps : 0);
    if (total > 0) bar_->setValue(static_cast<int>(std::min(done, total) * barSteps / total));
    context_.messages().keepPainted();
    sincePainted_.start();
}

void Progress::open() {
    applyLook(context_);
    window_ = std::make_unique<QFrame>();
    window_->setObjectName(u"panel"_s);
    label_ = new QLabel(window_.get());
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    bar_ = new QProgressBar(window_.get());
    bar_->setTextVisible(false);
    bar_->setFixedHeight(2 * gap);
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(2 * margin, 2 * margin, 2 * margin, 2 * margin);
    layout->addWidget(label_);
    layout->addWidget(bar_);
    window_->resize(windowSize);
    showNotice(*window_);
}

}  // namespace qm
