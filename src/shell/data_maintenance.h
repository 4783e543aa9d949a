#pragma once

#include "framework/stdforms.h"

namespace qm {

class gendbc;

/// The data maintenance `autondx`: packs and re-indexes the database ST, or updates its structure, and runs the
/// commands typed into its box after "@". It answers true when a maintenance or an update is complete, and false when
/// it was refused or left; the main program records the new version only after true. Its texts are Chinese only.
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
