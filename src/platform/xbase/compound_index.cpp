#include "platform/xbase/compound_index.h"

#include "platform/values/big5.h"

namespace qm::xbase {
namespace {

QString textOf(std::string_view key) {
    return trim(big5::decode({key.data(), std::ssize(key)}));
}

/// The names of the tags, by the offsets of their headers, which ascend in the order of creation.
std::map<quint32, QString> readDirectory(IndexPages& pages) {
    if (TagHeader::read(pages.file(), 0).keyLength != directoryShape.length) throwDamagedIndex(pages.file().path());
    const Tree directory(pages, 0, directoryShape);
    std::map<quint32, QString> names;
    for (auto entry = directory.after({}); entry; entry = directory.after(*entry)) {
        const quint32 header = recnoOf(*entry);
        if (header == 0 || header % pageSize != 0 || !names.emplace(header, textOf(keyOf(*entry)).toLower()).second)
            throwDamagedIndex(pages.file().path());
    }
    return names;
}

}  // namespace

CompoundIndex::CompoundIndex(IndexPages& pages, const RecordCodec& codec) : pages_(pages), codec_(codec) {
    for (const auto& [offset, name] : readDirectory(pages)) {
        TagHeader header = TagHeader::read(pages.file(), offset);
        header.tag.name = name;
        try {
            keys_.emplace_back(codec, header);
        } catch (const Error& error) {
            throw FileError(pages.file().path(), error.text());
        }
        tags_.push_back(header.tag);
        trees_.emplace_back(pages, offset, keys_.back().shape());
    }
    isUpToDate_.resize(tags_.size());
}

void CompoundIndex::checkUpToDate(int tag, const std::function<std::optional<Record>()>& last) {
    if (isUpToDate_.at(tag)) return;
    const std::optional<Record> record = last();
    const std::optional<Entry> entry = entryOf(tag, record ? &*record : nullptr);
    if (entry && !tags_[tag].unique && !trees_[tag].contains(*entry)) throwDamagedIndex(pages_.file().path());
    isUpToDate_[tag] = true;
}

void CompoundIndex::checkComplete() {
    if (isComplete_) return;
    for (const Tree& tree : trees_) tree.checkLinks();
    isComplete_ = true;
}

std::optional<Entry> CompoundIndex::entryOf(int tag, const Record* record) const {
    if (record == nullptr || !keys_[tag].covers(record->recno, record->bytes)) return std::nullopt;
    return keys_[tag].entryOf(record->recno, record->bytes);
}

bool CompoundIndex::hasKeyOf(int tag, EntryView entry) const {
    const std::optional<Entry> found = trees_[tag].after(keyOf(entry));
    return found && keyOf(*found) == keyOf(entry);
}

std::vector<CompoundIndex::Move> CompoundIndex::plan(const Record* before, const Record& after) const {
    std::vector<Move> moves;
    moves.reserve(tags_.size());
    for (int tag = 0; tag < std::ssize(tags_); ++tag) {
        Move move{tag, entryOf(tag, before), entryOf(tag, &after)};
        if (move.from == move.to) continue;
        if (move.to && (tags_[tag].candidate || tags_[tag].unique) && hasKeyOf(tag, *move.to)) {
            if (tags_[tag].candidate) throwDuplicateKey(codec_.layout().path(), keys_[tag], *move.to);
            move.to.reset();
        }
        moves.push_back(std::move(move));
    }
    return moves;
}

void CompoundIndex::apply(const std::vector<Move>& moves) {
    for (const auto& [tag, from, to] : moves) {
        if (from && !trees_[tag].erase(*from) && !tags_[tag].unique) throwDamagedIndex(pages_.file().path());
        if (to) trees_[tag].insert(*to);
    }
}

void throwDuplicateKey(const QString& table, const TagKeys& keys, EntryView entry) {
    const std::string_view key = keyOf(entry).substr(keys.header().isNullable ? 1 : 0);
    const QString shown = keys.shape().fill == ' ' ? u" \"%1\""_s.arg(textOf(key)) : QString();
    throw DuplicateKeyError(Text(u"%1: 索引 %2 的鍵值%3 重複", u"%1: the key%3 of the tag %2 exists already")
                                .arg(table, keys.tag().name, shown));
}

}  // namespace qm::xbase
