/*
 * Finds, reads and changes the records of a table on top of the Store that it shares with other
 * Table objects of the session. Walks go by record number or along a tag, run inside Store::read
 * and pass over deleted records. Each entry a walk lands on is compared with its record, unless it
 * is known to be sound, and a contradiction is reported as a damaged index. Changes reserve first,
 * then edit a copy of the record and hand it to Store::write, in the transaction under way or in
 * one of their own.
 */
#include "platform/xbase/table.h"

#include "platform/xbase/upkeep.h"

namespace qm::xbase {
namespace {

enum Direction { backwards = -1, forwards = 1 };

/// A record that a walk has landed on. The bytes that were read anyway come with it.
Record landedOn(int recno, QByteArray&& spare) {
    return {recno, std::move(spare)};
}

/// The first live record from `recno` on.
std::optional<Record> walkRecords(Store& store, int recno, Direction direction) {
    const RecordFile& records = store.records();
    // A walk back may start from a record that is gone: with 10 records left, a step back from 15
    // asks for 14 and goes on at 10.
    if (direction == backwards) recno = std::min(recno, records.count());
    for (; recno >= 1 && recno <= records.count(); recno += direction)
        if (QByteArray spare; records.peek(recno, spare).front() != deletedMark)
            return landedOn(recno, std::move(spare));
    return std::nullopt;
}

/// The record's bytes, fetched or as they are now.
QByteArrayView bytesOf(Store& store, const Record& record, QByteArray& spare) {
    if (record.isFetched()) return record.bytes;
    if (record.recno >= 1 && record.recno <= store.records().count()) return store.records().peek(record.recno, spare);
    // A record outside the table, such as one whose append was rolled back, counts as blank and
    // deleted. So a walk still gets an entry to start from, and fetch gets bytes of the right
    // length.
    spare = store.layout().blankRecord();
    spare[0] = deletedMark;
    return spare;
}

/// A walk along a tag, in its own order or against it.
class TagWalk {
public:
    // A walk refers to the index's own keys and tree, so it is built anew inside each reading and
    // must not outlive it. indexFor checks the tag first.
    TagWalk(Store& store, int tag, Direction direction) : TagWalk(store, store.indexFor(tag), tag, direction) {}

    std::optional<Record> fromStart() const { return beyond(ascends_ ? Entry() : pastAllWith({})); }
    std::optional<Record> after(const Record& record) const {
        QByteArray spare;
        return beyond(keys_.entryOf(record.recno, bytesOf(store_, record, spare)));
    }

    std::optional<Record> from(const Value& value, bool mustMatch) const {
        const auto [key, isExact] = keys_.keyFor(value);
        if (mustMatch && !isExact) return std::nullopt;
        // An entry is a key followed by its record number, so the bare key sorts just before its
        // entries, and an ascending walk starts there. A descending walk starts behind them and
        // meets them first. An ascending one whose key is not exact starts behind them too, and so
        // skips them.
        if (ascends_ && isExact) return beyond(key, mustMatch ? key : std::string_view(), true);
        return beyond(pastAllWith(key), mustMatch ? key : std::string_view(), true);
    }

private:
    // Forwards means the tag's own order. On a descending tag that is against the tree's: both
    // sides of the comparison are true, so ascends_ is false.
    TagWalk(Store& store, const CompoundIndex& index, int tag, Direction direction)
        : store_(store),
          tag_(tag),
          keys_(index.keys(tag)),
          tree_(index.tree(tag)),
          ascends_((direction == forwards) != keys_.tag().descending) {}

    // Fills up with the highest byte, over the record number as well. With keys of 4 bytes, AB
    // becomes AB, two bytes FF and the number's bytes FF, which sorts behind the entries beginning
    // with AB.
    Entry pastAllWith(std::string key) const {
        key.resize(keys_.shape().length + recnoSize, '\xFF');
        return key;
    }

    /// The first live record past `place` whose entry begins with `key`. Where the answer is none, the entry that
    /// ended the search must be true to its record; and so must the one before the place where the search began, as
    /// damage that changed the key of what was sought moves it to one side or the other.
    std::optional<Record> beyond(EntryView origin, std::string_view key = {}, bool isFirstStep = false) const {
        Entry passed;  // the entry of the last deleted record passed by
        for (EntryView place = origin;; isFirstStep = false) {
            // A view into the tree, which the next search may take away.
            const std::optional<EntryView> entry = ascends_ ? tree_.viewAfter(place) : tree_.viewBefore(place);
            if (!entry || !entry->starts_with(key)) {
                if (entry) check(*entry);
                if (!isFirstStep) return std::nullopt;
                // Looks at the neighbour on the other side of the origin. The added zero byte
                // makes the smallest entry greater than place, so in an ascending walk an entry
                // equal to place itself is found too.
                const auto left = ascends_ ? tree_.before(Entry(place) + '\0') : tree_.after(place);
                if (left) check(*left);
                return std::nullopt;
            }
            if (auto landed = recordOf(*entry); landed && !landed->isDeleted) return std::move(landed->record);
            passed = *entry;
            place = passed;
        }
    }

    struct Landing {
        Record record;
        bool isDeleted;
    };

    /// Nothing for a record that another program is writing. An entry that is a view into its node may be remembered
    /// as sound by where it lies, which a copy may not.
    std::optional<Landing> recordOf(EntryView entry, bool isInNode = true) const {
        const auto recno = static_cast<int>(recnoOf(entry));
        if (recno >= 1 && recno <= store_.records().count()) {
            // The record comes back without its bytes, which Table::fetch reads when they are
            // asked for.
            if (isInNode && store_.isKnownSound(tag_, recno, entry)) return Landing{landedOn(recno, {}), false};
            QByteArray spare;
            const QByteArrayView bytes = store_.records().peek(recno, spare);
            if (isEntryOf(keys_, entry, bytes)) {
                const bool isDeleted = bytes.front() == deletedMark;
                if (!isDeleted && isInNode) store_.noteSound(tag_, recno, entry);
                return Landing{landedOn(recno, std::move(spare)), isDeleted};
            }
            // Another program writes a record before its keys, and has it locked meanwhile.
            if (store_.isBeingWrittenByAnotherProgram(recno)) return std::nullopt;
        }
        // Reached when the entry names a record outside the table, say 50 of 40, or does not fit a
        // record that no other program has locked.
        throwDamagedIndex(pathOf(store_.layout().path(), Part::index));
    }

    void check(EntryView entry) const { recordOf(entry, false); }

    Store& store_;
    int tag_;
    const TagKeys& keys_;
    const Tree& tree_;
    bool ascends_;
};

std::optional<Record> start(Store& store, Order order, Direction direction) {
    // The reading may be run twice. It keeps nothing between runs: the walk and its starting point
    // are worked out again each time.
    return store.read([&] {
        if (order) return TagWalk(store, *order, direction).fromStart();
        return walkRecords(store, direction == forwards ? 1 : store.records().count(), direction);
    });
}

std::optional<Record> step(Store& store, Order order, const Record& from, Direction direction) {
    return store.read([&] {
        // Along a tag the walk goes on from the entry that the bytes of `from` give. If they were
        // fetched before the record's key changed, that is the old place, not the new one.
        return order ? TagWalk(store, *order, direction).after(from)
                     : walkRecords(store, from.recno + direction, direction);
    });
}

void fill(Store& store, QByteArray& record, const Row& values) {
    for (const auto& [name, value] : values) {
        const std::optional<int> field = store.layout().find(name);
        if (!field) throw Error(Text(u"%1 沒有欄位 %2", u"%1 has no field %2").arg(store.layout().path(), name));
        store.codec().set(record, *field, value);
    }
}

/// Runs a write in the transaction that is under way, else in one of its own.
template <class Writing>
Record inTransaction(Store& store, const Writing& writing) {
    // Inside a transaction a failure goes to whoever began it, as only the whole can be run again.
    // Otherwise transact may call `writing` several times, so it must work everything out anew on
    // each call.
    if (store.session().depth() > 0) return writing();
    Record written;
    transact(store.session(), [&] { written = writing(); });
    return written;
}

template <class Edit>
Record appendRecord(Store& store, const Edit& edit) {
    return inTransaction(store, [&] {
        // The number of the new record is worked out only after this: until the table is reserved,
        // another session could append and take it.
        store.reserveNextRecord();
        Record record{store.records().count() + 1, store.layout().blankRecord()};
        edit(record.bytes);
        store.write(nullptr, record);
        return record;
    });
}

template <class Edit>
Record changeRecord(Store& store, int recno, const Edit& edit) {
    return inTransaction(store, [&] {
        // A number below 1 is not passed on to be locked. The range is checked only afterwards,
        // because the count cannot change by another's hand once the table is reserved.
        store.reserveRecord(std::max(recno, 1));
        if (recno < 1 || recno > store.records().count())
            throw FileError(store.layout().path(), Text(u"沒有第 %1 筆記錄", u"there is no record %1").arg(recno));
        const Record before{recno, store.records().read(recno)};
        Record record = before;
        edit(record.bytes);
        // An edit that changes no byte writes nothing, so by itself it gives the commit nothing to
        // save.
        if (record.bytes != before.bytes) store.write(&before, record);
        return record;
    });
}

}  // namespace

Table::Table(Session& session, const QString& path, Sharing sharing)
    : store_(Store::open(session, path)), sharing_(sharing) {
    // When this throws, the destructor does not run. That keeps the count right, as
    // beginExclusiveUse counts only after it has succeeded.
    if (sharing == Sharing::exclusive) store_->beginExclusiveUse();
}

Table::~Table() {
    // Locks are kept under this object's address, so they must go before a later Table can get the
    // same address.
    tidyUp([&] { unlock(); });
    if (sharing_ == Sharing::exclusive) store_->endExclusiveUse();
}

void Table::create(Session& session, const QString& path, const Fields& fields, const std::vector<Tag>& tags) {
    createFiles(session.files(), Layout::define(path, fields, {}), tags);
}

const QString& Table::path() const {
    return store_->layout().path();
}

const Fields& Table::fields() const {
    return store_->layout().fields();
}

const CodePage& Table::codePage() const {
    return store_->layout().codePage();
}

std::optional<int> Table::findField(QStringView name) const {
    return store_->layout().find(name);
}

const std::vector<Tag>& Table::tags() const {
    static const std::vector<Tag> none;
    return store_->index() != nullptr ? store_->index()->tags() : none;
}

std::optional<int> Table::findTag(QStringView name) const {
    const auto found = std::ranges::find_if(tags(), [&](const Tag& tag) { return sameName(tag.name, name); });
    return found != tags().end() ? std::optional<int>(found - tags().begin()) : std::nullopt;
}

int Table::recordCount() {
    int count = 0;
    holdingStill([&] { count = store_->records().count(); });
    return count;
}

std::optional<Record> Table::read(int recno) {
    return store_->read([&]() -> std::optional<Record> {
        if (recno < 1 || recno > store_->records().count()) return std::nullopt;
        return Record{recno, store_->records().read(recno)};
    });
}

Value Table::get(const Record& record, int field) {
    fetch(record);
    return store_->codec().get(record.bytes, field);
}

void Table::fetch(const Record& record) {
    if (record.isFetched()) return;
    record.bytes = store_->read([&] {
        QByteArray spare;
        return bytesOf(*store_, record, spare).toByteArray();
    });
}

std::optional<Record> Table::first(Order order) {
    return start(*store_, order, forwards);
}

std::optional<Record> Table::last(Order order) {
    return start(*store_, order, backwards);
}

std::optional<Record> Table::next(Order order, const Record& from) {
    return step(*store_, order, from, forwards);
}

std::optional<Record> Table::previous(Order order, const Record& from) {
    return step(*store_, order, from, backwards);
}

std::optional<Record> Table::seek(int tag, const Value& key) {
    return store_->read([&] { return TagWalk(*store_, tag, forwards).from(key, true); });
}

std::optional<Record> Table::seekFrom(int tag, const Value& key) {
    // Without a match, the walk lands on the next record in the tag's order: on a descending tag
    // with keys 7, 4 and 2, a seek from 5 gives 4.
    return store_->read([&] { return TagWalk(*store_, tag, forwards).from(key, false); });
}

void Table::holdingStill(const std::function<void()>& reading) {
    const std::shared_ptr<Store> store = store_;  // `reading` may close this table
    store->reserve();
    // While this lives, other sessions cannot finish a commit to the table, so a long `reading`
    // uses up their patience.
    const Store::Hold hold(*store);
    reading();
}

Record Table::append(const Row& values) {
    return appendRecord(*store_, [&](QByteArray& bytes) { fill(*store_, bytes, values); });
}

Record Table::appendCopy(Table& source, const Record& record) {
    // Fetched ahead of the transaction, so that each run of it copies from the same bytes. Fields
    // without a namesake in the source stay blank.
    source.fetch(record);
    return appendRecord(*store_, [&](QByteArray& bytes) {
        for (int field = 0; field < std::ssize(fields()); ++field)
            if (const std::optional<int> namesake = source.findField(fields()[field].name))
                store_->codec().copy(bytes, field, source.store_->codec(), record.bytes, *namesake);
    });
}

Record Table::update(int recno, const Row& values) {
    return changeRecord(*store_, recno, [&](QByteArray& bytes) { fill(*store_, bytes, values); });
}

Record Table::recodeTexts(int recno, const Recoding& recoding) {
    return changeRecord(*store_, recno, [&](QByteArray& bytes) {
        for (int field = 0; field < std::ssize(fields()); ++field)
            if (fields()[field].valueType() == Value::Type::text) store_->codec().recode(bytes, field, recoding);
    });
}

Record Table::remove(int recno) {
    // Only the mark changes. The record keeps its number, and walks pass over it. Removing it
    // again changes no byte and writes nothing.
    return changeRecord(*store_, recno, [](QByteArray& bytes) { bytes[0] = deletedMark; });
}

void Table::reserve() {
    store_->reserve();
}

void Table::reserve(int recno) {
    // Outside a transaction Store::reserve does nothing, but reserveRecord could go on to lock the
    // record, with no transaction end to free it. Hence the check of the depth.
    if (store_->session().depth() > 0) store_->reserveRecord(std::max(recno, 1));
}

bool Table::tryLockTable() {
    // Locked in the name of this Table, not of its store. So the lock outlasts the end of a
    // transaction, which frees only the store's, and goes with unlock or the destructor.
    return store_->locks().tryLockTable(this);
}

bool Table::tryLockRecord(int recno) {
    return recno >= 1 && store_->locks().tryLockRecord(this, recno);
}

void Table::unlock() {
    store_->locks().release(this);
}

void Table::pack() {
    rewrite(*store_, Keep::liveRecords, tags());
}

void Table::zap() {
    rewrite(*store_, Keep::nothing, tags());
}

void Table::reindex() {
    // tags() throws when the index cannot be read. The overload that is given the definitions does
    // not ask for them here.
    reindex(tags());
}

void Table::reindex(const std::vector<Tag>& tags) {
    rebuildIndex(*store_, tags);
}

}  // namespace qm::xbase
