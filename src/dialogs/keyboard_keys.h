#pragma once

// The keys of the on-screen keyboard: where each lies and what it does on each page.

#include <QString>

#include <vector>

namespace qm::keyboard {

/// In the order of the containers `Container1` to `Container4`.
enum class Page { upper, lower, symbols, phonetic };

enum class Action {
    none,  ///< there is no key in this place
    type,
    symbol,  ///< adds a phonetic symbol
    space,
    backspace,
    left,
    right,
    clear,
    enter,
    close,
    touchKeyboard,
    toUpper,
    toSymbols,
    toPhonetic,
    swapCase,
    clearPhonetic,
};

struct Key {
    Action action = Action::none;
    QString text = {};  ///< what it types, or its symbol
};

inline constexpr int closeKey = 2;
inline constexpr int firstCandidateKey = 63;
inline constexpr int candidateGridKey = 68;

/// The key of that number, from 1 to 62.
Key keyOf(Page page, int number);

struct Place {
    int number;
    int width = 2;  ///< in half keys
};

/// The rows under the edit box, the same on every page. All are equally wide.
std::vector<std::vector<Place>> keyRows();

}  // namespace qm::keyboard
