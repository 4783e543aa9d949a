#pragma once

#include "ordering/floor/table_button.h"

namespace qm::ordering {

/// A table of a floor plan kept one row an area, with 25 table slots in numbered columns: orders at it, moves its order
/// to a free table and chooses it for clearing. Local or on the server, as the form set's `psqlquery` says.
class qmtablebtn : public TableButton {
    Q_OBJECT
    Q_PROPERTY(QString pbtrem MEMBER pbtrem)
    Q_PROPERTY(QString ptableno MEMBER ptableno)

public:
    qmtablebtn(stdforms& form, QStringView name);

    QString pbtrem;    ///< the main table of the joined group, or empty
    QString ptableno;  ///< carried for the host

    /// Shows the slot of its area's row.
    void showSlot(const Row& areaRow, int slot);

private:
    void pressed() override;
    void run(int command) override;

    void order();
    void change();
    void clearTable();
};

}  // namespace qm::ordering
