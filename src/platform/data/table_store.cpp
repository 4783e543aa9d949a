/*
 * Gives the rows of one xbase table by record number or along a tag, and changes them. Every walk
 * goes through step or a tag's next row, starting from a row the caller holds. A search by values
 * lets a tag answer for one of the fields when it can and tests the other values row by row;
 * otherwise it reads record by record. Updates and removals first reserve the record, then read it
 * again and compare it with the caller's copy, all within one transaction.
 */
#include "platform/data/table_store.h"

#include <QFileInfo>

namespace qm {
namespace {

// A filter that only leaves out deleted records still counts as listing every row, because a store
// never hands those out. Blanks and dots are dropped first, so ".NOT. DELETED()" is compared as
// "NOTDELETED()".
bool listsEveryRowRising(const Tag& tag) {
    if (tag.unique || tag.descending) return false;
    const QString filter = QString(tag.filter).remove(u' ').remove(u'.');
    return filter.isEmpty() || sameName(filter, u"NOTDELETED()") || sameName(filter, u"!DELETED()");
}

}  // namespace

TableStore::TableStore(xbase::Session& session, const QString& path, Sharing sharing)
    : TableStore(session, std::make_unique<xbase::Table>(session, path, sharing)) {}

TableStore::TableStore(xbase::Session& session, std::unique_ptr<xbase::Table> table)
    : RowStore(table->fields()), session_(session), table_(std::move(table)) {}

// ---- Reading

MaybeRow TableStore::read(int recno) {
    MaybeRow row = table_->read(recno);
    // A deleted record reads as no row, so update and remove treat it just like one that cannot be
    // found.
    if (row && row->isDeleted()) row.reset();
    return row;
}

MaybeRow TableStore::step(xbase::Order order, const MaybeRow& row, bool backwards) {
    if (backwards) return row ? table_->previous(order, *row) : table_->last(order);
    return row ? table_->next(order, *row) : table_->first(order);
}

// ---- Order and search

void TableStore::setOrder(const QString& tag) {
    // A blank name means the order of the records. The member is set only after the check, so an
    // unknown name leaves the old order in force.
    const xbase::Order order = isBlank(tag) ? xbase::Order() : table_->findTag(trim(tag));
    if (!order && !isBlank(tag))
        throw FileError(table_->path(), Text(u"找不到索引 %1", u"there is no tag %1").arg(tag));
    order_ = order;
}

bool TableStore::orderBy(int column) {
    const xbase::Order tag = tagOn(column);
    if (tag) order_ = tag;
    return tag.has_value();
}

int TableStore::controllingTag() const {
    if (!order_) throwUnordered();
    return *order_;
}

// Only a key that is a bare field name gives a column; a key such as UPPER(NAME) matches no field
// and gives nothing.
std::optional<int> TableStore::keyColumn() const {
    return order_ ? findColumn(QStringView(table_->tags()[*order_].key).trimmed()) : std::nullopt;
}

xbase::Order TableStore::tagOn(int column) const {
    const std::vector<Tag>& tags = table_->tags();
    for (int i = 0; i < std::ssize(tags); ++i)
        if (sameName(QStringView(tags[i].key).trimmed(), fields()[column].name) && listsEveryRowRising(tags[i]))
            return i;
    return std::nullopt;
}

std::optional<TableStore::Lookup> TableStore::lookupFor(const Row& equal) const {
    for (const auto& [name, value] : equal) {
        const int wanted = column(name);
        // A value of another type than its field is not used as a tag key. The search still tests
        // it, through holds.
        if (value.type() != fields()[wanted].valueType()) continue;
        if (const xbase::Order tag = tagOn(wanted)) return Lookup{*tag, wanted, value};
    }
    return std::nullopt;
}

void TableStore::scan(xbase::Order order, bool backwards, const Row& equal, const Visit& visit) {
    table_->holdingStill([&] {
        MaybeRow row = step(order, {}, backwards);
        while (row && (!holds(*row, equal) || visit(*row))) row = step(order, row, backwards);
    });
}

void TableStore::search(const Row& equal, const Visit& visit) {
    const auto lookup = lookupFor(equal);
    if (!lookup) return scan({}, false, equal, visit);
    MaybeRow row = table_->seek(lookup->tag, lookup->key);
    // With A = 5 and B = 2 and a tag on A, this runs through the rows where A is 5, passes over
    // those where B is not 2, and ends at the first row with another A.
    while (row && get(*row, lookup->column) == lookup->key && (!holds(*row, equal) || visit(*row)))
        row = table_->next(lookup->tag, *row);
}

bool TableStore::searchInOrder(const Row& equal, int column, bool descending, const Visit& visit) {
    const xbase::Order tag = tagOn(column);
    // When a tag already answers for one of the values, walking the whole table in the column's
    // order is declined, and the caller has to sort what search finds.
    if (!tag || lookupFor(equal)) return false;
    scan(tag, descending, equal, visit);
    return true;
}

MaybeRow TableStore::locate(const Row& equal, const Test& test) {
    const auto lookup = lookupFor(equal);
    const auto key = keyColumn();
    // The shortcut below compares keys in rising order, so it holds only for record order or for
    // the very tag that tagOn picks. A descending, unique or filtered tag goes the general way.
    const bool orderIsPlain = !order_ || (key && tagOn(*key) == order_);
    if (!orderIsPlain) return RowStore::locate(equal, test);
    // The rows that fit come in the order of the records. Under another tag the one with the lowest key is the first.
    // Without a tag for the values every record is read, in its own order, so that a damaged index cannot hide one.
    const bool firstWillDo = !order_ || (lookup && order_ == lookup->tag);
    MaybeRow best;
    search(equal, [&](const StoredRow& row) {
        if (test && !test(row)) return true;
        // In record order there is no key, but then the visit ends at the first hit and the
        // comparison is never reached. The strict < keeps the earlier of two rows with equal keys.
        if (!best || get(row, *key) < get(*best, *key)) best = row;
        return !firstWillDo;
    });
    return best;
}

// ---- Writing

void TableStore::undisturbed(const std::function<void()>& work) {
    // Work inside an open transaction joins it; otherwise it gets one of its own.
    session_.depth() > 0 ? work() : atomically(work);
}

void TableStore::throwChanged(int recno) const {
    const QString file = QFileInfo(table_->path()).fileName();
    if (recno <= 0)
        throw ConflictError(
            Text(u"%1: 這筆資料已被其他使用者修改或刪除", u"%1: another user has changed or deleted the record")
                .arg(file));
    throw ConflictError(Text(u"%1 第 %2 筆: 這筆資料已被其他使用者修改或刪除",
                             u"%1, record %2: another user has changed or deleted the record")
                            .arg(file)
                            .arg(recno));
}

void TableStore::refuseIfStale(const StoredRow& row, const MaybeRow& now, OnConflict onConflict, bool isInTransaction) {
    // A row that is gone is refused whatever the caller says; inside a transaction, which then reads again. A row of
    // which nothing was read cannot have been read out of date.
    if (now && (!row.isFetched() || now->bytes == row.bytes || onConflict == OnConflict::override)) return;
    // Outside a transaction, a row that has changed but still exists is let through in this mode.
    if (now && onConflict == OnConflict::rereadInTransaction && !isInTransaction) return;
    try {
        throwChanged(row.recno);
    } catch (const ConflictError&) {
        // The error is thrown and caught here because std::current_exception gives it only inside
        // a handler; the session is handed it before it goes on to the caller.
        if (onConflict == OnConflict::rereadInTransaction && isInTransaction)
            session_.mustTryAgain(std::current_exception());
        throw;
    }
}

StoredRow TableStore::update(const StoredRow& row, const Row& values, OnConflict onConflict, Undos&) {
    // Taken before undisturbed, which may open a transaction itself; the conflict rule asks
    // whether the caller was in one.
    const bool isInTransaction = session_.depth() > 0;
    StoredRow written;
    undisturbed([&] {
        table_->reserve(row.recno);
        refuseIfStale(row, read(row.recno), onConflict, isInTransaction);
        written = table_->update(row.recno, values);
    });
    return written;
}

void TableStore::remove(const StoredRow& row, OnConflict onConflict, Undos&) {
    const bool isInTransaction = session_.depth() > 0;
    undisturbed([&] {
        table_->reserve(row.recno);
        const MaybeRow now = read(row.recno);
        // Unlike update, a removal is content to find the record already gone, unless the caller
        // asked for refusal.
        if (!now && onConflict == OnConflict::refuse) throwChanged(row.recno);
        if (!now) return;
        refuseIfStale(row, now, onConflict, isInTransaction);
        table_->remove(row.recno);
    });
}

MaybeRow TableStore::copyFrom(RowStore& source) {
    auto* other = dynamic_cast<TableStore*>(&source);
    if (!other) return std::nullopt;
    const int count = other->recordCount();  // the two may be the same file, which then grows
    MaybeRow last;
    other->walk([&](const StoredRow& row) {
        // When a table is copied into itself, the rows appended meanwhile have numbers above count
        // and are passed over. The walk goes on after them, as a tag may list an older row later.
        if (row.recno <= count) last = table_->appendCopy(*other->table_, row);
        return true;
    });
    return last;
}

}  // namespace qm
