#pragma once

#include "platform/values/error.h"

namespace qm {

/// The database server cannot be reached, or it refused a statement. The text holds the driver's own words.
class ServerError : public Error {
public:
    explicit ServerError(Text text, QString state = {}) : Error(std::move(text)), state_(std::move(state)) {}

    /// The five characters of the ODBC state, such as "23505"; empty when the driver was not involved.
    const QString& state() const { return state_; }

private:
    QString state_;
};

}  // namespace qm
