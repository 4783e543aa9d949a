#pragma once

#include <QElapsedTimer>

#include "core/context.h"

class QLabel;
class QProgressBar;
class QWidget;

namespace qm {

/// Shows how far long work has come and keeps the windows painted, for as long as it lives.
/// Work that is over in a moment shows nothing.
class Progress {
public:
    /// `total` is the number of steps; 0 when it is not known.
    Progress(Context& context, const Text& what, qint64 total = 0);
    ~Progress();
    Q_DISABLE_COPY_MOVE(Progress)

    /// Both are cheap enough to be called for every record.
    void step() { reach(done_ + 1, total_); }
    void reach(qint64 done, qint64 total);

    void setText(const Text& what);

private:
    void open();

    Context& context_;
    QString text_;
    qint64 done_ = 0;
    qint64 total_;
    QElapsedTimer sincePainted_;
    std::unique_ptr<QWidget> window_;
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
};

}  // namespace qm
