#pragma once

#include "framework/screen_base.h"

namespace qm {

class gendbc;

/// The data maintenance `autondx`: packs and re-indexes the database ST, or updates its structure, and runs the
/// commands typed into its box after "@". It answers true when a maintenance or an update is complete, false when one
/// failed part-way, and an empty text when it was left without one or refused one, which changed nothing. The main
/// program records a new version after anything but false. Its texts are Chinese only.
class autondx : public stdforms {
    Q_OBJECT

public:
    explicit autondx(Context& context);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeButtons();
    void maintain();
    void updateStructure();

    QPixmap background_;
    gendbc* panel_;
};

/// Lets the main program and the main menu open the data maintenance.
void addDataMaintenance(Context& context);

}  // namespace qm
