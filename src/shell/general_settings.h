#pragma once

#include "framework/screen_base.h"
#include "shell/general_settings_values.h"

namespace qm {

class FieldGrid;
class TextBox;
class chkbox;
class combo;
class opkey;
class spin;

/// `setmark`, the general settings: the date, decimals, login, change log, folders, barcode printer, scale, variable
/// barcode and shipping-mark label, on four pages. OK stores them and asks for a restart.
class setmark : public stdforms {
    Q_OBJECT

public:
    explicit setmark(Context& context);

protected:
    void initForm() override;
    /// Takes no position from the opener: the touch layout has its own place.
    void init(const Values& arguments) override;

private:
    QWidget* makeGeneralPage();
    QWidget* makeBarcodePage();
    QWidget* makeVariableBarcodePage();
    QWidget* makeShippingMarkPage();

    opkey* options(QStringView name, const std::vector<Text>& captions, int columns = 0);
    TextBox* textBox(QStringView name, int bytes);
    TextBox* pathBox(QStringView name, const QString& path);

    void showSettings(const GeneralSettings& settings);
    GeneralSettings entered() const;
    void followModel();
    void save();

    opkey* dateFormat_;
    TextBox* temporaryFolder_;
    spin* quantityDecimals_;
    spin* priceDecimals_;
    spin* amountDecimals_;
    opkey* login_;
    TextBox* administratorAccount_;
    TextBox* administratorPassword_;
    TextBox* userAccount_;
    TextBox* userPassword_;
    opkey* changeLog_;
    TextBox* backupDrive_;
    TextBox* backupFolder_;
    opkey* askBackupOnExit_;
    opkey* layout_;

    opkey* barcodeContent_;
    opkey* printerKind_;
    TextBox* barcodeLength_;
    TextBox* productNameLength_;
    TextBox* priceLength_;
    TextBox* labelPrinterName_;
    std::array<TextBox*, 5> customFormatNames_{};

    opkey* scaleConnected_;
    combo* scalePort_;
    opkey* scaleModel_;
    opkey* scaleUnit_;
    TextBox* scaleRetries_;
    TextBox* scaleWaitSeconds_;
    opkey* weightGoesToRemark_;
    opkey* pdfInDesktopProgram_;
    std::array<TextBox*, 4> partLengths_{};
    std::array<chkbox*, 4> partChoices_{};
    opkey* variableLabelWithIngredients_;

    std::array<TextBox*, 4> shippingMarkFields_{};
};

}  // namespace qm
