#pragma once

#include "framework/stdforms.h"

class QProgressBar;

namespace qm {

class getkey;
class stextbox;
struct BoxText;

/// The data maintenance `autondx`: packs and re-indexes the database ST, or updates its structure, and runs the
/// commands typed into its box after "@". It answers true when a maintenance or an update is complete, and false when
/// it was refused or left; the main program records the new version only after true.
class autondx : public stdforms {
    Q_OBJECT

public:
    explicit autondx(Context& context);

    /// The progress as its box shows it: "  20%" after one table of five, "100%" at the end.
    static QString progressText(int done, int total);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeNotice();
    QWidget* makeProgress();
    QWidget* makeButtons();

    /// Runs the "@" command of the box; false when the box holds none.
    bool runTypedCommand(const BoxText& box);
    void maintain();
    void updateStructure();
    void showProgress(int done, int total);
    void finish(const Text& message);

    QPixmap background_;
    getkey* box_;
    stextbox* percentage_;
    QProgressBar* bar_;
};

/// Lets the main program and the main menu open the data maintenance.
void addDataMaintenance(Context& context);

}  // namespace qm
