#pragma once

#include <QMainWindow>

#include "core/main_program.h"

namespace qm {

/// The window behind all the screens. It cannot be closed: the application ends through the main menu.
class ApplicationWindow final : public QMainWindow, public MainWindow {
public:
    explicit ApplicationWindow(const Context& context) : context_(context) {}

    int displayWidth() const override;
    QSize dress(const Dress& dress) override;
    void undress() override;

private:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    const Context& context_;
    QPixmap picture_;
};

}  // namespace qm
