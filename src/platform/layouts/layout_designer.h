#pragma once

#include "platform/data/workspace.h"
#include "platform/layouts/layout.h"

class QWidget;

namespace qm {

struct DesignerSetting {
    const Environment& environment;

    /// The preview draws its data from the selected cursor, and the designer offers that cursor's fields.
    Workspace& workspace;
    Language language = Language::chinese;
    QWidget* parent = nullptr;
};

/// Opens the layout of that name or path in the designer and waits until it closes. One that does not exist yet
/// starts empty, as a `kind`, and is saved in `rpt`. Throws FileError when the file is no layout.
void designLayout(const QString& name, Layout::Kind kind, const DesignerSetting& setting);

}  // namespace qm
