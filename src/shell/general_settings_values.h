#pragma once

// What the general settings form `setmark` edits, read from and saved into the mark store and the settings file.
// Where each value lies is named in core/marks.h and core/settings_marks.h.

#include <array>

#include "core/context.h"

namespace qm {

/// The form's caption, under which the change log records its saves.
inline const QString generalSettingsCaption = u"一般參數設定處理"_s;

/// An option group's choice, counted from 0 as it is stored; `noOption` when the stored character names none.
inline constexpr int noOption = -1;

struct BarcodePartSetting {
    QString length;
    bool chosen = false;
};

/// The form's values. Texts are as stored, blanks and all; options count from 0.
struct GeneralSettings {
    // ---- General
    int dateFormat = 0;  ///< '0' Taiwan year, '1' m/d/y, '2' y/m/d, '3' d/m/y
    QString temporaryFolder;
    int quantityDecimals = 0;
    int priceDecimals = 0;
    int amountDecimals = 0;
    int login = 0;
    QString administratorAccount;
    QString userAccount;
    /// What was typed; empty keeps the stored password. Reading leaves both empty: a password is never shown.
    QString administratorPassword;
    QString userPassword;
    int changeLog = 0;
    QString backupDrive;
    QString backupFolder;
    int askBackupOnExit = 0;
    int layout = 0;  ///< '1': the touch layout at its own place

    // ---- Barcode printing
    int barcodeContent = 0;
    int printerKind = 0;
    QString barcodeLength;
    QString productNameLength;
    QString priceLength;
    QString labelPrinterName;
    int pdfInDesktopProgram = 0;  ///< 1: a PDF made for want of a printer opens in the desktop's program
    std::array<QString, 5> customFormatNames;

    // ---- The scale and the variable barcode
    int scaleConnected = 0;
    int scalePort = 0;  ///< 1 to 12; 0 for none
    int scaleModel = 0;
    int scaleUnit = 0;
    QString scaleRetries;
    QString scaleWaitSeconds;
    int weightGoesToRemark = 0;
    std::array<BarcodePartSetting, 4> barcodeParts;  ///< code, quantity, price, remark
    int variableLabelWithIngredients = 0;

    // ---- The shipping-mark label
    std::array<QString, 4> shippingMarkFields;
};

namespace scale {
inline constexpr int ae330 = 0;
inline constexpr int appII = 1;
inline constexpr int kilogram = 0;
inline constexpr int pound = 4;
inline constexpr int ounce = 5;
}  // namespace scale

/// The scales of the model AE3-30 weigh neither in pounds nor in ounces.
bool offersPoundsAndOunces(int model);

/// The unit that stays when the model is chosen: kilograms in place of what the model cannot weigh in.
int unitForModel(int model, int unit);

/// The settings as the form opens on them.
GeneralSettings readGeneralSettings(const Context& context);

/// The form's OK: the values into memory and the settings file, between two rows of the change log.
/// A password that is typed is stored as its digest; one that older settings files hold as text becomes one too.
void saveGeneralSettings(Context& context, const GeneralSettings& settings);

/// The temporary folder as it is kept: trimmed, ending in '\'.
QString storedTemporaryFolder(const QString& typed);

}  // namespace qm
