#pragma once

#include "ordering/floor/table_button.h"

namespace qm::ordering {

/// A table of a floor plan kept one row a table: orders at it, chooses it for clearing, reserving and joining, moves
/// its order to a free table, splits it through the host's split form and undoes the split. Local or on the server, as
/// the form set's `psqlquery` says.
class tablebtn : public TableButton {
    Q_OBJECT
    Q_PROPERTY(QString pbtableno MEMBER pbtableno)
    Q_PROPERTY(int ptablebind MEMBER ptablebind)

public:
    tablebtn(stdforms& form, QStringView name);

    QString pbtableno;   ///< the main table of a joined table
    int ptablebind = 0;  ///< 0 single, 1 joined, 2 split

    /// Shows its row: status, time seated, diners, amount, printed mark and dining time.
    void showRow(const Row& row);

private:
    void run(int command) override;
    void selectForLayout() override;

    /// The status, time seated, diners and printed mark of a row, without its dining time.
    void showStatusOf(const Row& row);

    void order();
    void followMainTable(const Row& main);
    void startSecondScreen();

    void clearTable();
    void reserve();
    void change();

    void splitOrUndo();
    void undo(const Row& mother);
    void splitTable(const Row& mother);
    void drawSplit(tablebtn& button, const Row& drawn, int key, const Row& mother, const Row& status);
    void redrawMother(const Row& mother);
    void joinChoice(bool forOneBill);
};

}  // namespace qm::ordering
