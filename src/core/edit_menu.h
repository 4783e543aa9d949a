#pragma once

#include <array>

#include "platform/values/text.h"

class QMenu;
class QWidget;

namespace qm {

/// The captions of cut, copy, paste and select all.
using EditCaptions = std::array<Text, 4>;

/// Adds those four entries, which act on `target` as their keys would; disabled when that is null.
void addEditActions(QMenu& menu, QWidget* target, const EditCaptions& captions, Language language);

}  // namespace qm
