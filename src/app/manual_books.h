#pragma once

// The manuals that an installation starts with, in `DOC`: written in installation/manual and illustrated with the
// screens as the installation shows them.

#include "app/installer.h"

namespace qm {

/// The set-up's step for the manuals.
void addManuals(Installer& installer);

/// A PDF of the manual's text, whose lines are read as:
///
///     # the title        ## a chapter      ### a section
///     - an item of a list
///     [圖:setmark:2 what it shows]      the screen `setmark` on its second page, with a caption
///
/// and the other lines as paragraphs, which blank lines end. Throws Error for a picture of a screen it cannot draw.
QByteArray manualBook(Context& context, const QString& text);

}  // namespace qm
