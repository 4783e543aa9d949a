#pragma once

#include "framework/panels.h"

class QTableWidget;

namespace qm {

/// All the words that fit the phonetic symbols typed, eight to a row, with four buttons that page through them.
class CandidateGrid : public Card {
public:
    /// `choose` gets the word of the cell touched, which is empty for a cell without one.
    CandidateGrid(stdforms& form, std::function<void(const QString& word)> choose);

    /// Shows the grid at its first row.
    void open(const QStringList& words);

private:
    QTableWidget* grid_;
};

}  // namespace qm
