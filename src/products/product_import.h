#pragma once

#include "platform/data/workspace.h"

namespace qm {

/// The file cannot be read, or holds a value that its field cannot. The text names the line and the field.
class ImportError : public Error {
public:
    using Error::Error;
};

struct ProductImport {
    enum class Format { fixedWidth = 1, commaSeparated };
    enum class Existing { keep = 1, overwrite };

    QString path;   ///< the real one
    Format format;  ///< in a comma-separated file the first line that is not blank holds titles
    Existing existing;
    Fields columns;  ///< the fields of GOODS that the file's columns fill; the first is the code
};

/// The field of GOODS with that name, in any letter case.
std::optional<Field> productField(QStringView name);

/// The column that a field takes in a fixed-width file, where a memo is a text of 250 bytes.
Field fixedWidthColumn(const Field& field);

/// Stores all the rows of the file in GOODS or, when it throws, none. Other workstations' saves to the products wait
/// meanwhile. `progress` is told how much of the file has been read, from 0 to 100. A file that is blank throughout
/// throws ImportError.
void importProducts(Workspace& workspace, const ProductImport& job, const std::function<void(int)>& progress = {});

}  // namespace qm
