#pragma once

// A chart object is a PNG picture that also carries its kind and its data sheet, so that any program can show it
// and this one can draw it anew.

#include <QByteArray>
#include <QString>

namespace qm::desktop {

enum class ChartKind { columns, lines, pie };

/// A chart without data.
QByteArray emptyChart(ChartKind kind);

/// A chart of the same kind as `chart` (columns for a foreign picture) that shows `dataSheet`: lines of cells parted
/// by tabs. The first holds a blank and the title; each other one a category and its values, one for each series.
QByteArray chartWithData(const QByteArray& chart, const QString& dataSheet);

QString dataSheetOf(const QByteArray& chart);

}  // namespace qm::desktop
