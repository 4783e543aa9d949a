/*
 * Keeps the open cursors in a list, one to an alias, and runs transactions over their tables.
 * `cursorOver` turns a name into a view or a bare table, `open` sets the cursor up, and `adopt`
 * puts it in the list. Queries read the row store beneath a cursor, while expressions look for
 * cursor fields before variables. A transaction has two sides that must move together: the
 * session's writes to the files, and the undo functions for what changed in memory.
 */
#include "platform/data/workspace.h"

#include <QFileInfo>

#include <algorithm>

#include "platform/data/buffered_cursor.h"
#include "platform/data/query.h"
#include "platform/data/table_store.h"
#include "platform/data/views.h"
#include "platform/values/big5.h"
#include "platform/values/files.h"

namespace qm {
namespace {

/// Every cursor is a BufferedCursor: the interface keeps its workings from those who use it.
BufferedCursor& workingsOf(Cursor& cursor) {
    return dynamic_cast<BufferedCursor&>(cursor);
}

// Backslashes become slashes first, since QFileInfo parts folders at a backslash only on Windows.
// Only the last extension goes: stock.old.dbf gives stock.old.
QString aliasFor(const QString& name) {
    return QFileInfo(trim(name).replace(u'\\', u'/')).completeBaseName();
}

const Fields* fieldsOf(const FieldReader& row) {
    if (const auto* cursor = dynamic_cast<const Cursor*>(&row)) return &cursor->fields();
    const auto* reader = dynamic_cast<const RowReader*>(&row);
    return reader ? &reader->fields() : nullptr;
}

Value paddedValue(const FieldReader& row, QStringView name) {
    Value value = row.get(name);
    const Fields* fields = value.isText() ? fieldsOf(row) : nullptr;
    if (!fields) return value;
    const Field& field = (*fields)[indexOf(*fields, name).value()];
    if (field.type != FieldType::character) return value;
    // Fills the text with blanks up to the field's width, counted by `big5::width` and not in
    // QChars: a field of 10 and a text of width 4 give six blanks. A text that is already as wide
    // gets none.
    return value.text() + QString(std::max(field.width - big5::width(value.text()), 0), u' ');
}

/// The fields of the workspace's cursors, in front of the environment's variables.
class WorkspaceScope final : public Scope {
public:
    WorkspaceScope(const Workspace& workspace, const Scope* outer, const FieldReader* current)
        : workspace_(workspace), outer_(outer), current_(current) {}

    // An empty alias means the current row. An alias that is not open, or a row without that
    // field, passes the question on to the outer scope; without one the answer is empty.
    std::optional<Value> lookUp(QStringView alias, QStringView name) const override {
        const FieldReader* row = alias.isEmpty() ? current_ : workspace_.find(alias);
        if (row && row->has(name)) return paddedValue(*row, name);
        if (!outer_) return std::nullopt;
        return outer_->lookUp(sameName(alias, u"m") ? QStringView() : alias, name);  // m.name is always a variable
    }

    std::optional<Value> call(QStringView function, const Values& arguments) const override {
        return outer_ ? outer_->call(function, arguments) : std::nullopt;
    }

    int recno() const override {
        const auto* cursor = dynamic_cast<const Cursor*>(current_);
        return cursor ? cursor->recno() : 0;
    }

    DateFormat dateFormat() const override { return outer_ ? outer_->dateFormat() : Scope::dateFormat(); }
    QDateTime now() const override { return outer_ ? outer_->now() : Scope::now(); }

private:
    const Workspace& workspace_;
    const Scope* outer_;
    const FieldReader* current_;
};

}  // namespace

Workspace::Workspace(const Environment& environment) : environment_(environment) {
    // A structure update that was cut off while it put the new database folder in place.
    finishExchangesIn(environment.paths.programFolder());
    const auto whileWaiting = [&environment] {
        if (environment.whileWaiting) environment.whileWaiting();
    };
    session_ = std::make_unique<xbase::Session>(
        xbase::Session::Options{.whileWaiting = whileWaiting, .files = environment.files});
}

Workspace::~Workspace() {
    closeAll();
}

std::unique_ptr<Cursor> Workspace::cursorOver(const QString& name, Sharing sharing) {
    const auto& views = environment_.views;
    const auto view = std::ranges::find_if(views, [&](const View& each) { return sameName(each.name, trim(name)); });
    const QString file = withDefaultExtension(view == views.end() ? trim(name) : view->table, u"dbf");
    auto path = environment_.paths.find(file);
    if (!path && !environment_.databaseFolder.isEmpty())
        path = environment_.paths.find(environment_.databaseFolder + u'/' + file);
    if (!path) throw FileError(file, {u"找不到資料表", u"there is no such table"});
    auto table = std::make_unique<TableStore>(*session_, *path, sharing);
    if (view != views.end()) return openView(*view, std::move(table), *this);
    return std::make_unique<BufferedCursor>(std::move(table));
}

Cursor& Workspace::open(const QString& name, const Opening& how) {
    // The cursor joins the list as the last step, so when the opening or the order fails, a cursor
    // that already has this alias stays open.
    std::unique_ptr<Cursor> cursor = cursorOver(name, how.sharing);
    if (!how.order.isEmpty()) {
        cursor->setOrder(how.order);
        cursor->top();
    }
    cursor->setBuffering(how.buffering);
    return adopt(how.alias.isEmpty() ? aliasFor(name) : how.alias, std::move(cursor));
}

Cursor& Workspace::open(const QString& name) {
    return open(name, Opening());
}

Cursor& Workspace::use(const QString& name) {
    Cursor* cursor = find(name);
    return cursor ? *cursor : open(name);
}

Cursor& Workspace::create(const QString& path, const Fields& fields, const std::vector<Tag>& tags) {
    const QString file = environment_.paths.resolve(withDefaultExtension(trim(path), u"dbf"));
    close(aliasFor(path));
    xbase::Table::create(*session_, file, fields, tags);
    return open(file, {.sharing = Sharing::exclusive});
}

Cursor& Workspace::adopt(const QString& alias, std::unique_ptr<Cursor> cursor) {
    workingsOf(*cursor).join([this](std::function<void()> undo) {
        if (inTransaction()) undos_.push_back(std::move(undo));
    });
    cursor->setObjectName(trim(alias).toLower());
    // The new cursor is not in the list yet, so `find` gives the one it replaces, and the
    // selection moves over before that one closes. The test for null matters: with nothing
    // selected and no such alias both sides are null, and the new cursor would become selected.
    if (selected_ && selected_ == find(alias)) selected_ = cursor.get();
    close(cursor->alias());
    return *cursors_.emplace_back(std::move(cursor));
}

Cursor* Workspace::find(QStringView alias) const {
    const auto found =
        std::ranges::find_if(cursors_, [&](const auto& cursor) { return sameName(cursor->alias(), alias.trimmed()); });
    return found == cursors_.end() ? nullptr : found->get();
}

Cursor& Workspace::operator[](QStringView alias) const {
    if (Cursor* cursor = find(alias)) return *cursor;
    throw Error(Text(u"資料表 %1 未開啟", u"The table %1 is not open").arg(alias));
}

QStringList Workspace::aliases() const {
    QStringList aliases;
    for (const auto& cursor : cursors_) aliases << cursor->alias();
    return aliases;
}

void Workspace::close(QStringView alias) {
    const auto place = std::ranges::find(cursors_, find(alias), &std::unique_ptr<Cursor>::get);
    if (place == cursors_.end()) return;
    // Those who hear of its end must find the list in order.
    const std::unique_ptr<Cursor> closing = std::move(*place);
    // The cursor itself is destroyed after this line, when `closing` leaves the scope;
    // `selected_`, a QPointer, then becomes null if it pointed there.
    cursors_.erase(place);
}

void Workspace::closeAll() {
    while (!cursors_.empty()) close(cursors_.back()->alias());
}

Cursor* Workspace::selected() const {
    return selected_;
}

void Workspace::select(Cursor* cursor) {
    selected_ = cursor;
}

Rows Workspace::rows(const Query& query) {
    if (Cursor* open = find(query.from)) return answer(workingsOf(*open).store(), query);
    // The temporary cursor lives to the end of this statement, long enough for the answer, and
    // does not enter the list.
    return answer(workingsOf(*cursorOver(query.from, Sharing::shared)).store(), query);
}

std::optional<Row> Workspace::first(Query query) {
    query.limit = 1;
    Rows found = rows(query);
    return found.empty() ? std::nullopt : std::optional(std::move(found.front()));
}

std::unique_ptr<Cursor> Workspace::cursor(const Query& query) {
    const std::unique_ptr<Cursor> opened = find(query.from) ? nullptr : cursorOver(query.from, Sharing::shared);
    RowStore& store = workingsOf(opened ? *opened : *find(query.from)).store();
    return memoryCursor(columnsOf(store, query.columns), answer(store, query));
}

Value Workspace::evaluate(const Expression& expression, const FieldReader* current) const {
    return expression.evaluate(WorkspaceScope(*this, environment_.scope, current ? current : selected()));
}

bool Workspace::inTransaction() const {
    return transactions_ > 0;
}

void Workspace::transact(const std::function<void()>& work) {
    for (;;) {
        try {
            // Only the outermost transaction may be rerun, since a nested one cannot take back
            // what the work around it did. `work` must bear being run more than once, also in what
            // it changes outside the tables.
            Transaction transaction(*this, inTransaction() ? xbase::Session::Rerun::no : xbase::Session::Rerun::yes);
            work();
            transaction.commit();
            return;
        } catch (const Error&) {
            // By now the failed transaction has lowered the count. In a nested call it is still
            // above 0, say from 2 down to 1, so the error goes on to the outer call, which decides
            // about another run.
            if (inTransaction() || !session_->mayTryAgain()) throw;
        }
    }
}

// Runs the undo functions from the newest back until `count` remain. With 3 from the outer
// transaction and 2 from a nested one, rolling back the nested one runs the fifth, then the
// fourth, and keeps 3. An undo that throws ends the program, as the function is noexcept.
void Workspace::undoDownTo(size_t count) noexcept {
    for (; undos_.size() > count; undos_.pop_back()) undos_.back()();
    // A row read during the transaction may show what was rolled back, so no cursor may keep its
    // current one.
    for (const auto& cursor : cursors_) workingsOf(*cursor).forgetCurrentRow();
}

Transaction::Transaction(Workspace& workspace, xbase::Session::Rerun rerun)
    : workspace_(workspace), undosBefore_(workspace.undos_.size()) {
    workspace_.session_->begin(rerun);
    // Counted only once `begin` has succeeded; if it throws, no destructor runs to lower the count
    // again.
    ++workspace_.transactions_;
}

Transaction::~Transaction() {
    if (!running_) return;
    --workspace_.transactions_;
    workspace_.session_->rollback();
    workspace_.undoDownTo(undosBefore_);
}

void Transaction::commit() {
    // Clearing the flag first makes a second commit do nothing, and keeps the destructor from
    // rolling back after a commit that failed, where the catch block undoes the memory.
    if (!std::exchange(running_, false)) return;
    --workspace_.transactions_;
    try {
        workspace_.session_->commit();
    } catch (...) {
        workspace_.undoDownTo(undosBefore_);
        throw;
    }
    // A nested commit keeps its undo functions, because the outer transaction can still be rolled
    // back and then needs them.
    if (!workspace_.inTransaction()) workspace_.undos_.clear();
}

}  // namespace qm
