#pragma once

#include "core/context.h"

namespace qm {

/// Copies the templates `graphxy` to `outputTable`, keeps the record numbered `chartKind` (all for 0), and draws the
/// rows of `dataAlias` into the field `olegraph` of what is kept. The new table stays open as `outputAlias`.
/// `valueFields` names `series` fields, joined by ','.
void Gengraph(Context& context, const QString& dataAlias, int series, const QString& axisTitle,
              const QString& categoryField, const QString& valueFields, const QString& outputTable,
              const QString& outputAlias, int chartKind);

/// Gives an installation that has none its templates: 1 columns, 2 lines, 3 a pie. False when it has them.
bool installChartTemplates(Context& context);

}  // namespace qm
