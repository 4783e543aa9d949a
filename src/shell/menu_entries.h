#pragma once

// What the main menu offers, and where.

#include "framework/buttons.h"

namespace qm {

/// One thing that the menu does.
struct MenuEntry {
    enum class Kind {
        gated,   ///< opens `form` for those who pass the gate
        manual,  ///< open to all
        exit,
    };

    QStringView form;
    QStringView icon;
    Text caption;
    Text explanation;
    QColor colour;
    Kind kind = Kind::gated;
};

/// A tile or a button, named after its picture.
struct MenuButton {
    QStringView name;
    const MenuEntry& entry;

    ButtonFace face() const { return {name, entry.icon, entry.caption}; }
};

struct TileGroup {
    Text heading;
    std::vector<MenuButton> tiles;
};

namespace menu {

extern const TileGroup labelTiles, productTiles, systemTiles;

// The two ends of the strip
extern const std::vector<MenuButton> leftOfStrip, rightOfStrip;

extern const MenuButton companyTitleButton;

}  // namespace menu
}  // namespace qm
