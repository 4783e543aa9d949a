#pragma once

#include "platform/xbase/tag_keys.h"

namespace qm::xbase {

/// Makes a whole compound index from one pass over the records.
class IndexBuilder {
public:
    /// Throws Error for a tag that does not suit the table.
    IndexBuilder(const RecordCodec& codec, const std::vector<Tag>& tags);

    void add(int recno, QByteArrayView record);

    /// `file` is empty. Throws DuplicateKeyError when records share the key of a candidate tag.
    void write(File& file) const;

private:
    struct Gathered {
        TagKeys keys;
        std::string entries;  ///< one after another
    };

    std::vector<EntryView> listed(const Gathered& tag) const;

    QString table_;
    std::vector<Gathered> tags_;
};

}  // namespace qm::xbase
