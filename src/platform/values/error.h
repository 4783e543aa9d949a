#pragma once

#include <stdexcept>

#include "platform/values/text.h"

namespace qm {

/// A failure that can be shown to the user as it is. Its text names the file, field or product concerned.
class Error : public std::runtime_error {
public:
    explicit Error(Text text) : std::runtime_error(text.in(Language::english).toStdString()), text_(std::move(text)) {}

    const Text& text() const { return text_; }

private:
    Text text_;
};

/// A value of the wrong type, or one that does not fit where it is going.
class ValueError : public Error {
public:
    using Error::Error;
};

/// A file that cannot be found, read or written, or whose content is damaged.
class FileError : public Error {
public:
    FileError(const QString& path, const Text& problem) : Error(Text(u"%1: %2").arg(path, problem)), path_(path) {}

    const QString& path() const { return path_; }

private:
    QString path_;
};

}  // namespace qm
