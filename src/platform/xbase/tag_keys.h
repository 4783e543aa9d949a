#pragma once

#include "platform/xbase/expression.h"
#include "platform/xbase/index_node.h"
#include "platform/xbase/record_codec.h"
#include "platform/xbase/tag.h"

namespace qm::xbase {

/// The header of a tree in a compound index.
struct TagHeader {
    static constexpr int size = 2 * pageSize;

    Tag tag;
    int keyLength = 0;
    bool isNullable = false;  ///< each key begins with a byte that tells null from the rest

    /// Leaves the tag's name empty; the directory has it.
    static TagHeader read(const File& file, quint32 offset);
    QByteArray pack(quint32 root, bool isDirectory = false) const;
};

/// Makes the keys of one tag, as bytes that sort like their values.
class TagKeys {
public:
    /// For a tag that exists. Throws Error when its expressions do not suit the table.
    TagKeys(const RecordCodec& codec, TagHeader header);

    /// For a new tag.
    TagKeys(const RecordCodec& codec, const Tag& tag);

    const TagHeader& header() const { return header_; }
    const Tag& tag() const { return header_.tag; }
    KeyShape shape() const { return {header_.keyLength, encoding_ == Encoding::text ? ' ' : '\0'}; }

    /// Whether the record meets the tag's filter.
    bool covers(int recno, QByteArrayView record) const;
    Entry entryOf(int recno, QByteArrayView record) const;

    /// Whether the entry is the one that the record, whose bytes are given, has in the tag: `entryOf` compared, without
    /// making the entry where the key is the bytes of character fields.
    bool isEntryOf(EntryView entry, QByteArrayView record) const;

    struct Sought {
        std::string key;
        bool isExact = true;  ///< else no record can have the value, which comes just after `key`
    };
    Sought keyFor(const Value& value) const;

private:
    enum class Encoding { text, number, integer, currency, logical, date, dateTime };

    /// A term of the key. Fields are taken as their bytes where that is possible: it is quick, and keeps the bytes
    /// that would not survive decoding.
    struct Term {
        Expression expression;
        const Column* column = nullptr;
    };

    void analyse();
    void splitIntoTerms();
    int naturalLength() const;
    bool isMadeOfFieldBytes() const;
    bool append(std::string& key, const Term& term, int recno, QByteArrayView record) const;
    QByteArray encode(const Value& value) const;
    Sought textKeyFor(const Value& value) const;
    std::string start() const;
    const CodePage& codePage() const { return codec_.layout().codePage(); }

    const RecordCodec& codec_;
    TagHeader header_;
    std::optional<Expression> filter_;
    std::vector<Term> terms_;
    Encoding encoding_ = Encoding::text;
    bool readsNullableField_ = false;
    bool isFieldBytes_ = false;  ///< the key is the bytes of character fields, filled with blanks, and never null
};

}  // namespace qm::xbase
