#pragma once

#include "core/context.h"

namespace qm::ordering {

/// A table in the temporary folder that a control hands to a host's dialog by its path or alias.
/// It starts open, selected and at its first row; when it ends it is closed and its files are deleted.
class WorkTable {
public:
    /// Of each row it takes the values that it has fields for.
    WorkTable(Context& context, Fields fields, const Rows& rows = {});
    ~WorkTable();
    Q_DISABLE_COPY_MOVE(WorkTable)

    const QString& path() const { return path_; }
    const QString& alias() const { return alias_; }

    /// Opens it again when the dialog closed it.
    Cursor& cursor() const;

private:
    void erase() noexcept;

    Context& context_;
    QString path_;
    QString alias_;
    KeptSelection selection_;
};

}  // namespace qm::ordering
