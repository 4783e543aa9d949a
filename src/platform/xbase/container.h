#pragma once

#include <QStringList>

#include "platform/xbase/table.h"

namespace qm::xbase {

/// What a container records of a view, for other programs to read. The engine runs no SQL.
struct ViewDescription {
    QString name;
    QString table;
    QString select;  ///< the query, in SQL
    Fields columns;
    QStringList key;  ///< the columns that identify a row written back; empty when nothing is written back
};

/// An open database container (DBC), which lists tables and views and holds the long names of their fields.
///
/// Whoever has one of its tables open has the container open, shared. So an exclusive opening succeeds only when no
/// other session uses any of the tables, and keeps them all out while it lasts.
class Container {
public:
    /// Throws InUseError when another session's use refuses the opening.
    Container(Session& session, const QString& path, Sharing sharing = Sharing::shared);

    /// Makes an empty container in place of any files of that name. Throws InUseError when anyone has those open.
    static void create(Session& session, const QString& path);

    /// Makes the empty table `name`.DBF beside the container, in place of any files and any entry of that name.
    void createTable(const QString& name, const Fields& fields, const std::vector<Tag>& tags = {});

    /// Records a view, in place of any of that name.
    void addView(const ViewDescription& view);

    // In lower case, in the order of their creation.
    QStringList tables();
    QStringList views();

private:
    Session& session_;
    Table objects_;
};

}  // namespace qm::xbase
