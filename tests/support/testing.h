#pragma once

// What every test includes: GoogleTest, readable failure texts for our values, and a scratch folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

#include "platform/values/value.h"

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
void PrintTo(QDate date, std::ostream* out);

namespace qm {

void PrintTo(Decimal number, std::ostream* out);
void PrintTo(const Value& value, std::ostream* out);

/// Matches a QString that contains `part`.
MATCHER_P(Mentions, part, "") {
    return arg.contains(part);
}

/// The English message of the Error that `action` throws; fails the test when it throws none.
QString errorOf(const std::function<void()>& action);

/// A folder that is removed with the test.
class ScratchFolder {
public:
    QString path() const { return folder_.path(); }
    QString path(const QString& name) const { return folder_.filePath(name); }

    /// Writes a file, making the folders on its way, and gives its path.
    QString write(const QString& name, const QByteArray& content) const;

private:
    QTemporaryDir folder_;
};

}  // namespace qm
