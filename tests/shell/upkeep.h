#pragma once

#include "support/workstation.h"

namespace qm {

/// A workstation whose database holds products with memos, phrases, word sets and a deleted record.
class UpkeepTest : public WorkstationTest {
protected:
    UpkeepTest();

    /// Every record of every table of the database in the folder, deleted ones left out, field by field.
    static QStringList contentOf(const QString& dataFolder);

    QString data() const { return folder.path(u"data"_s); }

    /// The content of the database as the fixture made it.
    QStringList filled;
};

}  // namespace qm
