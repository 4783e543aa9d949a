#pragma once

// The samples of installation/samples as rows of the database.

#include "platform/values/row.h"

namespace qm {

/// Rows of `GOODS`.
Rows sampleProducts();

struct SamplePhrases {
    Rows groups;   ///< of `PHMST`
    Rows phrases;  ///< of `PHRASE`
};
SamplePhrases samplePhrases(QDate today);

}  // namespace qm
