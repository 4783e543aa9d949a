/*
 * Translates between the general settings as one value and the places that hold them in the
 * context: single marks, runs of marks and three named paths. Reading is lenient and turns text it
 * cannot use into noOption, 0 or no port. Saving writes all the fields into the context first and
 * only then calls saveSettings(), between two entries in the change log. Passwords go one way
 * only: they are saved as digests and not read back. The rules for scale units stand here too, so
 * that the form and other callers share them.
 */
#include "shell/general_settings_values.h"

#include "core/change_log.h"
#include "core/globals.h"
#include "core/marks.h"
#include "core/settings_file.h"
#include "core/settings_marks.h"
#include "shell/passwords.h"

namespace qm {
namespace {

const QString logStart = u"s參數設定-START"_s;
const QString logEnd = u"s參數設定-END"_s;

// Both arrays run in the order of `barcodeParts`, which is also the order of the rows on the form;
// the index is all that links them.
constexpr std::array<Mark, 4> partLengths{marks::codePart.length, marks::quantityPart.length, marks::pricePart.length,
                                          marks::remarkPart.length};
constexpr std::array<Mark, 4> partChoices{marks::codePart.chosen, marks::quantityPart.chosen, marks::pricePart.chosen,
                                          marks::remarkPart.chosen};

// The form's list of ports must end at the same number.
constexpr int lastPort = 12;

/// A blank opens on the first option, a digit on its own; anything else names none.
int optionOf(const Context& context, Mark mark, int options) {
    // With 4 options a stored "3" gives 3, while "4" gives noOption, as does a letter, whose
    // digitValue() is -1. Only the first character counts. The blank is dealt with first, because
    // it too has no digit value and would otherwise name no option.
    const QString stored = context.mark(mark);
    if (isBlank(stored)) return 0;
    const int digit = stored.front().digitValue();
    return digit >= 0 && digit < options ? digit : noOption;
}

// Reads one digit and takes a blank or a letter, whose digitValue() is -1, as 0. There is no upper
// limit here.
int digitOf(const Context& context, Mark mark) {
    return std::max(context.mark(mark).front().digitValue(), 0);
}

// The port is stored two characters wide, so " 7" is trimmed and gives 7. "13", "0" and text that
// is no number all give 0, which stands for no port.
int portOf(const Context& context) {
    bool isNumber = false;
    const int port = trim(context.mark(marks::scalePort)).toInt(&isNumber);
    return isNumber && port >= 1 && port <= lastPort ? port : 0;
}

// A negative option, such as the -1 that entered() makes of a group value of 0, is stored as 0, so
// that the mark receives a digit and not a minus sign.
void setOption(Context& context, Mark mark, int option) {
    context.setMark(mark, QString::number(std::max(option, 0)));
}

/// A run that still holds a password as text, from an older settings file, is never left so.
void storePassword(Context& context, Mark mark, const QString& typed) {
    // A typed password replaces the stored one. It is not trimmed, so blanks count as typed.
    if (!typed.isEmpty()) return context.setMarkRun(mark, digestOf(typed));
    const QString stored = context.mark(mark);
    // With nothing typed, a stored digest is left alone: digesting it again would give a digest of
    // a digest, and the password would no longer match.
    if (!isDigest(stored)) context.setMarkRun(mark, digestOf(stored));
}

void log(Context& context, const QString& command) {
    insertlog(context, {.sysname = generalSettingsCaption, .cmdname = command, .store = LogStore::local});
}

}  // namespace

// The one place that knows which model lacks these units; unitForModel() and the form's
// followModel() both ask it, so a further model needs a change only here.
bool offersPoundsAndOunces(int model) {
    return model != scale::ae330;
}

// Pound with the model `ae330` becomes kilogram; pound with another model, or gram with either,
// comes back as it was.
int unitForModel(int model, int unit) {
    const bool cannotWeigh = unit == scale::pound || unit == scale::ounce;
    return cannotWeigh && !offersPoundsAndOunces(model) ? scale::kilogram : unit;
}

// " C:\TMP " becomes "C:\TMP\", and "C:\TMP\" stays as it is, so a file name can be added directly
// behind the result.
QString storedTemporaryFolder(const QString& typed) {
    const QString folder = trim(typed);
    return folder.endsWith(u'\\') ? folder : folder + u'\\';
}

// The count given to optionOf() is the number of options the form shows for that mark; the two
// must change together. The password fields are not set, so a caller gets them as GeneralSettings
// leaves them.
GeneralSettings readGeneralSettings(const Context& context) {
    GeneralSettings settings{
        .dateFormat = optionOf(context, marks::dateFormat, 4),
        .temporaryFolder = context.get(_xTemppath),
        .quantityDecimals = digitOf(context, marks::quantityDecimals),
        .priceDecimals = digitOf(context, marks::priceDecimals),
        .amountDecimals = digitOf(context, marks::amountDecimals),
        .login = optionOf(context, marks::login, 2),
        .administratorAccount = context.mark(marks::administratorAccount),
        .userAccount = context.mark(marks::userAccount),
        .changeLog = optionOf(context, marks::changeLog, 2),
        .backupDrive = context.get(_xBkdisk),
        .backupFolder = context.get(_xBkdir),
        .askBackupOnExit = optionOf(context, marks::askBackupOnExit, 2),
        .layout = optionOf(context, marks::touchLayout, 2),

        .barcodeContent = optionOf(context, marks::barcodeContent, 3),
        .printerKind = optionOf(context, marks::printerKind, 5),
        .barcodeLength = context.mark(marks::barcodeLength),
        .productNameLength = context.mark(marks::productNameLength),
        .priceLength = context.mark(marks::priceLength),
        .labelPrinterName = context.mark(marks::labelPrinterName),
        .pdfInDesktopProgram = optionOf(context, marks::pdfInDesktopProgram, 2),

        .scaleConnected = optionOf(context, marks::scaleConnected, 2),
        .scalePort = portOf(context),
        .scaleModel = optionOf(context, marks::scaleModel, 2),
        .scaleUnit = optionOf(context, marks::scaleUnit, 6),
        .scaleRetries = context.mark(marks::scaleRetries),
        .scaleWaitSeconds = context.mark(marks::scaleWaitSeconds),
        .weightGoesToRemark = optionOf(context, marks::weightGoesToRemark, 2),
        .variableLabelWithIngredients = optionOf(context, marks::variableLabelWithIngredients, 2),
    };
    for (size_t i = 0; i < settings.customFormatNames.size(); ++i)
        settings.customFormatNames[i] = context.mark(marks::customFormatNames[i]);
    // A part counts as chosen only when its mark is exactly "1", which is what saving writes.
    for (size_t i = 0; i < settings.barcodeParts.size(); ++i)
        settings.barcodeParts[i] = {context.mark(partLengths[i]), context.mark(partChoices[i]) == u"1"};
    for (size_t i = 0; i < settings.shippingMarkFields.size(); ++i)
        settings.shippingMarkFields[i] = context.mark(marks::shippingMarkFields[i]);
    return settings;
}

void saveGeneralSettings(Context& context, const GeneralSettings& settings) {
    log(context, logStart);  // as the change log was before the save

    context.set(_xTemppath, storedTemporaryFolder(settings.temporaryFolder));
    context.set(_xBkdisk, trim(settings.backupDrive));
    context.set(_xBkdir, trim(settings.backupFolder));

    // Positions 173 of the zero string and 177 of the second lie among these and keep what they hold.
    setOption(context, marks::scaleConnected, settings.scaleConnected);
    // Padded on the left to two characters: 7 is written as " 7" and 12 as "12", so a shorter
    // number leaves no digit of a longer one behind. No port is written as " 0", which portOf()
    // reads as 0 again.
    context.setMarkRun(marks::scalePort, u"%1"_s.arg(settings.scalePort, 2));
    setOption(context, marks::scaleUnit, settings.scaleUnit);
    context.setMark(marks::scaleRetries, settings.scaleRetries);
    setOption(context, marks::scaleModel, settings.scaleModel);
    context.setMark(marks::scaleWaitSeconds, settings.scaleWaitSeconds);
    setOption(context, marks::variableLabelWithIngredients, settings.variableLabelWithIngredients);

    setOption(context, marks::dateFormat, settings.dateFormat);
    setOption(context, marks::login, settings.login);
    setOption(context, marks::changeLog, settings.changeLog);
    // The form's spin boxes keep these between 0 and 4, the amount between 0 and 2. They must stay
    // below 10, because digitOf() reads back one digit only.
    context.setMark(marks::quantityDecimals, QString::number(settings.quantityDecimals));
    context.setMark(marks::priceDecimals, QString::number(settings.priceDecimals));
    context.setMark(marks::amountDecimals, QString::number(settings.amountDecimals));
    context.setMark(marks::administratorAccount, settings.administratorAccount);
    storePassword(context, marks::administratorPassword, settings.administratorPassword);
    context.setMark(marks::userAccount, settings.userAccount);
    storePassword(context, marks::userPassword, settings.userPassword);
    setOption(context, marks::touchLayout, settings.layout);

    setOption(context, marks::askBackupOnExit, settings.askBackupOnExit);
    setOption(context, marks::barcodeContent, settings.barcodeContent);
    setOption(context, marks::printerKind, settings.printerKind);
    context.setMark(marks::barcodeLength, settings.barcodeLength);
    context.setMark(marks::productNameLength, settings.productNameLength);
    context.setMark(marks::priceLength, settings.priceLength);
    context.setMark(marks::labelPrinterName, settings.labelPrinterName);
    setOption(context, marks::pdfInDesktopProgram, settings.pdfInDesktopProgram);
    for (size_t i = 0; i < settings.customFormatNames.size(); ++i)
        context.setMark(marks::customFormatNames[i], settings.customFormatNames[i]);
    setOption(context, marks::weightGoesToRemark, settings.weightGoesToRemark);
    for (size_t i = 0; i < settings.barcodeParts.size(); ++i) {
        context.setMark(partLengths[i], settings.barcodeParts[i].length);
        context.setMark(partChoices[i], settings.barcodeParts[i].chosen ? u"1"_s : u"0"_s);
    }
    for (size_t i = 0; i < settings.shippingMarkFields.size(); ++i)
        context.setMark(marks::shippingMarkFields[i], settings.shippingMarkFields[i]);

    // Comes after the last change to the context, so that what is stored is complete. If it
    // throws, the change log has the start entry without the end entry.
    saveSettings(context);
    log(context, logEnd);  // as the change log is now
}

}  // namespace qm
