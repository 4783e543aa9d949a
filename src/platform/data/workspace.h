#pragma once

#include <memory>

#include "platform/data/cursor.h"
#include "platform/values/paths.h"
#include "platform/xbase/errors.h"
#include "platform/xbase/expression.h"
#include "platform/xbase/file_system.h"
#include "platform/xbase/session.h"
#include "platform/xbase/tag.h"

namespace qm {

namespace xbase {
class Session;
}

/// A question to the local tables. It sees what is stored, not what waits in a buffer, and moves no cursor.
struct Query {
    QString from;         ///< the alias of an open cursor, else a table's name or path
    Row equal;            ///< the values that a row must hold; answered from a tag where one serves
    Condition where;      ///< a further test; may be empty
    QStringList columns;  ///< empty for all
    QStringList orderBy;  ///< empty for the order of the records
    bool descending = false;
    bool distinct = false;
    int limit = 0;  ///< 0 for none
};

/// A named query over one table, which opens as a cursor.
struct View {
    /// How `field` must relate to the parameter, which is read at every opening and requery.
    enum class Match { equal, from };
    struct Parameter {
        QString field;
        Match match = Match::equal;
        QString expression;  ///< evaluated in the workspace: "pkeyvalue", "phmst_v.phmstno"
    };

    QString name;
    QString table;
    QStringList columns;  ///< empty for all
    std::optional<Parameter> parameter;
    QString filter;   ///< an Expression; empty for all rows
    QString orderBy;  ///< a field; empty for the order of the records
    QStringList key;  ///< the columns that identify a row written back; empty when changes stay in the cursor
};

/// What all the workspaces of one workstation have in common.
struct Environment {
    Paths paths;

    /// Gives expressions their variables, procedures, date format and clock. May be null.
    const Scope* scope = nullptr;

    /// Called again and again while a write waits for another workstation, so that the window stays painted.
    std::function<void()> whileWaiting;

    std::vector<View> views;

    /// Where a table is looked for when the search path does not lead to it.
    QString databaseFolder;

    /// The disk under the tables of the workspaces made from now on.
    std::shared_ptr<xbase::FileSystem> files = xbase::nativeFileSystem();
};

/// The open cursors of a screen, by alias, one of them selected. Two workspaces share, lock and exclude one another
/// exactly as two workstations do.
class Workspace {
public:
    /// `environment` must outlive the workspace.
    explicit Workspace(const Environment& environment);
    ~Workspace();
    Q_DISABLE_COPY_MOVE(Workspace)

    struct Opening {
        Sharing sharing = Sharing::shared;
        QString alias;  ///< empty for the view's name or the file's base name
        QString order;
        Buffering buffering = Buffering::none;
    };

    /// Opens the view of that name, or the table of that name or path (found along the search path), at its first
    /// row, in place of any cursor with the same alias. Throws InUseError when another user refuses the opening.
    Cursor& open(const QString& name, const Opening& how);
    Cursor& open(const QString& name);

    /// The open cursor of that alias, else `open(name)`.
    Cursor& use(const QString& name);

    /// Makes an empty free table in place of any files of that name, and opens it exclusively.
    Cursor& create(const QString& path, const Fields& fields, const std::vector<Tag>& tags = {});

    /// Takes over a cursor made elsewhere, in place of any with that alias.
    Cursor& adopt(const QString& alias, std::unique_ptr<Cursor> cursor);

    Cursor* find(QStringView alias) const;

    /// Throws Error when no cursor of that alias is open.
    Cursor& operator[](QStringView alias) const;
    QStringList aliases() const;

    /// Drops the cursor's waiting changes and locks. Does nothing for an alias that is not open.
    void close(QStringView alias);
    void closeAll();

    /// The work area that programs and list windows take as given. Only `select` and closing it change it.
    Cursor* selected() const;
    void select(Cursor* cursor);

    Rows rows(const Query& query);
    std::optional<Row> first(Query query);

    /// The answer as a memory cursor.
    std::unique_ptr<Cursor> cursor(const Query& query);

    /// A name means a field of `current` (the selected cursor when null), else a variable of the environment;
    /// alias.name means a field of that cursor.
    Value evaluate(const Expression& expression, const FieldReader* current = nullptr) const;

    bool inTransaction() const;

    /// Runs `work` as one transaction; when it gave way to another user's, or read what another program changed
    /// before it could write it, again from the start (see xbase::Session).
    void transact(const std::function<void()>& work);

    /// For work on the files themselves, such as opening a container exclusively, as this workspace's own.
    xbase::Session& session() { return *session_; }

private:
    friend class Transaction;

    std::unique_ptr<Cursor> cursorOver(const QString& name, Sharing sharing);
    void undoDownTo(size_t count) noexcept;

    const Environment& environment_;
    std::unique_ptr<xbase::Session> session_;
    std::vector<std::unique_ptr<Cursor>> cursors_;
    QPointer<Cursor> selected_;
    int transactions_ = 0;
    std::vector<std::function<void()>> undos_;  ///< of what the running transaction changed in memory
};

/// Makes the writes of a workspace all or nothing, also across a crash or a power cut. Without `commit` they are
/// undone when the scope ends. Transactions nest; only the outermost commit makes anything visible and durable.
///
/// From a table's first use inside the transaction until its end nobody else writes to that table, so a test made
/// inside still holds at the commit. Outside a transaction every write is one of its own.
class Transaction {
public:
    explicit Transaction(Workspace& workspace, xbase::Session::Rerun rerun = xbase::Session::Rerun::no);
    ~Transaction();
    Q_DISABLE_COPY_MOVE(Transaction)

    void commit();

private:
    Workspace& workspace_;
    size_t undosBefore_;
    bool running_ = true;
};

/// Selects again, when the scope ends, the cursor that is selected now, if it is still open.
class KeptSelection {
public:
    explicit KeptSelection(Workspace& workspace) : workspace_(workspace), cursor_(workspace.selected()) {}
    ~KeptSelection() {
        if (cursor_) workspace_.select(cursor_);
    }
    Q_DISABLE_COPY_MOVE(KeptSelection)

private:
    Workspace& workspace_;
    QPointer<Cursor> cursor_;
};

}  // namespace qm
