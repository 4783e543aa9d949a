#pragma once

// What the general settings form edits for the main menu and the label dialogs. Its other positions (date format,
// decimals, login, change log, layout) are in core/marks.h. An option is stored as its number from '0'.

#include <array>

#include "core/mark.h"

namespace qm::marks {

// ---- Login and leaving

inline constexpr Mark administratorAccount{MarkString::main, 268, 10};
inline constexpr Mark administratorPassword{MarkString::main, 278, 20};  ///< a digest; plain text in older files
inline constexpr Mark userAccount{MarkString::main, 298, 10};
inline constexpr Mark userPassword{MarkString::main, 308, 20};
inline constexpr Mark askBackupOnExit{MarkString::second, 1};  ///< '1'

// ---- Barcode printing

inline constexpr Mark barcodeContent{MarkString::second, 2};  ///< '0' `goodno`, '1' `gbarcode`, '2' `eancode`
inline constexpr Mark printerKind{MarkString::second, 3};  ///< '0' font, '1' TSC, '2' QL-500, '3' custom, '4' Wincode
inline constexpr Mark barcodeLength{MarkString::second, 4, 2};
inline constexpr Mark productNameLength{MarkString::second, 6, 2};
inline constexpr Mark priceLength{MarkString::second, 8, 2};  ///< with the decimals
inline constexpr Mark labelPrinterName{MarkString::second, 10, 50};
/// '1': labels or a report that went to a PDF for want of a printer open in the desktop's program for PDF files,
/// not in the application's own preview.
inline constexpr Mark pdfInDesktopProgram{MarkString::second, 420};

/// A name that is blank or begins with "00" is not set.
inline constexpr std::array<Mark, 5> customFormatNames{{
    {MarkString::second, 60, 20},
    {MarkString::second, 80, 20},
    {MarkString::second, 100, 20},
    {MarkString::second, 120, 20},
    {MarkString::second, 140, 20},
}};

// ---- The scale

inline constexpr Mark scaleConnected{MarkString::zero, 172};  ///< '1'
inline constexpr Mark scalePort{MarkString::zero, 174, 2};    ///< " 1" to "12"; " 0" for none
inline constexpr Mark scaleUnit{MarkString::zero, 176};       ///< '0' kg, '1' catty, '2' g, '3' 100 g, '4' lb, '5' oz
inline constexpr Mark scaleRetries{MarkString::zero, 177, 2};
inline constexpr Mark scaleModel{MarkString::zero, 189};  ///< '0' AE3-30, '1' APP-II
inline constexpr Mark scaleWaitSeconds{MarkString::zero, 190, 2};

// ---- The variable barcode

inline constexpr Mark weightGoesToRemark{MarkString::second, 160};  ///< '1': the quantity is 1; '0': it is the weight
inline constexpr Mark variableLabelWithIngredients{MarkString::zero, 192};  ///< '1'

struct BarcodePart {
    Mark length;
    Mark chosen;  ///< '1': the part is in the barcode
};
inline constexpr BarcodePart codePart{{MarkString::second, 161, 3}, {MarkString::second, 173}};
inline constexpr BarcodePart quantityPart{{MarkString::second, 164, 3}, {MarkString::second, 174}};
inline constexpr BarcodePart pricePart{{MarkString::second, 167, 3}, {MarkString::second, 175}};
inline constexpr BarcodePart remarkPart{{MarkString::second, 170, 3}, {MarkString::second, 176}};

// ---- The shipping-mark label

/// The captions of its free fields; left empty, they are the order number, quantity, remark and date.
inline constexpr std::array<Mark, 4> shippingMarkFields{{
    {MarkString::second, 178, 40},
    {MarkString::second, 218, 40},
    {MarkString::second, 258, 40},
    {MarkString::second, 298, 40},
}};

}  // namespace qm::marks
