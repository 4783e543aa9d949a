#pragma once

#include <QJSEngine>

#include <functional>
#include <type_traits>

#include "platform/values/error.h"

namespace qm {

/// Turns a failure of native code into an exception of the program: no C++ exception may cross the engine.
class Shield {
public:
    Shield(QJSEngine& engine, std::function<Language()> language) : engine_(engine), language_(std::move(language)) {}

    /// Gives what `work` gives or, when it throws, throws its failure into the program and gives an empty value.
    template <class Work>
    auto operator()(const Work& work) const -> decltype(work()) {
        using Result = decltype(work());
        try {
            return work();
        } catch (const Error& error) {
            engine_.throwError(error.text().in(language_()));
        } catch (const std::exception& error) {
            engine_.throwError(QString::fromLocal8Bit(error.what()));
        }
        if constexpr (!std::is_void_v<Result>) return Result();
    }

private:
    QJSEngine& engine_;
    std::function<Language()> language_;
};

}  // namespace qm
