#pragma once

// The Excel listing `eprint`: the selected table, record by record, into the first sheet of a new workbook, driven by
// the caller's column descriptors `cFldtype1`... and hooks. The workbook is written with libxlsxwriter into the
// temporary folder and handed to the desktop's spreadsheet program; docs/reports.md describes the variables.

#include <memory>

#include "core/context.h"

namespace qm {

/// Cuts a row text of `listdata` ("#11,12,goodno#@#...") into its cells. A '#' ends a cell only where the next
/// cell begins ("NN,NN," or the single '@') or the row ends, so that one in a text does not split the row.
QStringList cellsOf(const QString& rowText);

/// Sheet column `n` (from 1) by its letters: A to Z, then AA, and so on.
QString columnLetters(int n);

/// One listing's workbook and its formats, from `excelon` to `exceloff`.
class Listing;

/// Makes `eprint`, `listtitle`, `listdata`, `eprint_s`, `eprint_e`, `eprint_l`, `excelon`, `excelopen`, `exceloff`
/// and `wordopen` callable by name.
void addExcelListing(Context& context);

}  // namespace qm
