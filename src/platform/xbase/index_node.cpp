/*
 * Converts between index pages and nodes whose entries lie uncompressed in one string, each a key
 * followed by its record number. In a leaf page, slots grow from the front and key bytes from the
 * back, and each key omits what it shares with the one before and its trailing fill. Searches and
 * edits work on the plain entries, while need_ remembers what a leaf would take when packed.
 * Inserting keeps that measure up to date, and erasing or splitting drops it until fits or pack
 * asks again.
 */
#include "platform/xbase/index_node.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/xbase/record_codec.h"

namespace qm::xbase {
namespace {

// The mask 7 lets a third bit pass when a page is read, but pack writes only the root and leaf
// bits.
enum Attribute { rootBit = 1, leafBit = 2, knownBits = 7 };
// Interior entries start at the offset where a leaf keeps its count of free bytes and its slot
// format, so the leaf bit decides how a page is read from there on.
enum Offset {
    countAt = 2,
    leftAt = 4,
    rightAt = 8,
    interiorEntriesAt = 12,
    freeBytesAt = 12,
    recnoMaskAt = 14,
    sharedMaskAt = 18,
    trailingMaskAt = 19,
    recnoBitsAt = 20,
    sharedBitsAt = 21,
    trailingBitsAt = 22,
    slotSizeAt = 23,
    slotsAt = 24,
};
constexpr int childSize = 4;

// Needs fewer than 64 bits, since a wider shift is undefined. Five bits give 31.
quint64 maskOf(int bits) {
    return (quint64{1} << bits) - 1;
}

/// How a leaf packs the record number and the two omitted lengths of an entry into one number.
struct SlotFormat {
    int size;
    int recnoBits;
    int sharedBits;
    int trailingBits;

    // For keys of 10 bytes and record number 1000, each length needs 4 bits and the number 10, so
    // 18 bits round up to 3 bytes, and the number gets the 16 bits that the lengths leave. It
    // never gets more than 32; bits beyond that go to the two lengths in equal parts.
    static SlotFormat holding(KeyShape shape, quint32 recno) {
        const int lengthBits = std::bit_width(static_cast<unsigned>(shape.length));
        const int size = std::max(3, (static_cast<int>(std::bit_width(recno)) + 2 * lengthBits + 7) / 8);
        const int recnoBits = std::min(32, size * 8 - 2 * lengthBits);
        return {size, recnoBits, (size * 8 - recnoBits) / 2, (size * 8 - recnoBits) / 2};
    }

    static SlotFormat of(const PageBytes& page) {
        const auto at = [&](int offset) -> int { return static_cast<quint8>(page[offset]); };
        return {at(slotSizeAt), at(recnoBitsAt), at(sharedBitsAt), at(trailingBitsAt)};
    }

    // These limits allow at most 56 bits, so a sound slot has no more than 7 bytes and fits the
    // 8-byte buffer in unpackLeaf.
    bool isSound() const {
        return size >= 1 && recnoBits <= 40 && sharedBits <= 8 && trailingBits <= 8 &&
               recnoBits + sharedBits + trailingBits == size * 8;
    }

    /// Whether the masks repeat the bit counts.
    bool agreesWith(const PageBytes& page) const {
        // A count above 32 cannot be repeated in a 32-bit mask, so it is not compared.
        return (recnoBits > 32 || qFromLittleEndian<quint32>(&page[recnoMaskAt]) == maskOf(recnoBits)) &&
               static_cast<quint8>(page[sharedMaskAt]) == maskOf(sharedBits) &&
               static_cast<quint8>(page[trailingMaskAt]) == maskOf(trailingBits);
    }

    void writeTo(PageBytes& page) const {
        qToLittleEndian<quint32>(maskOf(recnoBits), &page[recnoMaskAt]);
        page[sharedMaskAt] = static_cast<char>(maskOf(sharedBits));
        page[trailingMaskAt] = static_cast<char>(maskOf(trailingBits));
        page[recnoBitsAt] = static_cast<char>(recnoBits);
        page[sharedBitsAt] = static_cast<char>(sharedBits);
        page[trailingBitsAt] = static_cast<char>(trailingBits);
        page[slotSizeAt] = static_cast<char>(size);
    }
};

}  // namespace

// The number is stored with its high byte first, so that comparing entries as bytes orders them by
// key and then by record number.
Entry makeEntry(std::string_view key, quint32 recno) {
    Entry entry(key.size() + recnoSize, '\0');
    qToBigEndian(recno, std::ranges::copy(key, entry.data()).out);
    return entry;
}

// Gives nothing for a page that contradicts itself. Entries must rise strictly, because lowerBound
// halves its way through them.
std::optional<Node> Node::unpack(const PageBytes& page, KeyShape shape) {
    if ((qFromLittleEndian<quint16>(page.data()) & ~knownBits) != 0) return std::nullopt;
    Node node(shape, (page[0] & leafBit) != 0);
    node.isRoot = (page[0] & rootBit) != 0;
    node.left = qFromLittleEndian<quint32>(&page[leftAt]);
    node.right = qFromLittleEndian<quint32>(&page[rightAt]);
    const int count = qFromLittleEndian<quint16>(&page[countAt]);
    if (!(node.isLeaf_ ? node.unpackLeaf(page, count) : node.unpackInterior(page, count))) return std::nullopt;
    node.size_ = count;
    // Records count from 1, and the tag directory lists the offsets of headers, which are never 0.
    for (int i = 0; i < count; ++i)
        if (recnoOf(node.entry(i)) == 0 || (i > 0 && node.entry(i - 1) >= node.entry(i))) return std::nullopt;
    return node;
}

bool Node::unpackInterior(const PageBytes& page, int count) {
    // Checked before anything is copied, so that a wrong count cannot lead past the page.
    if (count == 0 || interiorEntriesAt + count * (stride() + childSize) > pageSize) return false;
    entries_.reserve(count * stride());
    children_.reserve(count);
    for (const char* at = &page[interiorEntriesAt]; std::ssize(children_) < count; at += stride() + childSize) {
        entries_.append(at, stride());
        children_.push_back(qFromBigEndian<quint32>(at + stride()));
    }
    return true;
}

bool Node::unpackLeaf(const PageBytes& page, int count) {
    const auto format = SlotFormat::of(page);
    const int slotsEnd = slotsAt + count * format.size;
    if (count > 0 && (!format.isSound() || slotsEnd > pageSize)) return false;
    // Filling everything first puts the omitted trailing bytes in place; the loop writes only the
    // rest of each key and the number.
    entries_.assign(count * stride(), shape_.fill);
    int keysStart = pageSize;
    for (int i = 0; i < count; ++i) {
        std::array<char, 8> bytes{};
        std::copy_n(&page[slotsAt + i * format.size], format.size, bytes.data());
        const auto slot = qFromLittleEndian<quint64>(bytes.data());
        // From the low end, a slot holds the record number, the shared length and the trailing
        // length. With 16, 4 and 4 bits, 0x230005 means record 5, 3 bytes shared and 2 trailing; a
        // key of 10 bytes then has 5 stored.
        const auto shared = static_cast<int>(slot >> format.recnoBits & maskOf(format.sharedBits));
        const int stored = shape_.length - shared - static_cast<int>(slot >> (format.recnoBits + format.sharedBits));
        keysStart -= stored;
        // Must come before the copies: the stored bytes may not reach into the slots, and the
        // first key has none before it to share with.
        if (stored < 0 || keysStart < slotsEnd || (i == 0 && shared > 0)) return false;
        char* const key = entries_.data() + i * stride();
        if (shared > 0) std::memcpy(key, key - stride(), shared);
        std::memcpy(key + shared, page.data() + keysStart, stored);
        qToBigEndian<quint32>(slot & maskOf(format.recnoBits), key + shape_.length);
    }
    // What the page says of itself must agree with what its entries take.
    return count == 0 ||
           (format.agreesWith(page) && qFromLittleEndian<quint16>(&page[freeBytesAt]) == keysStart - slotsEnd);
}

PageBytes Node::pack() const {
    PageBytes page{};
    page[0] = static_cast<char>((isRoot ? rootBit : 0) | (isLeaf_ ? leafBit : 0));
    qToLittleEndian<quint16>(size_, &page[countAt]);
    qToLittleEndian(left, &page[leftAt]);
    qToLittleEndian(right, &page[rightAt]);
    if (isLeaf_) packLeaf(page);
    // A leaf has no children, so the loop leaves alone what packLeaf wrote from this offset on.
    char* at = &page[interiorEntriesAt];
    for (int i = 0; i < std::ssize(children_); ++i, at += stride() + childSize)
        qToBigEndian(children_[i], std::ranges::copy(entry(i), at).out);
    return page;
}

// The greatest record number sets one slot size for the whole page. The node must fit, which is
// not checked here.
void Node::packLeaf(PageBytes& page) const {
    measure();
    const auto format = SlotFormat::holding(shape_, need_->greatestRecno);
    format.writeTo(page);
    int keysStart = pageSize;
    for (int i = 0; i < size_; ++i) {
        const auto [shared, trailing] = omitted(i);
        const quint64 lengths = quint64(trailing) << format.sharedBits | shared;
        // Little-endian order puts the low bytes first, so copying just the slot's size keeps all
        // bits in use.
        const quint64 slot = qToLittleEndian(lengths << format.recnoBits | recnoOf(entry(i)));
        std::memcpy(&page[slotsAt + i * format.size], &slot, format.size);
        const int stored = shape_.length - shared - trailing;
        keysStart -= stored;
        std::memcpy(page.data() + keysStart, entry(i).data() + shared, stored);
    }
    qToLittleEndian<quint16>(keysStart - slotsAt - size_ * format.size, &page[freeBytesAt]);
}

bool Node::fits() const {
    if (!isLeaf_) return interiorEntriesAt + size_ * (stride() + childSize) <= pageSize;
    measure();
    return slotsAt + size_ * SlotFormat::holding(shape_, need_->greatestRecno).size + need_->keyBytes <= pageSize;
}

// Both keys are trimmed before they are compared, so the shared and trailing parts never overlap.
// With blanks as fill and a length of 10, ABCD after ABX shares 2 and omits 6 trailing, which
// leaves CD to store; a repeated key stores nothing.
Node::Omitted Node::omitted(int position) const {
    const auto filled = [&](int at) { return withoutTrailing({entry(at).data(), shape_.length}, shape_.fill); };
    const QByteArrayView key = filled(position);
    const QByteArrayView before = position > 0 ? filled(position - 1) : QByteArrayView();
    const auto shared = std::ranges::mismatch(key, before).in1 - key.begin();
    return {static_cast<int>(shared), shape_.length - static_cast<int>(key.size())};
}

// Zero past the last entry lets insert treat the end like any other position.
int Node::storedLength(int position) const {
    if (position == size_) return 0;
    const auto [shared, trailing] = omitted(position);
    return shape_.length - shared - trailing;
}

void Node::measure() const {
    if (need_) return;
    need_ = Need{};
    for (int i = 0; i < size_; ++i) {
        need_->keyBytes += storedLength(i);
        need_->greatestRecno = std::max(need_->greatestRecno, recnoOf(entry(i)));
    }
}

namespace {

/// `left < right` as bytes, eight at a time: keys such as codes share their first eight often.
[[gnu::always_inline]] inline bool isLess(EntryView left, EntryView right) {
    const size_t common = std::min(left.size(), right.size());
    size_t at = 0;
    for (; at + sizeof(quint64) <= common; at += sizeof(quint64)) {
        // Read with the high byte first, unsigned numbers compare just as their bytes do.
        const auto first = qFromBigEndian<quint64>(left.data() + at);
        const auto second = qFromBigEndian<quint64>(right.data() + at);
        if (first != second) return first < second;
    }
    return left.substr(at) < right.substr(at);
}

}  // namespace

// Gives the first entry not below the target or, with isPast, the first above it; size_ when there
// is none. Among 10, 20 and 30, a target of 20 gives 1, or 2 with isPast.
int Node::lowerBound(EntryView target, bool isPast) const {
    // Rising keys, as appends bring them, come after the last entry of every node on their way: so where an entry is
    // placed, that is looked at first. A search past an entry, as seeks and steps make, seldom leaves the node.
    if (!isPast && size_ > 0 && isLess(last(), target)) return size_;
    int low = 0;
    for (int high = size_; low < high;) {
        const int middle = (low + high) / 2;
        if (isPast ? !isLess(target, entry(middle)) : isLess(entry(middle), target))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void Node::insert(int position, EntryView entry, quint32 child) {
    // The entry now at this position gets a new neighbour before it, so its old stored length is
    // taken off before the insertion and its new one added afterwards. Putting ABC between AB and
    // ABCD cuts the latter from CD to D and adds C, so the sum stays the same.
    if (need_) need_->keyBytes -= storedLength(position);
    entries_.insert(position * stride(), entry);
    ++size_;
    if (!isLeaf_) children_.insert(children_.begin() + position, child);
    if (!need_) return;
    need_->keyBytes += storedLength(position) + storedLength(position + 1);
    need_->greatestRecno = std::max(need_->greatestRecno, recnoOf(entry));
}

void Node::erase(int position) {
    entries_.erase(position * stride(), stride());
    --size_;
    if (!isLeaf_) children_.erase(children_.begin() + position);
    // The erased entry may have had the greatest record number, which only a new pass over the
    // entries can replace.
    need_.reset();
}

// Keeps the entries before the position and gives the rest, with their children, as a node of the
// same kind. Linking the two as neighbours is left to the caller.
Node Node::splitOff(int position) {
    Node rest(shape_, isLeaf_);
    rest.entries_ = entries_.substr(position * stride());
    rest.size_ = size_ - position;
    entries_.resize(position * stride());
    entries_.shrink_to_fit();
    size_ = position;
    if (!isLeaf_) {
        rest.children_.assign(children_.begin() + position, children_.end());
        children_.resize(position);
    }
    need_.reset();
    return rest;
}

}  // namespace qm::xbase
