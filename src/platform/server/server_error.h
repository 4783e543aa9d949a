#pragma once

#include "platform/values/error.h"

namespace qm {

/// The database server cannot be reached, or it refused a statement. The text holds the driver's own words.
class ServerError : public Error {
public:
    explicit ServerError(Text text, bool isDuplicateKey = false)
        : Error(std::move(text)), isDuplicateKey_(isDuplicateKey) {}

    /// Whether the statement would have given two rows the same key.
    bool isDuplicateKey() const { return isDuplicateKey_; }

private:
    bool isDuplicateKey_;
};

}  // namespace qm
