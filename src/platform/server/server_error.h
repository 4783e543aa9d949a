#pragma once

#include "platform/values/error.h"

namespace qm {

/// The database server cannot be reached, or it refused a statement. The text holds the driver's own words.
class ServerError : public Error {
public:
    using Error::Error;
};

/// A statement that would have given two rows the same key.
class ServerKeyError : public ServerError {
public:
    using ServerError::ServerError;
};

}  // namespace qm
