#pragma once

#include "platform/values/error.h"

namespace qm {

/// An opening that another workstation's, or another workspace's, use of the file refuses.
class InUseError : public FileError {
public:
    explicit InUseError(const QString& path) : FileError(path, {u"檔案使用中", u"the file is in use"}) {}
};

/// A transaction that was in another's way and has let go of all it held; it may be tried again (Session::mayTryAgain).
class GaveWayError : public InUseError {
public:
    using InUseError::InUseError;
};

/// A write that would give two records the same key in a candidate tag.
class DuplicateKeyError : public Error {
public:
    using Error::Error;
};

/// A row that someone else changed since it was read.
class ConflictError : public Error {
public:
    using Error::Error;
};

}  // namespace qm
