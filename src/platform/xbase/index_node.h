#pragma once

#include <QtEndian>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qm::xbase {

inline constexpr int pageSize = 512;
inline constexpr quint32 noPage = 0xFFFFFFFF;
using PageBytes = std::array<char, pageSize>;

/// What a tree lists: a key and then the record number, most significant byte first, so that entries sort as bytes.
using Entry = std::string;
using EntryView = std::string_view;
inline constexpr int recnoSize = 4;

Entry makeEntry(std::string_view key, quint32 recno);

inline std::string_view keyOf(EntryView entry) {
    return entry.substr(0, entry.size() - recnoSize);
}

inline quint32 recnoOf(EntryView entry) {
    return qFromBigEndian<quint32>(entry.data() + entry.size() - recnoSize);
}

/// What the keys of one tree have in common.
struct KeyShape {
    static constexpr int maxLength = 240;

    int length = 0;
    char fill = ' ';  ///< which a leaf leaves out at the end of a key

    friend bool operator==(KeyShape, KeyShape) = default;
};

/// One page of a B+ tree, unpacked. An interior node has one entry for each child: the last entry below it.
class Node {
public:
    Node(KeyShape shape, bool isLeaf) : shape_(shape), isLeaf_(isLeaf) {}

    /// Nothing when the page is no sound node.
    static std::optional<Node> unpack(const PageBytes& page, KeyShape shape);

    /// The node must fit.
    PageBytes pack() const;
    bool fits() const;

    KeyShape shape() const { return shape_; }
    bool isLeaf() const { return isLeaf_; }
    int size() const { return size_; }
    EntryView entry(int position) const { return {entries_.data() + position * stride(), stride()}; }
    EntryView last() const { return entry(size_ - 1); }
    quint32 child(int position) const { return children_[position]; }
    size_t memoryUsed() const { return sizeof(Node) + entries_.capacity(); }

    /// The position of the first entry that is not less than `target`; with `isPast`, of the first greater one.
    int lowerBound(EntryView target, bool isPast = false) const;

    /// A leaf ignores `child`.
    void insert(int position, EntryView entry, quint32 child = noPage);
    void erase(int position);

    /// Moves the entries from `position` on into a new node.
    Node splitOff(int position);

    bool isRoot = false;
    quint32 left = noPage;
    quint32 right = noPage;

private:
    /// What a leaf leaves out of a key: the beginning that it shares with the key before, and the fill at its end.
    struct Omitted {
        int shared;
        int trailing;
    };

    size_t stride() const { return shape_.length + recnoSize; }
    Omitted omitted(int position) const;
    int storedLength(int position) const;
    void measure() const;
    bool unpackLeaf(const PageBytes& page, int count);
    bool unpackInterior(const PageBytes& page, int count);
    void packLeaf(PageBytes& page) const;

    KeyShape shape_;
    bool isLeaf_;
    int size_ = 0;
    std::string entries_;
    std::vector<quint32> children_;

    /// What a leaf needs of its page. Found when first asked for, as most nodes are only read; then kept up.
    struct Need {
        int keyBytes = 0;
        quint32 greatestRecno = 0;
    };
    mutable std::optional<Need> need_;
};

}  // namespace qm::xbase
