#pragma once

// Who may use what, and what the login's keypad does.

#include "core/context.h"

namespace qm {

/// The values of `_xPassok`.
enum class User { nobody, administrator, ordinary };

/// Whether the menu opens on its login panel. Only with the mark at '1' does that accept anybody.
bool needsLogin(const Context& context);

/// The user who has that account and password. Letter case counts; trailing blanks, and what is too long, do not.
User identify(const Context& context, const QString& account, const QString& password);

/// The menu gate: whether a gated entry may open. Tells the user why not.
bool passesGate(Context& context);

// Letters are entered on the keypad by typing an A and stepping it through the alphabet.
QString withPreviousLetter(const QString& text);
QString withNextLetter(const QString& text);

}  // namespace qm
